#pragma once
// The small school opened in the main window, with its data frame and one
// solution frame, as "&Abrir horario..." leaves them: the start of every
// offscreen test of the solution frame's pages.

#include <QSize>
#include <QTest>

#include <gtest/gtest.h>

#include "engine/modelo.h"
#include "engine/pruebas.h"
#include "engine/validacion_enlaces.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "shell/configuracion.h"
#include "shell/mainform.h"

struct OpcionesMarcoEscuela {
  QSize tamano{1200, 900};
  int altoPanelSol = 350;
  bool colocar = false;    // every session placed without clashes
  bool profIndet = false;  // as a line with teacher "*" leaves it: the teachers' table gets its "*" row
};

inline void AbreEscuelaEnMarcos(TMainForm& v, const OpcionesMarcoEscuela& o = {}) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  gProfIndet = 0;
  gPruebasCompletas = 0;
  EXPECT_TRUE(fixtures::ConstruyeSesiones());
  if (o.colocar) fixtures::ColocaSinChoques();
  gProfIndet = o.profIndet ? 1 : 0;
  gDosMarcos = 0;
  gConexFlex = 0;
  gHayErrores = 0;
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
  gSesionesAlDia = 1;
}
