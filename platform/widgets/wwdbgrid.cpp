#include "platform/widgets/wwdbgrid.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>
#include <QSignalBlocker>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/dbase/errors.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/messages.h"

namespace platform::widgets {
namespace {

using TableState = dbase::Table::State;

constexpr int kTitleLinesWwdbgrid = 2;
constexpr QAbstractItemView::EditTriggers kEditTriggers =
    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;

QString DefaultDeleteQuestion() { return QStringLiteral("¿Borrar registro actual?"); }

bool IsToggleKey(const QEvent* event) {
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Space || key == Qt::Key_Select;
}

// Keys with which the grid leaves the current cell.
bool IsMoveKey(int key) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return true;
    default:
      return false;
  }
}

// The line a cell editor is typed into: the editor itself, or a look-up
// list's own line.
QLineEdit* LineOf(QWidget* editor) {
  if (auto* list = qobject_cast<QComboBox*>(editor)) return list->lineEdit();
  return qobject_cast<QLineEdit*>(editor);
}

// Return (which an open list takes as a shortcut) or a click, choosing the
// list's current item.
bool IsChoice(const QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
  }
  return event->type() == QEvent::MouseButtonRelease &&
         static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}

}  // namespace

// A list column's editor: an editable combo listing a field of another
// table's rows, read afresh each time it drops down, each item remembering
// its record; or the column's fixed texts, remembering none. While the list
// is closed, the keys that move the grid and the wheel are the grid's, as in
// any cell. Outside the anonymous namespace, because the grid's delegate,
// which the header declares, captures one.
class ListEditor : public QComboBox {
 public:
  ListEditor(QWidget* parent, const Column& column)
      : QComboBox(parent), list_(column.lookupTable), field_(column.lookupField), fixed_(column.pickList) {
    setEditable(true);
    setInsertPolicy(NoInsert);
    setFrame(false);
    // After the list's own watchers of its view, so this one hears first.
    view()->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
  }

  dbase::Bookmark bookmarkAt(int item) const { return itemData(item).value<dbase::Bookmark>(); }

  // Whether the combo's report that item was chosen is the user's pick in
  // the open list: the combo also reports typed text that matches an item.
  bool picked(int item) { return item >= 0 && std::exchange(choice_, kNoChoice) == item; }

  void showPopup() override {
    choice_ = kNoChoice;
    fill();
    QComboBox::showPopup();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if ((watched == view() || watched == view()->viewport()) && view()->isVisible() && IsChoice(event)) {
      choice_ = view()->currentIndex().row();
    }
    return QComboBox::eventFilter(watched, event);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    choice_ = kNoChoice;
    if (IsMoveKey(event->key()) && !(event->modifiers() & Qt::AltModifier)) {
      event->ignore();
      return;
    }
    QComboBox::keyPressEvent(event);
  }

  void wheelEvent(QWheelEvent* event) override { event->ignore(); }

 private:
  // The list as its table shows it now, the cell's value highlighted; what
  // the line holds, typed or not, stays as it was.
  void fill() {
    const QSignalBlocker blocker(this);
    const QString shown = currentText();
    const bool typed = lineEdit()->isModified();
    clear();
    if (list_) {
      fillFromTable(*list_);
    } else {
      for (const std::string& item : fixed_) addItem(DeCp1252(item), QVariant::fromValue(dbase::Bookmark{0}));
    }
    setCurrentIndex(findText(shown, Qt::MatchExactly));
    setEditText(shown);
    lineEdit()->setModified(typed);
  }

  void fillFromTable(const dbase::Table& list) {
    try {
      const std::optional<int> field = list.active() ? list.findField(field_) : std::nullopt;
      for (int row = 0; field && row < list.recordCount(); ++row) {
        addItem(DeCp1252(list.recordAt(row).asString(*field)), QVariant::fromValue(list.bookmarkAt(row)));
      }
    } catch (const dbase::Error& e) {
      ShowError(e);
    }
  }

  static constexpr int kNoChoice = -1;

  const dbase::Table* list_;
  std::string field_;
  std::vector<std::string> fixed_;
  int choice_ = kNoChoice;
};

namespace {

// The titles of a grid whose columns form groups: a band above their titles
// names each group once, across all its columns; a column of no group keeps
// the whole height for its title.
class GroupedHeader : public QHeaderView {
 public:
  explicit GroupedHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(true);
  }

