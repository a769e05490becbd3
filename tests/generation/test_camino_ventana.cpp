// "&Todas las sesiones" through the window against the same timetable file
// placed headless. Palvex, offscreen, starts in a program folder made as
// scripts/run makes it, opens an example school written as a timetable file
// and places it with the program's default settings, "No" to the checks;
// the first phase of the planner's protocol reads the same file and places
// it headless with the same seed of the search. Both leave unplaced what the
// first phase's golden records (nothing on the three study-plan schools; the
// ring-heavy school keeps some for the later phases), with the checker
// finding nothing; every session lands at the same place with the same
// choices, and the window's advanced search weighs with the program's
// default weights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>

#include "carpeta_programa.h"
#include "engine/modelo.h"
#include "fixtures/archivo_escuela.h"
#include "fixtures/camino_palvex.h"
#include "fixtures/protocolo.h"
#include "generation/ajustes.h"
#include "protocolo_dorado.h"

namespace fixtures {

// A school by its name in test messages.
void PrintTo(const EscuelaNombrada& escuela, std::ostream* salida) { *salida << escuela.nombre; }

}  // namespace fixtures

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kSemilla = 1;
constexpr std::size_t kDiferenciasMostradas = 5;

// The first sessions whose places differ, for the failure's message.
std::string Diferencias(const fixtures::ResultadoCamino& a, const fixtures::ResultadoCamino& b) {
  std::ostringstream texto;
  std::size_t mostradas = 0, total = 0;
  for (std::size_t s = 0; s < std::min(a.plazas.size(), b.plazas.size()); ++s) {
    const fixtures::PlazaSesion &x = a.plazas[s], &y = b.plazas[s];
    if (x == y) continue;
    ++total;
    if (mostradas++ < kDiferenciasMostradas)
      texto << "session " << s << ": window line " << x.linea << " at " << x.posicion << " room " << x.aulaElegida
            << " teacher " << x.profeElegido << "; file line " << y.linea << " at " << y.posicion << " room "
            << y.aulaElegida << " teacher " << y.profeElegido << "\n";
  }
  texto << total << " sessions differ";
  return texto.str();
}

// What the first phase's golden leaves unplaced on the school.
int SinColocarDorado(fixtures::Escuela escuela) {
  for (const PrimeraFaseDorada& dorada : kPrimerasFases)
    if (dorada.escuela == escuela) return dorada.sinColocar;
  ADD_FAILURE() << "no golden first phase for the school";
  return -1;
}

class CaminoVentanaTest : public velmarin::test::CarpetaPrograma,
                          public ::testing::WithParamInterface<fixtures::EscuelaNombrada> {};

TEST_P(CaminoVentanaTest, LaVentanaColocaCadaSesionDondeLaColocaElArchivo) {
  const fixtures::Escuela escuela = fixtures::EscuelaEntera(GetParam().escuela);
  const fs::path archivo = carpeta_ / "ESCUELA.DAT";
  ASSERT_EQ(ReservaModelo(), 1);
  const bool escrito = fixtures::EscribeEscuela(escuela, archivo);
  LiberaModelo();
  ASSERT_TRUE(escrito);

  const fixtures::ResultadoCamino ventana = fixtures::GeneraEnPalvex(archivo, kSemilla);
  const fixtures::ResultadoCamino headless = fixtures::GeneraDelArchivo(archivo, kSemilla);
  ASSERT_TRUE(ventana.hecho) << "the window's run did not end";
  ASSERT_TRUE(headless.hecho) << "the file's run did not end";
  RecordProperty("pulsaciones", ventana.pulsaciones);
  RecordProperty("segundos_ventana", std::to_string(ventana.segundos));
  RecordProperty("segundos_archivo", std::to_string(headless.segundos));

  EXPECT_GT(headless.sesiones, 0);
  EXPECT_EQ(ventana.sesiones, headless.sesiones);
  const int sinColocar = SinColocarDorado(escuela);
  EXPECT_EQ(ventana.sinColocar, sinColocar) << "of " << ventana.sesiones;
  EXPECT_EQ(headless.sinColocar, sinColocar) << "of " << headless.sesiones;
  EXPECT_TRUE(ventana.faltas.empty()) << fixtures::Describe(ventana.faltas);
  EXPECT_TRUE(headless.faltas.empty()) << fixtures::Describe(headless.faltas);
  EXPECT_EQ(ventana.pesos, kPesosGenPorDefecto);
  ASSERT_EQ(ventana.plazas.size(), headless.plazas.size());
  EXPECT_TRUE(ventana.plazas == headless.plazas) << Diferencias(ventana, headless);
}

std::string NombreEscuela(const ::testing::TestParamInfo<fixtures::EscuelaNombrada>& info) {
  return info.param.nombre;
}

INSTANTIATE_TEST_SUITE_P(Escuelas, CaminoVentanaTest, ::testing::ValuesIn(fixtures::EscuelasDeEjemplo()),
                         NombreEscuela);

}  // namespace
