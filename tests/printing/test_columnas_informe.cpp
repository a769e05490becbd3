// The columns of the all-entities timetable report: placed by the clock,
// long gaps shortened by whole hours, split into horizontal pages; and the
// rows the report prints.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo_fixture.h"
#include "platform/text/literal_cp1252.h"
#include "printing/horarios/datos/columnas.h"

namespace {

constexpr double kUnaHoraPorPixel = 60;  // W = 60: one pixel a minute in whole-hour mode

class ColumnasInformeTest : public ModeloTest {
 protected:
  // Whole hours: period p of the day starts at 8:00 + p hours (+ extra minutes
  // after period `tras`) and lasts `duracion` minutes.
  static void Horas(int dias, int horas, int duracion = 60, int tras = -1, int extra = 0) {
    gNumDias = dias;
    gHorasDia = horas;
    for (int f = 0; f < gCapasOcupacion; ++f)
      for (int r = 0; r < kFilasHoras; ++r) {
        TFilaHoras& h = gTablaHoras[f][r];
        const int periodo = r / 2;
        h.minutoInicio = 8 * 60 + 30 * f + periodo * 60 + (tras >= 0 && periodo > tras ? extra : 0);
        h.minutosDuracion = duracion;
      }
  }

  static TFormatoHorario Formato(int desde, int hasta) {
    TFormatoHorario f;
    f.Tipo = kFormatoProfesores;
    FormatoHorarioPorDefecto(f, kDefectoTodo);
    f.HoraDesde = desde;
    f.HoraHasta = hasta;
    return f;
  }
};

// A break of 90 minutes prints as 30; one of 50 is kept.
TEST_F(ColumnasInformeTest, LosHuecosLargosPierdenSusHorasEnteras) {
  const struct { int descanso, hueco; } casos[] = {{90, 30}, {50, 50}, {150, 30}, {0, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descanso);
    Horas(2, 3, 60, 1, c.descanso);
    TFormatoHorario f = Formato(1, 3);
    const TColumnasInforme col = DisponerColumnas(f, kUnaHoraPorPixel);
    const int antes = col.Columna(0, 2), despues = col.Columna(0, 4);
    EXPECT_EQ(col.x[0][despues] - (col.x[0][antes] + col.ancho[0][antes]), c.hueco);
    // The next day follows ten minutes after the first one ends.
    EXPECT_EQ(col.x[0][col.Columna(1, 0)], col.x[0][despues] + col.ancho[0][despues] + 10);
  }
}

// With the first shown hour 3 the first column starts at the left edge, and
// a first hour after the last one is brought back into the day.
TEST_F(ColumnasInformeTest, LasHorasMostradasSeAcotan) {
  Horas(1, 6);
  TFormatoHorario f = Formato(3, 6);
  TColumnasInforme col = DisponerColumnas(f, kUnaHoraPorPixel);
  EXPECT_EQ(col.primeraFranja, 4);
  EXPECT_EQ(col.x[0][0], 0);
  EXPECT_EQ(col.numColumnas, 8);

  TFormatoHorario g = Formato(8, 7);
  col = DisponerColumnas(g, kUnaHoraPorPixel);
  EXPECT_EQ(g.HoraHasta, 6);
  EXPECT_LE(g.HoraDesde, g.HoraHasta);
  EXPECT_GT(col.numColumnas, 0);
}

// Each page holds the columns that fit whole and the next starts after the
// last one placed; a column wider than the page goes alone.
TEST_F(ColumnasInformeTest, LasPaginasTomanLasColumnasEnOrden) {
  Horas(1, 6);
  TFormatoHorario f = Formato(1, 6);
  const TColumnasInforme col = DisponerColumnas(f, kUnaHoraPorPixel);
  const struct {
    int ancho;
    std::vector<std::pair<int, int>> paginas;
  } casos[] = {
      {400, {{0, 10}}},
      {130, {{0, 2}, {4, 6}, {8, 10}}},
      {30, {{0, 0}, {2, 2}, {4, 4}, {6, 6}, {8, 8}, {10, 10}}},
      {0, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ancho);
    std::vector<std::pair<int, int>> vistas;
    for (const auto& p : PaginarColumnas(col, c.ancho)) vistas.emplace_back(p.desde[0], p.hasta[0]);
    EXPECT_EQ(vistas, c.paginas);
  }
}

// Two frames: a page starts at the leftmost column not yet printed of either
// frame, and every column of both frames is printed once.
TEST_F(ColumnasInformeTest, DosMarcosCadaColumnaUnaVez) {
  Horas(2, 6);
  gDosMarcos = 1;
  gMarcosUsados[1] = 1;
  TFormatoHorario f = Formato(1, 6);
  const TColumnasInforme col = DisponerColumnas(f, kUnaHoraPorPixel);
  ASSERT_EQ(col.numMarcos, 2);
  EXPECT_EQ(col.x[1][0] - col.x[0][0], 30);
  const auto paginas = PaginarColumnas(col, 200);
  std::multiset<int> vistas[2];
  for (const auto& p : paginas)
    for (int m = 0; m < 2; ++m)
      for (int c = p.desde[m]; c != kSinColumna && c <= p.hasta[m]; c += col.paso) {
        vistas[m].insert(c);
        EXPECT_LE(col.x[m][c] - p.inicio + col.ancho[m][c] - 1, 200);
      }
  for (int m = 0; m < 2; ++m) {
    EXPECT_EQ(vistas[m].size(), 12u) << m;
    EXPECT_EQ(std::set<int>(vistas[m].begin(), vistas[m].end()).size(), 12u) << m;
  }
}

// The largest week, every hour shown, each column wider than the page:
// the pages move on and stop at the limit.
TEST_F(ColumnasInformeTest, LasPaginasTienenUnLimite) {
  Horas(kDiasSemana, 20);
  gMediasHoras = 1;
  TFormatoHorario f = Formato(1, 20);
  const TColumnasInforme col = DisponerColumnas(f, kUnaHoraPorPixel);
  EXPECT_EQ(col.numColumnas, kMaxColumnasInforme);
  const auto paginas = PaginarColumnas(col, 5);
  ASSERT_EQ(paginas.size(), static_cast<std::size_t>(kMaxPaginasInforme));
  for (std::size_t i = 1; i < paginas.size(); ++i) EXPECT_GT(paginas[i].desde[0], paginas[i - 1].hasta[0]);
}

TEST_F(ColumnasInformeTest, FilasQueSeImprimen) {
  TEntidad mat{}, ma{};
  CopiaTexto(mat.ABREV, "MAT");
  CopiaTexto(ma.ABREV, "MA");
  CopiaTexto(mat.DESCRIP, platform::cp1252("Matemáticas"));
  const struct {
    const char* que;
    TFiltroFilas filtro;
    int fila;
    const TEntidad* e;
    bool profes, imprime;
  } casos[] = {
      {"row 2 before the range", {3, 5, "MA", ""}, 2, &mat, false, false},
      {"row 3 in the range, the list not read", {3, 5, "MA", ""}, 3, &mat, false, true},
      {"row 6 after the range", {3, 5, "", ""}, 6, &mat, false, false},
      {"MAT in the list", {0, 0, "MAT", ""}, 1, &mat, false, true},
      {"MA not by MAT", {0, 0, "MAT", ""}, 1, &ma, false, false},
      {"MA in a list", {0, 0, "X,MA ", ""}, 1, &ma, false, true},
      {"blanks around each name", {0, 0, " X , MA", ""}, 1, &ma, true, true},
      {"MA not by a name that holds it", {0, 0, "X,M A", ""}, 1, &ma, false, false},
      {"a list of blanks filters nothing", {0, 0, "  ", "Lengua"}, 1, &ma, false, true},
      {"the list counts case", {0, 0, "mat", ""}, 1, &mat, false, false},
      {"a department, case ignored", {0, 0, "", platform::cp1252("MATEMÁTICAS")}, 1, &mat, true, true},
      {"another department", {0, 0, "", "Lengua"}, 1, &mat, true, false},
      {"no department for groups", {0, 0, "", "Lengua"}, 1, &mat, false, true},
      {"a list far longer than the old buffer", {0, 0, std::string(300, 'X') + ",MAT", ""}, 1, &mat, false, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_EQ(FilaImprimible(c.filtro, c.fila, *c.e, c.profes), c.imprime);
  }
}

}  // namespace
