// Rows to and from the engine model: the whole-table writers of the lines
// and the teacher allocations, and the one-row readers of the entities.

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "database/filas_modelo.h"
#include "engine/cadenas.h"
#include "soporte.h"

namespace database::test {
namespace {

using platform::dbase::Session;
using platform::dbase::Table;

// Each test starts from freshly created tables in the test directory and fills the engine's global
// arrays by hand. The writers are checked through the file on disk, so an error shared by the
// writer and the project's own table reader would not go unnoticed.
class FilasModeloTest : public BaseDatosTest {
 protected:
  void SetUp() override {
    BaseDatosTest::SetUp();
    CreaTablas();
  }

  // Every row as dbfread reads it, each as field name -> token.
  std::vector<std::map<std::string, std::string>> Filas(const char* archivo) {
    // The tokens carry a type letter before the value, as the expectations below show: s for text,
    // i for integer, f for float, b for boolean and a lone n for a null field. A blank text field
    // is therefore "s", not an empty string.
    const ReaderView r = readWithDbfread(dir / archivo);
    std::vector<std::map<std::string, std::string>> filas;
    for (const auto& registro : r.records) {
      std::map<std::string, std::string> fila;
      // Field names and record values are parallel lists, so the same index joins a name to its
      // token. Keying by name lets a test check a few columns whatever their order in the table.
      for (std::size_t i = 0; i < r.fields.size(); ++i) fila[r.fields[i].name] = registro[i];
      filas.push_back(fila);
    }
    return filas;
  }
};

// ID is the slot in the array while N is the row's own number. The tests give them different
// values so that a column taking one for the other shows up.
void Entidad(TEntidad* array, int i, const char* abrev, int n) {
  array[i].ID = i;
  array[i].N = n;
  CopiaTexto(array[i].ABREV, abrev);
}

// Fills only the slot and subject and returns the line for the caller to complete. It does not
// touch gNumLineas, which the caller must set above the highest slot used.
TLineaAsig& Linea(int i, const char* asig) {
  TLineaAsig& l = gLineas[i];
  l.ID = i;
  CopiaTexto(l.ASIG, asig);
  return l;
}

TEST_F(FilasModeloTest, GrabarTablaAsigEscribeCadaLineaEnUsoConSuConversion) {
  gNumDias = 6;
  gHorasDia = 20;  // 240 half-slots: 200 in CUAD1, 40 in CUAD2
  Entidad(gProfes, 0, "P0", 10);
  Entidad(gGrupos, 0, "G0", 30);
  Entidad(gAulas, 0, "A0", 40);
  Entidad(gAulas, 1, "A1", 50);
  gNumProfes = gNumGrupos = 1;
  gNumAulas = 2;
  ASSERT_EQ(ReservaDatosLineas(), 1);

  TLineaAsig& a = Linea(0, "MAT");
  CopiaTexto(a.GRUP, "G0");
  a.IdGrupo = 0;
  CopiaTexto(a.PROF, "P0");
  a.IdProfe = 0;
  CopiaTexto(a.AULA[0], "A0");
  a.IdAula = 0;
  CopiaTexto(a.ACTIV, "TUT");
  a.EDIFICIO = 'B';
  a.NALUM = 25;
  // \xBD is the single byte for ½ in the engine's code page; the file read back must give the same
  // character as "3½".
  CopiaTexto(a.NHORAS, "3\xBD");
  CopiaTexto(a.SESI, "11\xBD");
  a.TIPO = 'G';
  a.NCON = 5;
  // 1000 does not fit the three-digit text of the column and must come out blank, whereas the 12
  // of the next line is padded to "012" and the NCON of 5 to "005".
  a.NCONFLEX = 1000;
  a.NIVELCON = 3;
  CopiaTexto(a.SESICON, "(11)");
  // Five bytes are copied so that the terminating null goes with the four characters. The PREF
  // column must hold the converted text, not these codes.
  std::memcpy(a.condiciones, "Ax26", 5);
  // The marks sit on both sides of the split: 0 and 199 are the ends of CUAD1, 200 and 239 the
  // ends of CUAD2. The one at 240 must not be written.
  a.cuadro[0] = 'p';
  a.cuadro[199] = 'x';
  a.cuadro[200] = 'z';
  a.cuadro[239] = 'o';
  a.cuadro[240] = 'a';  // past the half-slots in use

  // This line covers the references without a single entity: the '*' teacher and the pair of
  // rooms, both kIndeterminado, must give 29998, and a group name with no IdGrupo set must give
  // 29999.
  TLineaAsig& b = Linea(1, "LEN");
  CopiaTexto(b.PROF, "*");
  b.IdProfe = kIndeterminado;
  CopiaTexto(b.GRUP, "XX");
  CopiaTexto(b.AULA[0], "A0");
  CopiaTexto(b.AULA[1], "A1");
  b.IdAula = kIndeterminado;
  b.NIVELCON = 25;
  b.NCONFLEX = 12;

  // Neither the teacher nor the room is resolved to a slot here, so both sort numbers must be
  // 29999, apart from the 29998 of an undetermined one.
  TLineaAsig& d = Linea(3, "ING");
  CopiaTexto(d.PROF, "Q");
  CopiaTexto(d.AULA[0], "A9");
  // The count is one past the highest slot, not the number of lines: slots 0, 1 and 3 give three
  // rows, and the last has N 3 and ID 3 because N skips the gap.
  gNumLineas = 4;  // line 2 is free

  // The table is opened before the write so that the last check can prove an already open table
  // sees the three new rows.
  datos->TablaAsigEstruct.open();
  ASSERT_EQ(GrabarTablaAsig(*datos), 1);

  const auto filas = Filas("Asig.dbf");
  ASSERT_EQ(filas.size(), 3u);
  const std::map<std::string, std::string> esperadoA = {
      {"N", "i1"},         {"N2", "n"},        {"ID", "i0"},         {"ASIG", "sMAT"},       {"GRUP", "sG0"},
      {"PROF", "sP0"},     {"AULA0", "sA0"},   {"AULA1", "s"},       {"ACTIV", "sTUT"},      {"EDIFICIO", "sB"},
      {"NALUM", "s25"},    {"NHORAS", "s3½"},  {"SESI", "s11½"},     {"TIPO", "sG"},         {"NCON", "s005"},
      {"NCONFLEX", "s"},   {"NIVELCON", "s3"}, {"SESICON", "s(11)"}, {"PREF", "sLx(1,3)"},   {"PROFN", "i10"},
      {"GRUPN", "i30"},    {"AULAN", "i40"},
  };
  for (const auto& [campo, valor] : esperadoA) EXPECT_EQ(filas[0].at(campo), valor) << campo;
  const std::string cuad1 = filas[0].at("CUAD1");
  const std::string cuad2 = filas[0].at("CUAD2");
  // The length is 200 half-slots plus the type letter, so half-slot k is at position k + 1 here
  // and at k - 199 in CUAD2. A size of 41 there also proves that half-slot 240 was left out.
  ASSERT_EQ(cuad1.size(), 201u);
  EXPECT_EQ(cuad1[1], 'p');
  EXPECT_EQ(cuad1[200], 'x');
  ASSERT_EQ(cuad2.size(), 41u);
  EXPECT_EQ(cuad2[1], 'z');
  EXPECT_EQ(cuad2[40], 'o');

  const std::map<std::string, std::string> esperadoB = {
      {"N", "i2"}, {"ID", "i1"}, {"PROFN", "i29998"}, {"GRUPN", "i29999"}, {"AULAN", "i29998"},
      {"NIVELCON", "s"}, {"NCONFLEX", "s012"}, {"NALUM", "s"}, {"NCON", "s"},
  };
  for (const auto& [campo, valor] : esperadoB) EXPECT_EQ(filas[1].at(campo), valor) << campo;
  const std::map<std::string, std::string> esperadoD = {
      {"N", "i3"}, {"ID", "i3"}, {"PROFN", "i29999"}, {"AULAN", "i29999"}};
  for (const auto& [campo, valor] : esperadoD) EXPECT_EQ(filas[2].at(campo), valor) << campo;

  // The number kept in memory is the slot plus one, 4 for slot 3, and not the N of 3 written in
  // the row.
  EXPECT_EQ(gDatosLineas[3].numero, 4);
  EXPECT_EQ(datos->CargaMasiva, 0);
  EXPECT_EQ(datos->TablaAsigEstruct.recordCount(), 3);
}

// Slots 0 and 2 are in use and 1 is free, so two rows are expected under a count of 3. The second
// has N 2 but its number in memory is 3, the slot plus one.
TEST_F(FilasModeloTest, GrabarTablaAsigProfEscribeLasFilasEnUsoYSusNumeros) {
  for (int i : {0, 2}) {
    TAsigProf& a = gAsigProf[i];
    a.ID = i;
    CopiaTexto(a.ASIG, i ? "LEN" : "MAT");
    CopiaTexto(a.NIVEL, "ESO");
    CopiaTexto(a.CURSO, "1");
    CopiaTexto(a.PR[0], cp("PEÑA").c_str());
    a.NGR[0] = 2;
    CopiaTexto(a.PR[9], "P9");
  }
  gNumAsigProf = 3;
  datos->CargaMasiva = 1;  // a caller that raised it finds it raised again
  ASSERT_EQ(GrabarTablaAsigProf(*datos), 1);
  EXPECT_EQ(datos->CargaMasiva, 1);

  const auto filas = Filas("Asigprof.dbf");
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_EQ(filas[1].at("N"), "i2");
  EXPECT_EQ(filas[1].at("ID"), "i2");
  EXPECT_EQ(filas[1].at("ASIG"), "sLEN");
  EXPECT_EQ(filas[1].at("PR1"), "sPEÑA");
  EXPECT_EQ(filas[1].at("NGR1"), "s2");
  // A group count of zero is left blank in this table. The columns count from 1 and the arrays
  // from 0, so PR[9] lands in PR10.
  EXPECT_EQ(filas[1].at("NGR2"), "s");
  EXPECT_EQ(filas[1].at("PR10"), "sP9");
  EXPECT_EQ(gNumeroAsigProf[0], 1);
  EXPECT_EQ(gNumeroAsigProf[2], 3);
}

// One case of the reader test: the row to store, the reader to call and the checks on the result.
// The array and its count are held by address, so the loop reaches the globals themselves.
struct CasoLectura {
  const char* nombre;
  const char* tabla;
  void (*leer)(const platform::dbase::RecordView&, int);
  TEntidad** array;
  int* cuenta;
  std::vector<std::pair<std::string, std::string>> fila;
  std::function<void(const TEntidad&)> comprueba;
};

// The three entity kinds share one record type, so some columns land in members with another name:
// DEPART and EDIFICIO go to DESCRIP, and a teacher's MAXHDIA goes to MAXALUM.
TEST_F(FilasModeloTest, LeerRegistroCopiaLaFilaAlRegistroYLoDaPorUsado) {
  const CasoLectura casos[] = {
      {"profesor", "prof", LeerRegistroProf, &gProfes, &gNumProfes,
       {{"N", "15"}, {"ABREV", cp("PÉREZ")}, {"NOMBRE", cp("Pérez Núñez")}, {"DEPART", "Ciencias"},
        {"MAXHDIA", "6"}, {"MINHDIA", "1"}},
       [](const TEntidad& e) {
         // The literal is split because a hex escape takes every hex digit that follows; without
         // the break, the "e" of "ez" would become part of \xF1.
         EXPECT_EQ(TextoCampo(e.NOMBRE), "P\xE9rez N\xFA\xF1" "ez");
         EXPECT_EQ(TextoCampo(e.DESCRIP), "Ciencias");
         EXPECT_EQ(e.MAXALUM, 6);
         EXPECT_EQ(e.MINHDIA, 1);
       }},
      {"grupo", "grup", LeerRegistroGrup, &gGrupos, &gNumGrupos,
       {{"N", "15"}, {"ABREV", cp("PÉREZ")}, {"TURNO", "M"}, {"NIVEL", "ESO"}, {"CURSO", "1"}, {"GRUPO", "A"},
        {"TUTOR", "P0"}, {"DESCRIP", "Primero A"}, {"MAXALUM", "30"}, {"BANDAH", "1"}},
       [](const TEntidad& e) {
         // The check receives a const record, and the group's text accessors are called on a local
         // copy that is not const.
         TEntidad g = e;
         EXPECT_EQ(std::string(g.TURNO()), "M");
         EXPECT_EQ(std::string(g.NIVEL()), "ESO");
         EXPECT_EQ(std::string(g.CURSO()), "1");
         EXPECT_EQ(std::string(g.GRUPO()), "A");
         EXPECT_EQ(std::string(g.TUTOR()), "P0");
         EXPECT_EQ(TextoCampo(g.DESCRIP), "Primero A");
         EXPECT_EQ(g.MAXALUM, 30);
         EXPECT_EQ(g.BANDAH, 1);
       }},
      {"grupo de banda ilegible", "grup", LeerRegistroGrup, &gGrupos, &gNumGrupos,
       {{"N", "15"}, {"ABREV", cp("PÉREZ")}, {"BANDAH", "x"}},
       [](const TEntidad& e) {
         EXPECT_EQ(e.BANDAH, 0);
         EXPECT_EQ(TextoCampo(e.NOMBRE), "");  // the name area starts clean
       }},
      {"grupo de una banda que no existe", "grup", LeerRegistroGrup, &gGrupos, &gNumGrupos,
       {{"N", "15"}, {"ABREV", cp("PÉREZ")}, {"BANDAH", "7"}},
       [](const TEntidad& e) { EXPECT_EQ(e.BANDAH, 0); }},
      {"aula", "aula", LeerRegistroAula, &gAulas, &gNumAulas,
       {{"N", "15"}, {"ABREV", cp("PÉREZ")}, {"NOMBRE", "Laboratorio"}, {"EDIFICIO", "B"}, {"MAXALUM", "20"}},
       [](const TEntidad& e) {
         EXPECT_EQ(TextoCampo(e.NOMBRE), "Laboratorio");
         EXPECT_EQ(TextoCampo(e.DESCRIP), "B");
         EXPECT_EQ(e.MAXALUM, 20);
       }},
  };
  for (const CasoLectura& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaModelo();
    TEntidad* array = *c.array;
    // Old text is planted in the slot so that a reader that fails to clear the name before filling
    // it is caught by the empty NOMBRE expected in the unreadable band case.
    std::memset(array[4].NOMBRE, 'q', sizeof array[4].NOMBRE - 1);
    array[4].ocupacion[7] = 3;  // a placed session stays where it is
    *c.cuenta = 2;
    Table t(datos->Sesion());
    t.setDatabaseName(kAliasPalvex);
    t.setTableName(c.tabla);
    t.open();
    datos->VaciaTabla(t);
    ASSERT_TRUE(t.append());
    for (const auto& [campo, valor] : c.fila) t.field(campo).setString(valor);
    ASSERT_TRUE(t.post());

    // The row just posted is still the current one. ID must come from the index passed, 4, and N
    // from the row, 15.
    c.leer(t.record(), 4);

    const TEntidad& e = array[4];
    EXPECT_EQ(e.ID, 4);
    EXPECT_EQ(e.N, 15);
    EXPECT_EQ(TextoCampo(e.ABREV), "P\xC9REZ");
    EXPECT_EQ(e.ocupacion[7], 3);
    EXPECT_EQ(*c.cuenta, 5);
    c.comprueba(e);

    // An index outside the array changes nothing.
    const TEntidad antes = array[0];
    c.leer(t.record(), -1);
    c.leer(t.record(), 1000);
    EXPECT_EQ(*c.cuenta, 5);
    EXPECT_EQ(std::memcmp(&antes, &array[0], sizeof antes), 0);
  }
}

// --- Department lines ------------------------------------------------------------------

TAsigDepart& LineaDepart(int i, const char* depart, const char* asig) {
  // The defaults agree with each other: 2 groups of 3 hours make the 6 of THORAS. The caller
  // changes what it needs through the reference and sets gNumAsigDepart itself.
  TAsigDepart& a = gAsigDepart[i];
  a.ID = i;
  a.MARCA = 1;
  CopiaTexto(a.DEPART, depart);
  CopiaTexto(a.ASIG, asig);
  CopiaTexto(a.NIVEL, "ESO");
  CopiaTexto(a.CURSO, "1");
  CopiaTexto(a.NHORAS, "3");
  CopiaTexto(a.SESI, "111");
  a.NGRUPOS = 2;
  a.THORAS = 6;
  return a;
}

// Slot 5 is filled before slot 1, yet the rows must come out by slot: ID 1 with N 1, then ID 5
// with N 2. Slots 2 and 3 are reserved with no record, and the write must empty that list.
TEST_F(FilasModeloTest, GrabarTablaAsigDepartEscribeEnOrdenDeRanuraYLiberaLasReservas) {
  Entidad(gProfes, 0, "P0", 1);
  gNumProfes = 1;
  TAsigDepart& tercera = LineaDepart(5, "Ciencias", "FIS");
  tercera.MARCA = 0;
  tercera.TIPO = 'G';
  tercera.PROFINDET = 1;
  CopiaTexto(tercera.GRUPOS, "a,b");
  CopiaTexto(tercera.PR[0], "P0");
  tercera.NGR[0] = 2;
  CopiaTexto(tercera.GR[0], "a,b");
  CopiaTexto(tercera.PR[9], cp("PEÑA").c_str());
  LineaDepart(1, cp("Matemáticas").c_str(), "MAT");
  gNumAsigDepart = 6;
  datos->AsigDepartReservadas = {2, 3};

  ASSERT_EQ(GrabarTablaAsigDepart(*datos), 1);

  const auto filas = Filas("AsigDepart.DBF");
  ASSERT_EQ(filas.size(), 2u);
  // Unlike the teacher allocations, a group count of zero is written here as "0", also in NGR10
  // beside a teacher that was given none.
  const std::map<std::string, std::string> esperadaPrimera = {
      {"N", "i1"},      {"ID", "i1"},      {"DEPART", "sMatemáticas"}, {"MARCA", "b1"}, {"ASIG", "sMAT"},
      {"NIVEL", "sESO"}, {"CURSO", "s1"},  {"NHORAS", "s3"},            {"SESI", "s111"}, {"TIPO", "s"},
      {"NGRUPOS", "i2"}, {"THORAS", "f6.0"}, {"GRUPOS", "s"},          {"PROFINDET", "b0"}, {"PR1", "s"},
      {"NGR1", "s0"},    {"GR1", "s"},     {"NGR10", "s0"}};
  for (const auto& [campo, valor] : esperadaPrimera) EXPECT_EQ(filas[0].at(campo), valor) << campo;
  const std::map<std::string, std::string> esperadaSegunda = {
      {"N", "i2"},      {"ID", "i5"},      {"MARCA", "b0"},  {"TIPO", "sG"}, {"GRUPOS", "sa,b"},
      {"PROFINDET", "b1"}, {"PR1", "sP0"}, {"NGR1", "s2"},   {"GR1", "sa,b"}, {"PR10", "sPEÑA"},
      {"NGR10", "s0"}};
  for (const auto& [campo, valor] : esperadaSegunda) EXPECT_EQ(filas[1].at(campo), valor) << campo;
  // In this table the number in memory follows the N of the row, so slot 5 gets 2 and not 6.
  EXPECT_EQ(gNumeroAsigDepart[1], 1);
  EXPECT_EQ(gNumeroAsigDepart[5], 2);
  EXPECT_TRUE(datos->AsigDepartReservadas.empty());
  EXPECT_EQ(datos->CargaMasiva, 0);
}

// A row of AsigDepart.DBF as the grid leaves it.
void FilaDepart(Table& t, int n, int id, const char* asig, std::initializer_list<std::pair<std::string, std::string>> otros) {
  ASSERT_TRUE(t.append());
  t.field("N").setInteger(n);
  t.field("ID").setInteger(id);
  t.field("DEPART").setString("Ciencias");
  t.field("ASIG").setString(asig);
  for (const auto& [campo, valor] : otros) t.field(campo).setString(valor);
  ASSERT_TRUE(t.post());
}

TEST_F(FilasModeloTest, LeerTablaAsigDepartLeeTodasLasFilasAunqueHayaFiltroYGuardaLosProfesoresDesconocidos) {
  Entidad(gProfes, 0, "P0", 1);
  Entidad(gProfes, 1, "P1", 2);
  gNumProfes = 2;
  CopiaTexto(gNomAsig[0].ABREV, "FIS");
  gNomAsig[0].ID = 0;
  gNumNomAsig = 1;
  LineaDepart(9, "Viejo", "OLD");  // memory before the read: freed by it
  gNumAsigDepart = 10;
  Table& t = datos->TablaAsigDepart;
  t.open();
  FilaDepart(t, 1, 3, "FIS",
             {{"MARCA", "T"}, {"NHORAS", cp("2½")}, {"NGRUPOS", "3"}, {"THORAS", "7.5"}, {"TIPO", "B"},
              {"PROFINDET", "T"}, {"PR1", "P1"}, {"NGR1", "2"}, {"GR1", "a,b"}, {"PR2", "PX"}, {"NGR2", "1"},
              {"GR2", "c"}, {"PR3", "P*"}, {"NGR3", "4"}});
  FilaDepart(t, 2, 4, "-", {});   // a line without subject: no record
  FilaDepart(t, 3, 7, "MAT", {{"DEPART", "Letras"}});
  // Only the third row passes this filter. The reader must still load the first one, and put the
  // filter back afterwards.
  t.setFilter([](const platform::dbase::RecordView& r) { return r.asString("DEPART") == "Letras"; });

  ASSERT_EQ(LeerTablaAsigDepart(*datos), 1);

  EXPECT_EQ(t.recordCount(), 1);  // the filter back in place
  // The count is one past the highest ID read, 7 + 1, though only two records were loaded.
  EXPECT_EQ(gNumAsigDepart, 8);
  EXPECT_EQ(gAsigDepart[9].ID, kVacio);
  EXPECT_EQ(gAsigDepart[4].ID, kVacio);
  EXPECT_EQ(gAsigDepart[7].ID, 7);
  EXPECT_EQ(TextoCampo(gAsigDepart[7].DEPART), "Letras");
  const TAsigDepart& a = gAsigDepart[3];
  EXPECT_EQ(a.ID, 3);
  EXPECT_EQ(gNumeroAsigDepart[3], 1);
  EXPECT_EQ(a.MARCA, 1);
  // The links hold array slots: FIS is slot 0, and P1 gives 1 although its N is 2.
  EXPECT_EQ(a.IdAsig, 0);
  EXPECT_EQ(TextoCampo(a.NHORAS), "2\xBD");
  EXPECT_EQ(a.NGRUPOS, 3);
  EXPECT_EQ(a.THORAS, 7);  // whole hours
  EXPECT_EQ(a.TIPO, 'B');
  EXPECT_EQ(a.PROFINDET, 1);
  EXPECT_EQ(a.IdProfes[0], 1);
  EXPECT_EQ(a.NGR[0], 2);
  EXPECT_EQ(TextoCampo(a.GR[0]), "a,b");
  // A teacher not (yet) in the list keeps what was typed beside it.
  EXPECT_EQ(a.IdProfes[1], kVacio);
  EXPECT_EQ(TextoCampo(a.PR[1]), "PX");
  EXPECT_EQ(a.NGR[1], 1);
  EXPECT_EQ(TextoCampo(a.GR[1]), "c");
  // A '*' pattern names no teacher.
  EXPECT_EQ(a.IdProfes[2], kVacio);
  EXPECT_EQ(a.NGR[2], 4);
  EXPECT_EQ(a.IdProfes[3], kVacio);

  // Written and read again, nothing of it is lost.
  ASSERT_EQ(GrabarTablaAsigDepart(*datos), 1);
  ASSERT_EQ(LeerTablaAsigDepart(*datos), 1);
  EXPECT_EQ(gAsigDepart[3].NGR[1], 1);
  EXPECT_EQ(TextoCampo(gAsigDepart[3].GR[1]), "c");
  const auto filas = Filas("AsigDepart.DBF");
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_EQ(filas[0].at("PR2"), "sPX");
  EXPECT_EQ(filas[0].at("NGR2"), "s1");
  EXPECT_EQ(filas[0].at("GR2"), "sc");
}

}  // namespace
}  // namespace database::test
