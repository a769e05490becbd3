/*
 * Collects the sessions in one entity's day and decides which of them a cell shows in a time
 * frame. RecogeSesionesDia comes first and copies the day from the entity's occupancy into a
 * TSesionesCelda; OcupantesMostrados and SesionMostrada then work on that table without touching
 * the occupancy again. Teachers and groups are looked up by layer, since their layer is the time
 * frame, while a room's layers are filtered by frame and reduced to one session per ring.
 */
#include "solutions/datos/sesiones_dia.h"

#include <algorithm>
#include <cstdint>

#include "engine/ocupacion.h"
#include "shell/archivos/formato_horario.h"

namespace {

constexpr int kLibre = -1;

bool EsSesion(int s) { return SesionEnLista(s) != nullptr; }

bool EsAulaSesionesDia(TTipoVista vista) { return ClaseVista(vista) == kVistaAula; }

// The entity's occupancy of the day: its layers from the day's first cell.
const std::int32_t* OcupacionDia(TTipoVista vista, int entidad, int dia, int franjas) {
  TEntidad* array = ArrayVista(vista);
  if (array == nullptr || entidad < 0 || entidad >= NumEntidadesVista(vista)) return nullptr;
  // The whole day must fit in one layer: with 24 half-slots a day, day 2 starts at cell 48 and
  // needs 72 cells.
  if (dia < 0 || dia >= std::clamp(gNumDias, 0, kMaxDias) || (dia + 1) * franjas > gRanurasMax) return nullptr;
  const std::int32_t* ocupacion = array[entidad].ocupacion;
  return ocupacion == nullptr ? nullptr : ocupacion + dia * franjas;
}

bool CuentaPara(int sesion, const TFiltroMarcos& filtro, int marco) {
  // With a single time frame neither the session's own frame nor the filter is consulted.
  if (!gDosMarcos) return marco == 0;
  return MarcoDeSesion(sesion) == marco && filtro.Ver[marco];
}

}  // namespace

const TSesion* SesionEnLista(int s) {
  return s >= 0 && s <= gUltimaSesion && s < gMaxSesiones ? DameSesion(s) : nullptr;
}

int TSesionesCelda::En(int capa, int franja) const {
  if (capa < 0 || capa >= kCapasCelda || franja < 0 || franja >= kFilasHoras) return kLibre;
  return Sesion[capa][franja];
}

TSesionesCelda RecogeSesionesDia(TTipoVista vista, int entidad, int dia) {
  TSesionesCelda t;
  // The table has no initial values, and 0 would be a valid session, so every entry is set to -1
  // before any early return.
  for (auto& capa : t.Sesion) capa.fill(kLibre);
  const int franjas = std::clamp(gHorasDia, 0, kMaxHorasDia) * 2;
  const std::int32_t* dia0 = OcupacionDia(vista, entidad, dia, franjas);
  if (dia0 == nullptr) return t;
  const int capas = EsAulaSesionesDia(vista) ? kCapasAula : gCapasOcupacion;
  for (int h = 0; h < franjas && h < kFilasHoras; ++h) {
    int n = 0;  // a room's occupants go down to the lowest free layers
    for (int capa = 0; capa < capas; ++capa) {
      // Layers lie gRanurasMax cells apart, so the same half-slot one layer up is that many cells
      // further on.
      const int s = dia0[capa * gRanurasMax + h];
      if (!EsSesion(s)) continue;
      // A room with sessions in layers 0 and 2 gets them in entries 0 and 1; a teacher's or
      // group's session keeps its layer, because that number is its frame.
      t.Sesion[EsAulaSesionesDia(vista) ? n++ : capa][h] = s;
    }
  }
  return t;
}

int MarcoDeSesion(int sesion) {
  const TSesion* s = SesionEnLista(sesion);
  // Any frame value other than 1, and a session outside the list, counts as frame 0.
  return s != nullptr && s->marco == 1 ? 1 : 0;
}

int SesionMostrada(const TSesionesCelda& sesiones, TTipoVista vista, const TFiltroMarcos& filtro, int marco,
                   int franja) {
  std::array<int, kCapasCelda> ocupantes;
  return OcupantesMostrados(sesiones, vista, filtro, marco, franja, ocupantes) > 0 ? ocupantes[0] : kLibre;
}

int OcupantesMostrados(const TSesionesCelda& sesiones, TTipoVista vista, const TFiltroMarcos& filtro, int marco,
                       int franja, std::array<int, kCapasCelda>& ocupantes) {
  ocupantes.fill(kLibre);
  // Also guards the index into filtro.Ver that CuentaPara uses.
  if (marco < 0 || marco >= gCapasOcupacion) return 0;
  if (!EsAulaSesionesDia(vista)) {
    ocupantes[0] = sesiones.En(marco, franja);
    return ocupantes[0] == kLibre ? 0 : 1;
  }
  int n = 0;
  for (int capa = 0; capa < kCapasCelda; ++capa) {
    const int s = sesiones.En(capa, franja);
    if (s == kLibre || !CuentaPara(s, filtro, marco)) continue;
    // Only the n entries already accepted are compared, so the first session of a ring in layer
    // order stands for the others.
    const bool otroDelAnillo =
        std::any_of(ocupantes.begin(), ocupantes.begin() + n, [&](int o) { return MismoAnillo(o, s) != 0; });
    if (!otroDelAnillo) ocupantes[n++] = s;
  }
  return n;
}
