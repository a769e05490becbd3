#include "platform/files/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "limite_archivo.h"
#include "tempfolder.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

using test_support::readRaw;
using test_support::ScopedEnv;
using test_support::TempFolder;
using test_support::writeRaw;

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().native());
  return names;
}

class ScopedProgramFolder {
 public:
  explicit ScopedProgramFolder(const fs::path& folder) : old_(programFolder()) { setProgramFolder(folder); }
  ~ScopedProgramFolder() { setProgramFolder(old_); }
  ScopedProgramFolder(const ScopedProgramFolder&) = delete;
  ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;

 private:
  fs::path old_;
};

class ScopedCurrentFolder {
 public:
  explicit ScopedCurrentFolder(const fs::path& folder) : old_(fs::current_path()) { fs::current_path(folder); }
  ~ScopedCurrentFolder() { fs::current_path(old_); }
  ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
  ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

 private:
  fs::path old_;
};

// A school folder as users copy it from Windows: mixed case, accented names
// (UTF-8 on disk).
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "Escuela" / "\xC3\x81rbol");  // Árbol
    writeRaw(dir / "Escuela" / "\xC3\x81rbol" / "Horario.DBF", "h");
    writeRaw(dir / "Escuela" / "notas.txt", "n");
  }
  fs::path cp(std::string_view cp1252) const { return dir / pathFromCp1252(cp1252); }

  TempFolder dir;
};

TEST_F(FilesTest, NamesConvertBetweenCp1252AndDisk) {
  const std::string name = "\xC1rbol \xBD \x80.txt";  // Árbol ½ €.txt
  const fs::path p = pathFromCp1252(name);
  EXPECT_EQ(p.native(), "\xC3\x81rbol \xC2\xBD \xE2\x82\xAC.txt");
  EXPECT_EQ(cp1252FromPath(p), name);
}

TEST_F(FilesTest, FindsEveryComponentWhateverItsCase) {
  const fs::path horario = dir / "Escuela" / "\xC3\x81rbol" / "Horario.DBF";
  const char* queries[] = {
      "Escuela/\xC1rbol/Horario.DBF",  // exact
      "ESCUELA/\xC1RBOL/HORARIO.DBF",
      "escuela/\xE1rbol/horario.dbf",  // the accented capital found from its small letter
      "eScUeLa/\xE1RBOL/hOrArIo.DbF",
  };
  for (const char* q : queries) EXPECT_EQ(findNoCase(cp(q)), horario) << q;
}

TEST_F(FilesTest, MissingComponentsAreNotFound) {
  const char* queries[] = {
      "Escuela/Arbol/Horario.DBF",  // A is not Á
      "Escuela/\xC1rbol/Horario.DB",
      "Otra/\xC1rbol/Horario.DBF",
      "Escuela/notas.txt/dentro",
  };
  for (const char* q : queries) EXPECT_EQ(findNoCase(cp(q)), std::nullopt) << q;
}

TEST_F(FilesTest, ExactMatchWinsOverOneThatDiffersInCase) {
  writeRaw(dir / "DATOS.TXT", "upper");
  writeRaw(dir / "datos.txt", "lower");
  EXPECT_EQ(findNoCase(dir / "datos.txt"), dir / "datos.txt");
  EXPECT_EQ(findNoCase(dir / "DATOS.TXT"), dir / "DATOS.TXT");
  // Neither is exact: the first in byte order, every time.
  EXPECT_EQ(findNoCase(dir / "Datos.txt"), dir / "DATOS.TXT");
}

TEST_F(FilesTest, NamesOutsideCp1252MatchOnlyExactly) {
  writeRaw(dir / "\xE6\x97\xA5.txt", "x");  // a CJK name becomes "?.txt" in CP1252
  EXPECT_EQ(findNoCase(dir / "?.txt"), std::nullopt);
  EXPECT_EQ(findNoCase(dir / "\xE6\x97\xA5.TXT"), std::nullopt);
  EXPECT_EQ(findNoCase(dir / "\xE6\x97\xA5.txt"), dir / "\xE6\x97\xA5.txt");
}

