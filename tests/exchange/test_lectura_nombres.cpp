// The exchange tables as another program reads them, and the name tables
// of the exchange folder read into the working tables.

#include <gtest/gtest.h>

#include "exchange/tablas/lectores.h"
#include "exchange/tablas/lectura_comun.h"
#include "soporte_intercambio.h"

namespace exchange::test {
namespace {

using T = TablaIntercambio;

// Each layout as dbfread sees the table our layer makes from it: the types
// the converters read (I and S as whole numbers, F with decimals, L logical).
TEST_F(IntercambioTest, CadaTablaDeIntercambioLaLeeDbfreadConSusTipos) {
  // The tables are written without rows, because a dBase header alone carries the version, the
  // flags and the field list that this loop compares.
  for (T tabla : {T::AsigNomt, T::ProfT, T::AulaT, T::GruposT, T::CursosT, T::AsigT, T::DiasHorasT, T::Soluc,
                  T::TipGrup, T::Conex, T::AsigCurT}) {
    const database::DefTabla& def = Definicion(tabla);
    Escribe(tabla, {});
    // ArchivoTabla finds the file that Escribe has just made. Its result is dereferenced
    // unchecked, so the write has to come first.
    const ReaderView vista = readWithDbfread(*ArchivoTabla(Ptemp(), def.nombre));
    EXPECT_EQ(vista.version, 3) << def.nombre;
    // In a dBase header a zero here says that no production index belongs to the table, so a
    // reader does not look for one beside it.
    EXPECT_EQ(vista.mdxFlag, 0) << def.nombre;
    // This has to stop the test on a mismatch: the loop below indexes the fields read by the
    // positions of the definition.
    ASSERT_EQ(vista.fields.size(), def.campos.size()) << def.nombre;
    for (std::size_t i = 0; i < def.campos.size(); ++i) {
      EXPECT_EQ(vista.fields[i].name, def.campos[i].name);
      EXPECT_EQ(vista.fields[i].length, def.campos[i].length) << def.nombre << "." << def.campos[i].name;
    }
  }
  const ReaderView aulat = readWithDbfread(*ArchivoTabla(Ptemp(), "aulat"));
  // The loop above compares with Definicion itself, so a slip in a definition would agree with its
  // own table. These literal fields pin the type, width and decimals from outside. Indexes count
  // from 0, so fields[3] is the fourth field.
  EXPECT_EQ(aulat.fields[3], (database::test::ReaderField{"MAXALUM", "N", 11, 0}));
  const ReaderView soluc = readWithDbfread(*ArchivoTabla(Ptemp(), "soluc"));
  EXPECT_EQ(soluc.fields[9], (database::test::ReaderField{"DIA", "N", 6, 0}));
  EXPECT_EQ(soluc.fields[10], (database::test::ReaderField{"HORA", "N", 20, 4}));
  const ReaderView nombres = readWithDbfread(*ArchivoTabla(Ptemp(), "ASIGNOMT"));
  EXPECT_EQ(nombres.fields[5], (database::test::ReaderField{"ESTAREA", "L", 1, 0}));
}

TEST_F(IntercambioTest, NombresDeAsignaturasYTareas) {
  // Each row leaves out a field the other one has: the first has no ESTAREA, the second no
  // DENIVEL.
  Escribe(T::AsigNomt, {{{"COD", "MAT"}, {"CODLARGO", "MATEM"}, {"NOMBRE", "Matemáticas"}, {"DENIVEL", "ESO"}},
                        {{"COD", "GUA"}, {"CODLARGO", "GUARDIA"}, {"NOMBRE", "Guardia"}, {"ESTAREA", "T"}}});
  ImportarTablasPtemp(sesion, Ptemp());
  const FilasLeidas nomasg = Trabajo(database::Tabla::NomAsg);
  ASSERT_EQ(nomasg.size(), 2u);
  for (int k = 0; k < 2; ++k) {
    // The values read back carry their type in front, "i" for whole numbers and "s" for text. N
    // counts from 1 and ID from 0, so the second subject has N "i2" and ID "i1".
    EXPECT_EQ(nomasg[k].at("N"), "i" + std::to_string(k + 1));
    EXPECT_EQ(nomasg[k].at("ID"), "i" + std::to_string(k));
    // The colour follows from the row's position, not from the source, and is kept as text
    // although it is a number.
    EXPECT_EQ(nomasg[k].at("COLORFONDO"), "s" + std::to_string(ColorConexion(k)));
    EXPECT_EQ(nomasg[k].at("COLORFUENT"), "s0");
    EXPECT_EQ(nomasg[k].at("ESTILOFOND"), "i5");
    EXPECT_EQ(nomasg[k].at("POND"), "i1");
  }
  EXPECT_EQ(nomasg[0].at("ABREV"), "sMAT");
  EXPECT_EQ(nomasg[0].at("ABREV8"), "sMATEM");
  EXPECT_EQ(nomasg[0].at("NOMBRE"), "sMatemáticas");
  EXPECT_EQ(nomasg[0].at("DENIVEL"), "sESO");
  // ACTIV comes from ESTAREA: the row that leaves it out gives 0, the one with "T" gives 1.
  EXPECT_EQ(nomasg[0].at("ACTIV"), "i0");
  EXPECT_EQ(nomasg[1].at("ACTIV"), "i1");
}

// The group's time frame: only "1" is the second one, since there are two.
TEST_F(IntercambioTest, GruposConSuMarcoYSuLetraCortada) {
  Escribe(T::GruposT, {{{"ABREV", "1A"}, {"TURNO", "D"}, {"NIVEL", "ESO"}, {"CURSO", "1"}, {"GRUPO", "AB"},
                        {"TUTOR", "PEPE"}, {"DESCRIP", "Primero A"}},
                       {{"ABREV", "1B"}, {"MARCO", "1"}},
                       {{"ABREV", "1C"}, {"MARCO", "2"}},
                       {{"ABREV", "1D"}, {"MARCO", "x"}},
                       {{"ABREV", "1E"}, {"MARCO", "0"}}});
  ImportarTablasPtemp(sesion, Ptemp());
  const FilasLeidas grup = Trabajo(database::Tabla::Grup);
  ASSERT_EQ(grup.size(), 5u);
  // One expected frame for each row above: MARCO left out, "1", "2", "x" and "0". A value that
  // names no second frame falls back to the first instead of failing the import.
  const char* marcos[] = {"s0", "s1", "s0", "s0", "s0"};
  for (int k = 0; k < 5; ++k) {
    // Groups are numbered in tens, unlike the subjects: the five rows get N 10, 20, 30, 40 and 50,
    // with ID 0 to 4.
    EXPECT_EQ(grup[k].at("N"), "i" + std::to_string(10 * (k + 1)));
    EXPECT_EQ(grup[k].at("ID"), "i" + std::to_string(k));
    EXPECT_EQ(grup[k].at("BANDAH"), marcos[k]) << k;
    EXPECT_EQ(grup[k].at("CUAD1"), "s" + std::string(200, '.'));
    EXPECT_EQ(grup[k].at("CUAD2"), "s" + std::string(200, '.'));
  }
  // The source says "AB"; the working table keeps the first letter.
  EXPECT_EQ(grup[0].at("GRUPO"), "sA");
  EXPECT_EQ(grup[0].at("TUTOR"), "sPEPE");
  EXPECT_EQ(grup[0].at("DESCRIP"), "sPrimero A");
}

TEST_F(IntercambioTest, GruposSinCampoMarcoVanAlPrimero) {
  // Sin takes fields out of the layout itself, so the file has no such columns, which differs from
  // a column left blank. TUTOR and DESCRIP go too, and the import must still accept the table.
  Escribe(Ptemp(), "GRUPOST", Sin(T::GruposT, {"MARCO", "TUTOR", "DESCRIP"}), {{{"ABREV", "1A"}}});
  ImportarTablasPtemp(sesion, Ptemp());
  const FilasLeidas grup = Trabajo(database::Tabla::Grup);
  ASSERT_EQ(grup.size(), 1u);
  EXPECT_EQ(grup[0].at("BANDAH"), "s0");
}

TEST_F(IntercambioTest, ProfesoresYAulas) {
  Escribe(T::ProfT, {{{"ABREV", "ANA"}, {"NOMBRE", "Ana Pérez"}, {"DEPART", "Lengua"}}});
  Escribe(T::AulaT, {{{"ABREV", "A1"}, {"NOMBRE", "Aula 1"}, {"EDIFICIO", "B"}, {"MAXALUM", "30"}}});
  ImportarTablasPtemp(sesion, Ptemp());
  const FilasLeidas prof = Trabajo(database::Tabla::Prof);
  ASSERT_EQ(prof.size(), 1u);
  EXPECT_EQ(prof[0].at("N"), "i10");
  EXPECT_EQ(prof[0].at("NOMBRE"), "sAna Pérez");
  EXPECT_EQ(prof[0].at("DEPART"), "sLengua");
  // The source row gives neither limit, so 5 and 2 are what the import fills in.
  EXPECT_EQ(prof[0].at("MAXHDIA"), "i5");
  EXPECT_EQ(prof[0].at("MINHDIA"), "i2");
  EXPECT_EQ(prof[0].at("CUAD1"), "s" + std::string(200, '.'));
  const FilasLeidas aula = Trabajo(database::Tabla::Aula);
  ASSERT_EQ(aula.size(), 1u);
  EXPECT_EQ(aula[0].at("EDIFICIO"), "sB");
  EXPECT_EQ(aula[0].at("MAXALUM"), "i30");
}

// A source lacking a field the reader needs is refused before anything is
// written: the rows of the working tables stay as they were.
TEST_F(IntercambioTest, CampoQueFaltaSeNombraYNoSeEscribeNada) {
  // This table is sound and the next one is not. Only with both present does the test show that
  // one bad table holds back the good one as well.
  Escribe(T::AsigNomt, {{{"COD", "MAT"}}});
  Escribe(Ptemp(), "proft", Sin(T::ProfT, {"DEPART"}), {{{"ABREV", "ANA"}}});
  // Caught by hand instead of with EXPECT_THROW, because the message must name both the table and
  // the missing field.
  try {
    ImportarTablasPtemp(sesion, Ptemp());
    FAIL() << "no error";
  } catch (const ErrorImportacion& e) {
    const std::string texto = utf8(e.what());
    EXPECT_NE(texto.find("proft"), std::string::npos) << texto;
    EXPECT_NE(texto.find("DEPART"), std::string::npos) << texto;
  }
  EXPECT_TRUE(Trabajo(database::Tabla::NomAsg).empty());
}

TEST_F(IntercambioTest, TablaTruncadaSeRechazaConSuMensaje) {
  Escribe(T::AulaT, {{{"ABREV", "A1"}}, {{"ABREV", "A2"}}});
  const fs::path archivo = *ArchivoTabla(Ptemp(), "AULAT");
  // Cutting from the end leaves the record count in the header as it was, so the table announces
  // two rows that its bytes no longer hold.
  fs::resize_file(archivo, fs::file_size(archivo) - 100);
  EXPECT_THROW(ImportarTablasPtemp(sesion, Ptemp()), ErrorImportacion);
  EXPECT_TRUE(Trabajo(database::Tabla::Aula).empty());
}

// Whether each reader would find anything: a table of its own with a row,
// or one that is there but cannot be read (its reader then names it);
// empty tables and other readers' tables are nothing.
TEST_F(IntercambioTest, CadaLectorSabeSiTieneAlgoQueLeer) {
  struct Caso {
    const char* carpeta;  // "PTEMP" or "Import"; nullptr writes nothing
    const char* tabla;
    T layout;
    Fila fila;  // empty: the table has no row
    bool danada;
    bool gestion, antigua, grupos;
  };
  // A teachers' table with a row counts for two readers, gestion and grupos, while TIPGRUP counts
  // for grupos alone. The damaged AULAT turns on the same two readers as PROFT, and antigua stays
  // false because its folder, Import, is empty in that case.
  const Caso casos[] = {
      {nullptr, "", T::AsigT, {}, false, false, false, false},
      {"PTEMP", "ASIGT", T::AsigT, {}, false, false, false, false},
      {"PTEMP", "ASIGT", T::AsigT, {{"CASIG", "MAT"}}, false, true, false, false},
      {"PTEMP", "DIASHORAST", T::DiasHorasT, {{"DIA", "1"}}, false, true, false, false},
      {"PTEMP", "PROFT", T::ProfT, {{"ABREV", "P1"}}, false, true, false, true},
      {"PTEMP", "TIPGRUP", T::TipGrup, {{"TNCG", "1"}}, false, false, false, true},
      {"Import", "NOMASG", T::AsigNomt, {{"NOMBRE", "Lengua"}}, false, false, true, false},
      {"PTEMP", "AULAT", T::AulaT, {}, true, true, false, true},
  };
  for (const Caso& c : casos) {
    // Both folders are emptied before each case; a table left by the previous one would otherwise
    // answer for this one.
    for (const fs::path& carpeta : {Ptemp(), dir / "Import"}) {
      fs::remove_all(carpeta);
      fs::create_directories(carpeta);
    }
    std::vector<Fila> filas;
    // An empty Fila means no row at all. Pushing it would write a blank record, and the table
    // would then count as having data.
    if (!c.fila.empty()) filas.push_back(c.fila);
    if (c.carpeta) Escribe(dir / c.carpeta, c.tabla, Definicion(c.layout).campos, filas);
    if (c.danada) {
      const fs::path archivo = *ArchivoTabla(dir / c.carpeta, c.tabla);
      // Ten bytes are fewer than the 32 of a dBase header's fixed part, so the file exists but
      // cannot be opened as a table.
      fs::resize_file(archivo, 10);
    }
    // The three readers are asked in each case, so a reader that answers for another one's table
    // fails here too.
    EXPECT_EQ(HayDatosGestion(Ptemp()), c.gestion) << c.tabla;
    EXPECT_EQ(HayDatosGestionO10(dir / "Import"), c.antigua) << c.tabla;
    EXPECT_EQ(HayDatosGrupos(Ptemp()), c.grupos) << c.tabla;
  }
}

}  // namespace
}  // namespace exchange::test
