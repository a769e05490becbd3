// Several components on one file, their observers, aliases and table files.

#include <filesystem>
#include <string>
#include <vector>

#include "support.h"

namespace fs = std::filesystem;

namespace platform::dbase::test {
namespace {

using Strings = std::vector<std::string>;

// Checks what several tables open on one file learn from each other, what an observer is told and
// in which order, and how names lead to files. The shared fixture keeps two tables on the same
// rooms, one ordered by number and one by abbreviation; a change posted through one must reach the
// other at the row where that other shows it. Recorders write each notification into a log of
// short strings, which step tables compare in full. The last tests use sessions of their own, for
// folder aliases and for tags that have to be declared.
std::vector<FieldDef> roomFields() {
  return {smallIntegerField("N"), characterField("ABREV", 10), characterField("NOMBRE", 80)};
}

// One tag for each room field, so any of them can set the order of a table.
std::vector<IndexDef> roomIndexes() { return {fieldIndex("N"), fieldIndex("ABREV"), fieldIndex("NOMBRE")}; }

class SharedTest : public DbaseTest {
 protected:
  // The rows become records 1 LAB, 2 GIM and 3 BIB. By N they keep that order in main; by ABREV
  // list shows them exactly reversed. The differing case of the names must still lead to one file.
  void SetUp() override {
    create("Aula", roomFields(), roomIndexes());
    main = opened("aula.DBF", "N");
    list = opened("AULA", "ABREV");
    appendRow(*main, {{"N", "10"}, {"ABREV", "LAB"}, {"NOMBRE", "Laboratorio"}});
    appendRow(*main, {{"N", "20"}, {"ABREV", "GIM"}, {"NOMBRE", "Gimnasio"}});
    appendRow(*main, {{"N", "30"}, {"ABREV", "BIB"}, {"NOMBRE", "Biblioteca"}});
  }

