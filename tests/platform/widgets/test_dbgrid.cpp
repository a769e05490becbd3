// The data grid, offscreen, driven by real clicks and keys over a real table.

#include "platform/widgets/wwdbgrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <tuple>

#include "support.h"

namespace platform::widgets::test {
namespace {

using State = dbase::Table::State;

// Drives a wwDBGrid with mouse and key events over the rooms table that WidgetTest leaves open on
// BIB, GIM and LAB, in ABREV order. The tests change either side, the grid or the table, and look
// at the other; onDisk then tells what was really posted. Member order matters: the base class
// builds rooms first, then source points at it, then grid is made, and destruction runs the other
// way round, so the grid goes before the source and the table it shows.
class GridTest : public WidgetTest {
 protected:
  // The grid is shown and the event loop run once, so that the cells have been laid out before a
  // test asks for their rectangles to click on.
  GridTest() {
    grid->setDataSource(&source, roomColumns());
    grid->resize(640, 320);
    grid->show();
    QApplication::processEvents();
  }

  // Fetched from the grid at each call, because switching the source can replace the model. With
  // the source off or without a table tableModel() is null, so this must not be called then.
  TableModel& model() { return *grid->tableModel(); }
  // Rows count from 0 in the table's current order, not by record number. A hidden column has no
  // place here: columnOf gives -1 for it.
  QModelIndex at(int row, const char* field) { return model().index(row, model().columnOf(field)); }

  // Sends the click to the viewport, since an item view takes its cell clicks there. The row is
  // looked up at the moment of the click; if the click itself posts a row and reorders the table,
  // the cell may have another row number afterwards.
  void click(int row, const char* field, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, grid->visualRect(at(row, field)).center());
  }
  // The key goes to the grid itself, not to an open editor. That is what makes Esc here drop the
  // edit of the row, and Down or Up leave the row.
  void key(int key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(grid.get(), static_cast<Qt::Key>(key), modifiers);
  }
  // Moves to a cell and opens its editor as F2 does.
  QLineEdit* openEditor(int row, const char* field) {
    // Making the cell current may already post the row being left, or be refused. The result is
    // null when no line edit opened, which the tests of uneditable grids rely on.
    grid->setCurrentIndex(at(row, field));
    key(Qt::Key_F2);
    return editorAt(row, field);
  }
  // Null both when the cell has no editor and when its editor is something other than a line edit,
  // such as the combo box of a lookup column.
  QLineEdit* editorAt(int row, const char* field) {
    return qobject_cast<QLineEdit*>(grid->indexWidget(at(row, field)));
  }
  // Types into an editor over what it held.
  static void typeOver(QLineEdit* editor, const char* utf8Text) {
    // Selecting the old text first makes the first character replace it. Characters travel as the
    // event's text with an unknown key code, so ½, € or 日 arrive without needing a key of their
    // own.
    editor->selectAll();
    for (const QChar c : q(utf8Text)) QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), {});
  }
  // The same, then Enter, which the view answers at its next pass of the
  // event loop.
  static void type(QLineEdit* editor, const char* utf8Text) {
    // When the text is accepted the editor closes, so a caller asks editorAt again instead of
    // using its old pointer. When it is refused the same editor stays, and can be typed into
    // again.
    typeOver(editor, utf8Text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  }

  dbase::DataSource source{rooms.get()};
  std::unique_ptr<wwDBGrid> grid = std::make_unique<wwDBGrid>(nullptr);
};

// The height is compared with a minimum because a header may add margins to its text. Doubling the
// font shows that the height is worked out again from the new font and not kept from the first
// layout.
TEST_F(GridTest, TitlesTakeTwoLinesInTheirFont) {
  QHeaderView* titles = grid->horizontalHeader();
  EXPECT_GE(titles->height(), 2 * QFontMetrics(titles->font()).lineSpacing());
  QFont big = grid->font();
  big.setPointSize(big.pointSize() * 2);
  grid->setTitleFont(big);
  QApplication::processEvents();
  EXPECT_EQ(titles->font(), big);
  EXPECT_GE(titles->height(), 2 * QFontMetrics(big).lineSpacing());
}

// Checks both directions: a table move shifts the grid's current row, and clicks, keys and the row
// indicator move the table. Setting the field changes the column alone, so the table stays on row
// 0 until Down is pressed.
TEST_F(GridTest, TheGridsCurrentRowAndTheTablesCursorMoveTogether) {
  EXPECT_EQ(grid->currentIndex().row(), 0);
  rooms->last();
  EXPECT_EQ(grid->currentIndex().row(), 2);

  click(1, "NOMBRE");
  EXPECT_EQ(rooms->currentRow(), 1);
  EXPECT_EQ(grid->currentField(), "NOMBRE");
  rooms->first();
  EXPECT_EQ(grid->currentIndex(), at(0, "NOMBRE"));  // the column stays

  grid->setCurrentField("ABREV");
  EXPECT_EQ(grid->currentField(), "ABREV");
  EXPECT_EQ(rooms->currentRow(), 0);
  key(Qt::Key_Down);
  EXPECT_EQ(rooms->currentRow(), 1);

  // The vertical header is the indicator strip. The click aims at the middle of row 2's section,
  // taken from the section's viewport position plus half its height.
  QHeaderView* indicator = grid->verticalHeader();
  QTest::mouseClick(indicator->viewport(), Qt::LeftButton, {},
                    QPoint(indicator->width() / 2, indicator->sectionViewportPosition(2) + indicator->sectionSize(2) / 2));
  EXPECT_EQ(rooms->currentRow(), 2);
  EXPECT_EQ(model().headerData(2, Qt::Vertical).toString(), q("▶"));
}

