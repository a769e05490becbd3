/*
 * Maps letter case and compares text through two 256-entry tables built at compile time.
 * makeCaseTables starts from identity, then overlays the letters that lie a fixed distance from
 * their capitals and the pairs that do not. The functions for single bytes, strings, buffers and
 * comparisons all end at these tables, so they agree on which bytes are letters.
 */
#include "platform/text/ansi.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace platform {
namespace {

struct CasePair {
  unsigned char lower;
  unsigned char upper;
};

// Letters outside the two contiguous runs.
constexpr std::array<CasePair, 4> kWindowsPairs = {{
    {0x9A, 0x8A},  // s with caron
    {0x9C, 0x8C},  // oe ligature
    {0x9E, 0x8E},  // z with caron
    {0xFF, 0x9F},  // y with diaeresis
}};

constexpr unsigned char kCaseDistance = 0x20;
constexpr unsigned char kFirstAccentedLower = 0xE0;
// Stops short of 0xFF: subtracting 0x20 there would give 0xDF, sharp s, so its pair is listed
// above instead.
constexpr unsigned char kLastAccentedLower = 0xFE;
constexpr unsigned char kDivisionSign = 0xF7;

constexpr bool isContiguousLower(std::size_t c) {
  const bool ascii = c >= 'a' && c <= 'z';
  const bool accented = c >= kFirstAccentedLower && c <= kLastAccentedLower && c != kDivisionSign;
  return ascii || accented;
}

struct CaseTables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};
};

constexpr CaseTables makeCaseTables() {
  CaseTables t;
  for (std::size_t c = 0; c < 256; ++c) {
    t.upper[c] = static_cast<unsigned char>(c);
    t.lower[c] = static_cast<unsigned char>(c);
  }
  for (std::size_t c = 0; c < 256; ++c) {
    if (!isContiguousLower(c)) continue;
    // For 0xE9, upper[0xE9] becomes 0xC9 and the next line sets lower[0xC9] to 0xE9.
    t.upper[c] = static_cast<unsigned char>(c - kCaseDistance);
    t.lower[c - kCaseDistance] = static_cast<unsigned char>(c);
  }
  for (const CasePair& p : kWindowsPairs) {
    t.upper[p.lower] = p.upper;
    t.lower[p.upper] = p.lower;
  }
  return t;
}

constexpr CaseTables kCase = makeCaseTables();

std::string mapBytes(std::string_view s, const std::array<unsigned char, 256>& table) {
  std::string out(s);
  // char may be signed, so without the inner cast a byte from 0x80 up could become a negative
  // index.
  for (char& ch : out) ch = static_cast<char>(table[static_cast<unsigned char>(ch)]);
  return out;
}

}  // namespace

unsigned char ansiUpper(unsigned char c) { return kCase.upper[c]; }
unsigned char ansiLower(unsigned char c) { return kCase.lower[c]; }

std::string ansiUpper(std::string_view s) { return mapBytes(s, kCase.upper); }
std::string ansiLower(std::string_view s) { return mapBytes(s, kCase.lower); }

void ansiUpperInPlace(char* s) {
  if (s == nullptr) return;
  for (; *s != '\0'; ++s) *s = static_cast<char>(ansiUpper(static_cast<unsigned char>(*s)));
}

int ansiCompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Folding to capitals settles where signs between the two cases sort: '_' (95) comes after
    // 'a', which is compared as 'A' (65).
    const int ua = ansiUpper(static_cast<unsigned char>(a[i]));
    const int ub = ansiUpper(static_cast<unsigned char>(b[i]));
    if (ua != ub) return ua - ub;
  }
  // Reached when the common part matches: "ab" against "ABC" gives -1.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool ansiEqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ansiCompareNoCase(a, b) == 0;
}

}  // namespace platform
