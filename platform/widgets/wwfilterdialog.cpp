/*
 * Lets the user give one criterion per field of a table and turns the criteria into a row filter.
 * The free functions at the top decide whether a row meets a criterion; filterFrom() joins them so
 * that a row must meet them all. The dialog edits a working copy, editing_, through a single panel
 * that shows the field named by shown_. Whatever leaves that field or reads the whole list must
 * first call keepCriterion(), which moves the panel's contents into editing_. Only OK copies
 * editing_ to criteria_ and sets the filter on the table.
 */
#include "platform/widgets/wwfilterdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "platform/qt/texto_qt.h"
#include "platform/text/ansi.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/nombrado.h"

namespace platform::widgets {
namespace {

constexpr char kWildcard = '%';
constexpr char kNull[] = "NULL";
// The blanks on both sides keep words that merely contain these letters whole. It is in capitals
// because it is searched for in an upper-cased copy.
constexpr char kOr[] = " OR ";
// The field's name rides with its listed label.
constexpr int kFieldRole = Qt::UserRole;

// Drops trailing blanks only. For a text of blanks alone find_last_not_of gives npos, and npos + 1
// wraps to 0, so the whole text is erased.
std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// '%' matches any run of characters, anything else itself.
bool matchesPattern(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return text.empty();
  if (pattern.front() == kWildcard) {
    // Tries each length the wildcard could cover, including none and the whole rest. "abbc"
    // against "a%c": after the 'a', "bbc" is tried with 0, 1 and 2 characters skipped, and the
    // last leaves "c", which matches. The <= lets a final '%' match an empty rest.
    for (std::size_t skip = 0; skip <= text.size(); ++skip)
      if (matchesPattern(text.substr(skip), pattern.substr(1))) return true;
    return false;
  }
  return !text.empty() && text.front() == pattern.front() && matchesPattern(text.substr(1), pattern.substr(1));
}

bool numeric(const dbase::FieldDef& def) { return def.type == dbase::FieldType::Numeric || def.type == dbase::FieldType::Float; }

// <0, 0, >0: a number field by value, text by its bytes.
int compare(const dbase::FieldDef& def, const std::string& a, const std::string& b) {
  // By value 9 comes before 10; as bytes "10" would come before "9".
  if (numeric(def)) {
    const double x = std::atof(a.c_str()), y = std::atof(b.c_str());
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  return a.compare(b);
}

// Expects cell and value already folded to the same case, and the cell without trailing blanks.
bool meetsValue(const dbase::FieldDef& def, const std::string& cell, const std::string& value,
                FilterCriterion::Match match) {
  // The word NULL, in whatever case, asks for an empty cell. It is tested before the kind of
  // match, so it means the same for all three, and upper-cased here because a case-sensitive
  // criterion arrives unfolded.
  if (platform::ansiUpper(value) == kNull) return cell.empty();
  switch (match) {
    case FilterCriterion::Match::Exact:
      // By value, "5" meets a cell holding "5.00". An empty value must not take that path, where
      // atof would read it as 0; as a pattern it matches only an empty cell.
      return numeric(def) && !value.empty() ? compare(def, cell, value) == 0 : matchesPattern(cell, value);
    case FilterCriterion::Match::Start:
      // The two looser matches work on the text even for a number field: "12" becomes "12%" and
      // meets "120".
      return matchesPattern(cell, value + kWildcard);
    case FilterCriterion::Match::Anywhere:
      return matchesPattern(cell, kWildcard + value + kWildcard);
  }
  return false;
}

// "a or b": the value is met by either.
std::vector<std::string> alternatives(const std::string& value) {
  std::vector<std::string> parts;
  // The separator is sought in the upper-cased copy, but the parts are cut from the original so
  // that their case survives; this relies on both having the same length. "Lima or Cusco": found
  // at 4, giving "Lima", then the search goes on from 8, leaving "Cusco". Without a separator the
  // whole value is the single part.
  const std::string upper = platform::ansiUpper(value);
  std::size_t from = 0;
  for (std::size_t at = upper.find(kOr); at != std::string::npos; at = upper.find(kOr, from)) {
    parts.push_back(trimmed(value.substr(from, at - from)));
    from = at + std::strlen(kOr);
  }
  parts.push_back(value.substr(from));
  return parts;
}

}  // namespace

// One instance shared by all dialogs, handed out by reference so that its captions can be changed
// in place.
FilterTexts& filterTexts() {
  static FilterTexts texts;
  return texts;
}

// A criterion on a field the row does not have is not met, so under filterFrom() it hides every
// row. Cell and criterion go through the same trimming and folding; otherwise padding or case
// would spoil the comparison.
bool meets(const dbase::RecordView& row, const FilterCriterion& c) {
  const std::optional<int> index = row.structure().find(c.field);
  if (!index) return false;
  const dbase::FieldDef& def = row.structure().field(*index);
  auto fold = [&](std::string s) { return c.caseSensitive ? s : platform::ansiUpper(s); };
  const std::string cell = fold(trimmed(row.asString(*index)));
  // Both ends are inclusive and an empty end is open: low "10" with an empty high accepts 10 and
  // everything above.
  if (c.byRange) {
    const std::string low = fold(trimmed(c.low)), high = fold(trimmed(c.high));
    return (low.empty() || compare(def, cell, low) >= 0) && (high.empty() || compare(def, cell, high) <= 0);
  }
  // Split before folding, as alternatives() finds the separator in either case by itself. One part
  // met is enough.
  const std::vector<std::string> values = alternatives(trimmed(c.value));
  return std::any_of(values.begin(), values.end(),
                     [&](const std::string& value) { return meetsValue(def, cell, fold(value), c.match); });
}


// No criteria give a null filter rather than one that accepts every row. The returned function
// owns its list, so later changes to the dialog's criteria do not reach a filter already set.
dbase::RecordFilter filterFrom(std::vector<FilterCriterion> criteria) {
  if (criteria.empty()) return nullptr;
  return [criteria = std::move(criteria)](const dbase::RecordView& row) {
    return std::all_of(criteria.begin(), criteria.end(), [&](const FilterCriterion& c) { return meets(row, c); });
  };
}

wwFilterDialog::wwFilterDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("wwFilterDialog"));
  build();
}

