#include "app/fet/fet.h"

#include <cstdio>
#include <functional>
#include <string>

#include "app/fet/opciones.h"
#include "engine/apila.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/numerar.h"
#include "exchange/fet/exportar.h"
#include "exchange/fet/importar.h"
#include "platform/ui/consola.h"
#include "platform/ui/linea_orden.h"
#include "platform/ui/uihooks.h"
#include "shell/config/carga_horario.h"

namespace {

constexpr char kPrograma[] = "palvex-fet";

void Dice(const std::string& utf8) { linea_orden::Dice(kPrograma, utf8); }

// The verb's run with the console and the model it needs.
int ConModelo(const std::function<int(UiComando&)>& verbo) {
  UiComando consola(std::string(kPrograma) + ": ");
  const platform::ScopedUi instalada(consola);
  const ModeloDeOrden modelo;
  if (!modelo.reservado) {
    Dice("No hay memoria para el modelo del horario.");
    return kFetSinEscribir;
  }
  return verbo(consola);
}

int Importa(const OpcionesFet& o) {
  const fet::ResultadoImportacion r = fet::ImportaFet(o.entrada, o.salida);
  if (!r.escrito) {
    Dice(r.error);
    // A report means the file was read whole: what failed was the writing.
    return r.informe.empty() ? kFetEntradaMala : kFetSinEscribir;
  }
  std::fputs(r.informe.c_str(), stdout);
  return kFetHecho;
}

// A timetable never generated (a school just imported, say) has no session
// list yet; it is built as the window builds it on opening, all unplaced, so
// that FET gets the school to lay out. A list that cannot be built is left
// absent, and the exporter says so.
void ConListaDeSesiones() {
  if (gNumLineas == 0 || (gHaySolucion && gUltimaSesion >= 0)) return;
  VaciaSesiones(0);
  gResolverClaves = 1;
  if (AsignaClav() && Numerar()) Apila();
  LiberaArraysNumerar();
}

// A timetable that cannot be read or written as FET holds one is a bad
// input; a file that could not be written is the output's fault.
int Exporta(const OpcionesFet& o, UiComando& consola) {
  if (const std::string error = CargaEntradaDeComando(o.entrada, consola); !error.empty()) {
    Dice(error);
    return kFetEntradaMala;
  }
  ConListaDeSesiones();
  if (const std::string motivo = fet::MotivoNoExportable(); !motivo.empty()) {
    Dice(motivo);
    return kFetEntradaMala;
  }
  if (const std::string error = fet::ExportaFet(o.salida, o.fijar); !error.empty()) {
    Dice(error);
    return kFetSinEscribir;
  }
  return kFetHecho;
}

}  // namespace

int FetDesdeLinea(std::span<const std::string_view> argumentos) {
  return linea_orden::Corre({kPrograma, kAyudaFet, kFetHecho, kFetEntradaMala}, LeeOpcionesFet(argumentos),
                            [](const OpcionesFet& o) {
                              if (o.verbo == VerboFet::Exportar)
                                return ConModelo([&o](UiComando& consola) { return Exporta(o, consola); });
                              return ConModelo([&o](UiComando&) { return Importa(o); });
                            });
}
