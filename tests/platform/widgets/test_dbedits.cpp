// The bound edits, offscreen, typed into with real keys over a real table.

#include "platform/widgets/wwdbedits.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QTest>

#include "platform/widgets/entry.h"
#include "support.h"

namespace platform::widgets::test {
namespace {

using State = dbase::Table::State;

// Replaces what a line edit shows by typing, key by key.
void typeOver(QLineEdit* edit, const char* utf8Text) {
  edit->selectAll();
  for (const QChar c : q(utf8Text)) QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), {});
}

class EditsTest : public WidgetTest {
 protected:
  template <typename Control>
  std::unique_ptr<Control> bound(const char* field) {
    auto control = std::make_unique<Control>(nullptr);
    control->bind(&source, field);
    control->show();
    return control;
  }

  dbase::DataSource source{rooms.get()};
};

TEST_F(EditsTest, AnEditShowsItsFieldOnTheCurrentRowAndFollowsTheTable) {
  auto name = bound<wwDBEdit>("NOMBRE");
  EXPECT_EQ(name->text(), q("Biblioteca"));
  EXPECT_EQ(name->maxLength(), 20);
  EXPECT_TRUE(name->isEnabled());

  const struct {
    const char* what;
    std::function<void()> change;
    const char* shown;
    bool enabled;
  } steps[] = {
      {"a move", [&] { rooms->next(); }, "Gimnasio", true},
      {"another component changes the row",
       [&] {
         auto other = opened("aula", "ABREV");
         ASSERT_TRUE(other->findKey("GIM"));
         other->edit();
         other->field("NOMBRE").setString("Polideportivo");
         other->post();
       },
       "Polideportivo", true},
      {"closed", [&] { rooms->close(); }, "", false},
      {"opened", [&] { rooms->open(); }, "Biblioteca", true},
      {"no row", [&] { rooms->setFilter([](const dbase::RecordView&) { return false; }); }, "", false},
      {"a new row", [&] { rooms->append(); }, "", true},
      {"its field set", [&] { rooms->field("NOMBRE").setString("Nueva"); }, "Nueva", true},
      {"the source switched off", [&] { source.setEnabled(false); }, "", false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_EQ(name->text(), q(step.shown));
    EXPECT_EQ(name->isEnabled(), step.enabled);
  }
}

// A rule of the table's owner refuses a text the field could store: the
// planner is told why, the field keeps its value and the edit shows it again,
// so moving on leaves nothing pending. The latest rule of a table is asked,
// and a rule's scope ending takes it away.
TEST_F(EditsTest, ATableRuleRefusesTypedTextAndTheEditShowsTheFieldAgain) {
  auto name = bound<wwDBEdit>("NOMBRE");
  const auto refuses = [](const char* refused, const char* why) {
    return [refused, why](dbase::Table& t, int field, const QString& text) -> std::optional<QString> {
      if (t.fieldDef(field).name != "NOMBRE" || text != q(refused)) return std::nullopt;
      return q(why);
    };
  };
  {
    const ScopedEntryRule older(*rooms, refuses("Sala", "la vieja"));
    const ScopedEntryRule newer(*rooms, refuses("Aula", "la nueva"));
    const struct {
      const char* typed;
      Strings said;
    } cases[] = {{"Aula", {"la nueva"}}, {"Sala", {}}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.typed);
      ui.clear();
      typeOver(name.get(), c.typed);
      const bool taken = c.said.empty();
      EXPECT_EQ(name->commit(), taken);
      EXPECT_EQ(messages(), c.said);
      EXPECT_EQ(utf8(rooms->record().asString("NOMBRE")), taken ? c.typed : "Biblioteca");
      EXPECT_EQ(name->text(), q(taken ? c.typed : "Biblioteca"));
      rooms->cancel();
    }
  }
  ui.clear();
  typeOver(name.get(), "Aula");
  EXPECT_TRUE(name->commit());
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(utf8(rooms->record().asString("NOMBRE")), "Aula");
  rooms->cancel();
}

