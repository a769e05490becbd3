#pragma once
// The filter dialog: the planner gives criteria on the fields of a table,
// and the table shows only the rows that meet all of them.
//
// Guarantees: the criteria are data (criteria(), setCriteria()) that stay
// with the dialog between runs; an empty list means no filter: applying it
// switches the table's filter off. A criterion compares the field's text
// without its padding blanks: exactly, at its start or anywhere, in any
// case unless it is case-sensitive, by value or by range; '%' in a value
// stands for any run of characters, the value "null" for an empty field,
// and "a or b" is met by either. Cancel leaves criteria and table as they were. Texts are CP1252
// in the criteria and come from filterTexts() on the screen. The fields are
// listed by their labels (fieldLabel), chosen by their names: all of them or
// only those with a criterion, in the table's order or by label; "Ver
// resumen" lists the criteria given, or says that there are none.
// Expects: the table outlives the dialog, or is unset first.

#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "platform/dbase/table.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace platform::widgets {

struct FilterCriterion {
  enum class Match { Exact, Start, Anywhere };
  std::string field;
  Match match = Match::Start;
  bool caseSensitive = false;
  bool byRange = false;
  std::string value;  // by value
  std::string low;    // by range; an empty end is open
  std::string high;
};

// Whether a row meets one criterion.
bool meets(const dbase::RecordView& row, const FilterCriterion& criterion);
// The rows that meet every criterion; null for none.
dbase::RecordFilter filterFrom(std::vector<FilterCriterion> criteria);

// The dialog's captions; the translation of the data frame sets them.
struct FilterTexts {
  QString fields = QStringLiteral("&Buscar caracteres");
  QString fieldValue = QStringLiteral("&Valor del campo");
  QString searchType = QStringLiteral("Tipo de Búsqueda");
  QString exact = QStringLiteral("coincidencia &Exacta");
  QString start = QStringLiteral("&Parcial al comienzo");
  QString anywhere = QStringLiteral("Parcial &cualquier lugar");
  QString caseSensitive = QStringLiteral("Sensible mayúsculas");
  QString byValue = QStringLiteral("por &Valor");
  QString byRange = QStringLiteral("por &Rango");
  QString rangeStart = QStringLiteral("&Comienzo del intervalo");
  QString rangeEnd = QStringLiteral("&Final del intervalo");
  QString newSearch = QStringLiteral("Otra búsqueda");
  QString clear = QStringLiteral("Limpiar");
  QString viewSummary = QStringLiteral("Ver resumen");
  QString allFields = QStringLiteral("&Todos");
  QString searchedFields = QStringLiteral("&Buscados");
  QString fieldOrder = QStringLiteral("Orden de los campos");
  QString alphabetic = QStringLiteral("&Alfabético");
  QString logical = QStringLiteral("&Lógico");
  QString empty = QStringLiteral("Vaciar");
  QString noCriteria = QStringLiteral("No ha seleccionado ningún criterio de búsqueda");
};
FilterTexts& filterTexts();

class wwFilterDialog : public QDialog {
  Q_OBJECT

 public:
  explicit wwFilterDialog(QWidget* parent);

  void setTable(dbase::Table* table) { table_ = table; }
  dbase::Table* table() const { return table_; }
  // The field shown first when the dialog opens.
  void setDefaultField(std::string field) { defaultField_ = std::move(field); }

  // The label a field is listed by (CP1252); empty, or unset: its name.
  std::function<std::string(const std::string& field)> fieldLabel;

  const std::vector<FilterCriterion>& criteria() const { return criteria_; }
  void setCriteria(std::vector<FilterCriterion> criteria) { criteria_ = std::move(criteria); }
  // The table's filter from the criteria (off when there are none).
  void applyFilter();

  // Runs modally; OK takes the criteria edited and applies them. True on OK.
  bool execute();

 private:
  void build();
  // Lists the fields as the switches say, wanted chosen when it is listed.
  void fillFields(const std::string& wanted);
  void listingChanged();
  void showCriterion(const std::string& field);
  void keepCriterion();
  void fieldChosen();
  void clearField();
  void clearAll();
  void viewSummary();
  template <typename W>
  W* texted(W* widget, QString FilterTexts::*text);
  void applyTexts();
  QString labelOf(const std::string& field) const;
  FilterCriterion* editedCriterion(const std::string& field);

  dbase::Table* table_ = nullptr;
  std::string defaultField_;
  std::vector<FilterCriterion> criteria_;
  std::vector<FilterCriterion> editing_;
  std::vector<std::function<void(const FilterTexts&)>> texts_;
  std::string shown_;
  QListWidget* fields_ = nullptr;
  QLineEdit* value_ = nullptr;
  QLineEdit* low_ = nullptr;
  QLineEdit* high_ = nullptr;
  QRadioButton* exact_ = nullptr;
  QRadioButton* start_ = nullptr;
  QRadioButton* anywhere_ = nullptr;
  QRadioButton* byValue_ = nullptr;
  QRadioButton* byRange_ = nullptr;
  QRadioButton* searchedOnly_ = nullptr;
  QRadioButton* alphabetic_ = nullptr;
  QCheckBox* caseSensitive_ = nullptr;
};

}  // namespace platform::widgets