  bool grouped() const {
    for (int i = 0; i < count(); ++i)
      if (!groupOf(i).isEmpty()) return true;
    return false;
  }

  int bandHeight() const {
    return fontMetrics().lineSpacing() + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
  }

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logical) const override {
    const QString group = groupOf(logical);
    if (group.isEmpty()) {
      QHeaderView::paintSection(painter, rect, logical);
      return;
    }
    const int band = bandHeight();
    QHeaderView::paintSection(painter, rect.adjusted(0, band, 0, 0), logical);
    int first = visualIndex(logical);
    int last = first;
    while (first > 0 && groupOf(logicalIndex(first - 1)) == group) --first;
    while (last < count() - 1 && groupOf(logicalIndex(last + 1)) == group) ++last;
    const int left = sectionViewportPosition(logicalIndex(first));
    const int right = sectionViewportPosition(logicalIndex(last)) + sectionSize(logicalIndex(last));
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = QRect(left, rect.top(), right - left, band);
    option.text = group;
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::Middle;
    painter->save();
    painter->setClipRect(QRect(rect.left(), rect.top(), rect.width(), band));
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
  }

 private:
  QString groupOf(int logical) const {
    return model() && logical >= 0 ? model()->headerData(logical, Qt::Horizontal, TableModel::GroupRole).toString()
                                   : QString();
  }
};

}  // namespace

// Cell editors: a line edit as wide as the field allows, or a look-up list
// over such a line, remembered while it is open so that the grid can judge
// its text before it is written, and telling the grid when the user first
// types into it or picks from the list; check boxes that toggle with a click
// anywhere in the cell or with Space.
class GridDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  std::function<void(const QModelIndex&)> onTyped;
  std::function<void(const QModelIndex&, dbase::Bookmark picked)> onPicked;
  std::function<void(const QModelIndex&)> onDialog;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const auto* model = qobject_cast<const TableModel*>(index.model());
    const Column* column = model ? &model->column(index.column()) : nullptr;
    const bool listed = column && (column->lookupTable || !column->pickList.empty());
    QWidget* editor = listed ? listEditor(parent, *column, index) : new QLineEdit(parent);
    QLineEdit* line = LineOf(editor);
    line->setFrame(false);
    if (model) {
      if (const int width = model->maxLength(index); width > 0) line->setMaxLength(width);
    }
    QObject::connect(line, &QLineEdit::textEdited, editor, [this, at = QPersistentModelIndex(index)] {
      if (onTyped) onTyped(at);
    });
    if (column && column->lookupDialog) addDialogButton(*line, index);
    editor_ = editor;
    edited_ = index;
    return editor;
  }

  // Whether the editor is being left for another widget: the grid then keeps
  // refused text without a word, and speaks when the user acts on it.
  bool focusLeaving() const { return focusLeaving_; }

  bool eventFilter(QObject* object, QEvent* event) override {
    const QScopedValueRollback leaving(focusLeaving_, focusLeaving_ || event->type() == QEvent::FocusOut);
    return QStyledItemDelegate::eventFilter(object, event);
  }

  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    if (editor == editor_) editor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
  }

  QWidget* openEditor() const { return editor_; }
  // The open editor's line; null without one.
  QLineEdit* openLine() const { return LineOf(editor_); }
  QModelIndex editedIndex() const { return edited_; }

  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    if (!(index.flags() & Qt::ItemIsUserCheckable)) {
      return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    switch (event->type()) {
      case QEvent::MouseButtonDblClick:
        return true;  // its two releases toggle
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        return toggle(model, index);
      case QEvent::KeyPress:
        return IsToggleKey(event) && toggle(model, index);
      default:
        return false;
    }
  }

 private:
  // The button at the end of the cell that opens the column's look-up dialog.
  void addDialogButton(QLineEdit& line, const QModelIndex& index) const {
    QAction* button = line.addAction(line.style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                     QLineEdit::TrailingPosition);
    button->setObjectName(QStringLiteral("BotonLista"));
    QObject::connect(button, &QAction::triggered, &line, [this, at = QPersistentModelIndex(index)] {
      if (onDialog) onDialog(at);
    });
  }

  QWidget* listEditor(QWidget* parent, const Column& column, const QModelIndex& index) const {
    auto* editor = new ListEditor(parent, column);
    QObject::connect(editor, &QComboBox::activated, editor,
                     [this, editor, at = QPersistentModelIndex(index)](int item) {
                       if (onPicked && editor->picked(item)) onPicked(at, editor->bookmarkAt(item));
                     });
    return editor;
  }

  static bool toggle(QAbstractItemModel* model, const QModelIndex& index) {
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    return true;
  }

  mutable QPointer<QWidget> editor_;
  mutable QPersistentModelIndex edited_;
  bool focusLeaving_ = false;
};

