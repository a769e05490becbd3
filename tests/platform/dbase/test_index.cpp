// Index tags, lookups, filters, ranges and master links.

#include <string>
#include <vector>

#include "support.h"

namespace platform::dbase::test {
namespace {

using Strings = std::vector<std::string>;

// Checks how an index tag decides which rows a table shows, in what order, and where a lookup
// leaves the cursor. Each test builds a table with its tags, opens it on one of them, adds rows
// out of order and compares a column read in tag order with the expected list. Filters, key ranges
// and a master table's current row then narrow the rows shown, and those limits are tested against
// edits made both through the same table and through a second one open on the same file. The steps
// inside a test build on each other, so their order matters.
class IndexTest : public DbaseTest {};

// --- Tags ---------------------------------------------------------------------------------

TEST_F(IndexTest, ExpressionTagComparesEachFieldPaddedToItsWidth) {
  // The TNCG key is the four fields joined at full width, 1+5+3+1 = 10 characters. T, ESO, 1, A
  // gives "TESO  1  A".
  create("Grup",
         {smallIntegerField("N"), characterField("ABREV", 10), characterField("TURNO", 1), characterField("NIVEL", 5),
          characterField("CURSO", 3), characterField("GRUPO", 1)},
         {fieldIndex("N"), fieldIndex("ABREV"), expressionIndex("TNCG", "TURNO+NIVEL+CURSO+GRUPO")});
  auto t = opened("grup", "TNCG");
  const struct {
    const char* abrev;
    const char* turno;
    const char* nivel;
    const char* curso;
    const char* grupo;
  } groups[] = {
      {"T1", "T", "ESO", "1", "A"}, {"M3", "M", "ESO", "2", "A"}, {"MB", "M", "BACH", "1", "B"},
      {"MZ", "M", "ES", "Z", "A"},  {"M1", "M", "ESO", "1", "A"}, {"M1b", "M", "ESO", "1", "B"},
  };
  for (const auto& g : groups) {
    appendRow(*t, {{"ABREV", g.abrev}, {"TURNO", g.turno}, {"NIVEL", g.nivel}, {"CURSO", g.curso}, {"GRUPO", g.grupo}});
  }
  // "ES" padded sorts before "ESO", although "MESZA" would follow "MESO1A".
  EXPECT_EQ(column(*t, "ABREV"), (Strings{"MB", "MZ", "M1", "M1b", "M3", "T1"}));

  // A lookup on an expression tag needs the padding too: "M", "ESO" filled to 5, "1" filled to 3,
  // "B".
  EXPECT_TRUE(t->findKey("MESO  1  B"));
  EXPECT_EQ(t->field("ABREV").asString(), "M1b");
  // Without the padding the key matches no row, and the failed lookup leaves the cursor on M1b, as
  // the next check shows.
  EXPECT_FALSE(t->findKey("MESO1B"));
  EXPECT_EQ(t->field("ABREV").asString(), "M1b");

  ASSERT_TRUE(t->findKey("MES   Z  A"));
  ASSERT_TRUE(t->edit());
  // The key turns from "MES   Z  A" into "MFP   Z  A", so posting must move MZ behind the ESO
  // rows, yet still before the T shift.
  t->field("NIVEL").setString("FP");
  ASSERT_TRUE(t->post());
  EXPECT_EQ(column(*t, "ABREV"), (Strings{"MB", "M1", "M1b", "M3", "MZ", "T1"}));
}

TEST_F(IndexTest, DescendingTagPutsTheLargestFirstAndEqualKeysInRecordOrder) {
  create("infoprof", {smallIntegerField("NUM"), characterField("PROF", 10), floatField("PUESTAS")},
         {fieldIndex("NUM"), fieldIndex("PROF"), descendingIndex("PUESTAS")});
  auto t = opened("infoprof", "PUESTAS");
  // Naming std::pair on the first element fixes the element type; the braced elements after it are
  // converted to that type.
  for (const auto& [prof, puestas] : {std::pair{"P1", "3.5"}, {"P2", "10"}, {"P3", "-1"}, {"P4", "10"}, {"P5", ""}}) {
    appendRow(*t, {{"PROF", prof}, {"PUESTAS", puestas}});
  }
  // P2 and P4 share the key 10 and stay in the order they were added, though the tag runs
  // downwards. P5, left blank, sorts between 3.5 and -1.
  EXPECT_EQ(column(*t, "PROF"), (Strings{"P2", "P4", "P1", "P5", "P3"}));
  ASSERT_TRUE(t->findKey(10.0));
  EXPECT_EQ(t->field("PROF").asString(), "P2");
  // Nearest means the first row at or after the key in the tag's own direction: going down from 5
  // that is 3.5, not 10.
  t->findNearest(5);
  EXPECT_EQ(t->field("PROF").asString(), "P1");
  // Both ends belong to the range: the two rows with 10 are in, and so is the blank P5, which
  // counts as 0. Only -1 falls outside.
  t->setRange(10, 0);  // from high to low, as the tag runs
  EXPECT_EQ(column(*t, "PROF"), (Strings{"P2", "P4", "P1", "P5"}));
}

TEST_F(IndexTest, NumericTagOrdersByValueAndLooksUpNumbers) {
  create("inciden.dbf", {integerField("NASIG"), characterField("TEXTO", 200)}, {fieldIndex("NASIG")});
  auto t = opened("INCIDEN", "NASIG");
  // The incidences writer: one row per line, looked up before it appends.
  const auto report = [&](int line, const std::string& text) {
    // This check alone keeps lines unique, since the tag itself takes equal keys, as the other
    // tests show.
    if (t->findKey(line)) return;
    appendRow(*t, {{"NASIG", std::to_string(line)}, {"TEXTO", text}});
  };
  // The second 2 and the second 10 are found and skipped, so six calls leave four rows.
  for (const int line : {10, 2, 30, -5, 2, 10}) report(line, "sin profesor " + std::to_string(line));
  ASSERT_TRUE(t->append());
  ASSERT_TRUE(t->post());  // an empty number keys as 0
  // As text "10" would come before "2"; the order by value shows that the keys are compared as
  // numbers, with the negative one first.
  EXPECT_EQ(column(*t, "NASIG"), (Strings{"-5", "", "2", "10", "30"}));
  // Text is accepted as a key on a numeric tag when it reads as a number; a word such as the one
  // below raises an error instead of merely not being found.
  EXPECT_TRUE(t->findKey("30"));
  EXPECT_EQ(t->field("TEXTO").asString(), "sin profesor 30");
  EXPECT_NE(errorOf([&] { t->findKey("treinta"); }).find("es numérico"), std::string::npos);
}

TEST_F(IndexTest, EveryComponentsTagsFollowTheOthersChanges) {
  create("prof", {smallIntegerField("N"), characterField("ABREV", 10)}, {fieldIndex("N"), fieldIndex("ABREV")});
  // Two tables on one file, each with its own active tag. File and tag names are given in another
  // case on purpose, since they must still match.
  auto byN = opened("prof", "N");
  auto byAbrev = opened("PROF.DBF", "abrev");
  appendRow(*byN, {{"N", "10"}, {"ABREV", "ROS"}});
  appendRow(*byN, {{"N", "20"}, {"ABREV", "ALV"}});
  appendRow(*byAbrev, {{"N", "15"}, {"ABREV", "GIL"}});
  EXPECT_EQ(column(*byN, "ABREV"), (Strings{"ROS", "GIL", "ALV"}));
  EXPECT_EQ(column(*byAbrev, "ABREV"), (Strings{"ALV", "GIL", "ROS"}));

  ASSERT_TRUE(byN->findKey(10));
  ASSERT_TRUE(byN->edit());
  // Only ABREV changes, so byN keeps its order while byAbrev must move the row from last place
  // (ROS) to first (AAA).
  byN->field("ABREV").setString("AAA");
  ASSERT_TRUE(byN->post());
  EXPECT_EQ(column(*byAbrev, "ABREV"), (Strings{"AAA", "ALV", "GIL"}));

  ASSERT_TRUE(byAbrev->findKey("GIL"));
  ASSERT_TRUE(byAbrev->deleteRecord());
  EXPECT_EQ(column(*byN, "ABREV"), (Strings{"AAA", "ALV"}));
}

// --- Filters, ranges, lookups ---------------------------------------------------------

class LinesTest : public DbaseTest {
 protected:
  // By ASIG the rows run ING (4), LEN (2), MAT (1), MAT (3); the expected lists below follow from
  // that order. Rows 1 and 4 leave NCON blank.
  void SetUp() override {
    create("asig",
           {smallIntegerField("N"), characterField("ASIG", 10), characterField("GRUP", 10), characterField("PROF", 10),
            characterField("NCON", 3)},
           {fieldIndex("N"), fieldIndex("ASIG"), fieldIndex("GRUP"), fieldIndex("PROF")});
    lines = opened("asig", "ASIG");
    appendRow(*lines, {{"N", "1"}, {"ASIG", "MAT"}, {"GRUP", "1A"}, {"PROF", "P1"}});
    appendRow(*lines, {{"N", "2"}, {"ASIG", "LEN"}, {"GRUP", "1A"}, {"PROF", "P2"}, {"NCON", "005"}});
    appendRow(*lines, {{"N", "3"}, {"ASIG", "MAT"}, {"GRUP", "1B"}, {"PROF", "P1"}, {"NCON", "005"}});
    appendRow(*lines, {{"N", "4"}, {"ASIG", "ING"}, {"GRUP", "1B"}, {"PROF", "P3"}});
  }

