#pragma once
// The adapter through which a Qt view shows one dBASE table: one model row
// per row the table shows, one model column per visible column.
//
// Guarantees: the model follows the table through its observer
// notifications, bracketing every insertion, removal, change and reset the
// way Qt requires (a checker of item models finds nothing to object to).
// While the table inserts a new row the model shows it as one more row at
// the end; the row being edited shows its edit buffer. Texts are the
// fields' CP1252 bytes as QString, trailing blanks dropped, numbers in their
// shortest form. An edit through setData moves the table to that row,
// starts an edit and writes the field; text the field cannot take is
// refused as entry.h tells, with one message to the user and the table
// unchanged. The row is posted when the table's cursor leaves it, never by
// the model. Reading never throws into Qt: a cell that cannot be read is
// empty.
// Expects: the table outlives the model; one thread. Never: posts, cancels,
// opens or closes the table, or keeps rows of its own.

#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbase/table.h"

namespace platform::widgets {

// Every member has a default, so that {"N"} or {.field = "N", .checkBox =
// true} say only what differs.
struct Column {
  std::string field{};  // table field name
  std::string title{};  // CP1252; '~' breaks the title into two lines; empty = field name
  bool visible = true;
  // Picture mask (mask.h) typed text must match; empty = none.
  std::string mask{};
  // Shown and edited as a check box: '1'/'0' in a character field, 1/0 in a
  // numeric one, or a logical.
  bool checkBox = false;
  // A look-up field: shown read-only, computed from the row (e.g. a name from
  // another table). Null for a stored field.
  std::function<std::string(const dbase::RecordView&)> lookup{};
  // A computed column (field only names it): its text, or with checkBox its
  // state ("1" checked), from the row's record number and fields; nothing
  // is stored. Null for a stored field.
  std::function<std::string(dbase::Bookmark record, const dbase::RecordView&)> computed{};
  // A computed check box the user may toggle: given the row's record number
  // and the new state; the table is neither moved nor edited, the cell asks
  // computed again. Null: the computed column is read-only.
  std::function<void(dbase::Bookmark record, bool checked)> onCheck{};
  // A look-up list edits this column: a drop-down of the rows of this table
  // (its current index order, under its filter), showing listField. Null: a
  // plain text editor.
  dbase::Table* lookupTable = nullptr;
  std::string lookupField{};
  // After the user picked a row of the list (not when the list closes
  // without a pick): the grid's table is in edit on the row being edited,
  // the picked value already written into this column's field; picked is the
  // list table's row. The owner may write other fields of the row.
  std::function<void(dbase::Table& table, const dbase::RecordView& picked)> onCloseUp{};
  // A button in the cell's editor opens a look-up dialog: given the grid's
  // table (editing the row) and the text in the cell, it returns the value
  // picked (CP1252), which goes into the cell as typed text would; nullopt
  // leaves the cell as it was. Null: no button.
  std::function<std::optional<std::string>(dbase::Table& table, const std::string& current)> lookupDialog{};
  // A fixed list edits this column (when it has no look-up list): a
  // drop-down of these texts (CP1252). With pickListOnly nothing else may
  // be typed.
  std::vector<std::string> pickList{};
  bool pickListOnly = false;
  // Display width in characters of the grid's font; 0 = the view's own.
  int width = 0;
  // The caption (CP1252) of the group of neighbouring columns this one
  // belongs to, shown once above their titles; empty = no group.
  std::string group{};
};

class TableModel : public QAbstractTableModel, private dbase::TableObserver {
  Q_OBJECT

 public:
  // headerData of a column in this role: the caption of its group.
  static constexpr int GroupRole = Qt::UserRole + 1;

  TableModel(dbase::Table& table, std::vector<Column> columns, QObject* parent = nullptr);
  ~TableModel() override;

  dbase::Table& table() const { return table_; }

  // --- Columns ----------------------------------------------------------------------
  // The model column showing field; -1 when it is not shown.
  int columnOf(std::string_view field) const;
  // The column at a model column.
  const Column& column(int column) const;
  // Every column, hidden ones included, in their order.
  const std::vector<Column>& columns() const { return columns_; }
  void setColumns(std::vector<Column> columns);
  void setTitle(std::string_view field, std::string title);
  void setColumnVisible(std::string_view field, bool visible);
  // A read-only model edits no cell.
  void setReadOnly(bool readOnly);
  bool readOnly() const { return readOnly_; }

