/*
 * Converts between the fixed-width bytes of a field and C++ values. Numbers are read by trimming
 * the padding and parsing all that remains, or giving nullopt; a successful write fills the whole
 * width, text from the left and numbers to the right. number shares the lenient parser of typed
 * text, while numberText judges the same bytes by the decimals the field declares, so a caller can
 * tell a null from a damaged value.
 */
#include "platform/dbase/fieldcodec.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace platform::dbase::codec {
namespace {

constexpr char kBlank = ' ';
// The explicit length keeps the NUL in the view; built from the pointer alone, it would end after
// the blank.
constexpr std::string_view kPadding(" \0", 2);
constexpr std::string_view kTrueLetters = "TtYy";
constexpr std::string_view kFalseLetters = "FfNn";
// Typed text also takes S, 1 and 0, which logical() refuses in a stored field.
constexpr std::string_view kTypedTrue = "TtYySs1";
constexpr std::string_view kTypedFalse = "FfNn0";
// Room for any double in fixed notation.
constexpr std::size_t kNumberBuffer = 512;
// Below this every integral double prints exactly without a point.
constexpr double kExactIntegers = 1e15;

// The result points into s, so it is valid only while the caller's bytes are.
std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(kPadding);
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(kPadding);
  return s.substr(first, last - first + 1);
}

// The text from_chars understands: no leading '+', '.' as the point.
std::string plainNumber(std::string_view s) {
  // "+1,5" becomes "1.5". With a thousands separator, "1.234,5" becomes "1.234.5"; from_chars
  // stops at the second point and the callers refuse it.
  std::string plain(trimmed(s));
  if (!plain.empty() && plain.front() == '+') plain.erase(0, 1);
  std::replace(plain.begin(), plain.end(), ',', '.');
  return plain;
}

bool allDigitsZero(std::string_view number) { return number.find_first_not_of("-0.") == std::string_view::npos; }

bool allDigits(std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; }

}  // namespace

Kind kindOf(FieldType type) {
  switch (type) {
    case FieldType::Numeric:
    case FieldType::Float:
      return Kind::Number;
    case FieldType::Logical:
      return Kind::Logical;
    case FieldType::Character:
    case FieldType::Date:
    case FieldType::Memo:  // its text lives in the memo file; the record holds a block number
      break;
  }
  return Kind::Text;
}

bool isBlank(std::string_view raw) { return raw.find_first_not_of(kPadding) == std::string_view::npos; }

// Leading blanks stay, unlike in trimmed: in a text field they are part of the value.
std::string text(std::string_view raw) {
  const auto last = raw.find_last_not_of(kPadding);
  return last == std::string_view::npos ? std::string() : std::string(raw.substr(0, last + 1));
}

std::optional<double> number(std::string_view raw) { return parseNumber(raw); }

std::string_view trimmedText(std::string_view raw) { return trimmed(raw); }

// With 2 decimals "-12,50" is Valid: the sign goes, "12" and "50" remain. With 1 decimal the same
// text is Unreadable. In "1.2.3" the fraction is "2.3", which is not all digits.
NumberText numberText(std::string_view raw, int decimals) {
  std::string_view s = trimmed(raw);
  if (s.empty()) return NumberText::Empty;
  if (s.front() == '+' || s.front() == '-') s.remove_prefix(1);
  const std::size_t point = s.find_first_of(".,");
  const std::string_view whole = s.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
  // allDigits holds for an empty view, so "5." and ".5" pass; the last condition refuses a lone
  // sign or point.
  const bool digits = allDigits(whole) && allDigits(fraction) && !(whole.empty() && fraction.empty());
  const bool fits = fraction.size() <= static_cast<std::size_t>(std::max(decimals, 0));
  return digits && fits ? NumberText::Valid : NumberText::Unreadable;
}

std::optional<bool> logical(std::string_view raw) {
  if (raw.size() != 1) return std::nullopt;
  if (kTrueLetters.find(raw.front()) != std::string_view::npos) return true;
  if (kFalseLetters.find(raw.front()) != std::string_view::npos) return false;
  return std::nullopt;
}

std::optional<double> parseNumber(std::string_view text) {
  const std::string plain = plainNumber(text);
  if (plain.empty()) return std::nullopt;
  double value = 0;
  const char* end = plain.data() + plain.size();
  const auto [ptr, ec] = std::from_chars(plain.data(), end, value);
  // from_chars succeeds on a numeric prefix, so ptr must reach the end or "12abc" would read as
  // 12. It also understands "inf" and "nan", which isfinite refuses.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long long> parseInteger(std::string_view text) {
  const std::string plain = plainNumber(text);
  if (plain.empty()) return std::nullopt;
  long long value = 0;
  const char* end = plain.data() + plain.size();
  const auto [ptr, ec] = std::from_chars(plain.data(), end, value);
  // "12,0" is no integer here: it becomes "12.0" and parsing stops at the point. A number too
  // large for long long sets ec and gives nullopt too.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<bool> parseLogical(std::string_view text) {
  const std::string_view t = trimmed(text);
  if (t.empty()) return std::nullopt;
  // Only the first character decides, so "true" and "t" read alike.
  if (kTypedTrue.find(t.front()) != std::string_view::npos) return true;
  if (kTypedFalse.find(t.front()) != std::string_view::npos) return false;
  return std::nullopt;
}

std::string formatNumber(double value) {
  std::array<char, kNumberBuffer> buffer{};
  std::to_chars_result r{};
  // The limit also keeps the cast to long long in range. 12.0 takes this branch and gives "12",
  // -0.0 gives "0"; NaN equals nothing and goes to the other branch.
  if (value == std::trunc(value) && std::fabs(value) < kExactIntegers) {
    r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<long long>(value));
  } else {
    r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  }
  if (r.ec != std::errc()) return {};
  return std::string(buffer.data(), r.ptr);
}

void putBlank(std::span<char> field) { std::fill(field.begin(), field.end(), kBlank); }

void putText(std::span<char> field, std::string_view text) {
  const std::size_t used = std::min(field.size(), text.size());
  std::copy_n(text.begin(), used, field.begin());
  std::fill(field.begin() + static_cast<std::ptrdiff_t>(used), field.end(), kBlank);
}

// The number is formatted in a buffer first, so a refusal leaves field as it was. With 2 decimals
// and 6 bytes, 3.14159 is stored as two blanks and "3.14", while 1234.5 needs the 7 characters of
// "1234.50" and is refused.
bool putNumber(std::span<char> field, int decimals, double value) {
  if (!std::isfinite(value)) return false;
  std::array<char, kNumberBuffer> buffer{};
  const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return false;
  std::string_view digits(buffer.data(), static_cast<std::size_t>(r.ptr - buffer.data()));
  // A value that rounds to zero is written without its sign, as dBASE does.
  if (digits.front() == '-' && allDigitsZero(digits)) digits.remove_prefix(1);
  // Measured after the sign is dropped: -0.001 with 2 decimals becomes "0.00" and fits in 4 bytes.
  if (digits.size() > field.size()) return false;
  const std::size_t pad = field.size() - digits.size();
  std::fill_n(field.begin(), pad, kBlank);
  std::copy(digits.begin(), digits.end(), field.begin() + static_cast<std::ptrdiff_t>(pad));
  return true;
}

void putLogical(std::span<char> field, bool value) {
  putBlank(field);
  if (!field.empty()) field.front() = value ? 'T' : 'F';
}

}  // namespace platform::dbase::codec
