/*
 * Records where sessions stand and puts them back after a run of moves. The constructor copies
 * fields by session number, so miembros_[m] is later compared directly with session m. Repone
 * finds the rings that differ, takes them all off, restores their fields and places them at the
 * slot RanuraDe derives from the copy, then rewrites flags and counters.
 */
#include "solutions/edicion/foto_colocacion.h"

#include <algorithm>

#include "engine/anillos.h"
#include "engine/ocupacion.h"
#include "solutions/edicion/edicion_comun.h"
#include "solutions/edicion/poner_mano.h"

using namespace edicion;

int RanuraAnillo(int s) {
  int ranura = kSinPosicion;
  RecorreAnillo(s, [&](int, const TSesion& m) {
    if (!EsMiembroReal(m) || m.posicion < 0) return true;
    // The member's offset is taken back out: posicion 14 with offset 1 and Paso() 2 gives ring
    // slot 12.
    ranura = m.posicion - DesplazamientoEnAnillo(m) * Paso();
    return false;
  });
  return ranura;
}

std::string NombreAnillo(int s) {
  const TSesion* sesion = SesionEnUso(s);
  const TLineaAsig* linea = sesion ? DameLinea(sesion->linea) : nullptr;
  if (!linea) return {};
  std::string nombre(TextoCampo(linea->ASIG));
  for (std::string_view campo : {TextoCampo(linea->GRUP), TextoCampo(linea->PROF)}) nombre.append(" ").append(campo);
  return nombre;
}

void QuitaMarcasDePrueba() {
  for (int i = 0; i <= gUltimaSesion && i < gMaxSesiones; ++i) gSesiones[i].flags &= ~TSesion::kMarcaPrueba;
}

FotoColocacion::FotoColocacion() {
  for (int i = 0; i <= gUltimaSesion && i < gMaxSesiones; ++i) {
    const TSesion& s = gSesiones[i];
    miembros_.push_back({s.posicion, s.flags, s.profe, s.profeElegido, s.aulaElegida});
  }
  for (int i = 0; gAsigProf && i < gMaxAsigProf; ++i) cuentas_.push_back(std::to_array(gAsigProf[i].gruposUsados));
}

int FotoColocacion::RanuraDe(int s) const {
  int ranura = kSinPosicion;
  RecorreAnillo(s, [&](int m, const TSesion& x) {
    if (static_cast<std::size_t>(m) >= miembros_.size() || !EsMiembroReal(x) || miembros_[m].posicion < 0)
      return true;
    // Uses the position from the photo but the member's present offset within the ring.
    ranura = miembros_[m].posicion - DesplazamientoEnAnillo(x) * Paso();
    return false;
  });
  return ranura;
}

void FotoColocacion::DevuelveBanderas(int s) const {
  RecorreAnillo(s, [&](int m, TSesion& x) {
    if (static_cast<std::size_t>(m) < miembros_.size())
      x.flags = miembros_[m].flags & static_cast<std::uint8_t>(~TSesion::kMarcaPrueba);
    return true;
  });
}

// Flags are not compared: a ring whose flags alone changed stays on the grid, and Repone rewrites
// its flags anyway.
bool FotoColocacion::Cambiado(int anillo) const {
  bool cambiado = false;
  RecorreAnillo(anillo, [&](int m, const TSesion& x) {
    if (static_cast<std::size_t>(m) >= miembros_.size()) return true;
    const Miembro& f = miembros_[m];
    cambiado = x.posicion != f.posicion || x.profe != f.profe || x.profeElegido != f.profeElegido ||
               x.aulaElegida != f.aulaElegida;
    return !cambiado;
  });
  return cambiado;
}

int FotoColocacion::Repone() const {
  const int n = static_cast<int>(std::min<std::size_t>(miembros_.size(), gUltimaSesion + 1));
  std::vector<int> anillos;
  std::vector<bool> visto(static_cast<std::size_t>(n), false);
  for (int i = 0; i < n; ++i) {
    if (visto[i]) continue;
    RecorreAnillo(i, [&](int m, const TSesion&) {
      // Marks the whole ring, so that it is listed at most once, under its lowest member.
      if (m < n) visto[m] = true;
      return true;
    });
    if (Cambiado(i)) anillos.push_back(i);
  }
  // Every changed ring leaves first, so that none finds another in its way.
  for (int a : anillos)
    if (RanuraAnillo(a) >= 0) QuitaAnillo(a);
  int perdido = kSinPosicion;
  for (int a : anillos) {
    // The fields go back while the ring is off the grid, so that it is placed with the photo's
    // teacher and room.
    RecorreAnillo(a, [&](int m, TSesion& x) {
      if (m >= n) return true;
      x.profe = miembros_[m].profe;
      x.profeElegido = miembros_[m].profeElegido;
      x.aulaElegida = miembros_[m].aulaElegida;
      return true;
    });
    const int ranura = RanuraDe(a);
    // Only the first failure is remembered, and the remaining rings are still placed.
    if (ranura >= 0 && !ColocaAnilloEntero(a, ranura) && perdido < 0) perdido = a;
  }
  // Comes after the placements so that the photo's flags, transient bit included, have the last
  // word.
  for (int i = 0; i < n; ++i) gSesiones[i].flags = miembros_[i].flags;
  for (std::size_t i = 0; gAsigProf && i < cuentas_.size(); ++i)
    std::copy(cuentas_[i].begin(), cuentas_[i].end(), gAsigProf[i].gruposUsados);
  return perdido;
}
