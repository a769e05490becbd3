// The defaults of the settings and of the six timetable layouts: those of a
// new global setting, and those each layout dialog restores by part.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "engine/regenera.h"
#include "generation/ajustes.h"
#include "platform/text/literal_cp1252.h"
#include "shell/archivos/programa.h"
#include "shell/config/configuracion.h"

namespace {

// Loads the default settings into the global variables before a test and again after it, so what
// one test writes does not reach the next. The layout tests walk tables of expected values and use
// each row's type as the index into gFormatosHorario. The restore test works on a local copy of
// one layout instead. The hour table test at the end does not use this class, so it repeats the
// same loading itself.
class DefectosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both paths are emptied before the load, so it does not start from a program folder or file
    // that an earlier test left behind.
    gCarpetaPrograma[0] = gArchivoActual[0] = '\0';
    LeerConfiguracion(kConfigDefectos);
  }
  void TearDown() override { LeerConfiguracion(kConfigDefectos); }
};

// Holds the four edges, not a width and height: {48, 4, 88, 20} is 40 wide and 16 high. It stays a
// plain aggregate so that the constexpr tables can fill it with braces.
struct R {
  int l, t, r, b;
};

// A mismatch is reported at these lines, not at the caller's, so callers set a SCOPED_TRACE to
// tell which layout failed. EXPECT lets all four edges be compared even when the first differs.
void EsRect(const TRectangulo& c, R e) {
  EXPECT_EQ(c.Left, e.l);
  EXPECT_EQ(c.Top, e.t);
  EXPECT_EQ(c.Right, e.r);
  EXPECT_EQ(c.Bottom, e.b);
}

constexpr R kVacio{0, 0, 0, 0};

// The cell part a new global setting gives each layout.
struct CeldaEsperada {
  TipoFormato tipo;
  // Only the first three slots are listed; the test requires the remaining ones to be empty.
  const char* codigos[3];
  R rects[3];
  // In each row this is the right edge of the last rectangle plus 4: 88 + 4 = 92, or 132 + 4 = 136
  // when three elements are shown.
  int ancho;
};

// A slot whose code is "." has an empty rectangle. The first rectangle of kFormatoGrupos ends at
// 42 where the other rows have 44, so the rows are not interchangeable.
constexpr CeldaEsperada kCeldas[] = {
    {kFormatoGrupo, {"As4", "Pr4", "."}, {{4, 4, 44, 20}, {48, 4, 88, 20}, kVacio}, 92},
    {kFormatoGrupos, {"As4", "Pr4", "."}, {{4, 4, 42, 20}, {48, 4, 88, 20}, kVacio}, 92},
    {kFormatoProfesor, {"As4", ".", "Gr"}, {{4, 4, 44, 20}, kVacio, {48, 4, 88, 20}}, 92},
    {kFormatoProfesores, {"As4", ".", "Gr"}, {{4, 4, 44, 20}, kVacio, {48, 4, 88, 20}}, 92},
    {kFormatoAula, {"As4", "Pr4", "Gr"}, {{4, 4, 44, 20}, {48, 4, 88, 20}, {92, 4, 132, 20}}, 136},
    {kFormatoAulas, {"As4", "Pr4", "Gr"}, {{4, 4, 44, 20}, {48, 4, 88, 20}, {92, 4, 132, 20}}, 136},
};

TEST_F(DefectosTest, LaCeldaDeCadaFormatoEnUnaConfiguracionNueva) {
  for (const CeldaEsperada& e : kCeldas) {
    const TFormatoHorario& f = gFormatosHorario[e.tipo];
    SCOPED_TRACE(e.tipo);
    // The layout must carry its own index, since it is reached by position in the array.
    EXPECT_EQ(f.Tipo, e.tipo);
    EXPECT_EQ(f.NumLineas, 2);
    EXPECT_EQ(f.AltoLinea, 24);
    EXPECT_EQ(f.AnchoCelda, e.ancho);
    for (int i = 0; i < 3; ++i) {
      EXPECT_STREQ(f.CodigosCelda[i], e.codigos[i]);
      EsRect(f.RectCelda[i], e.rects[i]);
    }
    for (int i = 3; i < kElementosFormato; ++i) {
      EXPECT_STREQ(f.CodigosCelda[i], "");
      EsRect(f.RectCelda[i], kVacio);
    }
    EXPECT_EQ(f.DibujarLineas, 1);
    EXPECT_EQ(f.Borrador, 0);
    EXPECT_EQ(f.EnColor, 1);
    // One sum stands for seven flags that must all be 0. It relies on none being negative, and a
    // failure does not tell which flag was set.
    EXPECT_EQ(f.ListaAsignaturas + f.Comentarios + f.UnoPorHoja + f.AjustarCeldas + f.AcumularGrupos +
                  f.RepEnCadaCelda + f.OcultarColumnaHoras,
              0);
    EXPECT_EQ(f.HoraDesde, 1);
    EXPECT_EQ(f.HoraHasta, 6);
    EXPECT_EQ(f.Marco, 0);
    EXPECT_EQ(f.DiaSeleccionado, 0);
    EXPECT_EQ(f.FranjaSeleccionada, 0);
    EXPECT_EQ(f.SesionSeleccionada, -11);
  }
}

