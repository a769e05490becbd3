// Test fixtures shared by the generation tests that work on an example
// school: the generator's tables installed over the validation fixture, and
// a whole run with the golden settings, seed and a test clock.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "ajustes_dorados.h"
#include "dialogo_grabador.h"
#include "engine/disponibilidad.h"
#include "engine/numerar.h"
#include "engine/pruebas.h"
#include "engine/test_validacion_soporte.h"
#include "fixtures/escuelas.h"
#include "generation/adelanto.h"
#include "generation/ajustes.h"
#include "generation/azar.h"
#include "generation/bucles.h"
#include "generation/dialogo.h"
#include "generation/evaluacion.h"
#include "generation/tablas_generador.h"
#include "platform/ui/recordingui.h"

// The name of a case on an example school, as its enumerator spells it.
inline std::string NombreCasoEscuela(const ::testing::TestParamInfo<fixtures::Escuela>& info) {
  constexpr const char* kNombres[] = {"Pequena", "Mediana", "Grande", "Anillos"};
  return kNombres[static_cast<int>(info.param)];
}

// The validation fixture with the generator's tables installed; the search
// settings go back to plain values afterwards.
class EscuelaTest : public validacion_prueba::ValidacionTest {
 protected:
  void SetUp() override {
    ValidacionTest::SetUp();
    ReconstruyeBloques();
    InstalaTablasGenerador();
  }
  void TearDown() override {
    LiberaArraysNumerar();
    FijaTablasGenerador({});
    RestauraAjustesBusqueda();
    ValidacionTest::TearDown();
  }
  platform::RecordingUi ui_;
  platform::ScopedUi instalada_{ui_};
};

// Every condition level of the search at its strictest, the minimum test's
// caches reset and the search's random source sown: where the evaluation
// tests over an ordered school start.
inline void NivelesEstrictos(std::uint64_t semilla) {
  gModoPoner = 1;
  gProhibiciones = 1;
  gContiguidadDesde = 2;
  gPonderacionAlta = kPonderacionAlterna;
  gNivelMinimoActual = 1;
  ReiniciaCachesMinimo();
  SiembraAzar(semilla);
}

// The search's threads in a test. With more than one, every ring of two
// members or more is handed out (the small school's rings too), whether or
// not that has paid lately, so that the threaded path is the one tested.
inline void UsaHilosDePrueba(int hilos) {
  constexpr int kMiembrosDePrueba = 2;
  gHilosBusqueda = hilos;
  if (hilos <= 1) return;
  gMiembrosParaAdelantar = kMiembrosDePrueba;
  gAdelantarSiempre = true;
}

// The program's own values back: one thread.
inline void VuelveAUnHilo() {
  gHilosBusqueda = 1;
  gMiembrosParaAdelantar = kMiembrosParaAdelantar;
  gAdelantarSiempre = false;
}

// Records the dialog; Parar at the pararEn-th pump of events.
struct Parador : DialogoGrabador {
  int bombeos = 0, pararEn = -1;
  void ProcesaMensajes() override {
    if (++bombeos == pararEn) ParaGeneracion();
  }
  int Cuenta(const std::string& que, const std::string& texto) const {
    return static_cast<int>(std::count_if(eventos.begin(), eventos.end(),
                                          [&](const Evento& e) { return e.que == que && e.texto == texto; }));
  }
  bool Termino() const { return Cuenta("MuestraBotones", "Fin") > 0; }
};

// Whole runs: the golden settings and seed, a clock that advances one pump
// interval at every reading, and Generar pressed again after every failure
// pause, as the dialog's timer would.
class CorridaTest : public EscuelaTest {
 protected:
  // Resumptions a run may need before it ends; a run that needs more is stuck.
  static constexpr int kMaxReanudaciones = 2000;

  void SetUp() override {
    EscuelaTest::SetUp();
    FijaAjustesDorados();
    gSesionEnCurso = kSinPosicion;
    gParadoPorUsuario = 0;
    gPasadaRepaso = 0;
    std::fill(std::begin(gSesionesDesplazadas), std::end(gSesionesDesplazadas), kSinPosicion);
    ReiniciaCachesMinimo();
    SiembraAzar(kSemillaDorada);
    FijaRelojGeneracion([this] { return ms_ += kMsEntreBombeos; });
    ReiniciaBombeo();
    gEvaluacionesCasilla = 0;
  }
  void TearDown() override {
    FijaRelojGeneracion(nullptr);
    gModoGeneracion.clear();
    gEstadoGeneracion = kEnMarcha;
    gParadoPorUsuario = 0;
    EscuelaTest::TearDown();
  }

  // Generar pressed again after every failure pause until the run ends.
  void Reanuda(void (*bucle)()) {
    for (int k = 0; k < kMaxReanudaciones && !dialogo_.Termino(); ++k) {
      gCursorSesion = gCursorInicio;
      bucle();
    }
    ASSERT_TRUE(dialogo_.Termino());
  }

  // A whole "PonerTodas" from the first start.
  void PonerTodas() {
    gModoGeneracion = "PonerTodas";
    ASSERT_EQ(IniciaPonerTodas(), InicioPonerTodas::kHecho);
    Reanuda(BuclePonerTodas);
  }

  std::int64_t ms_ = 0;
  Parador dialogo_;
  DialogoInstalado instalado_{dialogo_};
};
