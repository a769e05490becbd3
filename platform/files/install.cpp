#include "platform/files/install.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr char kXdgDataHomeVariable[] = "XDG_DATA_HOME";
constexpr char kHomeVariable[] = "HOME";
constexpr char kDefaultDataHome[] = ".local/share";
constexpr char kShareFolder[] = "share";
constexpr char kExchangeFolder[] = "PTEMP";
constexpr char kSelfExecutable[] = "/proc/self/exe";
constexpr char kCopySuffix[] = ".velmarin-copia";
constexpr char kNewGuideSuffix[] = ".velmarin-nueva";
constexpr std::size_t kPasswordBuffer = 16 * 1024;

// What completion does with each top-level entry of the shared data; an
// entry not listed is copied where the folder lacks it.
enum class Rule { CopyMissing, Mirror, Skip };
struct EntryRule {
  const char* name;
  Rule rule;
};
// The guide always matches the program that shows it; the packaging files
// (the MIME type) belong to the system, not to the user's folder.
constexpr EntryRule kEntryRules[] = {{"ayuda", Rule::Mirror}, {"paquete", Rule::Skip}};

Rule ruleFor(const fs::path& name) {
  for (const EntryRule& r : kEntryRules)
    if (name == r.name) return r.rule;
  return Rule::CopyMissing;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string homeOfPasswordDatabase() {
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(kPasswordBuffer);
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
    return "";
  return found->pw_dir;
}

// Records the first failure only: the later ones usually follow from it.
void noteFailure(CompletionResult& result, const std::error_code& error, const fs::path& what) {
  if (result.error) return;
  result.error = error;
  result.failed = what;
}

// Copies one file under a temporary name beside target and renames it there,
// keeping the source's time (the guide is compared by it) and making the copy
// the user's to write, whatever the shared file's mode.
bool copyFile(const fs::path& source, const fs::path& target, std::error_code& error) {
  const fs::path temporary = target.native() + kCopySuffix;
  fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error);
  if (!error) fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
  fs::file_time_type time;
  if (!error) time = fs::last_write_time(source, error);
  if (!error) fs::last_write_time(temporary, time, error);
  if (!error) fs::rename(temporary, target, error);
  if (!error) return true;
  std::error_code ignored;
  fs::remove(temporary, ignored);
  return false;
}

// Every regular file below folder, with what tells one version from another.
using Listing = std::map<fs::path, std::pair<std::uintmax_t, fs::file_time_type>>;

Listing listFiles(const fs::path& folder) {
  Listing listing;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    if (!it->is_regular_file(ignored)) continue;
    listing[fs::relative(it->path(), folder, ignored)] = {it->file_size(ignored), it->last_write_time(ignored)};
  }
  return listing;
}

// Copies into target the files of source that pass keep(relative path of the
// target file), making the folders they need.
template <typename Keep>
void copyTree(const fs::path& source, const fs::path& target, Keep keep, CompletionResult& result) {
  std::error_code error;
  for (fs::recursive_directory_iterator it(source, error), end; it != end; it.increment(error)) {
    if (error) return noteFailure(result, error, source);
    std::error_code ignored;
    if (!it->is_regular_file(ignored)) continue;
    // Into the folders the user has, whatever their case.
    const fs::path destination = resolveNoCase(target / fs::relative(it->path(), source, ignored));
    if (!keep(destination)) continue;
    std::error_code failure;
    fs::create_directories(destination.parent_path(), failure);
    if (!failure && copyFile(it->path(), destination, failure)) {
      ++result.copied;
      continue;
    }
    noteFailure(result, failure, destination);
  }
  if (error) noteFailure(result, error, source);
}

// A file the program would find there, whatever its case, is the user's.
bool lacks(const fs::path& destination) { return !findNoCase(destination).has_value(); }

void copyMissing(const fs::path& source, const fs::path& target, CompletionResult& result) {
  std::error_code ignored;
  if (!fs::is_directory(source, ignored)) {
    if (!lacks(target)) return;
    std::error_code failure;
    if (copyFile(source, target, failure))
      ++result.copied;
    else
      noteFailure(result, failure, target);
    return;
  }
  copyTree(source, target, lacks, result);
}