// The header elements of the page part, by slot; "" is an empty slot.
struct PaginaEsperada {
  TipoFormato tipo;
  // A row must spell out every slot, with "" for an empty one. A string left out would be a null
  // pointer, which RectDeCodigo cannot take as a std::string.
  const char* codigos[kElementosFormato];
  // The height is the lowest bottom edge among the row's codes plus 2: "Tut" ends at 78, giving
  // 80, while a header that stops at "Pag" ends at 38, giving 40.
  int alto;
};

constexpr PaginaEsperada kPaginas[] = {
    {kFormatoGrupo, {"VMM", "Cen", "Tit", "Pag", "Num", "Abr", "", "TNCG", "", "Tut"}, 80},
    {kFormatoGrupos, {"VMM", "Cen", "Tit", "Pag", "", "", "", "", "", ""}, 40},
    {kFormatoProfesor, {"VMM", "Cen", "Tit", "Pag", "Num", "Abr", "Nom", "", "Dep", ""}, 80},
    {kFormatoProfesores, {"VMM", "Cen", "Tit", "Pag", "", "", "", "", "", ""}, 40},
    {kFormatoAula, {"VMM", "Cen", "Tit", "Pag", "Num", "Abr", "Nom", "", "", ""}, 60},
    {kFormatoAulas, {"VMM", "Cen", "Tit", "Pag", "", "", "", "", "", ""}, 40},
};

// Where each header code goes when it is shown.
constexpr struct {
  const char* codigo;
  // "Nom" and "TNCG" start at the same point, and "Dep" and "Tut" share one rectangle. No row of
  // kPaginas shows both codes of a pair, so they do not overlap.
  R rect;
} kRectsCabecera[] = {
    {"VMM", {0, 0, 100, 18}},   {"Cen", {120, 0, 420, 18}},  {"Tit", {0, 20, 150, 38}},
    {"Pag", {200, 20, 280, 38}}, {"Num", {0, 40, 50, 58}},   {"Abr", {60, 40, 120, 58}},
    {"Nom", {200, 40, 500, 58}}, {"TNCG", {200, 40, 370, 58}}, {"Dep", {0, 60, 200, 78}},
    {"Tut", {0, 60, 200, 78}},
};

// Taking a std::string makes the comparison one of characters, not of pointers. A code absent from
// the table, "" included, gives kVacio, so a code mistyped in kPaginas would also be expected to
// have an empty rectangle.
R RectDeCodigo(const std::string& codigo) {
  for (const auto& c : kRectsCabecera)
    if (codigo == c.codigo) return c.rect;
  return kVacio;
}

TEST_F(DefectosTest, LaPaginaDeCadaFormato) {
  for (const PaginaEsperada& e : kPaginas) {
    const TFormatoHorario& f = gFormatosHorario[e.tipo];
    SCOPED_TRACE(e.tipo);
    for (int i = 0; i < kElementosFormato; ++i) {
      EXPECT_STREQ(f.CodigosCabecera[i], e.codigos[i]) << i;
      EsRect(f.RectCabecera[i], RectDeCodigo(e.codigos[i]));
    }
    EXPECT_EQ(f.AltoCabecera, e.alto);
    EXPECT_EQ(f.AnchoCabecera, 700);
    EXPECT_EQ(f.IndicePapel, 7);
    EXPECT_FLOAT_EQ(f.AnchoPapel, 210);
    EXPECT_FLOAT_EQ(f.AltoPapel, 297);
    EXPECT_EQ(f.Columnas, 1);
    for (float m : {f.MargenSup, f.MargenIzq, f.MargenInf, f.MargenDer}) EXPECT_FLOAT_EQ(m, 10);
  }
}

TEST_F(DefectosTest, LasFuentesSonArial10SalvoLasRanurasSinUso) {
  for (const TFormatoHorario& f : gFormatosHorario)
    for (int i = 0; i < kRanurasFuente; ++i) {
      SCOPED_TRACE(i);
      // These two slots keep the porDefecto mark, so their name, size, colour and style are not
      // compared.
      if (i == 10 || i == 21) {
        EXPECT_TRUE(f.Fuentes[i].porDefecto);
        continue;
      }
      EXPECT_FALSE(f.Fuentes[i].porDefecto);
      EXPECT_STREQ(f.Fuentes[i].nombre, "Arial");
      EXPECT_EQ(f.Fuentes[i].puntos, 10);
      EXPECT_EQ(f.Fuentes[i].color, 0);
      EXPECT_EQ(f.Fuentes[i].estilo, 0);
    }
}

