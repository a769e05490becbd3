// File names made from what the planner typed: abbreviations and names may
// hold any character, but a published folder must open on any file system
// and from any web server.
//
// Guarantees: a safe name holds only ASCII letters, digits, '-' and '_'; the
// accented letters of Spanish, Catalan and Valencian lose their accents
// ("Ñ" -> "N", "ç" -> "c"); every other character becomes '_'; it is never
// empty, never longer than kLargoNombreSeguro bytes and never one of the
// names Windows reserves. NombresUnicos keeps the names apart even on a file
// system that ignores letter case, by adding "-2", "-3"… to the later ones,
// in the order given. Keeps no state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kLargoNombreSeguro = 60;

// The text (UTF-8) as a file name stem.
std::string NombreSeguro(std::string_view utf8);

// Each wanted stem made safe and unique among all of them.
std::vector<std::string> NombresUnicos(const std::vector<std::string>& deseados);
