/*
 * Changes the fixed and marked bits of sessions, starting from the one SesionDeCelda finds in the
 * clicked cell. The single-session commands flip a bit around the ring through Conmuta. The
 * entity-wide ones go through CopiaEstado, which reads the clicked session's bit first and then
 * assigns it to every ring it meets. FijarHorario writes the flags session by session.
 */
#include "solutions/edicion/fijar.h"

#include "engine/anillos.h"
#include "solutions/edicion/celda_sesion.h"
#include "solutions/edicion/edicion_comun.h"

using namespace edicion;

namespace {

constexpr std::uint8_t kFija = TSesion::kFijada;
constexpr std::uint8_t kMarca = TSesion::kMarcada;
constexpr std::uint8_t kTransitoria = TSesion::kMarcaPrueba;

// Toggles bit on every member of the ring of s.
void Conmuta(int s, std::uint8_t bit) {
  RecorreAnillo(s, [bit](int, TSesion& m) {
    m.flags ^= bit;
    return true;
  });
  gEstadoDocumento.CambioDeSolucion();
}

// Every member of the ring of s: the transient bit kept, the others as
// estado says.
void Iguala(int s, std::uint8_t estado) {
  // Assigns instead of toggling because an entity's grid can name the same ring at several
  // half-slots; a second visit then changes nothing.
  RecorreAnillo(s, [estado](int, TSesion& m) {
    m.flags = static_cast<std::uint8_t>((m.flags & kTransitoria) | estado);
    return true;
  });
}

// The sessions of both time-frame layers of the entity (a room's first two).
template <typename F>
void CadaSesionDeEntidad(const TEntidad* array, int entidad, F hacer) {
  const TEntidad* e = Entidad(array, CapacidadDe(array), entidad);
  if (!e || !e->ocupacion) return;
  for (int c = 0; c < gCapasOcupacion * gRanurasMax; ++c)
    if (SesionEnUso(e->ocupacion[c])) hacer(e->ocupacion[c]);
}

void CopiaEstado(const TEntidad* array, int entidad, int dia, int franja, std::uint8_t bit) {
  const int s = SesionDeCelda(array, entidad, dia, franja);
  if (s < 0) return;
  // Holds bit or 0, read before the loop rewrites this session too. FijarTodo on a marked session
  // that is not fixed gives 0, which clears both bits on the whole entity.
  const std::uint8_t estado = gSesiones[s].flags & bit;
  CadaSesionDeEntidad(array, entidad, [estado](int x) { Iguala(x, estado); });
  gEstadoDocumento.CambioDeSolucion();
}

}  // namespace

void FijarSesion(const TEntidad* array, int entidad, int dia, int franja) {
  const int s = SesionDeCelda(array, entidad, dia, franja);
  if (s < 0) return;
  if (gSesiones[s].flags & kMarca) Conmuta(s, kMarca);
  Conmuta(s, kFija);
}

void MarcarSesion(const TEntidad* array, int entidad, int dia, int franja) {
  const int s = SesionDeCelda(array, entidad, dia, franja);
  if (s < 0) return;
  if (gSesiones[s].flags & kFija) Conmuta(s, kFija);
  Conmuta(s, kMarca);
}

void FijarTodo(const TEntidad* array, int entidad, int dia, int franja) {
  CopiaEstado(array, entidad, dia, franja, kFija);
}

void MarcarTodo(const TEntidad* array, int entidad, int dia, int franja) {
  CopiaEstado(array, entidad, dia, franja, kMarca);
}

void FijarHorario(const TEntidad* array, int entidad, int dia, int franja) {
  const int s = SesionDeCelda(array, entidad, dia, franja);
  if (s < 0) return;
  const std::uint8_t estado = gSesiones[s].flags & kFija;
  for (int i = 0; i <= gUltimaSesion && i < gMaxSesiones; ++i) {
    TSesion& x = gSesiones[i];
    // Placed sessions are visited directly, without walking rings; unplaced ones keep their flags.
    if (x.posicion >= 0) x.flags = static_cast<std::uint8_t>((x.flags & kTransitoria) | estado);
  }
  gEstadoDocumento.CambioDeSolucion();
}