// Typing starts the edit; the text goes into the row on Enter, or when the
// row is about to be posted or left; the file sees it when the row is left.
TEST_F(EditsTest, TypedTextGoesIntoTheRowOnEnterOrWhenTheRowIsLeft) {
  auto name = bound<wwDBEdit>("NOMBRE");
  auto abrev = bound<wwDBEdit>("ABREV");
  typeOver(name.get(), "Sala");
  EXPECT_EQ(rooms->state(), State::Edit);
  EXPECT_FALSE(rooms->modified());  // not key by key
  typeOver(abrev.get(), "SAL");
  EXPECT_EQ(name->text(), q("Sala"));  // the other's edit leaves it alone
  QTest::keyClick(name.get(), Qt::Key_Return);
  EXPECT_EQ(utf8(rooms->field("NOMBRE").asString()), "Sala");
  EXPECT_EQ(onDisk("NOMBRE")[0], "Biblioteca");

  rooms->last();  // writes ABREV too, then posts
  EXPECT_EQ(onDisk("ABREV"), (Strings{"GIM", "LAB", "SAL"}));
  EXPECT_EQ(onDisk("NOMBRE"), (Strings{"Gimnasio", "Laboratorio", "Sala"}));
  EXPECT_EQ(name->text(), q("Sala"));

  rooms->first();
  typeOver(name.get(), "Gimnasio grande");
  rooms->post();
  EXPECT_EQ(onDisk("NOMBRE")[0], "Gimnasio grande");

  typeOver(name.get(), "Descartado");
  rooms->cancel();
  EXPECT_EQ(name->text(), q("Gimnasio grande"));
  rooms->next();
  EXPECT_EQ(onDisk("NOMBRE")[0], "Gimnasio grande");
}

TEST_F(EditsTest, RefusedTextStaysInTheEditAndKeepsTheRow) {
  auto hours = bound<wwDBEdit>("NHORAS");
  hours->setMask(cp("*3[#,½]"));
  auto name = bound<wwDBEdit>("NOMBRE");
  typeOver(hours.get(), "7x");
  rooms->next();
  EXPECT_EQ(messages(), Strings{"«7x» no es un valor válido para el campo NHORAS."});
  EXPECT_EQ(rooms->currentRow(), 0);
  EXPECT_EQ(rooms->state(), State::Edit);
  EXPECT_EQ(hours->text(), q("7x"));
  QTest::keyClick(hours.get(), Qt::Key_Return);
  EXPECT_EQ(ui.messages().size(), 2u);

  typeOver(hours.get(), "7½");
  typeOver(name.get(), "日本");
  ui.clear();
  rooms->next();
  EXPECT_EQ(messages(), Strings{"El texto escrito en el campo NOMBRE tiene caracteres que no se pueden guardar."});
  EXPECT_EQ(onDisk("NHORAS")[0], "2½");  // nothing reached the file
  typeOver(name.get(), "Biblioteca");
  rooms->next();
  EXPECT_EQ(onDisk("NHORAS")[0], "7½");
}

