/*
 * Keeps all records in one contiguous string and reaches record r by arithmetic. Reading,
 * replacing and flagging go through offset, which throws for a number outside 1..count_. The views
 * handed out point into that string and go stale once it changes.
 */
#include "platform/dbase/recordstore.h"

#include <stdexcept>
#include <utility>

#include "platform/dbase/dbfformat.h"

namespace platform::dbase {

RecordStore::RecordStore(Structure structure, std::string records)
    : structure_(std::move(structure)),
      data_(std::move(records)),
      count_(static_cast<std::uint32_t>(data_.size() / structure_.recordLength())) {}

std::size_t RecordStore::offset(std::uint32_t r) const {
  if (!contains(r)) throw std::out_of_range("record number out of range");
  // Numbers start at 1: with records of 18 bytes, record 3 starts at byte 36.
  return (r - 1) * structure_.recordLength();
}

std::string_view RecordStore::record(std::uint32_t r) const {
  return std::string_view(data_).substr(offset(r), structure_.recordLength());
}

bool RecordStore::deleted(std::uint32_t r) const { return record(r).front() == kDeletedFlag; }

std::uint32_t RecordStore::append(std::string_view record) {
  // Longer input is cut to one record, so the records after it keep their offsets.
  data_.append(record.substr(0, structure_.recordLength()));
  return ++count_;
}

void RecordStore::replace(std::uint32_t r, std::string_view record) {
  data_.replace(offset(r), structure_.recordLength(), record.substr(0, structure_.recordLength()));
}

void RecordStore::markDeleted(std::uint32_t r) { data_[offset(r)] = kDeletedFlag; }

void RecordStore::clear() {
  data_.clear();
  count_ = 0;
}

}  // namespace platform::dbase
