#pragma once
// The memo file of a table (.DBT, dBASE III): the texts of its memo fields.
//
// The file is cut into blocks of 512 bytes. Block 0 is the header: its first
// four bytes hold the number of the next free block (little-endian), the
// rest is zero. A memo starts at a block boundary, runs as text and ends with
// two 0x1A bytes, padded with zeros to the end of its last block; the record
// holds the number of its first block. Other programs (python3-dbfread among
// them) read such a file.
//
// Guarantees: a memo is written after the blocks in use, then the header
// learns of it, so a crash loses at most the memo being written; blocks in
// use are never overwritten, so a memo changed takes new blocks and the old
// ones stay, unused, as dBASE III left them. Reading never goes past the end
// of the file: a memo that starts outside it or has no end mark is refused.
// Text holding 0x1A cannot be stored (it would end the memo early) and is
// refused, never cut. Expects: use from one thread; the table's file is
// opened and written through its DbfFile. Never: packs the file or reuses
// blocks.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dbase/descriptor.h"

namespace platform::dbase {

inline constexpr std::size_t kMemoBlockSize = 512;
inline constexpr char kMemoEnd = 0x1A;

class MemoFile {
 public:
  // The memo file of a table's data file ("x.dbf" → "x.dbt", the case of
  // the extension followed); found without regard to case when it exists.
  static std::filesystem::path pathFor(const std::filesystem::path& dataFile);
  // The bytes of a memo file without memos.
  static std::string emptyImage();
  // Reads the whole file; throws Error naming the table when it is missing,
  // unreadable or its header does not agree with its size.
  static std::unique_ptr<MemoFile> load(const std::filesystem::path& path, std::string_view table);
  ~MemoFile();
  MemoFile(const MemoFile&) = delete;
  MemoFile& operator=(const MemoFile&) = delete;

  // The text of the memo whose first block is block; nullopt when that block
  // is not a memo of this file (the header, past the blocks in use, or no
  // end mark before the end of the file).
  std::optional<std::string> text(std::uint32_t block) const;
  // Writes text as a new memo and returns its first block. Throws Error,
  // leaving the file as it was, when text holds 0x1A or the write fails.
  std::uint32_t append(std::string_view text);
  // Drops every memo: the file becomes emptyImage(), replaced at once.
  void empty();
  void sync();

 private:
  MemoFile(std::filesystem::path path, std::string table, std::string image, Descriptor fd);
  std::uint32_t nextFree() const;
  void write(std::uint64_t offset, std::string_view bytes);
  void reopen();

  std::filesystem::path path_;
  std::string table_;
  std::string image_;  // the whole file, as on disk
  Descriptor fd_;
};

}  // namespace platform::dbase
