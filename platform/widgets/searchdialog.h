#pragma once
// The search dialog: finds a row of a data source's table by typing the
// start of its key, in the role of the original's search dialogs.
//
// Guarantees: every keystroke moves the table to the first row whose key on
// the table's active index is at or after the typed text (the last row when
// none); the list below shows the search column and follows the table. OK
// keeps the row found; Cancel, Esc or closing puts the table back on the row
// it had when the dialog opened. A table without an index, or closed, is not
// searched (the list still moves). Errors of the table are shown, never
// thrown into Qt.
// Expects: the data source's table outlives the dialog's run.

#include <QDialog>
#include <QString>
#include <string>

#include "platform/dbase/datasource.h"

class QLineEdit;

namespace platform::widgets {

class wwDBGrid;

// The dialog's texts; the translation of the data frame sets them.
struct SearchTexts {
  QString searchBy = QStringLiteral("Buscar:");
};
SearchTexts& searchTexts();

class wwSearchDialog : public QDialog {
  Q_OBJECT

 public:
  explicit wwSearchDialog(QWidget* parent);

  // The table searched, the column shown and searched, and its title.
  void setDataSource(dbase::DataSource* source);
  void setSearchField(std::string field, const QString& title);
  const std::string& searchField() const { return field_; }

  // Shows the dialog modal; true when the planner chose a row (OK).
  bool execute();
  // What each keystroke does: the table moves to the nearest key.
  void searchFor(const QString& text);

  QLineEdit* searchEdit() const { return edit_; }

 private:
  void rebuildList();

  dbase::DataSource* source_ = nullptr;
  std::string field_;
  QString title_;
  QLineEdit* edit_ = nullptr;
  wwDBGrid* list_ = nullptr;
};

}  // namespace platform::widgets
