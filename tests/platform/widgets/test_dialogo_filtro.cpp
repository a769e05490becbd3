// The criteria of the filter dialog as a filter over the rooms table.

#include "platform/widgets/wwfilterdialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "support.h"

namespace platform::widgets::test {
namespace {

using M = FilterCriterion::Match;

class FilterDialogTest : public WidgetTest {
 protected:
  Strings shown(std::vector<FilterCriterion> criteria) {
    // With the filter set, recordCount() and recordAt() see just the rows that pass. It is cleared
    // again before returning, so that one case does not narrow the next.
    rooms->setFilter(filterFrom(std::move(criteria)));
    Strings abbreviations;
    for (int r = 0; r < rooms->recordCount(); ++r) abbreviations.push_back(rooms->recordAt(r).asString("ABREV"));
    rooms->clearFilter();
    return abbreviations;
  }

  static FilterCriterion value(const char* field, M match, const char* text, bool caseSensitive = false) {
    FilterCriterion c;
    c.field = field;
    c.match = match;
    c.value = text;
    c.caseSensitive = caseSensitive;
    return c;
  }

  // The ends are given as text even for a numeric field, and an empty text leaves that end open.
  static FilterCriterion range(const char* field, const char* low, const char* high) {
    FilterCriterion c;
    c.field = field;
    c.byRange = true;
    c.low = low;
    c.high = high;
    return c;
  }
};

// BIB Biblioteca (N 1, 2½ hours), GIM Gimnasio (N 2, 3), LAB Laboratorio (N 3, none).
TEST_F(FilterDialogTest, EachKindOfCriterion) {
  // For the wildcard, "%a%o" wants an a somewhere and an o at the end: Gimnasio and Laboratorio
  // fit, Biblioteca ends in a. In the combined case all three names contain an a, and it is the
  // range up to 2 that drops LAB.
  const struct {
    const char* name;
    std::vector<FilterCriterion> criteria;
    Strings rooms;
  } cases[] = {
      {"at the start, any case", {value("NOMBRE", M::Start, "bi")}, {"BIB"}},
      {"case-sensitive", {value("NOMBRE", M::Start, "bi", true)}, {}},
      {"anywhere", {value("NOMBRE", M::Anywhere, "ora")}, {"LAB"}},
      {"exact", {value("NOMBRE", M::Exact, "gimnasio")}, {"GIM"}},
      {"exact is the whole value", {value("NOMBRE", M::Exact, "Gim")}, {}},
      {"a wildcard", {value("NOMBRE", M::Exact, "%a%o")}, {"GIM", "LAB"}},
      {"null is an empty field", {value("NHORAS", M::Start, "null")}, {"LAB"}},
      {"either of two", {value("ABREV", M::Exact, "bib or lab")}, {"BIB", "LAB"}},
      {"a numeric range", {range("N", "2", "3")}, {"GIM", "LAB"}},
      {"an open range", {range("N", "", "1")}, {"BIB"}},
      {"all criteria at once", {value("NOMBRE", M::Anywhere, "a"), range("N", "", "2")}, {"BIB", "GIM"}},
      {"none: every row", {}, {"BIB", "GIM", "LAB"}},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.criteria), c.rooms) << c.name;
}

// The dialog lists all the fields or only those with a criterion, in the
// table's order or by label, each by its label; either end of a range is
// emptied on its own.
TEST_F(FilterDialogTest, TheFieldsListedAndTheEndsOfARange) {
  wwFilterDialog dialog(nullptr);
  dialog.setTable(rooms.get());
  // An empty label makes the dialog fall back on the field's name, so ABREV is the one field
  // listed under another text.
  dialog.fieldLabel = [](const std::string& field) { return field == "ABREV" ? std::string("Sigla") : std::string(); };
  dialog.setCriteria({value("NOMBRE", M::Start, "bi"), range("N", "1", "2")});
  bool seen = false;
  // execute() does not return until the dialog is closed, so the checks are queued first and run
  // from its event loop; accept() at their end lets execute() return.
  QTimer::singleShot(0, [&] {
    auto* list = dialog.findChild<QListWidget*>("ListaCampos");
    const auto listed = [list] {
      Strings texts;
      for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
      return texts;
    };
    EXPECT_EQ(listed(), (Strings{"N", "Sigla", "NOMBRE", "NHORAS", "ACTIV"}));
    dialog.findChild<QRadioButton*>("RBAlfabetico")->click();
    // Sigla comes last because the sort goes by label; by field name ABREV would have been first.
    EXPECT_EQ(listed(), (Strings{"ACTIV", "N", "NHORAS", "NOMBRE", "Sigla"}));
    dialog.findChild<QRadioButton*>("RBBuscados")->click();
    EXPECT_EQ(listed(), (Strings{"N", "NOMBRE"}));
    // The item's text may be a label, so the field's own name travels in UserRole. With N current,
    // the two edits show the ends of its range.
    EXPECT_EQ(list->currentItem()->data(Qt::UserRole).toString(), QStringLiteral("N"));
    auto* low = dialog.findChild<QLineEdit*>("EditDesde");
    auto* high = dialog.findChild<QLineEdit*>("EditHasta");
    EXPECT_EQ(low->text(), QStringLiteral("1"));
    dialog.findChild<QPushButton*>("BVaciarMin")->click();
    EXPECT_EQ(low->text(), QString());
    EXPECT_EQ(high->text(), QStringLiteral("2"));
    seen = true;
    dialog.accept();
  });
  EXPECT_TRUE(dialog.execute());
  // Without this flag the test could pass with none of the checks in the timer having run.
  EXPECT_TRUE(seen);
  ASSERT_EQ(dialog.criteria().size(), 2u);
  // The criteria keep the order they were set in, NOMBRE and then N, although the list showed N
  // first.
  const FilterCriterion& n = dialog.criteria().back();
  EXPECT_EQ(n.field, "N");
  EXPECT_EQ(n.low, "");
  EXPECT_EQ(n.high, "2");
  // The test sets no filter itself: accepting the dialog has filtered the table. N up to 2 lets
  // BIB and GIM through, and "bi" leaves BIB.
  EXPECT_EQ(rooms->recordCount(), 1);  // BIB: N up to 2, name starting "bi"
}

}  // namespace
}  // namespace platform::widgets::test
