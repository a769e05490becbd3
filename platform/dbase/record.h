#pragma once
// The layout of a record and a read-only view of one.
//
// A record is the deletion flag byte followed by the fields in their order,
// each at a fixed offset. Guarantees: a RecordView reads only inside the
// record it was given, and its conversions follow one rule set (below) for
// every field type. Field names are matched without regard to case. Expects:
// the record bytes outlive the view (a view is for the moment: the next
// change to the table may move them).

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dbase/schema.h"

namespace platform::dbase {

class Structure {
 public:
  explicit Structure(std::vector<FieldDef> fields);

  int fieldCount() const { return static_cast<int>(fields_.size()); }
  const FieldDef& field(int index) const { return fields_.at(static_cast<std::size_t>(index)); }
  const std::vector<FieldDef>& fields() const { return fields_; }
  // Deletion flag included.
  std::size_t recordLength() const { return recordLength_; }
  std::size_t offset(int index) const { return offsets_.at(static_cast<std::size_t>(index)); }

  std::optional<int> find(std::string_view name) const;
  // As find, or Error naming the table.
  int indexOf(std::string_view name, std::string_view table) const;

  std::string_view slice(std::string_view record, int index) const;
  std::span<char> slice(std::span<char> record, int index) const;
  // A live record with every field empty.
  std::string blankRecord() const;

 private:
  std::vector<FieldDef> fields_;
  std::vector<std::size_t> offsets_;
  std::size_t recordLength_ = 1;
  std::unordered_map<std::string, int> byName_;  // upper-cased name
};

// Reading rules. A field is null when it holds only blanks (a logical that
// cannot be read counts as null too). A null reads as "", 0, 0.0 or false.
// asString gives numbers in their shortest form ("12", "12.5") and logicals
// as "T" or "F"; a number field whose bytes are no number of its kind
// (codec::numberText: "ab", "2.5" in a field without decimals, "***") is not
// null, shows its text as it stands through asString, and is refused by
// asInteger, asFloat and asBoolean with UnreadableValue, never taken as 0 or
// rounded. asInteger rounds a number to the nearest integer; text must hold
// a whole number. Errors name the field and the table.
class MemoFile;

// A memo field reads as the text of its memo in memos (lines kept as
// written, CR LF included); without memos, or for a blank field, as "".
class RecordView {
 public:
  RecordView(const Structure& structure, std::string_view record, std::string_view table,
             const MemoFile* memos = nullptr);

  const Structure& structure() const { return *structure_; }
  bool deleted() const;
  int fieldIndex(std::string_view name) const;

  bool isNull(int field) const;
  std::string asString(int field) const;
  int asInteger(int field) const;
  double asFloat(int field) const;
  bool asBoolean(int field) const;

  bool isNull(std::string_view name) const { return isNull(fieldIndex(name)); }
  std::string asString(std::string_view name) const { return asString(fieldIndex(name)); }
  int asInteger(std::string_view name) const { return asInteger(fieldIndex(name)); }
  double asFloat(std::string_view name) const { return asFloat(fieldIndex(name)); }
  bool asBoolean(std::string_view name) const { return asBoolean(fieldIndex(name)); }

 private:
  const FieldDef& def(int field) const { return structure_->field(field); }
  std::string_view raw(int field) const { return structure_->slice(record_, field); }

  std::string memoText(int field) const;
  // A number field's value; nullopt when empty. Throws UnreadableValue.
  std::optional<double> numberOf(int field) const;

  const Structure* structure_;
  std::string_view record_;
  std::string_view table_;
  const MemoFile* memos_;
};

// Writing rules, for a field's bytes inside a record being edited. Text into
// a numeric or logical field is read as typed ("" empties it); a number into
// a text field is written as its shortest text, into a logical one as
// value != 0; a logical into text is "T" or "F", into a number 1 or 0. Text
// longer than its field is cut. A number that does not fit its field, or
// text that is not a number (or logical) where one is needed, throws Error and
// leaves the bytes as they were. The message names the field as shownAs
// says (CP1252, e.g. "la columna «Nº»"), or by its name and table when
// shownAs is empty.
void storeText(const FieldDef& def, std::span<char> field, std::string_view value, std::string_view table,
               std::string_view shownAs = {});
void storeNumber(const FieldDef& def, std::span<char> field, double value, std::string_view table,
                 std::string_view shownAs = {});
void storeBoolean(const FieldDef& def, std::span<char> field, bool value, std::string_view table);

}  // namespace platform::dbase
