// The readers of lines: the old tables of "Import", ASIGT with the week of
// DIASHORAST, and the group organiser's tables.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/claves.h"
#include "engine/nombresdias.h"
#include "exchange/tablas/lectores.h"
#include "exchange/tablas/lectura_comun.h"
#include "soporte_intercambio.h"

namespace exchange::test {
namespace {

using T = TablaIntercambio;

// Twenty sessions, more than a line keeps: the tests expect the first 14 characters,
// "12121212121212".
const std::string kVeinte = "12121212121212121212";

// ---- the old exchange tables ----

TEST_F(IntercambioTest, TablasAntiguasLineasConSusHorasYSesiones) {
  // Rows are written with the working table's own field definitions into the Import folder, then
  // read back from the working tables. Each value read carries a type letter in front, "s" for
  // text and "i" for integer, so "s3" is the text 3 and "i3" would fail the comparison.
  const database::DefTabla& asig = database::Definicion(database::Tabla::AsigImport);
  struct Caso {
    const char* nhoras;
    const char* sesi;
    const char* nhorasLeidas;
    std::string sesiLeidas;
  };
  // Hours are cut to a whole number, so 2.7 gives 2. Zero, empty and negative hours become 1, and
  // the sessions "11" are then replaced by "1". With usable hours the sessions are not fitted to
  // them: 2 hours still keep 14 sessions, the length limit being the only cut.
  const Caso casos[] = {
      {"3", "111", "s3", "s111"}, {"0", "11", "s1", "s1"}, {"", "11", "s1", "s1"},
      {"-2", "11", "s1", "s1"},   {"2.7", kVeinte.c_str(), "s2", "s" + kVeinte.substr(0, 14)},
  };
  std::vector<Fila> filas;
  for (const Caso& c : casos)
    filas.push_back({{"ASIG", "MAT"}, {"GRUP", "1A"}, {"PROF", "ANA"}, {"AULA", "A1"}, {"NHORAS", c.nhoras},
                     {"SESI", c.sesi}, {"SESICON", kVeinte}, {"NCON", "7"}, {"PREF", "L1"}});
  Escribe(dir / "Import", "ASIG", asig.campos, filas);
  ImportarDatosGestionO10(sesion, dir / "Import");
  const FilasLeidas lineas = Trabajo(database::Tabla::Asig);
  ASSERT_EQ(lineas.size(), std::size(casos));
  for (std::size_t k = 0; k < lineas.size(); ++k) {
    EXPECT_EQ(lineas[k].at("N"), "i" + std::to_string(k + 1));
    // N counts from 1 and ID from 0 in the order of the rows, so the third line has N 3 and ID 2.
    EXPECT_EQ(lineas[k].at("ID"), "i" + std::to_string(k));
    EXPECT_EQ(lineas[k].at("NHORAS"), casos[k].nhorasLeidas) << k;
    EXPECT_EQ(lineas[k].at("SESI"), casos[k].sesiLeidas) << k;
    // The sessions of the connection obey the same limit of 14, even on lines whose own sessions
    // were reduced to "1".
    EXPECT_EQ(lineas[k].at("SESICON"), "s" + kVeinte.substr(0, 14));
    EXPECT_EQ(lineas[k].at("AULA0"), "sA1");
    EXPECT_EQ(lineas[k].at("NALUM"), "s0");
    EXPECT_EQ(lineas[k].at("NCON"), "s7");
    // The old layout has no grids: the empty ones.
    EXPECT_EQ(lineas[k].at("CUAD1"), "s" + std::string(200, '.'));
  }
}

// A zero in MAXHDIA or MINHDIA means no limit was given and is replaced, by 5 and 2 respectively;
// other values pass through, as the 4 and 1 of LUIS show.
TEST_F(IntercambioTest, TablasAntiguasProfesorSinLimitesTomaCincoYDos) {
  const database::DefTabla& prof = database::Definicion(database::Tabla::Prof);
  Escribe(dir / "Import", "PROF", prof.campos,
          {{{"ABREV", "ANA"}, {"MAXHDIA", "0"}, {"MINHDIA", "0"}, {"CUAD1", "x.x"}},
           {{"ABREV", "LUIS"}, {"MAXHDIA", "4"}, {"MINHDIA", "1"}}});
  ImportarDatosGestionO10(sesion, dir / "Import");
  const FilasLeidas filas = Trabajo(database::Tabla::Prof);
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_EQ(filas[0].at("MAXHDIA"), "i5");
  EXPECT_EQ(filas[0].at("MINHDIA"), "i2");
  // A grid that is present is taken as written, without being padded to 200; only a grid left
  // blank becomes 200 dots.
  EXPECT_EQ(filas[0].at("CUAD1"), "sx.x");
  EXPECT_EQ(filas[0].at("CUAD2"), "s" + std::string(200, '.'));
  EXPECT_EQ(filas[1].at("MAXHDIA"), "i4");
  EXPECT_EQ(filas[1].at("MINHDIA"), "i1");
  // Teachers are not numbered like lines: the second row gets N 20, not 2.
  EXPECT_EQ(filas[1].at("N"), "i20");
}

// One table alone is enough for the import. The file name is in lower case here, so the lookup
// must not depend on case, and the tables that are absent leave their working tables empty.
TEST_F(IntercambioTest, TablasAntiguasSoloAulas) {
  const database::DefTabla& aula = database::Definicion(database::Tabla::Aula);
  Escribe(dir / "Import", "aula", aula.campos, {{{"ABREV", "A1"}, {"MAXALUM", "25"}}});
  ImportarDatosGestionO10(sesion, dir / "Import");
  const FilasLeidas aulas = Trabajo(database::Tabla::Aula);
  ASSERT_EQ(aulas.size(), 1u);
  EXPECT_EQ(aulas[0].at("MAXALUM"), "i25");
  EXPECT_TRUE(Trabajo(database::Tabla::Asig).empty());
  EXPECT_TRUE(Trabajo(database::Tabla::Prof).empty());
  EXPECT_TRUE(Trabajo(database::Tabla::NomAsg).empty());
}

// ---- ASIGT and DIASHORAST ----

TEST_F(IntercambioTest, LineasDeAsigtConHorasConexionYActividad) {
  // Three rows for three rules. 4.9 hours are cut to 4. 0.5 is cut to 0, which then becomes 1 with
  // the single session "1" in place of "22". 20 hours keep only 14 sessions.
  Escribe(T::AsigT, {{{"CASIG", "MAT"}, {"CPROF", "ANA"}, {"CGRUP", "1A"}, {"CAULA", "A1"}, {"HORAS", "4.9"},
                      {"SESIONES", "1111"}, {"NCONEX", "12"}, {"CTAREA", "GUA"}},
                     {{"CASIG", "LEN"}, {"HORAS", "0.5"}, {"SESIONES", "22"}},
                     {{"CASIG", "ING"}, {"HORAS", "20"}, {"SESIONES", kVeinte}}});
  ImportardatosGestion(sesion, Ptemp());
  const FilasLeidas lineas = Trabajo(database::Tabla::Asig);
  ASSERT_EQ(lineas.size(), 3u);
  EXPECT_EQ(lineas[0].at("ASIG"), "sMAT");
  EXPECT_EQ(lineas[0].at("PROF"), "sANA");
  EXPECT_EQ(lineas[0].at("GRUP"), "s1A");
  EXPECT_EQ(lineas[0].at("AULA0"), "sA1");
  EXPECT_EQ(lineas[0].at("ACTIV"), "sGUA");
  EXPECT_EQ(lineas[0].at("NHORAS"), "s4");
  EXPECT_EQ(lineas[0].at("SESI"), "s1111");
  EXPECT_EQ(lineas[0].at("NCON"), "s12");
  // A line with a connection number repeats its own sessions in SESICON; the next line has no
  // NCONEX, so both fields stay empty.
  EXPECT_EQ(lineas[0].at("SESICON"), "s1111");
  EXPECT_EQ(lineas[1].at("NHORAS"), "s1");
  EXPECT_EQ(lineas[1].at("SESI"), "s1");
  EXPECT_EQ(lineas[1].at("NCON"), "s");
  EXPECT_EQ(lineas[1].at("SESICON"), "s");
  EXPECT_EQ(lineas[2].at("SESI"), "s" + kVeinte.substr(0, 14));
}

// CTAREA and NCONEX are missing as columns, not merely blank. The reader has to accept such a
// table and leave activity and connection empty.
TEST_F(IntercambioTest, AsigtSinTareaNiConexion) {
  Escribe(Ptemp(), "ASIGT", Sin(T::AsigT, {"CTAREA", "NCONEX"}),
          {{{"CASIG", "MAT"}, {"HORAS", "3"}, {"SESIONES", "111"}}});
  ImportardatosGestion(sesion, Ptemp());
  const FilasLeidas lineas = Trabajo(database::Tabla::Asig);
  ASSERT_EQ(lineas.size(), 1u);
  EXPECT_EQ(lineas[0].at("ACTIV"), "s");
  EXPECT_EQ(lineas[0].at("NCON"), "s");
  EXPECT_EQ(lineas[0].at("NHORAS"), "s3");
}

// Builds one DIASHORAST row. Everything is text so that a test can also give a day that is not a
// number; the fields left out are written empty.
Fila DiaHora(const std::string& dia, const std::string& hora, const std::string& marco, const std::string& desde = "",
             const std::string& minutos = "", const std::string& texto = "", const std::string& textoDia = "") {
  return {{"DIA", dia},         {"HORA", hora},     {"MARCO", marco},       {"HORADESDE", desde},
          {"MINUTOS", minutos}, {"TEXTOHOR", texto}, {"TEXTODIA", textoDia}};
}

// The hours per day come from the first day's rows, here 6 in frame 0, and replace the 3 set
// beforehand. A row with MARCO 1 switches on the second frame.
TEST_F(IntercambioTest, SemanaDeDosMarcos) {
  gHorasDia = 3;
  std::vector<Fila> filas;
  for (int h = 1; h <= 6; ++h)
    filas.push_back(DiaHora("1", std::to_string(h), "0", "0" + std::to_string(7 + h) + ":00", "55", "H" + std::to_string(h),
                            "Lunes largo de más de veinte"));
  for (int h = 1; h <= 5; ++h) filas.push_back(DiaHora("1", std::to_string(h), "1", "15:0" + std::to_string(h), "45"));
  filas.push_back(DiaHora("2", "7", "0", "20:00", "60", "Séptima", "Martes"));
  // This row has no valid day. It names hour 2 on purpose: if it were not skipped, "Nadie" could
  // replace the label "H2" checked below.
  filas.push_back(DiaHora("x", "2", "0", "", "", "", "Nadie"));
  Escribe(T::DiasHorasT, filas);
  ImportardatosGestion(sesion, Ptemp());

  EXPECT_EQ(gHorasDia, 6);
  EXPECT_EQ(gDosMarcos, 1);
  // Day names are cut to 20 characters, counted as characters and not as UTF-8 bytes: the accented
  // letter counts once.
  EXPECT_EQ(utf8(NombreDia(0)), "Lunes largo de más d");
  EXPECT_EQ(utf8(NombreDia(1)), "Martes");
  // The first index is the frame and the second is twice the hour less one: hour 2 is at 2, hour 6
  // at 10, and hour 5 of the second frame at 8.
  EXPECT_EQ(std::string(gTablaHoras[0][2].etiqueta), "H2");
  EXPECT_EQ(std::string(gTablaHoras[0][2].inicio), "09:00");
  EXPECT_EQ(gTablaHoras[0][2].longInicio, 5);
  EXPECT_EQ(std::string(gTablaHoras[0][10].duracion), "55");
  EXPECT_EQ(std::string(gTablaHoras[1][8].inicio), "15:05");
  // HORA 7 lies beyond the 6 hours: its row keeps what it had.
  EXPECT_STRNE(gTablaHoras[0][12].inicio, "20:00");
  ASSERT_EQ(ui.messages().size(), 1u) << Mensajes();
  EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Error);
  EXPECT_NE(Mensajes().find("2 marcos horarios"), std::string::npos);
}

// 23 hours exceed what the table of hours holds, so the count is held at 20 and the message still
// quotes the 23 that were found.
TEST_F(IntercambioTest, HorasPorDiaSeAcotanALaTablaDeHoras) {
  std::vector<Fila> filas;
  for (int h = 1; h <= 23; ++h) filas.push_back(DiaHora("1", std::to_string(h), "0", "08:00", "30"));
  Escribe(T::DiasHorasT, filas);
  ImportardatosGestion(sesion, Ptemp());
  EXPECT_EQ(gHorasDia, 20);
  EXPECT_EQ(gDosMarcos, 0);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(Mensajes().find("23"), std::string::npos) << Mensajes();
}

// Only day 2 has rows, so there is nothing to count for the first day: the earlier 7 stays and no
// message is shown.
TEST_F(IntercambioTest, SinHorasDelPrimerDiaSeGuardanLasQueHabia) {
  gHorasDia = 7;
  Escribe(T::DiasHorasT, {DiaHora("2", "1", "0", "08:00", "60", "", "Martes")});
  ImportardatosGestion(sesion, Ptemp());
  EXPECT_EQ(gHorasDia, 7);
  EXPECT_TRUE(ui.messages().empty());
}

// ---- the group organiser ----

class OrganizadorTest : public IntercambioTest {
 protected:
  // The TNCG of a group type is matched against TURNO, NIVEL, CURSO and GRUPO joined: D, ESO, 1
  // and A make "DESO1A", which is the group 1ESOA.
  void SetUp() override {
    IntercambioTest::SetUp();
    Escribe(T::GruposT, {{{"ABREV", "1ESOA"}, {"TURNO", "D"}, {"NIVEL", "ESO"}, {"CURSO", "1"}, {"GRUPO", "A"}},
                         {{"ABREV", "1ESOB"}, {"TURNO", "D"}, {"NIVEL", "ESO"}, {"CURSO", "1"}, {"GRUPO", "B"}}});
    // The hours are picked to reach each way of splitting them into sessions: 3 and 5 give single
    // hours, 6 and 7 give doubles with a final 1 when odd, and 31 would need 16 sessions, beyond
    // the limit of 14.
    Escribe(T::AsigCurT, {{{"NIVEL", "ESO"}, {"CURSO", "1"}, {"ASIG", "MAT"}, {"HORAS", "3"}},
                          {{"NIVEL", "ESO"}, {"CURSO", "1"}, {"ASIG", "LEN"}, {"HORAS", "5"}},
                          {{"NIVEL", "ESO"}, {"CURSO", "1"}, {"ASIG", "ING"}, {"HORAS", "7"}},
                          {{"NIVEL", "ESO"}, {"CURSO", "1"}, {"ASIG", "EF"}, {"HORAS", "6"}},
                          {{"NIVEL", "ESO"}, {"CURSO", "1"}, {"ASIG", "TEC"}, {"HORAS", "31"}}});
    // The rows are deliberately out of order, since the numbers must follow the sorted TNCCON and
    // not the position in the file.
    Escribe(T::Conex, {{{"TNCCON", "A1"}}, {{"TNCCON", "@"}}, {{"TNCCON", "DESO1X"}}, {{"TNCCON", "1A"}}});
  }
};

TEST_F(OrganizadorTest, LineasPorTipoDeGrupoConSesionesYConexiones) {
  // One row with eight subject slots gives seven lines, because slots 5 and 6, both MAT, yield
  // only one between them. REL has no row in ASIGCUR, yet its line is kept with empty hours and
  // sessions.
  Escribe(T::TipGrup, {{{"TNCG", "DESO1A"}, {"TNC", "DESO1"}, {"ASIG1", "MAT"}, {"CON1", "X"},
                        {"ASIG2", "LEN"}, {"ASIG3", "ING"}, {"ASIG4", "EF"}, {"ASIG5", "MAT"}, {"DIV5", ""},
                        {"ASIG6", "MAT"}, {"DIV6", "2"}, {"ASIG7", "REL"}, {"ASIG8", "TEC"}}});
  ImportarDatosGrupos(sesion, Ptemp());

  const FilasLeidas lineas = Trabajo(database::Tabla::Asig);
  struct Esperada {
    const char* asig;
    const char* nhoras;
    const char* sesi;
  };
  const Esperada esperadas[] = {{"sMAT", "s3", "s111"}, {"sLEN", "s5", "s11111"}, {"sING", "s7", "s2221"},
                                {"sEF", "s6", "s222"},  {"sMAT", "s3", "s111"},   {"sREL", "s", "s"},
                                {"sTEC", "s31", "s22222222222222"}};
  ASSERT_EQ(lineas.size(), std::size(esperadas));
  for (std::size_t k = 0; k < lineas.size(); ++k) {
    EXPECT_EQ(lineas[k].at("N"), "i" + std::to_string(k + 1));
    EXPECT_EQ(lineas[k].at("ASIG"), esperadas[k].asig) << k;
    EXPECT_EQ(lineas[k].at("GRUP"), "s1ESOA") << k;
    EXPECT_EQ(lineas[k].at("NHORAS"), esperadas[k].nhoras) << k;
    EXPECT_EQ(lineas[k].at("SESI"), esperadas[k].sesi) << k;
    EXPECT_EQ(lineas[k].at("PROF"), "s");
  }
  // CONEX in TNCCON order: "1A", "@", "A1", "DESO1X" get 1, 1, 2, 3.
  EXPECT_EQ(lineas[0].at("NCON"), "s3");
  // Slot 1 joins TNC "DESO1" and CON1 "X" into "DESO1X", whose number is 3, and repeats the line's
  // sessions. LEN has no CON2 and so no connection.
  EXPECT_EQ(lineas[0].at("SESICON"), "s111");
  EXPECT_EQ(lineas[1].at("NCON"), "s");
  platform::dbase::Session propia;
  // The numbers are also written back into the CONEX file itself: SetUp filled in only TNCCON, so
  // the NCON read here comes from the import.
  const FilasLeidas conex = LeeConDbfread(*ArchivoTabla(Ptemp(), "CONEX"));
  std::map<std::string, std::string> numeros;
  for (const auto& fila : conex) numeros[fila.at("TNCCON")] = fila.at("NCON");
  EXPECT_EQ(numeros["s1A"], "i1");
  EXPECT_EQ(numeros["s@"], "i1");
  EXPECT_EQ(numeros["sA1"], "i2");
  EXPECT_EQ(numeros["sDESO1X"], "i3");
}

// With group types but no CONEX, no line is made and one message names the missing table, while
// both groups are still imported.
TEST_F(OrganizadorTest, SinConexSeAvisaYSoloVanLosNombres) {
  Escribe(T::TipGrup, {{{"TNCG", "DESO1A"}, {"TNC", "DESO1"}, {"ASIG1", "MAT"}}});
  fs::remove(*ArchivoTabla(Ptemp(), "CONEX"));
  ImportarDatosGrupos(sesion, Ptemp());
  EXPECT_TRUE(Trabajo(database::Tabla::Asig).empty());
  EXPECT_EQ(Trabajo(database::Tabla::Grup).size(), 2u);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(Mensajes().find("CONEX"), std::string::npos) << Mensajes();
}

// Without TIPGRUP there are no lines to make, which counts as a normal case: the groups are
// imported and nothing is reported.
TEST_F(OrganizadorTest, SinTipgrupSoloLosNombres) {
  ImportarDatosGrupos(sesion, Ptemp());
  EXPECT_TRUE(Trabajo(database::Tabla::Asig).empty());
  EXPECT_EQ(Trabajo(database::Tabla::Grup).size(), 2u);
  EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace exchange::test
