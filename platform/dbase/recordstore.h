#pragma once
// The records of one open file, held in memory as they stand on disk.
//
// Records are numbered from 1 in file order, deleted ones included (dBASE
// never moves a record). Guarantees: record(r) is exactly recordLength bytes
// for every r in 1..count(); nothing else is ever handed out. Expects: the
// caller gives only record numbers in that range and records of that length.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dbase/record.h"

namespace platform::dbase {

class RecordStore {
 public:
  RecordStore(Structure structure, std::string records);

  const Structure& structure() const { return structure_; }
  std::uint32_t count() const { return count_; }
  bool contains(std::uint32_t r) const { return r >= 1 && r <= count_; }

  // The record's bytes, deletion flag first.
  std::string_view record(std::uint32_t r) const;
  bool deleted(std::uint32_t r) const;

  std::uint32_t append(std::string_view record);
  void replace(std::uint32_t r, std::string_view record);
  void markDeleted(std::uint32_t r);
  void clear();

 private:
  std::size_t offset(std::uint32_t r) const;

  Structure structure_;
  std::string data_;
  std::uint32_t count_ = 0;
};

}  // namespace platform::dbase
