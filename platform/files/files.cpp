#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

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
constexpr int kMaxLinkHops = 40;  // the kernel's own limit before ELOOP
constexpr std::string_view kTemporarySuffix = ".tmp";

// --- Errors of this layer ----------------------------------------------------

class FileCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "platform.files"; }
  std::string message(int code) const override {
    return code == static_cast<int>(FileError::notRegularFile) ? "not a regular file" : "unknown error";
  }
};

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

// The temporaries this process has open, so that cleaning up after a killed
// save never takes one that is still being written.
struct InFlightTemporaries {
  std::mutex mutex;
  std::set<fs::path> paths;
};

InFlightTemporaries& inFlight() {
  static InFlightTemporaries state;
  return state;
}

void markInFlight(const fs::path& path) {
  InFlightTemporaries& state = inFlight();
  const std::lock_guard lock(state.mutex);
  state.paths.insert(path);
}

void unmarkInFlight(const fs::path& path) {
  InFlightTemporaries& state = inFlight();
  const std::lock_guard lock(state.mutex);
  state.paths.erase(path);
}

bool isInFlight(const fs::path& path) {
  InFlightTemporaries& state = inFlight();
  const std::lock_guard lock(state.mutex);
  return state.paths.contains(path);
}

// The start every temporary name of target shares: "." and the target's name,
// shortened so that a long one still leaves room for the suffix, then ".".
std::string temporaryPrefixFor(const fs::path& target) {
  return "." + target.filename().native().substr(0, kTemporaryBaseLength) + ".";
}

