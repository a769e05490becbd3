// The program folder of an installed program: which folder each start
// takes, and how the user's own folder is made and completed from the
// shared data, version after version, without losing an edit.
#include "platform/files/install.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "tempfolder.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

using test_support::readRaw;
using test_support::ScopedEnv;
using test_support::TempFolder;
using test_support::writeRaw;

// ---- which folder ----

struct ChoiceCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores, as GoogleTest requires.
  const char* name;
  // Empty means that the caller names no folder. A relative one is taken from the current folder:
  // "otra" gives /src/build/programa/otra.
  const char* caller;
  const char* xdg;
  const char* home;
  // True puts kShared into the facts; false leaves sharedData empty, which is how a build tree is
  // told apart.
  bool installed;
  // Which folder a build tree's program takes: the current one or the executable's. An installed
  // program whose user folder is known ignores it.
  BuildTreeFolder buildTree;
  const char* folder;
  // True only where the choice falls on the user's own folder; a folder named by the caller is not
  // completed, even for an installed program.
  bool completed;  // from the shared data
};

// Used only as a path to compare; the choice tests create no folder.
constexpr char kShared[] = "/usr/share/velmarin";

// The rows fix an order of precedence. The caller's folder wins; next, with shared data present,
// comes an absolute XDG_DATA_HOME, then .local/share below the home, each with velmarin added.
// Without shared data the build tree's folder is taken. An installed program with neither variable
// falls back to the build tree's choice and is not completed, although shared data exists.
const ChoiceCase kChoices[] = {
    {"PalvexFromBuildTree", "", "", "/home/ana", false, BuildTreeFolder::Current, "/src/build/programa", false},
    {"ConverterFromBuildTree", "", "", "/home/ana", false, BuildTreeFolder::Executable, "/src/build/bin", false},
    {"BuildTreeIgnoresXdg", "", "/xdg", "/home/ana", false, BuildTreeFolder::Current, "/src/build/programa", false},
    {"InstalledWithXdg", "", "/xdg", "/home/ana", true, BuildTreeFolder::Current, "/xdg/velmarin", true},
    {"InstalledWithoutXdg", "", "", "/home/ana", true, BuildTreeFolder::Current, "/home/ana/.local/share/velmarin",
     true},
    {"InstalledRelativeXdgIgnored", "", "datos", "/home/ana", true, BuildTreeFolder::Current,
     "/home/ana/.local/share/velmarin", true},
    {"InstalledConverterAlone", "", "", "/home/ana", true, BuildTreeFolder::Executable,
     "/home/ana/.local/share/velmarin", true},
    {"InstalledWithoutAnyHome", "", "", "", true, BuildTreeFolder::Current, "/src/build/programa", false},
    {"CallerFolderWinsInstalled", "/home/ana/horarios", "/xdg", "/home/ana", true, BuildTreeFolder::Executable,
     "/home/ana/horarios", false},
    {"CallerFolderWinsInBuildTree", "/src/build/programa", "", "/home/ana", false, BuildTreeFolder::Executable,
     "/src/build/programa", false},
    {"RelativeCallerFolder", "otra", "", "/home/ana", false, BuildTreeFolder::Executable, "/src/build/programa/otra",
     false},
};

class EleccionCarpeta : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(EleccionCarpeta, TomaLaCarpetaDeSuCaso) {
  const ChoiceCase& c = GetParam();
  StartFacts facts;
  // The executable's folder and the current one differ, so the result shows which of them was
  // used.
  facts.executableFolder = "/src/build/bin";
  facts.currentFolder = "/src/build/programa";
  facts.callerFolder = c.caller;
  facts.xdgDataHome = c.xdg;
  facts.home = c.home;
  if (c.installed) facts.sharedData = fs::path(kShared);

  const ProgramFolderChoice choice = chooseProgramFolder(facts, c.buildTree);

