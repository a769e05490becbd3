#pragma once
// Picture masks: the input masks the grids and edits check typed text
// against, in the original's picture syntax.
//
//   #        a digit
//   [a,b]    optionally one of the alternatives (each a picture of its own)
//   {a,b}    exactly one of the alternatives
//   *n x     up to n of x (n left out: any number)
//   anything else stands for itself
//
// Guarantees: the whole text must match, byte for byte (mask and text are
// CP1252, so "½" is one byte on both sides); an empty mask matches every
// text; a malformed mask is read leniently (a closing bracket without its
// opening one stands for itself, an unclosed group ends with the mask), never
// refused. Keeps no state; time grows with the mask's length times the
// text's, never exponentially.

#include <string_view>

namespace platform::widgets {

bool MatchesMask(std::string_view mask, std::string_view text);

}  // namespace platform::widgets