// There are two stages: Enter moves the text from the editor to the row, which stays in Edit, and
// leaving the row posts it to the file. Esc on the grid between the two gives the row its stored
// values back.
TEST_F(GridTest, LeavingAnEditedRowPostsItAndEscDropsTheEdit) {
  type(openEditor(0, "NOMBRE"), "Sala de lectura");
  EXPECT_EQ(editorAt(0, "NOMBRE"), nullptr);
  EXPECT_EQ(rooms->state(), State::Edit);
  EXPECT_EQ(onDisk("NOMBRE")[0], "Biblioteca");  // not on every keystroke

  click(2, "NOMBRE");
  EXPECT_EQ(rooms->currentRow(), 2);
  EXPECT_EQ(onDisk("NOMBRE")[0], "Sala de lectura");

  type(openEditor(2, "NOMBRE"), "Taller");
  EXPECT_EQ(at(2, "NOMBRE").data().toString(), q("Taller"));
  key(Qt::Key_Escape);
  EXPECT_EQ(rooms->state(), State::Browse);
  EXPECT_EQ(at(2, "NOMBRE").data().toString(), q("Laboratorio"));
  // Row 2 is still LAB: NOMBRE is not the key, so changing it did not reorder the rows.
  EXPECT_EQ(onDisk("NOMBRE")[2], "Laboratorio");

  // An editor opened and left without typing changes nothing.
  QTest::keyClick(openEditor(1, "NOMBRE"), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(rooms->state(), State::Browse);
}

// Typing into a cell starts editing its row; when something else moves the
// table, what the editor holds goes into the row first, or, refused, keeps it.
TEST_F(GridTest, TextStillInACellEditorIsWrittenBeforeTheTableMovesAway) {
  // No Enter is sent in this test, so the text is in the editor alone when the table is told to
  // move.
  QLineEdit* editor = openEditor(0, "NOMBRE");
  typeOver(editor, "Sala");
  EXPECT_EQ(rooms->state(), State::Edit);
  EXPECT_EQ(model().headerData(0, Qt::Vertical).toString(), q("I"));
  // The move comes from the table, not the grid, so the grid has to hand over its editor's text
  // before the post.
  rooms->next();
  EXPECT_EQ(onDisk("NOMBRE")[0], "Sala");
  EXPECT_EQ(grid->currentIndex().row(), 1);

  editor = openEditor(1, "ABREV");
  typeOver(editor, "Ñu€");  // CP1252 has both
  rooms->next();
  // GIM was renamed to Ñu€, which sorts after LAB, so the row edited at position 1 is now the last
  // one read.
  EXPECT_EQ(onDisk("ABREV"), (Strings{"BIB", "LAB", "Ñu€"}));

  editor = openEditor(0, "NHORAS");
  typeOver(editor, "7x");
  rooms->last();
  EXPECT_EQ(messages(), Strings{"«7x» no es un valor válido para la columna «Horas»."});
  // The refusal stops the move itself: the cursor was asked to go to the last row and is still on
  // the first, with the same editor open for correction.
  EXPECT_EQ(rooms->currentRow(), 0);
  EXPECT_EQ(editorAt(0, "NHORAS"), editor);
}

// A new row typed into at the end takes its place by its key once a click
// elsewhere posts it; the grid stays on the row clicked.
TEST_F(GridTest, ANewRowIsPostedWhenTheUserClicksAnotherRow) {
  grid->setAllowInsert(true);
  grid->setCurrentField("ABREV");
  key(Qt::Key_Insert);
  // With three rooms, the inserted row appears at position 3, below them, until its key is posted.
  type(openEditor(3, "ABREV"), "AUL");
  EXPECT_EQ(model().headerData(3, Qt::Vertical).toString(), q("*"));
  click(1, "NOMBRE");  // GIM, which the new row pushes down to row 2
  EXPECT_EQ(onDisk("ABREV"), (Strings{"AUL", "BIB", "GIM", "LAB"}));
  EXPECT_EQ(utf8(rooms->field("ABREV").asString()), "GIM");
  // Posting puts AUL before BIB, so GIM goes from row 1 to row 2 between the click and the end of
  // its handling. The grid must follow the record clicked, not the number of the row under the
  // mouse, or it would end on BIB.
  EXPECT_EQ(grid->currentIndex(), at(2, "NOMBRE"));
  EXPECT_EQ(model().rowCount(), 4);
}

TEST_F(GridTest, AMoveTheTableRefusesLeavesTheGridOnTheTablesRow) {
  bool refuse = true;
  // Abort thrown from beforePost cancels the post, and with it the move that needed it. The flag
  // is captured by reference, so clearing it below lets the same click through.
  rooms->events.beforePost = [&](dbase::Table&) {
    if (refuse) throw dbase::Abort();
  };
  type(openEditor(0, "NOMBRE"), "Sala");
  click(2, "NOMBRE");
  EXPECT_EQ(rooms->currentRow(), 0);
  EXPECT_EQ(rooms->state(), State::Edit);
  // The grid must come back to row 0 along with the table; otherwise it would show one row as
  // current while the pending edit belongs to another.
  EXPECT_EQ(grid->currentIndex().row(), 0);

  refuse = false;
  click(2, "NOMBRE");
  EXPECT_EQ(grid->currentIndex().row(), 2);
  EXPECT_EQ(onDisk("NOMBRE")[0], "Sala");
}

TEST_F(GridTest, TextTheFieldRefusesStaysInItsEditorForTheUserToCorrect) {
  QLineEdit* editor = openEditor(1, "ABREV");
  ASSERT_NE(editor, nullptr);
  // The limit comes from the width of ABREV, 4 characters. The two characters typed fit in it, so
  // they are refused for their encoding and not for their length.
  EXPECT_EQ(editor->maxLength(), 4);
  type(editor, "日本");
  EXPECT_EQ(messages(), Strings{"El texto escrito en la columna «Abrev.» tiene caracteres que no se pueden guardar."});
  EXPECT_EQ(editorAt(1, "ABREV"), editor);
  EXPECT_EQ(editor->text(), q("日本"));

  click(2, "NOMBRE");  // nor does a click elsewhere lose it
  key(Qt::Key_Down);   // nor a key
  // One message for Enter, one for the click and one for Down: each attempt to leave asks for the
  // text again and is refused again.
  EXPECT_EQ(ui.messages().size(), 3u);
  EXPECT_EQ(editorAt(1, "ABREV"), editor);
  EXPECT_EQ(rooms->currentRow(), 1);
  EXPECT_EQ(onDisk("ABREV"), (Strings{"BIB", "GIM", "LAB"}));
  EXPECT_EQ(grid->currentIndex().row(), 1);

  type(editor, "POL");
  EXPECT_EQ(editorAt(1, "ABREV"), nullptr);
  EXPECT_EQ(ui.messages().size(), 3u);
  // Moving off the row posts it. POL has replaced GIM, and as a key it falls after LAB.
  click(0, "NOMBRE");
  EXPECT_EQ(onDisk("ABREV"), (Strings{"BIB", "LAB", "POL"}));
}

TEST_F(GridTest, TitleClicksAndCellColoursGoToTheOwner) {
  // The handler is given the field's name, not its column number, so it does not depend on where
  // the column stands.
  std::string clicked;
  grid->onTitleButtonClick = [&](const std::string& field) { clicked = field; };
  QHeaderView* titles = grid->horizontalHeader();
  const int c = model().columnOf("NOMBRE");
  QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                    QPoint(titles->sectionViewportPosition(c) + titles->sectionSize(c) / 2, titles->height() / 2));
  EXPECT_EQ(clicked, "NOMBRE");

  const QColor red(255, 0, 0);
  grid->onCalcCellColors = [&](const dbase::RecordView& row, const std::string& field, QColor& font,
                               QColor& background) {
    // calcRowSelected and calcCellIsCurrent tell about the cell being coloured at that moment, so
    // they are asked inside the handler. A colour the handler leaves untouched reaches the view as
    // an invalid value, as for Gimnasio, where the background alone is set.
    if (grid->calcRowSelected() && !grid->calcCellIsCurrent()) {
      font = Qt::white;
      background = Qt::blue;
    } else if (field == "NOMBRE" && row.asString("NOMBRE") == "Gimnasio") {
      background = red;
    }
  };
  EXPECT_EQ(at(1, "NOMBRE").data(Qt::BackgroundRole).value<QBrush>().color(), red);
  EXPECT_FALSE(at(0, "NOMBRE").data(Qt::BackgroundRole).isValid());  // the grid's own colours
  EXPECT_FALSE(at(1, "NOMBRE").data(Qt::ForegroundRole).isValid());

  grid->setMultiSelect(true);
  click(2, "N");
  // The click has made N of row 2 the current cell before the row is marked. Its NOMBRE cell
  // therefore gets the colours of a marked row, while N falls outside both branches and keeps the
  // grid's.
  grid->selectRecord();
  EXPECT_EQ(at(2, "NOMBRE").data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::blue));
  EXPECT_EQ(at(2, "NOMBRE").data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
  EXPECT_FALSE(at(2, "N").data(Qt::BackgroundRole).isValid());  // the current cell
}

