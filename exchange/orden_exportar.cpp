#include "exchange/orden_exportar.h"

#include <memory>

#include "database/datamod.h"
#include "exchange/asistentes.h"
#include "exchange/tablas/exportar.h"
#include "shell/mainform.h"

namespace exchange {

void MExportar(TMainForm& ventana, TDataMod& datos) {
  if (!Exportar(datos) || !Exportar2(datos)) return;
  auto asistente = std::make_unique<TFormAsistenteExportar>(&ventana);
  FormAsistenteExportar = asistente.get();
  ventana.TraducirForm(asistente.get());
  asistente->exec();
}

std::function<void()> OrdenExportar() {
  return [] {
    if (MainForm && DataMod) MExportar(*MainForm, *DataMod);
  };
}

}  // namespace exchange
