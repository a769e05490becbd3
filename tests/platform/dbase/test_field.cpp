// Reading and writing fields: conversions, empty values, and refusals.

#include <functional>
#include <string>
#include <vector>

#include "support.h"

namespace platform::dbase::test {
namespace {

class FieldTest : public DbaseTest {
 protected:
  void SetUp() override {
    create("campos", {smallIntegerField("POND"), integerField("NASIG"), floatField("HORA"), characterField("ABREV", 10),
                      characterField("COLOR", 10), logicalField("MARCA")});
    t = opened("campos");
    ASSERT_TRUE(t->append());
  }

  std::unique_ptr<Table> t;
};

struct Conversion {
  const char* what;
  const char* field;
  std::function<void(Field)> set;
  const char* asString;  // as read back after the post
};

TEST_F(FieldTest, ValuesAreStoredAsTheirFieldHoldsThem) {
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
    ASSERT_TRUE(t->edit());
    c.set(t->field(c.field));
    ASSERT_TRUE(t->post());
    EXPECT_EQ(t->field(c.field).asString(), c.asString);
  }
}

TEST_F(FieldTest, EmptyFieldsReadAsNullZeroAndFalse) {
  ASSERT_TRUE(t->post());
  for (const char* name : {"POND", "NASIG", "HORA", "ABREV", "MARCA"}) {
    SCOPED_TRACE(name);
    const Field f = t->field(name);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(f.asString(), "");
    EXPECT_EQ(f.asInteger(), 0);
    EXPECT_EQ(f.asFloat(), 0.0);
    EXPECT_FALSE(f.asBoolean());
  }
  ASSERT_TRUE(t->edit());
  t->field("COLOR").setString("255");
  t->field("MARCA").setBoolean(false);
  EXPECT_EQ(t->field("COLOR").asInteger(), 255);
  EXPECT_FALSE(t->field("MARCA").isNull());
  t->field("COLOR").clear();
  EXPECT_TRUE(t->field("COLOR").isNull());
}

TEST_F(FieldTest, RefusedValuesLeaveTheFieldAsItWas) {
  t->field("POND").setInteger(5);
  t->field("MARCA").setBoolean(true);
  t->field("ABREV").setString("MAT");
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
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_EQ(utf8(t->field(c.field).asString()), c.unchanged);
  }
}

TEST_F(FieldTest, FieldsAreFoundByNameWithoutRegardToCase) {
  EXPECT_EQ(t->fieldCount(), 6);
  EXPECT_EQ(t->findField("abrev"), 3);
  EXPECT_EQ(t->field("Abrev").def(), characterField("ABREV", 10));
  EXPECT_EQ(t->fieldDef(5), logicalField("MARCA"));
  EXPECT_FALSE(t->findField("TIPOCON"));
}

TEST_F(FieldTest, WritingNeedsEditOrInsertMode) {
  ASSERT_TRUE(t->post());
  const std::string message = errorOf([&] { t->field("POND").setInteger(1); });
  EXPECT_NE(message.find("no está en modo de edición"), std::string::npos) << message;
}

}  // namespace
}  // namespace platform::dbase::test