// Restoring one part leaves the other as it was; the orientation is kept.
TEST_F(DefectosTest, CadaModoRestauraSoloSuParte) {
  // Both are copies: f is altered and restored, defecto keeps the loaded values to compare
  // against, and the global layout stays untouched.
  TFormatoHorario f = gFormatosHorario[kFormatoProfesor];
  const TFormatoHorario defecto = f;
  // Alters both parts at once, so each restore shows what it resets and what it leaves. The first
  // five statements touch the cell part; the others touch the page part and the orientation.
  auto Cambia = [](TFormatoHorario& g) {
    g.NumLineas = 9;
    std::strcpy(g.CodigosCelda[5], "Au");
    g.Fuentes[0] = FuenteDe("Courier", 8);
    g.Fuentes[kFuenteBase] = FuenteDe("Courier", 8);
    g.SesionSeleccionada = 4;
    // Slot 8 holds "Dep" in this layout, so emptying it is a visible change.
    std::strcpy(g.CodigosCabecera[8], "");
    g.AltoCabecera = 5;
    g.Columnas = 3;
    g.Orientacion = 1;
    g.Fuentes[kFuenteListados] = FuenteDe("Courier", 8);
    g.Fuentes[12] = FuenteDe("Courier", 8);
  };
  Cambia(f);
  FormatoHorarioPorDefecto(f, kDefectoCelda);
  EXPECT_EQ(f.NumLineas, 2);
  EXPECT_STREQ(f.CodigosCelda[5], "");
  EXPECT_STREQ(f.CodigosCelda[1], "Pr4");  // the dialog's defaults, not a new setting's
  // A new setting has {4, 4, 44, 20} here, while the dialog's restore leaves the rectangle empty.
  EsRect(f.RectCelda[0], kVacio);
  EXPECT_EQ(f.Fuentes[0], defecto.Fuentes[0]);
  EXPECT_EQ(f.Fuentes[kFuenteBase], defecto.Fuentes[kFuenteBase]);
  EXPECT_EQ(f.SesionSeleccionada, -11);
  EXPECT_EQ(f.AltoCabecera, 5);
  EXPECT_EQ(f.Columnas, 3);
  EXPECT_STREQ(f.Fuentes[kFuenteListados].nombre, "Courier");

  // The changes are made again because the previous restore undid the cell part, which must be
  // altered for the next checks to prove it is left alone.
  Cambia(f);
  FormatoHorarioPorDefecto(f, kDefectoPagina);
  EXPECT_EQ(f.NumLineas, 9);
  EXPECT_STREQ(f.Fuentes[0].nombre, "Courier");
  EXPECT_STREQ(f.CodigosCabecera[8], "Dep");
  EXPECT_EQ(f.AltoCabecera, 80);
  EXPECT_EQ(f.Columnas, 1);
  EXPECT_EQ(f.Orientacion, 1);
  EXPECT_EQ(f.Fuentes[kFuenteListados], defecto.Fuentes[kFuenteListados]);
  EXPECT_EQ(f.Fuentes[12], defecto.Fuentes[12]);

  Cambia(f);
  FormatoHorarioPorDefecto(f, kDefectoTodo);
  EXPECT_EQ(f.NumLineas, 2);
  EXPECT_EQ(f.AltoCabecera, 80);
}

TEST_F(DefectosTest, LosAjustesGenerales) {
  EXPECT_EQ(gNumDias, 5);
  EXPECT_EQ(gHorasDia, 6);
  for (int c : gCortes) EXPECT_EQ(c, 0);
  EXPECT_EQ(gMaxHorasDia, 5);
  EXPECT_EQ(gMinHorasDia, 2);
  EXPECT_EQ(gSincro, 1);
  EXPECT_EQ(gReorganizarAutomat, 1);
  // Appending an empty component to the path adds a trailing separator, which the data folder is
  // expected to end with.
  EXPECT_EQ(std::string(gCarpetaDatos), (std::filesystem::current_path() / "").string());
  EXPECT_EQ(gAnchoPanelInfo, 5);
  EXPECT_EQ(gAltoPanelSol, 5);
  EXPECT_EQ(gAltoPanelSolUsuario, 5);
  EXPECT_EQ(gPosSplitNomAsgPl, 450);
  EXPECT_EQ(gPosSplitCursosPl, 540);
  const int pesos[kNumPesosGen] = {50, 20, 10, 5, 50};
  for (int i = 0; i < kNumPesosGen; ++i) EXPECT_EQ(gPesosGen[i], pesos[i]);
  EXPECT_STREQ(gNombreRespaldo, "RESPALDO");
  EXPECT_EQ(gIntervaloRespaldo, 10);
  EXPECT_STREQ(gIdioma, "Castellano");
  for (const auto& ruta : gHistoria) EXPECT_STREQ(ruta, "");
  EXPECT_STREQ(gTituloHorario, "HORARIO");
  EXPECT_STREQ(gTituloProfesor, "PROFESOR");
  EXPECT_STREQ(gTituloGrupo, "GRUPO");
  EXPECT_STREQ(gTituloAula, "AULA");
  // Names are indexed from 0 and reach the seventh day, although the default week has five.
  EXPECT_STREQ(gNombresDias[2], "MIERCOLES");
  EXPECT_STREQ(gNombresDias[6], "DOMINGO");
}

