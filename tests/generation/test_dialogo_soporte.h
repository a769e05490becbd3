// What the generation dialog's tests share: a program folder of their own
// holding the shipped condition trees, the search set up as in the loop
// tests, a recording UI, and a generation clock the test moves by hand.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>

#include "ajustes_dorados.h"
#include "database/datamod.h"
#include "engine/disponibilidad.h"
#include "engine/numerar.h"
#include "engine/pruebas.h"
#include "engine/test_validacion_soporte.h"
#include "generation/ajustes.h"
#include "generation/azar.h"
#include "generation/bucles.h"
#include "generation/dialogos/formgenerar.h"
#include "generation/pesos_mejorar.h"
#include "generation/tablas_generador.h"
#include "platform/files/files.h"
#include "platform/tempfolder.h"
#include "platform/ui/recordingui.h"

namespace dialogo_prueba {

namespace fs = std::filesystem;

inline constexpr int kSemilla = 17;
inline const fs::path kDatos = VELMARIN_DATA_DIR;

class DialogoTest : public validacion_prueba::ValidacionTest {
 protected:
  void SetUp() override {
    ValidacionTest::SetUp();
    for (const char* archivo : {"nodos1.tvw", "nodos2.tvw"}) fs::copy_file(kDatos / archivo, carpeta_ / archivo);
    platform::setProgramFolder(carpeta_.path());
    ReconstruyeBloques();
    InstalaTablasGenerador();
    FijaAjustesDorados();
    gSegundosParada = kSegundosParadaInicial;
    gMostrarCambios = 0;
    gSesionEnCurso = kSinPosicion;
    gParadoPorUsuario = 0;
    gPasadaRepaso = 0;
    gTiempoFallo = 0;
    std::fill(std::begin(gSesionesDesplazadas), std::end(gSesionesDesplazadas), kSinPosicion);
    ReiniciaCachesMinimo();
    SiembraAzar(kSemilla);
    FijaRelojGeneracion([this] { return ms_ += paso_; });
    ReiniciaBombeo();
  }
  void TearDown() override {
    gGanchosGenerar = {};
    DataMod = nullptr;
    FijaRelojGeneracion(nullptr);
    LiberaArraysNumerar();
    FijaTablasGenerador({});
    gModoPoner = 0;
    gModoGeneracion.clear();
    gEstadoGeneracion = kEnMarcha;
    gParadoPorUsuario = 0;
    gTiempoFallo = 0;
    gMostrarCambios = 0;
    gGeneracionAvanzada = 0;
    gPesosMejorar = PesosMejorar{};
    gSegundosMejorar = kSegundosMejorarInicial;
    ValidacionTest::TearDown();
  }

  // A dialog whose timer the test drives by hand, its runs seeded with
  // kSemilla.
  std::unique_ptr<TFormGenerar> Dialogo() {
    auto d = std::make_unique<TFormGenerar>();
    d->findChild<QTimer*>("Timer1")->stop();
    PonSemilla(*d, kSemilla);
    d->show();
    return d;
  }

  // The seed typed into the dialog's field, as a planner types it.
  static void PonSemilla(TFormGenerar& d, std::uint64_t semilla) {
    d.findChild<QLineEdit*>("EdSemilla")->setText(QString::number(semilla));
  }

  // Runs accion at the first pump of events inside the run that follows.
  static void AlBombear(std::function<void()> accion) { QTimer::singleShot(0, std::move(accion)); }

  // Runs accion at every pump of events, for as long as the timer lives.
  static std::unique_ptr<QTimer> CadaBombeo(std::function<void()> accion) {
    auto temporizador = std::make_unique<QTimer>();
    temporizador->setInterval(0);
    QObject::connect(temporizador.get(), &QTimer::timeout, std::move(accion));
    temporizador->start();
    return temporizador;
  }

  static QPushButton* Boton(TFormGenerar& d, const char* nombre) { return d.findChild<QPushButton*>(nombre); }
  static bool Termino(TFormGenerar& d) {
    return Boton(d, "BSalir")->isVisibleTo(&d) && !Boton(d, "BGenerar")->isVisibleTo(&d) &&
           !Boton(d, "BParar")->isVisibleTo(&d);
  }
  static bool EnPausa(TFormGenerar& d) {
    return Boton(d, "BGenerar")->isVisibleTo(&d) && Boton(d, "BSalir")->isVisibleTo(&d) &&
           !Boton(d, "BParar")->isVisibleTo(&d) && !Boton(d, "BSigSes")->isVisibleTo(&d);
  }

  // Lets the stop time pass and ticks the timer, until the run ends.
  int ReanudaHastaTerminar(TFormGenerar& d, int maximo) {
    int reanudaciones = 0;
    for (; reanudaciones < maximo && !Termino(d); ++reanudaciones) {
      ms_ += (gSegundosParada + 1) * 1000;
      d.Timer1Timer();
    }
    return reanudaciones;
  }

  // "PonerTodas" run by a dialog on the school in memory, resumed after
  // every pause until it ends, the clock standing still meanwhile (pumping
  // only slows the placing down). True when the run ended.
  bool GeneraHastaElFin() {
    constexpr int kMaxReanudaciones = 2000;
    gModoGeneracion = "PonerTodas";
    const std::int64_t paso = paso_;
    paso_ = 0;
    auto d = Dialogo();
    d->BGenerarClick();
    ReanudaHastaTerminar(*d, kMaxReanudaciones);
    paso_ = paso;
    return Termino(*d);
  }

  platform::test_support::TempFolder carpeta_;
  std::int64_t ms_ = 0;
  std::int64_t paso_ = kMsEntreBombeos;
  platform::RecordingUi ui_;
  platform::ScopedUi instalada_{ui_};
};

}  // namespace dialogo_prueba
