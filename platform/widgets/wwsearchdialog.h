#pragma once
// The search dialog: finds a row of a data source's table by typing the
// start of its key, in the role of the original's search dialogs.
//
// Guarantees: every keystroke moves the table to the first row whose key on
// the table's active index is at or after the typed text (the last row when
// none), when that index is the search field's; in any other order, to the
// first row in that order whose value starts with the text (it stays when
// none does). The list below shows the search column and follows the table.
// When no value starts with the typed text the dialog says so under the
// list; Down goes on to the next row, in the table's order, whose value
// starts with it, or says that there is none and stays. OK keeps the row
// found; Cancel, Esc or closing puts the table back on the row it had when
// the dialog opened. A closed table is not searched. Errors of the table are
// shown, never thrown into Qt.
// Expects: the data source's table outlives the dialog's run.

#include <QDialog>
#include <QString>
#include <string>

#include "platform/dbase/datasource.h"

class QLabel;
class QLineEdit;

namespace platform::widgets {

class wwDBGrid;

// The dialog's texts; the translation of the data frame sets them. They are
// read each time the dialog opens.
struct SearchTexts {
  QString searchBy = QStringLiteral("Buscar &por");  // before the column searched
  QString searchCharacters = QStringLiteral("&Buscar caracteres");
  QString noMatch = QStringLiteral("No se han encontrado coincidencias");
  QString noMoreMatches = QStringLiteral("No se han encontrado más coincidencias");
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
  // What Down does: on to the next row whose key starts with the text.
  void searchNext();

  QLineEdit* searchEdit() const { return edit_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuildList();
  void applyTexts();
  bool startsWithTyped(const dbase::RecordView& row) const;
  // The table while it can be searched: open, with a search field.
  dbase::Table* searchedTable() const;

  dbase::DataSource* source_ = nullptr;
  std::string field_;
  QString title_;
  QLineEdit* edit_ = nullptr;
  QLabel* byLabel_ = nullptr;
  QLabel* editLabel_ = nullptr;
  QLabel* notice_ = nullptr;
  wwDBGrid* list_ = nullptr;
};

}  // namespace platform::widgets
