// Hours texts and session patterns, counted in half-hours.
//
// An hours text is up to three characters of digits and the half-hour sign
// '½' (byte 0xBD): "2" is 4 half-hours, "1½" 3, "½" 1. A session pattern is a
// sequence of elements: a digit (whole hours), a digit followed by '½', or
// one of '(' ')' '.'. Neither function reads past the text's NUL (or, for
// LeeHoras, past its third character) nor writes anything.
#pragma once

#include <string_view>

// The value of an hours text in half-hours; 0 for an empty or unreadable one.
int LeeHoras(const char* texto);
// The same for a text that need not end with a NUL.
int LeeHoras(std::string_view texto);

// Element n (from 0) of a session pattern: '(' ')' '.' as those characters,
// a length in half-hours otherwise; 0 once the text has ended.
int ElementoPatron(const char* texto, int n);