// Hears the data source change its table (or go away), and the row about to
// be posted, into which the open cell editor's text goes first.
class wwDBGrid::Link : public dbase::DataLink {
 public:
  explicit Link(wwDBGrid& grid) : grid_(grid) {}

 protected:
  void tableChanged() override { grid_.rebuildModel(); }
  void updateData() override { grid_.writeOpenEditor(); }

 private:
  wwDBGrid& grid_;
};

// The grid moving its own current index to where the table is: no reason to
// move the table.
class wwDBGrid::Syncing {
 public:
  explicit Syncing(wwDBGrid& grid) : grid_(grid) { ++grid_.syncing_; }
  ~Syncing() { --grid_.syncing_; }
  Syncing(const Syncing&) = delete;
  Syncing& operator=(const Syncing&) = delete;

 private:
  wwDBGrid& grid_;
};

wwDBGrid::wwDBGrid(QWidget* parent)
    : QTableView(parent), link_(std::make_unique<Link>(*this)), deleteQuestion_(DefaultDeleteQuestion()) {
  delegate_ = new GridDelegate(this);
  delegate_->onTyped = [this](const QModelIndex& index) { startRowEdit(index); };
  delegate_->onPicked = [this](const QModelIndex& index, dbase::Bookmark picked) { pickFromList(index, picked); };
  delegate_->onDialog = [this](const QModelIndex& index) { pickFromDialog(index); };
  setItemDelegate(delegate_);
  setSelectionMode(SingleSelection);
  setSelectionBehavior(SelectItems);
  setEditTriggers(kEditTriggers);
  setHorizontalHeader(new GroupedHeader(this));
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionsClickable(true);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &wwDBGrid::titleClicked);
  connect(verticalHeader(), &QHeaderView::sectionClicked, this, &wwDBGrid::indicatorClicked);
  fitTitles();
}

wwDBGrid::~wwDBGrid() = default;

// --- The model ------------------------------------------------------------------------------

void wwDBGrid::setDataSource(dbase::DataSource* source, std::vector<Column> columns) {
  dropModel();
  columns_ = std::move(columns);
  if (link_->dataSource() == source) {
    rebuildModel();
  } else {
    link_->setDataSource(source);  // builds the model
  }
}

dbase::DataSource* wwDBGrid::dataSource() const { return link_->dataSource(); }

dbase::Table* wwDBGrid::table() const { return model_ ? &model_->table() : nullptr; }

void wwDBGrid::dropModel() {
  TableModel* old = std::exchange(model_, nullptr);
  if (!old) return;
  columns_ = old->columns();  // with the titles and visibility set since
  setModel(nullptr);
  delete old;
}

void wwDBGrid::rebuildModel() {
  dropModel();
  marked_.clear();
  dbase::Table* t = link_->table();
  if (!t) return;
  model_ = new TableModel(*t, columns_, this);
  model_->setReadOnly(readOnly_);
  model_->setCellColors(
      [this](int row, int column, const dbase::RecordView& record, const std::string& field, QColor& font,
             QColor& background) { cellColors(row, column, record, field, font, background); },
      palette().color(QPalette::Text), palette().color(QPalette::Base));
  model_->setTitleColor(
      [this](const std::string& field, QColor& color) {
        if (onCalcTitleColor) onCalcTitleColor(field, color);
      },
      horizontalHeader()->palette().color(QPalette::ButtonText));
  connect(model_, &TableModel::cursorMoved, this, &wwDBGrid::showTableRow);
  setModel(model_);
  fitTitles();
  fitWidths();
  showTableRow(model_->currentRow());
}

// Columns given a width in characters take it in the grid's font, or the
// width of the longest line of their title when that is wider.
void wwDBGrid::fitWidths() {
  if (!model_) return;
  const int margins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
  const int character = fontMetrics().averageCharWidth();
  const QFontMetrics titles(horizontalHeader()->font());
  for (int c = 0; c < model_->columnCount(); ++c) {
    const int width = model_->column(c).width;
    if (width <= 0) continue;
    int widest = width * character;
    for (const QString& line : model_->headerData(c, Qt::Horizontal).toString().split(QLatin1Char('\n')))
      widest = std::max(widest, titles.horizontalAdvance(line));
    setColumnWidth(c, widest + margins);
  }
}