TEST_F(FilesTest, ResolveKeepsTheCallersCaseForWhatDoesNotExist) {
  const struct {
    const char* query;
    const char* expected;
  } cases[] = {
      {"escuela/\xE1rbol/horario.dbf", "Escuela/\xC1rbol/Horario.DBF"},  // exists
      {"ESCUELA/Nuevo.ini", "Escuela/Nuevo.ini"},                        // new leaf
      {"escuela/\xE1RBOL/Sub/Nuevo.ini", "Escuela/\xC1rbol/Sub/Nuevo.ini"},  // new folder and leaf
      {"Otra/notas.txt", "Otra/notas.txt"},  // an existing name below a missing folder stays as given
  };
  for (const auto& c : cases) EXPECT_EQ(resolveNoCase(cp(c.query)), cp(c.expected)) << c.query;
}

TEST_F(FilesTest, RelativePathsResolveFromTheCurrentFolder) {
  const ScopedCurrentFolder here(dir / "Escuela");
  EXPECT_EQ(findNoCase("NOTAS.TXT"), fs::path("notas.txt"));
  EXPECT_EQ(findNoCase(fs::path("..") / "escuela" / "Notas.txt"), fs::path("..") / "Escuela" / "notas.txt");
  EXPECT_EQ(resolveNoCase(fs::path("\xC3\xA1rbol") / "nuevo.txt"), fs::path("\xC3\x81rbol") / "nuevo.txt");
}

constexpr std::size_t kNoCap = std::numeric_limits<std::size_t>::max();

TEST_F(FilesTest, ReadWholeFile) {
  const std::string binary("a\0b\r\n\xFF", 6);
  writeRaw(dir / "bin", binary);
  EXPECT_EQ(readWholeFile(dir / "bin", kNoCap), binary);
  writeRaw(dir / "empty", "");
  EXPECT_EQ(readWholeFile(dir / "empty", kNoCap), "");
  EXPECT_EQ(readWholeFile(dir / "missing", kNoCap), std::nullopt);
  EXPECT_EQ(readWholeFile(dir / "Escuela", kNoCap), std::nullopt);  // a folder
}

TEST_F(FilesTest, ReadWholeFileReadsNothingBeyondItsCap) {
  writeRaw(dir / "five", "12345");
  EXPECT_EQ(readWholeFile(dir / "five", 5), "12345");
  EXPECT_EQ(readWholeFile(dir / "five", 4), std::nullopt);
  EXPECT_EQ(readWholeFile(dir / "empty", 0), std::nullopt);  // missing
  writeRaw(dir / "empty", "");
  EXPECT_EQ(readWholeFile(dir / "empty", 0), "");
}

// A read that fails says why: a file past the cap (a sparse one of 10 GiB
// costs no disk) is too large, a missing one missing, a folder no file.
TEST_F(FilesTest, ReadWholeFileTellsWhyItRefused) {
  constexpr std::size_t kCap = 1 << 20;
  writeRaw(dir / "five", "12345");
  fs::resize_file(dir / "five", std::uintmax_t{10} << 30);
  struct Caso {
    fs::path path;
    std::errc esperado;
  };
  const Caso casos[] = {
      {dir / "five", std::errc::file_too_large},
      {dir / "missing", std::errc::no_such_file_or_directory},
      {dir / "Escuela", std::errc::invalid_argument},
  };
  for (const Caso& c : casos) {
    std::error_code error;
    EXPECT_EQ(readWholeFile(c.path, kCap, error), std::nullopt) << c.path;
    EXPECT_EQ(error, std::make_error_condition(c.esperado)) << c.path << ": " << error.message();
  }
  std::error_code error = std::make_error_code(std::errc::interrupted);
  EXPECT_EQ(readWholeFile(dir / "Escuela" / "notas.txt", 1, error), "n");
  EXPECT_FALSE(error);
}

// A FIFO with no writer or a device with no end would block or read for
// ever; they are refused at once, through links too. A link to a regular
// file reads that file.
TEST_F(FilesTest, ReadWholeFileRefusesWhatIsNoRegularFile) {
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero");
  fs::create_symlink(dir / "fifo", dir / "to-fifo");
  fs::create_symlink("nowhere", dir / "dangling");
  fs::create_symlink(fs::path("Escuela") / "notas.txt", dir / "to-notes");
  for (const fs::path& p : {dir / "fifo", dir / "zero", fs::path("/dev/zero"), dir / "to-fifo", dir / "dangling"})
    EXPECT_EQ(readWholeFile(p, kNoCap), std::nullopt) << p;
  EXPECT_EQ(readWholeFile(dir / "to-notes", kNoCap), "n");
}

