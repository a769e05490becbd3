#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/text/ansi.h"
#include "platform/text/cp1252.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr const char* kExchangeVariable = "PALVEX_PTEMP";
constexpr const char* kExchangeFolderName = "PTEMP";
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr int kTemporaryNameAttempts = 100;
constexpr std::size_t kTemporaryBaseLength = 200;  // of the 255 bytes a name may have
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask
constexpr mode_t kPermissionBits = 07777;

// --- Program folder ----------------------------------------------------------

struct ProgramFolderState {
  std::mutex mutex;
  std::optional<fs::path> folder;
};

ProgramFolderState& programFolderState() {
  static ProgramFolderState state;
  return state;
}

fs::path currentFolder() {
  std::error_code ec;
  fs::path here = fs::current_path(ec);
  return ec ? fs::path(".") : here;
}

// --- Case-blind lookup -------------------------------------------------------

// The CP1252 form of a UTF-8 name, when the name has one that converts back
// unchanged. A name with characters outside CP1252 can only match exactly:
// comparing it through '?' would make unrelated names equal.
std::optional<std::string> exactCp1252(const std::string& utf8) {
  std::string cp = utf8ToCp1252(utf8);
  if (cp1252ToUtf8(cp) != utf8) return std::nullopt;
  return cp;
}

bool entryExists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

fs::path folderToList(const fs::path& folder) { return folder.empty() ? fs::path(".") : folder; }

// The name of folder's entry that matches name: name itself when it exists as
// written, else the first in byte order among those equal without regard to case.
std::optional<fs::path> findEntry(const fs::path& folder, const fs::path& name) {
  const fs::path listed = folderToList(folder);
  if (entryExists(listed / name)) return name;

  const std::optional<std::string> wanted = exactCp1252(name.native());
  if (!wanted) return std::nullopt;

  std::optional<fs::path> best;
  std::error_code ec;
  for (fs::directory_iterator it(listed, ec), end; !ec && it != end; it.increment(ec)) {
    fs::path candidate = it->path().filename();
    const std::optional<std::string> cp = exactCp1252(candidate.native());
    if (!cp || !ansiEqualNoCase(*cp, *wanted)) continue;
    if (!best || candidate.native() < best->native()) best = std::move(candidate);
  }
  return best;
}

struct Resolution {
  fs::path path;
  bool complete = true;  // every component was found
};

// Resolves path's components from the root on; once one is missing, the rest
// are appended as given.
Resolution resolveLeading(const fs::path& path) {
  Resolution r{path.root_path()};
  for (const fs::path& part : path.relative_path()) {
    if (part.empty()) continue;  // a trailing separator
    if (r.complete) {
      if (std::optional<fs::path> entry = findEntry(r.path, part)) {
        r.path /= *entry;
        continue;
      }
      r.complete = false;
    }
    r.path /= part;
  }
  return r;
}

// --- Descriptors and temporary files -----------------------------------------

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  bool valid() const { return fd_ >= 0; }
  int get() const { return fd_; }

  void reset(int fd) {
    close();
    fd_ = fd;
  }

  // Closing can report a delayed write error, so its answer matters.
  bool close() {
    if (fd_ < 0) return true;
    return ::close(std::exchange(fd_, -1)) == 0;
  }

 private:
  int fd_;
};

int openRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// A hidden name beside target, unique to this process and call. The target's
// name is shortened so that a long one still leaves room for the suffix.
fs::path temporaryNameFor(const fs::path& target) {
  static std::atomic<unsigned> serial{0};
  const std::string base = target.filename().native().substr(0, kTemporaryBaseLength);
  const std::string suffix = "." + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".tmp";
  return target.parent_path() / ("." + base + suffix);
}

// A file created beside the target, removed again unless kept.
class TemporaryFile {
 public:
  explicit TemporaryFile(const fs::path& target) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
      fs::path candidate = temporaryNameFor(target);
      const int fd = openRetrying(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
      if (fd >= 0) {
        descriptor_.reset(fd);
        path_ = std::move(candidate);
        return;
      }
      if (errno != EEXIST) return;
    }
  }
  ~TemporaryFile() {
    descriptor_.close();
    if (!kept_ && !path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool valid() const { return descriptor_.valid(); }
  int fd() const { return descriptor_.get(); }
  const fs::path& path() const { return path_; }
  bool closeDescriptor() { return descriptor_.close(); }
  void keep() { kept_ = true; }

 private:
  Descriptor descriptor_;
  fs::path path_;
  bool kept_ = false;
};

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A replaced file keeps the permissions its owner gave it.
void copyPermissions(int fd, const fs::path& from) {
  struct stat st {};
  if (::stat(from.c_str(), &st) != 0) return;
  (void)::fchmod(fd, st.st_mode & kPermissionBits);
}

// Makes the rename itself durable; a failure here does not undo the write.
void syncFolder(const fs::path& folder) {
  const Descriptor dir(openRetrying(folderToList(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) (void)::fsync(dir.get());
}

}  // namespace

fs::path pathFromCp1252(std::string_view cp1252) { return fs::path(cp1252ToUtf8(cp1252)); }

std::string cp1252FromPath(const fs::path& path) { return utf8ToCp1252(path.native()); }

void setProgramFolder(fs::path folder) {
  ProgramFolderState& state = programFolderState();
  const std::lock_guard lock(state.mutex);
  state.folder = std::move(folder);
}

const fs::path& programFolder() {
  ProgramFolderState& state = programFolderState();
  const std::lock_guard lock(state.mutex);
  if (!state.folder) state.folder = currentFolder();
  return *state.folder;
}

fs::path exchangeFolder() {
  const char* fromEnvironment = std::getenv(kExchangeVariable);
  if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fs::path(fromEnvironment);
  return programFolder() / kExchangeFolderName;
}

std::optional<fs::path> findNoCase(const fs::path& path) {
  if (path.empty()) return std::nullopt;
  Resolution r = resolveLeading(path);
  if (!r.complete) return std::nullopt;
  return std::move(r.path);
}

fs::path resolveNoCase(const fs::path& path) { return resolveLeading(path).path; }

std::optional<std::string> readWholeFile(const fs::path& path) {
  const Descriptor file(openRetrying(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) return std::nullopt;
  std::string content;
  std::string chunk(kReadChunk, '\0');
  for (;;) {
    const ssize_t n = ::read(file.get(), chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return content;
    content.append(chunk.data(), static_cast<std::size_t>(n));
  }
}

bool writeFileAtomically(const fs::path& target, std::string_view bytes) {
  if (target.filename().empty()) return false;
  TemporaryFile temp(target);
  if (!temp.valid()) return false;
  copyPermissions(temp.fd(), target);
  if (!writeAll(temp.fd(), bytes)) return false;
  if (::fsync(temp.fd()) != 0) return false;
  if (!temp.closeDescriptor()) return false;
  if (::rename(temp.path().c_str(), target.c_str()) != 0) return false;
  temp.keep();
  syncFolder(target.parent_path());
  return true;
}

}  // namespace platform
