#pragma once
// The look-up dialog: a list of the rows of a table (as the table shows
// them, under the filter the owner gives), searched as the planner types,
// from which one row is picked with OK.
//
// Guarantees: the list table's own filter is in force only while the
// dialog shows, and put back as it was afterwards; the table's cursor is
// never moved. A user button whose caption is empty is hidden. A column
// the table lacks is left out. Texts of rows are CP1252 in the table.
// Expects: the list table outlives the dialog's run.

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dbase/table.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace platform::widgets {

struct LookupColumn {
  std::string field;
  QString title;
};

class wwLookupDialog : public QDialog {
  Q_OBJECT

 public:
  explicit wwLookupDialog(QWidget* parent);

  // The list: its table, the filter it shows under (null: every row) and
  // the columns; the first column is the one searched.
  void setList(dbase::Table* table, dbase::RecordFilter filter, std::vector<LookupColumn> columns);
  void setUserButtons(const QString& first, const QString& second);
  // A user button (1 or 2) was pressed; the owner may give another list
  // (setList), which then shows.
  std::function<void(int button)> onUserButton;

  // Runs modally on the row whose returned field is current; that field of
  // the row chosen, nullopt on Cancel or without a row.
  std::optional<std::string> choose(const std::string& current, const std::string& returned = "ABREV");

  // As choose, several rows at once: the returned field of each row picked,
  // in the order they were picked; nullopt on Cancel.
  std::optional<std::vector<std::string>> chooseMany(const std::string& returned = "ABREV");

  // The returned field of every row listed, in order.
  const std::vector<std::string>& values() const { return values_; }
  // Makes the listed row of that value current; false when none has it.
  bool selectValue(const std::string& value);

 private:
  void refill();
  void search(const QString& text);
  void userButton(int button);
  void notePicked();

  dbase::Table* table_ = nullptr;
  dbase::RecordFilter filter_;
  std::vector<LookupColumn> columns_;
  std::string returned_ = "ABREV";
  std::vector<std::string> values_;
  std::vector<int> picked_;  // rows selected, in the order they were
  QLineEdit* search_ = nullptr;
  QTableWidget* rows_ = nullptr;
  QPushButton* user1_ = nullptr;
  QPushButton* user2_ = nullptr;
};

}  // namespace platform::widgets
