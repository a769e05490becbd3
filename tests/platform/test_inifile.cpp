/*
 * Drives IniFile against real files in a temporary folder, comparing both what its lookups return
 * and the exact bytes its edits leave on disk. A test usually writes its starting file with
 * writeRaw, or leaves it missing, works through one or more IniFile objects on that path, and
 * checks the result with readRaw. The tests pass no state to one another, since the fixture is
 * built anew for each. Between them they fix how lines are read, how little a write may change,
 * and which writes must be refused with the file untouched.
 */
#include "platform/ini/inifile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <string>
#include <vector>

#include "tempfolder.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

using test_support::readRaw;
using test_support::TempFolder;
using test_support::writeRaw;

// No test file stores this text, so getting it back proves that the key was not found; an empty
// stored value stays distinct from it.
constexpr const char* kDefault = "<def>";

class IniFileTest : public ::testing::Test {
 protected:
  // Must stay above file: members are initialised in the order of declaration, and file is built
  // from dir.
  TempFolder dir;
  // Only a path. Nothing is created here, and the tests of a missing file depend on that.
  const fs::path file = dir / "palvex.ini";
};

// The last line gets an end too. Files whose last line has none are tried in
// NewLinesFollowTheFilesLineEnd.
std::string withLineEnds(const std::vector<std::string>& lines, const std::string& end) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// CP1252 text as users' files hold it.
const std::vector<std::string> kReadingRules = {
    "; cabecera=comentario",
    "Suelta=antes de toda secci\xF3n",
    "[General]",
    "Idioma = Espa\xF1ol",
    "  Ruta=  C:\\PALVEX\\   ",
    ";Oculta=1",
    "Comillas=\"  con blancos  \"",
    "Simples='x'",
    "Desparejas=\"x'",
    "Sola=\"",
    "Vacia=",
    "Duplicada=primera",
    "Duplicada=segunda",
    "sin igual",
    "[ \xC1reas ]",
    "Medio=\xBD",
    "[general]",
    "Extra=1",
    "Duplicada=tercera",
};

// Blanks around sections, keys and values do not count, and one pair of matching quotes is taken
// off after that trimming, so the blanks inside Comillas survive. Duplicada yields "primera": the
// first occurrence wins over the second in the same section and over the one in the later
// [general].
TEST_F(IniFileTest, LookupsFollowTheReadingRulesWithEitherLineEnd) {
  const struct {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"General", "Idioma", "Espa\xF1ol"},
      {"GENERAL", "idioma", "Espa\xF1ol"},
      {" general ", " IDIOMA  ", "Espa\xF1ol"},
      {"general", "ruta", "C:\\PALVEX\\"},
      {"General", "Oculta", kDefault},     // commented out
      {"General", ";Oculta", kDefault},
      {"General", "Comillas", "  con blancos  "},
      {"General", "Simples", "x"},
      {"General", "Desparejas", "\"x'"},  // quotes that do not pair stay
      {"General", "Sola", "\""},
      {"General", "Vacia", ""},           // present but empty is not the default
      {"General", "Duplicada", "primera"},
      {"General", "sin igual", kDefault},
      {"General", "Extra", "1"},          // from the second [general]
      {"\xE1REAS", "medio", "\xBD"},      // accented section, any case
      {"General", "Suelta", kDefault},    // before any section
      {"", "Suelta", kDefault},
      {"Otra", "Idioma", kDefault},
  };
  // The same answers are expected for both ends, so a carriage return must never stay attached to
  // a value or a section name.
  for (const std::string end : {"\r\n", "\n"}) {
    writeRaw(file, withLineEnds(kReadingRules, end));
    const IniFile ini(file);
    for (const auto& c : cases) {
      EXPECT_EQ(ini.readString(c.section, c.key, kDefault), c.expected) << c.section << "/" << c.key;
    }
    // Existence is about the line, not its content: "Vacia=" exists although its value is empty.
    EXPECT_TRUE(ini.valueExists("general", "VACIA"));
    EXPECT_FALSE(ini.valueExists("general", "Oculta"));
    EXPECT_TRUE(ini.sectionExists("\xE1reas"));
    EXPECT_FALSE(ini.sectionExists("Suelta"));
    // [General] and [general] are one section, listed once in its first spelling, and the blanks
    // inside "[ \xC1reas ]" are gone.
    EXPECT_EQ(ini.readSections(), (std::vector<std::string>{"General", "\xC1reas"}));
    // Keys come in file order and once each, although Duplicada stands there three times. Extra is
    // gathered from the second [general]; the commented line and the one without an equals sign
    // are no keys.
    EXPECT_EQ(ini.readSection("GENERAL"),
              (std::vector<std::string>{"Idioma", "Ruta", "Comillas", "Simples", "Desparejas", "Sola", "Vacia",
                                        "Duplicada", "Extra"}));
    EXPECT_TRUE(ini.readSection("Otra").empty());
  }
}