// The owner colours the titles it names; the others keep the header's own,
// and a change of mind shows once the titles are told to ask again.
TEST_F(GridTest, TitleColoursComeFromTheOwner) {
  const auto colour = [&](const char* field) {
    return model().headerData(model().columnOf(field), Qt::Horizontal, Qt::ForegroundRole);
  };
  EXPECT_FALSE(colour("NOMBRE").isValid());  // no owner yet

  std::string red = "NOMBRE";
  // The handler reads red by reference, so changing the string changes the answer. The model has
  // no way to notice that, hence the titlesChanged call below.
  grid->onCalcTitleColor = [&](const std::string& field, QColor& color) {
    if (field == red) color = QColor(255, 0, 0);
  };
  QSignalSpy asked(&model(), &QAbstractItemModel::headerDataChanged);
  EXPECT_EQ(colour("NOMBRE").value<QBrush>().color(), QColor(255, 0, 0));
  EXPECT_FALSE(colour("N").isValid());

  red = "N";
  model().titlesChanged();
  // A single signal covers the titles from column 0 to the last one; arguments 1 and 2 are the
  // first and last sections.
  ASSERT_EQ(asked.count(), 1);
  EXPECT_EQ(asked.at(0).at(1).toInt(), 0);
  EXPECT_EQ(asked.at(0).at(2).toInt(), model().columnCount() - 1);
  EXPECT_EQ(colour("N").value<QBrush>().color(), QColor(255, 0, 0));
  EXPECT_FALSE(colour("NOMBRE").isValid());
  // Colouring leaves the text alone, and a column given without a title shows its field name.
  EXPECT_EQ(model().headerData(model().columnOf("N"), Qt::Horizontal).toString(), QString("N"));
}