  // --- Rows -------------------------------------------------------------------------------
  // The table's current row as a model row: the new row while one is being
  // inserted; -1 without a row.
  int currentRow() const;
  bool isNewRow(int row) const { return phantom_ && row == rows_; }
  // The record shown at a model row; 0 for the new row or no row.
  dbase::Bookmark bookmarkAt(int row) const;
  // Moves the table's cursor to a model row (posting or dropping the row it
  // leaves, as the table does); false when the table refused to move.
  // Throws the layer's Error when posting failed.
  bool moveTo(int row);
  // True while the table is telling the model of a change: a view must not
  // move the table in answer to what the model then signals.
  bool following() const { return following_ > 0; }

  // --- Entry and colours --------------------------------------------------------------
  // The column as refusals name it: by the title it shows (entry.h); its
  // caption alone, as the watches of entries hear it.
  static QString place(const Column& column);
  static QString caption(const Column& column);
  // Why text may not go into the cell (entry.h); nullopt when it may.
  std::optional<QString> refusal(const QModelIndex& index, const QString& text) const;
  // Whether text may go into the cell; when not, the user is told why.
  bool acceptsText(const QModelIndex& index, const QString& text) const;
  // Moves the table to a model row and starts editing it; false, after telling
  // the user when the table failed, when it did not.
  bool beginEdit(int row);
  // Writes text into the cell of the row being edited, without moving: what a
  // cell editor holds when the row is about to be posted. False, after telling
  // the user why, when refused.
  bool writeToEditedRow(const QModelIndex& index, const QString& text);
  // The widest text the cell's field takes; 0 when it has no limit.
  int maxLength(const QModelIndex& index) const;
  // Colours of one cell: font and background start as the given defaults, and
  // a colour left at its default is not given to the view (its own colours
  // then show, selection included).
  using CellColors = std::function<void(int row, int column, const dbase::RecordView& record,
                                        const std::string& field, QColor& font, QColor& background)>;
  void setCellColors(CellColors colors, QColor font, QColor background);
  // The font colour of a column title, starting as the given default; left
  // at it, the view's own colour shows.
  using TitleColor = std::function<void(const std::string& field, QColor& color)>;
  void setTitleColor(TitleColor color, QColor font);
  // The titles are drawn again, their colours asked anew.
  void titlesChanged();

  // --- QAbstractItemModel ---------------------------------------------------------------
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  // Sent after every change the table told of: row is currentRow(). A view
  // keeps its current row there.
  void cursorMoved(int row);

 private:
  // TableObserver
  void rowsInserted(int first, int count) override;
  void rowsRemoved(int first, int count) override;
  void rowChanged(int row) override;
  void tableReset() override;
  void currentRowChanged(int row) override;
  void stateChanged() override;
  void fieldChanged(int field) override;

  class Following;

  // Rows that the model announced and the table has changed meanwhile: model
  // row r stands for table row r + delta from first on (a removal leaves
  // -delta rows with none).
  struct Pending {
    int first = 0;
    int delta = 0;
  };

  void rebuildVisible();
  int indexOfField(std::string_view field) const;
  std::optional<int> fieldIndex(const Column& column) const;
  bool editable(const Column& column) const;
  std::optional<int> tableRowOf(int row) const;
  std::optional<dbase::RecordView> recordAt(int row) const;
  QVariant cellData(int row, const Column& column, int role) const;
  QVariant cellColor(const QModelIndex& index, const Column& column, int role) const;
  QVariant computedData(int row, const Column& column, const dbase::RecordView& record, int role) const;
  bool toggleComputed(const QModelIndex& cell, const Column& column, bool checked);
  QVariant indicator(int row, int role) const;
  QVariant titleColor(const Column& column) const;
  bool writeCell(int row, const Column& column, const QVariant& value, int role);
  void recount();
  void afterChange();
  void updateIndicator(int row);

  dbase::Table& table_;
  std::vector<Column> columns_;
  std::vector<int> visible_;  // model column -> index into columns_
  bool readOnly_ = false;
  int rows_ = 0;          // the table rows the model has announced
  bool phantom_ = false;  // a new row is shown after them
  Pending pending_;
  int following_ = 0;
  int indicated_ = -1;  // the row whose indicator was last shown
  CellColors cellColors_;
  QColor defaultFont_, defaultBackground_;
  TitleColor titleColor_;
  QColor defaultTitleFont_;
};

}  // namespace platform::widgets
