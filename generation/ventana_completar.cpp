/*
 * Turns the state of the end-game into decisions and short texts for the generation dialog. The
 * chain, the restarts and the time come from the search's report, while the sessions are counted
 * on the timetable in the model. LineaProgresoCompletar expects a report already converted by
 * CuentaCompletar, one object for a whole run; the closing lines take the counts before and after
 * from their caller.
 */
#include "generation/ventana_completar.h"

#include <algorithm>
#include <initializer_list>

#include "engine/mensajes.h"
#include "engine/modelo.h"
#include "engine/sesiones_horario.h"
#include "generation/bucles.h"
#include "platform/text/literal_cp1252.h"

namespace {

constexpr long long kMsPorSegundo = 1000;

// The modes that place every unplaced session, after which the wizard's
// protocol goes on with the end-game.
constexpr std::string_view kModosConCompletar[] = {"PonerTodas", "PonerNoColocadas"};

struct TextoFin {
  FinCompletar fin;
  const char* clave;
  const char* defecto;
};
constexpr TextoFin kTextosFin[] = {
    {FinCompletar::Completo, "SFinCompletarCompleto", "completo"},
    {FinCompletar::Limite, "SFinCompletarLimite", platform::cp1252("límite de tiempo")},
    {FinCompletar::Parado, "SFinCompletarParado", "parado"},
    {FinCompletar::SinAnillos, "SFinCompletarSinAnillos", platform::cp1252("ninguna sesión más se puede colocar")},
};

// An end without a row in the table gives an empty name, so a new value of FinCompletar needs its
// row there.
std::string NombreFin(FinCompletar fin) {
  for (const TextoFin& t : kTextosFin)
    if (t.fin == fin) return TextoDe(t.clave, t.defecto);
  return {};
}

// The end the model shows: complete exactly when nothing is left unplaced.
FinCompletar FinSegunModelo(FinCompletar fin, int sinColocarAhora) {
  // The model's count outranks the report: Limite with 0 unplaced reads as Completo, and Completo
  // with 3 unplaced as SinAnillos. Other ends pass unchanged.
  if (sinColocarAhora == 0) return FinCompletar::Completo;
  return fin == FinCompletar::Completo ? FinCompletar::SinAnillos : fin;
}

// The figures every line ends with.
struct Cifras {
  std::string cadena, reinicios, segundos;
};
// Whole seconds by integer division: 2999 ms gives "2", and a negative time counts as 0.
Cifras CifrasDe(const ProgresoCompletar& p) {
  return {std::to_string(p.cadena), std::to_string(p.reinicios),
          std::to_string(std::max<long long>(p.ms, 0) / kMsPorSegundo)};
}

}  // namespace

ProgresoCompletar CuentaCompletar::EnSesiones(const ProgresoCompletar& progreso) {
  ProgresoCompletar visto = progreso;
  const SesionesHorario sesiones = CuentaSesionesHorario();
  visto.sesiones = sesiones.total;
  visto.sinColocarInicio = inicio_;
  visto.sinColocar = sesiones.sinColocar;
  // The minimum is kept between calls, so the object must last the whole run. Starting from 12,
  // counts of 9 and then 10 both give mejor 9, while sinColocar follows the model up to 10.
  visto.mejor = menos_ = std::min(menos_, visto.sinColocar);
  return visto;
}

// The cheap tests come first, so the sessions are counted only when a solution and a session list
// exist.
bool OfreceCompletar() { return gHaySolucion && gSesiones && gUltimaSesion >= 0 && CuentaSinColocar() > 0; }

bool CompletarTrasModo(std::string_view modo) {
  return std::find(std::begin(kModosConCompletar), std::end(kModosConCompletar), modo) !=
         std::end(kModosConCompletar);
}

std::string EncabezadoCompletar() {
  return TextoDe("SCompletando", "*\n * *   C O M P L E T A N D O   * *\n*");
}

std::string LineaProgresoCompletar(const ProgresoCompletar& p) {
  // Uses mejor, not sinColocar, so the figure does not drop when the search takes rings out again:
  // 12 at the start and a best of 5 read "7 de 12".
  const std::string colocadas = std::to_string(p.sinColocarInicio - p.mejor);
  const std::string inicio = std::to_string(p.sinColocarInicio);
  const Cifras c = CifrasDe(p);
  return ConArgumentos(
      TextoDe("SProgresoCompletar", platform::cp1252("Completar: colocadas %s de %s · cadena %s · reinicios %s · %s s")),
      {colocadas, inicio, c.cadena, c.reinicios, c.segundos});
}

std::string LineaFinCompletar(FinCompletar fin, const ProgresoCompletar& p, int sinColocarAntes,
                              int sinColocarAhora) {
  const std::string nombre = NombreFin(FinSegunModelo(fin, sinColocarAhora));
  // Taken from the caller's two counts, not from the report, and negative if more sessions are
  // unplaced now than before.
  const std::string colocadas = std::to_string(sinColocarAntes - sinColocarAhora);
  const std::string antes = std::to_string(sinColocarAntes);
  const Cifras c = CifrasDe(p);
  return ConArgumentos(
      TextoDe("SFinCompletar", platform::cp1252("Completar (%s): colocadas %s de %s · cadena %s · reinicios %s · %s s")),
      {nombre, colocadas, antes, c.cadena, c.reinicios, c.segundos});
}

std::string LineaBusquedasCompletar(int busquedas, int quedan, std::int64_t ms) {
  return ConArgumentos(
      TextoDe("SBusquedasCompletar", platform::cp1252("Completar: %s búsquedas a la vez · mejor: quedan %s · %s s")),
      {std::to_string(busquedas), std::to_string(quedan), std::to_string(std::max<std::int64_t>(ms, 0) / kMsPorSegundo)});
}

// The seed goes after the finished line as a text of its own, so both closing lines share one
// wording and one rule for naming the end.
std::string LineaFinCompletarBusquedas(FinCompletar fin, const ProgresoCompletar& p, int sinColocarAntes,
                                       int sinColocarAhora, std::uint64_t semilla) {
  return LineaFinCompletar(fin, p, sinColocarAntes, sinColocarAhora) +
         ConArgumentos(TextoDe("SSemillaCompletar", platform::cp1252(" · semilla %s")), {std::to_string(semilla)});
}
