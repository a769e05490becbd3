#pragma once
// CP1252 (Windows-1252) text.
//
// Every string inside the engine and in every file is CP1252 bytes; UTF-8
// exists only where text meets Linux (file names) or Qt (the screen).
// Guarantees: each of the 256 bytes maps to exactly one code point and back,
// including the five bytes Windows-1252 leaves undefined (0x81 0x8D 0x8F 0x90
// 0x9D), which map to the C1 controls of the same value so that no byte is
// lost in a round trip. Conversions never throw on bad input: a character
// with no CP1252 byte, or a malformed UTF-8 sequence, becomes '?'.
// Expects nothing of its caller; keeps no state.

#include <string>
#include <string_view>

namespace platform {

// The code point of a CP1252 byte.
char32_t cp1252ToUnicode(unsigned char b);

// The CP1252 byte of a code point, or -1 when CP1252 has none.
int unicodeToCp1252(char32_t c);

std::string cp1252ToUtf8(std::string_view cp1252);

// Characters without a CP1252 byte and each malformed UTF-8 sequence become '?'.
std::string utf8ToCp1252(std::string_view utf8);

}  // namespace platform