// In a form, a refusal names the edit by the label the user reads beside it.
TEST_F(EditsTest, ARefusalNamesTheEditByItsLabel) {
  QWidget form;
  auto* grid = new QGridLayout(&form);
  const auto labelled = [&](QWidget* edit, const char* label) {
    auto* caption = new QLabel(q(label), &form);
    caption->setBuddy(edit);
    grid->addWidget(caption, grid->rowCount(), 0);
    grid->addWidget(edit, grid->rowCount() - 1, 1);
  };
  auto* number = new wwDBEdit(&form);
  labelled(number, "Nº de &aula:");
  auto* hours = new wwDBEdit(&form);
  hours->setMask(cp("*3[#,½]"));
  labelled(hours, "Horas");
  auto* name = new wwDBLookupCombo(&form);
  labelled(name, "Nombre && sala");
  number->bind(&source, "N");
  hours->bind(&source, "NHORAS");
  name->bind(&source, "NOMBRE");
  form.show();

  const struct {
    QLineEdit* edit;
    const char* typed;
    const char* message;
  } cases[] = {
      {number, "abc", "'abc' no es un número válido para el campo «Nº de aula»."},
      {hours, "7x", "«7x» no es un valor válido para el campo «Horas»."},
      {name->lineEdit(), "日本", "El texto escrito en el campo «Nombre & sala» tiene caracteres que no se pueden guardar."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ui.clear();
    const QString before = c.edit->text();
    typeOver(c.edit, c.typed);
    rooms->next();  // the row about to be left asks for what was typed
    EXPECT_EQ(messages(), Strings{c.message});
    EXPECT_EQ(rooms->currentRow(), 0);
    EXPECT_EQ(c.edit->text(), q(c.typed));  // what was typed stays to be mended
    typeOver(c.edit, before.toUtf8().constData());
    QTest::keyClick(c.edit, Qt::Key_Return);
  }
  rooms->next();
  EXPECT_EQ(onDisk("N")[0], "1");
  EXPECT_EQ(onDisk("NHORAS")[0], "2½");
  EXPECT_EQ(onDisk("NOMBRE")[0], "Biblioteca");
}

TEST_F(EditsTest, ASpinEditEditsANumber) {
  auto number = bound<wwDBSpinEdit>("N");
  EXPECT_EQ(number->value(), 1);
  QTest::keyClick(number.get(), Qt::Key_Up);
  EXPECT_EQ(number->value(), 2);
  EXPECT_EQ(rooms->state(), State::Edit);
  rooms->next();
  EXPECT_EQ(number->value(), 2);  // GIM's own
  EXPECT_EQ(onDisk("N"), (Strings{"2", "2", "3"}));
  rooms->close();
  EXPECT_FALSE(number->isEnabled());
}

TEST_F(EditsTest, AComboBoxShowsAndStoresItsItems) {
  auto active = std::make_unique<wwDBComboBox>(nullptr);
  active->addItems({q("0"), q("1")});
  active->bind(&source, "ACTIV");
  auto hours = std::make_unique<wwDBComboBox>(nullptr);
  hours->addItems({q(" "), q("3")});
  hours->bind(&source, "NHORAS");
  EXPECT_EQ(active->currentIndex(), 1);
  EXPECT_EQ(hours->currentIndex(), -1);  // "2½" is no item
  rooms->last();
  EXPECT_EQ(hours->currentIndex(), 0);  // empty is the blank item

  QTest::keyClick(active.get(), Qt::Key_Up);
  EXPECT_EQ(active->currentIndex(), 0);
  EXPECT_EQ(rooms->state(), State::Edit);
  rooms->first();
  EXPECT_EQ(onDisk("ACTIV"), (Strings{"1", "0", "0"}));
}

TEST_F(EditsTest, ALookupComboListsAnotherTablesFieldAndStoresTheChoice) {
  create("Edif", {dbase::characterField("EDIF", 10)});
  auto buildings = opened("edif");
  dbase::test::appendRow(*buildings, {{"EDIF", "Norte"}});
  dbase::test::appendRow(*buildings, {{"EDIF", "Sur"}});
  auto name = bound<wwDBLookupCombo>("NOMBRE");
  name->setLookup(buildings.get(), "EDIF");
  EXPECT_EQ(name->currentText(), q("Biblioteca"));
  EXPECT_EQ(name->lineEdit()->maxLength(), 20);

  dbase::test::appendRow(*buildings, {{"EDIF", "Este"}});
  name->showPopup();  // the list as it is now
  ASSERT_EQ(name->count(), 3);
  EXPECT_EQ(name->itemText(2), q("Este"));
  EXPECT_EQ(name->currentText(), q("Biblioteca"));
  QTest::keyClick(name->view(), Qt::Key_Down);
  QTest::keyClick(name->view(), Qt::Key_Return);
  EXPECT_EQ(utf8(rooms->field("NOMBRE").asString()), "Sur");
  rooms->next();
  EXPECT_EQ(onDisk("NOMBRE")[0], "Sur");

  typeOver(name->lineEdit(), "Oeste");
  QTest::keyClick(name->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(utf8(rooms->field("NOMBRE").asString()), "Oeste");
  EXPECT_EQ(name->count(), 3);  // typing adds nothing to the list
}

TEST(EditsAloneTest, OutliveTheirDataSource) {
  auto source = std::make_unique<dbase::DataSource>();
  wwDBEdit edit(nullptr);
  edit.bind(source.get(), "NOMBRE");
  source.reset();
  EXPECT_FALSE(edit.isEnabled());
  EXPECT_TRUE(edit.text().isEmpty());
}

}  // namespace
}  // namespace platform::widgets::test
