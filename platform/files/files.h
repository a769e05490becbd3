#pragma once
// Files as the program sees them.
//
// The engine holds file names as CP1252 and looks them up without regard to
// case, as on the system the users' files come from; on disk the names are
// UTF-8. This layer converts between the two, finds a name whatever its case,
// and reads and writes whole files.
// Guarantees: writeFileAtomically either replaces the target with the new
// bytes, synced to disk, or leaves the old target exactly as it was and
// removes its temporary file; it never leaves a half-written target. No
// function throws; failures are reported by the return value.
// Expects: setProgramFolder, when used, is called at start-up before any
// other thread asks for programFolder.
// Never: creates folders, follows a name's case beyond ANSI case rules, or
// shows anything to the user.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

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

// Writes bytes to a temporary file beside the file target names, syncs it
// and renames it over that file. When target is a symbolic link, the file
// its links end at is replaced and the link stays. An existing target keeps
// its permission bits. Temporaries of the same target that a killed save
// left behind (their process is gone) are removed first. False on any
// failure, with the old target untouched and the temporary removed.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);
// The same, telling why it failed: error is the system's error of the step
// that failed (EINVAL for a target that names no file, ELOOP for a chain of
// links that loops or cannot be read), and cleared when the file is written.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::error_code& error);

}  // namespace platform
