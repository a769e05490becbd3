// What the generation dialog shows of the end-game, headless: the progress
// line from the best state seen, the end named as the model shows it, the
// texts through the language file, and the modes after which the wizard's
// protocol goes on with it. (Sources of this program are CP1252.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anillos.h"
#include "engine/modelo_fixture.h"
#include "engine/numerar.h"
#include "engine/ocupacion.h"
#include "engine/sesiones_horario.h"
#include "engine/textoclave.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "generation/bucles.h"
#include "generation/ventana_completar.h"
#include "platform/ini/inifile.h"
#include "platform/tempfolder.h"
#include "platform/text/literal_cp1252.h"

namespace {

// Fills a report in the order start, now, best, chain, restarts, milliseconds. It leaves
// `sesiones` alone, since the line formatters are tested without it.
ProgresoCompletar Progreso(int inicio, int ahora, int mejor, int cadena, int reinicios, long long ms) {
  ProgresoCompletar p;
  p.sinColocarInicio = inicio;
  p.sinColocar = ahora;
  p.mejor = mejor;
  p.cadena = cadena;
  p.reinicios = reinicios;
  p.ms = ms;
  return p;
}

// Placed counts the best state, not the sessions a chain holds out for now;
// seconds are whole, rounded down, never below 0.
TEST(VentanaCompletar, LaLineaDeProgresoCuentaElMejorEstado) {
  // Each case pairs a report with the exact line it must give. In the second, 12 sessions were
  // unplaced at the start and the best state left 7, so 5 count as placed although 9 are unplaced
  // now; 1999 ms shows as 1 s. The last case feeds a negative time, which must show as 0 s.
  struct Caso {
    ProgresoCompletar progreso;
    const char* linea;
  };
  const Caso casos[] = {
      {Progreso(12, 12, 12, 0, 0, 0), platform::cp1252("Completar: colocadas 0 de 12 · cadena 0 · reinicios 0 · 0 s")},
      {Progreso(12, 9, 7, 3, 1, 1999), platform::cp1252("Completar: colocadas 5 de 12 · cadena 3 · reinicios 1 · 1 s")},
      {Progreso(40, 0, 0, 0, 17, 61'000), platform::cp1252("Completar: colocadas 40 de 40 · cadena 0 · reinicios 17 · 61 s")},
      {Progreso(3, 3, 3, 0, 0, -5), platform::cp1252("Completar: colocadas 0 de 3 · cadena 0 · reinicios 0 · 0 s")},
  };
  for (const Caso& c : casos) EXPECT_EQ(LineaProgresoCompletar(c.progreso), c.linea);
}

// The end-game's reports in sessions of the timetable, read from the model
// at each one whatever records the search counted, and the best the fewest
// seen since the start, though the chain loses ground between reports.
class CuentaCompletarTest : public ModeloTest {
 protected:
  // The ordering's arrays are released first, while the model is still up; the base fixture takes
  // the model down last.
  void TearDown() override {
    LiberaArraysNumerar();
    ModeloTest::TearDown();
  }
};

// Takes two rings out of a placed school, then reports four times: both out, one back, both out
// again, both back. The third report is the one that separates the current count from the best.
TEST_F(CuentaCompletarTest, SesionesDelModeloYLaMejorHastaAhora) {
  constexpr int kQuitados = 2;
  // Passed as all three unplaced counts of every report. The expected rows hold only counts read
  // from the model, so a 999 that leaked through would fail the comparison.
  constexpr int kRegistrosDeLaBusqueda = 999;
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  ASSERT_TRUE(fixtures::ConstruyeSesiones());
  fixtures::ColocaSinChoques();
  // Placing without clashes may leave some sessions out, so the last report is compared with this
  // count and not with 0.
  const int antes = SesionesSinColocar();
  struct Quitado {
    int sesion, ranura;
  };
  std::vector<Quitado> quitados;
  // Walks down from the last session and picks placed real members until two rings are out. Once a
  // ring is removed its members should no longer count as placed, so the position test keeps the
  // same ring from being picked twice.
  for (int i = gUltimaSesion; i >= 0 && static_cast<int>(quitados.size()) < kQuitados; --i) {
    if (!EsMiembroReal(gSesiones[i]) || gSesiones[i].posicion < 0) continue;
    // The ring's own slot is the member's position less its offset in the ring, in steps of
    // `Paso()`: a member at offset 1 sits one step after the slot that `ColocaAnillo` needs. It
    // has to be saved before `QuitaAnillo` takes the position away.
    quitados.push_back({i, gSesiones[i].posicion - DesplazamientoEnAnillo(gSesiones[i]) * Paso()});
    QuitaAnillo(i);
  }
  ASSERT_EQ(quitados.size(), static_cast<std::size_t>(kQuitados));
  const int total = CuentaSesionesHorario().total;
  // Read after the removals, so the run starts with both rings counted as unplaced.
  const int inicio = SesionesSinColocar();

  CuentaCompletar cuenta(inicio);
  std::vector<std::vector<int>> vistos;
  // Converts one report and keeps five of its numbers. Of what goes in, only the chain is expected
  // to come out unchanged.
  const auto informa = [&](int cadena) {
    ProgresoCompletar p = Progreso(kRegistrosDeLaBusqueda, kRegistrosDeLaBusqueda, kRegistrosDeLaBusqueda, cadena, 0, 0);
    const ProgresoCompletar v = cuenta.EnSesiones(p);
    vistos.push_back({v.sesiones, v.sinColocarInicio, v.sinColocar, v.mejor, v.cadena});
  };
  informa(0);
  ColocaAnillo(quitados[0].sesion, quitados[0].ranura);
  const int uno = SesionesSinColocar();
  informa(1);
  // Loses the ground just gained: the current count returns to `inicio` while the best must stay
  // at `uno`.
  QuitaAnillo(quitados[0].sesion);
  informa(2);
  ColocaAnillo(quitados[0].sesion, quitados[0].ranura);
  ColocaAnillo(quitados[1].sesion, quitados[1].ranura);
  informa(3);

  // Without a real gain from the first ring, the third row could not tell the best from the
  // current count.
  ASSERT_LT(uno, inicio);
  EXPECT_EQ(vistos, (std::vector<std::vector<int>>{{total, inicio, inicio, inicio, 0},
                                                   {total, inicio, uno, uno, 1},
                                                   {total, inicio, inicio, uno, 2},
                                                   {total, inicio, antes, antes, 3}}));
}

// The end's name is the model's: complete exactly when nothing is left.
TEST(VentanaCompletar, ElFinSeNombraComoLoMuestraElModelo) {
  // `antes` and `ahora` are the unplaced counts before and after the run. Placed is their
  // difference, not taken from the report's best: the 9 to 9 case must show 0, where the report's
  // best of 2 would give 7.
  struct Caso {
    FinCompletar fin;
    int antes, ahora;
    const char* linea;
  };
  // Shared by all cases; it supplies the chain, the restarts and the time, 12,345 ms shown as 12
  // s.
  const ProgresoCompletar p = Progreso(9, 2, 2, 4, 2, 12'345);
  // The last three cases contradict the reported end: Completo with 1 session left is named as no
  // more being placeable, and Limite or Parado with 0 left are named complete.
  const Caso casos[] = {
      {FinCompletar::Completo, 9, 0, platform::cp1252("Completar (completo): colocadas 9 de 9 · cadena 4 · reinicios 2 · 12 s")},
      {FinCompletar::Limite, 9, 2,
       platform::cp1252("Completar (límite de tiempo): colocadas 7 de 9 · cadena 4 · reinicios 2 · 12 s")},
      {FinCompletar::Parado, 9, 9, platform::cp1252("Completar (parado): colocadas 0 de 9 · cadena 4 · reinicios 2 · 12 s")},
      {FinCompletar::SinAnillos, 9, 2,
       platform::cp1252("Completar (ninguna sesión más se puede colocar): colocadas 7 de 9 · cadena 4 · reinicios 2 · 12 s")},
      {FinCompletar::Completo, 9, 1,
       platform::cp1252("Completar (ninguna sesión más se puede colocar): colocadas 8 de 9 · cadena 4 · reinicios 2 · 12 s")},
      {FinCompletar::Limite, 9, 0, platform::cp1252("Completar (completo): colocadas 9 de 9 · cadena 4 · reinicios 2 · 12 s")},
      {FinCompletar::Parado, 9, 0, platform::cp1252("Completar (completo): colocadas 9 de 9 · cadena 4 · reinicios 2 · 12 s")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linea);
    EXPECT_EQ(LineaFinCompletar(c.fin, p, c.antes, c.ahora), c.linea);
  }
}

TEST(VentanaCompletar, LosTextosSeBuscanEnElArchivoDeIdioma) {
  platform::test_support::TempFolder carpeta;
  platform::test_support::writeRaw(carpeta / "catala.IDI",
                                   "[Otros]\r\nSProgresoCompletar=Completar: %s de %s (%s, %s, %s s)\r\n"
                                   "SFinCompletar=%s: %s de %s (%s, %s, %s s)\r\n"
                                   "SFinCompletarParado=aturat\r\n"
                                   "SCompletando=C O M P L E T A N T\r\n");
  const platform::IniFile idioma(carpeta / "catala.IDI");
  // The language file is installed by address, so `idioma` has to stay alive until the pointer is
  // reset below.
  FijaArchivoIdioma(&idioma);
  const ProgresoCompletar p = Progreso(5, 4, 3, 2, 1, 7'000);
  const std::string progreso = LineaProgresoCompletar(p);
  const std::string fin = LineaFinCompletar(FinCompletar::Parado, p, 5, 3);
  const std::string encabezado = EncabezadoCompletar();
  // The three texts are already held as strings, so they can be compared after the reset. The
  // reset also lets the last check see the built-in heading again.
  FijaArchivoIdioma(nullptr);
  EXPECT_EQ(progreso, "Completar: 2 de 5 (2, 1, 7 s)");
  EXPECT_EQ(fin, "aturat: 2 de 5 (2, 1, 7 s)");
  EXPECT_EQ(encabezado, "C O M P L E T A N T");
  EXPECT_EQ(EncabezadoCompletar(), "*\n * *   C O M P L E T A N D O   * *\n*");
}

TEST(VentanaCompletar, ElAsistenteSigueConCompletarTrasLosModosQuePonenTodo) {
  // The name must match whole and in the same case: the list below refuses a longer name, a
  // lower-case one and the empty string.
  for (const char* modo : {"PonerTodas", "PonerNoColocadas"}) EXPECT_TRUE(CompletarTrasModo(modo)) << modo;
  for (const char* modo : {"PonerEditada", "PonerDesplazadas", "MoverNoCondic", "MoverMarcadas", "MoverEditada",
                           "", "PonerTodasX", "ponertodas"})
    EXPECT_FALSE(CompletarTrasModo(modo)) << modo;
}

}  // namespace
