/*
 * Fills a list widget with the rows of a table and lets the planner pick one or several. choose
 * and chooseMany both set returned_, refill the list and then run the dialog modally. refill
 * copies the row texts into rows_ and the returned field into values_, so an index into values_ is
 * also a row of the list; the table's own filter is swapped out just for that copying. The answer
 * is read from values_ once the dialog ends, without going back to the table.
 */
#include "platform/widgets/wwlookupdialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/texto_qt.h"
#include "platform/text/ansi.h"

namespace platform::widgets {
namespace {

constexpr int kListHeight = 250;

// Drops trailing blanks: in "AB  " the last other character is at 1, so the text is cut from 2.
// For a text all of blanks the search gives npos, and npos + 1 is 0, so the whole text goes.
std::string trimmedWwlookupdialog(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The table under the dialog's filter for as long as it lives.
class FilterInForce {
 public:
  FilterInForce(dbase::Table* table, const dbase::RecordFilter& filter) : table_(table) {
    if (!table_ || !table_->active()) return;
    kept_ = table_->filter();
    // Filter and bookmark are both taken before setFilter, while the table still shows its own
    // rows.
    bookmark_ = table_->bookmark();
    table_->setFilter(filter);
  }
  ~FilterInForce() {
    // Asked again here because the table may have been closed since the constructor ran.
    if (!table_ || !table_->active()) return;
    // The filter goes back before the bookmark, so the row is sought among the rows it was taken
    // from.
    table_->setFilter(kept_);
    table_->goToBookmark(bookmark_);
  }
  // A copy would put the filter and the bookmark back a second time.
  FilterInForce(const FilterInForce&) = delete;
  FilterInForce& operator=(const FilterInForce&) = delete;

 private:
  dbase::Table* table_;
  dbase::RecordFilter kept_;
  dbase::Bookmark bookmark_ = 0;
};

}  // namespace

wwLookupDialog::wwLookupDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("wwLookupDialog"));
  auto* layout = new QVBoxLayout(this);
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("EditBuscar"));
  layout->addWidget(search_);
  rows_ = new QTableWidget(this);
  rows_->setObjectName(QStringLiteral("ListaBusqueda"));
  rows_->setSelectionBehavior(QAbstractItemView::SelectRows);
  rows_->setSelectionMode(QAbstractItemView::SingleSelection);
  rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  rows_->verticalHeader()->hide();
  rows_->setMinimumHeight(kListHeight);
  layout->addWidget(rows_, 1);
  auto* buttons = new QHBoxLayout;
  user1_ = new QPushButton(this);
  user1_->setObjectName(QStringLiteral("BotonUsuario1"));
  user2_ = new QPushButton(this);
  user2_->setObjectName(QStringLiteral("BotonUsuario2"));
  buttons->addWidget(user1_);
  buttons->addWidget(user2_);
  buttons->addStretch(1);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  box->setObjectName(QStringLiteral("Botones"));
  buttons->addWidget(box);
  layout->addLayout(buttons);
  // Empty captions: both buttons start hidden until the owner names them.
  setUserButtons({}, {});
  // textEdited comes from the planner's typing alone, so the clear() in choose and chooseMany
  // starts no search.
  connect(search_, &QLineEdit::textEdited, this, &wwLookupDialog::search);
  connect(user1_, &QPushButton::clicked, this, [this] { userButton(1); });
  connect(user2_, &QPushButton::clicked, this, [this] { userButton(2); });
  // The selection model does not promise its rows in the order they were clicked, so notePicked
  // has to follow each change as it happens.
  connect(rows_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &wwLookupDialog::notePicked);
  connect(rows_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// A dialog not yet on screen just keeps the new list, since choose and chooseMany refill before
// they show it. When a user button's handler calls this, the list is visible and changes at once.
void wwLookupDialog::setList(dbase::Table* table, dbase::RecordFilter filter, std::vector<LookupColumn> columns) {
  table_ = table;
  filter_ = std::move(filter);
  columns_ = std::move(columns);
  if (isVisible()) refill();
}

void wwLookupDialog::setUserButtons(const QString& first, const QString& second) {
  user1_->setText(first);
  user2_->setText(second);
  user1_->setVisible(!first.isEmpty());
  user2_->setVisible(!second.isEmpty());
}

// Rebuilds the list from nothing, so earlier picks and the current row are lost. With no table, or
// a closed one, values_ stays empty and the list has no rows.
void wwLookupDialog::refill() {
  values_.clear();
  picked_.clear();
  rows_->clear();
  rows_->setRowCount(0);
  if (!table_ || !table_->active()) return;
  // Lives until refill returns, so the counts and records read below are those under filter_.
  const FilterInForce inForce(table_, filter_);
  std::vector<LookupColumn> shown;
  for (const LookupColumn& c : columns_)
    if (table_->findField(c.field)) shown.push_back(c);
  rows_->setColumnCount(static_cast<int>(shown.size()));
  QStringList titles;
  for (const LookupColumn& c : shown) titles << c.title;
  rows_->setHorizontalHeaderLabels(titles);
  const bool withValue = table_->findField(returned_).has_value();
  // The row and column counts must be set before the items, because setItem needs a cell that
  // exists.
  rows_->setRowCount(table_->recordCount());
  for (int row = 0; row < table_->recordCount(); ++row) {
    const dbase::RecordView r = table_->recordAt(row);
    for (std::size_t c = 0; c < shown.size(); ++c)
      rows_->setItem(row, static_cast<int>(c), new QTableWidgetItem(DeCp1252(trimmedWwlookupdialog(r.asString(shown[c].field)))));
    // One value is pushed for each row even when the table lacks the returned field; leaving it
    // out would break the match between values_ and the list rows.
    values_.push_back(withValue ? trimmedWwlookupdialog(r.asString(returned_)) : std::string());
  }
  rows_->resizeColumnsToContents();
}

// Compares exactly, case included, against values already trimmed, so a value with padding blanks
// finds nothing. Of several equal values the first row wins.
bool wwLookupDialog::selectValue(const std::string& value) {
  for (std::size_t row = 0; row < values_.size(); ++row) {
    if (values_[row] != value) continue;
    rows_->selectRow(static_cast<int>(row));
    return true;
  }
  return false;
}

// The first row whose first column starts with what was typed, in any case.
void wwLookupDialog::search(const QString& text) {
  const std::string typed = platform::ansiUpper(ACp1252(text));
  for (int row = 0; row < rows_->rowCount(); ++row) {
    const QTableWidgetItem* item = rows_->item(row, 0);
    // rfind from position 0 can match just at the start: "gar" becomes "GAR" and finds "Garden".
    // An empty text matches the first row that has an item, and when no row matches the selection
    // stays as it was.
    if (!item || platform::ansiUpper(ACp1252(item->text())).rfind(typed, 0) != 0) continue;
    // Picking several rows: typing moves to a row without picking it.
    if (rows_->selectionMode() == QAbstractItemView::MultiSelection)
      rows_->setCurrentCell(row, 0, QItemSelectionModel::NoUpdate);
    else
      rows_->selectRow(row);
    rows_->scrollToItem(item);
    return;
  }
}

// Refills even when the handler gave no new list, so that changes it made to the table's rows show
// too.
void wwLookupDialog::userButton(int button) {
  if (onUserButton) onUserButton(button);
  refill();
}

std::optional<std::string> wwLookupDialog::choose(const std::string& current, const std::string& returned) {
  // Must be set before refill, which reads it to fill values_.
  returned_ = returned;
  search_->clear();
  refill();
  // current is trimmed because values_ are. Without a match the first row is selected, so OK has
  // an answer unless the list is empty.
  if (!selectValue(trimmedWwlookupdialog(current)) && !values_.empty()) rows_->selectRow(0);
  if (exec() != QDialog::Accepted) return std::nullopt;
  const int row = rows_->currentRow();
  // There may be no current row, as when the list is empty.
  if (row < 0 || row >= static_cast<int>(values_.size())) return std::nullopt;
  return values_[static_cast<std::size_t>(row)];
}

// Keeps picked_ in picking order by dropping rows no longer selected and then appending the new
// ones. With picked_ at 4, 1 and row 2 added it becomes 4, 1, 2; unselecting 4 leaves 1, 2.
void wwLookupDialog::notePicked() {
  const QModelIndexList selected = rows_->selectionModel()->selectedRows();
  std::erase_if(picked_, [&](int row) {
    return std::none_of(selected.begin(), selected.end(), [row](const QModelIndex& i) { return i.row() == row; });
  });
  for (const QModelIndex& i : selected)
    if (std::find(picked_.begin(), picked_.end(), i.row()) == picked_.end()) picked_.push_back(i.row());
}

std::optional<std::vector<std::string>> wwLookupDialog::chooseMany(const std::string& returned) {
  returned_ = returned;
  search_->clear();
  rows_->setSelectionMode(QAbstractItemView::MultiSelection);
  refill();
  const int result = exec();
  // Put back before the result is looked at, so a cancelled run also leaves choose with single
  // selection.
  rows_->setSelectionMode(QAbstractItemView::SingleSelection);
  if (result != QDialog::Accepted) return std::nullopt;
  // OK with nothing picked gives an empty list, which callers can tell from the nullopt of Cancel.
  std::vector<std::string> chosen;
  for (int row : picked_)
    if (row >= 0 && row < static_cast<int>(values_.size())) chosen.push_back(values_[static_cast<std::size_t>(row)]);
  return chosen;
}

}  // namespace platform::widgets
