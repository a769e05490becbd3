/*
 * Converts between the day the proposals calculate and the day the history stores. HistorialPrevio
 * prepares the earlier figures, DiaAGuardar turns a calculated day into a stored one, and
 * AplicaElecciones then writes the planner's choices over its covers. That last step pairs covers
 * and sessions by position, so the covers must stay in the order DiaAGuardar gave them.
 * AusenciasGuardadas and EleccionesGuardadas go the other way, and need the same `paso` the day
 * was stored with.
 */
#include "app/guardias/union.h"

#include <algorithm>
#include <set>
#include <utility>

#include "app/guardias/franjas.h"
#include "guardias/propuestas/textos.h"

namespace cobertura {

namespace {

constexpr DiaDelAnio kInicioCurso{9, 1};
constexpr DiaDelAnio kFinCurso{8, 31};

// The year that day falls in, within the course that starts in September of
// `anioInicio`.
int AnioEnCurso(const DiaDelAnio& d, int anioInicio) {
  // Only the month decides: in the course that starts in 2026, 15 September falls in 2026 and 8
  // January in 2027.
  return d.mes >= kInicioCurso.mes ? anioInicio : anioInicio + 1;
}

std::string Iso(const DiaDelAnio& d, int anioInicio) {
  return TextoFecha({AnioEnCurso(d, anioInicio), d.mes, d.dia});
}

// What one teacher covers in the stored day: the number of covers, and their total length in
// half-slots.
struct Propias {
  int coberturas = 0;
  int medias = 0;
};

std::map<std::string, Propias> CoberturasDe(const guardias::DiaGuardias& dia) {
  std::map<std::string, Propias> propias;
  for (const guardias::Cobertura& c : dia.coberturas) {
    // A class left uncovered has no teacher to charge it to.
    if (c.cubridor.empty()) continue;
    Propias& p = propias[c.cubridor];
    ++p.coberturas;
    p.medias += c.duracion;
  }
  return propias;
}

guardias::Ausencia AusenciaAGuardar(const ::Ausencia& a, int paso) {
  guardias::Ausencia g;
  g.profesor = a.profe;
  // An absence without periods means the whole day; AusenciasGuardadas relies on this flag to give
  // back an empty list.
  g.diaEntero = a.periodos.empty();
  g.franjas = FranjasDePeriodos(a.periodos, paso);
  g.motivo = a.motivo;
  return g;
}

guardias::Cobertura CoberturaAGuardar(const SesionSinCubrir& s, int paso) {
  guardias::Cobertura c;
  c.franja = FranjaDePeriodo(s.periodo, paso);
  c.linea = s.linea;
  c.segmento = s.segmento;
  c.grupo = s.grupo;
  c.asignatura = s.asignatura;
  c.ausente = s.ausente;
  c.duracion = MediasDePeriodos(s.periodos, paso);
  // Without candidates the cover keeps the choice a new Cobertura starts with, and no teacher.
  if (s.candidatos.empty()) return c;
  c.eleccion = guardias::Eleccion::Propuesta;
  c.cubridor = s.candidatos.front().profe;
  return c;
}

}  // namespace

guardias::CursoEscolar CursoDe(const Fecha& fecha, const AjustesGuardias& ajustes) {
  // January to August belong to the course begun the year before: 2027-03-10 gives 2026, and
  // 2026-09-01 gives 2026 too.
  const int inicio = fecha.mes >= kInicioCurso.mes ? fecha.anio : fecha.anio - 1;
  guardias::CursoEscolar curso;
  curso.iniciosTrimestre = {Iso(kInicioCurso, inicio), Iso(ajustes.inicioSegundo, inicio),
                            Iso(ajustes.inicioTercero, inicio)};
  curso.fin = Iso(kFinCurso, inicio);
  return curso;
}

std::map<std::string, HistorialProfe> HistorialPrevio(const std::vector<guardias::RecuentoProfesor>& recuento,
                                                      const guardias::DiaGuardias& guardado, int paso) {
  const std::map<std::string, Propias> propias = CoberturasDe(guardado);
  std::map<std::string, HistorialProfe> historial;
  for (const guardias::RecuentoProfesor& r : recuento) {
    const auto it = propias.find(r.profesor);
    const Propias suyas = it == propias.end() ? Propias{} : it->second;
    // With 6 half-slots in the term, 2 of them from the stored day, and a `paso` of 2, the teacher
    // comes to the proposals with (6 - 2) / 2 = 2 periods.
    const int medias = r.duracionTrimestre - suyas.medias;
    HistorialProfe h;
    h.trimestre = static_cast<double>(medias) / paso;
    // The year's figure is a number of covers, while the term's is a length in periods; the two
    // are not comparable.
    h.curso = r.coberturasCurso - suyas.coberturas;
    // Teachers with nothing left after the subtraction get no entry, so absence from the map means
    // no earlier covers.
    if (h.trimestre != 0 || h.curso != 0) historial[r.profesor] = h;
  }
  return historial;
}

guardias::DiaGuardias DiaAGuardar(const ::DiaGuardias& calculado, const EntradaDia& entrada, int paso,
                                  std::int64_t revision) {
  guardias::DiaGuardias dia;
  dia.fecha = entrada.fecha;
  dia.revision = revision;
  for (const ::Ausencia& a : entrada.ausencias) {
    dia.ausencias.push_back(AusenciaAGuardar(a, paso));
    // The work left is stored in one list for the whole day, each entry with its teacher, by which
    // AusenciasGuardadas finds it again.
    for (const auto& [grupo, texto] : a.tareas) dia.tareas.push_back({a.profe, grupo, texto});
  }
  // One cover per session, in the same order: AplicaElecciones and DobleCobertura use a session's
  // index to reach its cover and the reverse.
  for (const SesionSinCubrir& s : calculado.sesiones) dia.coberturas.push_back(CoberturaAGuardar(s, paso));
  return dia;
}

namespace {

bool EsDeLaSesion(const EleccionSesion& e, const SesionSinCubrir& s) {
  return e.periodo == s.periodo && e.linea == s.linea && e.segmento == s.segmento;
}

bool EsCandidato(const SesionSinCubrir& s, const std::string& profe) {
  return std::any_of(s.candidatos.begin(), s.candidatos.end(),
                     [&](const Candidato& c) { return c.profe == profe; });
}

// The cover one choice gives its session, or why it cannot.
std::string Elige(const EleccionSesion& e, const SesionSinCubrir& s, guardias::Cobertura& c) {
  // Written before the checks, so a refused choice leaves the cover half changed; the caller works
  // on a copy and drops it on error.
  c.eleccion = e.eleccion;
  switch (e.eleccion) {
    case guardias::Eleccion::SinCubrir:
      c.cubridor.clear();
      return {};
    case guardias::Eleccion::Propuesta:
      c.cubridor = s.candidatos.empty() ? std::string() : s.candidatos.front().profe;
      // Accepting the proposal of a class that has no candidates is stored as left uncovered.
      if (c.cubridor.empty()) c.eleccion = guardias::Eleccion::SinCubrir;
      return {};
    case guardias::Eleccion::AMano:
      if (!EsCandidato(s, e.cubridor))
        return ConArgumentos(TextoGuardias("SCobNoEsCandidato", "«%s» no puede cubrir la clase de %s (%s): no está "
                                                                "entre quienes pueden cubrirla."),
                             {e.cubridor, s.grupo, s.hora});
      c.cubridor = e.cubridor;
      return {};
  }
  return {};
}

// Nobody covers two classes at once: no row of one cover's stretch in
// another's. The covers are in the order of the day's classes.
std::string DobleCobertura(const guardias::DiaGuardias& dia, const ::DiaGuardias& calculado) {
  std::map<std::pair<int, std::string>, std::size_t> ocupados;  // (row, teacher): the class covered
  for (std::size_t i = 0; i < dia.coberturas.size(); ++i) {
    const guardias::Cobertura& c = dia.coberturas[i];
    if (c.cubridor.empty()) continue;
    // A cover from row 3 with a length of 2 takes rows 3 and 4, so the same teacher cannot start
    // another at row 4. The minimum of 1 makes a cover without length still take its first row.
    for (int f = c.franja; f < c.franja + std::max(c.duracion, 1); ++f) {
      // When the row and teacher are already there, insert keeps the old entry, so `it` points to
      // the earlier class, which the message names first.
      const auto [it, nuevo] = ocupados.insert({{f, c.cubridor}, i});
      if (nuevo) continue;
      return ConArgumentos(TextoGuardias("SCobCubreDos", "«%s» no puede cubrir dos clases a la vez (%s y %s)."),
                           {c.cubridor, calculado.sesiones.at(it->second).hora, calculado.sesiones.at(i).hora});
    }
  }
  return {};
}

}  // namespace

std::string AplicaElecciones(const ::DiaGuardias& calculado, const std::vector<EleccionSesion>& elecciones,
                             guardias::DiaGuardias& aGuardar) {
  // All changes go to a copy, which replaces `aGuardar` only after every check has passed.
  guardias::DiaGuardias elegido = aGuardar;
  for (const EleccionSesion& e : elecciones) {
    const auto& sesiones = calculado.sesiones;
    const auto s = std::find_if(sesiones.begin(), sesiones.end(), [&](const auto& x) { return EsDeLaSesion(e, x); });
    if (s == sesiones.end())
      return ConArgumento(TextoGuardias("SCobEleccionSinSesion",
                                        "El día ya no tiene la clase elegida a %s hora: vuelva a proponer."),
                          Ordinal(e.periodo));
    const auto indice = static_cast<std::size_t>(s - sesiones.begin());
    // Two choices for the same session are applied in turn, and the last one stands.
    if (std::string error = Elige(e, *s, elegido.coberturas[indice]); !error.empty()) return error;
  }
  // Checked once every choice is in place: when two classes exchange teachers, one would seem to
  // cover both halfway through. It also catches a hand-picked teacher who is still the proposal of
  // another class.
  if (std::string error = DobleCobertura(elegido, calculado); !error.empty()) return error;
  aGuardar = std::move(elegido);
  return {};
}

std::vector<::Ausencia> AusenciasGuardadas(const guardias::DiaGuardias& guardado, int paso) {
  std::vector<::Ausencia> ausencias;
  for (const guardias::Ausencia& g : guardado.ausencias) {
    ::Ausencia a;
    a.profe = g.profesor;
    if (!g.diaEntero) a.periodos = PeriodosDeFranjas(g.franjas, paso);
    a.motivo = g.motivo;
    // Matched by teacher; if two entries name the same group, the later text stays.
    for (const guardias::Tarea& t : guardado.tareas)
      if (t.profesor == g.profesor) a.tareas[t.grupo] = t.texto;
    ausencias.push_back(std::move(a));
  }
  return ausencias;
}

std::vector<EleccionSesion> EleccionesGuardadas(const guardias::DiaGuardias& guardado, int paso) {
  std::vector<EleccionSesion> elecciones;
  // Uncovered classes are returned as well, so each stored cover gives back one choice. The class
  // is identified by the period of its first row, as EsDeLaSesion expects.
  for (const guardias::Cobertura& c : guardado.coberturas)
    elecciones.push_back({PeriodoDeFranja(c.franja, paso), c.linea, c.segmento, c.eleccion, c.cubridor});
  return elecciones;
}

}  // namespace cobertura