// Hexadecimal accepts up to 32 bits and keeps the pattern: 0xFFFFFFFF gives -1, while 0x1FFFFFFFF
// needs 33 bits and gives the default. Decimal does not wrap, so 2147483648, one above INT_MAX,
// gives the default as well. A sign is accepted only before decimal digits.
TEST_F(IniFileTest, ReadInteger) {
  const struct {
    const char* stored;
    int expected;
  } cases[] = {
      {"12", 12},
      {"  -7 ", -7},
      {"+5", 5},
      {"0x1F", 31},
      {"0XfF", 255},
      {"0xFFFFFFFF", -1},  // the 32-bit pattern
      {"\"42\"", 42},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"2147483648", 99},
      {"0x1FFFFFFFF", 99},
      {"12abc", 99},
      {"1.5", 99},
      {"0x", 99},
      {"-0x10", 99},
      {"+-1", 99},
      {"", 99},
  };
  for (const auto& c : cases) {
    writeRaw(file, std::string("[S]\r\nn=") + c.stored + "\r\n");
    EXPECT_EQ(IniFile(file).readInteger("s", "N", 99), c.expected) << c.stored;
  }
  // The file of the last case is still there, so here the key is missing, not the file.
  EXPECT_EQ(IniFile(file).readInteger("s", "otra", 99), 99);
}

TEST_F(IniFileTest, RewritingTouchesOnlyWhatChanges) {
  writeRaw(file,
           "; Preferencias de Palvex\r\n"
           "\r\n"
           "[Ventana]\r\n"
           "  Ancho = 800   \r\n"
           "Alto=600\r\n"
           "l\xEDnea rara sin igual\r\n"
           "\r\n"
           "; las rutas\r\n"
           "[Rutas]\r\n"
           "Datos=C:\\DATOS\r\n");
  IniFile ini(file);
  // Only the value changes: the indent, the spelling "Ancho" and the blanks around the equals sign
  // stay, while the blanks after the old value go.
  ASSERT_TRUE(ini.writeString("VENTANA", "ancho", "1024"));
  // A new key goes right after the section's last key, Alto, and so before the odd line and the
  // blank one that follow it.
  ASSERT_TRUE(ini.writeString("ventana", "Maximizada", "1"));
  // An unknown section is added at the end of the file in the caller's spelling; the next write
  // finds it again through the small accented letter.
  ASSERT_TRUE(ini.writeString("\xC1reas", "Medio", "\xBD y \x80"));
  ASSERT_TRUE(ini.writeInteger("\xE1REAS", "Cero", INT_MIN));
  EXPECT_EQ(readRaw(file),
            "; Preferencias de Palvex\r\n"
            "\r\n"
            "[Ventana]\r\n"
            "  Ancho = 1024\r\n"
            "Alto=600\r\n"
            "Maximizada=1\r\n"
            "l\xEDnea rara sin igual\r\n"
            "\r\n"
            "; las rutas\r\n"
            "[Rutas]\r\n"
            "Datos=C:\\DATOS\r\n"
            "[\xC1reas]\r\n"
            "Medio=\xBD y \x80\r\n"
            "Cero=-2147483648\r\n");
  // A new object has nothing remembered from the writes, so these values must come from the disk.
  const IniFile fresh(file);
  EXPECT_EQ(fresh.readString("ventana", "ANCHO", kDefault), "1024");
  EXPECT_EQ(fresh.readString("\xE1reas", "medio", kDefault), "\xBD y \x80");
  EXPECT_EQ(fresh.readInteger("\xC1reas", "cero", 0), INT_MIN);
}

