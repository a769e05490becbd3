/*
 * Presents a table's records to Qt views and carries cell edits back into the table's edit buffer.
 * A read goes from data through cellData or cellColor to recordAt, which maps the model row to a
 * table row and asks the table again instead of caching. A write goes from setData through the
 * text check to writeCell, which moves the cursor, starts the edit and stores the value.
 * Notifications from the table adjust rows_ and phantom_, the two numbers rowCount is made of, and
 * afterChange then refreshes the row indicator and signals the cursor's place.
 */
#include "platform/widgets/tablemodel.h"

#include <QBrush>
#include <algorithm>
#include <utility>

#include "platform/dbase/errors.h"
#include "platform/qt/texto_qt.h"
#include "platform/text/ansi.h"
#include "platform/widgets/entry.h"
#include "platform/widgets/messages.h"

namespace platform::widgets {
namespace {

using dbase::FieldType;
using dbase::RecordView;
using State = dbase::Table::State;

bool InPickList(const Column& column, const QString& text) {
  // The match is exact, case and blanks included: with "Si" in the list, typing "si" is not found.
  return std::any_of(column.pickList.begin(), column.pickList.end(),
                     [&](const std::string& item) { return DeCp1252(item) == text; });
}

constexpr QChar kTitleBreak = u'~';
constexpr QChar kLineBreak = u'\n';
constexpr char kChecked[] = "1";
constexpr char kUnchecked[] = "0";

// The indicator of the current row: the row shown, being edited, or new.
QString Marker(State state) {
  switch (state) {
    case State::Edit:
      return QStringLiteral("I");
    case State::Insert:
      return QStringLiteral("*");
    case State::Browse:
    case State::Inactive:
      break;
  }
  return QStringLiteral("▶");
}

bool IsNumber(FieldType type) { return type == FieldType::Numeric || type == FieldType::Float; }

}  // namespace

// Marks the time the table spends telling the model of a change.
class TableModel::Following {
 public:
  // A count is kept instead of a flag because notifications nest: rowsInserted may hand over to
  // tableReset, which makes its own Following. following() stays true until the outermost one
  // ends.
  explicit Following(TableModel& model) : model_(model) { ++model_.following_; }
  ~Following() { --model_.following_; }
  Following(const Following&) = delete;
  Following& operator=(const Following&) = delete;

 private:
  TableModel& model_;
};

TableModel::TableModel(dbase::Table& table, std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns)) {
  rebuildVisible();
  recount();
  indicated_ = currentRow();
  // Registered last, once the row counts and the indicated row already agree with the table, so
  // the first notification starts from a complete state.
  table_.addObserver(this);
}

TableModel::~TableModel() { table_.removeObserver(this); }

// --- Columns ----------------------------------------------------------------------------

void TableModel::rebuildVisible() {
  // Holds indexes into columns_ in rising order: three columns with the middle one hidden give {0,
  // 2}, so model column 1 is columns_[2].
  visible_.clear();
  for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
    if (columns_[static_cast<std::size_t>(i)].visible) visible_.push_back(i);
  }
}

int TableModel::indexOfField(std::string_view field) const {
  const auto found = std::find_if(columns_.begin(), columns_.end(),
                                  [&](const Column& c) { return ansiEqualNoCase(c.field, field); });
  return found == columns_.end() ? -1 : static_cast<int>(found - columns_.begin());
}

int TableModel::columnOf(std::string_view field) const {
  const int i = indexOfField(field);
  const auto at = std::find(visible_.begin(), visible_.end(), i);
  // A hidden column has an index but no entry in visible_, so it yields -1 just as an unknown
  // field does.
  return i < 0 || at == visible_.end() ? -1 : static_cast<int>(at - visible_.begin());
}

const Column& TableModel::column(int column) const {
  return columns_.at(static_cast<std::size_t>(visible_.at(static_cast<std::size_t>(column))));
}

void TableModel::setColumns(std::vector<Column> columns) {
  beginResetModel();
  columns_ = std::move(columns);
  rebuildVisible();
  endResetModel();
  // A reset makes a view drop its current row; the cursorMoved sent from here lets it take the row
  // up again.
  afterChange();
}

