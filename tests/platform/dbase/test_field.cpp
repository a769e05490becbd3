// Reading and writing fields: conversions, empty values, and refusals.

#include <functional>
#include <string>
#include <vector>

#include "platform/dbase/fieldcodec.h"
#include "support.h"

namespace platform::dbase::test {
namespace {

// Puts values into fields in one form and reads them back in another, then does the same with
// bytes laid straight into the file. FieldTest starts its tests on a freshly appended row that is
// not yet posted, so they can set fields at once and must post to reach Browse. ForeignNumbersTest
// goes round the setters: it fills a table, closes it, overwrites field bytes on disk and opens it
// again. Those rows are read through RecordView, which either gives the value or throws
// UnreadableValue.
class FieldTest : public DbaseTest {
 protected:
  void SetUp() override {
    create("campos", {smallIntegerField("POND"), integerField("NASIG"), floatField("HORA"), characterField("ABREV", 10),
                      characterField("COLOR", 10), logicalField("MARCA")});
    t = opened("campos");
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // current row in Insert mode.
    ASSERT_TRUE(t->append());
  }

  std::unique_ptr<Table> t;
};

// The setter takes its Field by value and the write still shows in the table: a Field is a handle
// on the current row, not a copy of the value.
struct Conversion {
  const char* what;
  const char* field;
  std::function<void(Field)> set;
  const char* asString;  // as read back after the post
};

// The cases share one row and run in order, so a later case overwrites an earlier one: POND goes
// 42, then 3, and the emptied number must really remove that 3.
TEST_F(FieldTest, ValuesAreStoredAsTheirFieldHoldsThem) {
  // HORA keeps four decimals, so 12.345678 becomes 12.3457, and -0.00001 rounds to zero and must
  // lose its minus sign. ABREV holds ten characters, so the twelve typed lose "kl".
  const std::vector<Conversion> cases = {
      {"number typed with blanks", "POND", [](Field f) { f.setString(" 42 "); }, "42"},
      {"number typed with a comma", "HORA", [](Field f) { f.setString("3,5"); }, "3.5"},
      {"number rounded to the field's decimals", "HORA", [](Field f) { f.setFloat(12.345678); }, "12.3457"},
      {"integer field rounds", "POND", [](Field f) { f.setFloat(2.6); }, "3"},
      {"negative zero has no sign", "HORA", [](Field f) { f.setFloat(-0.00001); }, "0"},
      {"logical into a number", "NASIG", [](Field f) { f.setBoolean(true); }, "1"},
      {"number into text", "COLOR", [](Field f) { f.setInteger(16777215); }, "16777215"},
      {"float into text", "COLOR", [](Field f) { f.setFloat(0.5); }, "0.5"},
      {"text is cut to its width", "ABREV", [](Field f) { f.setString("abcdefghijkl"); }, "abcdefghij"},
      {"trailing blanks are not kept", "ABREV", [](Field f) { f.setString("  x  "); }, "  x"},
      {"logical typed in Spanish", "MARCA", [](Field f) { f.setString("S"); }, "T"},
      {"logical from zero", "MARCA", [](Field f) { f.setInteger(0); }, "F"},
      {"emptied number", "POND", [](Field f) { f.setString(""); }, ""},
  };
  for (const Conversion& c : cases) {
    SCOPED_TRACE(c.what);
    // On the first pass the row is still being inserted, and edit must return true there too;
    // later passes reopen the row that the previous post left in Browse.
    ASSERT_TRUE(t->edit());
    c.set(t->field(c.field));
    ASSERT_TRUE(t->post());
    EXPECT_EQ(t->field(c.field).asString(), c.asString);
  }
}

TEST_F(FieldTest, EmptyFieldsReadAsNullZeroAndFalse) {
  // Nothing was set since the append, so this posts a wholly empty row.
  ASSERT_TRUE(t->post());
  // COLOR is left out here because it is filled and cleared further down.
  for (const char* name : {"POND", "NASIG", "HORA", "ABREV", "MARCA"}) {
    SCOPED_TRACE(name);
    const Field f = t->field(name);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(f.asString(), "");
    // For ABREV this relies on empty text counting as 0; text such as "MAT" is refused as an
    // integer instead.
    EXPECT_EQ(f.asInteger(), 0);
    EXPECT_EQ(f.asFloat(), 0.0);
    EXPECT_FALSE(f.asBoolean());
  }
  ASSERT_TRUE(t->edit());
  t->field("COLOR").setString("255");
  // False is a stored value, not an absent one: the field must stop being null although asBoolean
  // gives the same answer before and after.
  t->field("MARCA").setBoolean(false);
  EXPECT_EQ(t->field("COLOR").asInteger(), 255);
  EXPECT_FALSE(t->field("MARCA").isNull());
  t->field("COLOR").clear();
  EXPECT_TRUE(t->field("COLOR").isNull());
}

// No case posts, so the three starting values live in the row being inserted, and the comparison
// shows that a refused setter did not touch that row halfway.
TEST_F(FieldTest, RefusedValuesLeaveTheFieldAsItWas) {
  t->field("POND").setInteger(5);
  t->field("MARCA").setBoolean(true);
  t->field("ABREV").setString("MAT");
  // POND is six characters wide, so the seven digits of 1234567 do not fit. The last two cases
  // write nothing; they check ABREV to show that a failed read or lookup changes nothing either.
  const struct {
    const char* what;
    std::function<void()> call;
    const char* message;
    const char* field;
    const char* unchanged;
  } cases[] = {
      {"too wide", [&] { t->field("POND").setInteger(1234567); }, "no cabe en el campo POND", "POND", "5"},
      {"not a number", [&] { t->field("POND").setString("abc"); }, "'abc' no es un número válido", "POND", "5"},
      {"not a logical", [&] { t->field("MARCA").setString("quizá"); }, "no es un valor lógico", "MARCA", "T"},
      {"text read as an integer", [&] { (void)t->field("ABREV").asInteger(); }, "como número entero", "ABREV", "MAT"},
      {"unknown field", [&] { t->field("NADA"); }, "no tiene el campo NADA", "ABREV", "MAT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = errorOf(c.call);
    // Part of the message is enough, so the wording around it may change without breaking the
    // case.
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_EQ(utf8(t->field(c.field).asString()), c.unchanged);
  }
}

TEST_F(FieldTest, FieldsAreFoundByNameWithoutRegardToCase) {
  EXPECT_EQ(t->fieldCount(), 6);
  // Positions count from 0 in the order given to create: POND 0, NASIG 1, HORA 2, ABREV 3, COLOR
  // 4, MARCA 5.
  EXPECT_EQ(t->findField("abrev"), 3);
  EXPECT_EQ(t->field("Abrev").def(), characterField("ABREV", 10));
  EXPECT_EQ(t->fieldDef(5), logicalField("MARCA"));
  EXPECT_FALSE(t->findField("TIPOCON"));
}

TEST_F(FieldTest, WritingNeedsEditOrInsertMode) {
  // The post leaves Insert for Browse; without it the setter below would be accepted.
  ASSERT_TRUE(t->post());
  const std::string message = errorOf([&] { t->field("POND").setInteger(1); });
  EXPECT_NE(message.find("no está en modo de edición"), std::string::npos) << message;
}

// Number fields as other dBASE programs write them: a table made here, its
// fields' bytes then written as each case says, read back by the layer and,
// where the case is a number, by dbfread.
class ForeignNumbersTest : public DbaseTest {
 protected:
  // A table "ajena" of one row per text, each text written into the field,
  // opened again.
  std::unique_ptr<Table> written(const char* field, const std::vector<std::string>& texts) {
    auto t = create("ajena", {smallIntegerField("NGRUPOSPRO"), floatField("HORAS")});
    t->open();
    // The ones are placeholders that give each text a valid row; the column not under test keeps
    // its 1.
    for (std::size_t i = 0; i < texts.size(); ++i) appendRow(*t, {{"NGRUPOSPRO", "1"}, {"HORAS", "1"}});
    // Closed before its file is changed from outside, so that opening it again reads the new
    // bytes.
    t->close();
    for (std::size_t i = 0; i < texts.size(); ++i) writeFieldBytes(dir.path() / "ajena.dbf", i, field, texts[i]);
    return opened("ajena");
  }
};

TEST_F(ForeignNumbersTest, NumbersOfOtherWritersReadAsTheirValues) {
  struct Case {
    std::string text;
    const char* field;
    double value;
    const char* dbfread;  // what the independent reader makes of it
  };
  const std::vector<Case> cases = {
      {"3", "NGRUPOSPRO", 3, "i3"},
      {"3     ", "NGRUPOSPRO", 3, "i3"},  // left-aligned
      {"-2", "NGRUPOSPRO", -2, "i-2"},
      {"+4", "NGRUPOSPRO", 4, "i4"},
      {"007", "NGRUPOSPRO", 7, "i7"},
      {"2.5", "HORAS", 2.5, "f2.5"},
      {"2,5", "HORAS", 2.5, "f2.5"},
      {".25", "HORAS", 0.25, "f0.25"},
      {"-0.7500", "HORAS", -0.75, "f-0.75"},
      {"12", "HORAS", 12, "i12"},
  };
  // Each case makes the table "ajena" anew with a single row, hence recordAt(0) and one record in
  // dbfread.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto t = written(c.field, {c.text});
    const RecordView row = t->recordAt(0);
    const std::string name = c.field;
    EXPECT_FALSE(row.isNull(name));
    EXPECT_EQ(row.asFloat(name), c.value);
    // Shown in the layer's own form, not as written: "007" reads as "7" and "-0.7500" as "-0.75".
    EXPECT_EQ(row.asString(name), codec::formatNumber(c.value));
    t->close();
    const ReaderView view = readWithDbfread(dir.path() / "ajena.dbf");
    ASSERT_EQ(view.records.size(), 1u);
    EXPECT_EQ(view.records[0][name == "NGRUPOSPRO" ? 0 : 1], c.dbfread);
  }
  // Blanks, or the NULs some writers pad with, are an empty value.
  auto t = written("NGRUPOSPRO", {"", std::string(kSmallIntegerWidth, '\0')});
  // Row 0 holds blanks and row 1 as many NULs as the field is wide.
  for (int row = 0; row < 2; ++row) {
    EXPECT_TRUE(t->recordAt(row).isNull("NGRUPOSPRO")) << row;
    EXPECT_EQ(t->recordAt(row).asInteger("NGRUPOSPRO"), 0) << row;
    EXPECT_EQ(t->recordAt(row).asString("NGRUPOSPRO"), "") << row;
  }
}

// What is no number of its field is refused by every value reader with the
// table, the field and the text, never taken as 0 or rounded; shown as it
// stands; and not null.
TEST_F(ForeignNumbersTest, UnreadableNumbersAreRefusedNamingTableFieldAndText) {
  struct Case {
    std::string text;
    const char* field;
    const char* shown;
  };
  // Several of these, such as 1e3, 0x1F and nan, are numbers to the C library's strtod, so the
  // field reader has to be stricter than that.
  const std::vector<Case> cases = {
      {"ab", "NGRUPOSPRO", "ab"},
      {"2.5", "NGRUPOSPRO", "2.5"},  // no decimals in the field: rounding would make it 3
      {"******", "NGRUPOSPRO", "******"},  // too wide for the writer: the value is lost
      {"1 2", "NGRUPOSPRO", "1 2"},
      {"- 2", "NGRUPOSPRO", "- 2"},
      {"-", "NGRUPOSPRO", "-"},
      {"1e3", "NGRUPOSPRO", "1e3"},
      {"0x1F", "NGRUPOSPRO", "0x1F"},
      {"0.12345", "HORAS", "0.12345"},  // more decimals than the field's four
      {"1.2.3", "HORAS", "1.2.3"},
      {".", "HORAS", "."},
      {"nan", "HORAS", "nan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto t = written(c.field, {c.text});
    const RecordView row = t->recordAt(0);
    const std::string name = c.field;
    const std::string message =
        "No se puede leer el campo " + name + " de la tabla ajena.dbf como número: '" + c.shown + "'.";
    EXPECT_EQ(errorOf([&] { (void)row.asInteger(name); }), message);
    EXPECT_EQ(errorOf([&] { (void)row.asFloat(name); }), message);
    EXPECT_EQ(errorOf([&] { (void)row.asBoolean(name); }), message);
    // errorOf hands back just the text of the error; catching the type here checks that table,
    // field and text can also be had separately.
    try {
      (void)row.asInteger(name);
      ADD_FAILURE() << "taken";
    } catch (const UnreadableValue& e) {
      EXPECT_EQ(e.table(), "ajena.dbf");
      EXPECT_EQ(e.field(), name);
      EXPECT_EQ(e.text(), c.shown);
    }
    // Null would mean an empty field, and a caller testing isNull first would then pass over the
    // damaged value.
    EXPECT_FALSE(row.isNull(name));
    EXPECT_EQ(row.asString(name), c.shown);
  }
}

}  // namespace
}  // namespace platform::dbase::test