void wwDBGrid::fitTitles() {
  const QFontMetrics metrics(horizontalHeader()->font());
  const int margins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
  const auto* titles = static_cast<const GroupedHeader*>(horizontalHeader());
  const int band = titles->grouped() ? titles->bandHeight() : 0;
  horizontalHeader()->setMinimumHeight(kTitleLinesWwdbgrid * metrics.lineSpacing() + margins + band);
}

void wwDBGrid::setTitleFont(const QFont& font) {
  horizontalHeader()->setFont(font);
  fitTitles();
}

// --- Keeping the grid and the table in step --------------------------------------------

void wwDBGrid::showTableRow(int row) {
  if (!model_ || row < 0 || row >= model_->rowCount() || model_->columnCount() == 0) return;
  const QModelIndex now = currentIndex();
  if (now.isValid() && now.row() == row) return;
  const Syncing syncing(*this);
  const int column = now.isValid() ? now.column() : 0;
  selectionModel()->setCurrentIndex(model_->index(row, column), QItemSelectionModel::ClearAndSelect);
}

void wwDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  const bool byUser = syncing_ == 0 && model_ && !model_->following();
  if (byUser && current != previous && refusesOpenEditor()) {
    const Syncing syncing(*this);
    selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect);
    return;
  }
  QTableView::currentChanged(current, previous);
  if (byUser && current.isValid() && current.row() != model_->currentRow()) moveTableTo(current.row());
  if (current.isValid() && current != previous && onCellChanged) {
    QMetaObject::invokeMethod(
        this, [this] { if (onCellChanged) onCellChanged(); }, Qt::QueuedConnection);
  }
}

// A move the table refuses (a rule aborted the post, or it failed) leaves
// the grid on the table's row.
void wwDBGrid::moveTableTo(int row) {
  bool moved = false;
  try {
    moved = model_->moveTo(row);
  } catch (const dbase::Error& e) {
    ShowError(e);
  }
  if (!moved) showTableRow(model_->currentRow());
}

void wwDBGrid::indicatorClicked(int row) {
  if (!model_ || model_->columnCount() == 0) return;
  const QModelIndex now = currentIndex();
  setCurrentIndex(model_->index(row, now.isValid() ? now.column() : 0));
}

void wwDBGrid::setCurrentField(std::string_view field) {
  if (!model_) return;
  const int column = model_->columnOf(field);
  const QModelIndex now = currentIndex();
  const int row = now.isValid() ? now.row() : model_->currentRow();
  if (column < 0 || row < 0) return;
  setCurrentIndex(model_->index(row, column));
}

void wwDBGrid::goToFirstColumn() {
  if (!model_) return;
  const QHeaderView* titles = horizontalHeader();
  int first = -1;
  for (int v = 0; v < titles->count() && first < 0; ++v) {
    const int column = titles->logicalIndex(v);
    if (!isColumnHidden(column)) first = column;
  }
  const QModelIndex now = currentIndex();
  const int row = now.isValid() ? now.row() : model_->currentRow();
  if (first >= 0 && row >= 0) setCurrentIndex(model_->index(row, first));
  horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

std::string wwDBGrid::currentField() const {
  const QModelIndex now = currentIndex();
  return model_ && now.isValid() ? model_->column(now.column()).field : std::string();
}

// --- Cell editors ----------------------------------------------------------------------------

bool wwDBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // A click reaches a check box through here too.
  if (!autoEdit_) {
    const dbase::Table* t = table();
    const bool rowInEdit = t && t->active() && (t->state() == TableState::Edit || t->state() == TableState::Insert) &&
                           model_ && index.row() == model_->currentRow();
    if (!rowInEdit) return false;
  }
  return QTableView::edit(index, trigger, event);
}

// Typing into a cell starts editing its row, as typing into a bound edit does:
// from then on a move of the table asks for the text (writeOpenEditor).
void wwDBGrid::startRowEdit(const QModelIndex& index) {
  const dbase::Table* t = table();
  if (!t || !index.isValid() || t->state() == TableState::Edit || t->state() == TableState::Insert) return;
  model_->beginEdit(index.row());
}