  EXPECT_EQ(choice.folder, fs::path(c.folder));
  // completeFrom has to be empty, not merely unused, when nothing is to be copied.
  EXPECT_EQ(choice.completeFrom, c.completed ? std::optional<fs::path>(kShared) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Casos, EleccionCarpeta, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CarpetaInstalada, SoloConLosDatosCompartidosBajoElPrefijo) {
  TempFolder prefix;
  // At first the prefix has only bin. The same call is repeated once share/velmarin exists, so
  // that folder alone makes the difference.
  fs::create_directories(prefix / "bin");
  EXPECT_EQ(installedDataFolder(prefix / "bin"), std::nullopt) << "a build tree has no share/velmarin";
  fs::create_directories(prefix / "share" / "velmarin");
  EXPECT_EQ(installedDataFolder(prefix / "bin"), prefix / "share" / "velmarin");
  // The executable may lie one level below the prefix, as in bin, or two, as in lib/velmarin; both
  // lead to the same shared data.
  fs::create_directories(prefix / "lib" / "velmarin");
  EXPECT_EQ(installedDataFolder(prefix / "lib" / "velmarin"), prefix / "share" / "velmarin");
  EXPECT_EQ(installedDataFolder(""), std::nullopt);
  TempFolder other;
  fs::create_directories(other / "bin");
  fs::create_directories(other / "share");
  // The name alone is not enough: a regular file called velmarin does not count as shared data.
  writeRaw(other / "share" / "velmarin", "not a folder");
  EXPECT_EQ(installedDataFolder(other / "bin"), std::nullopt);
}

TEST(CarpetaInstalada, LosHechosDelProcesoSonLosDeSuEntorno) {
  const ScopedEnv caller(kCallerFolderVariable, "/srv/palvex");
  const ScopedEnv xdg("XDG_DATA_HOME", "/srv/datos");
  {
    const ScopedEnv home("HOME", "/srv/casa");
    const StartFacts facts = startFactsOfThisProcess();
    EXPECT_EQ(facts.callerFolder, "/srv/palvex");
    EXPECT_EQ(facts.xdgDataHome, "/srv/datos");
    EXPECT_EQ(facts.home, "/srv/casa");
    EXPECT_EQ(facts.currentFolder, fs::current_path());
    // The executable's folder is recognised by the test program's own file name, so renaming that
    // program breaks this check.
    EXPECT_TRUE(fs::exists(facts.executableFolder / "platform_files_tests")) << facts.executableFolder;
    EXPECT_EQ(facts.sharedData, std::nullopt) << "the tests run from a build tree";
  }
  // Without HOME the facts must still offer an absolute home, or an installed program would have
  // no user folder to choose.
  const ScopedEnv noHome("HOME", nullptr);
  EXPECT_TRUE(fs::path(startFactsOfThisProcess().home).is_absolute()) << "the password database's home";
}

// ---- completing the user's folder ----

using Files = std::map<std::string, std::string>;

// The shared data of the newest version.
const Files kSharedFiles = {
    {"Castellano.IDI", "idioma v2"},
    {"EJEMPLO.DAT", "PALVEX-VR.00E ejemplo"},
    {"plantillas/P1.DBF", "plantilla 1 v2"},
    {"plantillas/P2.DBF", "plantilla 2, new in v2"},
    {"ayuda/guia.md", "guia v2"},
    {"ayuda/imagenes/a.png", "imagen v2"},
    {"paquete/velmarin-mime.xml", "<mime-info/>"},
};

// What the user's folder holds after a first start with kSharedFiles: all
// but the packaging files.
Files withoutPackaging(Files files) {
  // Works on a copy, as the parameter is taken by value, so kSharedFiles keeps its packaging file.
  files.erase("paquete/velmarin-mime.xml");
  return files;
}
// Must stay below kSharedFiles and above kCompletions: these objects are initialised in the order
// they stand in the file, and each is built from the one before. It holds 6 of the 7 shared files.
const Files kFreshFolder = withoutPackaging(kSharedFiles);

struct CompletionCase {
  const char* name;
  // Kept apart from before, since a folder that exists but is empty must not be reported as
  // created.
  bool exists;    // the user's folder before the start
  Files before;   // its files then
  // Compared as a whole, so a file that should have gone fails the test just as a missing one
  // does.
  Files after;    // every file it holds afterwards
  // Counts new files and refreshed ones alike, but not removals.
  int copied;
};

// Two rules apply. Below ayuda the folder follows the shared data: old pages are replaced and
// vieja.png, no longer shared, goes. Elsewhere a file is copied only if the user has none of that
// name in any case, so edits stay. The row with the new version thus copies 3: P2.DBF, guia.md and
// a.png. In the last row P2.DBF lands in the user's existing PLANTILLAS instead of a second
// folder.
const CompletionCase kCompletions[] = {
    {"FirstStartCopiesAllButThePackaging", false, {}, kFreshFolder, 6},
    {"EmptyFolderIsNotAFirstStart", true, {}, kFreshFolder, 6},
    {"NewVersionAddsItsNewFilesAndKeepsTheEdited",
     true,
     {{"Castellano.IDI", "idioma v1 edited by the user"},
      {"EJEMPLO.DAT", "PALVEX-VR.00E ejemplo"},
      {"plantillas/P1.DBF", "plantilla 1 edited by the user"},
      {"ayuda/guia.md", "guia v1"},
      {"ayuda/imagenes/a.png", "imagen v1"},
      {"ayuda/imagenes/vieja.png", "only in v1"},
      {"MiCentro.DAT", "the user's own timetable"}},
     {{"Castellano.IDI", "idioma v1 edited by the user"},
      {"EJEMPLO.DAT", "PALVEX-VR.00E ejemplo"},
      {"plantillas/P1.DBF", "plantilla 1 edited by the user"},
      {"plantillas/P2.DBF", "plantilla 2, new in v2"},
      {"ayuda/guia.md", "guia v2"},
      {"ayuda/imagenes/a.png", "imagen v2"},
      {"MiCentro.DAT", "the user's own timetable"}},
     3},
    {"DeletedFileComesBack",
     true,
     {{"Castellano.IDI", "idioma v2"}, {"plantillas/P1.DBF", "edited"}},
     {{"Castellano.IDI", "idioma v2"},
      {"EJEMPLO.DAT", "PALVEX-VR.00E ejemplo"},
      {"plantillas/P1.DBF", "edited"},
      {"plantillas/P2.DBF", "plantilla 2, new in v2"},
      {"ayuda/guia.md", "guia v2"},
      {"ayuda/imagenes/a.png", "imagen v2"}},
     4},
    {"FileInAnotherCaseIsTheUsers",
     true,
     {{"castellano.idi", "the user's, lower case"}, {"PLANTILLAS/p1.dbf", "the user's, other case"}},
     {{"castellano.idi", "the user's, lower case"},
      {"EJEMPLO.DAT", "PALVEX-VR.00E ejemplo"},
      {"PLANTILLAS/p1.dbf", "the user's, other case"},
      {"PLANTILLAS/P2.DBF", "plantilla 2, new in v2"},
      {"ayuda/guia.md", "guia v2"},
      {"ayuda/imagenes/a.png", "imagen v2"}},
     4},
};

// An empty map touches nothing, not even the folder itself; the first-start row needs that to
// begin with no folder.
void writeFiles(const fs::path& folder, const Files& files) {
  for (const auto& [name, content] : files) {
    fs::create_directories((folder / name).parent_path());
    writeRaw(folder / name, content);
  }
}

// Every regular file below folder with its content.
Files readFiles(const fs::path& folder) {
  // Folders leave no entry, which is why PTEMP is checked separately. The map also sorts the
  // names, so the order in which the directory is walked does not matter.
  Files files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).native()] = readRaw(entry.path());
  return files;
}