// The guide is replaced whole, through a fresh copy beside it, when it is
// not the shared one file for file.
void mirror(const fs::path& source, const fs::path& target, CompletionResult& result) {
  if (listFiles(source) == listFiles(target)) return;
  const fs::path fresh = target.native() + kNewGuideSuffix;
  std::error_code error;
  fs::remove_all(fresh, error);
  CompletionResult copy;
  copyTree(source, fresh, [](const fs::path&) { return true; }, copy);
  if (!copy.error) fs::remove_all(target, copy.error);
  if (!copy.error) fs::rename(fresh, target, copy.error);
  if (copy.error) {
    fs::remove_all(fresh, error);
    return noteFailure(result, copy.error, copy.failed.empty() ? target : copy.failed);
  }
  result.copied += copy.copied;
}

}  // namespace

std::optional<fs::path> userDataHome(const std::string& xdgDataHome, const std::string& home) {
  if (fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome);
  if (fs::path(home).is_absolute()) return fs::path(home) / kDefaultDataHome;
  return std::nullopt;
}

std::optional<fs::path> installedDataFolder(const fs::path& executableFolder) {
  if (executableFolder.empty()) return std::nullopt;
  // <prefix>/bin, or a folder of its own such as <prefix>/lib/velmarin.
  const fs::path prefixes[] = {executableFolder.parent_path(), executableFolder.parent_path().parent_path()};
  for (const fs::path& prefix : prefixes) {
    const fs::path shared = prefix / kShareFolder / kInstalledName;
    std::error_code error;
    if (fs::is_directory(shared, error)) return shared;
  }
  return std::nullopt;
}

ProgramFolderChoice chooseProgramFolder(const StartFacts& facts, BuildTreeFolder buildTree) {
  if (!facts.callerFolder.empty()) return {facts.currentFolder / facts.callerFolder, std::nullopt};
  if (facts.sharedData) {
    if (const std::optional<fs::path> dataHome = userDataHome(facts.xdgDataHome, facts.home))
      return {*dataHome / kInstalledName, facts.sharedData};
  }
  return {buildTree == BuildTreeFolder::Current ? facts.currentFolder : facts.executableFolder, std::nullopt};
}

StartFacts startFactsOfThisProcess() {
  StartFacts facts;
  std::error_code error;
  facts.executableFolder = fs::read_symlink(kSelfExecutable, error).parent_path();
  facts.currentFolder = fs::current_path(error);
  facts.callerFolder = environment(kCallerFolderVariable);
  facts.xdgDataHome = environment(kXdgDataHomeVariable);
  facts.home = environment(kHomeVariable);
  if (!fs::path(facts.home).is_absolute()) facts.home = homeOfPasswordDatabase();
  facts.sharedData = installedDataFolder(facts.executableFolder);
  return facts;
}

CompletionResult completeProgramFolder(const fs::path& shared, const fs::path& folder) {
  CompletionResult result;
  std::error_code error;
  result.created = !fs::exists(folder, error);
  fs::create_directories(folder / kExchangeFolder, error);
  if (error) {
    noteFailure(result, error, folder);
    return result;
  }
  for (fs::directory_iterator it(shared, error), end; it != end; it.increment(error)) {
    if (error) break;
    const fs::path name = it->path().filename();
    const Rule rule = ruleFor(name);
    if (rule == Rule::Mirror)
      mirror(it->path(), folder / name, result);
    else if (rule == Rule::CopyMissing)
      copyMissing(it->path(), folder / name, result);
  }
  if (error) noteFailure(result, error, shared);
  return result;
}

PreparedFolder prepareProgramFolder(const StartFacts& facts, BuildTreeFolder buildTree) {
  const ProgramFolderChoice choice = chooseProgramFolder(facts, buildTree);
  PreparedFolder prepared;
  prepared.folder = choice.folder;
  if (!choice.completeFrom) return prepared;
  const CompletionResult completion = completeProgramFolder(*choice.completeFrom, choice.folder);
  prepared.firstStart = completion.created;
  prepared.error = completion.error;
  prepared.failed = completion.failed;
  return prepared;
}

}  // namespace platform