void TableModel::setTitle(std::string_view field, std::string title) {
  const int i = indexOfField(field);
  if (i < 0) return;
  columns_[static_cast<std::size_t>(i)].title = std::move(title);
  const int shown = columnOf(field);
  if (shown >= 0) emit headerDataChanged(Qt::Horizontal, shown, shown);
}

void TableModel::setColumnVisible(std::string_view field, bool visible) {
  const int i = indexOfField(field);
  if (i < 0 || columns_[static_cast<std::size_t>(i)].visible == visible) return;
  // Its model column: the visible columns before it.
  const int at = static_cast<int>(std::count_if(visible_.begin(), visible_.end(), [i](int v) { return v < i; }));
  if (visible) {
    beginInsertColumns({}, at, at);
  } else {
    beginRemoveColumns({}, at, at);
  }
  // visible_ may change only between the begin and end calls, because columnCount reads its size
  // and Qt expects the old count at the first and the new one at the second. With visible_ {0, 3},
  // showing column 2 gives at = 1 and leaves {0, 2, 3}.
  columns_[static_cast<std::size_t>(i)].visible = visible;
  rebuildVisible();
  if (visible) {
    endInsertColumns();
  } else {
    endRemoveColumns();
  }
}

void TableModel::setReadOnly(bool readOnly) { readOnly_ = readOnly; }

std::optional<int> TableModel::fieldIndex(const Column& column) const {
  // No value means the column has no stored field to read or write. The closed table is ruled out
  // before findField is asked.
  if (column.lookup || column.computed || !table_.active()) return std::nullopt;
  return table_.findField(column.field);
}

QString TableModel::place(const Column& column) {
  return ColumnPlace(column.title.empty() ? column.field : column.title);
}

QString TableModel::caption(const Column& column) {
  return ColumnCaption(column.title.empty() ? column.field : column.title);
}

bool TableModel::editable(const Column& column) const {
  // A computed column has nowhere to store text, so its only possible edit is a toggle handed to
  // onCheck.
  if (column.computed) return !readOnly_ && column.checkBox && column.onCheck;
  return !readOnly_ && fieldIndex(column).has_value();
}

// --- Rows ---------------------------------------------------------------------------------

void TableModel::recount() {
  const bool active = table_.active();
  rows_ = active ? table_.recordCount() : 0;
  phantom_ = active && table_.state() == State::Insert;
}

int TableModel::currentRow() const {
  if (!table_.active()) return -1;
  // Both tests are needed because the table changes state before stateChanged updates phantom_.
  // Just after a post, phantom_ is still true although the table is back on a stored row, and the
  // state test keeps the answer from pointing at the new row's old place.
  if (phantom_ && table_.state() == State::Insert) return rows_;
  const int row = table_.currentRow();
  return row < rows_ ? row : -1;
}

std::optional<int> TableModel::tableRowOf(int row) const {
  // Views may read cells during the begin call, when the table has already changed but the model
  // still shows the old rows. With pending_ {3, 2} (two rows inserted at 3), model row 2 stays 2
  // and row 3 reads table row 5. With {3, -2} (two removed), rows 3 and 4 have no record left and
  // row 5 reads table row 3.
  if (pending_.delta == 0 || row < pending_.first) return row;
  if (pending_.delta > 0) return row + pending_.delta;
  const int removed = -pending_.delta;
  if (row < pending_.first + removed) return std::nullopt;
  return row - removed;
}

std::optional<RecordView> TableModel::recordAt(int row) const {
  if (!table_.active()) return std::nullopt;
  if (isNewRow(row)) return table_.state() == State::Insert ? std::optional(table_.record()) : std::nullopt;
  const std::optional<int> tableRow = tableRowOf(row);
  // Rows can be out of step only while controls are disabled, until the reset.
  if (!tableRow || *tableRow >= table_.recordCount()) return std::nullopt;
  // The comparison uses the mapped table row, not the model row, since the two differ while a
  // change is pending.
  if (table_.state() == State::Edit && *tableRow == table_.currentRow()) return table_.record();
  return table_.recordAt(*tableRow);
}

dbase::Bookmark TableModel::bookmarkAt(int row) const {
  if (!table_.active() || isNewRow(row)) return 0;
  const std::optional<int> tableRow = tableRowOf(row);
  if (!tableRow || *tableRow < 0 || *tableRow >= table_.recordCount()) return 0;
  return table_.bookmarkAt(*tableRow);
}

