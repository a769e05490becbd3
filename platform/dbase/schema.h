#pragma once
// What a table is made of: field definitions, index tag definitions, and the
// key values looked up on a tag.
//
// The factory functions below are the one place where the on-disk types and
// widths of the working tables are chosen (see dbase.h); every table made
// through them stores the same kind of column the same way.

#include <string>
#include <string_view>

namespace platform::dbase {

enum class FieldType : char {
  Character = 'C',
  Numeric = 'N',
  Float = 'F',  // read only: written by other programs, stored as N is
  Logical = 'L',
  Date = 'D',  // read only: eight digits YYYYMMDD, handled as text
  Memo = 'M',  // the number of the memo's first block in the .DBT beside the table
};

struct FieldDef {
  std::string name;
  FieldType type = FieldType::Character;
  int length = 0;
  int decimals = 0;
  bool operator==(const FieldDef&) const = default;
};

// Each width holds every value of its type, sign included.
inline constexpr int kSmallIntegerWidth = 6;  // -32768
inline constexpr int kIntegerWidth = 11;      // -2147483648
inline constexpr int kFloatWidth = 20;
inline constexpr int kFloatDecimals = 4;  // hours in halves and quarters stay exact
inline constexpr int kMemoWidth = 10;     // a block number, as dBASE III writes it

FieldDef characterField(std::string name, int width);
FieldDef smallIntegerField(std::string name);
FieldDef integerField(std::string name);
FieldDef floatField(std::string name);
FieldDef logicalField(std::string name);
// Text of any length and any number of lines, kept in the table's memo file.
FieldDef memoField(std::string name);

// An index tag, kept in memory. Its key is one field, or several character
// fields joined by '+' (compared as their blank-padded bytes, one after the
// other, in CP1252 byte order); a numeric key compares by value, an empty
// number as 0. Rows of equal key keep their record order.
struct IndexDef {
  std::string name;
  std::string expression;
  bool descending = false;
  bool operator==(const IndexDef&) const = default;
};

// A tag named after the one field it keys.
IndexDef fieldIndex(std::string field);
IndexDef descendingIndex(std::string field);
IndexDef expressionIndex(std::string name, std::string expression);

// A value to look up on a tag: text for a character key (the whole key of
// an expression tag, each field padded to its width), a number for a numeric
// key. Text given for a numeric key is read as a number, and a number given
// for a character key is written as its shortest text.
class KeyValue {
 public:
  KeyValue(std::string_view text) : text_(text) {}
  KeyValue(const char* text) : text_(text) {}
  KeyValue(const std::string& text) : text_(text) {}
  KeyValue(double number) : number_(number), isNumber_(true) {}
  KeyValue(int number) : number_(number), isNumber_(true) {}

  bool isNumber() const { return isNumber_; }
  const std::string& text() const { return text_; }
  double number() const { return number_; }

 private:
  std::string text_;
  double number_ = 0;
  bool isNumber_ = false;
};

}  // namespace platform::dbase
