/*
 * Turns parsed command-line options into a published web site, calendar files or both, and an exit
 * status. Publica drives one run: it installs a console for messages, allocates the model, loads
 * the timetable, fills in missing options and collects a single Publicacion that both outputs
 * share. The helpers above it depend on that order, since the defaults and the hour-table check
 * are taken once the input is loaded. All refusals come before the first folder is written.
 */
#include "app/publicar/publicar.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/publicar/opciones.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "platform/files/files.h"
#include "platform/text/cp1252.h"
#include "platform/ui/consola.h"
#include "platform/ui/linea_orden.h"
#include "platform/ui/uihooks.h"
#include "publishing/datos/calendario.h"
#include "publishing/datos/web.h"
#include "shell/config/carga_horario.h"
#include "shell/config/centro.h"
#include "shell/config/configuracion.h"

namespace {

constexpr char kPrograma[] = "palvex-publicar";

void Dice(const std::string& utf8) { linea_orden::Dice(kPrograma, utf8); }

bool LeeEntrada(const std::filesystem::path& entrada, UiComando& ui) {
  if (const std::string error = CargaEntradaDeComando(entrada, ui); !error.empty()) {
    Dice(error);
    return false;
  }
  CalculaTiemposMarcos();  // the clock times of the hour table
  return true;
}

// What the command line left open: the centre Palvex keeps, today's course
// and date.
OpcionesPublicacion ConValoresPorDefecto(OpcionesPublicacion o) {
  // The centre's name is held in cp1252, while these options and the messages are UTF-8.
  if (o.centro.empty()) o.centro = platform::cp1252ToUtf8(NombreCentro());
  if (o.curso.empty()) o.curso = CursoDeHoy();
  if (o.fecha.empty()) o.fecha = FechaDeHoy();
  return o;
}

// Takes the course already completed with its default, since the one in o may be empty. Each end
// date replaces the default on its own, so giving only desde keeps the default hasta; the holidays
// are replaced as a whole.
OpcionesCalendario Calendario(const OpcionesPublicar& o, const std::string& curso) {
  OpcionesCalendario c = CalendarioPorDefecto(curso);
  if (o.desde) c.desde = *o.desde;
  if (o.hasta) c.hasta = *o.hasta;
  c.festivos = o.festivos;
  return c;
}

// Where the unplaced sessions are: on the index of a web, in no calendar.
void AvisaSinColocar(const Publicacion& p, bool web) {
  if (p.sinColocar.empty()) return;
  const bool una = p.sinColocar.size() == 1;
  Dice(std::to_string(p.sinColocar.size()) + (una ? " sesión está" : " sesiones están") +
       " sin colocar: se publica lo colocado" +
       (web ? (una ? " y la web la lista en su índice." : " y la web las lista en su índice.")
            : (una ? "; no está en los calendarios." : "; no están en los calendarios.")));
}

// Why the publication cannot be written as asked: abbreviations that name
// nothing to publish, a calendar that cannot be made. Empty when it can.
std::string Rechazo(const Publicacion& p, const std::optional<OpcionesCalendario>& calendario) {
  std::string error = ErrorAbreviaturas(p);
  // The calendar is checked only if one was asked for and the abbreviations passed, so one error
  // is reported at a time.
  if (error.empty() && calendario) error = ErrorCalendario(p, *calendario);
  return error;
}

// One folder's outcome: its summary line, or why it failed.
bool Informa(const char* que, const std::filesystem::path& carpeta, const ResultadoPublicar& r) {
  if (!r.bien) {
    Dice(r.error.empty() ? "no se pudo escribir «" + carpeta.string() + "»." : r.error);
    return false;
  }
  if (!r.aviso.empty()) Dice(r.aviso);
  std::printf("%s=\"%s\" archivos=%d\n", que, carpeta.string().c_str(), r.archivos);
  return true;
}

int Publica(const OpcionesPublicar& o) {
  UiComando consola(std::string(kPrograma) + ": ");
  const platform::ScopedUi instalada(consola);
  const ModeloDeOrden modelo;
  // The allocation is tested first: the short circuit keeps LeeEntrada from loading into a model
  // that was not reserved.
  if (!modelo.reservado || !LeeEntrada(o.entrada, consola)) return kArgumentosMalos;
  OpcionesPublicacion opciones = ConValoresPorDefecto(o.publicacion);
  opciones.horasConocidas = !TablaHorasPorDefecto();
  const Publicacion p = RecogePublicacion(opciones);
  std::optional<OpcionesCalendario> calendario;
  if (o.calendario) calendario = Calendario(o, opciones.curso);
  if (const std::string error = Rechazo(p, calendario); !error.empty()) {
    Dice(error);
    return kArgumentosMalos;
  }
  AvisaSinColocar(p, o.web.has_value());
  bool bien = true;
  // Informa stands to the left of && so that it runs whatever bien holds. If the web fails and the
  // calendars succeed, both are attempted, bien stays false and the status is kSinEscribir.
  if (o.web) bien = Informa("web", *o.web, PublicaWeb(p, OpcionesWeb{o.nombres}, *o.web)) && bien;
  if (calendario)
    bien = Informa("calendario", *o.calendario, ExportaCalendarios(p, *calendario, *o.calendario)) && bien;
  return bien ? kPublicado : kSinEscribir;
}

}  // namespace

int PublicarDesdeLinea(std::span<const std::string_view> argumentos) {
  return linea_orden::Corre({kPrograma, kAyudaPublicar, kPublicado, kArgumentosMalos},
                            LeeOpcionesPublicar(argumentos), Publica);
}