TEST_F(IniFileTest, NewLinesFollowTheFilesLineEnd) {
  const struct {
    const char* original;  // nullptr: no file
    const char* expected;
  } cases[] = {
      {nullptr, "[S]\r\nb=2\r\n"},
      {"", "[S]\r\nb=2\r\n"},
      {"[S]\r\na=1\r\n", "[S]\r\na=1\r\nb=2\r\n"},
      {"[S]\na=1\n", "[S]\na=1\nb=2\n"},
      {"[S]\na=1", "[S]\na=1\nb=2\n"},               // last line had no end
      {"[S]\na=1\r\n", "[S]\na=1\r\nb=2\n"},         // mixed: the first end rules, the rest stays
      {"[T]\r\nx=1", "[T]\r\nx=1\r\n[S]\r\nb=2\r\n"},
      {"[S]\n[T]\nx=1\n", "[S]\nb=2\n[T]\nx=1\n"},  // an empty section takes the key after its header
  };
  for (const auto& c : cases) {
    // Each case starts without the file of the one before; otherwise the nullptr case would find
    // one.
    fs::remove(file);
    if (c.original != nullptr) writeRaw(file, c.original);
    ASSERT_TRUE(IniFile(file).writeString("S", "b", "2"));
    EXPECT_EQ(readRaw(file), c.expected) << (c.original ? c.original : "(no file)");
  }
}

TEST_F(IniFileTest, ObjectsOnOneFileSeeEachOthersWrites) {
  IniFile a(file);
  IniFile b(file);
  // Reading before the file exists makes a's later reads prove that it notices the file appearing.
  EXPECT_EQ(a.readString("S", "k", kDefault), kDefault);
  // Same-size values in quick succession: the file times and sizes alone
  // cannot tell these versions apart.
  for (int round = 0; round < 20; ++round) {
    // One digit keeps each version at 10 bytes, whichever round wrote it.
    const std::string value = std::to_string(round % 10);
    // The roles swap each round, so the reader is the object that wrote last and could still hold
    // its own older value.
    IniFile& writer = round % 2 == 0 ? a : b;
    const IniFile& reader = round % 2 == 0 ? b : a;
    ASSERT_TRUE(writer.writeString("S", "k", value));
    EXPECT_EQ(reader.readString("s", "K", kDefault), value) << "round " << round;
    EXPECT_EQ(writer.readString("s", "K", kDefault), value) << "round " << round;
  }
  // Another program rewriting the file in place, same size.
  writeRaw(file, "[S]\r\nk=Z\r\n");
  EXPECT_EQ(a.readString("S", "k", kDefault), "Z");
  ASSERT_TRUE(b.writeString("Nueva", "x", "1"));
  EXPECT_EQ(a.readSections(), (std::vector<std::string>{"S", "Nueva"}));
  // a's write starts from b's version, not from what a read before.
  ASSERT_TRUE(a.writeString("S", "k", "A"));
  EXPECT_EQ(readRaw(file), "[S]\r\nk=A\r\n[Nueva]\r\nx=1\r\n");
}