  std::unique_ptr<Table> main;
  std::unique_ptr<Table> list;
};

TEST_F(SharedTest, ComponentsOnOneFileSeeEachOthersPostsAndDeletes) {
  EXPECT_EQ(column(*list, "ABREV"), (Strings{"BIB", "GIM", "LAB"}));

  // Puts both cursors on the same record, so that the delete takes away the row list stands on.
  ASSERT_TRUE(list->findKey("GIM"));
  ASSERT_TRUE(main->findKey(20));
  ASSERT_TRUE(main->deleteRecord());
  // The other component's row is gone: it rests on the row now in its place.
  EXPECT_EQ(list->field("ABREV").asString(), "LAB");
  EXPECT_EQ(list->recordCount(), 2);

  ASSERT_TRUE(list->append());
  // N = 5 makes the new room the first row of main, although it is the last one written to the
  // file.
  list->field("N").setInteger(5);
  list->field("ABREV").setString(cp("AULA1"));
  list->field("NOMBRE").setString(cp("Aula de música"));
  ASSERT_TRUE(list->post());
  main->first();
  EXPECT_EQ(utf8(main->field("NOMBRE").asString()), "Aula de música");
  EXPECT_EQ(column(*main, "ABREV"), (Strings{"AULA1", "LAB", "BIB"}));
}

// Records what a grid adapter would hear.
class Recorder : public TableObserver {
 public:
  // Log marks: "+1x1" is one row inserted at row 1, "-" removed, "~" changed, "@" the new current
  // row. Rows count from 0 in the order the observed table shows them.
  void rowsInserted(int first, int count) override {
    log.push_back("+" + std::to_string(first) + "x" + std::to_string(count));
  }
  void rowsRemoved(int first, int count) override {
    log.push_back("-" + std::to_string(first) + "x" + std::to_string(count));
  }
  void rowChanged(int row) override { log.push_back("~" + std::to_string(row)); }
  void tableReset() override { log.push_back("reset"); }
  void currentRowChanged(int row) override { log.push_back("@" + std::to_string(row)); }
  Strings log;
};

TEST_F(SharedTest, ObserverHearsEachChangeAtTheRowsItsTableShows) {
  Recorder heard;
  list->addObserver(&heard);  // rows by ABREV: BIB 0, GIM 1, LAB 2
  // The steps run in turn on the same tables, so each expected log depends on the rows and cursors
  // the earlier steps left.
  const struct {
    const char* what;
    std::function<void()> change;
    Strings log;
  } steps[] = {
      {"append elsewhere",
       [&] {
         appendRow(*main, {{"N", "40"}, {"ABREV", "DIB"}});
       },
       {"+1x1"}},
      {"edit a name",
       [&] {
         // main still stands on DIB, the row it just added, which is row 1 of list. NOMBRE is not
         // part of list's active tag, so the row changes in place.
         main->edit();
         main->field("NOMBRE").setString("Dibujo");
         main->post();
       },
       {"~1"}},
      {"edit a key",
       [&] {
         main->edit();
         // A new key is heard as a removal and an insertion. The second index counts without the
         // removed row: BIB, GIM, LAB are left, and ZZZ goes in at 3.
         main->field("ABREV").setString("ZZZ");
         main->post();
       },
       {"-1x1", "+3x1"}},
      {"delete",
       [&] {
         // The first row of main is LAB, with N = 10, which list shows at row 2.
         main->first();
         main->deleteRecord();
       },
       {"-2x1"}},
      {"move", [&] { list->last(); }, {"@2"}},
      {"edit here",
       [&] {
         // edit itself does not report the row; the two marks come from setting the field and from
         // cancelling.
         list->edit();
         list->field("NOMBRE").setString("x");
         list->cancel();
       },
       {"~2", "~2"}},
      {"filter",
       [&] { list->setFilter([](const RecordView& r) { return r.asString("ABREV") != "BIB"; }); },
       {"reset", "@0"}},
      {"change a hidden row",
       [&] {
         // Record 30 is BIB, which the filter of the previous step hides, so list has nothing to
         // report.
         main->findKey(30);
         main->edit();
         main->field("N").setInteger(31);
         main->post();
       },
       {}},
      {"controls disabled",
       [&] {
         // While the controls are disabled neither the insertion nor the move is reported;
         // enabling them sends a single reset in place of both.
         list->disableControls();
         appendRow(*main, {{"ABREV", "AAA"}});
         list->first();
         list->enableControls();
       },
       {"reset"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    heard.log.clear();
    step.change();
    EXPECT_EQ(heard.log, step.log);
  }
  // list belongs to the fixture and outlives the local recorder, so its pointer has to be taken
  // out before the test ends.
  list->removeObserver(&heard);
  // BIB is still in the file but hidden by the filter, which stays set.
  EXPECT_EQ(column(*list, "ABREV"), (Strings{"AAA", "GIM", "ZZZ"}));
}

// The state's numeric value is the index into the names, so their order must follow Table::State
// and a state added there needs a name here.
std::string stateName(const Table& table) {
  static const char* const names[] = {"Inactive", "Browse", "Edit", "Insert"};
  const std::string name = names[static_cast<int>(table.state())];
  // The suffix shows whether the table already counts as closed at the moment the state change is
  // announced.
  return table.active() ? name : name + " (closed)";
}

// Hears what bound controls hear as well, and the post events in between;
// refuses the coming post while asked to.
class EditRecorder : public Recorder {
 public:
  // Both handlers hold this recorder's address and write to the same log as the observer calls,
  // which gives one common order. The recorder must therefore exist whenever the table posts.
  explicit EditRecorder(Table& table) : table_(table) {
    table.events.beforePost = [this](Table&) { log.push_back("beforePost"); };
    table.events.afterPost = [this](Table&) { log.push_back("afterPost"); };
  }
  void aboutToPost() override {
    // Logged before the throw, so that a refused post leaves its trace too.
    log.push_back("aboutToPost");
    if (refuse) throw Abort();
  }
  void stateChanged() override { log.push_back("state " + stateName(table_)); }
  void fieldChanged(int field) override { log.push_back("field " + std::to_string(field)); }
  bool refuse = false;

 private:
  Table& table_;
};

TEST_F(SharedTest, ObserverHearsTheStateTheFieldsSetAndTheComingPost) {
  EditRecorder heard(*list);
  list->addObserver(&heard);  // rows by ABREV: BIB 0, GIM 1, LAB 2
  // A post runs aboutToPost, beforePost, the row change, the new state, afterPost. Closing and
  // opening each begin with a reset, and the state follows it.
  const struct {
    const char* what;
    std::function<void()> change;
    Strings log;
  } steps[] = {
      {"edit a field",
       [&] {
         list->edit();
         // Setting the field reports the row first and then the field by its index from 0: NOMBRE
         // is field 2.
         list->field("NOMBRE").setString("Bib");
       },
       {"state Edit", "~0", "field 2"}},
      {"post", [&] { list->post(); }, {"aboutToPost", "beforePost", "~0", "state Browse", "afterPost"}},
      {"new row",
       [&] {
         // The new row is not reported as inserted until it is posted. The move in the next step
         // does that, and "+0x1" is the place AAA takes in the order.
         list->append();
         list->field("ABREV").setString("AAA");
       },
       {"state Insert", "@0", "field 1"}},
      {"a move posts it",
       [&] { list->last(); },
       {"aboutToPost", "beforePost", "+0x1", "state Browse", "afterPost", "@3"}},
      {"a move cancels an untouched edit",
       [&] {
         // Nothing was set, so the move drops the edit: aboutToPost is heard, but beforePost and
         // afterPost are not, and nothing is written.
         list->edit();
         list->prior();
       },
       {"state Edit", "aboutToPost", "state Browse", "~3", "@2"}},
      {"close", [&] { list->close(); }, {"reset", "state Inactive (closed)"}},
      {"open", [&] { list->open(); }, {"reset", "state Browse", "@0"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    heard.log.clear();
    step.change();
    EXPECT_EQ(heard.log, step.log);
  }
  EXPECT_EQ(column(*list, "ABREV"), (Strings{"AAA", "BIB", "GIM", "LAB"}));
  list->removeObserver(&heard);
}

TEST_F(SharedTest, AnObserverRefusingThePostKeepsTheRowInEditAndTheCursorStill) {
  EditRecorder heard(*list);
  list->addObserver(&heard);
  list->last();
  ASSERT_TRUE(list->edit());
  list->field("NOMBRE").setString("Nuevo");
  heard.refuse = true;
  // Clears what the move, the edit and the field have logged, leaving only the two attempts to
  // post.
  heard.log.clear();
  // Leaving a changed row posts it first. The observer refuses, so the cursor stays on row 2 and
  // the table stays in edit; the explicit post below fails the same way and returns false.
  list->first();
  EXPECT_FALSE(list->post());
  EXPECT_EQ(heard.log, (Strings{"aboutToPost", "aboutToPost"}));
  EXPECT_EQ(list->state(), Table::State::Edit);
  EXPECT_EQ(list->currentRow(), 2);
  // Row 0 of main is the record edited through list: LAB is first by N and last by ABREV.
  EXPECT_EQ(main->recordAt(0).asString("NOMBRE"), "Laboratorio");  // nothing written

  heard.refuse = false;
  EXPECT_TRUE(list->post());
  EXPECT_EQ(main->recordAt(0).asString("NOMBRE"), "Nuevo");
  list->removeObserver(&heard);
}

TEST_F(SharedTest, BookmarkAtNamesTheRecordOfARowWithoutMoving) {
  list->first();  // rows by ABREV: BIB is record 3, GIM 2, LAB 1
  // A bookmark is the record number, not the row: row 1 by ABREV is GIM, the second record
  // written.
  EXPECT_EQ(list->bookmarkAt(1), 2u);
  EXPECT_EQ(list->bookmarkAt(2), 1u);
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_NE(errorOf([&] { list->bookmarkAt(3); }).find("no tiene la fila 3"), std::string::npos);
}

TEST_F(SharedTest, TableFilesAreCreatedAndDeletedOnlyWhileClosed) {
  writeRaw(dir / "AULA.MDX", "old index");
  // The table asking is itself closed; main and list hold the file open, and that is enough to
  // refuse both deleting and creating.
  const std::string refused = errorOf([&] { table("aula")->deleteTable(); });
  EXPECT_NE(refused.find("mientras está abierta"), std::string::npos) << refused;
  EXPECT_NE(errorOf([&] { table("AULA")->createTable(roomFields(), {}); }).find("mientras está abierta"),
            std::string::npos);

  // Both have to be closed, since either one would keep the file in use.
  main->close();
  list->close();
  auto other = table("aula");
  other->deleteTable();
  EXPECT_FALSE(fs::exists(dir / "Aula.dbf"));
  // The index file written by hand goes with the table, although its name differs in case.
  EXPECT_FALSE(fs::exists(dir / "AULA.MDX"));
  other->deleteTable();  // nothing left to delete

  // Created under another case it is the same table: the old file is replaced.
  create("Aula", roomFields(), roomIndexes());
  writeRaw(dir / "aula.mdx", "old index");
  create("AULA.dbf", roomFields(), {fieldIndex("ABREV")});
  // The file keeps the case it was first created with, and the leftover aula.mdx is removed.
  EXPECT_TRUE(fs::exists(dir / "Aula.dbf"));
  EXPECT_FALSE(fs::exists(dir / "AULA.dbf"));
  EXPECT_FALSE(fs::exists(dir / "aula.mdx"));
  auto reopened = opened("aula", "ABREV");
  EXPECT_TRUE(reopened->isEmpty());
  // Creating again replaces the tags as well: of the three earlier ones only ABREV is left.
  EXPECT_EQ(reopened->indexDefs(), (std::vector<IndexDef>{fieldIndex("ABREV")}));
}

TEST(SessionTest, AliasesPointAtFoldersFoundWithoutRegardToCase) {
  TempFolder dir;
  fs::create_directories(dir / "Plantillas" / "General");
  fs::create_directories(dir / "Plantillas" / "Otra");
  Session session;
  session.setAlias("Palvex", dir.path());
  // Given in lower case, while the folders on disk have capitals; folderOf must return the path as
  // it is on disk.
  session.setAlias("PalvexPl", dir / "plantillas" / "general");
  EXPECT_EQ(session.folderOf("PALVEXPL"), dir / "Plantillas" / "General");
  // A name that is no alias is a folder.
  EXPECT_EQ(session.folderOf(dir.path().native() + "/PLANTILLAS"), dir / "Plantillas");

  {
    Table nomAsg(session);
    nomAsg.setDatabaseName("PalvexPl");
    nomAsg.setTableName("NomAsgpl.dbf");
    nomAsg.createTable({characterField("ABREV", 4)}, {fieldIndex("ABREV")});
  }
  EXPECT_TRUE(fs::exists(dir / "Plantillas" / "General" / "NomAsgpl.dbf"));

  // Setting an alias again, in any case, points it at the new folder. Nothing was created in Otra,
  // so finding no table proves that General is no longer used.
  session.setAlias("palvexpl", dir / "Plantillas" / "Otra");
  Table elsewhere(session);
  elsewhere.setDatabaseName("PalvexPl");
  elsewhere.setTableName("nomasgpl");
  EXPECT_FALSE(elsewhere.exists());
}

TEST(SessionTest, TagsOfAFileMadeByAnotherRunAreDeclaredBeforeOpening) {
  TempFolder dir;
  {
    // The session sits in its own block and is gone before the next one starts, so only the files
    // on disk carry over.
    Session first;
    first.setAlias("PalvexPl", dir.path());
    Table made(first);
    made.setDatabaseName("PalvexPl");
    made.setTableName("NivCurPl");
    made.createTable({characterField("NIVCUR", 8)}, {fieldIndex("NIVCUR")});
    made.open();
    appendRow(made, {{"NIVCUR", "2ESO"}});
    appendRow(made, {{"NIVCUR", "1ESO"}});
  }
  Session later;
  later.setAlias("PalvexPl", dir.path());
  Table t(later);
  t.setDatabaseName("PalvexPl");
  t.setTableName("nivcurpl");
  t.setIndexName("NIVCUR");
  // The file holds NIVCUR as a field, but this session has not been told of a tag on it, so
  // opening with that tag fails.
  EXPECT_NE(errorOf([&] { t.open(); }).find("no tiene el índice NIVCUR"), std::string::npos);

  later.declareIndexes("PalvexPl", "NIVCURPL.DBF", {fieldIndex("NIVCUR")});
  t.open();
  EXPECT_EQ(column(t, "NIVCUR"), (Strings{"1ESO", "2ESO"}));
  // The declaration is checked against the fields of the table, so a tag on an unknown field fails
  // right here and not at a later open.
  EXPECT_NE(
      errorOf([&] { later.declareIndexes("PalvexPl", "nivcurpl", {fieldIndex("NADA")}); }).find("usa el campo NADA"),
      std::string::npos);
}

}  // namespace
}  // namespace platform::dbase::test