// A caption, or a button's text and hint, from filterTexts() whenever the
// dialog opens, so that a language loaded since reaches it.
template <typename W>
W* wwFilterDialog::texted(W* widget, QString FilterTexts::*text) {
  // The stored function keeps a plain pointer to the widget, which must therefore live as long as
  // the dialog; the widgets built here do, being its children. The member pointer is read at each
  // call, not now.
  texts_.push_back([widget, text](const FilterTexts& t) {
    if constexpr (std::is_base_of_v<QGroupBox, W>) {
      widget->setTitle(t.*text);
    } else {
      widget->setText(t.*text);
      if constexpr (std::is_base_of_v<QPushButton, W>) widget->setToolTip(t.*text);
    }
  });
  return widget;
}

void wwFilterDialog::applyTexts() {
  for (const auto& apply : texts_) apply(filterTexts());
}

// Radio buttons exclude each other within one parent, so each set of choices needs its own: the
// three kinds of match sit in one group box, value and range in another, the two orders in a
// third, and the pair choosing which fields are listed directly in the dialog.
void wwFilterDialog::build() {
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  // A label shows its '&' as a shortcut only with a buddy to take it.
  auto* fieldsLabel = texted(new QLabel(this), &FilterTexts::fields);
  fields_ = Nombrado(new QListWidget(this), "ListaCampos");
  fieldsLabel->setBuddy(fields_);
  left->addWidget(fieldsLabel);
  left->addWidget(fields_);
  auto* which = new QHBoxLayout;
  auto* all = Nombrado(texted(new QRadioButton(this), &FilterTexts::allFields), "RBTodos");
  searchedOnly_ = Nombrado(texted(new QRadioButton(this), &FilterTexts::searchedFields), "RBBuscados");
  // Checked before the signals are connected below, so that setting the starting choice does not
  // run listingChanged().
  all->setChecked(true);
  which->addWidget(all);
  which->addWidget(searchedOnly_);
  left->addLayout(which);
  auto* order = texted(new QGroupBox(this), &FilterTexts::fieldOrder);
  auto* orderLayout = new QHBoxLayout(order);
  alphabetic_ = Nombrado(texted(new QRadioButton(order), &FilterTexts::alphabetic), "RBAlfabetico");
  auto* logical = Nombrado(texted(new QRadioButton(order), &FilterTexts::logical), "RBLogico");
  logical->setChecked(true);  // the table's own order
  orderLayout->addWidget(alphabetic_);
  orderLayout->addWidget(logical);
  left->addWidget(order);
  layout->addLayout(left);

  auto* right = new QVBoxLayout;
  auto* kind = texted(new QGroupBox(this), &FilterTexts::searchType);
  auto* kindLayout = new QVBoxLayout(kind);
  exact_ = Nombrado(texted(new QRadioButton(kind), &FilterTexts::exact), "RBExacta");
  start_ = Nombrado(texted(new QRadioButton(kind), &FilterTexts::start), "RBComienzo");
  anywhere_ = Nombrado(texted(new QRadioButton(kind), &FilterTexts::anywhere), "RBCualquiera");
  caseSensitive_ = Nombrado(texted(new QCheckBox(kind), &FilterTexts::caseSensitive), "CBMayusculas");
  for (QWidget* w : {static_cast<QWidget*>(exact_), static_cast<QWidget*>(start_), static_cast<QWidget*>(anywhere_),
                     static_cast<QWidget*>(caseSensitive_)})
    kindLayout->addWidget(w);
  right->addWidget(kind);

  auto* value = texted(new QGroupBox(this), &FilterTexts::fieldValue);
  auto* valueLayout = new QGridLayout(value);
  byValue_ = Nombrado(texted(new QRadioButton(value), &FilterTexts::byValue), "RBPorValor");
  byRange_ = Nombrado(texted(new QRadioButton(value), &FilterTexts::byRange), "RBPorRango");
  value_ = Nombrado(new QLineEdit(value), "EditValor");
  low_ = Nombrado(new QLineEdit(value), "EditDesde");
  high_ = Nombrado(new QLineEdit(value), "EditHasta");
  valueLayout->addWidget(byValue_, 0, 0);
  valueLayout->addWidget(value_, 0, 1);
  valueLayout->addWidget(byRange_, 1, 0);
  auto* emptyLow = Nombrado(texted(new QPushButton(value), &FilterTexts::empty), "BVaciarMin");
  auto* emptyHigh = Nombrado(texted(new QPushButton(value), &FilterTexts::empty), "BVaciarMax");
  auto* lowLabel = texted(new QLabel(value), &FilterTexts::rangeStart);
  auto* highLabel = texted(new QLabel(value), &FilterTexts::rangeEnd);
  lowLabel->setBuddy(low_);
  highLabel->setBuddy(high_);
  valueLayout->addWidget(lowLabel, 2, 0);
  valueLayout->addWidget(low_, 2, 1);
  valueLayout->addWidget(emptyLow, 2, 2);
  valueLayout->addWidget(highLabel, 3, 0);
  valueLayout->addWidget(high_, 3, 1);
  valueLayout->addWidget(emptyHigh, 3, 2);
  right->addWidget(value);

  auto* actions = new QHBoxLayout;
  auto* clear = Nombrado(texted(new QPushButton(this), &FilterTexts::clear), "BLimpiar");
  auto* again = Nombrado(texted(new QPushButton(this), &FilterTexts::newSearch), "BOtraBusqueda");
  auto* summary = Nombrado(texted(new QPushButton(this), &FilterTexts::viewSummary), "BVerResumen");
  actions->addWidget(clear);
  actions->addWidget(again);
  actions->addWidget(summary);
  right->addLayout(actions);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("Botones"));
  right->addWidget(buttons);
  layout->addLayout(right, 1);
  applyTexts();

  connect(fields_, &QListWidget::currentRowChanged, this, [this] { fieldChosen(); });
  // toggled fires when the button goes on and when it goes off, so listening to one button of each
  // pair covers both choices.
  connect(searchedOnly_, &QRadioButton::toggled, this, [this] { listingChanged(); });
  connect(alphabetic_, &QRadioButton::toggled, this, [this] { listingChanged(); });
  connect(emptyLow, &QPushButton::clicked, low_, &QLineEdit::clear);
  connect(emptyHigh, &QPushButton::clicked, high_, &QLineEdit::clear);
  connect(clear, &QPushButton::clicked, this, [this] { clearField(); });
  connect(again, &QPushButton::clicked, this, [this] { clearAll(); });
  connect(summary, &QPushButton::clicked, this, [this] { viewSummary(); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Without an open table nothing happens, but criteria_ stays for a later call. With no criteria
// left the table is given a null filter.
void wwFilterDialog::applyFilter() {
  if (!table_ || !table_->active()) return;
  table_->setFilter(filterFrom(criteria_));
}

bool wwFilterDialog::execute() {
  applyTexts();
  // Work starts from the accepted criteria, which drops anything left from a cancelled run.
  // fillFields() then overwrites the panel without keeping it, so old input does not slip in.
  editing_ = criteria_;
  fillFields(defaultField_);
  if (exec() != QDialog::Accepted) return false;
  // The panel is otherwise stored only when another field, listing or the summary is asked for, so
  // the last field edited would be lost without this.
  keepCriterion();
  criteria_ = editing_;
  applyFilter();
  return true;
}

// The table's fields in their order, the default one chosen.
void wwFilterDialog::fillFields(const std::string& wanted) {
  // Clearing the list and choosing a row would emit currentRowChanged, and fieldChosen() would
  // then run on a half-filled list. With the signals held back, the panel is filled by the
  // explicit showCriterion() calls below.
  const QSignalBlocker quiet(fields_);
  fields_->clear();
  // With no field shown keepCriterion() does nothing, which covers the early return for a closed
  // table.
  shown_.clear();
  if (!table_ || !table_->active()) return;
  std::vector<std::string> names;
  for (int i = 0; i < table_->fieldCount(); ++i) {
    const std::string& name = table_->fieldDef(i).name;
    if (!searchedOnly_->isChecked() || editedCriterion(name)) names.push_back(name);
  }
  if (alphabetic_->isChecked())
    std::stable_sort(names.begin(), names.end(), [this](const std::string& a, const std::string& b) {
      return QString::localeAwareCompare(labelOf(a), labelOf(b)) < 0;
    });
  if (names.empty()) {
    showCriterion({});  // an empty panel, kept for no field
    return;
  }
  // Row 0 stands when the wanted field is not listed, for instance because it has no criterion
  // while only searched fields are shown.
  int chosen = 0;
  for (const std::string& name : names) {
    // Giving the list as parent appends the item at once, so count() - 1 below is its own row.
    auto* item = new QListWidgetItem(labelOf(name), fields_);
    item->setData(kFieldRole, QString::fromLatin1(name.c_str()));
    if (name == wanted) chosen = fields_->count() - 1;
  }
  fields_->setCurrentRow(chosen);
  showCriterion(names[static_cast<std::size_t>(chosen)]);
}

// The list shows other fields, or in another order: what the panel holds is
// kept first, and the field shown stays chosen while it is listed.
void wwFilterDialog::listingChanged() {
  // Also needed before refilling because fillFields() looks in editing_ for the searched fields: a
  // value just typed makes its field count as one.
  keepCriterion();
  // A copy, not a reference: fillFields() clears shown_ before it looks for the wanted name.
  const std::string wanted = shown_.empty() ? defaultField_ : shown_;
  fillFields(wanted);
}

// Null when the field has no criterion. The pointer goes into editing_ and is good only until that
// list next changes.
FilterCriterion* wwFilterDialog::editedCriterion(const std::string& field) {
  auto it = std::find_if(editing_.begin(), editing_.end(), [&](const FilterCriterion& c) { return c.field == field; });
  return it == editing_.end() ? nullptr : &*it;
}

void wwFilterDialog::showCriterion(const std::string& field) {
  shown_ = field;
  const FilterCriterion* c = editedCriterion(field);
  FilterCriterion empty;
  empty.field = field;
  const FilterCriterion& shown = c ? *c : empty;
  // Just one of the three calls passes true, and that one unchecks the others. Qt ignores
  // setChecked(false) on the checked button of an exclusive set.
  exact_->setChecked(shown.match == FilterCriterion::Match::Exact);
  start_->setChecked(shown.match == FilterCriterion::Match::Start);
  anywhere_->setChecked(shown.match == FilterCriterion::Match::Anywhere);
  caseSensitive_->setChecked(shown.caseSensitive);
  byValue_->setChecked(!shown.byRange);
  byRange_->setChecked(shown.byRange);
  value_->setText(DeCp1252(shown.value));
  low_->setText(DeCp1252(shown.low));
  high_->setText(DeCp1252(shown.high));
}

// What the panel shows becomes the criterion of its field; a panel without
// a value or range removes it.
void wwFilterDialog::keepCriterion() {
  if (shown_.empty()) return;
  FilterCriterion c;
  c.field = shown_;
  c.match = exact_->isChecked() ? FilterCriterion::Match::Exact
                                : (anywhere_->isChecked() ? FilterCriterion::Match::Anywhere : FilterCriterion::Match::Start);
  c.caseSensitive = caseSensitive_->isChecked();
  c.byRange = byRange_->isChecked();
  c.value = ACp1252(value_->text());
  c.low = ACp1252(low_->text());
  c.high = ACp1252(high_->text());
  // Only the chosen kind counts: a range needs one end at least, and a text left in the value box
  // does not save an empty range. As an empty value removes the criterion, empty cells are asked
  // for with NULL.
  const bool given = c.byRange ? !(c.low.empty() && c.high.empty()) : !c.value.empty();
  // Removing before adding keeps at most one criterion per field. The field kept last moves to the
  // end, which changes the order of the summary but not the rows accepted.
  std::erase_if(editing_, [&](const FilterCriterion& e) { return e.field == shown_; });
  if (given) editing_.push_back(c);
}

// The list is already on the new row here, but shown_ still names the field left, so the panel
// must be kept before showCriterion() changes shown_. The list itself is not refilled: a field
// whose value was just emptied stays in it until the next fillFields().
void wwFilterDialog::fieldChosen() {
  keepCriterion();
  QListWidgetItem* item = fields_->currentItem();
  if (item) showCriterion(item->data(kFieldRole).toString().toStdString());
}

QString wwFilterDialog::labelOf(const std::string& field) const {
  // fieldLabel may be unset; then, or when it gives an empty label, the field's own name is shown.
  const std::string label = fieldLabel ? fieldLabel(field) : std::string();
  // A label that breaks into two title lines reads as one here.
  return DeCp1252(label.empty() ? field : label).replace(QLatin1Char('~'), QLatin1Char(' '));
}

// One line a criterion given so far: the field's label, then its value or
// range.
void wwFilterDialog::viewSummary() {
  keepCriterion();
  if (editing_.empty()) {
    ShowInformation(filterTexts().noCriteria);
    return;
  }
  QStringList lines;
  for (const FilterCriterion& c : editing_) {
    // An open end shows as nothing: low "10" without a high reads "10 - ".
    const QString what = c.byRange ? DeCp1252(c.low) + QStringLiteral(" - ") + DeCp1252(c.high) : DeCp1252(c.value);
    lines << labelOf(c.field) + QStringLiteral(": ") + what;
  }
  ShowInformation(lines.join(QLatin1Char('\n')));
}

// Empties the boxes only; the field's criterion goes when keepCriterion() next finds nothing
// given. The kind of match and the case setting stay as they are.
void wwFilterDialog::clearField() {
  value_->clear();
  low_->clear();
  high_->clear();
}

// The boxes must be emptied too, or the next keepCriterion() would put the shown field's criterion
// back. criteria_ is untouched, so Cancel still returns to the earlier criteria.
void wwFilterDialog::clearAll() {
  editing_.clear();
  clearField();
}

}  // namespace platform::widgets
