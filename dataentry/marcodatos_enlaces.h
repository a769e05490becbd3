#pragma once
// The data frame as the data module's record rules and the validators see
// it. Internal to dataentry/.

#include <string>

#include "database/marcodatos_hooks.h"
#include "dataentry/marcodatos.h"
#include "engine/validacion_enlaces.h"

class TMarcoDatos::Enlaces : public database::DataFrameHooks, public MarcoDatosValidacion {
 public:
  Enlaces(TMarcoDatos& marco, TDataMod& datos) : marco_(marco), datos_(datos) {}

  // DataFrameHooks
  DataFrameHooks::Pestana PestanaActiva() const override;
  std::string TextoFiltro(Filtro filtro) const override;
  void ActualizarVentanaPref() override { marco_.ActualizarVentanaPref(); }

  // MarcoDatosValidacion
  Tabla TablaActual() const override;
  void MuestraPestana(MarcoDatosValidacion::Pestana pestana) override;
  void MuestraFiltroRapido() override;
  bool QuitaFiltroRapido() override;

 private:
  TMarcoDatos& marco_;
  TDataMod& datos_;
};
