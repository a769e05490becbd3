/*
 * Wraps libzip for writing a whole archive and for reading entries into memory. writeArchive
 * queues its sources and zip_close does the actual writing, so the source files must stay in place
 * until it returns. Reader keeps its archive open for its lifetime, and a position in names() is
 * the index read takes.
 */
#include "platform/zip/archive.h"

#include <zip.h>

#include <system_error>

namespace platform::zip {

namespace {

struct EntryFile {
  zip_file_t* file;
  ~EntryFile() {
    if (file) zip_fclose(file);
  }
};

bool addSource(zip_t* archive, const Source& source) {
  zip_source_t* data = zip_source_file(archive, source.file.c_str(), 0, 0);  // the whole file
  if (!data) return false;
  // On success the archive owns data; on failure it is still ours to free. A repeated name
  // replaces the earlier entry.
  if (zip_file_add(archive, source.name.c_str(), data, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) >= 0) return true;
  zip_source_free(data);
  return false;
}

}  // namespace

bool writeArchive(const std::filesystem::path& target, const std::vector<Source>& sources) {
  std::error_code ignored;
  // Removed first, so a failure further on cannot leave the old archive at target.
  std::filesystem::remove(target, ignored);
  int error = 0;
  zip_t* archive = zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return false;
  for (const Source& source : sources) {
    if (!addSource(archive, source)) {
      zip_discard(archive);
      return false;
    }
  }
  if (zip_close(archive) == 0) return true;
  // A failed zip_close leaves the handle open, so it must still be released.
  zip_discard(archive);
  std::filesystem::remove(target, ignored);
  return false;
}

Reader::Reader(const std::filesystem::path& archive) {
  int error = 0;
  archive_ = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  if (!archive_) return;
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    // A name that cannot be read becomes an empty one, keeping later indexes in step.
    names_.emplace_back(name ? name : "");
  }
}

Reader::~Reader() {
  if (archive_) zip_discard(archive_);
}

std::optional<std::string> Reader::read(std::size_t index, std::size_t maxBytes) const {
  if (!archive_ || index >= names_.size()) return std::nullopt;
  EntryFile entry{zip_fopen_index(archive_, index, 0)};
  if (!entry.file) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const zip_int64_t got = zip_fread(entry.file, buffer, sizeof buffer);
    if (got < 0) return std::nullopt;  // damaged: bad data or a wrong checksum
    if (got == 0) return bytes;
    // Tested before appending, so bytes stays within the cap. With a cap of 100000, two reads of
    // 65536 make 131072 and fail at the second; an entry of exactly maxBytes passes.
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) return std::nullopt;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace platform::zip
