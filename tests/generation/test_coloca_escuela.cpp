// The placement search over the ordered session list of the small example
// school: every ring, from the last to the first, goes through Coloca. The
// result is checked against an occupancy rebuilt from the final positions
// alone, and kept as a golden result (positions and slot evaluations) that
// every later change of the search must reproduce.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "anillos_prueba.h"
#include "escuela_prueba.h"
#include "engine/apila.h"
#include "engine/disponibilidad.h"
#include "engine/modelo_fixture.h"
#include "engine/numerar.h"
#include "engine/pruebas.h"
#include "engine/test_validacion_soporte.h"
#include "fixtures/escuelas.h"
#include "generation/ajustes.h"
#include "generation/azar.h"
#include "generation/coloca.h"
#include "generation/evaluacion.h"
#include "generation/tablas_generador.h"
#include "platform/ui/recordingui.h"

namespace {


using anillos_prueba::Anillo;
using anillos_prueba::EnVigor;

// Double bookings found by counting, half-slot by half-slot, the rings whose
// real sessions each group, teacher and room holds: a person takes one ring
// at a time (per time frame), a room as many as its grid allows. The members
// of one ring (a connection's block, where a group splits) are one lesson.
std::vector<std::string> DoblesReservas() {
  enum Clase { kGrupo, kProfe, kAula };
  std::map<std::tuple<int, int, int, int>, std::set<int>> anillos;  // class, entity, frame, half-slot
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& s = gSesiones[i];
    if (s.linea < 0 || s.linea >= gMaxLineas || s.posicion < 0) continue;
    const int marco = gDosMarcos ? s.marco : 0;
    const int entidades[] = {EnVigor(s.grupoReasig, s.grupo, -1),
                             EnVigor(s.profeReasig, s.profe, s.profeElegido),
                             EnVigor(s.aulaReasig, s.aula, s.aulaElegida)};
    for (int h = s.posicion; h < s.posicion + s.longitud; ++h)
      for (int c : {kGrupo, kProfe, kAula})
        if (entidades[c] >= 0) anillos[{c, entidades[c], c == kAula ? 0 : marco, h}].insert(Anillo(i));
  }
  std::vector<std::string> dobles;
  for (const auto& [clave, conjunto] : anillos) {
    const int n = static_cast<int>(conjunto.size());
    const auto [clase, e, marco, h] = clave;
    const int cabe = clase == kAula ? CapacidadAula(gAulas[e].cuadro, h, 1) : 1;
    if (n > std::max(cabe, 1))
      dobles.push_back(std::to_string(clase) + ":" + std::to_string(e) + "@" + std::to_string(h));
  }
  return dobles;
}

using ColocaEscuelaTest = EscuelaTest;

// Positions of sessions 0.. in order, and the slot evaluations of the run,
// as the first build of the search left them with seed 17.
const char* const kPosicionesDoradas =
    "8 48 46 12 38 16 46 18 16 44 56 28 58 24 4 30 36 14 46 0 58 18 38 2 38 22 54 38 22 40 24 8 56 40 20 "
    "6 36 32 30 52 8 52 34 0 28 54 0 10 56 26 10 58 34 50 32 6 4 42 22 8 54 28 48 24 10 50 2 26 34 56 14 "
    "2 36 16 58 32 40 20 0 54 52 44 18 30 48 14 30 10 16 32 50 42 52 46 12 26 28 44 18 2 20 20 34 34 36 "
    "36 12 12 4 6 42 44 48 50 20 22 4 6 12 14 40 42 24 26 ";
constexpr long long kEvaluacionesDoradas = 160212;

TEST_F(ColocaEscuelaTest, LaEscuelaPequenaSeColocaSinDoblesReservasYRepiteSuResultado) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  ASSERT_EQ(Numerar(), 1);
  ASSERT_EQ(Apila(), 1);
  FijaAjustesDorados();
  gModoPoner = 1;
  gEstadoGeneracion = kEnMarcha;
  ReiniciaCachesMinimo();
  SiembraAzar(kSemillaDorada);
  gEvaluacionesCasilla = 0;
  int anillos = 0, sinColocar = 0;
  for (int a = gUltimaSesion; a >= 0; a = PrimeraSesionAnillo(a) - 1) {
    a = PrimeraSesionAnillo(a);
    ++anillos;
    if (gSesiones[a].posicion >= 0) continue;  // moved here by an earlier search
    if (Coloca(a, kSinPosicion) == 0) ++sinColocar;
  }
  int sesionesSinColocar = 0;
  std::ostringstream posiciones;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    posiciones << gSesiones[i].posicion << ' ';
    const bool real = gSesiones[i].linea >= 0 && gSesiones[i].linea < gMaxLineas;
    sesionesSinColocar += real && gSesiones[i].posicion < 0 ? 1 : 0;
  }
  EXPECT_EQ(DoblesReservas(), std::vector<std::string>{});
  EXPECT_EQ(sinColocar > 0, sesionesSinColocar > 0);
  EXPECT_EQ(gMemoriaBusqueda, 0);
  RecordProperty("anillos", anillos);
  RecordProperty("sinColocar", sinColocar);
  RecordProperty("evaluaciones", std::to_string(gEvaluacionesCasilla));
  EXPECT_EQ(sesionesSinColocar, 0);
  EXPECT_EQ(posiciones.str(), kPosicionesDoradas);
  EXPECT_EQ(gEvaluacionesCasilla, kEvaluacionesDoradas);

  // The rebuild sees a double booking the search's grids would hide.
  int otra = 1;
  while (otra <= gUltimaSesion && (gSesiones[otra].grupo != gSesiones[0].grupo || Anillo(otra) == Anillo(0))) ++otra;
  ASSERT_LE(otra, gUltimaSesion);
  gSesiones[otra].posicion = gSesiones[0].posicion;
  EXPECT_FALSE(DoblesReservas().empty());
}

}  // namespace
