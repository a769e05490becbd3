// The column titles of the list grids, which columns of them apply, and
// which titles sort.
#include "solutions/datos/titulos_informes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "platform/ini/inifile.h"
#include "platform/text/literal_cp1252.h"

namespace {

using C = ClaseInforme;

// A field is a day letter followed by an hour from 1 to 20. The day comes out counted from 0 and
// the hour as written: "V8" gives 4 and 8. A leading zero, a missing number or trailing text is
// refused.
TEST(TitulosInformes, CamposDeDiaYHora) {
  struct Caso {
    const char* campo;
    bool es;
    int dia, hora;
  };
  const Caso casos[] = {{"L1", true, 0, 1},  {"V8", true, 4, 8},  {"D20", true, 6, 20}, {"X21", false, 0, 0},
                        {"L0", false, 0, 0}, {"M01", false, 0, 0}, {"NUM", false, 0, 0}, {"S", false, 0, 0},
                        {"J1X", false, 0, 0}};
  for (const Caso& c : casos) {
    // Values no accepted field can yield, so a call that answers true without filling them fails.
    // Refused rows skip the comparison, and their zeros in the table mean nothing.
    int dia = -1, hora = -1;
    EXPECT_EQ(CampoDiaHoraInforme(c.campo, dia, hora), c.es) << c.campo;
    if (!c.es) continue;
    EXPECT_EQ(dia, c.dia) << c.campo;
    EXPECT_EQ(hora, c.hora) << c.campo;
  }
}

// Only the days L to V and the hours 1 to 8 of the availability tables
// have an index; every other field of every list sorts.
TEST(TitulosInformes, QueTitulosOrdenan) {
  struct Caso {
    C clase;
    const char* campo;
    bool ordena;
  };
  const Caso casos[] = {{C::ProfDisp, "V8", true},  {C::ProfDisp, "V9", false}, {C::AulasDisp, "S1", false},
                        {C::AulasDisp, "D3", false}, {C::ProfDisp, "NUM", true}, {C::Sesiones, "ASIG", true},
                        {C::InfoProf, "MAXMIN", true}};
  for (const Caso& c : casos) EXPECT_EQ(CampoInformeOrdenable(c.clase, c.campo), c.ordena) << c.campo;
}

// Both ways: columns come back when the options allow them again.
TEST(TitulosInformes, ColumnasVisiblesSegunLasOpciones) {
  // These options are globals shared with the other tests, so they are saved here and put back at
  // the end. The checks are EXPECT, which carry on after a failure, so the restoring lines are
  // still reached.
  const int dias = gNumDias, horas = gHorasDia, flex = gConexFlex;
  gNumDias = 5;
  gHorasDia = 6;
  gConexFlex = 0;
  EXPECT_FALSE(CampoInformeVisible(C::Sesiones, "CONFLEX"));
  EXPECT_FALSE(CampoInformeVisible(C::Sesiones, "NIVELCON"));
  EXPECT_TRUE(CampoInformeVisible(C::Sesiones, "CON"));
  // With 5 days of 6 hours, V6 is the last hour of the last day; V7 exceeds the hours and S1 the
  // days.
  EXPECT_TRUE(CampoInformeVisible(C::ProfDisp, "V6"));
  EXPECT_FALSE(CampoInformeVisible(C::ProfDisp, "V7"));
  EXPECT_FALSE(CampoInformeVisible(C::AulasDisp, "S1"));
  gConexFlex = 1;
  gNumDias = 6;
  gHorasDia = 7;
  EXPECT_TRUE(CampoInformeVisible(C::Sesiones, "CONFLEX"));
  EXPECT_TRUE(CampoInformeVisible(C::ProfDisp, "V7"));
  EXPECT_TRUE(CampoInformeVisible(C::AulasDisp, "S1"));
  // Sunday is the seventh day, still outside a week of 6.
  EXPECT_FALSE(CampoInformeVisible(C::AulasDisp, "D1"));
  gNumDias = dias;
  gHorasDia = horas;
  gConexFlex = flex;
}

TEST(TitulosInformes, TitulosPorDefectoYTraducidos) {
  // No language file is set yet, so these are the built-in titles.
  EXPECT_EQ(TituloInforme(C::Sesiones, "CON"), platform::cp1252("Conexión"));
  EXPECT_EQ(TituloInforme(C::Sesiones, "NIVELCON"), "Nivel~Conexion");
  EXPECT_EQ(TituloInforme(C::Sesiones, "DIAHORA"), "Dia (Hora)");
  EXPECT_EQ(TituloInforme(C::Sesiones, "GRUPR"), "Grup.~Reasig");
  EXPECT_EQ(TituloInforme(C::AulasDisp, "AULA"), "Aula");
  EXPECT_EQ(TituloInforme(C::AulasDisp, "NOMAULA"), "Nombre");
  EXPECT_EQ(TituloInforme(C::InfoProf, "MAXMIN"), "Cumple Max/Min.Ses.Prof");
  EXPECT_EQ(TituloInforme(C::Sesiones, "NOMPROF"), "") << "not a column of the session lists";
  EXPECT_EQ(TituloInforme(C::ProfDisp, "L1"), "") << "the day and hour titles stay the data module's";

  // The process number in the name keeps test runs going on at the same time from sharing the
  // file.
  const std::filesystem::path archivo =
      std::filesystem::temp_directory_path() / ("titulos-" + std::to_string(::getpid()) + ".idi");
  // The unnamed stream is destroyed at the end of this statement, which writes and closes the file
  // before IniFile opens it.
  std::ofstream(archivo) << "[Otros]\nSConexion=Enlace\n";
  const platform::IniFile idioma(archivo);
  FijaArchivoIdioma(&idioma);
  EXPECT_EQ(TituloInforme(C::Sesiones, "CON"), "Enlace");
  // The single key SConexion changes both titles: the level title is built around the translated
  // word.
  EXPECT_EQ(TituloInforme(C::Sesiones, "NIVELCON"), "Nivel~Enlace");
  // The titles were reading through a pointer to the local idioma, so it is withdrawn before that
  // object goes out of scope.
  FijaArchivoIdioma(nullptr);
  std::filesystem::remove(archivo);
}

}  // namespace
