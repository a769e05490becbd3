#pragma once
// The bytes of a .DBF file: the 32-byte header, one 32-byte descriptor per
// field, the terminator 0x0D, the records (a flag byte, ' ' or '*', then the
// fields), and the end-of-file mark 0x1A.
//
// Guarantees: readLayout never reads past the image it is given, and it
// refuses, with a Spanish message naming the table, every file whose header,
// descriptors, record length or size do not agree; a layout it returns can be
// sliced into its records without further checks. Writes dBASE III/IV files
// (version 0x03, or 0x83 when a field is a memo; MDX flag 0, language byte
// 0x57: Windows ANSI).
// Keeps no state.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbase/schema.h"

namespace platform::dbase {

inline constexpr std::size_t kHeaderSize = 32;
inline constexpr std::size_t kDescriptorSize = 32;
inline constexpr char kTerminator = 0x0D;
inline constexpr char kEndOfFile = 0x1A;
inline constexpr char kLiveFlag = ' ';
inline constexpr char kDeletedFlag = '*';
// Where the last-update date and the record count stand in the header.
inline constexpr std::size_t kDateOffset = 1;
inline constexpr std::size_t kCountOffset = 4;
// The largest file dBASE III and IV hold (their file offsets are signed
// 32-bit), so nothing bigger is ever read as a table.
inline constexpr std::size_t kMaxFileSize = 0x7FFFFFFF;
// dBASE III with a memo file (.DBT) beside the table.
inline constexpr std::uint8_t kVersionWithMemo = 0x83;

struct FileLayout {
  std::uint8_t version = 0;
  std::vector<FieldDef> fields;
  std::uint32_t recordCount = 0;
  std::size_t headerLength = 0;
  std::size_t recordLength = 0;  // flag byte included
};

// The layout of a whole file image. Throws Error when the file is damaged or
// uses what this layer does not read (binary field types, dBASE 7). Memo
// fields are read here; whose memo file can be read is DbfFile's question.
FileLayout readLayout(std::string_view file, std::string_view table);

// Throws Error unless fields can make a new table of this layer: 1..255
// fields with distinct names (a letter, then letters, digits or '_', ten at
// most) of type C 1..254, N 1..20 (decimals 0, or up to 15 leaving room for
// "0."), L 1 or M 10.
void checkNewFields(const std::vector<FieldDef>& fields, std::string_view table);
// Throws Error unless the tag names are valid names and distinct.
void checkIndexNames(const std::vector<IndexDef>& indexes, std::string_view table);

bool hasMemo(const std::vector<FieldDef>& fields);
// Header, descriptors and terminator of a new file holding count records.
std::string headerBytes(const std::vector<FieldDef>& fields, std::uint32_t count);
// The bytes from kDateOffset to the end of the record count: today's date and count.
std::string dateAndCount(std::uint32_t count);

}  // namespace platform::dbase
