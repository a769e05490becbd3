// The preferences window's clipboard over the small hand-made school: what
// "Cortar", "Copiar", "Pegar" and "Pegar en" leave in the records, each
// record kind's clean-up, and the button states.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/datos/portapapeles_pref.h"
#include "dialogs/soporte_preferencias.h"
#include "engine/condiciones.h"
#include "engine/modelo.h"

namespace {

class PortapapelesPrefTest : public PreferenciasTest {
 protected:
  void SetUp() override {
    PreferenciasTest::SetUp();
    // A global outlives each test, and several tests here leave it raised, so it is lowered before
    // anything is loaded.
    gEstadoCopiaPref = 0;
    Entidad(gProfes, gNumProfes, 2, "P2");
    Entidad(gProfes, gNumProfes, 3, "P3");
    CargaLinea0();
  }
  static std::string Texto(const TCondicionesPref& codigos) {
    char texto[kLongTextoCondiciones];
    CondicionesATexto(codigos, texto);
    return texto;
  }
  // Keeps just the cells of the current week, two per hour: 30 hours give 60 characters. The rest
  // of the array is left out of the comparisons.
  static std::string Usadas(const TCuadroPref& cuadro) {
    return std::string(std::begin(cuadro), std::begin(cuadro) + gNumDias * gHorasDia * 2);
  }
  // The line panel holding x in cell (1,1) and the macro Lx(1,3).
  void LineaConPreferencias() {
    d.PanelActivo = kPanelLinea;
    // A failed ASSERT here leaves only this helper, not the test that called it.
    ASSERT_TRUE(Teclea(kPanelLinea, 1, 1, 'x'));
    ASSERT_TRUE(ConfirmaMacroPref(d, kPanelLinea, "Lx(1,3)"));
  }
};

TEST_F(PortapapelesPrefTest, CopiarEnLaLineaYPegarEnLineaYProfesorGuardanLasMismasCeldas) {
  LineaConPreferencias();
  const std::string cuadro = Usadas(gLineas[0].cuadro);
  ASSERT_TRUE(CopiaPref(d));
  // "Pegar en" stays off for the line panel even with something held; plain "Pegar" is on.
  EXPECT_FALSE(EstadoBotonesPref(kPanelLinea).pegarEn);
  EXPECT_TRUE(EstadoBotonesPref(kPanelLinea).pegar);
  EXPECT_TRUE(EstadoBotonesPref(kPanelProf).pegarEn) << "entering a teacher grid while something is held";

  d.PanelActivo = kPanelProf;
  ASSERT_TRUE(PegaPref(d));
  EXPECT_EQ(Usadas(gProfes[1].cuadro), cuadro);
  EXPECT_EQ(Texto(gProfes[1].condiciones), "Lx(1,3)");
  EXPECT_EQ(Macro(kPanelProf), "Lx(1,3)");
  d.PanelActivo = kPanelLinea;
  ASSERT_TRUE(PegaPref(d)) << "what is held stays held";
  EXPECT_EQ(Usadas(gLineas[0].cuadro), cuadro);
}

TEST_F(PortapapelesPrefTest, CortarVaciaLaLineaYGuardaLoCortado) {
  LineaConPreferencias();
  const std::string cuadro = Usadas(gLineas[0].cuadro);
  ASSERT_TRUE(CortaPref(d));
  // Resetting and loading the line again makes the checks below read what the record kept, not
  // what the panel was showing.
  ReiniciaPref(d);
  ASSERT_TRUE(CargaLineaPref(d, 0, "MAT"));
  EXPECT_EQ(Usadas(d.CuadroAsig), std::string(cuadro.size(), '.'));
  EXPECT_EQ(Macro(kPanelLinea), "");
  EXPECT_EQ(Texto(gLineas[0].condiciones), "");
  EXPECT_EQ(Usadas(d.CuadroCopiado), cuadro) << "the clipboard survives the reload";
  EXPECT_STREQ(d.MacroCopiada, "Lx(1,3)");
}

TEST_F(PortapapelesPrefTest, SinPanelNiPortapapelesNoSeToca) {
  d.PanelActivo = 0;
  EXPECT_FALSE(CopiaPref(d));
  EXPECT_EQ(gEstadoCopiaPref, 0);
  d.PanelActivo = kPanelProf;
  EXPECT_FALSE(PegaPref(d)) << "nothing held";
  // The result is the number of records written, so a valid name still gives 0 while nothing is
  // held.
  EXPECT_EQ(PegaEnPref(d, kPanelProf, {"P2"}), 0);
  const BotonesPref b = EstadoBotonesPref(kPanelProf);
  EXPECT_TRUE(b.cortar && b.copiar && b.asistente);
  EXPECT_FALSE(b.pegar || b.pegarEn);
}

TEST_F(PortapapelesPrefTest, PegarEnTresProfesoresEscribeLoMismoEnLosTres) {
  d.PanelActivo = kPanelProf;
  ASSERT_TRUE(Teclea(kPanelProf, 2, 3, 'p'));
  ASSERT_TRUE(ConfirmaMacroPref(d, kPanelProf, "Mz(2,4)"));
  ASSERT_TRUE(CopiaPref(d));
  const std::string cuadro = Usadas(gProfes[1].cuadro);
  // "NADIE" matches no teacher: it is skipped without stopping the names after it, so four names
  // give 3.
  EXPECT_EQ(PegaEnPref(d, kPanelProf, {"P0", "NADIE", "P2", "P3"}), 3);
  for (int i : {0, 2, 3}) {
    EXPECT_EQ(Usadas(gProfes[i].cuadro), cuadro) << gProfes[i].ABREV;
    EXPECT_EQ(Texto(gProfes[i].condiciones), "Mz(2,4)") << gProfes[i].ABREV;
  }
}

// Whatever kind the grid and macro came from, the record pasted into gets
// its own kind's clean-up, by either way of pasting.
TEST_F(PortapapelesPrefTest, CadaDestinoRecibeSuLimpieza) {
  // The clipboard's macro and first cell, the panel and way of pasting, and what the record must
  // hold afterwards. Teachers lose the alternation, groups lose the digit in the cell, and rooms
  // lose the L2 item but keep the digit.
  struct Caso {
    const char* macro;
    char codigoCelda;
    char destino;
    bool pegarEn;
    const char* macroGuardada;
    char celdaGuardada;
  } casos[] = {
      {"Lx(1,3),Alt", 'x', kPanelProf, true, "Lx(1,3)", 'x'},
      {"Lx(1,3),Alt", 'x', kPanelProf, false, "Lx(1,3)", 'x'},
      {"Lx(1,3),Alt", 'x', kPanelLinea, false, "Lx(1,3),Alt", 'x'},
      {"L2(1,4),Mx(2,3)", '3', kPanelGrup, true, "L2(1,4),Mx(2,3)", '.'},
      {"L2(1,4),Mx(2,3)", '3', kPanelGrup, false, "L2(1,4),Mx(2,3)", '.'},
      {"L2(1,4),Mx(2,3)", '3', kPanelAula, true, "Mx(2,3)", '3'},
      {"L2(1,4),Mx(2,3)", '3', kPanelAula, false, "Mx(2,3)", '3'},
  };
  for (const Caso& c : casos) {
    CargaLinea0();
    // The clipboard is filled by hand, so a case can hold a macro and cell code without a source
    // panel having cleaned them first.
    std::fill(std::begin(d.CuadroCopiado), std::end(d.CuadroCopiado), '.');
    d.CuadroCopiado[0] = c.codigoCelda;
    Copia(d.MacroCopiada, c.macro, kLongMacroPref);
    gEstadoCopiaPref = 1;
    TPanelPref p = Panel(d, c.destino);
    if (c.pegarEn) {
      ASSERT_EQ(PegaEnPref(d, c.destino, {p.abrev}), 1) << c.macro;
    } else {
      d.PanelActivo = c.destino;
      ASSERT_TRUE(PegaPref(d)) << c.macro;
    }
    // The line panel has no entity array, so its result is read from gLineas[0]. Otherwise the
    // record on show is index 1 for teachers and 0 for groups and rooms.
    const TCuadroPref& cuadro = p.array ? p.array[c.destino == kPanelProf ? 1 : 0].cuadro : gLineas[0].cuadro;
    const TCondicionesPref& codigos =
        p.array ? p.array[c.destino == kPanelProf ? 1 : 0].condiciones : gLineas[0].condiciones;
    const std::string texto = Texto(codigos);
    // Only the first seven characters, the length of "Lx(1,3)", are compared for a line; the text
    // after them is not checked.
    if (c.destino == kPanelLinea)
      EXPECT_EQ(texto.substr(0, 7), "Lx(1,3)") << "alternation kept in lines";
    else
      EXPECT_EQ(texto, c.macroGuardada) << c.macro << " into " << c.destino;
    EXPECT_EQ(cuadro[0], c.celdaGuardada) << c.macro << " into " << c.destino << (c.pegarEn ? " by Pegar en" : "");
  }
}

// A cell typed after "Pegar en" into the teacher on show must not write the
// old grid back over what was pasted.
TEST_F(PortapapelesPrefTest, PegarEnElProfesorMostradoLoRecarga) {
  std::fill(std::begin(d.CuadroCopiado), std::end(d.CuadroCopiado), 'z');
  // With an empty macro no cell is covered, so the key typed below can be stored.
  Copia(d.MacroCopiada, "", kLongMacroPref);
  gEstadoCopiaPref = 1;
  ASSERT_EQ(PegaEnPref(d, kPanelProf, {"P1"}), 1);
  CalculaVistasPref(d);
  ASSERT_TRUE(Teclea(kPanelProf, 1, 1, 'x'));
  const std::string cuadro = Usadas(gProfes[1].cuadro);
  EXPECT_EQ(cuadro[0], 'x');
  // One key fills both halves of its hour, so 58 of the 60 cells must still hold the pasted 'z'.
  EXPECT_EQ(std::count(cuadro.begin(), cuadro.end(), 'z'), static_cast<long>(cuadro.size()) - 2);
}

}  // namespace
