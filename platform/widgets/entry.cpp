/*
 * Checks text typed for a table field and writes it only when no check refuses. WriteEntry first
 * asks EntryRefusal, which tests the text and its CP1252 bytes, then the rule registered for the
 * table, and only then stores; the first refusal is shown and ends the attempt. Rules and watches
 * live in process-wide lists of raw pointers, which the scoped objects enter and leave without a
 * lock. WriteEntry does not notify the watches: that takes a separate call to EntryWritten.
 */
#include "platform/widgets/entry.h"

#include <QLabel>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/dbase/errors.h"
#include "platform/dbase/record.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/mask.h"
#include "platform/widgets/messages.h"

namespace platform::widgets {
namespace {

constexpr char kPadding = ' ';
constexpr char kTitleLines = '~';

// Where the text was typed, as the messages say it: the place given, or the
// field by its name.
QString Place(const dbase::FieldDef& def, const QString& place) {
  return place.isEmpty() ? QStringLiteral("el campo ") + QString::fromLatin1(def.name.c_str()) : place;
}

QString Capitalised(QString text) {
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

QString Quoted(QString name) { return QStringLiteral("«") + name.simplified() + QStringLiteral("»"); }

// The result is a view into text, so it must not outlive it; a text of blanks alone gives an empty
// view.
std::string_view WithoutTrailingBlanks(std::string_view text) {
  const auto last = text.find_last_not_of(kPadding);
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// Converts the bytes back and compares: a text that does not return unchanged lost something on
// the way.
std::optional<QString> Unstorable(const QString& place, const QString& text, const std::string& bytes) {
  if (DeCp1252(bytes) == text) return std::nullopt;
  return QStringLiteral("El texto escrito en %1 tiene caracteres que no se pueden guardar.").arg(place);
}

// Counts bytes, which in CP1252 are characters, trailing blanks included: 12 typed into a field of
// 10 is refused. Types other than Character are left to Unwritable.
std::optional<QString> TooLong(const dbase::FieldDef& def, const QString& place, const std::string& bytes) {
  if (def.type != dbase::FieldType::Character || static_cast<int>(bytes.size()) <= def.length) return std::nullopt;
  return QStringLiteral("%1 admite %2 caracteres como máximo y el texto escrito tiene %3.")
      .arg(Capitalised(place))
      .arg(def.length)
      .arg(bytes.size());
}

// A blank value passes whatever the mask, so a field can be emptied.
std::optional<QString> OffMask(const QString& place, std::string_view mask, const std::string& bytes) {
  const std::string_view value = WithoutTrailingBlanks(bytes);
  if (value.empty() || MatchesMask(mask, value)) return std::nullopt;
  // Both values go into one arg() call, so a "%2" typed by the user is not taken for a
  // placeholder.
  return QStringLiteral("«%1» no es un valor válido para %2.").arg(DeCp1252(value), place);
}

// The rules in force, the latest last. Never destroyed, so that a rule
// whose owner outlives main() can still take itself away.
std::vector<std::pair<const dbase::Table*, const EntryRule*>>& Rules() {
  static auto* rules = new std::vector<std::pair<const dbase::Table*, const EntryRule*>>;
  return *rules;
}

// Allocated once and never freed, for the same reason as Rules().
std::vector<const EntryWatch*>& Watches() {
  static auto* watches = new std::vector<const EntryWatch*>;
  return *watches;
}

std::optional<QString> RuleRefusal(dbase::Table& table, int field, const QString& text) {
  const auto& rules = Rules();
  // Searching from the back finds the table's latest rule, and only that one runs; earlier ones
  // wait until it is removed. An empty latest rule therefore switches the earlier ones off.
  const auto rule = std::find_if(rules.rbegin(), rules.rend(), [&table](const auto& r) { return r.first == &table; });
  if (rule == rules.rend() || !*rule->second) return std::nullopt;
  return (*rule->second)(table, field, text);
}

// The layer's own writing rules, tried on a scratch copy of the field; the
// layer names the field by its table unless a place is given.
std::optional<QString> Unwritable(const dbase::FieldDef& def, std::string_view table, const QString& place,
                                  const std::string& bytes) {
  // storeText writes into this buffer of the field's length, so the attempt leaves the record
  // untouched, and its exception becomes the refusal.
  std::vector<char> scratch(static_cast<std::size_t>(def.length), kPadding);
  try {
    dbase::storeText(def, scratch, bytes, table, ACp1252(place));
  } catch (const dbase::Error& e) {
    return DeCp1252(e.what());
  }
  return std::nullopt;
}

}  // namespace

// A title "Fecha~salida" becomes "Fecha salida"; simplified() also trims the ends and joins runs
// of blanks.
QString ColumnCaption(std::string_view title) {
  return DeCp1252(title).replace(QLatin1Char(kTitleLines), QLatin1Char(' ')).simplified();
}

QString ColumnPlace(std::string_view title) { return QStringLiteral("la columna ") + Quoted(ColumnCaption(title)); }

// Finds the label whose buddy is the control, anywhere in the same window. A null control or one
// without such a label gives an empty name.
QString ControlCaption(const QWidget* control) {
  const QWidget* window = control ? control->window() : nullptr;
  if (!window) return {};
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    if (label->buddy() != control) continue;
    // Drops each '&' not followed by another: "&Nombre:" ends as "Nombre" once the colon is cut,
    // and "A && B" as "A & B".
    QString name = label->text().remove(QRegularExpression(QStringLiteral("&(?!&)")));
    while (name.endsWith(u':') || name.endsWith(u' ')) name.chop(1);
    return name;
  }
  return {};
}

// Stays empty when the control has no caption, which makes the messages fall back on the field's
// own name.
QString ControlPlace(const QWidget* control) {
  const QString name = ControlCaption(control);
  return name.isEmpty() ? QString() : QStringLiteral("el campo ") + Quoted(name);
}

std::optional<QString> EntryRefusal(const dbase::FieldDef& def, std::string_view table, std::string_view mask,
                                    const QString& text, const QString& place) {
  const std::string bytes = ACp1252(text);
  const QString where = Place(def, place);
  if (auto why = Unstorable(where, text, bytes)) return why;
  if (auto why = TooLong(def, where, bytes)) return why;
  if (auto why = OffMask(where, mask, bytes)) return why;
  // Passes place and not where: an empty place must reach the layer as empty for it to name the
  // field by its table.
  return Unwritable(def, table, place, bytes);
}

// Returns true only after setString has finished. A dbase::Error from any step, the rule included,
// is shown and counts as not written.
bool WriteEntry(dbase::Table& table, int field, std::string_view mask, const QString& text, const QString& place) {
  try {
    if (const auto why = EntryRefusal(table.fieldDef(field), table.fileName(), mask, text, place)) {
      ShowRefusal(*why);
      return false;
    }
    if (const auto why = RuleRefusal(table, field, text)) {
      ShowRefusal(*why);
      return false;
    }
    table.field(field).setString(ACp1252(text));
  } catch (const dbase::Error& e) {
    ShowError(e);
    return false;
  }
  return true;
}

// The list keeps the address of rule_, not a copy, so the entry is valid only while this object
// stays where it is.
ScopedEntryRule::ScopedEntryRule(const dbase::Table& table, EntryRule rule)
    : table_(&table), rule_(std::move(rule)) {
  Rules().emplace_back(table_, &rule_);
}

ScopedEntryRule::~ScopedEntryRule() {
  auto& rules = Rules();
  // Matches both table and rule address, so scopes on one table can end in any order without
  // removing each other's rule.
  rules.erase(std::remove(rules.begin(), rules.end(), std::make_pair(table_, static_cast<const EntryRule*>(&rule_))),
              rules.end());
}

ScopedEntryWatch::ScopedEntryWatch(EntryWatch watch) : watch_(std::move(watch)) { Watches().push_back(&watch_); }

ScopedEntryWatch::~ScopedEntryWatch() {
  auto& watches = Watches();
  watches.erase(std::remove(watches.begin(), watches.end(), &watch_), watches.end());
}

void EntryWritten(const dbase::Table& table, int field, const QString& caption) {
  // Walks a copy of the list, so a watch that registers another does not invalidate the loop; the
  // new one is first called on the next write announced.
  for (const EntryWatch* watch : std::vector<const EntryWatch*>(Watches()))
    if (*watch) (*watch)(table, field, caption);
}

}  // namespace platform::widgets
