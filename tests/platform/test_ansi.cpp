#include "platform/text/ansi.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>

namespace platform {
namespace {

// Every (lower, upper) pair of CP1252 letters, taken once from Python's
// Unicode case mapping over the cp1252 codec (single characters only).
constexpr std::array<std::array<unsigned char, 2>, 60> kCodecPairs = {{
    {0x61, 0x41}, {0x62, 0x42}, {0x63, 0x43}, {0x64, 0x44}, {0x65, 0x45}, {0x66, 0x46}, {0x67, 0x47},
    {0x68, 0x48}, {0x69, 0x49}, {0x6A, 0x4A}, {0x6B, 0x4B}, {0x6C, 0x4C}, {0x6D, 0x4D}, {0x6E, 0x4E},
    {0x6F, 0x4F}, {0x70, 0x50}, {0x71, 0x51}, {0x72, 0x52}, {0x73, 0x53}, {0x74, 0x54}, {0x75, 0x55},
    {0x76, 0x56}, {0x77, 0x57}, {0x78, 0x58}, {0x79, 0x59}, {0x7A, 0x5A}, {0x9A, 0x8A}, {0x9C, 0x8C},
    {0x9E, 0x8E}, {0xE0, 0xC0}, {0xE1, 0xC1}, {0xE2, 0xC2}, {0xE3, 0xC3}, {0xE4, 0xC4}, {0xE5, 0xC5},
    {0xE6, 0xC6}, {0xE7, 0xC7}, {0xE8, 0xC8}, {0xE9, 0xC9}, {0xEA, 0xCA}, {0xEB, 0xCB}, {0xEC, 0xCC},
    {0xED, 0xCD}, {0xEE, 0xCE}, {0xEF, 0xCF}, {0xF0, 0xD0}, {0xF1, 0xD1}, {0xF2, 0xD2}, {0xF3, 0xD3},
    {0xF4, 0xD4}, {0xF5, 0xD5}, {0xF6, 0xD6}, {0xF8, 0xD8}, {0xF9, 0xD9}, {0xFA, 0xDA}, {0xFB, 0xDB},
    {0xFC, 0xDC}, {0xFD, 0xDD}, {0xFE, 0xDE}, {0xFF, 0x9F},
}};

// Bytes not in a pair, sharp s, micro and the multiplication and division
// signs among them, map to themselves both ways.
TEST(AnsiCaseTest, EveryByteMapsAsTheCodecPairsSay) {
  std::map<int, int> upper, lower;
  for (const auto& [l, u] : kCodecPairs) {
    upper[l] = u;
    lower[u] = l;
  }
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    EXPECT_EQ(ansiUpper(c), upper.contains(b) ? upper[b] : b) << "byte " << b;
    EXPECT_EQ(ansiLower(c), lower.contains(b) ? lower[b] : b) << "byte " << b;
  }
}

TEST(AnsiCaseTest, StringsAndBuffers) {
  // "Árbol ñandú straße µ ÿ" in CP1252
  const std::string mixed = "\xC1rbol \xF1" "and\xFA stra\xDF" "e \xB5 \xFF";
  EXPECT_EQ(ansiUpper(mixed), "\xC1RBOL \xD1" "AND\xDA STRA\xDF" "E \xB5 \x9F");
  EXPECT_EQ(ansiLower(mixed), "\xE1rbol \xF1" "and\xFA stra\xDF" "e \xB5 \xFF");

  char buffer[] = "\xE9t\xE9\0resto";  // stops at the first NUL
  ansiUpperInPlace(buffer);
  EXPECT_EQ(std::memcmp(buffer, "\xC9T\xC9\0resto", sizeof buffer), 0);
}

TEST(AnsiCaseTest, CompareNoCase) {
  const struct {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"", "", 0},
      {"abc", "ABC", 0},
      {"\xF1" "and\xFA", "\xD1" "AND\xDA", 0},  // ñandú / ÑANDÚ
      {"\xFF", "\x9F", 0},                       // ÿ / Ÿ
      {"a", "b", -1},
      {"ab", "A", 1},                            // the shorter prefix first
      {"Z", "\xE1", -1},                         // bytes compare unsigned: Z < á
      {"\xE9", "E", 1},                          // é is not e
      {"stra\xDF" "e", "STRASSE", 1},            // ß has no capital to meet
  };
  for (const auto& c : cases) {
    const int got = ansiCompareNoCase(c.a, c.b);
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
    EXPECT_EQ(ansiEqualNoCase(c.a, c.b), c.sign == 0) << c.a << " vs " << c.b;
  }
}

}  // namespace
}  // namespace platform
