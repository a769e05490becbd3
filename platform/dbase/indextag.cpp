/*
 * Keeps the numbers of the live records sorted by one key, either a single number or the joined
 * bytes of other fields. The constructor resolves the expression into segments, the places of the
 * fields within a record, and comparisons read the record's bytes through them. rebuild sorts all
 * records at once; insert and erase search the existing order, which works only while the bytes in
 * the store agree with that order.
 */
#include "platform/dbase/indextag.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/dbase/errors.h"
#include "platform/dbase/fieldcodec.h"
#include "platform/dbase/recordstore.h"
#include "platform/text/literal_cp1252.h"

namespace platform::dbase {
namespace {

constexpr char kJoin = '+';
constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// "A + B" gives "A" and "B". An empty expression gives one empty part and "A+" ends with one,
// which is how the constructor notices both. The parts point into expression.
std::vector<std::string_view> splitExpression(std::string_view expression) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto join = expression.find(kJoin);
    parts.push_back(trimmed(expression.substr(0, join)));
    if (join == std::string_view::npos) return parts;
    expression.remove_prefix(join + 1);
  }
}

template <typename T>
int threeWay(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

IndexTag::IndexTag(IndexDef def, const Structure& structure, std::string_view table) : def_(std::move(def)) {
  // fail always throws, so the code after each check can rely on it, such as the use of *field
  // below.
  const auto fail = [&](const std::string& why) {
    throw Error(platform::cp1252("El índice ") + def_.name + " de la tabla " + std::string(table) + " " + why + ".");
  };
  const std::vector<std::string_view> parts = splitExpression(def_.expression);
  for (const std::string_view part : parts) {
    if (part.empty()) fail(platform::cp1252("tiene una expresión no válida ('") + def_.expression + "')");
    const auto field = structure.find(part);
    if (!field) fail("usa el campo " + std::string(part) + ", que la tabla no tiene");
    const FieldDef& f = structure.field(*field);
    if (f.type == FieldType::Memo) fail("usa el campo " + f.name + ", que es una nota");
    const bool number = codec::kindOf(f.type) == codec::Kind::Number;
    // A number field must stand alone, so numeric_ describes the whole tag and a numeric tag has
    // exactly one segment.
    if (number && parts.size() > 1) fail("solo puede unir campos de texto");
    numeric_ = number;
    segments_.push_back({structure.offset(*field), static_cast<std::size_t>(f.length)});
    width_ += static_cast<std::size_t>(f.length);
  }
}

// Blank text leaves a numeric key at 0, the value keyNumber gives a blank field, so looking for a
// blank finds such records.
IndexTag::Key IndexTag::makeKey(const KeyValue& value, std::string_view table) const {
  Key key;
  if (numeric_) {
    if (value.isNumber()) {
      key.number = value.number();
    } else if (!codec::isBlank(value.text())) {
      const auto n = codec::parseNumber(value.text());
      if (!n) {
        throw Error(platform::cp1252("El índice ") + def_.name + " de la tabla " + std::string(table) + platform::cp1252(" es numérico y '") +
                    value.text() + platform::cp1252("' no es un número."));
      }
      key.number = *n;
    }
    return key;
  }
  key.text = value.isNumber() ? codec::formatNumber(value.number()) : codec::text(value.text());
  // Must be noted before the resize hides it: with a width of 4, "ABCDEF" becomes "ABCD" with cut
  // set, and "AB" gains two blanks.
  key.cut = key.text.size() > width_;
  key.text.resize(width_, ' ');
  return key;
}

std::string IndexTag::keyText(std::string_view record) const {
  std::string text;
  text.reserve(width_);
  for (const Segment& s : segments_) text.append(record.substr(s.offset, s.length));
  return text;
}

double IndexTag::keyNumber(std::string_view record) const {
  const Segment& s = segments_.front();
  // A blank or unreadable number sorts as 0.
  return codec::number(record.substr(s.offset, s.length)).value_or(0);
}

IndexTag::Key IndexTag::keyOf(std::string_view record) const {
  Key key;
  if (numeric_) {
    key.number = keyNumber(record);
  } else {
    key.text = keyText(record);
  }
  return key;
}

int IndexTag::compareKey(std::string_view record, const Key& key) const {
  const int c = numeric_ ? threeWay(keyNumber(record), key.number) : compareText(record, key.text);
  return def_.descending ? -c : c;
}

// Segments may lie apart in the record but follow each other in key, hence the separate position
// at. The key must be at least width_ bytes long, as makeKey and keyOf leave it. memcmp compares
// unsigned bytes, so accented CP1252 letters come after the ASCII ones.
int IndexTag::compareText(std::string_view record, std::string_view key) const {
  std::size_t at = 0;
  for (const Segment& s : segments_) {
    const int c = std::memcmp(record.data() + s.offset, key.data() + at, s.length);
    if (c != 0) return c < 0 ? -1 : 1;
    at += s.length;
  }
  return 0;
}

int IndexTag::compareRecords(std::string_view a, std::string_view b) const {
  if (numeric_) return threeWay(keyNumber(a), keyNumber(b));
  for (const Segment& s : segments_) {
    const int c = std::memcmp(a.data() + s.offset, b.data() + s.offset, s.length);
    if (c != 0) return c;
  }
  return 0;
}

// The sign is turned before the tie is broken, so equal keys go by rising record number in
// descending tags too. No two records tie, which gives each one a single place for lower_bound to
// find.
bool IndexTag::before(const RecordStore& store, std::uint32_t a, std::uint32_t b) const {
  int c = compareRecords(store.record(a), store.record(b));
  if (def_.descending) c = -c;
  return c != 0 ? c < 0 : a < b;
}

void IndexTag::rebuild(const RecordStore& store) {
  // Keys are taken once, so that sorting compares ready values.
  struct Entry {
    Key key;
    std::uint32_t record;
  };
  std::vector<Entry> entries;
  // Record numbers start at 1, so count() itself is included.
  for (std::uint32_t r = 1; r <= store.count(); ++r) {
    if (!store.deleted(r)) entries.push_back({keyOf(store.record(r)), r});
  }
  // std::string also compares its characters as unsigned bytes, so this order matches the memcmp
  // order that insert and erase search by.
  const auto ascending = [this](const Key& a, const Key& b) {
    return numeric_ ? threeWay(a.number, b.number) : threeWay(a.text, b.text);
  };
  std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    int c = ascending(a.key, b.key);
    if (def_.descending) c = -c;
    return c != 0 ? c < 0 : a.record < b.record;
  });
  order_.clear();
  order_.reserve(entries.size());
  for (const Entry& e : entries) order_.push_back(e.record);
}

// The store must already hold the new bytes of r, because before reads them from there. r must not
// be in order_ yet, or it would be listed twice.
void IndexTag::insert(const RecordStore& store, std::uint32_t r) {
  const auto at = std::lower_bound(order_.begin(), order_.end(), r,
                                   [&](std::uint32_t x, std::uint32_t y) { return before(store, x, y); });
  order_.insert(at, r);
}

void IndexTag::erase(const RecordStore& store, std::uint32_t r) {
  auto at = std::lower_bound(order_.begin(), order_.end(), r,
                             [&](std::uint32_t x, std::uint32_t y) { return before(store, x, y); });
  // If the key of r has changed since it was placed, the binary search can miss it, and a scan of
  // the whole order finds it. A record that is not listed is left alone without error.
  if (at == order_.end() || *at != r) at = std::find(order_.begin(), order_.end(), r);
  if (at != order_.end()) order_.erase(at);
}

}  // namespace platform::dbase
