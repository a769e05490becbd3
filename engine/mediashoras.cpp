/*
 * Looks for a half hour in the lines, then the placed sessions, then the free texts, stopping at
 * the first kind that has one. Lines are judged by the mark in their text fields, the other two by
 * an odd position. An array not yet reserved counts as having none.
 */
#include "engine/mediashoras.h"

#include <algorithm>

#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/textoslibres.h"

namespace {

template <std::size_t N>
bool TieneMediaHora(const char (&campo)[N]) {
  return TextoCampo(campo).find(kMediaHora) != std::string_view::npos;
}

bool LineaConMediasHoras(const TLineaAsig& linea) {
  return TieneMediaHora(linea.NHORAS) || TieneMediaHora(linea.SESI) ||
         TieneMediaHora(linea.SESICON);
}

// A day holds an even number of half-slots, so the row of a half-slot within
// its day is odd exactly when the half-slot is.
bool EnMediaHora(int posicion) { return posicion != kSinPosicion && posicion % 2 != 0; }

bool HayLineaConMediasHoras() {
  if (gLineas == nullptr) return false;
  const int n = std::clamp(gNumLineas, 0, gMaxLineas);
  return std::any_of(gLineas, gLineas + n, LineaConMediasHoras);
}

bool HaySesionEnMediaHora() {
  if (!gHaySolucion || gSesiones == nullptr) return false;
  const int n = std::clamp(gUltimaSesion + 1, 0, gMaxSesiones);
  return std::any_of(gSesiones, gSesiones + n,
                     [](const TSesion& s) { return EnMediaHora(s.posicion); });
}

bool HayTextoEnMediaHora() {
  if (gTextosLibres == nullptr) return false;
  return std::any_of(gTextosLibres, gTextosLibres + gMaxTextosLibres,
                     [](const TTextoLibre& t) { return EnMediaHora(t.posicion); });
}

}  // namespace

int CompruebaMediasHoras() {
  if (HayLineaConMediasHoras()) return kMediasHorasEnLinea;
  if (HaySesionEnMediaHora()) return kMediasHorasEnSesion;
  // Purged before the scan, so that a text about to be dropped cannot give the answer.
  DepuraTextosLibres();
  if (HayTextoEnMediaHora()) return kMediasHorasEnTexto;
  return kSinMediasHoras;
}
