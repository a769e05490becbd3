// The working tables the report of one timetable each reads: written once
// from the model by the data module, in a folder of the test's own (its
// exchange folder there too), and opened in their components' order.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <cstdlib>
#include <memory>

#include "database/datamod.h"
#include "database/filas_comun.h"
#include "database/filas_modelo.h"
#include "database/tablas_trabajo.h"
#include "platform/dbase/table.h"
#include "platform/ui/recordingui.h"
#include "solutions/datos/vista.h"

namespace impresa {

class TablasDeTrabajo {
 public:
  explicit TablasDeTrabajo(const QString& carpeta) {
    ::setenv("PALVEX_PTEMP", (carpeta + QStringLiteral("/PTEMP")).toLocal8Bit().constData(), 1);
    datos_ = std::make_unique<TDataMod>(carpeta.toStdString());
  }

  // The table of a single view's kind (teachers, groups or rooms), the
  // tables written from the model the first time.
  std::unique_ptr<platform::dbase::Table> Abre(TTipoVista v) {
    platform::RecordingUi ui;
    platform::ScopedUi activa(ui);
    if (!hechas_) {
      EXPECT_EQ(CrearTablasTrabajo(*datos_), 1);
      EXPECT_EQ(GrabarTablaProf(*datos_), 1);
      EXPECT_EQ(GrabarTablaGrup(*datos_), 1);
      EXPECT_EQ(GrabarTablaAula(*datos_), 1);
      hechas_ = true;
    }
    platform::dbase::Table& componente =
        v == kVistaProfe ? datos_->TablaProf : v == kVistaGrupo ? datos_->TablaGrup : datos_->TablaAula;
    auto t = std::make_unique<platform::dbase::Table>(datos_->Sesion());
    t->setIndexName(componente.indexName());
    database::AbreComo(*t, componente);
    return t;
  }

 private:
  std::unique_ptr<TDataMod> datos_;
  bool hechas_ = false;
};

}  // namespace impresa
