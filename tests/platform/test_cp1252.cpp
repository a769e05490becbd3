#include "platform/text/cp1252.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace platform {
namespace {

using namespace std::string_view_literals;

// 0x80..0x9F as Python's cp1252 codec decodes them; the codec leaves 0x81,
// 0x8D, 0x8F, 0x90 and 0x9D undefined, and those keep their own value.
constexpr std::array<char32_t, 32> kCodecWindowsRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::string allBytes() {
  std::string s;
  for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
  return s;
}

TEST(Cp1252Test, TableAgreesWithAnIndependentCodec) {
  for (int b = 0; b < 256; ++b) {
    const bool windowsRange = b >= 0x80 && b <= 0x9F;
    const char32_t expected = windowsRange ? kCodecWindowsRange[b - 0x80] : static_cast<char32_t>(b);
    EXPECT_EQ(cp1252ToUnicode(static_cast<unsigned char>(b)), expected) << "byte " << b;
  }
}

TEST(Cp1252Test, EveryByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(unicodeToCp1252(cp1252ToUnicode(static_cast<unsigned char>(b))), b) << "byte " << b;
  }
  EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(allBytes())), allBytes());
}

TEST(Cp1252Test, KnownBytesInUtf8) {
  const struct {
    unsigned char byte;
    std::string_view utf8;
  } cases[] = {
      {0x41, "A"sv},
      {0x00, "\0"sv},
      {0x80, "\xE2\x82\xAC"sv},  // euro sign
      {0x9F, "\xC5\xB8"sv},      // Y with diaeresis
      {0xBD, "\xC2\xBD"sv},      // one half
      {0xF1, "\xC3\xB1"sv},      // n with tilde
      {0x81, "\xC2\x81"sv},      // undefined: kept as a C1 control
  };
  for (const auto& c : cases) {
    const std::string cp(1, static_cast<char>(c.byte));
    EXPECT_EQ(cp1252ToUtf8(cp), c.utf8) << "byte " << int(c.byte);
    EXPECT_EQ(utf8ToCp1252(c.utf8), cp) << "byte " << int(c.byte);
  }
}

TEST(Cp1252Test, CodePointsWithoutAByte) {
  // U+0080 is not 0x80: that byte is the euro sign.
  for (const char32_t c : {char32_t{0x80}, char32_t{0x9F}, char32_t{0x100}, char32_t{0x20AD}, char32_t{0x1F600}}) {
    EXPECT_EQ(unicodeToCp1252(c), -1) << "U+" << std::hex << static_cast<unsigned>(c);
  }
  EXPECT_EQ(utf8ToCp1252("a\xC2\x80" "b\xE6\x97\xA5\xF0\x9F\x98\x80" "c"), "a?b??c");
}

TEST(Cp1252Test, MalformedUtf8BecomesQuestionMarksWithoutSwallowingText) {
  const struct {
    const char* utf8;
    const char* cp1252;
  } cases[] = {
      {"\x80", "?"},                         // continuation without a lead
      {"\xFF" "a", "?a"},                    // a byte that never starts a sequence
      {"\xC3(", "?("},                       // lead byte cut short by ASCII
      {"\xE2\x82", "?"},                     // truncated at the end
      {"\xE2\x82" "A\xC3\xB1", "?A\xF1"},    // truncated, then good text
      {"\xC0\xAF", "?"},                     // overlong '/'
      {"\xE0\x80\xAF", "?"},                 // overlong '/' in three bytes
      {"\xED\xA0\x80", "?"},                 // UTF-16 surrogate
      {"\xF4\x90\x80\x80", "?"},             // beyond U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(utf8ToCp1252(c.utf8), c.cp1252) << "input " << c.utf8;
}

}  // namespace
}  // namespace platform
