// The cursor, editing, record events and the silent abort.

#include <functional>
#include <string>
#include <vector>

#include "support.h"

namespace platform::dbase::test {
namespace {

// N is set differently in each row the fixture adds, so it gives a second sort order beside ABREV.
std::vector<FieldDef> teacherFields() {
  return {smallIntegerField("N"),      smallIntegerField("ID"),      characterField("NOMBRE", 80),
          characterField("ABREV", 10), smallIntegerField("MAXHDIA"), characterField("DEPART", 40)};
}

// Each index is asked for by the name of its field: the tests open with ABREV and later switch to
// N.
std::vector<IndexDef> teacherIndexes() {
  return {fieldIndex("N"), fieldIndex("ABREV"), fieldIndex("NOMBRE"), fieldIndex("DEPART")};
}

// The rows go in as C, A, B with N 20, 30, 10, so record order (C, A, B), ABREV order (A, B, C)
// and N order (B, C, A) all differ, and a cursor that follows the wrong one shows up at once.
class TableTest : public DbaseTest {
 protected:
  void SetUp() override {
    create("Prof", teacherFields(), teacherIndexes());
    // Created as "Prof" and opened as "prof" here and "PROF" further down: the case of a table's
    // name must not matter.
    t = opened("prof", "ABREV");
    appendRow(*t, {{"N", "20"}, {"ABREV", "C"}});
    appendRow(*t, {{"N", "30"}, {"ABREV", "A"}});
    appendRow(*t, {{"N", "10"}, {"ABREV", "B"}});
  }

  std::string current() { return t->field("ABREV").asString(); }