// A hidden name beside target, unique to this process and call:
// ".NAME.pid-serial.tmp".
fs::path temporaryNameFor(const fs::path& target) {
  static std::atomic<unsigned> serial{0};
  const std::string suffix = std::to_string(::getpid()) + "-" + std::to_string(serial++) + std::string(kTemporarySuffix);
  return target.parent_path() / (temporaryPrefixFor(target) + suffix);
}

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process id in a temporary name of target, or nullopt when name is no
// such temporary.
std::optional<pid_t> temporaryOwner(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || !name.ends_with(kTemporarySuffix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  name.remove_suffix(kTemporarySuffix.size());
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos || !allDigits(name.substr(0, dash)) || !allDigits(name.substr(dash + 1)))
    return std::nullopt;
  const std::string_view pid = name.substr(0, dash);
  constexpr std::size_t kMaxPidDigits = 9;  // pid_max is at most 2^22
  if (pid.size() > kMaxPidDigits) return std::nullopt;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

bool processIsAlive(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// A temporary left by a save that never finished: its process is gone, or it
// is this process's own and no save of ours is writing it.
bool isStale(const fs::path& path, pid_t owner) {
  if (owner == ::getpid()) return !isInFlight(path);
  return owner <= 0 || !processIsAlive(owner);
}

// Removes what killed saves of target left beside it. Best effort: a
// temporary that cannot be removed only stays as it was.
void removeStaleTemporaries(const fs::path& target) {
  const std::string prefix = temporaryPrefixFor(target);
  std::error_code ec;
  for (fs::directory_iterator it(folderToList(target.parent_path()), ec), end; !ec && it != end; it.increment(ec)) {
    const std::optional<pid_t> owner = temporaryOwner(it->path().filename().native(), prefix);
    if (!owner || !isStale(target.parent_path() / it->path().filename(), *owner)) continue;
    std::error_code ignored;
    if (it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
  }
}

// A file created beside the target, removed again unless kept.
class TemporaryFile {
 public:
  explicit TemporaryFile(const fs::path& target) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
      fs::path candidate = temporaryNameFor(target);
      markInFlight(candidate);
      const int fd = openRetrying(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
      if (fd >= 0) {
        descriptor_.reset(fd);
        path_ = std::move(candidate);
        return;
      }
      error_ = errno;
      unmarkInFlight(candidate);
      if (error_ != EEXIST) return;
    }
  }
  ~TemporaryFile() {
    descriptor_.close();
    if (path_.empty()) return;
    if (!kept_) ::unlink(path_.c_str());
    unmarkInFlight(path_);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool valid() const { return descriptor_.valid(); }
  // Why the file could not be created, when it was not.
  int error() const { return error_; }
  int fd() const { return descriptor_.get(); }
  const fs::path& path() const { return path_; }
  bool closeDescriptor() { return descriptor_.close(); }
  void keep() { kept_ = true; }

 private:
  Descriptor descriptor_;
  fs::path path_;
  bool kept_ = false;
  int error_ = 0;
};

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing without an error has found no room.
    if (n == 0) errno = ENOSPC;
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

// The file a save of target must replace: target itself, or the file its
// chain of symbolic links ends at (existing or not), so that a save through
// a link updates what the link names and the link stays a link. nullopt for
// a chain that loops or cannot be read.
std::optional<fs::path> resolveLinks(fs::path target) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code ec;
    // A missing target is no link: it is created where it is named.
    if (!fs::is_symlink(fs::symlink_status(target, ec))) return target;
    const fs::path next = fs::read_symlink(target, ec);
    if (ec) return std::nullopt;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return std::nullopt;
}

// Makes the rename itself durable; a failure here does not undo the write.
void syncFolder(const fs::path& folder) {
  const Descriptor dir(openRetrying(folderToList(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) (void)::fsync(dir.get());
}

// The file a save of given replaces (resolveLinks), or nullopt with why no
// save may replace it (saveTargetProblem).
std::optional<fs::path> resolveSaveTarget(const fs::path& given, std::error_code& error) {
  error.clear();
  const auto failed = [&error](std::error_code code) -> std::optional<fs::path> {
    error = code;
    return std::nullopt;
  };
  const std::error_code noFile(EINVAL, std::system_category());
  if (given.filename().empty()) return failed(noFile);
  std::optional<fs::path> target = resolveLinks(given);
  if (!target) return failed({ELOOP, std::system_category()});
  if (target->filename().empty()) return failed(noFile);
  struct stat st {};
  // Nothing there yet, or nothing this process may see: the write says.
  if (::lstat(target->c_str(), &st) != 0) return target;
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return failed(FileError::notRegularFile);
  return target;
}

// A file of a save on its way: the file it replaces and its temporary,
// written and synced.
struct StagedFile {
  fs::path target;
  std::unique_ptr<TemporaryFile> temp;
};

// Resolves and checks a file's target and writes its temporary; the error
// of the step that failed.
std::error_code stage(const FileToWrite& file, StagedFile& staged) {
  const auto system = [](int code) { return std::error_code(code, std::system_category()); };
  std::error_code error;
  std::optional<fs::path> target = resolveSaveTarget(file.target, error);
  if (!target) return error;
  staged.target = std::move(*target);
  removeStaleTemporaries(staged.target);
  staged.temp = std::make_unique<TemporaryFile>(staged.target);
  TemporaryFile& temp = *staged.temp;
  if (!temp.valid()) return system(temp.error());
  copyPermissions(temp.fd(), staged.target);
  if (!writeAll(temp.fd(), file.bytes)) return system(errno);
  if (::fsync(temp.fd()) != 0) return system(errno);
  if (!temp.closeDescriptor()) return system(errno);
  return {};
}

// The file a target held before a save of several replaced it, kept under a
// temporary name until the save is whole, so that a later failure can bring
// it back: a second link to it where the file system has links, else the
// file itself, set aside just before its replacement.
class OldFile {
 public:
  explicit OldFile(fs::path target) : target_(std::move(target)) {
    struct stat st {};
    // Nothing to keep: no file there, or a folder, whose rename fails.
    if (::lstat(target_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    fs::path name = temporaryNameFor(target_);
    markInFlight(name);
    if (::link(target_.c_str(), name.c_str()) == 0 || (setAside_ = ::rename(target_.c_str(), name.c_str()) == 0)) {
      kept_ = std::move(name);
      return;
    }
    error_.assign(errno, std::system_category());
    unmarkInFlight(name);
  }
  ~OldFile() {
    if (kept_.empty()) return;
    ::unlink(kept_.c_str());
    unmarkInFlight(kept_);
  }
  OldFile(const OldFile&) = delete;
  OldFile& operator=(const OldFile&) = delete;

  // Why the old file could not be kept.
  const std::error_code& error() const { return error_; }

  // Once the target was replaced: its old file back, or no file where
  // there was none.
  void bringBack() {
    if (kept_.empty()) {
      ::unlink(target_.c_str());
      return;
    }
    if (::rename(kept_.c_str(), target_.c_str()) != 0) return;
    unmarkInFlight(kept_);
    kept_.clear();
  }

  // Once the replacement failed: a file set aside goes back.
  void undoSetAside() {
    if (setAside_) bringBack();
  }

 private:
  fs::path target_;
  fs::path kept_;
  bool setAside_ = false;
  std::error_code error_;
};

}  // namespace

const std::error_category& fileCategory() {
  static const FileCategory category;
  return category;
}

std::error_code make_error_code(FileError error) { return {static_cast<int>(error), fileCategory()}; }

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

std::optional<std::string> readWholeFile(const fs::path& path, std::size_t maxBytes) {
  std::error_code ignored;
  return readWholeFile(path, maxBytes, ignored);
}

std::optional<std::string> readWholeFile(const fs::path& path, std::size_t maxBytes, std::error_code& error) {
  const auto failed = [&error](int code) -> std::optional<std::string> {
    error.assign(code, std::system_category());
    return std::nullopt;
  };
  error.clear();
  // Without O_NONBLOCK opening a FIFO waits for a writer that may never come.
  const Descriptor file(openRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file.valid()) return failed(errno);
  struct stat st {};
  if (::fstat(file.get(), &st) != 0) return failed(errno);
  if (!S_ISREG(st.st_mode)) return failed(EINVAL);
  const auto announced = static_cast<std::uintmax_t>(st.st_size);
  if (announced > maxBytes) return failed(EFBIG);
  std::string content;
  content.reserve(static_cast<std::size_t>(announced));
  std::string chunk(kReadChunk, '\0');
  for (;;) {
    const ssize_t n = ::read(file.get(), chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed(errno);
    if (n == 0) return content;
    // The file may grow while it is read; the cap holds all the same.
    if (static_cast<std::size_t>(n) > maxBytes - content.size()) return failed(EFBIG);
    content.append(chunk.data(), static_cast<std::size_t>(n));
  }
}

std::error_code saveTargetProblem(const fs::path& given) {
  std::error_code error;
  resolveSaveTarget(given, error);
  return error;
}

bool writeFileAtomically(const fs::path& given, std::string_view bytes) {
  std::error_code ignored;
  return writeFileAtomically(given, bytes, ignored);
}

bool writeFileAtomically(const fs::path& given, std::string_view bytes, std::error_code& error) {
  const FileToWrite file{given, bytes};
  const std::optional<WriteFailure> failure = writeFilesAtomically(std::span(&file, 1));
  error = failure ? failure->error : std::error_code();
  return !failure;
}

std::optional<WriteFailure> writeFilesAtomically(std::span<const FileToWrite> files) {
  std::vector<StagedFile> staged(files.size());
  for (std::size_t i = 0; i < files.size(); ++i)
    if (const std::error_code error = stage(files[i], staged[i])) return WriteFailure{i, error};
  // The old files of the targets replaced so far; the last target needs
  // none, as nothing can fail after it.
  std::vector<std::unique_ptr<OldFile>> old;
  const auto undo = [&old](std::size_t i, std::error_code error) {
    while (!old.empty()) {
      old.back()->bringBack();
      old.pop_back();
    }
    return WriteFailure{i, error};
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    const fs::path& target = staged[i].target;
    OldFile* kept = nullptr;
    if (i + 1 < files.size()) {
      kept = old.emplace_back(std::make_unique<OldFile>(target)).get();
      if (kept->error()) {
        const std::error_code error = kept->error();
        old.pop_back();
        return undo(i, error);
      }
    }
    if (::rename(staged[i].temp->path().c_str(), target.c_str()) != 0) {
      const std::error_code error(errno, std::system_category());
      if (kept) {
        kept->undoSetAside();
        old.pop_back();
      }
      return undo(i, error);
    }
    staged[i].temp->keep();
  }
  for (const StagedFile& file : staged) syncFolder(file.target.parent_path());
  return std::nullopt;
}

}  // namespace platform
