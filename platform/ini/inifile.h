#pragma once
// An INI file read and written as the Windows profile functions do it.
//
// Guarantees: every read sees the file as it is on disk now, whoever wrote it
// (this object, another IniFile, another process). The parsed text is cached
// and parsed again only when the file's identity, size or times change, so
// repeated reads cost one stat; a file changed in the last two seconds is
// read again each time, since its times cannot yet tell its versions apart.
// Every write reaches the file at once through an atomic replace: the file
// holds either the old or the new text, never a mix, and a failed write
// leaves it as it was. Rewriting keeps every line it does not change byte for
// byte (IniDocument tells the reading rules and what an edit touches). Values
// are CP1252 bytes, returned as stored apart from surrounding blanks and one
// pair of matching quotes. A missing file reads as empty; a file that exists
// but cannot be read is never overwritten.
// Expects: the path names the file exactly (look it up with resolveNoCase
// first when its case is unknown). One object is not for use from several
// threads at once.
// Never: creates folders, locks the file or keeps it open; two writers at the
// same instant may each replace the file, and the later one wins.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini/inidocument.h"

namespace platform {

class IniFile {
 public:
  explicit IniFile(std::filesystem::path path);

  const std::filesystem::path& path() const;

  std::string readString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  // Decimal, or hexadecimal after "0x" taken as a 32-bit pattern (0xFFFFFFFF
  // is -1); anything else, or a number out of range, gives defaultValue.
  int readInteger(std::string_view section, std::string_view key, int defaultValue) const;

  // False when the file cannot be written or the names or the value cannot be
  // stored (see IniDocument::setValue); the file is then unchanged.
  bool writeString(std::string_view section, std::string_view key, std::string_view value);
  bool writeInteger(std::string_view section, std::string_view key, int value);

  std::vector<std::string> readSections() const;
  // The key names of section, in file order.
  std::vector<std::string> readSection(std::string_view section) const;
  bool sectionExists(std::string_view section) const;
  bool valueExists(std::string_view section, std::string_view key) const;

  // True when the file no longer holds the section or key, including when it
  // never did; false when the file cannot be written.
  bool eraseSection(std::string_view section);
  bool deleteKey(std::string_view section, std::string_view key);

 private:
  // What identifies one version of the file on disk.
  struct Stamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;
    bool operator==(const Stamp&) const = default;
    // Old enough that a later version cannot share this stamp.
    bool settledAt(std::chrono::system_clock::time_point now) const;
  };

  static std::optional<Stamp> stampOf(const std::filesystem::path& path);
  // Brings the cache up to date; false when the file exists but cannot be read.
  bool refresh() const;
  const IniDocument& current() const;
  bool commit(const IniDocument& edited);

  std::filesystem::path path_;
  mutable IniDocument document_;
  mutable std::optional<Stamp> stamp_;  // the version document_ holds; empty: unknown
};

}  // namespace platform