bool TableModel::moveTo(int row) {
  if (!table_.active() || row < 0 || row >= rowCount()) return false;
  // The new row has no bookmark to go to, and it is already where the cursor stands while it is
  // being inserted.
  if (isNewRow(row)) return true;
  const dbase::Bookmark target = bookmarkAt(row);
  if (target == 0) return false;
  // Already there: going there again would post the row being edited.
  if (table_.state() != State::Insert && table_.recordNumber() == target) return true;
  return table_.goToBookmark(target);
}

// --- Reading ----------------------------------------------------------------------------------

int TableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_ + (phantom_ ? 1 : 0); }

int TableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(visible_.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  try {
    const Column& c = column(index.column());
    if (role == Qt::ForegroundRole || role == Qt::BackgroundRole) return cellColor(index, c, role);
    return cellData(index.row(), c, role);
  } catch (const dbase::Error&) {
    return {};
  }
}

QVariant TableModel::cellData(int row, const Column& column, int role) const {
  if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::CheckStateRole) return {};
  // Qt draws a check box wherever this role returns a value, so text columns must leave it empty.
  // Check box columns in turn give no text, or "1" would appear beside the box.
  if ((role == Qt::CheckStateRole) != column.checkBox) return {};
  const std::optional<RecordView> record = recordAt(row);
  if (!record) return {};
  if (column.lookup) return DeCp1252(column.lookup(*record));
  if (column.computed) return computedData(row, column, *record, role);
  const std::optional<int> field = fieldIndex(column);
  if (!field) return {};
  if (role != Qt::CheckStateRole) return DeCp1252(record->asString(*field));
  const FieldType type = record->structure().field(*field).type;
  // A logical gives its own value, a number is on when it is not zero (2 counts as on), and other
  // fields are on only for exactly "1", so a blank or "S" shows unchecked.
  const bool on = type == FieldType::Logical ? record->asBoolean(*field)
                  : IsNumber(type)           ? record->asFloat(*field) != 0
                                             : record->asString(*field) == kChecked;
  return static_cast<int>(on ? Qt::Checked : Qt::Unchecked);
}

QVariant TableModel::computedData(int row, const Column& column, const RecordView& record, int role) const {
  // For the new row bookmarkAt gives 0, so the callback must be ready for a record number of 0
  // along with the row's unsaved fields.
  const std::string text = column.computed(bookmarkAt(row), record);
  if (role != Qt::CheckStateRole) return DeCp1252(text);
  return static_cast<int>(text == kChecked ? Qt::Checked : Qt::Unchecked);
}

QVariant TableModel::cellColor(const QModelIndex& index, const Column& column, int role) const {
  if (!cellColors_) return {};
  const std::optional<RecordView> record = recordAt(index.row());
  if (!record) return {};
  QColor font = defaultFont_;
  QColor background = defaultBackground_;
  // The view asks for each colour role separately, so the callback runs once per role and sets
  // both colours, though only one is used each time. It should give the same answer for the same
  // cell.
  cellColors_(index.row(), index.column(), *record, column.field, font, background);
  if (role == Qt::ForegroundRole) return font != defaultFont_ ? QVariant(QBrush(font)) : QVariant();
  return background != defaultBackground_ ? QVariant(QBrush(background)) : QVariant();
}

QVariant TableModel::titleColor(const Column& column) const {
  if (!titleColor_) return {};
  QColor font = defaultTitleFont_;
  titleColor_(column.field, font);
  return font != defaultTitleFont_ ? QVariant(QBrush(font)) : QVariant();
}

void TableModel::setTitleColor(TitleColor color, QColor font) {
  titleColor_ = std::move(color);
  defaultTitleFont_ = font;
}

void TableModel::titlesChanged() {
  if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void TableModel::setCellColors(CellColors colors, QColor font, QColor background) {
  cellColors_ = std::move(colors);
  defaultFont_ = font;
  defaultBackground_ = background;
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) return indicator(section, role);
  if (section < 0 || section >= columnCount()) return {};
  const Column& c = column(section);
  if (role == Qt::ForegroundRole) return titleColor(c);
  if (role == GroupRole) return DeCp1252(c.group);
  if (role != Qt::DisplayRole) return {};
  return DeCp1252(c.title.empty() ? c.field : c.title).replace(kTitleBreak, kLineBreak);
}

