/*
 * Ties four Qt input controls to a field through link_, which calls back into refresh() to show
 * the field's value and, except in the fixed-item combo box, into commit() to collect unsaved
 * input. In the edit, the spin box and the look-up combo, the first user change calls startEdit()
 * and raises pending_; later changes only alter the control. A successful write lowers pending_,
 * and refresh() lowers it too, giving up the unsaved input. The fixed-item combo box has no
 * pending state and writes each choice at once.
 */
#include "platform/widgets/wwdbedits.h"

#include <QFocusEvent>
#include <QSignalBlocker>
#include <QScopedValueRollback>
#include <cmath>

#include "platform/dbase/errors.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/messages.h"

namespace platform::widgets {
namespace {

constexpr int kNoLengthLimit = 32767;  // QLineEdit's own default
// A small-integer field (N 6.0); the owner may set another range.
constexpr int kSpinMinimum = -99999;
constexpr int kSpinMaximum = 999999;

// Strips spaces only, not tabs: "AB  " becomes "AB" and " " becomes empty.
QString WithoutTrailingBlanksWwdbedits(QString text) {
  while (text.endsWith(u' ')) text.chop(1);
  return text;
}

}  // namespace

// --- wwDBEdit -----------------------------------------------------------------------------

wwDBEdit::wwDBEdit(QWidget* parent) : QLineEdit(parent) {
  link_.control = this;
  link_.onRefresh = [this] { refresh(); };
  link_.onCommit = [this] { return commit(); };
  // textEdited reports the user's typing but not setText(), so refresh() needs no guard flag here.
  connect(this, &QLineEdit::textEdited, this, &wwDBEdit::typed);
  connect(this, &QLineEdit::returnPressed, this, &wwDBEdit::commit);
  refresh();
}

void wwDBEdit::bind(dbase::DataSource* source, std::string field) { link_.bind(source, std::move(field)); }

void wwDBEdit::refresh() {
  pending_ = false;
  const int width = link_.width();
  // The limit comes before the text because setText() cuts to the limit in force: going from a
  // 10-character field to one of 30 would otherwise lose 20 characters.
  setMaxLength(width > 0 ? width : kNoLengthLimit);
  const QString value = link_.text();
  // Setting equal text would still move the cursor to the end and clear the undo history.
  if (text() != value) setText(value);
  setEnabled(link_.hasRow());
}

// The first change starts the edit of the row.
void wwDBEdit::typed() {
  if (pending_) return;
  if (!link_.startEdit()) {
    // The edit could not start, so the typed character gives way to the field's value.
    refresh();
    return;
  }
  // Raised only after startEdit(), since a refresh() during that call would lower it again.
  pending_ = true;
}

bool wwDBEdit::commit() { return write(true); }

void wwDBEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A refusal leaves pending_ set, so a later commit() tries the same text again.
  write(false);
}

bool wwDBEdit::write(bool tell) {
  if (!pending_) return true;
  // The silent path tests the text first and returns before link_.write() can be reached with
  // refused text.
  if (!tell && link_.refusal(text(), mask_)) return false;
  if (!link_.write(text(), mask_)) return false;
  pending_ = false;
  return true;
}

// --- wwDBSpinEdit ---------------------------------------------------------------------------

wwDBSpinEdit::wwDBSpinEdit(QWidget* parent) : QSpinBox(parent) {
  link_.control = this;
  setRange(kSpinMinimum, kSpinMaximum);
  link_.onRefresh = [this] { refresh(); };
  link_.onCommit = [this] { return commit(); };
  connect(this, &QSpinBox::valueChanged, this, &wwDBSpinEdit::changed);
  connect(this, &QSpinBox::editingFinished, this, &wwDBSpinEdit::commit);
  refresh();
}

void wwDBSpinEdit::bind(dbase::DataSource* source, std::string field) { link_.bind(source, std::move(field)); }

void wwDBSpinEdit::refresh() {
  // setValue() emits valueChanged, which would reach changed() and start an edit merely from
  // showing a row.
  const QScopedValueRollback refreshing(refreshing_, true);
  pending_ = false;
  // Halves round away from zero, so 2.5 shows as 3; text that is no number gives 0, and setValue()
  // clamps to the range.
  setValue(static_cast<int>(std::lround(link_.text().toDouble())));
  setEnabled(link_.hasRow());
}

void wwDBSpinEdit::changed() {
  if (refreshing_ || pending_) return;
  if (!link_.startEdit()) {
    refresh();
    return;
  }
  pending_ = true;
}

bool wwDBSpinEdit::commit() {
  if (!pending_) return true;
  if (!link_.write(QString::number(value()), {})) return false;
  pending_ = false;
  return true;
}