TEST_F(DefectosTest, LasTablasDeHorasYLosTextosDeDiaYHora) {
  // Even rows are whole hours and odd rows the half hours after them, so row n is number n / 2 +
  // 1: row 17 gives 8 + 1 = 9, plus the half. In frame 1 whole hours start at half past and half
  // hours at 45: row 39 gives hour 19 and "19:45".
  const struct {
    int marco, fila;
    const char *numero, *inicio, *duracion;
  } filas[] = {
      {0, 0, "1", "00:00", "60"},   {0, 1, platform::cp1252("1½"), "00:30", "30"}, {0, 17, platform::cp1252("9½"), "08:30", "30"},
      {1, 0, "1", "00:30", "60"},   {1, 1, platform::cp1252("1½"), "00:45", "30"}, {1, 39, platform::cp1252("20½"), "19:45", "30"},
  };
  for (const auto& e : filas) {
    const TFilaHoras& h = gTablaHoras[e.marco][e.fila];
    SCOPED_TRACE(std::to_string(e.marco) + "/" + std::to_string(e.fila));
    EXPECT_STREQ(h.numero, e.numero);
    EXPECT_STREQ(h.etiqueta, "");
    EXPECT_STREQ(h.inicio, e.inicio);
    // The stored length must match the text without its terminator.
    EXPECT_EQ(h.longInicio, std::strlen(e.inicio));
    EXPECT_STREQ(h.duracion, e.duracion);
    EXPECT_EQ(h.longDuracion, std::strlen(e.duracion));
  }
  EXPECT_STREQ(gTextosDiaHora[0][0][0], "1-1");
  // Day and row count from 0 but are shown from 1: day 2 becomes 3, and row 3 is 3 / 2 + 1 = 2
  // with the half, hence "3-2½".
  EXPECT_STREQ(gTextosDiaHora[1][2][3], platform::cp1252("3-2½"));
  EXPECT_STREQ(gTextosDiaHora[1][6][39], platform::cp1252("7-20½"));
}

}  // namespace

// The hour table a new timetable starts with holds no clock times anyone
// typed; one shown row typed is enough to make them the timetable's. Rows
// the week does not show, and the second frame while the week has one, do
// not count; half-hour rows count in half-hour mode only.
TEST(TablaHorasPorDefecto, SoloCuentanLasFilasQueSeMuestran) {
  struct Caso {
    const char* nombre;
    int medias, dosMarcos, marco, fila;  // the row typed over (-1: none)
    bool porDefecto;
  };
  // With six hours a day, the rows shown are 0 to 11. The last whole hour is row 2 * 6 - 2 = 10,
  // and row 12 is the first past the day.
  const Caso casos[] = {
      {"nada escrito", 0, 0, 0, -1, true},
      {"primera fila", 0, 0, 0, 0, false},
      {"ultima fila del dia", 0, 0, 0, 2 * 6 - 2, false},
      {"fila pasado el dia", 0, 0, 0, 2 * 6, true},
      {"media hora sin medias horas", 0, 0, 0, 1, true},
      {"media hora con medias horas", 1, 0, 0, 1, false},
      {"segundo marco sin dos marcos", 0, 0, 1, 0, true},
      {"segundo marco con dos marcos", 0, 1, 1, 0, false},
  };
  for (const Caso& c : casos) {
    // Defaults are loaded anew for each case, so a time typed in one does not count in the next.
    // The three settings below must come after the load, which would overwrite them.
    gCarpetaPrograma[0] = gArchivoActual[0] = '\0';
    LeerConfiguracion(kConfigDefectos);
    gHorasDia = 6;
    gMediasHoras = c.medias;
    gDosMarcos = c.dosMarcos;
    if (c.fila >= 0) std::strcpy(gTablaHoras[c.marco][c.fila].inicio, "08:00");
    EXPECT_EQ(TablaHorasPorDefecto(), c.porDefecto) << c.nombre;
  }
  // Without the fixture's TearDown, the defaults have to be put back here for the tests that
  // follow.
  LeerConfiguracion(kConfigDefectos);
}
