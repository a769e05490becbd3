#pragma once
// A narrow literal that must hold CP1252 bytes.
//
// A narrow literal's bytes depend on the target that compiles it: the Qt-free
// code that links velmarin_cp1252 stores "ñ" as the one byte 0xF1, every other
// target as the two UTF-8 bytes. So that moving code between targets never
// changes a literal's bytes unnoticed, each non-ASCII narrow literal of a
// CP1252 compile unit is written as platform::cp1252("ñ"), and
// scripts/lib/literales.py fails on any that is not. This header may be
// included only by CP1252 compile units: in any other it stops the build, so a
// function carrying such a literal into a UTF-8 target cannot compile there.
// Guarantees: cp1252() returns its argument itself (same type, same bytes);
// it costs nothing at run time. Expects a literal. Never converts anything.

#include <cstddef>

static_assert(sizeof("\u00F1") == 2,
              "platform/text/literal_cp1252.h in a compile unit whose narrow literals are not CP1252: "
              "link velmarin_cp1252, or write the text without platform::cp1252 (see CMakeLists.txt)");

namespace platform {

template <std::size_t N>
constexpr const char (&cp1252(const char (&literal)[N]))[N] {
  return literal;
}

constexpr char cp1252(char literal) { return literal; }

}  // namespace platform