TEST_F(FilesTest, AtomicWriteReplacesTheWholeContentAndLeavesNoTemporary) {
  const fs::path target = dir / "Escuela" / "notas.txt";
  writeRaw(target, "a much longer old content");
  ASSERT_TRUE(writeFileAtomically(target, "new"));
  EXPECT_EQ(readRaw(target), "new");
  ASSERT_TRUE(writeFileAtomically(dir / "Escuela" / "creado.txt", std::string("x\0y", 3)));
  EXPECT_EQ(readRaw(dir / "Escuela" / "creado.txt"), std::string("x\0y", 3));
  EXPECT_EQ(namesIn(dir / "Escuela").size(), 3u);  // Árbol, notas.txt, creado.txt
}

TEST_F(FilesTest, AtomicWriteKeepsTheTargetsPermissions) {
  const fs::path target = dir / "notas.txt";
  writeRaw(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  ASSERT_TRUE(writeFileAtomically(target, "new"));
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(FilesTest, FailedWriteLeavesEverythingAsItWas) {
  const fs::path notes = dir / "Escuela" / "notas.txt";
  EXPECT_FALSE(writeFileAtomically(dir / "NoExiste" / "a.txt", "x"));
  EXPECT_FALSE(fs::exists(dir / "NoExiste"));

  // Under a regular file: the temporary cannot even be created.
  EXPECT_FALSE(writeFileAtomically(notes / "a.txt", "x"));
  EXPECT_EQ(readRaw(notes), "n");

  // Over a folder: the temporary is written, the rename fails, and the
  // temporary must go again.
  EXPECT_FALSE(writeFileAtomically(dir / "Escuela" / "\xC3\x81rbol", "x"));
  EXPECT_EQ(readRaw(dir / "Escuela" / "\xC3\x81rbol" / "Horario.DBF"), "h");
  EXPECT_EQ(namesIn(dir / "Escuela").size(), 2u);
}

// A failed write tells the system's reason of the step that failed; a
// write that succeeds clears it.
TEST_F(FilesTest, FailedWriteTellsWhy) {
  const fs::path notes = dir / "Escuela" / "notas.txt";
  struct Caso {
    const char* nombre;
    fs::path target;
    std::errc esperado;
  };
  const Caso casos[] = {
      {"missing folder", dir / "NoExiste" / "a.txt", std::errc::no_such_file_or_directory},
      {"under a regular file", notes / "a.txt", std::errc::not_a_directory},
      {"over a folder", dir / "Escuela" / "\xC3\x81rbol", std::errc::is_a_directory},
      {"no file name", dir / "Escuela" / "", std::errc::invalid_argument},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::error_code error = std::make_error_code(std::errc::interrupted);
    EXPECT_FALSE(writeFileAtomically(c.target, "x", error));
    EXPECT_EQ(error, std::make_error_condition(c.esperado)) << error.message();
  }
  {
    // The disk fills up while the temporary is written: the target keeps
    // its bytes and no temporary is left.
    const velmarin::test::LimiteArchivo lleno(4);
    std::error_code error;
    EXPECT_FALSE(writeFileAtomically(notes, "larger than four bytes", error));
    EXPECT_EQ(error, std::make_error_condition(std::errc::file_too_large)) << error.message();
  }
  EXPECT_EQ(readRaw(notes), "n");
  EXPECT_EQ(namesIn(dir / "Escuela").size(), 2u);
  std::error_code error = std::make_error_code(std::errc::interrupted);
  EXPECT_TRUE(writeFileAtomically(notes, "ok", error));
  EXPECT_FALSE(error);
}

// Saving through a link, or a chain of them, relative or absolute, writes
// the file the chain ends at; the links stay links. A link to a file not yet
// there creates it. A loop is refused.
TEST_F(FilesTest, AtomicWriteThroughLinksReplacesTheFileTheyName) {
  const fs::path notes = dir / "Escuela" / "notas.txt";
  ASSERT_EQ(::chmod(notes.c_str(), 0640), 0);
  fs::create_symlink(fs::path("Escuela") / "notas.txt", dir / "link");
  fs::create_symlink(dir / "link", dir / "chain");
  ASSERT_TRUE(writeFileAtomically(dir / "chain", "new"));
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
  EXPECT_TRUE(fs::is_symlink(dir / "chain"));
  EXPECT_EQ(readRaw(notes), "new");
  struct stat st {};
  ASSERT_EQ(::stat(notes.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(namesIn(dir / "Escuela").size(), 2u);  // Árbol, notas.txt: no temporary

  fs::create_symlink(fs::path("Escuela") / "nuevo.txt", dir / "to-new");
  ASSERT_TRUE(writeFileAtomically(dir / "to-new", "created"));
  EXPECT_TRUE(fs::is_symlink(dir / "to-new"));
  EXPECT_EQ(readRaw(dir / "Escuela" / "nuevo.txt"), "created");

  fs::create_symlink("loop-b", dir / "loop-a");
  fs::create_symlink("loop-a", dir / "loop-b");
  EXPECT_FALSE(writeFileAtomically(dir / "loop-a", "x"));
  EXPECT_TRUE(fs::is_symlink(dir / "loop-a"));
}

// A save never puts a file in place of a FIFO, a socket or a device: the
// name stands for something a file would destroy. They are refused before
// anything is written, through links too; the node stays what it was and
// no temporary is left. A regular file, nothing yet, a link to either and a
// folder (whose rename the system refuses itself) are no such problem.
TEST_F(FilesTest, AtomicWriteRefusesWhatIsNoRegularFile) {
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  ASSERT_TRUE(test_support::makeSocket(dir / "socket"));
  fs::create_symlink("fifo", dir / "to-fifo");
  fs::create_symlink("to-fifo", dir / "to-to-fifo");
  fs::create_symlink("socket", dir / "to-socket");
  const std::vector<std::string> before = namesIn(dir.path());
  for (const char* name : {"fifo", "socket", "to-fifo", "to-to-fifo", "to-socket"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(saveTargetProblem(dir / name), FileError::notRegularFile);
    std::error_code error;
    EXPECT_FALSE(writeFileAtomically(dir / name, "x", error));
    EXPECT_EQ(error, FileError::notRegularFile) << error.message();
  }
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
  EXPECT_TRUE(fs::is_socket(dir / "socket"));
  EXPECT_TRUE(fs::is_symlink(dir / "to-to-fifo"));
  EXPECT_EQ(namesIn(dir.path()), before);

  fs::create_symlink(fs::path("Escuela") / "notas.txt", dir / "to-notes");
  fs::create_symlink("nowhere", dir / "dangling");
  for (const fs::path& path : {dir / "Escuela" / "notas.txt", dir / "new.txt", dir / "to-notes", dir / "dangling",
                               dir / "Escuela"})
    EXPECT_FALSE(saveTargetProblem(path)) << path;
}

// Several files as one save: a failure at any step leaves every target as
// it was, even when it comes after the first file was renamed into place
// (the second target a folder: the system refuses that rename), and no
// temporary, nor the old file kept meanwhile, stays behind.
struct CasoVarios {
  const char* nombre;
  bool primeroExiste;     // "uno.dat" holds "viejo" before the save
  const char* segundo;    // the second target, beside the first
  std::size_t limite;     // the most bytes a file may grow to; 0: no limit
  std::optional<WriteFailure> fallo;
};

void PrintTo(const CasoVarios& c, std::ostream* os) { *os << c.nombre; }

class WriteFilesTest : public FilesTest, public ::testing::WithParamInterface<CasoVarios> {};

TEST_P(WriteFilesTest, WritesEveryFileOrNone) {
  const CasoVarios& caso = GetParam();
  const fs::path uno = dir / "uno.dat";
  if (caso.primeroExiste) writeRaw(uno, "viejo");
  fs::create_directory(dir / "carpeta.cfg");
  const auto nombres = [this] {
    std::vector<std::string> n = namesIn(dir.path());
    std::sort(n.begin(), n.end());
    return n;
  };
  const std::vector<std::string> antes = nombres();
  const std::string primero(8, 'd'), segundo(32, 'c');
  const FileToWrite archivos[] = {{uno, primero}, {dir / caso.segundo, segundo}};
  std::optional<WriteFailure> fallo;
  {
    std::optional<velmarin::test::LimiteArchivo> lleno;
    if (caso.limite > 0) lleno.emplace(caso.limite);
    fallo = writeFilesAtomically(archivos);
  }
  ASSERT_EQ(fallo.has_value(), caso.fallo.has_value()) << (fallo ? fallo->error.message() : "written");
  if (!fallo) {
    EXPECT_EQ(readRaw(uno), primero);
    EXPECT_EQ(readRaw(dir / caso.segundo), segundo);
    EXPECT_EQ(nombres().size(), antes.size() + (caso.primeroExiste ? 1 : 2));
    return;
  }
  EXPECT_EQ(fallo->file, caso.fallo->file);
  EXPECT_EQ(fallo->error, caso.fallo->error) << fallo->error.message();
  EXPECT_EQ(nombres(), antes);
  EXPECT_TRUE(fs::is_directory(dir / "carpeta.cfg"));
  if (!caso.primeroExiste) return;
  EXPECT_EQ(readRaw(uno), "viejo");
  struct stat st {};
  ASSERT_EQ(::stat(uno.c_str(), &st), 0);
  EXPECT_EQ(st.st_nlink, 1u);  // the link kept meanwhile is gone
}

std::error_code Sistema(int error) { return {error, std::system_category()}; }

const CasoVarios kCasosVarios[] = {
    {"AmbosSeEscriben", true, "dos.cfg", 0, std::nullopt},
    {"AmbosNuevos", false, "dos.cfg", 0, std::nullopt},
    {"ElSegundoNoCabe", true, "dos.cfg", 16, WriteFailure{1, Sistema(EFBIG)}},
    {"ElSegundoEnUnaCarpetaQueNoExiste", true, "no/dos.cfg", 0, WriteFailure{1, Sistema(ENOENT)}},
    {"ElSegundoEsUnaCarpeta", true, "carpeta.cfg", 0, WriteFailure{1, Sistema(EISDIR)}},
    {"ElPrimeroNuevoYElSegundoUnaCarpeta", false, "carpeta.cfg", 0, WriteFailure{1, Sistema(EISDIR)}},
};

INSTANTIATE_TEST_SUITE_P(Casos, WriteFilesTest, ::testing::ValuesIn(kCasosVarios),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A process that has ended and left nothing behind but its number.
pid_t deadProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Temporaries of killed saves of the same target go at the next save; those
// of live processes, of other targets and other names stay.
TEST_F(FilesTest, AtomicWriteRemovesTheTemporariesOfKilledSaves) {
  const std::string dead = std::to_string(deadProcess());
  const std::string own = std::to_string(::getpid());
  const std::string live = "1";  // init outlives every test
  const std::vector<std::string> stale = {".horario.dat." + dead + "-0.tmp", ".horario.dat." + own + "-99999.tmp"};
  const std::vector<std::string> kept = {".horario.dat." + live + "-3.tmp", ".otro.dat." + dead + "-0.tmp",
                                         ".horario.dat." + dead + "-0.tmp.bak", ".horario.dat.x-1.tmp",
                                         ".horario.dat." + dead + ".tmp", "horario.dat." + dead + "-0.tmp"};
  for (const auto& names : {stale, kept})
    for (const std::string& name : names) writeRaw(dir / name, "partial");
  ASSERT_TRUE(writeFileAtomically(dir / "horario.dat", "whole"));
  for (const std::string& name : stale) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const std::string& name : kept) EXPECT_EQ(readRaw(dir / name), "partial") << name;
  EXPECT_EQ(readRaw(dir / "horario.dat"), "whole");
}

// Several threads saving the same target at once never take each other's
// temporary for a stale one: every save succeeds.
TEST_F(FilesTest, ConcurrentSavesOfOneTargetKeepTheirTemporaries) {
  constexpr int kThreads = 4;
  constexpr int kSavesEach = 50;
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kSavesEach; ++i)
        if (!writeFileAtomically(dir / "shared.dat", std::string(1000, static_cast<char>('a' + t)))) ++failures;
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(readRaw(dir / "shared.dat").size(), 1000u);
  EXPECT_EQ(namesIn(dir.path()).size(), 2u);  // Escuela, shared.dat
}

TEST_F(FilesTest, ExchangeFolder) {
  const ScopedProgramFolder program(dir.path());
  EXPECT_EQ(programFolder(), dir.path());
  {
    const ScopedEnv unset("PALVEX_PTEMP", nullptr);
    EXPECT_EQ(exchangeFolder(), dir / "PTEMP");
  }
  {
    const ScopedEnv empty("PALVEX_PTEMP", "");
    EXPECT_EQ(exchangeFolder(), dir / "PTEMP");
  }
  {
    const ScopedEnv set("PALVEX_PTEMP", "/srv/intercambio");
    EXPECT_EQ(exchangeFolder(), fs::path("/srv/intercambio"));
  }
}

}  // namespace
}  // namespace platform