TEST_F(IniFileTest, MissingFileReadsAsEmptyAndIsNotCreatedByErasing) {
  IniFile ini(file);
  EXPECT_EQ(ini.readString("S", "k", kDefault), kDefault);
  EXPECT_EQ(ini.readInteger("S", "k", 7), 7);
  EXPECT_TRUE(ini.readSections().empty());
  EXPECT_FALSE(ini.sectionExists("S"));
  // Erasing what is not there counts as success, since the wanted state already holds.
  EXPECT_TRUE(ini.eraseSection("S"));
  EXPECT_TRUE(ini.deleteKey("S", "k"));
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(IniFileTest, FileInAMissingFolderCannotBeWritten) {
  IniFile ini(dir / "NoExiste" / "palvex.ini");
  EXPECT_FALSE(ini.writeString("S", "k", "v"));
  EXPECT_FALSE(ini.writeInteger("S", "n", 1));
  // A refused write must not remain readable from the object's memory either.
  EXPECT_EQ(ini.readString("S", "k", kDefault), kDefault);
  EXPECT_FALSE(fs::exists(dir / "NoExiste"));
}

// A FIFO, a link to a device or a file larger than any INI file cannot be
// read whole: it reads as empty at once and is never written over.
TEST_F(IniFileTest, WhatIsNoIniFileReadsAsEmptyAndIsNeverOverwritten) {
  ASSERT_EQ(::mkfifo((dir / "fifo.ini").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero.ini");
  // The valid key comes first, ahead of 1 MiB of semicolons, so reading just the beginning of the
  // file would show up as "v" instead of the default.
  const std::string huge = "[S]\r\nk=v\r\n" + std::string(1 << 20, ';');
  writeRaw(dir / "huge.ini", huge);
  for (const char* name : {"fifo.ini", "zero.ini", "huge.ini"}) {
    SCOPED_TRACE(name);
    IniFile ini(dir / name);
    EXPECT_EQ(ini.readString("S", "k", kDefault), kDefault);
    EXPECT_FALSE(ini.writeString("S", "k", "w"));
  }
  EXPECT_TRUE(fs::is_fifo(dir / "fifo.ini"));
  EXPECT_TRUE(fs::is_symlink(dir / "zero.ini"));
  // Compared inside EXPECT_TRUE so that a failure does not print the megabyte of text.
  EXPECT_TRUE(readRaw(dir / "huge.ini") == huge);
}

TEST_F(IniFileTest, EraseSectionAndDeleteKeyReachEveryOccurrence) {
  writeRaw(file, "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nx=3\r\n[a]\r\nz=4\r\nX=5\r\n");
  IniFile ini(file);
  // Removes x=1 from [A] and X=5 from [a]; the x of [B] belongs to another section and stays.
  ASSERT_TRUE(ini.deleteKey("a", "x"));
  EXPECT_EQ(readRaw(file), "[A]\r\ny=2\r\n\r\n[B]\r\nx=3\r\n[a]\r\nz=4\r\n");
  EXPECT_EQ(ini.readString("A", "x", kDefault), kDefault);  // no hidden duplicate comes back
  EXPECT_EQ(ini.readString("B", "x", kDefault), "3");

  ASSERT_TRUE(ini.eraseSection("nada"));
  EXPECT_EQ(readRaw(file), "[A]\r\ny=2\r\n\r\n[B]\r\nx=3\r\n[a]\r\nz=4\r\n");

  // Both spellings of the section go, along with the blank line that followed the first one.
  ASSERT_TRUE(ini.eraseSection("A"));
  EXPECT_EQ(readRaw(file), "[B]\r\nx=3\r\n");
  EXPECT_FALSE(ini.sectionExists("a"));
}

// Each case would change meaning once written. The value "dos\r\nlineas=1", for example, would
// become two lines, the second a key of its own, and ";k" would turn into a comment.
TEST_F(IniFileTest, WritesThatCouldNotBeReadBackAreRefused) {
  const std::string original = "[S]\r\nk=v\r\n";
  writeRaw(file, original);
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"S", "k", "dos\r\nlineas=1"},
      {"S", "k", "dos\nlineas"},
      {"S", "k=x", "v"},
      {"S", ";k", "v"},
      {"S", "[k", "v"},
      {"S", "  ", "v"},
      {"", "k", "v"},
      {"S\r\n[T", "k", "v"},
  };
  IniFile ini(file);
  for (const auto& c : cases) {
    EXPECT_FALSE(ini.writeString(c.section, c.key, c.value)) << c.section << "/" << c.key << "=" << c.value;
    // Checked after each case, because one object serves them all and a refused edit must not
    // reach the disk with a later call.
    EXPECT_EQ(readRaw(file), original);
  }
}

}  // namespace
}  // namespace platform
