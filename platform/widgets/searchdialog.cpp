/*
 * Builds a modal dialog with a text box above a read-only grid of one column, both working on the
 * cursor of the same table. Typing runs searchFor, which moves that cursor, so nothing is copied
 * back and the caller finds the chosen row as the table's current one. The grid is filled once a
 * source and a field name are both set, in either order, and execute then runs the dialog and
 * restores the cursor when it is not accepted.
 */
#include "platform/widgets/searchdialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/dbase/errors.h"
#include "platform/dbase/table.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/messages.h"

namespace platform::widgets {

SearchTexts& searchTexts() {
  static SearchTexts texts;
  return texts;
}

wwSearchDialog::wwSearchDialog(QWidget* parent) : QDialog(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(searchTexts().searchBy, this);
  label->setObjectName(QStringLiteral("LabelBuscar"));
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("EditBuscar"));
  label->setBuddy(edit_);
  row->addWidget(label);
  row->addWidget(edit_, 1);
  layout->addLayout(row);
  list_ = new wwDBGrid(this);
  list_->setObjectName(QStringLiteral("GridBuscar"));
  list_->setReadOnly(true);
  layout->addWidget(list_, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // textEdited fires for typing but not for changes made by code, so the clear() in execute does
  // not start a search that would move the table before the user types.
  connect(edit_, &QLineEdit::textEdited, this, &wwSearchDialog::searchFor);
}

void wwSearchDialog::setDataSource(dbase::DataSource* source) {
  source_ = source;
  rebuildList();
}

void wwSearchDialog::setSearchField(std::string field, const QString& title) {
  field_ = std::move(field);
  title_ = title;
  rebuildList();
}

void wwSearchDialog::rebuildList() {
  if (!source_ || field_.empty()) return;
  list_->setDataSource(source_, {{field_, ACp1252(title_), true, {}, false, nullptr}});
}

void wwSearchDialog::searchFor(const QString& text) {
  dbase::Table* table = source_ ? source_->table() : nullptr;
  if (!table || !table->active() || table->indexName().empty()) return;
  try {
    table->findNearest(dbase::KeyValue(ACp1252(text)));
  } catch (const dbase::Error& e) {
    ShowError(e);
  }
}

bool wwSearchDialog::execute() {
  dbase::Table* table = source_ ? source_->table() : nullptr;
  const bool usable = table && table->active();
  const dbase::Bookmark before = usable ? table->bookmark() : 0;
  edit_->clear();
  edit_->setFocus();
  if (exec() == QDialog::Accepted) return true;
  // The table is asked again whether it is active because it may have been closed while the dialog
  // ran; a bookmark of 0 means there was no row to return to.
  if (usable && table->active() && before != 0) table->goToBookmark(before);
  return false;
}

}  // namespace platform::widgets