QVariant TableModel::indicator(int row, int role) const {
  if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  // The vertical header is empty except at the current row, which is why afterChange has to
  // refresh two rows whenever the cursor moves.
  return row == currentRow() ? Marker(table_.state()) : QString();
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || index.column() >= columnCount()) return Qt::NoItemFlags;
  const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const Column& c = column(index.column());
  if (!editable(c)) return shown;
  // A check box cell is toggled in place and gets no editable flag, so the view does not open a
  // text editor on it.
  return shown | (c.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

int TableModel::maxLength(const QModelIndex& index) const {
  if (!index.isValid() || index.column() >= columnCount()) return 0;
  const std::optional<int> field = fieldIndex(column(index.column()));
  return field ? table_.fieldDef(*field).length : 0;
}

// --- Writing ---------------------------------------------------------------------------------

std::optional<QString> TableModel::refusal(const QModelIndex& index, const QString& text) const {
  // An empty string is a refusal without a message, unlike nullopt, which accepts the text.
  // acceptsText relies on this difference: it returns false for both kinds of refusal but shows
  // only those with words.
  if (!index.isValid() || index.column() >= columnCount()) return QString();
  const Column& c = column(index.column());
  const std::optional<int> field = fieldIndex(c);
  if (!field) return QString();
  std::optional<QString> why = EntryRefusal(table_.fieldDef(*field), table_.fileName(), c.mask, text, place(c));
  // The field and mask refusal takes precedence; the pick list is consulted only for text that has
  // passed them.
  if (why || !c.pickListOnly || InPickList(c, text)) return why;
  return QStringLiteral("«%1» no es uno de los valores de la lista.").arg(text);
}

bool TableModel::acceptsText(const QModelIndex& index, const QString& text) const {
  const std::optional<QString> why = refusal(index, text);
  if (why && !why->isEmpty()) ShowRefusal(*why);
  return !why;
}

bool TableModel::beginEdit(int row) {
  try {
    // The order matters: edit() works on the table's current row, so it may run only after the
    // move has succeeded.
    return moveTo(row) && table_.edit();
  } catch (const dbase::Error& e) {
    ShowError(e);
    return false;
  }
}

bool TableModel::writeToEditedRow(const QModelIndex& index, const QString& text) {
  const bool editing = table_.active() && (table_.state() == State::Edit || table_.state() == State::Insert);
  // Since this method does not move the cursor, a cell on another row is refused; otherwise its
  // text would land in the row being edited.
  if (!editing || !index.isValid() || index.row() != currentRow() || !editable(column(index.column()))) return false;
  const Column& c = column(index.column());
  if (!WriteEntry(table_, *fieldIndex(c), c.mask, text, place(c))) return false;
  EntryWritten(table_, *fieldIndex(c), caption(c));
  return true;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return false;
  const Column& c = column(index.column());
  if (!editable(c) || role != (c.checkBox ? Qt::CheckStateRole : Qt::EditRole)) return false;
  // Text is checked before writeCell moves the cursor, so a refused entry neither leaves the row
  // being edited nor starts an edit on another.
  if (!c.checkBox && !acceptsText(index, value.toString())) return false;
  if (c.computed) return toggleComputed(index, c, value.toInt() == Qt::Checked);
  try {
    return writeCell(index.row(), c, value, role);
  } catch (const dbase::Error& e) {
    ShowError(e);
    return false;
  }
}

bool TableModel::writeCell(int row, const Column& column, const QVariant& value, int role) {
  if (!moveTo(row) || !table_.edit()) return false;
  const std::optional<int> field = fieldIndex(column);
  if (!field) return false;
  if (role == Qt::EditRole) {
    if (!WriteEntry(table_, *field, column.mask, value.toString(), place(column))) return false;
    EntryWritten(table_, *field, caption(column));
    return true;
  }
  const bool on = value.toInt() == Qt::Checked;
  dbase::Field f = table_.field(*field);
  const FieldType type = f.def().type;
  // The value written mirrors what cellData reads back: a logical, 1 or 0 in a number, "1" or "0"
  // in other fields. Changing one side alone would make a box show a state other than the one just
  // set.
  if (type == FieldType::Logical) {
    f.setBoolean(on);
  } else if (IsNumber(type)) {
    f.setInteger(on ? 1 : 0);
  } else {
    f.setString(on ? kChecked : kUnchecked);
  }
  EntryWritten(table_, *field, caption(column));
  return true;
}

bool TableModel::toggleComputed(const QModelIndex& cell, const Column& column, bool checked) {
  const dbase::Bookmark record = bookmarkAt(cell.row());
  if (record == 0) return false;
  column.onCheck(record, checked);
  // Nothing is written to the table here, so no notification would follow; the signal makes the
  // view ask computed for the new state.
  emit dataChanged(cell, cell, {Qt::CheckStateRole});
  return true;
}

// --- Following the table ------------------------------------------------------------------

void TableModel::rowsInserted(int first, int count) {
  Following following(*this);
  // Numbers that do not fit the announced rows mean that model and table are out of step, and a
  // full reset recounts them. With 10 rows, an insertion at 10 is a valid append, while one at 11
  // resets.
  if (first < 0 || first > rows_ || count <= 0) return tableReset();
  // Set before the begin call, so that reads made during it are shifted, and cleared before the
  // end call, when rows_ matches the table again and a shift would show wrong records.
  pending_ = {first, count};
  beginInsertRows({}, first, first + count - 1);
  rows_ += count;
  pending_ = {};
  endInsertRows();
  afterChange();
}

void TableModel::rowsRemoved(int first, int count) {
  Following following(*this);
  // The whole range must lie within the announced rows: with 10 rows, removing two at 8 is
  // accepted, while removing two at 9 resets.
  if (first < 0 || count <= 0 || first + count > rows_) return tableReset();
  pending_ = {first, -count};
  beginRemoveRows({}, first, first + count - 1);
  rows_ -= count;
  pending_ = {};
  endRemoveRows();
  afterChange();
}

void TableModel::rowChanged(int row) {
  Following following(*this);
  if (row >= 0 && row < rows_ && columnCount() > 0) {
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
  }
  afterChange();
}

void TableModel::tableReset() {
  Following following(*this);
  beginResetModel();
  // Counting again between the begin and end calls brings rows_ and phantom_ to the table's
  // present state together, which also mends earlier differences.
  recount();
  endResetModel();
  afterChange();
}

void TableModel::currentRowChanged(int) {
  Following following(*this);
  afterChange();
}

// A new row shows after the others from the moment it begins until it is
// posted (then the table shows it where its key puts it) or dropped.
void TableModel::stateChanged() {
  Following following(*this);
  const bool inserting = table_.active() && table_.state() == State::Insert;
  // phantom_ remembers whether the row is already shown, so a repeated notification neither adds
  // nor removes it twice. With 10 stored rows the new one takes index 10 and rowCount becomes 11;
  // rows_ stays 10, as the row is not yet among the table's records.
  if (inserting && !phantom_) {
    beginInsertRows({}, rows_, rows_);
    phantom_ = true;
    endInsertRows();
  } else if (!inserting && phantom_) {
    beginRemoveRows({}, rows_, rows_);
    phantom_ = false;
    endRemoveRows();
  }
  // Needed even when no row was added or dropped: going from browsing to editing leaves the cursor
  // in place but changes the mark it shows.
  afterChange();
}

// Fields of a row being edited come with rowChanged; only the new row needs this.
void TableModel::fieldChanged(int) {
  Following following(*this);
  // The new row's index is rows_, just past the stored ones. The cursor has not moved, so
  // afterChange is not called.
  if (phantom_ && columnCount() > 0) emit dataChanged(index(rows_, 0), index(rows_, columnCount() - 1));
}

void TableModel::afterChange() {
  const int now = currentRow();
  // Both the row that had the mark and the one that gets it are redrawn, or the old mark would
  // linger. indicated_ may name a row that has since gone; updateIndicator skips it, as it does
  // the -1 of having no row.
  updateIndicator(indicated_);
  updateIndicator(now);
  indicated_ = now;
  // Sent last, after the counts and indicator are settled. When a table notification led here, its
  // Following is still alive, so a view handling the signal sees following() as true and knows not
  // to move the table.
  emit cursorMoved(now);
}

void TableModel::updateIndicator(int row) {
  if (row >= 0 && row < rowCount()) emit headerDataChanged(Qt::Vertical, row, row);
}

}  // namespace platform::widgets
