// The fixtures of the tests over the engine model. ModeloInicialTest: the
// model's settings and state as the program starts (fixtures/modelo_inicial.h)
// when each test begins and again when it ends, whatever the test before it
// left. ModeloTest: that, and a freshly allocated, empty model for each test.
#pragma once

#include <gtest/gtest.h>

#include "engine/modelo.h"
#include "../fixtures/modelo_inicial.h"

class ModeloInicialTest : public ::testing::Test {
 protected:
  void SetUp() override { fixtures::RestauraModeloInicial(); }
  void TearDown() override { fixtures::RestauraModeloInicial(); }
};

class ModeloTest : public ModeloInicialTest {
 protected:
  void SetUp() override {
    ModeloInicialTest::SetUp();
    ASSERT_EQ(ReservaModelo(), 1);
    VaciaTodo();
  }
  void TearDown() override {
    VaciaTodo();
    LiberaModelo();
    ModeloInicialTest::TearDown();
  }

  // An empty timetable of 5 days of 6 hours, without sessions or free texts,
  // and the state flags down; tests that walk a table of cases call it
  // before each case.
  static void VaciaTodo() {
    VaciaModelo();
    VaciaSesiones(1);
    gNumDias = kDiasPorDefecto;
    gHorasDia = kHorasDiaPorDefecto;
    gMediasHoras = gDosMarcos = 0;
    gHaySolucion = 0;
    gEstadoDocumento.Guardado();
  }

  // The model as a test starts: every setting and state as at start-up and
  // the arrays empty; a test that walks a table of cases over the settings
  // calls it before each case.
  static void ReiniciaModelo() {
    fixtures::RestauraModeloInicial();
    VaciaTodo();
  }
};