class CompletaCarpeta : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(CompletaCarpeta, CopiaLoQueFaltaYGuardaLoDelUsuario) {
  const CompletionCase& c = GetParam();
  TempFolder shared;
  TempFolder home;
  writeFiles(shared.path(), kSharedFiles);
  const fs::path folder = home / "velmarin";
  // Needed for the row with an existing but empty folder, where writeFiles would create nothing.
  if (c.exists) fs::create_directories(folder);
  writeFiles(folder, c.before);

  const CompletionResult result = completeProgramFolder(shared.path(), folder);

  EXPECT_FALSE(result.error) << result.error.message() << " " << result.failed;
  // Tells whether this call made the folder, however many files it then had to copy.
  EXPECT_EQ(result.created, !c.exists);
  EXPECT_EQ(result.copied, c.copied);
  EXPECT_EQ(readFiles(folder), c.after);
  EXPECT_TRUE(fs::is_directory(folder / "PTEMP"));
  EXPECT_EQ(readFiles(shared.path()), kSharedFiles) << "the shared data is never written";
}

INSTANTIATE_TEST_SUITE_P(Casos, CompletaCarpeta, ::testing::ValuesIn(kCompletions),
                         [](const auto& info) { return std::string(info.param.name); });

// A start after the first finds everything in place, the guide included
// (its copy keeps the shared files' times), and copies nothing.
TEST(CompletaCarpetaOtraVez, ElSegundoArranqueNoCopiaNada) {
  TempFolder shared;
  TempFolder home;
  writeFiles(shared.path(), kSharedFiles);
  const fs::path folder = home / "velmarin";
  // An assertion, because a second start that copies nothing proves little unless the first one
  // copied all 6.
  ASSERT_EQ(completeProgramFolder(shared.path(), folder).copied, 6);

  const CompletionResult again = completeProgramFolder(shared.path(), folder);

  EXPECT_FALSE(again.error);
  EXPECT_FALSE(again.created);
  EXPECT_EQ(again.copied, 0);
  EXPECT_EQ(readFiles(folder), kFreshFolder);
}

