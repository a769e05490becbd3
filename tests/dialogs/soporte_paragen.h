// What the dialogs' tests share: an empty model of 5 days of 6 hours with
// the default hour tables and layouts, a recording UI, and small builders of
// records in use.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "engine/modelo.h"
#include "engine/modelo_fixture.h"
#include "engine/validacion.h"
#include "platform/ui/recordingui.h"
#include "shell/config/configuracion.h"
#include "shell/config/formato_impresion.h"

namespace dialogos_prueba {

class DialogosTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    TextosHorarioPorDefecto();
    for (TFormatoHorario& f : gFormatosHorario) {
      f.HoraDesde = 2;
      f.HoraHasta = 4;
    }
  }

  static TEntidad& Entidad(TEntidad* array, int& cuenta, int i) {
    array[i].ID = i;
    cuenta = std::max(cuenta, i + 1);
    return array[i];
  }
  static TLineaAsig& Linea(int i) {
    TLineaAsig& l = *DameLinea(i);
    l.ID = i;
    gNumLineas = std::max(gNumLineas, i + 1);
    return l;
  }
  static void Copia(char* destino, const char* texto) { std::strcpy(destino, texto); }

  platform::RecordingUi ui_;
  platform::ScopedUi instalada_{ui_};
};

}  // namespace dialogos_prueba
