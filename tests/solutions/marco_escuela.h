#pragma once
// The small school opened in the main window, with its data frame and one
// solution frame, as "&Abrir horario..." leaves them: the start of every
// offscreen test of the solution frame's pages.

#include <QApplication>
#include <QSize>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include <gtest/gtest.h>

#include "app/cableado.h"
#include "database/datamod.h"
#include "database/errores.h"
#include "engine/modelo.h"
#include "engine/pruebas.h"
#include "engine/validacion_enlaces.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "shell/config/configuracion.h"
#include "shell/mainform.h"
#include "solutions/drawgrid.h"
#include "solutions/marcosoluc.h"
#include "solutions/servicios.h"
#include "test_ventana_comun.h"

struct OpcionesMarcoEscuela {
  fixtures::Escuela escuela = fixtures::Escuela::Pequena;
  QSize tamano{1200, 900};
  int altoPanelSol = 350;
  bool colocar = false;    // every session placed without clashes
  bool profIndet = false;  // as a line with teacher "*" leaves it: the teachers' table gets its "*" row
  std::function<void()> cambia = {};  // run on the filled school before its sessions are built
};

inline void AbreEscuelaEnMarcos(TMainForm& v, const OpcionesMarcoEscuela& o = {}) {
  fixtures::LlenaEscuela(o.escuela);
  if (o.cambia) o.cambia();
  gProfIndet = 0;
  gPruebasCompletas = 0;
  EXPECT_TRUE(fixtures::ConstruyeSesiones());
  if (o.colocar) fixtures::ColocaSinChoques();
  gProfIndet = o.profIndet ? 1 : 0;
  gDosMarcos = 0;
  gConexFlex = 0;
  gEstadoDocumento.ErroresVaciados();
  gHaySolucion = 1;
  gHorarioCargado = 1;
  gReorganizarAutomat = 0;
  FijaVentanaValidacion(&v);
  v.resize(o.tamano);
  v.show();
  v.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
  gAltoPanelSol = gAltoPanelSolUsuario = o.altoPanelSol;
  v.MostrarMarcoDatos(0);
  v.NuevoMarcoSoluciones();
  gEstadoDocumento.SesionesRehechas();
}

// The planner goes to a list page of a solution frame by its objectName:
// one of the main page control or one of "Otros informes".
inline void MuestraPaginaInforme(QWidget& marco, const char* pagina) {
  auto* principal = marco.findChild<QTabWidget*>("PageControl");
  auto* otros = marco.findChild<QTabWidget*>("PageControlOtros");
  if (QWidget* w = otros->findChild<QWidget*>(pagina); w && w->parentWidget()->parentWidget() == otros) {
    principal->setCurrentWidget(principal->findChild<QWidget*>("TabOtros"));
    otros->setCurrentWidget(w);
  } else {
    principal->setCurrentWidget(principal->findChild<QWidget*>(pagina));
  }
  QApplication::processEvents();
}

// The small school placed without clashes, opened as above, with the
// teacher grid of the solution frame taking the keys: the start of the
// tests that edit the timetable by hand.
class MarcoColocadoTest : public VentanaTest {
 protected:
  static constexpr int kAltoPanelSol = 500;

  explicit MarcoColocadoTest(QSize tamano, std::function<void()> cambia = {}) : datos_(carpeta_), tablas_(datos_) {
    DataMod = &datos_;
    EnlazaTablasValidacion(&tablas_);
    FijaGanchos(GanchosPalvex());
    AbreEscuelaEnMarcos(Ventana(),
                        {.tamano = tamano, .altoPanelSol = kAltoPanelSol, .colocar = true, .cambia = std::move(cambia)});
    gEstadoDocumento.Guardado();
    rejilla_ = Marco().findChild<TDrawGrid*>("DrawGridProf");
    rejilla_->setFocus();
    QApplication::processEvents();
  }
  ~MarcoColocadoTest() override {
    Destruye();
    FijaVentanaValidacion(nullptr);
    EnlazaTablasValidacion(nullptr);
    DataMod = nullptr;
    gServiciosSoluc = {};
  }

  static TMarcoSoluc& Marco() { return *qobject_cast<TMarcoSoluc*>(ListaMarcoSoluc[0]); }

  TDataMod datos_;
  TablasValidacion tablas_;
  TDrawGrid* rejilla_ = nullptr;
};