  std::unique_ptr<Table> t;
};

TEST_F(TableTest, CursorWalksTheActiveOrderWithBofEofAndBookmarks) {
  t->first();
  EXPECT_EQ(current(), "A");
  EXPECT_TRUE(t->bof());
  // The record number is the place in the file, not in the active order: A comes first by ABREV
  // but was appended second.
  EXPECT_EQ(t->recordNumber(), 2u);
  t->next();
  EXPECT_EQ(current(), "B");
  EXPECT_FALSE(t->bof());
  const Bookmark b = t->bookmark();
  t->next();
  // The first of the two calls goes from B to C; this one finds no further row, stays on C and
  // raises eof.
  t->next();
  EXPECT_EQ(current(), "C");
  EXPECT_TRUE(t->eof());
  // From C only two rows lie before the cursor, so the move stops at A and returns the distance
  // really covered, -2 and not -5.
  EXPECT_EQ(t->moveBy(-5), -2);
  EXPECT_EQ(current(), "A");
  EXPECT_TRUE(t->bof());
  EXPECT_TRUE(t->goToBookmark(b));
  EXPECT_EQ(current(), "B");
  // currentRow counts from zero in the active order, so B, second by ABREV, is 1.
  EXPECT_EQ(t->currentRow(), 1);
  t->last();
  EXPECT_TRUE(t->eof());
  EXPECT_EQ(current(), "C");

  t->setIndexName("");  // record order; the cursor stays on its row
  EXPECT_EQ(current(), "C");
  EXPECT_EQ(column(*t, "ABREV"), (std::vector<std::string>{"C", "A", "B"}));
  // Index names ignore case too: "n" finds N, and 10, 20, 30 give B, C, A.
  t->setIndexName("n");
  EXPECT_EQ(column(*t, "ABREV"), (std::vector<std::string>{"B", "C", "A"}));
}

TEST_F(TableTest, EventsFireInTheirOrder) {
  std::vector<std::string> log;
  // The name is captured by value because the parameter is gone by the time the handler runs; the
  // log is held by reference and must outlive the table's use of the handlers.
  const auto logs = [&](const char* name) { return [&log, name](Table&) { log.push_back(name); }; };
  t->events.beforeInsert = logs("beforeInsert");
  t->events.onNewRecord = logs("onNewRecord");
  t->events.afterInsert = logs("afterInsert");
  t->events.beforePost = logs("beforePost");
  t->events.afterPost = logs("afterPost");
  t->events.beforeDelete = logs("beforeDelete");
  t->events.afterDelete = logs("afterDelete");
  t->events.beforeCancel = logs("beforeCancel");
  t->events.afterCancel = logs("afterCancel");
  t->events.afterScroll = logs("afterScroll");
  t->events.fieldChange = [&](Table& table, int field) { log.push_back("change " + table.fieldDef(field).name); };

  // The steps share one table and depend on their order: the row D appended and posted in the
  // first three is the one edited and left in the fourth, and the move back then puts the cursor
  // on C, which the delete removes.
  const struct {
    const char* what;
    std::function<void()> action;
    std::vector<std::string> events;
  } steps[] = {
      {"append", [&] { t->append(); }, {"beforeInsert", "onNewRecord", "afterInsert", "afterScroll"}},
      {"set", [&] { t->field("ABREV").setString("D"); }, {"change ABREV"}},
      {"post", [&] { t->post(); }, {"beforePost", "afterPost"}},
      {"edit and cancel",
       [&] {
         t->edit();
         t->field("N").setInteger(1);
         t->cancel();
       },
       {"change N", "beforeCancel", "afterCancel"}},
      {"move", [&] { t->prior(); }, {"afterScroll"}},
      {"delete", [&] { t->deleteRecord(); }, {"beforeDelete", "afterDelete", "afterScroll"}},
      {"move past the end",
       [&] {
         // Two calls but a single afterScroll, so a handler can't count on one event for each
         // cursor call.
         t->last();
         t->next();
       },
       {"afterScroll"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    log.clear();
    step.action();
    EXPECT_EQ(log, step.events);
  }
  EXPECT_EQ(column(*t, "ABREV"), (std::vector<std::string>{"A", "B", "D"}));
}

// Which event aborts, what is tried, and what must hold afterwards.
struct Aborted {
  const char* what;
  // A pointer to member lets one loop put the throwing handler into whichever slot the case names.
  TableEvents::Handler TableEvents::*event;
  std::function<bool(Table&)> action;
  // Browse where the operation never began; Insert or Edit where only the post was refused and the
  // row is still open.
  Table::State state;
};

TEST_F(TableTest, AbortCancelsTheOperationAndLeavesTheTableAsItWas) {
  const auto newRow = [](Table& table) {
    if (!table.append()) return false;
    table.field("ABREV").setString("Z");
    return table.post();
  };
  const auto editRow = [](Table& table) {
    table.edit();
    table.field("ABREV").setString("Y");
    return table.post();
  };
  const std::vector<Aborted> cases = {
      {"before insert", &TableEvents::beforeInsert, [](Table& table) { return table.append(); }, Table::State::Browse},
      {"on new record", &TableEvents::onNewRecord, [](Table& table) { return table.append(); }, Table::State::Browse},
      {"before post of a new row", &TableEvents::beforePost, newRow, Table::State::Insert},
      {"before post of an edit", &TableEvents::beforePost, editRow, Table::State::Edit},
      {"before delete", &TableEvents::beforeDelete, [](Table& table) { return table.deleteRecord(); },
       Table::State::Browse},
  };
  // A second Table on the same file, so the check doesn't rest on what the first one holds in
  // memory.
  auto other = opened("PROF", "ABREV");  // sees what reaches the file
  for (const Aborted& c : cases) {
    SCOPED_TRACE(c.what);
    t->events = {};
    bool newRecordRan = false;
    // Must be set before the throwing handler: in the "on new record" case both use the same slot
    // and the later one has to win.
    t->events.onNewRecord = [&](Table&) { newRecordRan = true; };
    t->events.*c.event = [](Table&) { throw Abort(); };
    ASSERT_TRUE(t->findKey("B"));

    // The Abort thrown by the handler must not come out of the call; the caller only sees false.
    EXPECT_FALSE(c.action(*t));

    EXPECT_EQ(t->state(), c.state);
    // Holds in the Insert case too: a row not yet posted isn't counted.
    EXPECT_EQ(t->recordCount(), 3);
    EXPECT_EQ(column(*other, "ABREV"), (std::vector<std::string>{"A", "B", "C"}));
    // beforeInsert runs ahead of the new-record rule, so refusing there must keep the rule from
    // running.
    if (c.event == &TableEvents::beforeInsert) {
      EXPECT_FALSE(newRecordRan);
    }
    if (c.state == Table::State::Browse) {
      EXPECT_EQ(current(), "B");
    } else {
      EXPECT_NE(current(), "B");  // the typed value is kept for the user to fix
      t->events = {};
      // Closes the pending row or edit, so the next case starts from Browse.
      ASSERT_TRUE(t->cancel());
    }
  }
}

TEST_F(TableTest, AnExceptionInTheNewRecordRuleDropsTheRowAndReachesTheCaller) {
  // Standing on C before the append lets the last check show that the cursor came back to where it
  // was.
  t->last();
  t->events.onNewRecord = [](Table& table) {
    table.field("ABREV").setString("X");
    // N is a numeric field, so this text raises the Error; unlike Abort, it has to pass through
    // append to the caller.
    table.field("N").setString("no es número");
  };
  EXPECT_THROW(t->append(), Error);
  EXPECT_EQ(t->state(), Table::State::Browse);
  EXPECT_EQ(t->recordCount(), 3);
  EXPECT_EQ(current(), "C");
}

TEST_F(TableTest, LeavingARowPostsWhatWasTypedAndDropsAnUntouchedRow) {
  // Defaults from the new-record rule are not typing.
  t->events.onNewRecord = [](Table& table) { table.field("N").setInteger(99); };
  ASSERT_TRUE(t->append());
  // Moving away drops the row although the rule had put 99 in N, so the count stays 3.
  t->first();
  EXPECT_EQ(t->recordCount(), 3);

  ASSERT_TRUE(t->append());
  t->field("ABREV").setString("D");
  // This time ABREV was typed, so the same move posts the row, with the default 99 still in N.
  t->first();
  EXPECT_EQ(t->state(), Table::State::Browse);
  EXPECT_EQ(column(*t, "ABREV"), (std::vector<std::string>{"A", "B", "C", "D"}));
  ASSERT_TRUE(t->findKey("D"));
  EXPECT_EQ(t->field("N").asInteger(), 99);
}

TEST_F(TableTest, NewRecordRuleMayGiveUpByMovingOrPostAtOnce) {
  // A full table: the rule moves to the first row and no row is added.
  t->events.onNewRecord = [](Table& table) { table.first(); };
  t->last();
  // The rule runs inside append, and its first() leaves the untouched new row, which drops it;
  // append must then not go on as if it were inserting.
  t->append();
  EXPECT_EQ(t->state(), Table::State::Browse);
  EXPECT_EQ(t->recordCount(), 3);
  EXPECT_EQ(current(), "A");

  // The department-line rule: post at once, then back into edit mode.
  t->events.onNewRecord = [](Table& table) {
    table.field("ABREV").setString("E");
    table.post();
    table.edit();
  };
  ASSERT_TRUE(t->append());
  EXPECT_EQ(t->state(), Table::State::Edit);
  EXPECT_EQ(current(), "E");
  // Opened while the first table is still in Edit, it already sees E because the rule posted it.
  auto other = opened("prof", "ABREV");
  EXPECT_EQ(column(*other, "ABREV"), (std::vector<std::string>{"A", "B", "C", "E"}));
}

TEST_F(TableTest, DeletingMovesToTheNextRowOrTheLastAtTheEnd) {
  ASSERT_TRUE(t->findKey("B"));
  ASSERT_TRUE(t->deleteRecord());
  EXPECT_EQ(current(), "C");
  EXPECT_FALSE(t->eof());
  // C was the last row, so there is no next one: the cursor falls back to A and eof is raised.
  ASSERT_TRUE(t->deleteRecord());
  EXPECT_EQ(current(), "A");
  EXPECT_TRUE(t->eof());
  ASSERT_TRUE(t->deleteRecord());
  EXPECT_TRUE(t->isEmpty());
  EXPECT_TRUE(t->bof() && t->eof());
  // With no rows a field reads as empty text, while deleting is an error and not a plain false.
  EXPECT_EQ(current(), "");
  EXPECT_NE(errorOf([&] { t->deleteRecord(); }).find("No hay ningún registro"), std::string::npos);
  // Editing an empty table starts a new row.
  ASSERT_TRUE(t->edit());
  EXPECT_EQ(t->state(), Table::State::Insert);
}

TEST_F(TableTest, OpeningNeedsAnExistingFileAndAKnownIndex) {
  const std::string missing = errorOf([&] { opened("nada"); });
  EXPECT_NE(missing.find("No se encuentra la tabla nada.dbf"), std::string::npos) << missing;
  // table() only builds the object, so open() can fail on its own and the object can still be
  // asked whether it is active.
  auto wrongIndex = table("prof", "TNCG");
  const std::string unknown = errorOf([&] { wrongIndex->open(); });
  EXPECT_NE(unknown.find("no tiene el índice TNCG"), std::string::npos) << unknown;
  EXPECT_FALSE(wrongIndex->active());
  t->close();
  EXPECT_NE(errorOf([&] { t->field("ABREV"); }).find("no está abierta"), std::string::npos);
}

}  // namespace
}  // namespace platform::dbase::test
