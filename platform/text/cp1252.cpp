#include "platform/text/cp1252.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {
namespace {

constexpr unsigned char kFirstWindowsByte = 0x80;
constexpr unsigned char kLastWindowsByte = 0x9F;
constexpr char kReplacement = '?';

// 0x80..0x9F, where Windows-1252 departs from Latin-1. The undefined bytes
// keep their own value as a C1 control so that they survive a round trip.
constexpr std::array<char32_t, 32> kWindowsRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<char32_t, 256> makeToUnicode() {
  std::array<char32_t, 256> table{};
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<char32_t>(b);
  for (std::size_t i = 0; i < kWindowsRange.size(); ++i) table[kFirstWindowsByte + i] = kWindowsRange[i];
  return table;
}

constexpr std::array<char32_t, 256> kToUnicode = makeToUnicode();

// --- UTF-8 -----------------------------------------------------------------

constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

struct Decoded {
  bool valid;
  char32_t codePoint;
  std::size_t length;  // bytes consumed; at least 1
};

struct LeadByte {
  unsigned char mask;     // bits of the lead byte that belong to the code point
  std::size_t length;     // bytes in the whole sequence
  char32_t minimum;       // smallest code point this length may encode (no overlong forms)
};

// The sequence a lead byte opens; length 0 for a byte that cannot open one.
LeadByte leadByte(unsigned char b) {
  if (b < 0x80) return {0x7F, 1, 0};
  if ((b & 0xE0) == 0xC0) return {0x1F, 2, 0x80};
  if ((b & 0xF0) == 0xE0) return {0x0F, 3, 0x800};
  if ((b & 0xF8) == 0xF0) return {0x07, 4, 0x10000};
  return {0, 0, 0};
}

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes one sequence. A malformed one is consumed up to the first byte that
// does not continue it, so that the next character starts fresh.
Decoded decodeUtf8(std::string_view s, std::size_t at) {
  const auto lead = leadByte(static_cast<unsigned char>(s[at]));
  if (lead.length == 0) return {false, 0, 1};
  char32_t c = static_cast<unsigned char>(s[at]) & lead.mask;
  std::size_t used = 1;
  for (; used < lead.length; ++used) {
    if (at + used >= s.size()) return {false, 0, used};
    const auto b = static_cast<unsigned char>(s[at + used]);
    if (!isContinuation(b)) return {false, 0, used};
    c = (c << 6) | (b & 0x3F);
  }
  const bool inRange = c >= lead.minimum && c <= kMaxCodePoint;
  const bool surrogate = c >= kFirstSurrogate && c <= kLastSurrogate;
  return {inRange && !surrogate, c, used};
}

}  // namespace

char32_t cp1252ToUnicode(unsigned char b) { return kToUnicode[b]; }

int unicodeToCp1252(char32_t c) {
  const bool sameAsLatin1 = c < kFirstWindowsByte || (c > kLastWindowsByte && c <= 0xFF);
  if (sameAsLatin1) return static_cast<int>(c);
  for (std::size_t i = 0; i < kWindowsRange.size(); ++i) {
    if (kWindowsRange[i] == c) return static_cast<int>(kFirstWindowsByte + i);
  }
  return -1;
}

std::string cp1252ToUtf8(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (const char ch : cp1252) appendUtf8(out, cp1252ToUnicode(static_cast<unsigned char>(ch)));
  return out;
}

std::string utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const Decoded d = decodeUtf8(utf8, at);
    at += d.length;
    const int byte = d.valid ? unicodeToCp1252(d.codePoint) : -1;
    out += byte < 0 ? kReplacement : static_cast<char>(byte);
  }
  return out;
}

}  // namespace platform