  // The filter keeps the field name as a bare pointer, so pass a string literal or something that
  // outlives the filter; the value is held as a string of its own.
  static RecordFilter fieldIs(const char* field, std::string value) {
    return [field, value](const RecordView& r) { return r.asString(field) == value; };
  }

  std::unique_ptr<Table> lines;
};

TEST_F(LinesTest, FilterShowsMatchingRowsAndFollowsEveryPost) {
  lines->setFilter(fieldIs("PROF", "P1"));
  EXPECT_EQ(column(*lines, "N"), (Strings{"1", "3"}));
  EXPECT_TRUE(lines->filtered());

  // The quick filter of the lines: ASIG='MAT' AND NCON='005'.
  lines->setFilter([](const RecordView& r) { return r.asString("ASIG") == "MAT" && r.asString("NCON") == "005"; });
  EXPECT_EQ(column(*lines, "N"), (Strings{"3"}));

  lines->setFilter(fieldIs("PROF", "P1"));
  // A second table edits row 4, which the filter on lines hides. Once its PROF becomes P1 it must
  // appear there, and ahead of the others because ING sorts first.
  auto other = opened("asig", "N");
  ASSERT_TRUE(other->findKey(4));
  ASSERT_TRUE(other->edit());
  other->field("PROF").setString("P1");
  ASSERT_TRUE(other->post());
  EXPECT_EQ(column(*lines, "N"), (Strings{"4", "1", "3"}));

  // A row edited out of the filter leaves, and the cursor goes to the next.
  ASSERT_TRUE(lines->findKey("ING"));
  ASSERT_TRUE(lines->edit());
  lines->field("PROF").setString("P9");
  ASSERT_TRUE(lines->post());
  // Row 4 no longer matches, leaving 1 and 3; the cursor takes the row that moved up into its
  // place.
  EXPECT_EQ(lines->recordCount(), 2);
  EXPECT_EQ(lines->field("N").asString(), "1");

  lines->clearFilter();
  EXPECT_EQ(lines->recordCount(), 4);
}

TEST_F(LinesTest, LookupsSeeOnlyTheRowsShown) {
  // The template rule: a subject may appear once per level and course.
  lines->setFilter(fieldIs("GRUP", "1B"));
  // LEN exists, but in group 1A, so with the filter on it counts as absent. MAT exists in both
  // groups and only row 3 can be found.
  EXPECT_FALSE(lines->findKey("LEN"));
  EXPECT_TRUE(lines->findKey("MAT"));
  EXPECT_EQ(lines->field("N").asString(), "3");
  lines->clearFilter();
  EXPECT_TRUE(lines->findKey("LEN"));
  EXPECT_TRUE(lines->findKey("MAT"));
  // With both MAT rows visible the lookup stops at the first in record order.
  EXPECT_EQ(lines->field("N").asString(), "1");

  EXPECT_TRUE(lines->locate([](const RecordView& r) { return r.asString("NCON") == "005"; }));
  EXPECT_EQ(lines->field("N").asString(), "2");
  // A locate without a match returns false and leaves the cursor on row 2, where the previous one
  // put it.
  EXPECT_FALSE(lines->locate([](const RecordView& r) { return r.asString("NCON") == "999"; }));
  EXPECT_EQ(lines->field("N").asString(), "2");

  // No key begins with K, so the cursor goes to the next one up: ING is below it, LEN above. Past
  // the last key, as with ZZZ, it rests on the last row.
  lines->findNearest("K");
  EXPECT_EQ(lines->field("ASIG").asString(), "LEN");
  lines->findNearest("ZZZ");
  EXPECT_EQ(lines->field("ASIG").asString(), "MAT");
}

TEST_F(LinesTest, RangeHoldsTheRowsOfOneKeyOnTheActiveTag) {
  lines->setIndexName("GRUP");
  lines->setRange("1A", "1A");
  EXPECT_EQ(column(*lines, "N"), (Strings{"1", "2"}));
  // Rows added while a range is set are sorted in or left out by their key: 5 has group 1A and
  // shows, 6 has 2A and is only counted after cancelRange.
  appendRow(*lines, {{"N", "5"}, {"ASIG", "FIS"}, {"GRUP", "1A"}});
  appendRow(*lines, {{"N", "6"}, {"ASIG", "QUI"}, {"GRUP", "2A"}});
  EXPECT_EQ(column(*lines, "N"), (Strings{"1", "2", "5"}));
  lines->cancelRange();
  EXPECT_EQ(lines->recordCount(), 6);

  lines->setIndexName("N");
  lines->setRange(2, 4);
  EXPECT_EQ(column(*lines, "N"), (Strings{"2", "3", "4"}));
  lines->setIndexName("ASIG");  // another tag drops the range
  EXPECT_EQ(lines->recordCount(), 6);

  lines->setIndexName("");
  // The bounds of a range are keys of the active tag, so without one the call raises an error.
  EXPECT_NE(errorOf([&] { lines->setRange("1A", "1A"); }).find("no tiene un índice activo"), std::string::npos);
}

// --- Master and detail --------------------------------------------------------------------

class TemplateTest : public DbaseTest {
 protected:
  // By NIVCUR the courses run 1BACH, 1ESO, 2ESO, not in the order they are added. The subjects are
  // added before the link is set, so they go in without a master row limiting them.
  void SetUp() override {
    create("NivCurPl", {characterField("NIVCUR", 8), characterField("NIVEL", 5), characterField("CURSO", 3)},
           {fieldIndex("NIVCUR")});
    create("AsigCurPl", {smallIntegerField("N"), characterField("NIVCUR", 8), characterField("ABREV", 4)},
           {fieldIndex("ABREV"), fieldIndex("NIVCUR"), fieldIndex("N")});
    courses = opened("nivcurpl", "NIVCUR");
    for (const char* c : {"1ESO", "2ESO", "1BACH"}) appendRow(*courses, {{"NIVCUR", c}});
    subjects = opened("asigcurpl", "NIVCUR");
    appendRow(*subjects, {{"NIVCUR", "1ESO"}, {"ABREV", "MAT"}});
    appendRow(*subjects, {{"NIVCUR", "1ESO"}, {"ABREV", "LEN"}});
    appendRow(*subjects, {{"NIVCUR", "2ESO"}, {"ABREV", "FIS"}});
    appendRow(*subjects, {{"NIVCUR", "1BACH"}, {"ABREV", "FIL"}});
    subjects->events.afterScroll = [this](Table&) { ++detailScrolls; };
    // The link matches the master's NIVCUR against the detail's active tag, which is why subjects
    // is opened on NIVCUR.
    subjects->setMasterLink(*courses, "NIVCUR");
  }