// A row picked from a look-up list goes into the cell as typed text does;
// then the list table rests on that row and the owner may fill in the rest
// of the row from it.
void wwDBGrid::pickFromDialog(const QModelIndex& index) {
  const QPointer<QLineEdit> line = delegate_->openLine();
  if (!model_ || !line || !index.isValid() || index != delegate_->editedIndex()) return;
  const auto dialog = model_->column(index.column()).lookupDialog;
  if (!dialog) return;
  std::optional<std::string> picked;
  try {
    picked = dialog(model_->table(), ACp1252(line->text()));
  } catch (const dbase::Error& e) {
    ShowError(e);
    return;
  }
  if (!picked || !line) return;
  line->setText(DeCp1252(*picked));
  const bool written = model_->setData(index, line->text());
  line->setModified(!written);  // refused, the text stays to be corrected
}

void wwDBGrid::pickFromList(const QModelIndex& index, dbase::Bookmark picked) {
  const QPointer<QLineEdit> line = delegate_->openLine();
  if (!model_ || !line || !index.isValid() || index != delegate_->editedIndex()) return;
  dbase::Table* list = model_->column(index.column()).lookupTable;
  const auto onCloseUp = model_->column(index.column()).onCloseUp;
  const bool written = model_->setData(index, line->text());
  // Refused, the text stays, to be corrected as typed text is.
  if (line) line->setModified(!written);
  if (!written || !list) return;
  try {
    if (list->goToBookmark(picked) && onCloseUp) onCloseUp(model_->table(), list->record());
  } catch (const dbase::Error& e) {
    ShowError(e);
  }
}

// Typed text its field refuses stays in its editor: the user is told why
// and may correct it. An editor nothing was typed into has nothing to judge.
bool wwDBGrid::refusesOpenEditor() {
  QLineEdit* line = delegate_->openLine();
  if (!line || !model_ || !line->isModified()) return false;
  if (askingUser_) return true;
  askingUser_ = true;
  const bool accepted = model_->acceptsText(delegate_->editedIndex(), line->text());
  askingUser_ = false;
  if (accepted) return false;
  if (QWidget* editor = delegate_->openEditor()) editor->setFocus();
  return true;
}

void wwDBGrid::commitData(QWidget* editor) {
  const QLineEdit* line = LineOf(editor);
  if (line && !line->isModified()) return;  // nothing typed: the row stays as it is
  const bool refused = delegate_->focusLeaving() && line
                           ? model_ && model_->refusal(delegate_->editedIndex(), line->text()).has_value()
                           : refusesOpenEditor();
  if (refused) {
    keptEditor_ = editor;
    return;
  }
  QTableView::commitData(editor);
}

void wwDBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (editor == std::exchange(keptEditor_, nullptr)) return;
  QTableView::closeEditor(editor, hint);
}

// The row is about to be posted: the open editor's text goes in first, or,
// refused, keeps the row in edit.
void wwDBGrid::writeOpenEditor() {
  QLineEdit* line = delegate_->openLine();
  if (!line || !model_ || !line->isModified()) return;
  if (refusesOpenEditor()) throw dbase::Abort();
  if (model_->writeToEditedRow(delegate_->editedIndex(), line->text())) line->setModified(false);
}

// Writes what the open editor holds before the grid acts on the row; false
// when its text was refused and stays.
bool wwDBGrid::finishEditing() {
  QWidget* editor = delegate_->openEditor();
  if (!editor) return true;
  if (refusesOpenEditor()) return false;
  commitData(editor);
  QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
  return true;
}

void wwDBGrid::dropEditor() {
  if (QWidget* editor = delegate_->openEditor()) {
    QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
  }
}

// --- Keys and clicks ------------------------------------------------------------------------

void wwDBGrid::keyPressEvent(QKeyEvent* event) {
  if (onKeyPress && onKeyPress(event)) return;
  if (IsMoveKey(event->key()) && refusesOpenEditor()) return;
  if (handleOwnKey(event)) return;
  QTableView::keyPressEvent(event);
}

bool wwDBGrid::handleOwnKey(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      return cancelRow();
    case Qt::Key_Insert:
      if (!canInsert()) return false;
      insertRow();
      return true;
    case Qt::Key_Delete:
      if (!(event->modifiers() & Qt::ControlModifier) || !canDelete()) return false;
      deleteRow();
      return true;
    case Qt::Key_Down:
      return appendBelowLast();
    default:
      return false;
  }
}

