// The totals of one teacher, group or room, its free hours and the rows of
// the information pages, on hand-checked timetables.
#include "solutions/datos/totales_entidad.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/claves.h"
#include "listas_fixture.h"

namespace {

class TotalesTest : public ListasTest {
 protected:
  void SetUp() override {
    ListasTest::SetUp();
    Asig(0, "MAT", "");
    Profe(0, "ANA", "ANA PEREZ");
    Grupo(0, "1A");
    Aula(0, "A1");
    Sesion(0, Linea(0, 0, 0, 0, 0, "0").ID);
    gProfes[0].MAXHDIA() = 6;
    gProfes[0].MINHDIA = 0;
  }
  static TTotalesEntidad Profe0() { return TotalesEntidad(gProfes, 0); }
};

// Free half-slots count as gaps only between two occupied half-slots of the
// same band.
TEST_F(TotalesTest, LasBandasSeCortanEnLosRecreos) {
  struct Caso {
    const char* que;
    std::vector<int> cortes;
    std::vector<std::pair<int, int>> ocupadas;  // [from, to) on Monday
    int permanencia, huecos, colocadas;
  };
  const Caso casos[] = {
      {"no break", {}, {{0, 2}, {6, 8}}, 8, 4, 4},
      {"a break at hour 2 between them", {2}, {{0, 2}, {6, 8}}, 4, 0, 4},
      {"a break after both", {5}, {{0, 2}, {6, 8}}, 8, 4, 4},
      {"two breaks, three bands", {1, 4}, {{0, 1}, {3, 5}, {7, 8}, {10, 12}}, 1 + 5 + 2, 2, 1 + 2 + 1 + 2},
      {"break hour 0 splits nothing", {0}, {{0, 2}, {6, 8}}, 8, 4, 4},
      {"nothing placed", {3}, {}, 0, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    std::fill(std::begin(gCortes), std::end(gCortes), 0);
    std::copy(c.cortes.begin(), c.cortes.end(), gCortes);
    VaciaSesiones(1);
    for (auto [desde, hasta] : c.ocupadas) Ocupa(gProfes[0], 0, 0, desde, hasta);
    const TTotalesEntidad t = Profe0();
    EXPECT_EQ(t.permanencia, c.permanencia);
    EXPECT_EQ(t.huecos, c.huecos);
    EXPECT_EQ(t.colocadas, c.colocadas);
  }
}

TEST_F(TotalesTest, TodasLasCapasYTodosLosDias) {
  Ocupa(gProfes[0], 0, 0, 0, 4);
  Ocupa(gProfes[0], 1, 0, 2, 3);   // the other time frame
  Ocupa(gProfes[0], 0, 4, 10, 12);  // Friday's last hour
  const TTotalesEntidad t = Profe0();
  EXPECT_EQ(t.colocadas, 4 + 1 + 2);
  EXPECT_EQ(t.permanencia, 4 + 1 + 2);
  EXPECT_EQ(t.huecos, 0);

  // A room's sixth layer counts too.
  Ocupa(gAulas[0], 5, 1, 0, 2);
  Ocupa(gAulas[0], 5, 1, 6, 8);
  const TTotalesEntidad a = TotalesEntidad(gAulas, 0);
  EXPECT_EQ(a.colocadas, 4);
  EXPECT_EQ(a.huecos, 4);
}

TEST_F(TotalesTest, SinColocarEsLaCargaMenosLoColocadoNuncaNegativo) {
  CopiaTexto(gLineas[0].NHORAS, "3");
  Ocupa(gProfes[0], 0, 0, 0, 4);
  EXPECT_EQ(Profe0().sinColocar, 2);
  Ocupa(gProfes[0], 0, 1, 0, 4);
  EXPECT_EQ(Profe0().sinColocar, 0);
  EXPECT_EQ(TotalesEntidad(gGrupos, 0).sinColocar, 6);
}

// A record not in use, an index past the count or an array of no kind: all
// zeros, never what the caller held before.
TEST_F(TotalesTest, UnaEntidadSinUsoDaCeros) {
  Ocupa(gProfes[0], 0, 0, 0, 4);
  CopiaTexto(gLineas[0].NHORAS, "9");
  ASSERT_GT(Profe0().colocadas, 0);
  gProfes[0].ID = kVacio;
  for (TTotalesEntidad t : {Profe0(), TotalesEntidad(gProfes, 5), TotalesEntidad(gProfes, -1),
                            TotalesEntidad(nullptr, 0)}) {
    EXPECT_EQ(t.permanencia, 0);
    EXPECT_EQ(t.huecos, 0);
    EXPECT_EQ(t.sinColocar, 0);
    EXPECT_EQ(t.colocadas, 0);
  }
}

TEST_F(TotalesTest, HorasDisponiblesFueraDeLaPermanencia) {
  // 5 days of 6 hours, 45 half-slots of permanence: 30 - 22 = 8.
  for (int dia = 0; dia < 3; ++dia) Ocupa(gProfes[0], 0, dia, 0, 12);
  Ocupa(gProfes[0], 0, 3, 0, 9);
  const TFilaInfoProf f = FilaInfoProf(0);
  EXPECT_EQ(f.NUM, 1);
  EXPECT_EQ(f.PROF, "ANA");
  EXPECT_EQ(f.NOMPROF, "ANA PEREZ");
  EXPECT_DOUBLE_EQ(f.PERMANEN, 22.5);
  EXPECT_DOUBLE_EQ(f.PUESTAS, 22.5);
  EXPECT_DOUBLE_EQ(f.HUECOS, 0);
  EXPECT_EQ(f.HDISPEXT, 8);
}

// The daily load counts each session once, in either time frame; a free day
// loads 0.
TEST_F(TotalesTest, MaximoYMinimoDiario) {
  struct Caso {
    const char* que;
    int maximo, minimo;
    int marcoLunes;       // frame of Monday's sessions
    int sesionesLunes;    // two-hour sessions on Monday
    bool libreElViernes;  // Friday without sessions
    const char* maxmin;
  };
  const Caso casos[] = {
      {"both kept", 4, 1, 0, 2, false, "Si / Si"},
      {"one free day", 4, 1, 0, 2, true, "Si / No"},
      {"over the maximum", 3, 0, 0, 2, false, "No / Si"},
      {"over the maximum in the second frame", 3, 0, 1, 2, false, "No / Si"},
      {"a two-hour session counts 2 hours, not 4", 2, 0, 0, 1, false, "Si / Si"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    VaciaSesiones(1);
    gProfes[0].MAXHDIA() = c.maximo;
    gProfes[0].MINHDIA = c.minimo;
    int s = 0;
    for (int k = 0; k < c.sesionesLunes; ++k, ++s) {
      Sesion(s, 0).longitud = 4;
      gSesiones[s].marco = static_cast<char>(c.marcoLunes);
      Coloca(s, 0, 4 * k);
    }
    for (int dia = 1; dia < (c.libreElViernes ? 4 : 5); ++dia, ++s) {
      Sesion(s, 0);
      Coloca(s, dia, 0);
    }
    EXPECT_EQ(FilaInfoProf(0).MAXMIN, c.maxmin);
  }
}

TEST_F(TotalesTest, UnaSesionDeTipoGNoCarga) {
  gProfes[0].MAXHDIA() = 1;
  Sesion(0, 0).longitud = 4;
  gSesiones[0].tipo = 'G';
  Coloca(0, 0, 0);
  EXPECT_EQ(CargasDiaProfesor(0).mayor, 0);
  EXPECT_EQ(FilaInfoProf(0).MAXMIN.substr(0, 2), "Si");
}

// An hour is free only when no layer holds a session at that time.
TEST_F(TotalesTest, HorasLibresEnTodasLasCapas) {
  Ocupa(gProfes[0], 0, 0, 0, 2);  // Monday, hour 1, frame 0
  Ocupa(gProfes[0], 1, 0, 4, 5);  // Monday, first half of hour 3, frame 1 (one frame: same rows)
  Ocupa(gAulas[0], 7, 1, 2, 4);   // the room's eighth layer, Tuesday hour 2
  EXPECT_FALSE(HoraLibre(gProfes, 0, 0, 0));
  EXPECT_TRUE(HoraLibre(gProfes, 0, 0, 1));
  EXPECT_FALSE(HoraLibre(gProfes, 0, 0, 2));
  EXPECT_FALSE(HoraLibre(gAulas, 0, 1, 1));
  EXPECT_TRUE(HoraLibre(gAulas, 0, 1, 0));
  EXPECT_FALSE(HoraLibre(gProfes, 0, 5, 0)) << "a day beyond the week";
  EXPECT_FALSE(HoraLibre(gProfes, 0, 0, 6)) << "an hour beyond the day";
}

// With two time frames a session of frame 1 takes the hours of frame 0 it
// overlaps in clock time, not the ones of the same number.
TEST_F(TotalesTest, ConDosMarcosCuentaElSolapeDeHoras) {
  gDosMarcos = 1;
  // Frame 1's half-rows 4 and 5 overlap frame 0's rows 5 and 6.
  gSolapeMarcos[0][1][5][4] = gSolapeMarcos[0][1][6][5] = 1;
  Sesion(0, 0).marco = 1;
  Ocupa(gProfes[0], 1, 0, 4, 6, 0);
  const TFilaDisp f = FilaDisp(gProfes, 0);
  EXPECT_TRUE(f.libre[0][0]);
  EXPECT_TRUE(f.libre[0][1]) << "hour 2 (rows 2 and 3) meets nothing";
  EXPECT_FALSE(f.libre[0][2]) << "row 5";
  EXPECT_FALSE(f.libre[0][3]) << "row 6";
  EXPECT_TRUE(f.libre[0][4]);
}

TEST_F(TotalesTest, FilaDeDisponibilidad) {
  Aula(2, "GIM");
  CopiaTexto(gAulas[2].NOMBRE, "GIMNASIO");
  Ocupa(gAulas[2], 0, 4, 10, 12);
  const TFilaDisp f = FilaDisp(gAulas, 2);
  EXPECT_EQ(f.NUM, 3);
  EXPECT_EQ(f.ABREV, "GIM");
  EXPECT_EQ(f.NOMBRE, "GIMNASIO");
  int libres = 0;
  for (int dia = 0; dia < kDiasDisp; ++dia)
    for (int h = 0; h < kHorasDisp; ++h) libres += f.libre[dia][h] ? 1 : 0;
  EXPECT_EQ(libres, 5 * 6 - 1) << "only the days and hours of the week";
  EXPECT_FALSE(f.libre[4][5]);
  EXPECT_EQ(CampoDiaHora(0, 1), "L1");
  EXPECT_EQ(CampoDiaHora(6, 20), "D20");
}

}  // namespace