  // Declared before subjects so that it is destroyed after it: the detail is linked to this table
  // by reference.
  std::unique_ptr<Table> courses;
  std::unique_ptr<Table> subjects;
  int detailScrolls = 0;
};

TEST_F(TemplateTest, DetailShowsTheRowsOfTheMastersCurrentRow) {
  courses->first();
  EXPECT_EQ(column(*subjects, "ABREV"), (Strings{"FIL"}));
  // Drops what the setup, the first move and the column read may have counted, so that the next
  // check sees one master move cause exactly one detail scroll.
  detailScrolls = 0;
  courses->next();
  EXPECT_EQ(detailScrolls, 1);
  EXPECT_EQ(column(*subjects, "ABREV"), (Strings{"MAT", "LEN"}));

  // The template rule: a new subject takes the course of the master.
  subjects->events.onNewRecord = [this](Table& t) { t.field("NIVCUR").setString(courses->field("NIVCUR").asString()); };
  // Only ABREV is given; the handler above supplies 1ESO from the master, and that puts the new
  // row among those the detail shows.
  appendRow(*subjects, {{"ABREV", "ING"}});
  EXPECT_EQ(column(*subjects, "ABREV"), (Strings{"MAT", "LEN", "ING"}));

  // The master's field, while typed, already moves the detail.
  ASSERT_TRUE(courses->edit());
  courses->field("NIVCUR").setString("2ESO");
  EXPECT_EQ(column(*subjects, "ABREV"), (Strings{"FIS"}));
  ASSERT_TRUE(courses->cancel());
  // Cancelling puts the master's field back to 1ESO, and the detail returns to MAT, LEN and ING.
  EXPECT_EQ(subjects->recordCount(), 3);

  subjects->clearMasterLink();
  EXPECT_EQ(subjects->recordCount(), 5);
}

TEST_F(TemplateTest, DisabledControlsHoldTheDetailBackUntilEnabled) {
  courses->first();
  courses->disableControls();
  courses->next();
  courses->next();
  // The master has moved on to 2ESO by now, but the detail still shows the subject of 1BACH.
  // Enabling the controls brings it up to date in one go, without passing through 1ESO.
  EXPECT_EQ(column(*subjects, "ABREV"), (Strings{"FIL"}));
  courses->enableControls();
  EXPECT_EQ(column(*subjects, "ABREV"), (Strings{"FIS"}));
  // While the master is closed no row is held back.
  courses->close();
  EXPECT_EQ(subjects->recordCount(), 4);
}

}  // namespace
}  // namespace platform::dbase::test
