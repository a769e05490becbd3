// Memo fields: their .DBT written by this layer and read by dbfread, a memo
// file written by another program (a small Python writer) read here, and
// the files refused or cleaned up around them.
#include <cstdlib>

#include "support.h"

namespace platform::dbase::test {
namespace {

class MemoTest : public DbaseTest {
 protected:
  std::unique_ptr<Table> notes() {
    return create("Notas.dbf", {smallIntegerField("N"), characterField("NOMBRE", 10), memoField("NOTA")},
                  {fieldIndex("N")});
  }
  // Sets the memo of the row whose N is n.
  void setNote(Table& t, int n, const std::string& text) {
    ASSERT_TRUE(t.findKey(n));
    ASSERT_TRUE(t.edit());
    t.field("NOTA").setString(text);
    ASSERT_TRUE(t.post());
  }
};

TEST_F(MemoTest, DbfreadReadsTheMemosLinesAndAccentsIncluded) {
  notes();
  auto t = opened("Notas.dbf", "N");
  appendRow(*t, {{"N", "1"}, {"NOMBRE", "a"}, {"NOTA", cp("Pérez (1A-Aula1)\r\nRuiz (2B)\r\n")}});
  appendRow(*t, {{"N", "2"}, {"NOMBRE", "b"}});
  // Longer than a block, and changed afterwards: the new text is the one read.
  appendRow(*t, {{"N", "3"}, {"NOMBRE", "c"}, {"NOTA", std::string(700, 'x')}});
  setNote(*t, 3, "corto\r\n");
  t->close();

  const ReaderView r = readWithDbfread(dir / "Notas.dbf");
  EXPECT_EQ(r.version, 0x83);
  ASSERT_EQ(r.fields.size(), 3u);
  EXPECT_EQ(r.fields[2], (ReaderField{"NOTA", "M", 10, 0}));
  ASSERT_EQ(r.records.size(), 3u);
  EXPECT_EQ(r.records[0], (std::vector<std::string>{"i1", "sa", "mPérez (1A-Aula1)\\r\\nRuiz (2B)\\r\\n"}));
  EXPECT_EQ(r.records[1], (std::vector<std::string>{"i2", "sb", "n"}));
  EXPECT_EQ(r.records[2], (std::vector<std::string>{"i3", "sc", "mcorto\\r\\n"}));

  // And here, on opening again.
  auto again = opened("Notas.dbf", "N");
  EXPECT_EQ(column(*again, "NOTA"), (std::vector<std::string>{"Pérez (1A-Aula1)\r\nRuiz (2B)\r\n", "", "corto\r\n"}));
}

TEST_F(MemoTest, MemosOfAnotherWriterAreRead) {
  const std::filesystem::path file = dir / "ajena.dbf";
  const std::string command = "/usr/bin/python3 '" MEMOWRITE_SCRIPT "' '" + file.native() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  auto t = opened("ajena.dbf");
  EXPECT_EQ(t->fieldDef(1).type, FieldType::Memo);
  EXPECT_EQ(column(*t, "NOTA"), (std::vector<std::string>{"uno\r\ndos\r\n", "", "ñandú"}));
  EXPECT_TRUE(t->recordAt(1).isNull(1));
  // A memo added here goes after the other writer's blocks and leaves them be.
  appendRow(*t, {{"N", "4"}, {"NOTA", "cuatro"}});
  t->close();
  const ReaderView r = readWithDbfread(file);
  ASSERT_EQ(r.records.size(), 4u);
  EXPECT_EQ(r.records[0][1], "muno\\r\\ndos\\r\\n");
  EXPECT_EQ(r.records[2][1], "mñandú");
  EXPECT_EQ(r.records[3][1], "mcuatro");
}

TEST_F(MemoTest, DamagedOrMissingMemoFilesRefuseTheTable) {
  const std::filesystem::path file = dir / "ajena.dbf";
  const std::string command = "/usr/bin/python3 '" MEMOWRITE_SCRIPT "' '" + file.native() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string memos = readRaw(dir / "ajena.dbt");

  // The third memo's block cut off.
  writeRaw(dir / "ajena.dbt", memos.substr(0, 2 * kMemoBlockSize));
  EXPECT_EQ(errorOf([&] { opened("ajena.dbf"); }),
            "El archivo de notas de la tabla ajena.dbf está dañado: su "
            "cabecera declara 3 bloques y tiene 2.");
  // The header says so too, but the memo has lost its end mark.
  std::string noEnd = memos.substr(0, 2 * kMemoBlockSize) + std::string(kMemoBlockSize, 'x');
  writeRaw(dir / "ajena.dbt", noEnd);
  EXPECT_EQ(errorOf([&] { opened("ajena.dbf"); }),
            "La tabla ajena.dbf está dañada: la nota del campo NOTA del "
            "registro 3 no está en su archivo de notas.");
  std::filesystem::remove(dir / "ajena.dbt");
  EXPECT_EQ(errorOf([&] { opened("ajena.dbf"); }),
            "No se puede abrir el archivo de notas ajena.dbt de la tabla ajena.dbf.");
}

TEST_F(MemoTest, TextWithTheEndMarkIsRefusedAndTheRowKept) {
  notes();
  auto t = opened("Notas.dbf", "N");
  appendRow(*t, {{"N", "1"}, {"NOTA", "antes"}});
  ASSERT_TRUE(t->edit());
  EXPECT_EQ(errorOf([&] { t->field("NOTA").setString(std::string("a\x1A") + "b"); }),
            "Una nota de la tabla Notas.dbf no puede contener el carácter de fin de "
            "nota (0x1A).");
  EXPECT_EQ(t->field("NOTA").asString(), "antes");
}

TEST_F(MemoTest, EmptyingDeletingAndRecreatingTakeTheMemoFileAlong) {
  notes();
  {
    auto t = opened("Notas.dbf", "N");
    appendRow(*t, {{"N", "1"}, {"NOTA", "uno"}});
    t->emptyTable();
    EXPECT_EQ(readRaw(dir / "Notas.dbt"), std::string(MemoFile::emptyImage()));
  }
  // A table made again without memos keeps no memo file.
  table("Notas.dbf")->createTable({smallIntegerField("N")}, {});
  EXPECT_FALSE(std::filesystem::exists(dir / "Notas.dbt"));
  notes();
  EXPECT_TRUE(std::filesystem::exists(dir / "Notas.dbt"));
  table("Notas.dbf")->deleteTable();
  EXPECT_FALSE(std::filesystem::exists(dir / "Notas.dbt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Notas.dbf"));
}

TEST_F(MemoTest, AMemoIsNoIndexKey) {
  EXPECT_EQ(errorOf([&] { create("Notas.dbf", {memoField("NOTA")}, {fieldIndex("NOTA")}); }),
            "El índice NOTA de la tabla Notas.dbf usa el campo NOTA, que es "
            "una nota.");
}

}  // namespace
}  // namespace platform::dbase::test