// --- wwDBComboBox ---------------------------------------------------------------------------

wwDBComboBox::wwDBComboBox(QWidget* parent) : QComboBox(parent) {
  link_.control = this;
  link_.onRefresh = [this] { refresh(); };
  connect(this, &QComboBox::activated, this, &wwDBComboBox::chosen);
  refresh();
}

void wwDBComboBox::bind(dbase::DataSource* source, std::string field) { link_.bind(source, std::move(field)); }

// Items and values compare without their trailing blanks: the item " "
// stands for an empty field.
int wwDBComboBox::indexOfValue(const QString& value) const {
  for (int i = 0; i < count(); ++i) {
    if (WithoutTrailingBlanksWwdbedits(itemText(i)) == value) return i;
  }
  return -1;
}

void wwDBComboBox::refresh() {
  const QScopedValueRollback refreshing(refreshing_, true);
  setCurrentIndex(indexOfValue(link_.text()));
  setEnabled(link_.hasRow());
}

void wwDBComboBox::chosen(int index) {
  if (refreshing_ || index < 0) return;
  // The item's text is passed on untrimmed; if it is refused, the selection returns to the field's
  // value.
  if (!link_.write(itemText(index), {})) refresh();
}

// --- wwDBLookupCombo ------------------------------------------------------------------------

wwDBLookupCombo::wwDBLookupCombo(QWidget* parent) : QComboBox(parent) {
  link_.control = this;
  setEditable(true);
  // Without this, Enter would add the typed text to the list as a new item.
  setInsertPolicy(NoInsert);
  link_.onRefresh = [this] { refresh(); };
  link_.onCommit = [this] { return commit(); };
  connect(lineEdit(), &QLineEdit::textEdited, this, &wwDBLookupCombo::typed);
  connect(lineEdit(), &QLineEdit::returnPressed, this, &wwDBLookupCombo::commit);
  connect(this, &QComboBox::activated, this, &wwDBLookupCombo::chosen);
  refresh();
}

void wwDBLookupCombo::bind(dbase::DataSource* source, std::string field) { link_.bind(source, std::move(field)); }

void wwDBLookupCombo::setLookup(dbase::Table* list, std::string listField) {
  list_ = list;
  listField_ = std::move(listField);
  fillList();
}

void wwDBLookupCombo::refresh() {
  const QScopedValueRollback refreshing(refreshing_, true);
  pending_ = false;
  const int width = link_.width();
  lineEdit()->setMaxLength(width > 0 ? width : kNoLengthLimit);
  const QString value = link_.text();
  if (currentText() != value) setEditText(value);
  setEnabled(link_.hasRow());
}

// The list as the list table has it now; what the user sees typed stays.
void wwDBLookupCombo::fillList() {
  const QScopedValueRollback refreshing(refreshing_, true);
  const QSignalBlocker blocker(this);
  // clear() and the first addItem() overwrite the edit line, so its text is saved here and put
  // back at the end; pending_ is untouched.
  const QString shown = currentText();
  clear();
  try {
    // No list table, a closed one or an unknown field gives no index, which leaves the list empty.
    const std::optional<int> field = list_ && list_->active() ? list_->findField(listField_) : std::nullopt;
    for (int row = 0; field && row < list_->recordCount(); ++row) {
      addItem(DeCp1252(list_->recordAt(row).asString(*field)));
    }
  } catch (const dbase::Error& e) {
    ShowError(e);
  }
  setEditText(shown);
}

void wwDBLookupCombo::showPopup() {
  fillList();
  QComboBox::showPopup();
}

void wwDBLookupCombo::typed() {
  if (refreshing_ || pending_) return;
  if (!link_.startEdit()) {
    refresh();
    return;
  }
  pending_ = true;
}

void wwDBLookupCombo::chosen(int index) {
  if (refreshing_ || index < 0) return;
  // Copied before startEdit(), as a refresh() during that call would replace the shown text; the
  // choice is then set again below.
  const QString item = itemText(index);
  if (!link_.startEdit()) {
    refresh();
    return;
  }
  setEditText(item);
  pending_ = true;
  commit();
}

bool wwDBLookupCombo::commit() { return write(true); }

void wwDBLookupCombo::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  write(false);
}

bool wwDBLookupCombo::write(bool tell) {
  if (!pending_) return true;
  // The silent check runs only when focus leaves; Enter, a choice from the list and the link's
  // commit go straight to the write.
  if (!tell && link_.refusal(currentText(), {})) return false;
  if (!link_.write(currentText(), {})) return false;
  pending_ = false;
  return true;
}

}  // namespace platform::widgets
