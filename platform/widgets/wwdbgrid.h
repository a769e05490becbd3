#pragma once
// The data grid: a table view over a data source's table, in the role of the
// original's data-aware grids.
//
// Guarantees: titles take two lines ('~' breaks them); the row indicator
// (the vertical header) marks the current row: '▶' shown, 'I' being edited,
// '*' new. The grid's current row and the table's cursor stay in step both
// ways: a click or a key moves the table (which posts the row it leaves, or
// drops it untouched), and a move of the table moves the grid. A move the
// table refuses leaves the grid where the table is. Esc drops the edit of the
// row. Text typed into a cell that its field refuses (entry.h) is not lost:
// the user is told why and the cell's editor stays open with the text.
// Check-box columns toggle with a click or Space. A look-up column
// (Column::lookupTable) is edited in an editable drop-down listing its list
// table's rows as that table shows them when the list opens: a picked row's
// value goes into the cell as typed text would, the list table moves to that
// row and the column's onCloseUp follows; the row stays in edit until the
// grid leaves it. A column with a fixed list (Column::pickList) is edited in
// the same drop-down over its texts. Columns take their width in characters
// (Column::width); neighbouring columns of one group (Column::group) show
// its caption once, in a band above their titles. Marked rows are kept as
// bookmarks. With automatic editing off (setAutoEdit(false)) only a row
// already being inserted or edited takes typing: a row in the list stays as
// it is until deleted. Errors of the table are shown, never thrown into Qt.
// Expects: the data source's table, and every look-up column's list table,
// outlive the grid; the source may go first; a list table is in browse mode
// when the user picks from it. One thread. Never: posts a row itself, except
// through the table's own moves; never deletes without the user's Yes; never
// edits, filters or closes a list table, only moves it to the picked row.

#include <QColor>
#include <QFont>
#include <QString>
#include <QTableView>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbase/datasource.h"
#include "platform/widgets/tablemodel.h"

class QKeyEvent;

namespace platform::widgets {

class GridDelegate;

class wwDBGrid : public QTableView {
  Q_OBJECT

 public:
  explicit wwDBGrid(QWidget* parent);
  ~wwDBGrid() override;

  // Shows the source's table in these columns; the grid builds and owns the
  // model, again whenever the source is given another table.
  void setDataSource(dbase::DataSource* source, std::vector<Column> columns);
  dbase::DataSource* dataSource() const;
  // Null while the source has no table.
  TableModel* tableModel() const { return model_; }

  // --- Callbacks ------------------------------------------------------------------------
  // A column title was clicked; its field.
  std::function<void(const std::string& field)> onTitleButtonClick;
  // The colours of one cell, starting from the grid's own; while it runs,
  // calcRowSelected() and calcCellIsCurrent() describe the cell.
  std::function<void(const dbase::RecordView& row, const std::string& field, QColor& font, QColor& background)>
      onCalcCellColors;
  // The font colour of a column title, starting from the grid's own; the
  // titles ask again after tableModel()->titlesChanged().
  std::function<void(const std::string& field, QColor& color)> onCalcTitleColor;
  // Runs before the grid's own handling of a key; true: consumed.
  std::function<bool(QKeyEvent*)> onKeyPress;
  // After a key was let go.
  std::function<void(QKeyEvent*)> onKeyUp;
  // After a click on a cell has made its row current (when the table let
  // it). Set, it decides the marks: the grid's own Ctrl+click toggle is off.
  std::function<void(Qt::MouseButton, Qt::KeyboardModifiers)> onMouseDown;
  // The current cell moved to another cell (another column, another row or
  // both), by the user or by the table. Called from the event loop once the
  // move is over, so that it may edit the table.
  std::function<void()> onCellChanged;

  bool calcRowSelected() const { return calcRowSelected_; }
  bool calcCellIsCurrent() const { return calcCellIsCurrent_; }

  // --- Marked rows -------------------------------------------------------------------------
  // With multi-selection on, Ctrl+click toggles the mark of the clicked row
  // (unless onMouseDown is set) and selectRecord marks the current one;
  // switching it off unmarks all.
  void setMultiSelect(bool on);
  bool multiSelect() const { return multiSelect_; }
  // In the order they were marked.
  std::vector<dbase::Bookmark> selectedList() const { return marked_; }
  void selectRecord();
  void unselectRecord();
  void unselectAll();
  bool isSelected(dbase::Bookmark bookmark) const;

  // --- The current cell -------------------------------------------------------------------
  // Moves to field's column on the current row; nothing when it is not shown.
  void setCurrentField(std::string_view field);
  // "" without a current cell.
  std::string currentField() const;
  // The grid as it opens: the current cell on the first column shown, on
  // the current row (when there is one), and the view at its left edge.
  void goToFirstColumn();

  // --- Switches -------------------------------------------------------------------------------
  // A read-only grid edits, inserts and deletes nothing.
  void setReadOnly(bool readOnly);
  bool readOnly() const { return readOnly_; }
  // Off: typing, a double click or F2 edits only a row being inserted or
  // edited already (a new row can still be typed); on by default.
  void setAutoEdit(bool on) { autoEdit_ = on; }
  bool autoEdit() const { return autoEdit_; }
  using QTableView::edit;  // edit(index) stays, beside the override below
  // Insert appends a row; Down on the last row too.
  void setAllowInsert(bool allow) { allowInsert_ = allow; }
  bool allowInsert() const { return allowInsert_; }
  // Ctrl+Delete deletes the current row after the user's Yes.
  void setAllowDelete(bool allow) { allowDelete_ = allow; }
  bool allowDelete() const { return allowDelete_; }
  void setDeleteQuestion(QString question) { deleteQuestion_ = std::move(question); }
  const QString& deleteQuestion() const { return deleteQuestion_; }
  void setTitleFont(const QFont& font);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  class Link;
  class Syncing;

  dbase::Table* table() const;
  void dropModel();
  void rebuildModel();
  void fitTitles();
  void fitWidths();
  void showTableRow(int row);
  void moveTableTo(int row);
  void titleClicked(int section);
  void indicatorClicked(int row);
  void startRowEdit(const QModelIndex& index);
  void pickFromList(const QModelIndex& index, dbase::Bookmark picked);
  void pickFromDialog(const QModelIndex& index);
  bool refusesOpenEditor();
  void writeOpenEditor();
  bool finishEditing();
  void dropEditor();
  bool handleOwnKey(QKeyEvent* event);
  bool editable() const;
  bool canInsert() const;
  bool canDelete() const;
  bool cancelRow();
  void insertRow();
  void deleteRow();
  bool appendBelowLast();
  void cellColors(int row, int column, const dbase::RecordView& record, const std::string& field, QColor& font,
                  QColor& background);
  dbase::Bookmark currentBookmark() const;
  void toggleMark();

  std::unique_ptr<Link> link_;
  TableModel* model_ = nullptr;
  GridDelegate* delegate_ = nullptr;
  std::vector<Column> columns_;
  std::vector<dbase::Bookmark> marked_;
  QWidget* keptEditor_ = nullptr;
  QString deleteQuestion_;
  int syncing_ = 0;
  bool askingUser_ = false;
  bool multiSelect_ = false;
  bool readOnly_ = false;
  bool autoEdit_ = true;
  bool allowInsert_ = false;
  bool allowDelete_ = false;
  bool calcRowSelected_ = false;
  bool calcCellIsCurrent_ = false;
};

}  // namespace platform::widgets
