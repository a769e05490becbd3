// The large school's two time frames: frame 1 starts half an hour after
// frame 0, so its hours meet two hours of frame 0 in part. A whole
// "PonerTodas" over it is checked by the independent checker, which compares
// clock times across the frames and never reads the overlap table.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ajustes_dorados.h"
#include "dialogo_grabador.h"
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
#include "generation/tablas.h"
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

constexpr int kSemilla = 17;
// Resumptions a run may need before it ends; a run that needs more is stuck.
constexpr int kMaxReanudaciones = 2000;
constexpr int kPaso = 2;  // whole-hour mode: only even rows are used

struct Dialogo : DialogoGrabador {
  bool Termino() const {
    for (const Evento& e : eventos)
      if (e.que == "MuestraBotones" && e.texto == "Fin") return true;
    return false;
  }
};

class DosMarcosTest : public validacion_prueba::ValidacionTest {
 protected:
  void SetUp() override {
    ValidacionTest::SetUp();
    fixtures::LlenaEscuela(fixtures::Escuela::Grande);
    gPruebasCompletas = 0;
    ReconstruyeBloques();
    InstalaTablasGenerador();
    FijaAjustesDorados();
    gSesionEnCurso = kSinPosicion;
    gParadoPorUsuario = 0;
    gPasadaRepaso = 0;
    ReiniciaCachesMinimo();
    SiembraAzar(kSemilla);
    FijaRelojGeneracion([this] { return ms_ += kMsEntreBombeos; });
    ReiniciaBombeo();
  }
  void TearDown() override {
    FijaRelojGeneracion(nullptr);
    LiberaArraysNumerar();
    FijaTablasGenerador({});
    gModoGeneracion.clear();
    gEstadoGeneracion = kEnMarcha;
    gParadoPorUsuario = 0;
    ValidacionTest::TearDown();
  }

  std::int64_t ms_ = 0;
  platform::RecordingUi ui_;
  platform::ScopedUi instalada_{ui_};
  Dialogo dialogo_;
  DialogoInstalado instalado_{dialogo_};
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

TEST_F(DosMarcosTest, PonerTodasNoReservaDosVecesEntreMarcos) {
  if (kConSanitizador) GTEST_SKIP() << "a whole run of the large school is too slow under the sanitizer";
  gModoGeneracion = "PonerTodas";
  ASSERT_EQ(IniciaPonerTodas(), InicioPonerTodas::kHecho);
  for (int k = 0; k < kMaxReanudaciones && !dialogo_.Termino(); ++k) {
    gCursorSesion = gCursorInicio;
    BuclePonerTodas();
  }
  ASSERT_TRUE(dialogo_.Termino());
  const std::vector<fixtures::Violacion> faltas = fixtures::VerificaHorario();
  EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
}

}  // namespace
