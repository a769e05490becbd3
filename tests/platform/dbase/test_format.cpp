// The files on disk: what an independent reader sees, and what is refused.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <iterator>
#include <memory>
#include <optional>

#include "fixtures/mutacion.h"
#include "fixtures/pasada.h"
#include "platform/dbase/dbffile.h"
#include "platform/dbase/dbfformat.h"
#include "platform/dbase/recordstore.h"
#include "platform/files/files.h"
#include "support.h"

namespace platform::dbase::test {
namespace {

// Every column type the program writes, as in the department lines table.
std::vector<FieldDef> mixedFields() {
  // The order matters: the tests list the expected columns and values by position. On disk the
  // small integers are 6 wide, the integer 11, the float 20 with 4 decimals and the logical 1.
  return {smallIntegerField("N"), smallIntegerField("ID"), integerField("NASIG"),     characterField("DEPART", 40),
          logicalField("MARCA"),  floatField("THORAS"),    characterField("ASIG", 10)};
}

// Adds nothing to DbaseTest; it gives these tests a suite name of their own.
class FormatTest : public DbaseTest {};

// Values come back from the reader as text with a type letter in front: i integer, f float, s
// text, b logical, n null. A number or logical that was not set reads as "n", while unset text
// reads as a bare "s".
TEST_F(FormatTest, DbfreadReadsTypesWidthsAndValuesAccentsIncluded) {
  create("AsigDepart", mixedFields(), {fieldIndex("N")});
  {
    // The inner block destroys the table before the file is read from outside.
    auto t = opened("asigdepart", "N");
    appendRow(*t, {{"N", "1"},
                   {"ID", "-32768"},
                   {"NASIG", "2147483647"},
                   {"DEPART", cp("Matemáticas")},
                   {"MARCA", "T"},
                   {"THORAS", "12.5"},
                   {"ASIG", "MAT"}});
    appendRow(*t, {{"N", "2"},
                   {"ID", "32767"},
                   {"NASIG", "-2147483648"},
                   {"DEPART", cp("Educación Física")},
                   {"MARCA", "F"},
                   {"THORAS", "-0.25"},
                   {"ASIG", "EF"}});
    appendRow(*t, {{"N", "3"}, {"NASIG", "0"}, {"DEPART", cp("Ñandú € ‘½’")}, {"THORAS", "1234567.75"}});
    appendRow(*t, {{"N", "4"}, {"DEPART", "Borrada"}, {"MARCA", "T"}});
    // The key is looked up in the tag on N, the one the table was opened with, so this lands on
    // the row with N 4.
    ASSERT_TRUE(t->findKey(4));
    ASSERT_TRUE(t->deleteRecord());
  }

  const ReaderView r = readWithDbfread(dir / "AsigDepart.dbf");
  EXPECT_EQ(r.version, 3);
  // Stays 0 although the table was created with an index on N.
  EXPECT_EQ(r.mdxFlag, 0);
  EXPECT_EQ(r.language, 0x57);
  EXPECT_EQ(r.encoding, "cp1252");
  // Counts the deleted row too: deleting marks a record and leaves it in the file, so the header
  // says 4 while three rows are live.
  EXPECT_EQ(r.headerRecords, 4);
  const std::vector<ReaderField> fields = {{"N", "N", 6, 0},       {"ID", "N", 6, 0},    {"NASIG", "N", 11, 0},
                                           {"DEPART", "C", 40, 0}, {"MARCA", "L", 1, 0}, {"THORAS", "N", 20, 4},
                                           {"ASIG", "C", 10, 0}};
  EXPECT_EQ(r.fields, fields);
  const std::vector<std::vector<std::string>> records = {
      {"i1", "i-32768", "i2147483647", "sMatemáticas", "b1", "f12.5", "sMAT"},
      {"i2", "i32767", "i-2147483648", "sEducación Física", "b0", "f-0.25", "sEF"},
      {"i3", "n", "i0", "sÑandú € ‘½’", "n", "f1234567.75", "s"},
  };
  EXPECT_EQ(r.records, records);
  const std::vector<std::vector<std::string>> deleted = {{"i4", "n", "n", "sBorrada", "b1", "n", "s"}};
  EXPECT_EQ(r.deleted, deleted);

  // A new session reads the file from disk, not from the memory of the first.
  Session fresh;
  fresh.setAlias("Palvex", dir.path());
  Table again(fresh);
  again.setDatabaseName("PALVEX");
  // Neither the case of the names nor the extension has to match: the alias was set as Palvex and
  // the file is AsigDepart.dbf.
  again.setTableName("ASIGDEPART.DBF");
  again.open();
  ASSERT_EQ(again.recordCount(), 3);
  // Rows count from 0 and no tag is chosen, so row 2 is the third record of the file, the one with
  // unset fields.
  again.goToRow(2);
  EXPECT_EQ(utf8(again.field("DEPART").asString()), "Ñandú € ‘½’");
  EXPECT_TRUE(again.field("ID").isNull());
  EXPECT_TRUE(again.field("MARCA").isNull());
  EXPECT_DOUBLE_EQ(again.field("THORAS").asFloat(), 1234567.75);
  again.first();
  EXPECT_EQ(again.field("ID").asInteger(), -32768);
  EXPECT_EQ(again.field("NASIG").asInteger(), 2147483647);
  EXPECT_TRUE(again.field("MARCA").asBoolean());
}

// The teacher availability table: 3 fields and 140 day-hour columns.
std::vector<FieldDef> availabilityFields() {
  // Seven letters by twenty hours give 140 columns after the first three, 143 in all. The last,
  // D20, stands at 3 + 6 x 20 + 19 = 142.
  std::vector<FieldDef> fields = {smallIntegerField("NUM"), characterField("PROF", 10), characterField("NOMPROF", 80)};
  for (const char day : std::string("LMXJVSD")) {
    for (int hour = 1; hour <= 20; ++hour) fields.push_back(characterField(day + std::to_string(hour), 1));
  }
  return fields;
}

std::vector<IndexDef> availabilityIndexes() {
  std::vector<IndexDef> indexes = {fieldIndex("NUM"), fieldIndex("PROF"), fieldIndex("NOMPROF")};
  // Just the first five letters and hours 1 to 8 get a tag, 40 in all besides the three plain
  // ones. M3 is among them; S9 and D20 are columns without a tag.
  for (const char day : std::string("LMXJV")) {
    for (int hour = 1; hour <= 8; ++hour) indexes.push_back(descendingIndex(day + std::to_string(hour)));
  }
  return indexes;
}

TEST_F(FormatTest, TableOf143FieldsReadsBackInDbfreadAndHere) {
  create("profdisp", availabilityFields(), availabilityIndexes());
  {
    auto t = opened("profdisp");
    appendRow(*t, {{"NUM", "1"},
                   {"PROF", cp("ÁLV")},
                   {"NOMPROF", cp("Álvarez Núñez")},
                   {"L1", "D"},
                   {"V8", "D"},
                   {"S9", "D"},
                   {"D20", "D"}});
    appendRow(*t, {{"NUM", "2"}, {"PROF", "BEN"}, {"NOMPROF", cp("Benítez")}, {"M3", "D"}});
  }

  const ReaderView r = readWithDbfread(dir / "profdisp.dbf");
  ASSERT_EQ(r.fields.size(), 143u);
  EXPECT_EQ(r.fields[3], (ReaderField{"L1", "C", 1, 0}));
  EXPECT_EQ(r.fields[142], (ReaderField{"D20", "C", 1, 0}));
  ASSERT_EQ(r.records.size(), 2u);
  // Columns are looked up by name, so the checks do not depend on working out positions by hand.
  const auto position = [&](const std::string& name) {
    for (std::size_t i = 0; i < r.fields.size(); ++i) {
      if (r.fields[i].name == name) return i;
    }
    // A misspelt name must not fall off the end of a lambda that has to return a position.
    throw std::runtime_error("no field " + name);
  };
  EXPECT_EQ(r.records[0][position("PROF")], "sÁLV");
  EXPECT_EQ(r.records[0][position("NOMPROF")], "sÁlvarez Núñez");
  for (const char* mark : {"L1", "V8", "S9", "D20"}) EXPECT_EQ(r.records[0][position(mark)], "sD") << mark;
  EXPECT_EQ(r.records[0][position("L2")], "s");
  EXPECT_EQ(r.records[1][position("M3")], "sD");

  // Descending on M3: the row with the mark comes first, against record order.
  auto byM3 = opened("PROFDISP", "m3");
  EXPECT_EQ(byM3->fieldCount(), 143);
  // Appended as ÁLV, then BEN. BEN holds "D" in M3 and ÁLV is blank there, so the descending tag
  // turns them round.
  EXPECT_EQ(column(*byM3, "PROF"), (std::vector<std::string>{"BEN", "ÁLV"}));
  byM3->last();
  EXPECT_EQ(byM3->field("D20").asString(), "D");
}

// The table stays open from the first append to the last check, so what dbfread sees has reached
// the file without a close.
TEST_F(FormatTest, PostsAndDeletesReachTheFileWhileItIsOpen) {
  create("Conex", {characterField("ABREV", 4), smallIntegerField("ESTILOFOND")}, {fieldIndex("ABREV")});
  auto t = opened("conex", "ABREV");
  appendRow(*t, {{"ABREV", "001"}, {"ESTILOFOND", "4"}});
  appendRow(*t, {{"ABREV", "002"}, {"ESTILOFOND", "5"}});

  ReaderView r = readWithDbfread(dir / "Conex.dbf");
  EXPECT_EQ(r.headerRecords, 2);
  EXPECT_EQ(r.records, (std::vector<std::vector<std::string>>{{"s001", "i4"}, {"s002", "i5"}}));

  ASSERT_TRUE(t->findKey("001"));
  ASSERT_TRUE(t->edit());
  t->field("ESTILOFOND").setInteger(7);
  ASSERT_TRUE(t->post());
  ASSERT_TRUE(t->findKey("002"));
  ASSERT_TRUE(t->deleteRecord());

  r = readWithDbfread(dir / "Conex.dbf");
  EXPECT_EQ(r.records, (std::vector<std::vector<std::string>>{{"s001", "i7"}}));
  // The deleted row keeps its values on disk and still counts in the header, which stays at 2.
  EXPECT_EQ(r.deleted, (std::vector<std::vector<std::string>>{{"s002", "i5"}}));
  EXPECT_EQ(r.headerRecords, 2);
}

TEST_F(FormatTest, EmptiedTableKeepsItsFieldsAndTagsAndReopensEmpty) {
  create("Errores", {characterField("TEXTO", 100), characterField("TABLA", 20), smallIntegerField("LINEA")},
         {fieldIndex("LINEA")});
  // Measured before the first append, as the size the file must return to when emptied.
  const std::uintmax_t emptySize = std::filesystem::file_size(dir / "Errores.dbf");
  // Stays open while another component empties the table, to show that an open table learns of it.
  auto shown = opened("errores", "LINEA");
  for (int i = 3; i >= 1; --i) appendRow(*shown, {{"TEXTO", "error"}, {"LINEA", std::to_string(i)}});
  ASSERT_EQ(shown->recordCount(), 3);

  table("ERRORES")->emptyTable();  // a closed component naming the file

  EXPECT_EQ(shown->recordCount(), 0);
  EXPECT_TRUE(shown->eof());
  shown->close();
  EXPECT_EQ(std::filesystem::file_size(dir / "Errores.dbf"), emptySize);
  const ReaderView r = readWithDbfread(dir / "Errores.dbf");
  EXPECT_EQ(r.fields.size(), 3u);
  EXPECT_TRUE(r.records.empty());
  EXPECT_TRUE(r.deleted.empty());

  shown->open();
  EXPECT_EQ(shown->recordCount(), 0);
  appendRow(*shown, {{"LINEA", "9"}});
  appendRow(*shown, {{"LINEA", "2"}});
  // Appended as 9, then 2, so reading 2 first proves that the tag on LINEA survived the emptying
  // and takes new rows.
  EXPECT_EQ(column(*shown, "LINEA"), (std::vector<std::string>{"2", "9"}));
}

TEST_F(FormatTest, PackedTableKeepsItsLiveRowsInOrderAndDropsTheDeletedForGood) {
  create("AsigT", {characterField("CASIG", 10), smallIntegerField("N")}, {fieldIndex("N")});
  auto shown = opened("asigt", "N");
  // N runs against the file order: A1 gets 5, A2 gets 4, down to A5 with 1. After the deletions A2
  // and A4 remain, which the tag lists as A4, A2 and the file as A2, A4.
  for (int i = 1; i <= 5; ++i) appendRow(*shown, {{"CASIG", "A" + std::to_string(i)}, {"N", std::to_string(6 - i)}});
  for (const char* gone : {"5", "3", "1"}) {  // rows 1, 3 and 5 of the file
    ASSERT_TRUE(shown->findKey(gone));
    ASSERT_TRUE(shown->deleteRecord());
  }

  table("ASIGT")->packTable();  // a closed component naming the file

  EXPECT_EQ(shown->recordCount(), 2);
  EXPECT_EQ(column(*shown, "CASIG"), (std::vector<std::string>{"A4", "A2"}));  // the tag still orders by N
  const ReaderView r = readWithDbfread(dir / "AsigT.dbf");
  // Packing takes the deleted records out of the count as well: 2, not the 5 that were appended.
  EXPECT_EQ(r.headerRecords, 2);
  EXPECT_EQ(r.records, (std::vector<std::vector<std::string>>{{"sA2", "i4"}, {"sA4", "i2"}}));
  EXPECT_TRUE(r.deleted.empty());
  // Written through the component that was open during the pack; the row must land in the packed
  // file, which then holds three.
  appendRow(*shown, {{"CASIG", "A6"}, {"N", "9"}});
  EXPECT_EQ(readWithDbfread(dir / "AsigT.dbf").records.size(), 3u);
}

TEST_F(FormatTest, PackThatCannotReplaceTheFileLeavesItAsItWas) {
  create("AsigT", {characterField("CASIG", 10)}, {});
  auto t = opened("asigt", "");
  for (const char* c : {"A1", "A2"}) appendRow(*t, {{"CASIG", c}});
  t->first();
  // Leaves one deleted record, so the pack has something to drop.
  ASSERT_TRUE(t->deleteRecord());
  const std::optional<std::string> before = platform::readWholeFile(dir / "AsigT.dbf", 1 << 20);
  ASSERT_TRUE(before);
  // The folder loses its write permission, not the table's file: the pack fails because it cannot
  // put a new file in the old one's place.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // A user such as root writes in spite of the permissions; the pack would then succeed and the
  // test would prove nothing.
  if (::access(dir.path().c_str(), W_OK) == 0) GTEST_SKIP() << "el usuario escribe en carpetas de solo lectura";
  // An EXPECT and not an ASSERT, so that a failure here still goes on to give the folder its
  // permissions back.
  EXPECT_THROW(t->packTable(), Error);
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(platform::readWholeFile(dir / "AsigT.dbf", 1 << 20), before);
  EXPECT_EQ(t->recordCount(), 1);
}

// --- Damaged files ----------------------------------------------------------------------

// A sound file of three fields (N 6, ABREV C 10, MARCA L 1) and two rows:
// header 32 + 3 x 32 + 1 = 129 bytes, records of 18 bytes.
constexpr std::size_t kSoundHeader = 129;
// Counting from here, the descriptor of ABREV starts at 32 + 32 = 64 and the terminator sits at
// kSoundHeader - 1 = 128; the damages below aim at these places.
constexpr std::size_t kFirstDescriptor = 32;
constexpr std::size_t kDescriptor = 32;

// Low byte first, as the dBASE header stores its lengths: 5000 is 0x1388 and goes in as 0x88,
// 0x13. Both bytes must already exist, since the string is not grown.
void putU16(std::string& bytes, std::size_t at, unsigned value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

// Low byte first over four existing bytes: 1000 is 0x3E8 and becomes E8 03 00 00.
void putU32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// Keeps the bytes of one sound table in memory; the tests damage a copy and write that over the
// file, so one case never builds on another.
class DamagedFileTest : public DbaseTest {
 protected:
  void SetUp() override {
    create("dan", {smallIntegerField("N"), characterField("ABREV", 10), logicalField("MARCA")});
    auto t = opened("dan");
    appendRow(*t, {{"N", "1"}, {"ABREV", "A"}, {"MARCA", "T"}});
    appendRow(*t, {{"N", "2"}, {"ABREV", "B"}, {"MARCA", "F"}});
    t->close();
    sound = readRaw(file);
    // 129 + 2 x 18 + 1 = 166: header, two records and the end mark. The offsets used below hold
    // only for this layout, so a change to it stops here.
    ASSERT_EQ(sound.size(), kSoundHeader + 2 * 18 + 1);
  }

  const std::filesystem::path file = dir / "dan.dbf";
  std::string sound;
};

// Also serves for the variants that must be accepted; they leave the message empty.
struct Damage {
  const char* what;
  std::function<void(std::string&)> apply;
  const char* message;  // part of the refusal
};

TEST_F(DamagedFileTest, DamagedFilesAreRefusedWithAMessageAndLeftAsTheyAre) {
  // Each damage breaks one thing against the sound layout. Cutting 10 of the 166 bytes leaves 156,
  // short of the 165 where the last record ends. A header of 100 bytes ends inside the third
  // descriptor, which runs from 96 to 128. A record is 1 + 6 + 10 + 1 = 18 bytes, so 19 cannot be
  // right.
  const std::vector<Damage> damages = {
      {"cut inside the header", [](std::string& b) { b.resize(20); }, "más corto que su cabecera"},
      {"cut inside the records", [](std::string& b) { b.resize(b.size() - 10); }, "antes de su último registro"},
      {"record count past the end", [](std::string& b) { putU32(b, 4, 1000); }, "declara 1000 registros"},
      {"header length past the end", [](std::string& b) { putU16(b, 8, 5000); }, "termina dentro de su cabecera"},
      {"header length cutting a field", [](std::string& b) { putU16(b, 8, 100); }, "pasa del final de la cabecera"},
      {"header length with spare bytes", [](std::string& b) { putU16(b, 8, kSoundHeader + 5); },
       "no corresponde a sus 3 campos"},
      {"field list running past the header", [](std::string& b) { b[kSoundHeader - 1] = 'X'; },
       "pasa del final de la cabecera"},
      {"record length not the sum of the fields", [](std::string& b) { putU16(b, 10, 19); },
       "no es la suma de sus campos"},
      {"no fields",
       [](std::string& b) {
         b[kFirstDescriptor] = 0x0D;
         // The terminator now stands where the first descriptor was, so the length must be 32 + 1
         // = 33; otherwise the header length would be refused instead of the missing fields.
         putU16(b, 8, 33);
       },
       "no tiene campos"},
      {"field of length zero", [](std::string& b) { b[kFirstDescriptor + 16] = 0; }, "longitud no válida"},
      // A memo field in a table that declares no memo file.
      {"memo field", [](std::string& b) { b[kFirstDescriptor + kDescriptor + 11] = 'M'; },
       "guarda sus notas en un formato que este programa no lee"},
      {"two fields of one name", [](std::string& b) { b.replace(kFirstDescriptor + kDescriptor, 6, "N\0\0\0\0\0", 6); },
       "dos campos llamados N"},
      {"bad deletion flag", [](std::string& b) { b[kSoundHeader] = 'X'; }, "marca de borrado"},
      {"dBASE 7 header", [](std::string& b) { b[0] = 0x04; }, "versión de dBASE"},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    std::string bytes = sound;
    d.apply(bytes);
    writeRaw(file, bytes);
    // A new session per case, so that the table comes from the damaged file and not from what an
    // earlier session has in memory.
    Session fresh;
    fresh.setAlias("Palvex", dir.path());
    Table t(fresh);
    t.setDatabaseName("Palvex");
    t.setTableName("dan");
    const std::string message = errorOf([&] { t.open(); });
    EXPECT_NE(message.find("dan.dbf"), std::string::npos) << message;
    EXPECT_NE(message.find(d.message), std::string::npos) << message;
    EXPECT_FALSE(t.active());
    // Compared with the damaged bytes, not the sound ones: a refused file is not repaired either.
    EXPECT_EQ(readRaw(file), bytes);
  }
}

// Both variants push the records back and declare the longer header, unlike the damage that claims
// spare bytes without adding them. Rows A and B come out right only if records are found by the
// declared length, not by 129.
TEST_F(DamagedFileTest, HeadersOfOtherWritersAreRead) {
  const std::vector<Damage> variants = {
      {"a NUL after the terminator",
       [](std::string& b) {
         b.insert(kSoundHeader, 1, '\0');
         putU16(b, 8, kSoundHeader + 1);
       },
       ""},
      {"a FoxPro backlink",
       [](std::string& b) {
         b[0] = 0x30;
         b.insert(kSoundHeader, 263, '\0');
         // 129 + 263 = 392, where the first record now starts.
         putU16(b, 8, kSoundHeader + 263);
       },
       ""},
  };
  for (const Damage& v : variants) {
    SCOPED_TRACE(v.what);
    std::string bytes = sound;
    v.apply(bytes);
    writeRaw(file, bytes);
    Session fresh;
    fresh.setAlias("Palvex", dir.path());
    Table t(fresh);
    t.setDatabaseName("Palvex");
    t.setTableName("dan");
    t.open();
    EXPECT_EQ(column(t, "ABREV"), (std::vector<std::string>{"A", "B"}));
    // Writing goes after that header too.
    appendRow(t, {{"ABREV", "C"}});
    t.close();
    // Reopened so that the new row is found again behind the longer header.
    t.open();
    EXPECT_EQ(column(t, "ABREV"), (std::vector<std::string>{"A", "B", "C"}));
  }
}

// A table that is no regular file would block the reader for ever (a FIFO,
// which the layer's own descriptor keeps open for writing) or never end (a
// device); the reader refuses it at once with the table's message, and a
// table component does not open it.
TEST_F(DamagedFileTest, WhatIsNoRegularFileIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo((dir / "tubo.dbf").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "cero.dbf");
  // A FIFO, a link to a device and the device itself: following the link must not hide what it
  // points to.
  for (const std::filesystem::path& path : {dir / "tubo.dbf", dir / "cero.dbf", std::filesystem::path("/dev/zero")}) {
    SCOPED_TRACE(path);
    const std::string message = errorOf([&] { DbfFile::load(path); });
    EXPECT_NE(message.find("No se puede leer la tabla"), std::string::npos) << message;
  }
  for (const char* name : {"tubo", "cero"}) {
    SCOPED_TRACE(name);
    auto t = table(name);
    // Asks for some error, not for the wording checked above on DbfFile::load.
    EXPECT_NE(errorOf([&] { t->open(); }), "");
    EXPECT_FALSE(t->active());
  }
  // The refusal must also leave both entries in place, not replaced by a regular table.
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "tubo.dbf"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "cero.dbf"));
}

// The table as the layer writes it: a new header for its fields and count,
// then its records and the end mark.
std::string written(const DbfFile& file) {
  const RecordStore& records = file.records();
  std::string bytes = headerBytes(file.structure().fields(), records.count());
  // Records are numbered from 1 up to and including the count, unlike the rows of a Table, which
  // start at 0.
  for (std::uint32_t r = 1; r <= records.count(); ++r) bytes += records.record(r);
  return bytes + kEndOfFile;
}

// The header's counts and lengths, and the first field's length and
// decimals: where a damaged table lies about its size.
void putCount(std::string& bytes, std::int64_t value, std::uint32_t choice) {
  struct Count {
    std::size_t at, width;
  };
  static constexpr Count kCounts[] = {{kCountOffset, 4}, {8, 2}, {10, 2}, {kFirstDescriptor + 16, 1},
                                      {kFirstDescriptor + 17, 1}};
  // The remainder turns any choice into one of the five places: choice 7 gives 7 % 5 = 2, the two
  // bytes at offset 10 that hold the record length.
  const Count& c = kCounts[choice % std::size(kCounts)];
  fixtures::PonEnteroLE(bytes, c.at, c.width, value);
}

// The sound table through the mutation harness: a refused file leaves the
// table last read and the file as they were; an accepted one is written by
// the layer and reads back to the same bytes.
TEST_F(DamagedFileTest, MutationsNeitherBreakNorHalfRead) {
  // Outlives the single reads, so that after a refusal there is still an earlier table to compare
  // with. It is empty until the first file is accepted.
  std::shared_ptr<DbfFile> lastRead;
  const fixtures::LectorMutable reader{
      "dBASE",
      file,
      [&] {
        try {
          // The assignment takes place only when load returns; if it throws, lastRead still points
          // to the table read before.
          lastRead = DbfFile::load(file);
          return true;
        } catch (const Error&) {
          // Only the layer's own Error counts as a refusal; another exception leaves the lambda
          // instead of passing for one.
          return false;
        }
      },
      [&] { return lastRead ? written(*lastRead) : std::string(); },
      [&] { return written(*lastRead); },
      putCount,
      nullptr};
  constexpr int kMutations = fixtures::CasosDeLaPasada(400, 80);
  constexpr int kCuts = fixtures::CasosDeLaPasada(400, 80);
  const fixtures::CifrasMutacion figures = fixtures::PruebaLector(reader, sound, 20261216, kMutations, kCuts);
  // Both figures must be above zero, or a reader that refused everything, or one that accepted
  // everything, would pass unnoticed.
  EXPECT_GT(figures.idasYVueltas, 0);
  EXPECT_GT(figures.rechazos, 0);
}

}  // namespace
}  // namespace platform::dbase::test
