// The preferences window's rules over a small hand-made school: what a key
// stores, how a cell and a macro reach the engine records, the count lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "dialogs/datos/preferencias.h"
#include "dialogs/soporte_preferencias.h"
#include "engine/cargas.h"
#include "engine/condiciones.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"

namespace {

TEST(TeclasPref, CadaTeclaGuardaSuCodigo) {
  // The space bar steps through the codes and leaves the cursor where it is: '.' to 'p' to 'x',
  // and 'o' back to '.', except in rooms, where 'o' goes on to '1' and '9' closes the cycle. Other
  // keys advance; an unaccepted one, such as 'q', or '5' outside rooms, stores '.'.
  struct Caso {
    char actual, tecla;
    bool aula;
    bool guarda;
    char codigo;
    bool avanza;
  } casos[] = {
      {'.', ' ', false, true, 'p', false}, {'p', ' ', false, true, 'x', false}, {'d', ' ', false, true, 'o', false},
      {'o', ' ', false, true, '.', false}, {'o', ' ', true, true, '1', false},  {'8', ' ', true, true, '9', false},
      {'9', ' ', true, true, '.', false},  {'.', 'X', false, true, 'x', true},  {'.', 'O', true, true, 'o', true},
      {'.', 'q', false, true, '.', true},  {'.', '5', false, true, '.', true},  {'.', '5', true, true, '5', true},
      {'x', '\r', false, false, 'x', true}, {'.', 'a', false, true, 'a', true},
  };
  for (const Caso& c : casos) {
    const TeclaPref t = TecleaPref(c.actual, c.tecla, c.aula);
    EXPECT_EQ(t.guarda, c.guarda) << c.actual << c.tecla;
    // Enter only moves on, so the code in its row is not compared.
    if (c.guarda) {
      EXPECT_EQ(t.codigo, c.codigo) << c.actual << c.tecla << c.aula;
    }
    EXPECT_EQ(t.avanza, c.avanza) << c.actual << c.tecla;
  }
}

TEST(TeclasPref, LaComillaDeUnaMacroEsLaMediaHora) {
  // 0xBD is the one-half sign in Windows-1252, the single byte the macro text uses.
  EXPECT_EQ(TeclaMacroPref('"'), '\xBD');
  EXPECT_EQ(TeclaMacroPref('x'), 'x');
}

TEST_F(PreferenciasTest, ElCursorAvanzaPorLasColumnasVisibles) {
  int r = 1, c = 1;
  SiguienteCeldaPref(r, c);
  EXPECT_EQ(c, 3);  // whole hours: the second halves are hidden
  // Column 9 starts the fifth and last hour of the day, so with whole hours the next cell is
  // column 1 of the following row.
  r = 1, c = 9;
  SiguienteCeldaPref(r, c);
  EXPECT_EQ(std::make_pair(r, c), std::make_pair(2, 1));
  gMediasHoras = 1;
  r = 1, c = 9;
  SiguienteCeldaPref(r, c);
  EXPECT_EQ(std::make_pair(r, c), std::make_pair(1, 10));
  // Five hours of two halves make ten columns; 11 lies past the day.
  EXPECT_TRUE(ColumnaPrefVisible(10));
  EXPECT_FALSE(ColumnaPrefVisible(11));
}

TEST_F(PreferenciasTest, UnaHoraEnteraEscribeSusDosMitades) {
  CargaLinea0();
  ASSERT_TRUE(Teclea(kPanelProf, 2, 3, 'x'));  // Tuesday, hour 2
  // Teclea counts rows and half-hour columns from 1, IndiceCelda from 0, so key cell (2,3) is read
  // back as (1,2).
  const int i = IndiceCelda(1, 2);
  EXPECT_EQ(gProfes[1].cuadro[i], 'x');
  EXPECT_EQ(gProfes[1].cuadro[i + 1], 'x');
  // Counting over the entire array shows that no other cell was touched.
  EXPECT_EQ(std::count(std::begin(gProfes[1].cuadro), std::end(gProfes[1].cuadro), 'x'), 2);
  // The line panel shows its teacher's new code.
  EXPECT_EQ(d.VistaAsig[i], 'x');

  gMediasHoras = 1;
  CargaLinea0();
  ASSERT_TRUE(Teclea(kPanelGrup, 1, 2, ' '));  // Monday, second half of hour 1
  EXPECT_EQ(gGrupos[0].cuadro[1], 'p');
  EXPECT_EQ(gGrupos[0].cuadro[0], '.');
}

TEST_F(PreferenciasTest, UnaCeldaDeLaMacroConservaSuCodigo) {
  CargaLinea0();
  ASSERT_TRUE(ConfirmaMacroPref(d, kPanelProf, "Lx(1,3)"));  // Monday, hours 2 and 3
  CalculaVistasPref(d);
  const int cubierta = IndiceCelda(1, 0);
  // Checked first because the rest proves nothing unless the macro really covers this cell.
  ASSERT_EQ(d.VistaProf[cubierta], 'x');
  // The result is true although nothing is stored: it does not tell whether the cell changed.
  ASSERT_TRUE(Teclea(kPanelProf, 2, 1, 'a'));
  EXPECT_EQ(gProfes[1].cuadro[cubierta], '.');
  EXPECT_EQ(d.VistaProf[cubierta], 'x');
  // Outside the macro the key is stored.
  ASSERT_TRUE(Teclea(kPanelProf, 5, 1, 'a'));
  EXPECT_EQ(gProfes[1].cuadro[IndiceCelda(4, 0)], 'a');
}

TEST_F(PreferenciasTest, LaLineaRecibeLaTeclaYSuVistaLaMuestra) {
  CargaLinea0();
  ASSERT_TRUE(Teclea(kPanelLinea, 3, 5, 'z'));
  const int i = IndiceCelda(2, 4);
  EXPECT_EQ(gLineas[0].cuadro[i], 'z');
  EXPECT_EQ(gLineas[0].cuadro[i + 1], 'z');
  EXPECT_EQ(d.VistaAsig[i], 'z');
}

TEST_F(PreferenciasTest, UnaLineaBorradaOReutilizadaNoRecibeLaEdicion) {
  CargaLinea0();
  gLineas[0].ID = kVacio;  // deleted
  EXPECT_FALSE(Teclea(kPanelLinea, 1, 1, 'x'));
  EXPECT_EQ(gLineas[0].cuadro[0], '.');
  EXPECT_FALSE(ConfirmaMacroPref(d, kPanelLinea, "Lx(1,2)"));
  EXPECT_EQ(gLineas[0].condiciones[0], 0);

  gLineas[0].ID = 0;
  CargaLinea0();
  // This ID is not the empty mark, so testing for a deleted line is not enough: the record's ID
  // has to match the one loaded.
  gLineas[0].ID = 7;  // the slot now holds another line's record
  EXPECT_FALSE(Teclea(kPanelLinea, 1, 1, 'x'));
  EXPECT_EQ(gLineas[0].cuadro[0], '.');
}

TEST_F(PreferenciasTest, LasMacrosSeNormalizanPorPanel) {
  struct Caso {
    char panel;
    const char* tecleado;
    const char* guardado;
  } casos[] = {
      {kPanelProf, "Lx(1,3),Alt", "Lx(1,3)"},
      {kPanelGrup, "aLT,Mz(2,4)", "Mz(2,4)"},
      {kPanelAula, "L2(1,4)", ""},
      {kPanelAula, "L2(1,4),Mx(2,3)", "Mx(2,3)"},
  };
  for (const Caso& c : casos) {
    CargaLinea0();
    // Confirming succeeds even when the clean-up leaves nothing, as with "L2(1,4)" in a room.
    ASSERT_TRUE(ConfirmaMacroPref(d, c.panel, c.tecleado)) << c.tecleado;
    EXPECT_EQ(Macro(c.panel), c.guardado) << c.tecleado;
    TPanelPref p = Panel(d, c.panel);
    char texto[kLongTextoCondiciones];
    // The record is read as well as the panel's text, since both must hold the cleaned macro. The
    // loaded teacher is at index 1, the group and room at 0.
    CondicionesATexto(p.array[c.panel == kPanelGrup ? 0 : c.panel == kPanelProf ? 1 : 0].condiciones, texto);
    EXPECT_STREQ(texto, c.guardado) << "record of " << c.tecleado;
  }
  // Alternation stays a line condition.
  CargaLinea0();
  ASSERT_TRUE(ConfirmaMacroPref(d, kPanelLinea, "Lx(1,3),Alt"));
  EXPECT_NE(Macro(kPanelLinea).find("Lx(1,3)"), std::string::npos);
  // Items take four bytes each, so index 4 is the first byte of the second item, the one after
  // "Lx(1,3)".
  EXPECT_NE(gLineas[0].condiciones[4], 0) << "the alternation item is kept";
}

TEST_F(PreferenciasTest, UnaMacroMasAllaDelDiaQuedaDentroDeLaSemana) {
  // Seven days of 20 hours fill the grid completely, 7 * 20 * 2 = 280 cells, so a Sunday range
  // that ran past its day would leave the array.
  gNumDias = 7;
  gHorasDia = 20;
  CargaLinea0();
  ASSERT_TRUE(ConfirmaMacroPref(d, kPanelLinea, "Dx(0,25)"));
  CalculaVistasPref(d);
  // Sunday only, up to its last hour; nothing past the week's 280 cells.
  const int domingo = 6 * 40;
  // The count and the range check work together: 40 cells in all, and all 40 of Sunday's, leave
  // none for another day.
  EXPECT_EQ(std::count(std::begin(d.CuadroMacroAsig), std::end(d.CuadroMacroAsig), 'x'), 40);
  EXPECT_TRUE(std::all_of(d.CuadroMacroAsig + domingo, d.CuadroMacroAsig + kRanurasMax,
                          [](char c) { return c == 'x'; }));
  const std::string guardada = Macro(kPanelLinea);
  // The limit is cut in the stored text too, not just when the grid is drawn.
  EXPECT_EQ(guardada.find("25"), std::string::npos) << guardada;
}

TEST_F(PreferenciasTest, LosRecuentosDeUnProfesorCuentanSusAsignaciones) {
  // Both halves of the first hour on two days: four cells, which count as 2 prohibited hours. They
  // are set before the load so that the panel takes them in.
  gProfes[1].cuadro[IndiceCelda(0, 0)] = gProfes[1].cuadro[IndiceCelda(0, 0) + 1] = 'x';
  gProfes[1].cuadro[IndiceCelda(1, 0)] = gProfes[1].cuadro[IndiceCelda(1, 0) + 1] = 'x';
  CargaLinea0();
  // Titles and counts are indexed by panel: 0 is the line with its subject, 1 the teacher.
  const TotalesPref t = CalculaTotalesPref(d);
  EXPECT_EQ(t.titulo[1], "Profesor:\nP1 >> Pilar");
  // 4 + 2 hours of lines, and 3 hours of the '*' line for each of its 2 groups;
  // 30 hours in the week less the 2 prohibited.
  EXPECT_EQ(t.recuento[1], "Tot:12.0 Real:12.0 Disp:28.0 ");
  EXPECT_EQ(t.titulo[0], "Asignatura:\nMAT >> Matemáticas");
  // The line: its own hours, and what its merged grid leaves.
  EXPECT_EQ(t.recuento[0], "Tot:4.0 Real:4.0 Disp:28.0 ");
  EXPECT_EQ(t.anchoLeyenda, kAnchoLeyendaCodigos);
}

TEST_F(PreferenciasTest, ElProfesorAsteriscoNoTienePanel) {
  ReiniciaPref(d);
  EXPECT_FALSE(CargaEntidadPref(d, kPanelProf, "*"));
  CalculaVistasPref(d);
  EXPECT_FALSE(PanelConObjeto(d, kPanelProf));
  EXPECT_EQ(d.HayPanel, 0);
  // Totals can still be asked for with no panel loaded; the teacher's count is then empty text.
  const TotalesPref t = CalculaTotalesPref(d);
  EXPECT_TRUE(t.recuento[1].empty());
}

}  // namespace
