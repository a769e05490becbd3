// The generation dialogs' view of the working database (DatosGeneracion),
// over the program's data module. Header-only, so that the tests of the
// generation dialogs install the same one without the rest of the program.
#pragma once

#include "database/avisos.h"
#include "database/datamod.h"
#include "database/filas_modelo.h"
#include "generation/dialogos/datos_generacion.h"

class DatosGeneracionDataMod final : public DatosGeneracion {
 public:
  explicit DatosGeneracionDataMod(TDataMod& datos) : datos_(datos) {}

  platform::dbase::Session& Sesion() override { return datos_.Sesion(); }
  const char* Alias() const override { return kAliasPalvex; }
  platform::dbase::Table& TablaGrup() override { return datos_.TablaGrup; }
  platform::dbase::Table& TablaConfGen() override { return datos_.TablaConfGen; }
  void VaciaTabla(platform::dbase::Table& tabla) override { datos_.VaciaTabla(tabla); }
  void GrabarTablaAsig() override { ::GrabarTablaAsig(datos_); }
  void AvisaError(std::string_view texto) override { database::AvisaError(texto); }

 private:
  TDataMod& datos_;
};

// Installs the view over datos for its lifetime.
class DatosGeneracionInstalados {
 public:
  explicit DatosGeneracionInstalados(TDataMod& datos) : datos_(datos) { FijaDatosGeneracion(&datos_); }
  ~DatosGeneracionInstalados() { FijaDatosGeneracion(nullptr); }
  DatosGeneracionInstalados(const DatosGeneracionInstalados&) = delete;
  DatosGeneracionInstalados& operator=(const DatosGeneracionInstalados&) = delete;

 private:
  DatosGeneracionDataMod datos_;
};
