#include "platform/files/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tempfolder.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

using test_support::readRaw;
using test_support::TempFolder;
using test_support::writeRaw;

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().native());
  return names;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  ~ScopedEnv() { set(old_ ? old_->c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void set(const char* value) {
    if (value == nullptr) {
      ::unsetenv(name_);
    } else {
      ::setenv(name_, value, 1);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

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

TEST_F(FilesTest, ReadWholeFile) {
  const std::string binary("a\0b\r\n\xFF", 6);
  writeRaw(dir / "bin", binary);
  EXPECT_EQ(readWholeFile(dir / "bin"), binary);
  writeRaw(dir / "empty", "");
  EXPECT_EQ(readWholeFile(dir / "empty"), "");
  EXPECT_EQ(readWholeFile(dir / "missing"), std::nullopt);
  EXPECT_EQ(readWholeFile(dir / "Escuela"), std::nullopt);  // a folder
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
