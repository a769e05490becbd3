/*
 * Converts between the fixed-width bytes of one record and typed values. Structure works out where
 * each field starts, RecordView takes a field's slice and converts it by the kind of its type, and
 * the store functions write a value into such a slice of a record being edited. Parsing and
 * formatting of bytes is left to codec; what is settled here is which conversion a kind gets, what
 * a blank yields and how a refusal is worded. A view copies nothing, so the structure, record,
 * table name and memo file must outlive it.
 */
#include "platform/dbase/record.h"

#include <climits>
#include <cmath>
#include <utility>

#include "platform/dbase/dbfformat.h"
#include "platform/dbase/errors.h"
#include "platform/dbase/fieldcodec.h"
#include "platform/dbase/memofile.h"
#include "platform/text/ansi.h"
#include "platform/text/literal_cp1252.h"

namespace platform::dbase {
namespace {

using codec::Kind;

std::string fieldOfTable(const FieldDef& def, std::string_view table) {
  return "el campo " + def.name + " de la tabla " + std::string(table);
}

// How a refusal names the field: as its caller shows it, else by its table.
std::string namedField(const FieldDef& def, std::string_view table, std::string_view shownAs) {
  return shownAs.empty() ? fieldOfTable(def, table) : std::string(shownAs);
}

std::string notReadableText(const FieldDef& def, std::string_view table, std::string_view what,
                            std::string_view value) {
  return "No se puede leer " + fieldOfTable(def, table) + " como " + std::string(what) + ": '" + std::string(value) +
         "'.";
}

[[noreturn]] void notReadable(const FieldDef& def, std::string_view table, std::string_view what,
                              std::string_view value) {
  throw Error(notReadableText(def, table, what, value));
}

// A number the field holds in a form no number of its kind takes.
[[noreturn]] void notANumber(const FieldDef& def, std::string_view table, std::string_view what,
                             std::string_view value) {
  // Table, field and offending text are passed beside the message, so a handler need not take the
  // sentence apart to know what was refused.
  throw UnreadableValue(notReadableText(def, table, what, value), std::string(table), def.name, std::string(value));
}

int toInteger(double value, const FieldDef& def, std::string_view table) {
  // std::round takes halves away from zero: 2.5 gives 3 and -2.5 gives -3. The range is tested on
  // the rounded value and before the cast, because converting a double outside the int range is
  // undefined: 2147483647.4 still fits, 2147483647.5 becomes 2147483648 and is refused.
  const double rounded = std::round(value);
  if (rounded < INT_MIN || rounded > INT_MAX) {
    throw Error("El valor " + codec::formatNumber(value) + " de " + fieldOfTable(def, table) +
                " no cabe en un entero.");
  }
  return static_cast<int>(rounded);
}

}  // namespace

// --- Structure ----------------------------------------------------------------

Structure::Structure(std::vector<FieldDef> fields) : fields_(std::move(fields)) {
  offsets_.reserve(fields_.size());
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    // recordLength_ starts at 1 for the deletion flag, so fields of lengths 10, 6 and 1 get
    // offsets 1, 11 and 17, and the record ends up 18 bytes long.
    offsets_.push_back(recordLength_);
    recordLength_ += static_cast<std::size_t>(fields_[i].length);
    // emplace keeps an entry that is already there, so of two names equal but for case the first
    // field is the one find returns.
    byName_.emplace(ansiUpper(fields_[i].name), static_cast<int>(i));
  }
}

std::optional<int> Structure::find(std::string_view name) const {
  const auto it = byName_.find(ansiUpper(name));
  if (it == byName_.end()) return std::nullopt;
  return it->second;
}

int Structure::indexOf(std::string_view name, std::string_view table) const {
  if (const auto index = find(name)) return *index;
  throw Error("La tabla " + std::string(table) + " no tiene el campo " + std::string(name) + ".");
}

std::string_view Structure::slice(std::string_view record, int index) const {
  // substr throws when the field starts past the end of the record, but gives a shorter slice when
  // the record ends inside the field.
  return record.substr(offset(index), static_cast<std::size_t>(field(index).length));
}

