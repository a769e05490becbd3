/*
 * Searches by moving the data source's table itself, so after OK the answer is the table's current
 * row. Typing goes to searchFor, and the Down key goes through eventFilter to searchNext; both get
 * their table from searchedTable and judge a match with startsWithTyped. The data source and the
 * search field may be set in either order, but the list is filled once both are there. execute
 * takes a bookmark before the dialog runs and goes back to it when the planner does not accept.
 */
#include "platform/widgets/wwsearchdialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/dbase/errors.h"
#include "platform/dbase/table.h"
#include "platform/qt/texto_qt.h"
#include "platform/text/ansi.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/wwdbgrid.h"

namespace platform::widgets {

// One set of texts shared by all the dialogs and handed out by reference, so the caller can
// overwrite it; a change reaches the labels at the next applyTexts.
SearchTexts& searchTexts() {
  static SearchTexts texts;
  return texts;
}

wwSearchDialog::wwSearchDialog(QWidget* parent) : QDialog(parent) {
  auto* layout = new QVBoxLayout(this);
  byLabel_ = new QLabel(this);
  byLabel_->setObjectName(QStringLiteral("LabelBuscarPor"));
  layout->addWidget(byLabel_);
  auto* row = new QHBoxLayout;
  editLabel_ = new QLabel(this);
  editLabel_->setObjectName(QStringLiteral("LabelBuscar"));
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("EditBuscar"));
  // Lets eventFilter see the Down key before the edit does.
  edit_->installEventFilter(this);
  editLabel_->setBuddy(edit_);
  row->addWidget(editLabel_);
  row->addWidget(edit_, 1);
  layout->addLayout(row);
  list_ = new wwDBGrid(this);
  list_->setObjectName(QStringLiteral("GridBuscar"));
  list_->setReadOnly(true);
  layout->addWidget(list_, 1);
  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("LabelAviso"));
  layout->addWidget(notice_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // textEdited ignores changes made by code, so the clear() in execute does not move the table.
  connect(edit_, &QLineEdit::textEdited, this, &wwSearchDialog::searchFor);
  applyTexts();
}

void wwSearchDialog::applyTexts() {
  const SearchTexts& t = searchTexts();
  QString by = t.searchBy;
  by.remove(QLatin1Char('&'));  // no control of its own to reach
  // Works on a copy, so title_ keeps its '~' for the list's column. A title "Nombre~corto" reads
  // "Buscar por: Nombre corto" here.
  byLabel_->setText(by + QStringLiteral(": ") + QString(title_).replace(QLatin1Char('~'), QLatin1Char(' ')));
  editLabel_->setText(t.searchCharacters);
}

void wwSearchDialog::setDataSource(dbase::DataSource* source) {
  source_ = source;
  rebuildList();
}

void wwSearchDialog::setSearchField(std::string field, const QString& title) {
  field_ = std::move(field);
  title_ = title;
  applyTexts();
  rebuildList();
}

void wwSearchDialog::rebuildList() {
  // Called by both setters; the first of them to run finds the other half unset and leaves the
  // list alone.
  if (!source_ || field_.empty()) return;
  list_->setDataSource(source_, {{field_, ACp1252(title_), true, {}, false, nullptr}});
}

// Case counts here: "Gar" is met by "Garden" but not by "GARDEN". A value shorter than the typed
// text fails, and an empty text is met by every row. The text is read from the edit so that
// searchNext, which is given none, can use the same test.
bool wwSearchDialog::startsWithTyped(const dbase::RecordView& row) const {
  const std::string value = row.asString(field_);
  const std::string typed = ACp1252(edit_->text());
  return value.compare(0, typed.size(), typed) == 0;
}

// Gathers every reason not to search into one null, which the callers test before touching the
// table.
dbase::Table* wwSearchDialog::searchedTable() const {
  dbase::Table* table = source_ ? source_->table() : nullptr;
  return table && table->active() && !field_.empty() ? table : nullptr;
}

// On the search field's own order, the nearest key; in any other order, the
// first row in that order whose value starts with the text.
void wwSearchDialog::searchFor(const QString& text) {
  notice_->clear();
  dbase::Table* table = searchedTable();
  if (!table) return;
  try {
    // Index and field names are compared in any case.
    if (platform::ansiUpper(table->indexName()) == platform::ansiUpper(field_)) {
      table->findNearest(dbase::KeyValue(ACp1252(text)));
      // The nearest key need not start with the text: typing "Mas" among "Mar" and "Mat" lands on
      // "Mat", which calls for the notice. The count is tested first because an empty table has no
      // record to read.
      if (!text.isEmpty() && (table->recordCount() == 0 || !startsWithTyped(table->record())))
        notice_->setText(searchTexts().noMatch);
      return;
    }
    if (!table->locate([this](const dbase::RecordView& row) { return startsWithTyped(row); }))
      notice_->setText(searchTexts().noMatch);
  } catch (const dbase::Error& e) {
    ShowError(e);
  }
}

void wwSearchDialog::searchNext() {
  notice_->clear();
  dbase::Table* table = searchedTable();
  if (!table || table->recordCount() == 0) return;
  try {
    const dbase::Bookmark here = table->bookmark();
    // Starts one row further on, so the current match is not found again. With an empty text each
    // press of Down simply moves one row.
    for (table->next(); !table->eof(); table->next())
      if (startsWithTyped(table->record())) return;
    // The walk has run off the end by now, so the table is taken back to where it began.
    table->goToBookmark(here);
    notice_->setText(searchTexts().noMoreMatches);
  } catch (const dbase::Error& e) {
    ShowError(e);
  }
}

bool wwSearchDialog::eventFilter(QObject* watched, QEvent* event) {
  // The type is tested before the cast, since just key events are QKeyEvent objects.
  if (watched == edit_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
    searchNext();
    // True ends the event here; the edit does not see this key press.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

bool wwSearchDialog::execute() {
  dbase::Table* table = source_ ? source_->table() : nullptr;
  const bool usable = table && table->active();
  const dbase::Bookmark before = usable ? table->bookmark() : 0;
  // Takes up texts changed since the dialog was built or last shown.
  applyTexts();
  notice_->clear();
  edit_->clear();
  edit_->setFocus();
  if (exec() == QDialog::Accepted) return true;
  // The table may have been closed while the dialog ran, so it is asked again. A bookmark of 0
  // stands for no row to return to.
  if (usable && table->active() && before != 0) table->goToBookmark(before);
  return false;
}

}  // namespace platform::widgets
