#pragma once
// Case mapping and case-blind comparison of CP1252 text.
//
// Guarantees the letter pairs the Windows ANSI case functions use for
// CP1252: a-z, the accented letters 0xE0..0xFE (except the division sign
// 0xF7), and the pairs s/S, oe/OE, z/Z with caron and y/Y with diaeresis
// (0x9A/0x8A, 0x9C/0x8C, 0x9E/0x8E, 0xFF/0x9F). Sharp s (0xDF) and micro
// (0xB5) have no capital in CP1252 and are left as they are; every other
// byte maps to itself. The mapping does not depend on the process locale.
// Expects CP1252 bytes; keeps no state.

#include <string>
#include <string_view>

namespace platform {

unsigned char ansiUpper(unsigned char c);
unsigned char ansiLower(unsigned char c);

std::string ansiUpper(std::string_view s);
std::string ansiLower(std::string_view s);

// Upper-cases a NUL-terminated buffer where it lies.
void ansiUpperInPlace(char* s);

// <0, 0 or >0 as the upper-cased bytes of a compare as unsigned with those of
// b; a proper prefix sorts first.
int ansiCompareNoCase(std::string_view a, std::string_view b);

bool ansiEqualNoCase(std::string_view a, std::string_view b);

}  // namespace platform