std::span<char> Structure::slice(std::span<char> record, int index) const {
  // subspan does not check its bounds, so the span must cover a whole record of recordLength_
  // bytes; only the index is checked, by at().
  return record.subspan(offset(index), static_cast<std::size_t>(field(index).length));
}

// The deletion flag is a blank as well, so one fill serves both the flag and the fields.
std::string Structure::blankRecord() const { return std::string(recordLength_, ' '); }

// --- RecordView ---------------------------------------------------------------

RecordView::RecordView(const Structure& structure, std::string_view record, std::string_view table,
                       const MemoFile* memos)
    : structure_(&structure), record_(record), table_(table), memos_(memos) {}

std::string RecordView::memoText(int field) const {
  // The field holds the memo's block number as text. A blank, unparsable, zero or negative number,
  // and a block for which memos_ has no text, all read as "" instead of raising an error.
  if (memos_ == nullptr || codec::isBlank(raw(field))) return {};
  const auto block = codec::parseInteger(raw(field));
  if (!block || *block <= 0) return {};
  return memos_->text(static_cast<std::uint32_t>(*block)).value_or(std::string());
}

std::optional<double> RecordView::numberOf(int field) const {
  const std::string_view bytes = raw(field);
  // The decimals of the definition take part in the verdict, so the same bytes can be a number in
  // one field and unreadable in another. notANumber does not return, hence no break after it.
  switch (codec::numberText(bytes, def(field).decimals)) {
    case codec::NumberText::Empty:
      return std::nullopt;
    case codec::NumberText::Unreadable:
      notANumber(def(field), table_, platform::cp1252("número"), codec::trimmedText(bytes));
    case codec::NumberText::Valid:
      break;
  }
  return codec::number(bytes);
}

bool RecordView::deleted() const { return !record_.empty() && record_.front() == kDeletedFlag; }

int RecordView::fieldIndex(std::string_view name) const { return structure_->indexOf(name, table_); }

bool RecordView::isNull(int field) const {
  switch (codec::kindOf(def(field).type)) {
    case Kind::Number:
      // Asks numberText rather than isBlank so that the answer agrees with numberOf, which gives
      // nullopt on the same Empty verdict.
      return codec::numberText(raw(field), def(field).decimals) == codec::NumberText::Empty;
    case Kind::Logical:
      return !codec::logical(raw(field));
    case Kind::Text:
      break;
  }
  return codec::isBlank(raw(field));
}

std::string RecordView::asString(int field) const {
  switch (codec::kindOf(def(field).type)) {
    case Kind::Number: {
      // Shown as it stands when it is no number of its kind, so that a grid
      // shows what the file holds; the value readers refuse it.
      if (codec::numberText(raw(field), def(field).decimals) == codec::NumberText::Unreadable)
        return std::string(codec::trimmedText(raw(field)));
      const auto n = codec::number(raw(field));
      return n ? codec::formatNumber(*n) : std::string();
    }
    case Kind::Logical: {
      const auto b = codec::logical(raw(field));
      return b ? std::string(*b ? "T" : "F") : std::string();
    }
    case Kind::Text:
      break;
  }
  // A memo's own bytes are just its block number, so it is told apart here, before they could be
  // shown as its text.
  if (def(field).type == FieldType::Memo) return memoText(field);
  return codec::text(raw(field));
}

int RecordView::asInteger(int field) const {
  switch (codec::kindOf(def(field).type)) {
    case Kind::Number:
      return toInteger(numberOf(field).value_or(0), def(field), table_);
    case Kind::Logical:
      return codec::logical(raw(field)).value_or(false) ? 1 : 0;
    case Kind::Text:
      break;
  }
  if (codec::isBlank(raw(field))) return 0;
  const auto n = codec::parseInteger(raw(field));
  if (!n) notANumber(def(field), table_, platform::cp1252("número entero"), codec::text(raw(field)));
  // Going through toInteger gives text the same range check and message as a number field.
  return toInteger(static_cast<double>(*n), def(field), table_);
}