void wwDBGrid::mousePressEvent(QMouseEvent* event) {
  const QModelIndex at = indexAt(event->position().toPoint());
  if (at != delegate_->editedIndex() && refusesOpenEditor()) return;
  QTableView::mousePressEvent(event);
  if (!model_ || !at.isValid()) return;
  if (onMouseDown) {
    onMouseDown(event->button(), event->modifiers());
    return;
  }
  const bool ctrlClick = event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier);
  if (multiSelect_ && ctrlClick && at.row() == model_->currentRow()) toggleMark();
}

void wwDBGrid::keyReleaseEvent(QKeyEvent* event) {
  QTableView::keyReleaseEvent(event);
  if (onKeyUp) onKeyUp(event);
}

void wwDBGrid::titleClicked(int section) {
  if (onTitleButtonClick && model_ && section >= 0 && section < model_->columnCount()) {
    onTitleButtonClick(model_->column(section).field);
  }
}

// --- Editing rows -------------------------------------------------------------------------------

bool wwDBGrid::editable() const {
  const dbase::Table* t = table();
  return !readOnly_ && t && t->active();
}

bool wwDBGrid::canInsert() const { return allowInsert_ && editable(); }

bool wwDBGrid::canDelete() const {
  const dbase::Table* t = table();
  return allowDelete_ && editable() && (t->recordCount() > 0 || t->state() == TableState::Insert);
}

bool wwDBGrid::cancelRow() {
  dbase::Table* t = table();
  if (!t || !t->active() || (t->state() != TableState::Edit && t->state() != TableState::Insert)) return false;
  dropEditor();
  try {
    t->cancel();
  } catch (const dbase::Error& e) {
    ShowError(e);
  }
  return true;
}

void wwDBGrid::insertRow() {
  if (!finishEditing()) return;
  try {
    table()->append();
  } catch (const dbase::Error& e) {
    ShowError(e);
  }
}

void wwDBGrid::deleteRow() {
  if (!AskYesNo(deleteQuestion_)) return;
  dropEditor();
  try {
    table()->deleteRecord();
  } catch (const dbase::Error& e) {
    ShowError(e);
  }
}

// Down on the last row starts a new one, unless that row is a new one
// still untouched.
bool wwDBGrid::appendBelowLast() {
  if (!canInsert() || currentIndex().row() != model_->rowCount() - 1) return false;
  const dbase::Table* t = table();
  if (t->state() == TableState::Insert && !t->modified() && !delegate_->openEditor()) return true;
  insertRow();
  return true;
}

void wwDBGrid::setReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  if (model_) model_->setReadOnly(readOnly);
  setEditTriggers(readOnly ? NoEditTriggers : kEditTriggers);
}

// --- Colours and marks ------------------------------------------------------------------------

void wwDBGrid::cellColors(int row, int column, const dbase::RecordView& record, const std::string& field,
                          QColor& font, QColor& background) {
  if (!onCalcCellColors) return;
  const QModelIndex now = currentIndex();
  calcRowSelected_ = isSelected(model_->bookmarkAt(row));
  calcCellIsCurrent_ = now.row() == row && now.column() == column;
  onCalcCellColors(record, field, font, background);
  calcRowSelected_ = calcCellIsCurrent_ = false;
}

bool wwDBGrid::isSelected(dbase::Bookmark bookmark) const {
  return bookmark != 0 && std::find(marked_.begin(), marked_.end(), bookmark) != marked_.end();
}

dbase::Bookmark wwDBGrid::currentBookmark() const { return model_ ? model_->bookmarkAt(model_->currentRow()) : 0; }

void wwDBGrid::setMultiSelect(bool on) {
  multiSelect_ = on;
  if (!on) unselectAll();
}

void wwDBGrid::selectRecord() {
  const dbase::Bookmark b = currentBookmark();
  if (!multiSelect_ || b == 0 || isSelected(b)) return;
  marked_.push_back(b);
  viewport()->update();
}

void wwDBGrid::unselectRecord() {
  std::erase(marked_, currentBookmark());
  viewport()->update();
}

void wwDBGrid::unselectAll() {
  marked_.clear();
  viewport()->update();
}

void wwDBGrid::toggleMark() {
  if (isSelected(currentBookmark())) {
    unselectRecord();
  } else {
    selectRecord();
  }
}

}  // namespace platform::widgets
