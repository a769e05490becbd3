#pragma once
// The blanks the INI reader ignores around names and values. Internal to
// platform/ini.

#include <string_view>

namespace platform::ini_detail {

// Ctrl-Z counts as a blank: old editors left it at the end of their files.
inline constexpr std::string_view kBlanks = " \t\r\v\f\x1A";

inline std::string_view trimBlanks(std::string_view s) {
  const std::size_t begin = s.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos) return {};
  return s.substr(begin, s.find_last_not_of(kBlanks) - begin + 1);
}

}  // namespace platform::ini_detail
