// The table model: what it shows, how it follows the table under Qt's own
// model checker, and what it lets through setData.

#include "platform/widgets/tablemodel.h"

#include <QAbstractItemModelTester>
#include <functional>

#include "support.h"

namespace platform::widgets::test {
namespace {

using State = dbase::Table::State;

// Qt's model checker reports what it objects to as warnings; these keep them.
class CheckerWarnings {
 public:
  // The handler is global to the process, so the one it replaces is kept and put back by the
  // destructor. Declare this object before the model and its checker, or their first warnings are
  // missed.
  CheckerWarnings() { previous_ = qInstallMessageHandler(&CheckerWarnings::keep); }
  ~CheckerWarnings() { qInstallMessageHandler(previous_); }
  CheckerWarnings(const CheckerWarnings&) = delete;
  CheckerWarnings& operator=(const CheckerWarnings&) = delete;
  // Qt takes a plain function as handler, with no object to go with it, so the list has to be
  // static. It therefore outlives each test, and a test that uses it must clear it first.
  static Strings& kept() {
    static Strings warnings;
    return warnings;
  }

 private:
  static void keep(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // Whatever Qt reports as a warning or worse lands here, not just what the checker says, so an
    // unrelated Qt warning also fails the tests that expect an empty list.
    if (type != QtDebugMsg && type != QtInfoMsg) kept().push_back(text.toStdString());
  }
  QtMessageHandler previous_;
};

class TableModelTest : public WidgetTest {
 protected:
  // A column's text on every model row.
  static Strings shown(const TableModel& model, const char* field) {
    Strings texts;
    const int c = model.columnOf(field);
    for (int r = 0; r < model.rowCount(); ++r) texts.push_back(model.index(r, c).data().toString().toStdString());
    return texts;
  }
  static QVariant cell(const TableModel& model, int row, const char* field, int role = Qt::DisplayRole) {
    return model.index(row, model.columnOf(field)).data(role);
  }
};

TEST_F(TableModelTest, ShowsTheVisibleColumnsWithTheirTitlesAndTexts) {
  CheckerWarnings warnings;
  CheckerWarnings::kept().clear();
  std::vector<Column> columns = roomColumns();
  // Hidden columns stay in the list but get no number in the model: of the six columns here, five
  // are counted and columnOf("NHORAS") is -1.
  columns[3].visible = false;  // NHORAS
  columns.push_back({.field = "LARGO", .lookup = [](const dbase::RecordView& r) {
                       return std::to_string(r.asString("NOMBRE").size());
                     }});
  TableModel model(*rooms, columns);
  // In this mode the checker reports through Qt's warnings, which the handler above collects, and
  // the test goes on to compare them at its end.
  QAbstractItemModelTester checker(&model, QAbstractItemModelTester::FailureReportingMode::Warning);

  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.columnCount(), 5);
  EXPECT_EQ(model.columnOf("NHORAS"), -1);
  // Field names are looked up without regard to case.
  EXPECT_EQ(model.columnOf("nombre"), 2);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), q("N"));
  EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), q("Nombre\ndel aula"));
  EXPECT_EQ(shown(model, "NOMBRE"), (Strings{"Biblioteca", "Gimnasio", "Laboratorio"}));
  EXPECT_EQ(shown(model, "N"), (Strings{"1", "2", "3"}));
  EXPECT_EQ(shown(model, "LARGO"), (Strings{"10", "8", "11"}));
  EXPECT_EQ(cell(model, 0, "ACTIV", Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(cell(model, 1, "ACTIV", Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_FALSE(cell(model, 0, "ACTIV").isValid());  // a check box shows no text
  EXPECT_FALSE(cell(model, 0, "NOMBRE", Qt::CheckStateRole).isValid());

  const auto flagsOf = [&](const char* field) { return model.flags(model.index(0, model.columnOf(field))); };
  EXPECT_TRUE(flagsOf("NOMBRE") & Qt::ItemIsEditable);
  EXPECT_FALSE(flagsOf("LARGO") & Qt::ItemIsEditable);
  EXPECT_TRUE(flagsOf("ACTIV") & Qt::ItemIsUserCheckable);
  // A check box column is checkable but not editable, so that views toggle it in place and open no
  // text editor on it.
  EXPECT_FALSE(flagsOf("ACTIV") & Qt::ItemIsEditable);
  model.setReadOnly(true);
  EXPECT_FALSE(flagsOf("NOMBRE") & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable));

  // The column returns to its own place in the list, 3, and pushes LARGO back to 4.
  model.setColumnVisible("NHORAS", true);
  EXPECT_EQ(model.columnOf("NHORAS"), 3);
  // The model hands out Unicode; the text goes through the code page and then to UTF-8 to be
  // compared with the literal.
  EXPECT_EQ(utf8(ACp1252(cell(model, 0, "NHORAS").toString())), "2½");
  // A ~ in a title becomes a line break in the header.
  model.setTitle("NHORAS", "Horas~semanales");
  EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), q("Horas\nsemanales"));
  // Hiding a column renumbers those after it, here NOMBRE from 2 to 1, so a column number must not
  // be kept across such a change.
  model.setColumnVisible("ABREV", false);
  EXPECT_EQ(model.columnOf("NOMBRE"), 1);
  model.setColumns({{"ABREV"}});
  EXPECT_EQ(model.columnCount(), 1);
  EXPECT_EQ(CheckerWarnings::kept(), Strings{});
}