TEST_F(GridTest, CheckBoxesToggleWithAClickOrSpace) {
  // The click both moves to GIM and toggles its 0 to 1. The first space brings it back to 0 and
  // the second to 1 again, so after the post the three rooms read 1.
  click(1, "ACTIV");
  EXPECT_EQ(rooms->currentRow(), 1);
  EXPECT_EQ(at(1, "ACTIV").data(Qt::CheckStateRole).toInt(), Qt::Checked);
  key(Qt::Key_Space);
  EXPECT_EQ(at(1, "ACTIV").data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  key(Qt::Key_Space);
  click(0, "NOMBRE");
  EXPECT_EQ(onDisk("ACTIV"), (Strings{"1", "1", "1"}));

  // With the grid read-only, the click must not start an edit: the box stays checked and the table
  // stays in Browse.
  grid->setReadOnly(true);
  click(1, "ACTIV");
  EXPECT_EQ(at(1, "ACTIV").data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(rooms->state(), State::Browse);
}

TEST_F(GridTest, MarkedRowsAreKeptAsBookmarks) {
  grid->selectRecord();
  EXPECT_TRUE(grid->selectedList().empty());  // only with multi-selection on

  grid->setMultiSelect(true);
  grid->selectRecord();  // BIB, record 1
  rooms->last();
  grid->selectRecord();  // LAB, record 3
  // Bookmarks here are record numbers, which follow the order in which the rooms were appended:
  // BIB 1, GIM 2, LAB 3.
  EXPECT_EQ(grid->selectedList(), (std::vector<dbase::Bookmark>{1, 3}));
  click(1, "N", Qt::ControlModifier);
  // The list keeps the order of marking, so GIM, marked last, stands after record 3 and is not
  // sorted in. A second click with Ctrl takes it out again.
  EXPECT_EQ(grid->selectedList(), (std::vector<dbase::Bookmark>{1, 3, 2}));
  click(1, "N", Qt::ControlModifier);
  click(0, "N");  // a plain click leaves the marks to the owner
  EXPECT_EQ(grid->selectedList(), (std::vector<dbase::Bookmark>{1, 3}));
  EXPECT_TRUE(grid->isSelected(3));

  grid->unselectAll();
  EXPECT_TRUE(grid->selectedList().empty());
  grid->selectRecord();
  // Turning multi-selection off also empties the list, so no marks are left behind for when it is
  // turned on again.
  grid->setMultiSelect(false);
  EXPECT_TRUE(grid->selectedList().empty());
}

TEST_F(GridTest, InsertAndDeleteKeysWorkOnlyWhereAllowed) {
  std::vector<int> hooked;
  // The hook sees the key before the grid acts on it. Returning true keeps the key from the grid;
  // Insert gets false, goes on to the grid, and still does nothing because inserting is not
  // allowed.
  grid->onKeyPress = [&](QKeyEvent* e) {
    hooked.push_back(e->key());
    return e->key() == Qt::Key_F5;
  };
  key(Qt::Key_F5);
  key(Qt::Key_Insert);
  EXPECT_EQ(hooked, (std::vector<int>{Qt::Key_F5, Qt::Key_Insert}));
  EXPECT_EQ(rooms->state(), State::Browse);  // not allowed yet

  grid->setAllowInsert(true);
  key(Qt::Key_Insert);
  EXPECT_EQ(rooms->state(), State::Insert);
  EXPECT_EQ(grid->currentIndex().row(), 3);
  // Were an untouched row posted by Down, each press would add one more blank room. The count
  // stays at 4: three rooms and the new row.
  key(Qt::Key_Down);  // an untouched new row is not followed by another
  EXPECT_EQ(model().rowCount(), 4);
  key(Qt::Key_Escape);
  EXPECT_EQ(rooms->state(), State::Browse);
  EXPECT_EQ(model().rowCount(), 3);
  rooms->last();
  // On the last stored row Down starts a new row as Insert does, provided inserting is allowed.
  key(Qt::Key_Down);
  EXPECT_EQ(rooms->state(), State::Insert);
  key(Qt::Key_Escape);

  key(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(ui.messages().empty());  // deleting not allowed
  grid->setAllowDelete(true);
  // The answer has to be queued before the key is sent, because the question is asked while the
  // key is being handled.
  ui.queueAnswer(Answer::No);
  key(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(messages(), Strings{"¿Borrar registro actual?"});
  EXPECT_EQ(ui.messages()[0].buttons, Buttons::YesNo);
  EXPECT_EQ(rooms->recordCount(), 3);
  grid->setDeleteQuestion(q("¿Borrar el aula?"));
  ui.clear();
  ui.queueAnswer(Answer::Yes);
  key(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(messages(), Strings{"¿Borrar el aula?"});
  // The cursor was on LAB, where the last Esc left it, so that is the record deleted.
  EXPECT_EQ(onDisk("ABREV"), (Strings{"BIB", "GIM"}));

  // Inserting and deleting are both still allowed at this point, so this shows that read-only
  // takes precedence over them, and that no question is asked.
  grid->setReadOnly(true);
  ui.clear();
  key(Qt::Key_Insert);
  key(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(rooms->state(), State::Browse);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_FALSE(model().flags(at(0, "NOMBRE")) & Qt::ItemIsEditable);
}

TEST_F(GridTest, WithoutAutomaticEditingOnlyANewRowTakesTyping) {
  // Turning automatic editing off bars changes to stored rows, while inserting stays a separate
  // permission. The checks go through each way into an edit, then show that a new row accepts
  // text.
  grid->setAutoEdit(false);
  grid->setAllowInsert(true);
  // F2, a key typed, a double click and a check box: the rows stay as they are.
  EXPECT_EQ(openEditor(0, "NOMBRE"), nullptr);
  grid->setCurrentIndex(at(1, "NOMBRE"));
  key(Qt::Key_X);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at(1, "NOMBRE")).center());
  click(1, "ACTIV");
  grid->setCurrentIndex(at(1, "ACTIV"));
  key(Qt::Key_Space);
  QApplication::processEvents();
  EXPECT_EQ(editorAt(1, "NOMBRE"), nullptr);
  EXPECT_EQ(rooms->state(), State::Browse);
  EXPECT_EQ(onDisk("NOMBRE"), (Strings{"Biblioteca", "Gimnasio", "Laboratorio"}));
  EXPECT_EQ(onDisk("ACTIV"), (Strings{"1", "0", "1"}));

  // A new row is typed and posted when the grid leaves it.
  key(Qt::Key_Insert);
  ASSERT_EQ(rooms->state(), State::Insert);
  type(openEditor(3, "ABREV"), "AUL");
  type(openEditor(3, "NOMBRE"), "Aula 1");
  // Both cells were typed while the table stayed in Insert; leaving the row posts them together,
  // and AUL comes first by its key.
  key(Qt::Key_Up);
  EXPECT_EQ(rooms->state(), State::Browse);
  EXPECT_EQ(onDisk("NOMBRE"), (Strings{"Aula 1", "Biblioteca", "Gimnasio", "Laboratorio"}));
}

TEST_F(GridTest, FollowsItsSourceToAnotherTableKeepingItsColumns) {
  // Title and visibility are changed on the model, so they have to be carried over when the source
  // brings another table and the grid builds its columns for it.
  grid->tableModel()->setTitle("NOMBRE", "Sala");
  grid->tableModel()->setColumnVisible("N", false);
  auto other = opened("aula", "ABREV");
  other->last();
  source.setTable(other.get());
  ASSERT_NE(grid->tableModel(), nullptr);
  EXPECT_EQ(&grid->tableModel()->table(), other.get());
  EXPECT_EQ(grid->model(), grid->tableModel());
  EXPECT_EQ(model().headerData(model().columnOf("NOMBRE"), Qt::Horizontal).toString(), q("Sala"));
  EXPECT_EQ(model().columnOf("N"), -1);
  // The new table had been moved to its last row before it was attached, and the grid takes its
  // position from there.
  EXPECT_EQ(grid->currentIndex().row(), 2);

  source.setEnabled(false);
  EXPECT_EQ(grid->tableModel(), nullptr);
  source.setEnabled(true);
  // Detaching also matters for the end of the test: other is local and is destroyed before the
  // fixture's source and grid.
  source.setTable(nullptr);
  EXPECT_EQ(grid->tableModel(), nullptr);
}

// The subject-name grid, whose level column is edited by picking a row of
// the level-course list; the owner copies the picked row's course along.
class LookupTest : public GridTest {
 protected:
  // What the owner's handler saw on one pick. State starts as Inactive, so a value of Edit can
  // only have come from the table during the call.
  struct Pick {
    int n = 0;                 // the list row the owner was given
    std::string levelInRow{};  // what the edited row held then
    State state = State::Inactive;
  };

  // Replaces the rooms with two subjects and gives DENIVEL a list taken from a third table. In
  // NIVEL order, without CFGM, the list holds records 3 and 5 (BACH), 1 and 2 (ESO) and 6 (PRI).
  // PRI is in the list but not in the column's mask, which gives a pick that must be refused.
  LookupTest() {
    create("NomAsig",
           {dbase::smallIntegerField("N"), dbase::characterField("NOMBRE", 20), dbase::characterField("DENIVEL", 5),
            dbase::characterField("DECURSO", 3)},
           {dbase::fieldIndex("N")});
    subjects = opened("nomasig", "N");
    dbase::test::appendRow(*subjects,
                           {{"N", "1"}, {"NOMBRE", cp("Matemáticas")}, {"DENIVEL", "ESO"}, {"DECURSO", "1"}});
    dbase::test::appendRow(*subjects, {{"N", "2"}, {"NOMBRE", "Lengua"}});
    subjects->first();

    create("NivCur",
           {dbase::smallIntegerField("N"), dbase::characterField("NIVEL", 5), dbase::characterField("CURSO", 3)},
           {dbase::fieldIndex("NIVEL")});
    levels = opened("nivcur", "NIVEL");
    for (const auto& [n, level, course] : {std::tuple{"1", "ESO", "1"}, {"2", "ESO", "2"}, {"3", "BACH", "1"},
                                           {"4", "CFGM", "1"}, {"5", "BACH", "2"}, {"6", "PRI", "1"}}) {
      dbase::test::appendRow(*levels, {{"N", n}, {"NIVEL", level}, {"CURSO", course}});
    }
    levels->setFilter(notCfgm);

    source.setTable(subjects.get());
    grid->setDataSource(&source, {{"N"},
                                  {"NOMBRE"},
                                  {.field = "DENIVEL",
                                   .mask = "{ESO,BACH,CFGM}",
                                   .lookupTable = levels.get(),
                                   .lookupField = "NIVEL",
                                   .onCloseUp =
                                       [this](dbase::Table& table, const dbase::RecordView& picked) {
                                         // The edited row is read before DECURSO is set, which
                                         // shows that the picked level is already in the row when
                                         // the handler runs.
                                         picks.push_back({picked.asInteger("N"),
                                                          table.field("DENIVEL").asString(), table.state()});
                                         table.field("DECURSO").setString(picked.asString("CURSO"));
                                       }},
                                  {"DECURSO"}});
    QApplication::processEvents();
  }
  // The grid goes back to the rooms before the subjects' table goes.
  ~LookupTest() override { source.setTable(rooms.get()); }

  static bool notCfgm(const dbase::RecordView& row) { return row.asString("NIVEL") != "CFGM"; }

  // The counterpart of editorAt for lookup columns; null when the cell has no open combo box.
  QComboBox* listAt(int row) { return qobject_cast<QComboBox*>(grid->indexWidget(at(row, "DENIVEL"))); }
  // Moves to a row's level and opens its editor as F2 does.
  QComboBox* openList(int row) {
    grid->setCurrentIndex(at(row, "DENIVEL"));
    key(Qt::Key_F2);
    return listAt(row);
  }
  static Strings items(const QComboBox* list) {
    Strings texts;
    for (int i = 0; i < list->count(); ++i) texts.push_back(list->itemText(i).toStdString());
    return texts;
  }
  // Drops the list down and picks an item with Return on it.
  static void pick(QComboBox* list, int item) {
    // The list is filled as it drops down, so it must be shown before an item's index is taken; an
    // index from an earlier filling could point to another row.
    list->showPopup();
    list->view()->setCurrentIndex(list->model()->index(item, 0));
    QTest::keyClick(list->view(), Qt::Key_Return);
    QApplication::processEvents();
  }
  // The same with a click on it.
  static void clickItem(QComboBox* list, int item) {
    list->showPopup();
    const QModelIndex at = list->model()->index(item, 0);
    list->view()->setCurrentIndex(at);
    QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, list->view()->visualRect(at).center());
    QApplication::processEvents();
  }
  // Types into the list's line over what it held, the keys going to the
  // editor as they do when it has the focus.
  static void typeOver(QComboBox* list, const char* utf8Text) {
    // These overloads hide the line edit versions of typeOver and type from GridTest, so the tests
    // of this class type into combo boxes.
    list->lineEdit()->selectAll();
    for (const QChar c : q(utf8Text)) QTest::sendKeyEvent(QTest::Click, list, Qt::Key_unknown, QString(c), {});
  }
  static void type(QComboBox* list, const char* utf8Text) {
    typeOver(list, utf8Text);
    QTest::keyClick(list, Qt::Key_Return);
    QApplication::processEvents();
  }
  // Read in order of N, the same as the grid's rows, so position 1 is Lengua in both.
  Strings subjectsOnDisk(const char* field) { return dbase::test::column(*opened("nomasig", "N"), field); }
  std::string shown(int row, const char* field) { return at(row, field).data().toString().toStdString(); }

  std::unique_ptr<dbase::Table> subjects;
  std::unique_ptr<dbase::Table> levels;
  std::vector<Pick> picks;
};

TEST_F(LookupTest, PickingARowWritesItsValueAndTheOwnerFillsTheRestOfTheRow) {
  QComboBox* list = openList(1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->lineEdit()->maxLength(), 5);
  pick(list, 3);  // the second ESO: record 2, second year
  EXPECT_EQ(items(list), (Strings{"BACH", "BACH", "ESO", "ESO", "PRI"}));  // by level, CFGM filtered out

  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].n, 2);
  EXPECT_EQ(picks[0].levelInRow, "ESO");
  EXPECT_EQ(picks[0].state, State::Edit);
  // The list table's cursor rests on the picked record, which tells apart two rows with the same
  // text: the first ESO is record 1, of course 1.
  EXPECT_EQ(levels->recordNumber(), 2u);
  EXPECT_EQ(subjects->currentRow(), 1);
  EXPECT_EQ(subjects->state(), State::Edit);
  EXPECT_EQ(shown(1, "DENIVEL"), "ESO");
  EXPECT_EQ(shown(1, "DECURSO"), "2");
  EXPECT_EQ(subjectsOnDisk("DECURSO"), (Strings{"1", ""}));  // not before the row is left

  key(Qt::Key_Up);
  EXPECT_EQ(subjects->currentRow(), 0);
  EXPECT_EQ(subjectsOnDisk("DENIVEL"), (Strings{"ESO", "ESO"}));
  EXPECT_EQ(subjectsOnDisk("DECURSO"), (Strings{"1", "2"}));
  // Posting the row does not call the handler a second time.
  EXPECT_EQ(picks.size(), 1u);

  // The list table was only moved.
  EXPECT_EQ(levels->state(), State::Browse);
  EXPECT_TRUE(levels->filtered());
  EXPECT_EQ(levels->recordCount(), 5);
  // Opened without an index, so the courses come in record order and unfiltered: six rows,
  // unchanged by the pick.
  EXPECT_EQ(dbase::test::column(*opened("nivcur"), "CURSO"), (Strings{"1", "2", "1", "1", "2", "1"}));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(LookupTest, ClosingTheListWithoutAPickChangesNothing) {
  struct Case {
    const char* how;
    std::function<void(QComboBox*)> close;
    Strings messages;
  };
  const Case cases[] = {
      {"Esc on the open list",
       [](QComboBox* list) {
         list->showPopup();
         QTest::keyClick(list->view(), Qt::Key_Escape);
       },
       {}},
      {"the list hidden, as a click elsewhere does",
       [](QComboBox* list) {
         list->showPopup();
         list->hidePopup();
       },
       {}},
      {"a picked value the column's mask refuses", [](QComboBox* list) { pick(list, 4); },
       {"«PRI» no es un valor válido para la columna «DENIVEL»."}},
  };
  // A refused pick must leave the list table where it was too, not just the subject row.
  const dbase::Bookmark listRow = levels->recordNumber();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ui.clear();
    QComboBox* list = openList(0);
    ASSERT_NE(list, nullptr);
    c.close(list);
    EXPECT_EQ(messages(), c.messages);
    EXPECT_TRUE(picks.empty());
    EXPECT_EQ(subjects->state(), State::Browse);
    EXPECT_EQ(shown(0, "DENIVEL"), "ESO");
    EXPECT_EQ(levels->recordNumber(), listRow);
    // A refused value leaves the editor open, while the other ways of closing may not. Esc goes to
    // the combo box, and the next case needs the cell without an editor.
    if (listAt(0)) QTest::keyClick(listAt(0), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(listAt(0), nullptr);
  }
  EXPECT_EQ(subjectsOnDisk("DENIVEL"), (Strings{"ESO", ""}));
}

TEST_F(LookupTest, TypedTextFollowsTheCellsRulesAndIsNoPick) {
  QComboBox* list = openList(1);
  ASSERT_NE(list, nullptr);
  type(list, "XYZ");
  EXPECT_EQ(messages(), Strings{"«XYZ» no es un valor válido para la columna «DENIVEL»."});
  EXPECT_EQ(listAt(1), list);
  EXPECT_EQ(list->currentText(), q("XYZ"));
  click(0, "NOMBRE");  // the refused text keeps the grid on its row
  EXPECT_EQ(subjects->currentRow(), 1);
  EXPECT_EQ(subjectsOnDisk("DENIVEL"), (Strings{"ESO", ""}));

  typeOver(list, "ESO");  // the text of two rows of the list
  QTest::keyClick(list, Qt::Key_Up);  // the grid's key, as in any cell
  EXPECT_EQ(subjects->currentRow(), 0);
  EXPECT_EQ(subjectsOnDisk("DENIVEL"), (Strings{"ESO", "ESO"}));
  // Two list rows read ESO, with courses 1 and 2, so typed text cannot tell which is meant. The
  // course stays empty and the handler is not called.
  EXPECT_EQ(subjectsOnDisk("DECURSO"), (Strings{"1", ""}));
  EXPECT_TRUE(picks.empty());
}

TEST_F(LookupTest, TheListIsReadAfreshEachTimeItDropsDownAndTypedTextStays) {
  QComboBox* list = openList(0);
  ASSERT_NE(list, nullptr);
  list->showPopup();
  list->hidePopup();
  EXPECT_EQ(list->count(), 5);
  // An empty list must not clear the edit line: the text ESO belongs to the cell, not to the
  // items.
  levels->setFilter([](const dbase::RecordView&) { return false; });
  list->showPopup();
  list->hidePopup();
  EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(list->currentText(), q("ESO"));

  levels->setFilter(notCfgm);
  dbase::test::appendRow(*levels, {{"N", "7"}, {"NIVEL", "BACH"}, {"CURSO", "3"}});
  // The new record 7 comes after the other BACH rows, 3 and 5, so it is item 2 and its course is
  // 3.
  clickItem(list, 2);
  EXPECT_EQ(items(list), (Strings{"BACH", "BACH", "BACH", "ESO", "ESO", "PRI"}));
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].n, 7);
  EXPECT_EQ(shown(0, "DENIVEL"), "BACH");
  EXPECT_EQ(shown(0, "DECURSO"), "3");

  // Text typed before the list drops down stays the user's, written as typed.
  list = openList(1);
  ASSERT_NE(list, nullptr);
  typeOver(list, "BACH");
  list->showPopup();
  list->hidePopup();
  EXPECT_EQ(list->currentText(), q("BACH"));
  QTest::keyClick(list, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(shown(1, "DENIVEL"), "BACH");

  // Typing an item's text once the list holds it is no pick either.
  list = openList(1);
  ASSERT_NE(list, nullptr);
  list->showPopup();
  list->hidePopup();
  // The list now holds two ESO items, yet the text arrives through the keys, so the count of picks
  // stays at the one made by the click and the course stays blank.
  type(list, "ESO");
  EXPECT_EQ(shown(1, "DENIVEL"), "ESO");
  EXPECT_EQ(shown(1, "DECURSO"), "");
  EXPECT_EQ(picks.size(), 1u);
}

TEST_F(LookupTest, ALookUpColumnOfAReadOnlyGridDoesNotOpen) {
  grid->setReadOnly(true);
  // Both F2 and a double click are tried, as they reach the editor by different ways.
  EXPECT_EQ(openList(0), nullptr);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at(1, "DENIVEL")).center());
  EXPECT_EQ(listAt(1), nullptr);
  EXPECT_EQ(subjects->state(), State::Browse);
  EXPECT_TRUE(picks.empty());
}

