#pragma once
// One .DBF file open in this process, shared by every table open on it.
//
// Guarantees: a write reaches the file (through the operating system) before
// the records in memory change, and when a write fails the memory is left as
// it was and Error is thrown. Appending writes the record and the end mark,
// then the record count in the header, so that a crash loses at most the
// record being written. Every listener hears of each change twice, before and
// after, with the record number; the tags are kept up to date in between.
// Emptying and packing replace the whole file at once (header kept), so that
// it holds either all its old records or all its new ones; the memo file is emptied after
// it. A table with memo fields is dBASE III (0x83) with its .DBT beside it,
// and every memo a live record names is read when the file is loaded: a
// missing memo file or a memo outside it refuses the table. Expects: listeners do not change
// the file from inside a notification. Never: keeps an index file, locks the
// file, or notices changes made to it by other processes.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbase/descriptor.h"
#include "platform/dbase/indextag.h"
#include "platform/dbase/memofile.h"
#include "platform/dbase/recordstore.h"
#include "platform/dbase/schema.h"

namespace platform::dbase {

class DbfListener {
 public:
  virtual void recordChanging(std::uint32_t r) = 0;
  virtual void recordChanged(std::uint32_t r) = 0;
  virtual void fileEmptied() = 0;

 protected:
  ~DbfListener() = default;
};

class DbfFile {
 public:
  // Reads and checks the whole file; throws Error when it cannot be read or
  // is damaged.
  static std::shared_ptr<DbfFile> load(const std::filesystem::path& path);
  DbfFile(const DbfFile&) = delete;
  DbfFile& operator=(const DbfFile&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The file name, in CP1252, for messages.
  const std::string& name() const { return name_; }
  const Structure& structure() const { return store_.structure(); }
  const RecordStore& records() const { return store_; }
  // The memo file of a table with memo fields; null without.
  const MemoFile* memos() const { return memos_.get(); }
  // Writes text as a new memo (Error when the table has no memo file or is
  // read-only); its first block, 0 for an empty text, which takes none.
  std::uint32_t writeMemo(std::string_view text);

  // Builds the tags not built yet. Throws Error, adding none, when one does
  // not fit the fields or a tag of the same name has another key.
  void declareTags(const std::vector<IndexDef>& defs);
  const IndexTag* findTag(std::string_view name) const;
  std::vector<IndexDef> tagDefs() const;

  std::uint32_t append(std::string_view record);
  void replace(std::uint32_t r, std::string_view record);
  void markDeleted(std::uint32_t r);
  void empty();
  // Removes the deleted records for good: the whole file is replaced at once
  // by its live records, in their order, so it holds either the old records
  // or the packed ones. The memo file is kept as it is.
  void pack();
  // Makes the writes so far durable on disk.
  void sync();

  void addListener(DbfListener* listener);
  void removeListener(DbfListener* listener);

 private:
  struct Parts;
  explicit DbfFile(Parts parts);

  void requireWritable() const;
  std::uint64_t offsetOf(std::uint32_t r) const;
  void writeAt(std::uint64_t offset, std::string_view bytes);
  void writeCount(std::uint32_t count);
  // Runs change with the tags kept in step; replacement: the record's new
  // bytes when change replaces a live one (empty otherwise).
  template <typename Change>
  void changeRecord(std::uint32_t r, Change&& change, std::string_view replacement = {});
  bool keepsPlace(const IndexTag& tag, std::uint32_t r, std::string_view replacement) const;
  // False when the file cannot be opened again; it is then read-only.
  bool reopen();

  std::filesystem::path path_;
  std::string name_;
  std::string header_;  // as read: kept when the file is emptied
  RecordStore store_;
  Descriptor fd_;
  bool readOnly_ = false;
  std::vector<std::unique_ptr<IndexTag>> tags_;  // in the order declared
  std::vector<DbfListener*> listeners_;
  std::unique_ptr<MemoFile> memos_;
};

}  // namespace platform::dbase