double RecordView::asFloat(int field) const {
  switch (codec::kindOf(def(field).type)) {
    case Kind::Number:
      return numberOf(field).value_or(0);
    case Kind::Logical:
      return codec::logical(raw(field)).value_or(false) ? 1 : 0;
    case Kind::Text:
      break;
  }
  // Text is read by parseNumber here and by parseInteger in asInteger, so "2.5" in a text field
  // reads as 2.5 here but is refused there.
  if (codec::isBlank(raw(field))) return 0;
  const auto n = codec::parseNumber(raw(field));
  if (!n) notANumber(def(field), table_, platform::cp1252("número"), codec::text(raw(field)));
  return *n;
}

bool RecordView::asBoolean(int field) const {
  switch (codec::kindOf(def(field).type)) {
    case Kind::Number: {
      const auto n = numberOf(field);
      // A null number is false, just as a stored zero is.
      return n && *n != 0;
    }
    case Kind::Logical:
      return codec::logical(raw(field)).value_or(false);
    case Kind::Text:
      break;
  }
  if (codec::isBlank(raw(field))) return false;
  const auto b = codec::parseLogical(raw(field));
  // Raises a plain Error, not the UnreadableValue of the numeric conversions, so a handler for the
  // latter alone does not catch it.
  if (!b) notReadable(def(field), table_, platform::cp1252("valor lógico"), codec::text(raw(field)));
  return *b;
}

// --- Writing ------------------------------------------------------------------

void storeNumber(const FieldDef& def, std::span<char> field, double value, std::string_view table,
                 std::string_view shownAs) {
  // Text and logical fields are finished inside the switch; what follows it is for numeric fields,
  // where a value can fail to fit.
  switch (codec::kindOf(def.type)) {
    case Kind::Text:
      codec::putText(field, codec::formatNumber(value));
      return;
    case Kind::Logical:
      codec::putLogical(field, value != 0);
      return;
    case Kind::Number:
      break;
  }
  // With length 3 and no decimals, 1000 needs four positions: putNumber gives false and the
  // message names the value, the field and its 3 positions.
  if (!codec::putNumber(field, def.decimals, value)) {
    throw Error("El valor " + codec::formatNumber(value) + " no cabe en " + namedField(def, table, shownAs) + " (" +
                std::to_string(def.length) + " posiciones).");
  }
}

void storeText(const FieldDef& def, std::span<char> field, std::string_view value, std::string_view table,
               std::string_view shownAs) {
  const Kind kind = codec::kindOf(def.type);
  // Text fields are served before the blank test, so they take blanks as ordinary text. For the
  // other kinds blanks mean "no value" and must not reach the parsers, which would turn them into
  // an error.
  if (kind == Kind::Text) {
    codec::putText(field, value);
    return;
  }
  if (codec::isBlank(value)) {
    codec::putBlank(field);
    return;
  }
  if (kind == Kind::Logical) {
    const auto b = codec::parseLogical(value);
    if (!b)
      throw Error("'" + std::string(value) + platform::cp1252("' no es un valor lógico válido para ") + namedField(def, table, shownAs) +
                  ".");
    codec::putLogical(field, *b);
    return;
  }
  const auto n = codec::parseNumber(value);
  if (!n)
    throw Error("'" + std::string(value) + platform::cp1252("' no es un número válido para ") + namedField(def, table, shownAs) + ".");
  // A typed number meets the same fit check as one set by code, and shownAs goes along so that the
  // refusal still names the field as the caller shows it.
  storeNumber(def, field, *n, table, shownAs);
}

void storeBoolean(const FieldDef& def, std::span<char> field, bool value, std::string_view table) {
  switch (codec::kindOf(def.type)) {
    case Kind::Text:
      codec::putText(field, value ? "T" : "F");
      return;
    case Kind::Number:
      // No shownAs is passed, so a refusal names the field by its table.
      storeNumber(def, field, value ? 1 : 0, table);
      return;
    case Kind::Logical:
      break;
  }
  codec::putLogical(field, value);
}

}  // namespace platform::dbase
