// The large school's two time frames: frame 1 starts half an hour after
// frame 0, so its hours meet two hours of frame 0 in part. A whole
// "PonerTodas" over it is checked by the independent checker, which compares
// clock times across the frames and never reads the overlap table.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ajustes_dorados.h"
#include "bucles_dorados.h"
#include "dialogo_grabador.h"
#include "escuela_prueba.h"
#include "posiciones_prueba.h"
#include "engine/claves.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "engine/numerar.h"
#include "engine/pruebas.h"
#include "engine/regenera.h"
#include "engine/test_validacion_soporte.h"
#include "fixtures/escuelas.h"
#include "fixtures/verificador.h"
#include "generation/ajustes.h"
#include "generation/azar.h"
#include "generation/bucles.h"
#include "generation/evaluacion.h"
#include "generation/tablas_generador.h"
#include "platform/ui/recordingui.h"

namespace {

// A whole run of the large school takes minutes under the address sanitizer;
// that build leaves it out (the evaluation tests of the large school still
// run there).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kConSanitizador = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kConSanitizador = true;
#else
constexpr bool kConSanitizador = false;
#endif
#else
constexpr bool kConSanitizador = false;
#endif

constexpr int kPaso = 2;  // whole-hour mode: only even rows are used

class DosMarcosTest : public CorridaTest {
 protected:
  void SetUp() override {
    CorridaTest::SetUp();
    fixtures::LlenaEscuela(fixtures::Escuela::Grande);
  }
};

// Which rows of frame 1 each used row of frame 0 meets, for the day's hours.
std::vector<std::vector<int>> FilasQueSeSolapan() {
  std::vector<std::vector<int>> filas;
  for (int a = 0; a < gHorasDia * kPaso; a += kPaso) {
    filas.emplace_back();
    for (int b = 0; b < gHorasDia * kPaso; b += kPaso)
      if (gSolapeMarcos[0][1][a][b]) filas.back().push_back(b);
  }
  return filas;
}

TEST_F(DosMarcosTest, CadaHoraDelPrimerMarcoSeSolapaConDosDelSegundo) {
  gResolverClaves = 1;
  ASSERT_EQ(AsignaClav(), 1);
  // 8:00-9:00 meets 8:30-9:30 only; 9:00-10:00 meets 8:30-9:30 and 9:30-10:30...
  std::vector<std::vector<int>> esperadas{{0}};
  for (int a = kPaso; a < gHorasDia * kPaso; a += kPaso) esperadas.push_back({a - kPaso, a});
  EXPECT_EQ(FilasQueSeSolapan(), esperadas);
}

// The whole run places every session without a double booking across the
// frames, and repeats its golden result.
TEST_F(DosMarcosTest, PonerTodasNoReservaDosVecesEntreMarcosYRepiteSuResultado) {
  if (kConSanitizador) GTEST_SKIP() << "a whole run of the large school is too slow under the sanitizer";
  PonerTodas();
  const std::vector<fixtures::Violacion> faltas = fixtures::VerificaHorario();
  EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
  const std::string posiciones = posiciones_prueba::CodificaPosiciones();
  RecordProperty("posiciones", posiciones);
  RecordProperty("sinColocar", CuentaSinColocar());
  RecordProperty("evaluaciones", std::to_string(gEvaluacionesCasilla));
  EXPECT_EQ(CuentaSinColocar(), kDoradoGrande.sinColocar);
  EXPECT_EQ(gEvaluacionesCasilla, kDoradoGrande.evaluaciones);
  EXPECT_EQ(posiciones, kDoradoGrande.posiciones)
      << posiciones_prueba::DiferenciasPosiciones(kDoradoGrande.posiciones, posiciones);
}

}  // namespace
