#pragma once
// Where a program of Velmarin runs: the folder of a build tree, as always,
// or, once installed, a program folder of the user's own made and completed
// from the shared data the package installs.
//
// Guarantees: chooseProgramFolder is a pure decision over the facts it is
// given. completeProgramFolder never overwrites a file the folder holds
// (the user's edits survive every new version) except inside the guide
// folder, which is the program's and is replaced whole when it differs from
// the shared one; a file is copied under a temporary name and renamed, so a
// copy cut short never stands under the real name, where the next start
// would keep it. No function throws; failures are in the results.
// Expects: called at start-up, before setProgramFolder and before any other
// thread runs.
// Never: deletes anything outside the guide folder and its own temporaries,
// or writes into the shared data folder.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace platform {

// The variable through which a program that Palvex starts (the converter)
// learns Palvex's folder.
inline constexpr char kCallerFolderVariable[] = "PALVEX_CARPETA";
// The name of the program folder under the user's data folder, and of the
// shared data folder under <prefix>/share.
inline constexpr char kInstalledName[] = "velmarin";

// What start-up knows about where it runs.
struct StartFacts {
  std::filesystem::path executableFolder;  // the running executable's, links resolved
  std::filesystem::path currentFolder;
  std::string callerFolder;  // kCallerFolderVariable's value; empty when unset
  std::string xdgDataHome;   // XDG_DATA_HOME; empty when unset
  std::string home;          // the user's home folder; empty when unknown
  // The shared data of an installed program (installedDataFolder); nullopt
  // in a build tree.
  std::optional<std::filesystem::path> sharedData;
};

// Where a program outside an installation keeps working, as it always has:
// Palvex in the current folder, the converter in its executable's.
enum class BuildTreeFolder { Current, Executable };

struct ProgramFolderChoice {
  std::filesystem::path folder;
  // Set when the folder is the user's own: the shared data to complete it from.
  std::optional<std::filesystem::path> completeFrom;
};

// The caller's folder when one was passed; else, installed, the user's own
// <data home>/velmarin completed from the shared data; else the build
// tree's folder. An installed program whose user has no data home (no
// absolute XDG_DATA_HOME nor HOME) works as from a build tree.
ProgramFolderChoice chooseProgramFolder(const StartFacts& facts, BuildTreeFolder buildTree);

// XDG_DATA_HOME when it is absolute (the standard says to ignore a relative
// one), else <home>/.local/share when home is absolute, else nullopt.
std::optional<std::filesystem::path> userDataHome(const std::string& xdgDataHome, const std::string& home);

// <prefix>/share/velmarin when that is a folder, the executable lying in
// <prefix>/bin or one level deeper (<prefix>/lib/velmarin): the program was
// installed under that prefix. nullopt else (a build tree).
std::optional<std::filesystem::path> installedDataFolder(const std::filesystem::path& executableFolder);

// The facts of this process: its executable, current folder, environment
// and, without HOME, the home folder of the password database.
StartFacts startFactsOfThisProcess();

struct CompletionResult {
  bool created = false;  // the folder did not exist: the user's first start
  int copied = 0;        // files copied, the guide's included
  std::error_code error;  // the first failure; the files copied before it stay
  std::filesystem::path failed;  // what failed
};

// Makes folder (and its exchange folder PTEMP) when missing and copies into
// it every file of shared it lacks, keeping the ones it has. The guide
// folder is the exception above; the packaging files are never copied.
CompletionResult completeProgramFolder(const std::filesystem::path& shared, const std::filesystem::path& folder);

struct PreparedFolder {
  std::filesystem::path folder;
  bool firstStart = false;  // the user's own folder was made just now
  std::error_code error;
  std::filesystem::path failed;
};

// chooseProgramFolder, then completeProgramFolder when the choice asks.
PreparedFolder prepareProgramFolder(const StartFacts& facts, BuildTreeFolder buildTree);

}  // namespace platform
