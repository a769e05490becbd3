// A freshly allocated, empty engine model for each test.
#pragma once

#include <gtest/gtest.h>

#include "engine/modelo.h"

class ModeloTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ReservaModelo(), 1);
    VaciaTodo();
  }
  void TearDown() override {
    VaciaTodo();
    LiberaModelo();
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
};
