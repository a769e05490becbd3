#pragma once
// Files as the program sees them.
//
// The engine holds file names as CP1252 and looks them up without regard to
// case, as on the system the users' files come from; on disk the names are
// UTF-8. This layer converts between the two, finds a name whatever its case,
// and reads and writes whole files.
// Guarantees: writeFileAtomically either replaces the target with the new
// bytes, synced to disk, or leaves the old target exactly as it was and
// removes its temporary file; it never leaves a half-written target, and
// never replaces a FIFO, a device or a socket. writeFilesAtomically does
// the same for several files as one. No function throws; failures are
// reported by the return value.
// Expects: setProgramFolder, when used, is called at start-up before any
// other thread asks for programFolder.
// Never: creates folders, follows a name's case beyond ANSI case rules, or
// shows anything to the user.

#include <filesystem>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace platform {

// The errors of this layer that the system has no number for.
enum class FileError {
  // A save's target exists and is neither a regular file nor a folder (a
  // FIFO, a device, a socket): a file renamed over it would destroy what
  // the name stands for.
  notRegularFile = 1,
};
const std::error_category& fileCategory();
std::error_code make_error_code(FileError error);

std::filesystem::path pathFromCp1252(std::string_view cp1252);
std::string cp1252FromPath(const std::filesystem::path& path);

// The folder the program runs from: the one given to setProgramFolder, or
// else the current directory at the first call of programFolder.
void setProgramFolder(std::filesystem::path folder);
const std::filesystem::path& programFolder();

// The folder through which the programs exchange files: $PALVEX_PTEMP when
// set and not empty, else programFolder()/"PTEMP".
std::filesystem::path exchangeFolder();

// The existing path whose every component matches path's without regard to
// case (ANSI rules over the CP1252 form). A component that exists exactly as
// written wins over one that differs in case; among several that differ only
// in case the one first in byte order is taken. nullopt when some component
// does not exist.
std::optional<std::filesystem::path> findNoCase(const std::filesystem::path& path);

// findNoCase's answer when path exists; otherwise path with its existing
// leading components resolved and the rest kept as given, so that a new file
// keeps the caller's case inside a folder found whatever its case.
std::filesystem::path resolveNoCase(const std::filesystem::path& path);

// The whole content, or nullopt on any error: missing, unreadable, anything
// but a regular file once links are followed (a folder, a FIFO, a device),
// or more than maxBytes long. Never waits for a writer and never reads more
// than maxBytes, so each format passes the most its capacities allow.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes);
// The same, telling why it failed: EFBIG for a file longer than maxBytes,
// else the system's error (EINVAL for anything but a regular file).
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                         std::error_code& error);

// Why a save of target would not replace what is there, found without
// writing: ELOOP for a chain of links that loops or cannot be read, EINVAL
// for a target that names no file, FileError::notRegularFile when the chain
// ends at something that is neither a regular file nor a folder. None for a
// regular file, nothing yet (a link to a file not yet there included) or a
// folder, whose replacement the system refuses at the rename itself.
std::error_code saveTargetProblem(const std::filesystem::path& target);

// Writes bytes to a temporary file beside the file target names, syncs it
// and renames it over that file (refused with saveTargetProblem's error
// when it names no file a save may replace). When target is a symbolic link, the file
// its links end at is replaced and the link stays. An existing target keeps
// its permission bits. Temporaries of the same target that a killed save
// left behind (their process is gone) are removed first. False on any
// failure, with the old target untouched and the temporary removed.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);
// The same, telling why it failed: error is the system's error of the step
// that failed (EINVAL for a target that names no file, ELOOP for a chain of
// links that loops or cannot be read), and cleared when the file is written.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::error_code& error);

// One file of a save of several.
struct FileToWrite {
  std::filesystem::path target;
  std::string_view bytes;
};

// Why a save of several files failed: the index of the file whose step
// failed, and the system's error of that step.
struct WriteFailure {
  std::size_t file = 0;
  std::error_code error;
};

// Several files as one save (a timetable and its settings file): each is
// written to a temporary beside the file it replaces (as writeFileAtomically
// does) before any is renamed, then they are renamed in order. Either every
// target holds its new bytes, or every one is as it was: when a rename
// fails, the targets replaced before it get their old file back (kept meanwhile
// under a temporary name, as a second link to it where the file system has
// links, else set aside), and the new ones where there were none go. None
// when all were written.
std::optional<WriteFailure> writeFilesAtomically(std::span<const FileToWrite> files);

}  // namespace platform

template <>
struct std::is_error_code_enum<platform::FileError> : std::true_type {};
