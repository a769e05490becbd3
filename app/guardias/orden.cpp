/*
 * Runs one command from its options to its exit status. Resuelve sets up the console and the
 * model, loads the timetable, opens the history beside it, and proposes or accepts the day. Only
 * then does it print the result and, if asked, write the sheet. Each step that fails ends the run
 * with its status, so the order decides what has been done by then.
 */
#include "app/guardias/orden.h"

#include <cstdio>
#include <string>

#include "app/guardias/hoja_web.h"
#include "app/guardias/opciones.h"
#include "app/guardias/salida.h"
#include "engine/modelo.h"
#include "guardias/historial/validacion.h"
#include "platform/ui/consola.h"
#include "platform/ui/linea_orden.h"
#include "platform/ui/uihooks.h"
#include "shell/config/carga_horario.h"

namespace {

using cobertura::DiaResuelto;
using cobertura::Fallo;

constexpr char kPrograma[] = "palvex-guardias";

void Dice(const std::string& utf8) { linea_orden::Dice(kPrograma, utf8); }

// There is no default, so a compiler that checks switches can point here when a Fallo is added.
// Escritura leaves the switch for the last return.
int Estado(Fallo fallo) {
  switch (fallo) {
    case Fallo::Ninguno:
      return kGuardiasHechas;
    case Fallo::Entrada:
      return kGuardiasEntradaMala;
    case Fallo::Escritura:
      break;
  }
  return kGuardiasSinEscribir;
}

// Called before the outcome is looked at, so the warnings and the renamed teachers are told even
// when the day is refused.
void Avisa(const cobertura::JornadaGuardias& jornada, const DiaResuelto& dia) {
  for (const std::string& aviso : jornada.Avisos()) Dice(aviso);
  for (const guardias::Renombre& r : dia.renombres)
    Dice("el historial de «" + r.antes + "» sigue ahora a «" + r.ahora + "», su nueva abreviatura en el horario.");
}

std::string Resumen(const OpcionesGuardias& o, const DiaResuelto& dia, const std::string& historial) {
  if (!dia.guardado) return "";
  return "Guardado el " + guardias::FechaLegible(o.peticion.fecha) + " en «" + historial + "» (" +
         std::to_string(dia.aGuardar.coberturas.size()) + " horas, revisión " +
         std::to_string(dia.aGuardar.revision) + ").\n";
}

// The caller must have checked that o.hoja is set, as it is dereferenced here. False means the
// sheet was not written, and the message then adds whether the day itself was saved.
bool EscribeHoja(const OpcionesGuardias& o, const DiaResuelto& dia) {
  const cobertura::HojaEscrita hoja = cobertura::EscribeHojaWeb(*o.hoja, o.peticion, dia);
  if (hoja.error.empty()) {
    std::printf("hoja=\"%s\"\n", hoja.ruta.string().c_str());
    return true;
  }
  Dice(hoja.error + (dia.guardado ? " El día sí quedó guardado en el historial." : ""));
  return false;
}

int Resuelve(const OpcionesGuardias& o) {
  // Locals are destroyed in reverse order, so the history is closed first, then the model goes,
  // and the console last. Keep these declarations in this order.
  UiComando consola(std::string(kPrograma) + ": ");
  const platform::ScopedUi instalada(consola);
  const ModeloDeOrden modelo;
  if (!modelo.reservado) return kGuardiasEntradaMala;
  if (const std::string error = CargaEntradaDeComando(o.entrada, consola); !error.empty()) {
    Dice(error);
    return kGuardiasEntradaMala;
  }
  const std::string historial = guardias::HistorialGuardias::RutaJuntoAlHorario(o.entrada.string());
  std::string error;
  const auto jornada = cobertura::JornadaGuardias::Abre(historial, error);
  if (!jornada) {
    Dice(error);
    return kGuardiasEntradaMala;
  }
  const DiaResuelto dia = o.aceptar ? jornada->Acepta(o.peticion) : jornada->Propone(o.peticion);
  Avisa(*jornada, dia);
  // A refused day leaves before anything of it is printed, so a script does not find half a result
  // on stdout.
  if (dia.fallo != Fallo::Ninguno) {
    Dice(dia.error);
    return Estado(dia.fallo);
  }
  std::fputs((o.json ? cobertura::JsonDia(o.peticion, dia) : cobertura::TextoDia(dia)).c_str(), stdout);
  // The summary is left out with --json. The line hoja="..." is still printed after the JSON when
  // a sheet is written.
  if (!o.json) std::fputs(Resumen(o, dia, historial).c_str(), stdout);
  // The sheet comes last, so its failure does not undo a saved day; the status then tells of the
  // sheet alone.
  if (o.hoja && !EscribeHoja(o, dia)) return kGuardiasSinEscribir;
  return kGuardiasHechas;
}

}  // namespace

int GuardiasDesdeLinea(std::span<const std::string_view> argumentos) {
  return linea_orden::Corre({kPrograma, kAyudaGuardias, kGuardiasHechas, kGuardiasEntradaMala},
                            LeeOpcionesGuardias(argumentos), Resuelve);
}
