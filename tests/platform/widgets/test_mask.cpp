// Picture masks, on every mask the working tables use and on the syntax's
// corners.

#include "platform/widgets/mask.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/cp1252.h"

namespace platform::widgets {
namespace {

TEST(MaskTest, MatchesTheWholeTextAgainstThePicture) {
  const struct {
    const char* mask;
    const char* text;
    bool matches;
  } cases[] = {
      // The masks of the working tables.
      {"#[#][#]", "7", true},
      {"#[#][#]", "123", true},
      {"#[#][#]", "1234", false},
      {"#[#][#]", "", false},
      {"#[#][#]", "1a", false},
      {"*3[#,½]", "", true},
      {"*3[#,½]", "2½", true},
      {"*3[#,½]", "½½½", true},
      {"*3[#,½]", "12½1", false},
      {"*3[#,½]", "1.", false},
      {"*28[#,½,.]", "2.2.1½", true},
      {"*28[#,½,.]", "2,2", false},
      {"*28[#,(,),½,.]", "(2.2)1½", true},
      {"*28[#,(,),½,.]", "2-2", false},
      {"*14[#,½,.]", "12345678901234", true},
      {"*14[#,½,.]", "123456789012345", false},
      {"*14[#,(,),½,.]", "(1.1)", true},
      {"{ ,#}", " ", true},
      {"{ ,#}", "5", true},
      {"{ ,#}", "55", false},
      {"{ ,#}", "x", false},
      // Other pictures of the program's forms.
      {"#[#]", "12", true},
      {"#[#]", "123", false},
      {"{G,B}", "B", true},
      {"{G,B}", "g", false},
      {"{G,B}", "GB", false},
      // Literals, alternatives of several characters, any number of.
      {"##-##", "12-34", true},
      {"##-##", "12/34", false},
      {"{AB,C}#", "AB1", true},
      {"{AB,C}#", "A1", false},
      {"*#", "", true},
      {"*#", "2024", true},
      {"*#", "20x4", false},
      {"*2{#,[#]}", "12", true},
      {"", "anything at all", true},
      // Malformed pictures are read leniently.
      {"#]", "1]", true},
      {"[#", "1", true},
      {"#*", "1*", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " / " + c.text);
    EXPECT_EQ(MatchesMask(utf8ToCp1252(c.mask), utf8ToCp1252(c.text)), c.matches);
  }
}

TEST(MaskTest, LongRepeatedGroupsStayFast) {
  // A naive backtracking matcher takes exponential time on this.
  const std::string mask = "*200[#,##,###]x";
  EXPECT_FALSE(MatchesMask(mask, std::string(200, '1') + "y"));
  EXPECT_TRUE(MatchesMask(mask, std::string(200, '1') + "x"));
}

}  // namespace
}  // namespace platform::widgets