// Columns edited from fixed texts: the course only from its list, the name
// from its list or typed. A pick goes into the cell as typed text does.
TEST_F(LookupTest, AFixedListOffersItsTextsAndOnlyThemWhenItIsTheOnlyChoice) {
  // Setting the source again replaces the whole set of columns, so DENIVEL loses its list table
  // and its handler here; that is why picks stays empty to the end.
  grid->setDataSource(&source, {{"N"},
                                {.field = "NOMBRE", .pickList = {"Lengua", cp("Música")}},
                                {"DENIVEL"},
                                {.field = "DECURSO", .pickList = {"", "1", "2"}, .pickListOnly = true}});
  QApplication::processEvents();
  const auto open = [this](int row, const char* field) {
    grid->setCurrentIndex(at(row, field));
    key(Qt::Key_F2);
    return qobject_cast<QComboBox*>(grid->indexWidget(at(row, field)));
  };

  QComboBox* course = open(1, "DECURSO");
  ASSERT_NE(course, nullptr);
  // Item 0 is the empty text, so item 2 is the text 2.
  pick(course, 2);
  EXPECT_EQ(items(course), (Strings{"", "1", "2"}));
  EXPECT_EQ(shown(1, "DECURSO"), "2");
  EXPECT_EQ(subjects->state(), State::Edit);

  course = open(1, "DECURSO");  // the pick closed the editor
  ASSERT_NE(course, nullptr);
  // The refusal leaves the editor open with the row still holding 2, and the same combo box is
  // used again for the accepted 1.
  type(course, "7");
  EXPECT_EQ(messages(), Strings{"«7» no es uno de los valores de la lista."});
  EXPECT_EQ(shown(1, "DECURSO"), "2");
  ui.clear();
  typeOver(course, "1");
  QTest::keyClick(course, Qt::Key_Up);  // the grid's key: the row is posted
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(subjectsOnDisk("DECURSO"), (Strings{"1", "1"}));

  QComboBox* name = open(1, "NOMBRE");
  ASSERT_NE(name, nullptr);
  // Dibujo is not among the name's texts, but without pickListOnly the list is just a help, so it
  // is stored as typed. Dropping the list down on the way must not replace it.
  typeOver(name, "Dibujo");
  name->showPopup();
  EXPECT_EQ(items(name), (Strings{"Lengua", "Música"}));
  name->hidePopup();
  QTest::keyClick(name, Qt::Key_Up);
  EXPECT_EQ(subjectsOnDisk("NOMBRE"), (Strings{"Matemáticas", "Dibujo"}));
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(picks.empty());
}

TEST(GridAloneTest, OutlivesItsDataSource) {
  // The source has no table, so the grid has no model from the start. What matters is the pointer
  // to the source: once the source is destroyed the grid must answer null, or its own destructor
  // could reach a dead object.
  auto source = std::make_unique<dbase::DataSource>();
  wwDBGrid grid(nullptr);
  grid.setDataSource(source.get(), {{"N"}});
  source.reset();
  EXPECT_EQ(grid.dataSource(), nullptr);
  EXPECT_EQ(grid.tableModel(), nullptr);
}

}  // namespace
}  // namespace platform::widgets::test
