#pragma once
// One index tag of an open file: its key and the order of the live records.
//
// Guarantees: order() lists every live record of the store exactly once, by
// key (descending tags reversed) and, among equal keys, by record number,
// provided the owner calls erase before and insert after each change of a
// record. The tag reads records only through the store. Expects: a store
// whose structure is the one the tag was made for.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbase/record.h"
#include "platform/dbase/schema.h"

namespace platform::dbase {

class RecordStore;

class IndexTag {
 public:
  // Throws Error when the expression names a field the table lacks, is empty,
  // or joins anything but character fields.
  IndexTag(IndexDef def, const Structure& structure, std::string_view table);

  const IndexDef& def() const { return def_; }
  bool numeric() const { return numeric_; }

  // A key to compare records with.
  struct Key {
    std::string text;  // character keys: padded to the key's width
    double number = 0;
    bool cut = false;  // the text given was longer than the key
  };
  // Throws Error for text that a numeric key cannot read as a number.
  Key makeKey(const KeyValue& value, std::string_view table) const;
  // <0, 0 or >0 as the record's key comes before, at or after key in this
  // tag's order.
  int compareKey(std::string_view record, const Key& key) const;
  // The key of a record, as compareKey expects it.
  Key keyOf(std::string_view record) const;

  // Whether two records have equal keys.
  bool sameKey(std::string_view a, std::string_view b) const { return compareRecords(a, b) == 0; }
  // Whether record a comes before record b in this tag's order.
  bool before(const RecordStore& store, std::uint32_t a, std::uint32_t b) const;

  const std::vector<std::uint32_t>& order() const { return order_; }
  void rebuild(const RecordStore& store);
  void insert(const RecordStore& store, std::uint32_t r);
  void erase(const RecordStore& store, std::uint32_t r);
  void clear() { order_.clear(); }

 private:
  struct Segment {
    std::size_t offset;
    std::size_t length;
  };
  // Ascending comparison of two records' keys.
  int compareRecords(std::string_view a, std::string_view b) const;
  // Ascending comparison of a record's key with a padded key text (CP1252
  // byte order, as unsigned values).
  int compareText(std::string_view record, std::string_view key) const;
  std::string keyText(std::string_view record) const;
  double keyNumber(std::string_view record) const;

  IndexDef def_;
  std::vector<Segment> segments_;
  std::size_t width_ = 0;
  bool numeric_ = false;
  std::vector<std::uint32_t> order_;
};

}  // namespace platform::dbase
