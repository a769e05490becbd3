/*
 * Links one table field with the control that shows it. Control text goes through write: the field
 * is looked up, the text checked, the row put into edit, and WriteEntry then applies the table's
 * rule as well. Changes in the table come back through the DataLink notices to refresh, which
 * stays silent while starting_ is set. The field is kept by name and looked up at each use, so a
 * switched table leaves no stale index.
 */
#include "platform/widgets/fieldlink.h"

#include <QScopedValueRollback>
#include <utility>

#include "platform/dbase/errors.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/entry.h"
#include "platform/widgets/messages.h"

namespace platform::widgets {
namespace {

using State = dbase::Table::State;

bool Editing(const dbase::Table& table) { return table.state() == State::Edit || table.state() == State::Insert; }

}  // namespace

void FieldLink::bind(dbase::DataSource* source, std::string field) {
  field_ = std::move(field);
  // With the source unchanged only the name is new, so the refresh is called directly.
  if (source == dataSource()) {
    refresh();
    return;
  }
  setDataSource(source);  // refreshes
}

std::optional<int> FieldLink::fieldIndex() const {
  const dbase::Table* t = table();
  if (!t || !t->active()) return std::nullopt;
  return t->findField(field_);
}

int FieldLink::width() const {
  const std::optional<int> field = fieldIndex();
  return field ? table()->fieldDef(*field).length : 0;
}

bool FieldLink::hasRow() const {
  const dbase::Table* t = table();
  return t && t->active() && (Editing(*t) || t->recordCount() > 0);
}

QString FieldLink::text() const {
  const std::optional<int> field = fieldIndex();
  if (!field || !hasRow()) return {};
  try {
    return DeCp1252(table()->record().asString(*field));
  } catch (const dbase::Error&) {
    return {};
  }
}

bool FieldLink::startEdit() {
  dbase::Table* t = table();
  if (!t || !t->active()) return false;
  if (Editing(*t)) return true;
  // The rollback clears the flag on every way out, the exception included; left set, it would stop
  // all later refreshes.
  const QScopedValueRollback starting(starting_, true);
  try {
    return t->edit();
  } catch (const dbase::Error& e) {
    ShowError(e);
    return false;
  }
}

std::optional<QString> FieldLink::refusal(const QString& text, std::string_view mask) const {
  const std::optional<int> field = fieldIndex();
  if (!field) return QString();
  return EntryRefusal(table()->fieldDef(*field), table()->fileName(), mask, text, ControlPlace(control));
}

bool FieldLink::write(const QString& text, std::string_view mask) {
  const std::optional<int> field = fieldIndex();
  if (!field) return false;
  // Checked before startEdit, so text the field cannot hold does not put the row into edit.
  if (const std::optional<QString> why = refusal(text, mask)) {
    ShowRefusal(*why);
    return false;
  }
  if (!startEdit()) return false;
  if (WriteEntry(*table(), *field, mask, text, ControlPlace(control))) {
    EntryWritten(*table(), *field, ControlCaption(control));
    return true;
  }
  // The field could store the text but the table's rule refused it: the
  // control shows what the field kept.
  refresh();
  return false;
}

void FieldLink::dataChanged(int field) {
  // A negative index names no single field, so it refreshes too.
  if (field < 0 || field == fieldIndex()) refresh();
}

void FieldLink::updateData() {
  // The exception carries the control's refusal up to whoever is posting or leaving the row.
  if (onCommit && !onCommit()) throw dbase::Abort();
}

void FieldLink::refresh() {
  if (!starting_ && onRefresh) onRefresh();
}

}  // namespace platform::widgets
