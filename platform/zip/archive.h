#pragma once
// Zip archives through libzip: one written from files, one read entry by
// entry under a cap.
//
// Guarantees: writeArchive leaves either the complete new archive at its
// target or no file there (libzip writes beside it and renames); an entry is
// read whole only when it is no larger than the cap given, counted while it
// is read, whatever size the archive declares; a damaged archive or entry is
// an error, never a partial answer. No function throws or shows anything.
// Never: extracts anything onto the disk itself; the caller chooses what
// it writes and where.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;  // libzip's archive

namespace platform::zip {

struct Source {
  std::string name;  // the entry's name inside the archive
  std::filesystem::path file;
};

// A new archive at target (an old one is replaced) holding the files under
// their names. False on any failure, with no archive at target.
bool writeArchive(const std::filesystem::path& target, const std::vector<Source>& sources);

class Reader {
 public:
  // Opens and checks the archive's directory; ok() false when it is no zip
  // archive or is damaged.
  explicit Reader(const std::filesystem::path& archive);
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  bool ok() const { return archive_ != nullptr; }
  // Every entry's name, in the archive's order, repeats included.
  const std::vector<std::string>& names() const { return names_; }
  // The bytes of entry index, nullopt when damaged or larger than maxBytes.
  std::optional<std::string> read(std::size_t index, std::size_t maxBytes) const;

 private:
  ::zip* archive_ = nullptr;
  std::vector<std::string> names_;
};

}  // namespace platform::zip
