#pragma once
// The bytes of one field and the values they stand for.
//
// Every field is fixed-width text: C holds CP1252 bytes padded with blanks,
// N and F a right-aligned decimal number ('.' as the point) or blanks for an
// empty value, L one of T/F (Y/N accepted on reading) or a blank, D eight
// digits. Guarantees: nothing here reads or writes outside the span it is
// given; a value that does not fit is refused, never cut, except text, which
// is cut to its width as the original engine did. Number text does not depend
// on the process locale. Keeps no state.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/dbase/schema.h"

namespace platform::dbase::codec {

// How a field type is read and written.
enum class Kind { Text, Number, Logical };
Kind kindOf(FieldType type);

bool isBlank(std::string_view raw);
// The text without its trailing blanks and NULs.
std::string text(std::string_view raw);
// Blank or not a number: nullopt.
std::optional<double> number(std::string_view raw);

// How the bytes of a number field of `decimals` decimals read, strictly.
// Empty: blanks or NULs alone (a null value). Valid: blanks or NULs around
// an optional sign, digits and at most `decimals` digits after the point
// ('.', or ',' as some writers put it), as dBASE programs write them. Anything
// else is Unreadable: letters, blanks inside, more decimals than the field
// has (whose rounding would invent a value), an exponent, or the asterisks a
// dBASE program writes for a value too wide for its field (the value is lost).
enum class NumberText { Empty, Valid, Unreadable };
NumberText numberText(std::string_view raw, int decimals);
// The text without the blanks and NULs around it.
std::string_view trimmedText(std::string_view raw);
// T, t, Y, y are true; F, f, N, n false; anything else is empty.
std::optional<bool> logical(std::string_view raw);

// Text typed or given by code. A number may have blanks around it, a sign and
// '.' or ',' as its point; a logical value starts with T, Y, S or 1 (true) or
// F, N or 0 (false).
std::optional<double> parseNumber(std::string_view text);
std::optional<long long> parseInteger(std::string_view text);
std::optional<bool> parseLogical(std::string_view text);

// The shortest text that reads back as value: "12", "-0.5".
std::string formatNumber(double value);

void putBlank(std::span<char> field);
void putText(std::span<char> field, std::string_view text);
// False, with field untouched, when value needs more room than the field has.
bool putNumber(std::span<char> field, int decimals, double value);
void putLogical(std::span<char> field, bool value);

}  // namespace platform::dbase::codec