// The shared files are the system's, read-only; their copies are the user's
// to change (the language working copy, the templates, the settings).
TEST(CompletaCarpetaPermisos, LasCopiasSonDelUsuarioParaEscribir) {
  TempFolder shared;
  TempFolder home;
  writeFiles(shared.path(), kSharedFiles);
  // Read-only for everyone, so a copy that took over the source's permissions would be read-only
  // too.
  fs::permissions(shared / "Castellano.IDI", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const fs::path folder = home / "velmarin";

  ASSERT_FALSE(completeProgramFolder(shared.path(), folder).error);

  const fs::perms perms = fs::status(folder / "Castellano.IDI").permissions();
  EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none);
  // The copy keeps the shared file's time while its permissions change; a later start relies on
  // equal times to leave the guide alone.
  EXPECT_EQ(fs::last_write_time(folder / "Castellano.IDI"), fs::last_write_time(shared / "Castellano.IDI"));
}

// A folder that cannot be made is a failure named to the caller, and the
// start goes no further.
TEST(CompletaCarpetaFallo, UnaCarpetaImposibleSeDice) {
  TempFolder shared;
  TempFolder home;
  writeFiles(shared.path(), kSharedFiles);
  // A regular file occupies the folder's path, so the folder cannot be created there.
  writeRaw(home / "velmarin", "a file where the folder should be");

  const CompletionResult result = completeProgramFolder(shared.path(), home / "velmarin");

  EXPECT_TRUE(result.error);
  // The failure names the path that could not be made, and the file in the way keeps its content.
  EXPECT_EQ(result.failed, home / "velmarin");
  EXPECT_EQ(result.copied, 0);
  EXPECT_EQ(readRaw(home / "velmarin"), "a file where the folder should be");
}

// prepareProgramFolder: a first start is told only once, and a build tree
// is never completed.
TEST(PreparaCarpeta, ElPrimerArranqueSoloUnaVez) {
  TempFolder prefix;
  TempFolder home;
  writeFiles(prefix / "share" / "velmarin", kSharedFiles);
  fs::create_directories(prefix / "bin");
  // Filled by hand, so the test does not depend on the real environment. The caller's folder and
  // XDG_DATA_HOME stay empty, which leads to .local/share below the home.
  StartFacts facts;
  facts.executableFolder = prefix / "bin";
  facts.currentFolder = home.path();
  facts.home = home.path();
  // Found by the same lookup a real start would use, with the temporary prefix in the role of the
  // installation's.
  facts.sharedData = installedDataFolder(facts.executableFolder);

  const PreparedFolder first = prepareProgramFolder(facts, BuildTreeFolder::Current);
  // The same facts again: only the folder left by the first call can make the answer differ.
  const PreparedFolder second = prepareProgramFolder(facts, BuildTreeFolder::Current);

  const fs::path own = home / ".local" / "share" / "velmarin";
  EXPECT_EQ(first.folder, own);
  EXPECT_TRUE(first.firstStart);
  EXPECT_FALSE(first.error);
  EXPECT_EQ(second.folder, own);
  EXPECT_FALSE(second.firstStart);
  EXPECT_EQ(readFiles(own), kFreshFolder);

  // Without shared data the same facts describe a build tree, and Current then selects
  // currentFolder, here the home itself.
  facts.sharedData.reset();
  const PreparedFolder buildTree = prepareProgramFolder(facts, BuildTreeFolder::Current);
  EXPECT_EQ(buildTree.folder, home.path());
  EXPECT_FALSE(buildTree.firstStart);
  // Completing a folder creates PTEMP in it, so its absence shows that no completion ran here.
  EXPECT_FALSE(fs::exists(home / "PTEMP")) << "a build tree's folder is scripts/run's to prepare";
}

}  // namespace
}  // namespace platform
