// What the tests of the weights, incidences and wizard dialogs share: the
// generation dialog's test folder with a data module over it, the working
// tables made and "confgen.DBF" copied from the program's data, and rows of
// a table written in one call.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/datos_generacion.h"
#include "database/datamod.h"
#include "database/tablas_trabajo.h"
#include "platform/dbase/support.h"
#include "platform/dbase/table.h"
#include "test_dialogo_soporte.h"

namespace dialogo_prueba {

// A field name and its value, as text typed into the field.
using Valores = std::vector<std::pair<const char*, std::string>>;

class DatosTest : public DialogoTest {
 protected:
  void SetUp() override {
    DialogoTest::SetUp();
    fs::copy_file(kDatos / "confgen.DBF", carpeta_ / "confgen.DBF");
    datos_ = std::make_unique<TDataMod>(carpeta_.path());
    DataMod = datos_.get();
    datosGeneracion_ = std::make_unique<DatosGeneracionInstalados>(*datos_);
    ASSERT_EQ(CrearTablasTrabajo(*datos_), 1);
  }
  void TearDown() override {
    datosGeneracion_.reset();
    DataMod = nullptr;
    datos_.reset();
    DialogoTest::TearDown();
  }

  // Appends rows to a table of the program folder, through a table of its own.
  void Escribe(const char* archivo, const std::vector<Valores>& filas) {
    platform::dbase::Table t(datos_->Sesion());
    t.setDatabaseName(kAliasPalvex);
    t.setTableName(archivo);
    t.open();
    for (const Valores& fila : filas) {
      ASSERT_TRUE(t.append());
      for (const auto& [campo, valor] : fila) t.field(campo).setString(platform::dbase::test::cp(valor));
      ASSERT_TRUE(t.post());
    }
  }

  // The file as an independent reader sees it.
  platform::dbase::test::ReaderView Lee(const char* archivo) {
    return platform::dbase::test::readWithDbfread(carpeta_ / archivo);
  }

  std::unique_ptr<TDataMod> datos_;
  std::unique_ptr<DatosGeneracionInstalados> datosGeneracion_;
};

}  // namespace dialogo_prueba
