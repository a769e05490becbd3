/*
 * Turns the published reading of the timetable into the plain week the daily cover works on.
 * LeeSemanaGuardias takes the publication, settles which subject indices count as guard duty,
 * converts each published session to a value of its own, and last marks those sessions on a grid
 * per teacher. De and TieneGuardias answer from that grid. The marking needs the teachers, the
 * counts of days and periods and the sessions in place, since the grid's size and indexing come
 * from them.
 */
#include "guardias/propuestas/semana.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>

#include "engine/modelo.h"
#include "platform/text/cp1252.h"
#include "publishing/datos/publicacion.h"

namespace {

// The record's field may fill its array with no terminator, so the length is bounded by N. The
// trailing blanks go before the conversion: "MA  " gives "MA".
template <std::size_t N>
std::string Campo(const char (&campo)[N]) {
  std::string_view s(campo, strnlen(campo, N));
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return platform::cp1252ToUtf8(s);
}

// The subject names that are guard duty, by index.
std::set<int> ActividadesDeGuardia(const AjustesGuardias& ajustes) {
  std::set<int> guardias;
  for (const ActividadHorario& a : ActividadesDelHorario()) {
    // An empty list in the settings lets the name decide, with the abbreviation standing in for a
    // missing name. Otherwise only an exact abbreviation from the list counts.
    const bool elegida = ajustes.actividades.empty()
                             ? EsNombreDeGuardia(a.nombre.empty() ? a.abrev : a.nombre)
                             : std::count(ajustes.actividades.begin(), ajustes.actividades.end(), a.abrev) > 0;
    if (elegida) guardias.insert(a.indice);
  }
  return guardias;
}

bool EsLineaDeGuardia(int sesion, const std::set<int>& guardias) {
  // A session or line that cannot be found is not guard duty. Both the activity and the subject
  // are tried, as either may hold the index.
  const TSesion* s = DameSesion(sesion);
  const TLineaAsig* l = s ? DameLinea(s->linea) : nullptr;
  return l && (guardias.count(l->IdActiv) > 0 || guardias.count(l->IdAsig) > 0);
}

// k of a key "L<ID>-<k>".
int SegmentoDeClave(const std::string& clave) {
  // The last dash is the separator: "L120-2" gives 2. A key without one gives 0.
  const std::size_t guion = clave.rfind('-');
  return guion == std::string::npos ? 0 : std::atoi(clave.c_str() + guion + 1);
}

std::string Abrev(const Publicacion& p, RefEntidad ref) {
  const EntidadPublicada* e = p.Entidad(ref);
  return e ? e->abrev : std::string();
}

SesionSemana Convierte(const Publicacion& p, const SesionPublicada& sp, const std::set<int>& guardias) {
  SesionSemana s;
  s.clave = sp.clave;
  // The ID and not the line's position; -1 when the published session has no session in the model.
  s.linea = DameSesion(sp.sesion) ? gLineas[gSesiones[sp.sesion].linea].ID : -1;
  s.segmento = SegmentoDeClave(sp.clave);
  s.dia = sp.dia;
  s.periodo = sp.fila;
  s.periodos = std::max(sp.filas, 1);
  const auto& profes = p.posiciones[static_cast<std::size_t>(TipoPublicado::Profe)];
  // The result indexes both profes and the rows of ocupacion, so it must be the published
  // position, not the entity's own index.
  s.profe = sp.profe.Hay() ? profes[static_cast<std::size_t>(sp.profe.indice)] : -1;
  s.grupo = Abrev(p, sp.grupo);
  s.aula = Abrev(p, sp.aula);
  if (sp.asig >= 0) s.asignatura = p.asignaturas[static_cast<std::size_t>(sp.asig)].abrev;
  s.guardia = EsLineaDeGuardia(sp.sesion, guardias);
  return s;
}

void MarcaOcupacion(SemanaGuardias& semana) {
  // Each teacher gets one flat row. With 6 periods a day, day 2 and period 3 fall on cell 2 * 6 +
  // 3 = 15.
  const auto celdas = static_cast<std::size_t>(semana.dias * semana.periodos);
  semana.ocupacion.assign(semana.profes.size(), std::vector<Ocupacion>(celdas, Ocupacion::Libre));
  for (const SesionSemana& s : semana.sesiones) {
    if (s.profe < 0) continue;
    auto& suya = semana.ocupacion[static_cast<std::size_t>(s.profe)];
    // Clipped at the day's end: in a day of 6, a session of 2 periods from period 5 marks only
    // that one, instead of running into the next day's first cell.
    for (int f = s.periodo; f < std::min(s.periodo + s.periodos, semana.periodos); ++f) {
      Ocupacion& o = suya[static_cast<std::size_t>(s.dia * semana.periodos + f)];
      // A lesson outweighs a guard at the same period: the teacher is busy.
      if (o != Ocupacion::Clase) o = s.guardia ? Ocupacion::Guardia : Ocupacion::Clase;
    }
  }
}

}  // namespace

int SemanaGuardias::Profe(const std::string& abrev) const {
  const auto it = std::find(profes.begin(), profes.end(), abrev);
  return it == profes.end() ? -1 : static_cast<int>(it - profes.begin());
}

Ocupacion SemanaGuardias::De(int profe, int dia, int periodo) const {
  // Anything off the grid reads as free, including the -1 that Profe returns for an unknown
  // teacher.
  if (profe < 0 || profe >= static_cast<int>(ocupacion.size()) || dia < 0 || dia >= dias || periodo < 0 ||
      periodo >= periodos)
    return Ocupacion::Libre;
  return ocupacion[static_cast<std::size_t>(profe)][static_cast<std::size_t>(dia * periodos + periodo)];
}

bool SemanaGuardias::TieneGuardias(int profe) const {
  if (profe < 0 || profe >= static_cast<int>(ocupacion.size())) return false;
  const auto& suya = ocupacion[static_cast<std::size_t>(profe)];
  return std::find(suya.begin(), suya.end(), Ocupacion::Guardia) != suya.end();
}

std::vector<ActividadHorario> ActividadesDelHorario() {
  std::vector<ActividadHorario> actividades;
  for (int a = 0; gNomAsig && a < std::min(gNumNomAsig, gMaxNomAsig); ++a) {
    const TNomAsig& n = gNomAsig[a];
    // Only a record whose ID equals its own index is taken, so indice can be compared with the IDs
    // that the lines hold.
    if (n.ID == a && n.ACTIV != 0) actividades.push_back({a, Campo(n.ABREV), Campo(n.NOMBRE)});
  }
  return actividades;
}

SemanaGuardias LeeSemanaGuardias(const AjustesGuardias& ajustes, bool horasConocidas) {
  OpcionesPublicacion opciones;
  opciones.horasConocidas = horasConocidas;
  const Publicacion p = RecogePublicacion(opciones);
  SemanaGuardias semana;
  semana.nombresDias = p.dias;
  semana.dias = static_cast<int>(p.dias.size());
  semana.periodos = static_cast<int>(p.periodos[0].size());
  for (const PeriodoPublicado& f : p.periodos[0]) semana.horas.push_back({f.inicio, f.fin});
  for (const EntidadPublicada& e : p.De(TipoPublicado::Profe)) semana.profes.push_back(e.abrev);
  // Settled once, before the sessions, because each conversion looks its line up in this set.
  const std::set<int> guardias = ActividadesDeGuardia(ajustes);
  for (const SesionPublicada& sp : p.sesiones) semana.sesiones.push_back(Convierte(p, sp, guardias));
  MarcaOcupacion(semana);
  return semana;
}
