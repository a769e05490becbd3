/*
 * Runs the export wizard once both table exports have succeeded, then carries on with FET if that
 * was the choice.
 */
#include "exchange/orden_exportar.h"

#include <memory>

#include "database/datamod.h"
#include "exchange/asistentes.h"
#include "exchange/orden_fet.h"
#include "shell/ganchos.h"
#include "exchange/tablas/exportar.h"
#include "shell/mainform.h"

namespace exchange {

void MExportar(TMainForm& ventana, TDataMod& datos) {
  if (!Exportar(datos) || !Exportar2(datos)) return;
  auto asistente = std::make_unique<TFormAsistenteExportar>(&ventana);
  FormAsistenteExportar = asistente.get();
  ventana.TraducirForm(asistente.get());
  asistente->exec();
  // Read before reset() destroys the wizard and its property.
  const bool fet = asistente->property(kPropiedadTag).toInt() == ItemFetExportar();
  asistente.reset();
  if (fet) ExportarFet(ventana);
}

std::function<void()> OrdenExportar() {
  return [] {
    // Checked at each call, so the hook can be installed before either object exists.
    if (MainForm && DataMod) MExportar(*MainForm, *DataMod);
  };
}

}  // namespace exchange