// A check box reads and writes the field the way its type stores a yes or a no.
TEST_F(TableModelTest, CheckBoxesKeepTheirFieldsOwnYesAndNo) {
  create("Marcas", {dbase::characterField("TEXTO", 1), dbase::smallIntegerField("NUMERO"),
                    dbase::logicalField("LOGICO")});
  auto marks = opened("marcas");
  // Each field starts with its own form of no: "0" in the text and the number, "F" in the logical
  // one.
  dbase::test::appendRow(*marks, {{"TEXTO", "0"}, {"NUMERO", "0"}, {"LOGICO", "F"}});
  TableModel model(*marks, {{.field = "TEXTO", .checkBox = true},
                            {.field = "NUMERO", .checkBox = true},
                            {.field = "LOGICO", .checkBox = true}});
  const struct {
    const char* field;
    const char* checked;
  } cases[] = {{"TEXTO", "1"}, {"NUMERO", "1"}, {"LOGICO", "T"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    const QModelIndex at = model.index(0, model.columnOf(c.field));
    EXPECT_EQ(at.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    ASSERT_TRUE(model.setData(at, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(at.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // This reads the table's current record, which setData has just written; a logical field must
    // get T, not 1.
    EXPECT_EQ(marks->field(c.field).asString(), c.checked);
  }
  // Without a role setData means an edit of the text, which is refused even when the text is the
  // very one the field stores for yes.
  EXPECT_FALSE(model.setData(model.index(0, 0), q("1")));  // a check box takes no text
}

// Computed columns read the row's record number, not its place in the
// index order; a computed check box toggles what its owner keeps and leaves
// the table where and as it was.
TEST_F(TableModelTest, ComputedColumnsFollowTheRecordNumberAndTouchNoField) {
  CheckerWarnings warnings;
  CheckerWarnings::kept().clear();
  // AAA is record 4 but the first row in the ABREV order, so that row and record number differ on
  // each row.
  dbase::test::appendRow(*rooms, {{"N", "4"}, {"ABREV", "AAA"}, {"NOMBRE", "Aula nueva"}, {"ACTIV", "0"}});
  // The cursor is put on row 3, away from the rows toggled below, so that a toggle that moved it
  // would be noticed.
  rooms->last();
  std::vector<bool> marks = {true, false, true, false};  // by record number - 1
  std::vector<std::pair<dbase::Bookmark, bool>> toggled;
  std::vector<Column> columns = roomColumns();
  columns.push_back({.field = "NUM", .computed = [](dbase::Bookmark r, const dbase::RecordView&) {
                       return std::to_string(r);
                     }});
  // Record numbers start at 1, hence r - 1. In row order the records are 4, 1, 2, 3, whose marks
  // are false, true, false, true; this is what the first check of MARCA expects.
  const auto mark = [&](dbase::Bookmark r, const dbase::RecordView& row) {
    return std::string(marks.at(r - 1) && row.asString("ABREV") != "GIM" ? "1" : "0");
  };
  // The model stores nothing for this column: onCheck records the new state in marks, and computed
  // reads it back from there the next time the cell is drawn.
  columns.push_back({.field = "MARCA", .checkBox = true, .computed = mark, .onCheck = [&](dbase::Bookmark r, bool on) {
                       toggled.emplace_back(r, on);
                       marks.at(r - 1) = on;
                     }});
  columns.push_back({.field = "FIJA", .checkBox = true, .computed = mark});
  TableModel model(*rooms, columns);
  QAbstractItemModelTester checker(&model, QAbstractItemModelTester::FailureReportingMode::Warning);

  EXPECT_EQ(shown(model, "ABREV"), (Strings{"AAA", "BIB", "GIM", "LAB"}));
  EXPECT_EQ(shown(model, "NUM"), (Strings{"4", "1", "2", "3"}));
  const auto states = [&](const char* field) {
    std::vector<int> s;
    for (int r = 0; r < model.rowCount(); ++r) s.push_back(cell(model, r, field, Qt::CheckStateRole).toInt());
    return s;
  };
  EXPECT_EQ(states("MARCA"), (std::vector<int>{Qt::Unchecked, Qt::Checked, Qt::Unchecked, Qt::Checked}));
  EXPECT_FALSE(cell(model, 0, "MARCA").isValid());
  const auto flagsOf = [&](const char* field) { return model.flags(model.index(0, model.columnOf(field))); };
  EXPECT_FALSE(flagsOf("NUM") & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
  EXPECT_TRUE(flagsOf("MARCA") & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(flagsOf("FIJA") & Qt::ItemIsUserCheckable);  // no onCheck: read-only
  EXPECT_FALSE(model.setData(model.index(0, model.columnOf("NUM")), q("9")));
  EXPECT_FALSE(model.setData(model.index(0, model.columnOf("FIJA")), Qt::Checked, Qt::CheckStateRole));

  int changed = 0;
  // The table does not change on a toggle, so the model has to announce the cell itself, or views
  // would go on showing the old mark. One signal is expected for each toggle.
  QObject::connect(&model, &TableModel::dataChanged, [&](const QModelIndex& a, const QModelIndex&) {
    if (a.column() == model.columnOf("MARCA")) ++changed;
  });
  // Row 0 is record 4 and row 1 is record 1, so onCheck must get {4, true} and {1, false}. The
  // marks become false, false, true, true by record, and in row order AAA and LAB are checked.
  ASSERT_TRUE(model.setData(model.index(0, model.columnOf("MARCA")), Qt::Checked, Qt::CheckStateRole));
  ASSERT_TRUE(model.setData(model.index(1, model.columnOf("MARCA")), Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_EQ(toggled, (std::vector<std::pair<dbase::Bookmark, bool>>{{4, true}, {1, false}}));
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(states("MARCA"), (std::vector<int>{Qt::Checked, Qt::Unchecked, Qt::Unchecked, Qt::Checked}));
  // A check box over a real field would have put the table in Edit on the toggled row; a computed
  // one leaves state, cursor, fields and file alone.
  EXPECT_EQ(rooms->state(), State::Browse);
  EXPECT_EQ(rooms->currentRow(), 3);
  EXPECT_EQ(rooms->fieldCount(), 5);
  EXPECT_EQ(onDisk("ACTIV"), (Strings{"0", "1", "0", "1"}));
  model.setReadOnly(true);
  // Read-only also stops a computed check box, and before onCheck is called: toggled still has its
  // two entries.
  EXPECT_FALSE(model.setData(model.index(2, model.columnOf("MARCA")), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(toggled.size(), 2u);
  EXPECT_EQ(CheckerWarnings::kept(), Strings{});
}

TEST_F(TableModelTest, FollowsEveryChangeOfTheTableAsQtsModelCheckerWants) {
  CheckerWarnings warnings;
  CheckerWarnings::kept().clear();
  TableModel model(*rooms, roomColumns());
  QAbstractItemModelTester checker(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
  // A second table over the same file stands for another component; its changes must reach the
  // model through rooms with no call made on rooms.
  auto other = opened("AULA", "ABREV");
  const auto setName = [](dbase::Table& t, const char* abrev, const char* field, const char* value) {
    // A failed ASSERT leaves just this lambda, not the test; the step's own comparison then shows
    // the change is missing.
    ASSERT_TRUE(t.locate([&](const dbase::RecordView& r) { return r.asString("ABREV") == abrev; }));
    t.edit();
    t.field(field).setString(value);
    t.post();
  };
  // The steps run in order on the same two tables and each starts from the rows the one before
  // left. An edited key shows at once but its row moves on posting: CCC stays in row 0 until
  // post() takes it behind BIB. The cursor goes with it, so the next step deletes CCC. While
  // controls are disabled nothing is shown, and enabling them brings in both AAB and the unposted
  // new row; that row, not being in the file yet, also survives the emptying at the end.
  const struct {
    const char* what;
    std::function<void()> change;
    Strings abrevs;
  } steps[] = {
      {"another component appends", [&] { dbase::test::appendRow(*other, {{"ABREV", "AUL"}}); },
       {"AUL", "BIB", "GIM", "LAB"}},
      {"another component changes a key", [&] { setName(*other, "AUL", "ABREV", "ZZZ"); },
       {"BIB", "GIM", "LAB", "ZZZ"}},
      {"another component changes a name", [&] { setName(*other, "GIM", "NOMBRE", "Polideportivo"); },
       {"BIB", "GIM", "LAB", "ZZZ"}},
      {"another component deletes",
       [&] {
         other->last();
         other->deleteRecord();
       },
       {"BIB", "GIM", "LAB"}},
      {"a new row shows at the end", [&] { rooms->append(); }, {"BIB", "GIM", "LAB", ""}},
      {"its fields show as they are set", [&] { rooms->field("ABREV").setString("AAA"); },
       {"BIB", "GIM", "LAB", "AAA"}},
      {"posted, it takes its place", [&] { rooms->post(); }, {"AAA", "BIB", "GIM", "LAB"}},
      {"a new row dropped",
       [&] {
         rooms->append();
         rooms->cancel();
       },
       {"AAA", "BIB", "GIM", "LAB"}},
      {"the edited row shows its buffer",
       [&] {
         rooms->first();
         rooms->edit();
         rooms->field("ABREV").setString("CCC");
       },
       {"CCC", "BIB", "GIM", "LAB"}},
      {"posting moves it", [&] { rooms->post(); }, {"BIB", "CCC", "GIM", "LAB"}},
      {"the table deletes", [&] { rooms->deleteRecord(); }, {"BIB", "GIM", "LAB"}},
      {"a filter",
       [&] { rooms->setFilter([](const dbase::RecordView& r) { return r.asString("ACTIV") == "1"; }); },
       {"BIB", "LAB"}},
      {"no filter", [&] { rooms->clearFilter(); }, {"BIB", "GIM", "LAB"}},
      {"closed", [&] { rooms->close(); }, {}},
      {"opened", [&] { rooms->open(); }, {"BIB", "GIM", "LAB"}},
      {"changes while controls are disabled",
       [&] {
         rooms->disableControls();
         dbase::test::appendRow(*other, {{"ABREV", "AAB"}});
         rooms->append();
         rooms->enableControls();
       },
       {"AAB", "BIB", "GIM", "LAB", ""}},
      {"emptied by another component", [&] { other->emptyTable(); }, {""}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_EQ(shown(model, "ABREV"), step.abrevs);
    // Checked after each step and not cleared in between, so the first step to fail here is the
    // one that upset the checker.
    EXPECT_EQ(CheckerWarnings::kept(), Strings{});
  }
}

TEST_F(TableModelTest, TheIndicatorMarksTheCurrentRowAndHowItIsEdited) {
  TableModel model(*rooms, roomColumns());
  const auto marks = [&] {
    QString all;
    // The bar closes each row's mark, so unmarked rows still count: "▶|||" is three rows with the
    // mark on the first.
    for (int r = 0; r < model.rowCount(); ++r) all += model.headerData(r, Qt::Vertical).toString() + u'|';
    return all;
  };
  EXPECT_EQ(marks(), q("▶|||"));
  rooms->last();
  EXPECT_EQ(marks(), q("||▶|"));
  rooms->edit();
  EXPECT_EQ(marks(), q("||I|"));
  // The new row adds a fourth bar and its star takes the place of both the arrow and the I.
  rooms->append();  // leaves the untouched edit
  EXPECT_EQ(marks(), q("|||*|"));
  EXPECT_EQ(model.currentRow(), 3);
  EXPECT_TRUE(model.isNewRow(3));
  // The new row has no record number yet, and 0 stands for that, as real ones start at 1. Row 1 is
  // GIM, which is record 2.
  EXPECT_EQ(model.bookmarkAt(3), 0u);
  EXPECT_EQ(model.bookmarkAt(1), 2u);
}

// An edit moves the table to its row and starts editing; the row reaches the
// file when the table's cursor leaves it.
TEST_F(TableModelTest, AnEditWritesTheRowWhichIsPostedWhenTheCursorLeavesIt) {
  TableModel model(*rooms, roomColumns());
  // The cursor was on row 0: setData first moves the table to row 1, then starts the edit and sets
  // the field.
  ASSERT_TRUE(model.setData(model.index(1, model.columnOf("NOMBRE")), q("Gimnasio cubierto")));
  EXPECT_EQ(rooms->state(), State::Edit);
  EXPECT_EQ(rooms->currentRow(), 1);
  // Until the post the model shows the table's edit buffer, while the file still holds the old
  // name.
  EXPECT_EQ(cell(model, 1, "NOMBRE").toString(), q("Gimnasio cubierto"));
  EXPECT_EQ(onDisk("NOMBRE"), (Strings{"Biblioteca", "Gimnasio", "Laboratorio"}));

  ASSERT_TRUE(model.setData(model.index(1, model.columnOf("NHORAS")), q("1½")));  // same row: no post yet
  EXPECT_EQ(onDisk("NOMBRE")[1], "Gimnasio");
  // Checking a box on row 2 moves the cursor off row 1, which posts both of its edits together;
  // row 2 is now the one being edited.
  ASSERT_TRUE(model.setData(model.index(2, model.columnOf("ACTIV")), Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_EQ(onDisk("NOMBRE")[1], "Gimnasio cubierto");
  EXPECT_EQ(onDisk("NHORAS")[1], "1½");
  // Leaving row 2 posts it in turn, so LAB's ACTIV goes from 1 to 0 in the file.
  rooms->first();
  EXPECT_EQ(onDisk("ACTIV"), (Strings{"1", "0", "0"}));
  EXPECT_EQ(ui.messages().size(), 0u);
}

// A refusal names the column by the title the grid shows, not by its field
// and table.
TEST_F(TableModelTest, RefusesTextTheFieldCannotTakeAndLeavesTheTableAsItWas) {
  TableModel model(*rooms, roomColumns());
  const struct {
    const char* field;
    const char* text;
    const char* message;
  } cases[] = {
      {"NOMBRE", "Aula 日本",
       "El texto escrito en la columna «Nombre del aula» tiene caracteres que no se pueden guardar."},
      {"ABREV", "GIMN2", "La columna «Abrev.» admite 4 caracteres como máximo y el texto escrito tiene 5."},
      {"NHORAS", "2x", "«2x» no es un valor válido para la columna «Horas»."},
      {"NHORAS", "½1.", "«½1.» no es un valor válido para la columna «Horas»."},
      {"N", "doce", "'doce' no es un número válido para la columna «N»."},
      {"N", "1234567", "El valor 1234567 no cabe en la columna «N» (6 posiciones)."},
  };
  // Each case goes to row 1 while the cursor is on row 0. A refusal must come before the table is
  // moved or put in Edit, which is why the state is checked each time and the cursor after the
  // loop.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ui.clear();
    const QModelIndex at = model.index(1, model.columnOf(c.field));
    // Kept so that the cell can be compared after the refusal: the refused text must not stay in
    // it.
    const QVariant before = at.data();
    EXPECT_FALSE(model.setData(at, q(c.text)));
    // A refusal gives one message; the limits it names come from the field: "GIMN2" has 5
    // characters for a width of 4, and 1234567 needs 7 positions where N has 6.
    EXPECT_EQ(messages(), Strings{c.message});
    EXPECT_EQ(rooms->state(), State::Browse);
    EXPECT_EQ(at.data(), before);
  }
  EXPECT_EQ(rooms->currentRow(), 0);
  EXPECT_EQ(onDisk("NOMBRE"), (Strings{"Biblioteca", "Gimnasio", "Laboratorio"}));

  ui.clear();  // an empty text empties a masked field
  EXPECT_TRUE(model.setData(model.index(0, model.columnOf("NHORAS")), QString()));
  EXPECT_EQ(ui.messages().size(), 0u);
}

}  // namespace
}  // namespace platform::widgets::test
