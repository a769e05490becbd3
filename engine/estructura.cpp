/*
 * Adds or removes one hour or one day of the week and carries what is stored by slot to its new
 * place: grids, condition intervals, day cuts, connection cells, sessions and free texts.
 * CambiaEstructura lets CompruebaEstructura refuse a request before anything changes, then stores
 * the new shape in gNumDias and gHorasDia and runs the moves in turn. The moves read positions by
 * the old shape, handed to them as vieja, and NuevaPosicion converts them. What stood in a removed
 * slot is dropped or loses its position. Regenera runs last, over data already in the new shape.
 */
#include "engine/estructura.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/anillos.h"
#include "engine/disgregar.h"
#include "engine/disponibilidad.h"
#include "engine/grupos_usados.h"
#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "engine/regenera.h"

namespace {

constexpr int kMaxHorasEstructura = 20;
constexpr int kMaxDiasEstructura = 7;
constexpr char kCeldaLibreEstructura = '.';
constexpr char kCodigoBloqueEstructura = 'B';        // a condition item whose bounds are counts
constexpr char kSelectorAlternanciaEstructura = 'T'; // a condition item without bounds
constexpr int kLongItemEstructura = 4;

bool EsDeHora(OperacionEstructura op) {
  return op == OperacionEstructura::InsertarHora || op == OperacionEstructura::EliminarHora;
}

FormaSemana NuevaForma(FormaSemana f, OperacionEstructura op) {
  switch (op) {
    case OperacionEstructura::InsertarHora: return {f.dias, f.horas + 1};
    case OperacionEstructura::EliminarHora: return {f.dias, f.horas - 1};
    case OperacionEstructura::InsertarDia: return {f.dias + 1, f.horas};
    case OperacionEstructura::EliminarDia: return {f.dias - 1, f.horas};
  }
  return f;
}

// ---- grids ----

void TrasladaCuadro(char* cuadro, FormaSemana vieja, OperacionEstructura op, int a) {
  std::array<char, kRanurasMax> antes;
  std::memcpy(antes.data(), cuadro, kRanurasMax);
  std::fill(cuadro, cuadro + kRanurasMax, kCeldaLibreEstructura);
  // The bound keeps the loop inside the saved copy. The grid was filled with '.' above, so the
  // cells of an inserted hour or day, and those past the new week, end up free.
  const int semana = std::min(vieja.dias * 2 * vieja.horas, kRanurasMax);
  for (int p = 0; p < semana; ++p)
    if (const auto nueva = NuevaPosicion(vieja, op, a, p)) cuadro[*nueva] = antes[static_cast<std::size_t>(p)];
}

// A record whose ID lies outside its array counts as unused, and its grid and conditions are left
// as they are.
bool EnUsoEstructura(const TEntidad& e, int capacidad) { return e.ID >= 0 && e.ID < capacidad; }

void TrasladaCuadros(FormaSemana vieja, OperacionEstructura op, int a) {
  for (auto [array, capacidad] : {std::pair{gGrupos, gMaxGrupos}, std::pair{gProfes, gMaxProfes},
                                  std::pair{gAulas, gMaxAulas}})
    for (int i = 0; i < capacidad; ++i)
      if (EnUsoEstructura(array[i], capacidad)) TrasladaCuadro(array[i].cuadro, vieja, op, a);
  // The lines' grids are per-slot data too: they move with the rest.
  for (int l = 0; l < gMaxLineas; ++l)
    if (gLineas[l].ID != kVacio) TrasladaCuadro(gLineas[l].cuadro, vieja, op, a);
  LimpiaOcupacion();
}

// ---- the first condition item ----

// Drops item 0 and moves the others down, so the codes still start with
// an item.
void QuitaPrimerItem(char* codigos) {
  // The last byte of the field is neither moved nor written. The four bytes freed behind the moved
  // items become zero, so no second copy of the last item remains.
  std::memmove(codigos, codigos + kLongItemEstructura, kLongCondiciones - 1 - kLongItemEstructura);
  std::memset(codigos + kLongCondiciones - 1 - kLongItemEstructura, 0, kLongItemEstructura);
}

void TrasladaPrimerItem(char* codigos, OperacionEstructura op, int a) {
  if (codigos[0] == '\0' || codigos[0] == kSelectorAlternanciaEstructura || codigos[1] == kCodigoBloqueEstructura) return;
  // A bound is one character, '0' plus a half-slot, and runs on through the character set past 9,
  // so ':' is 10. Inserting hour 2 turns the bounds "48" into "6:".
  const Intervalo viejo{codigos[2] - '0', codigos[3] - '0'};
  const auto nuevo = NuevoIntervalo(op, a, viejo);
  if (!nuevo) return QuitaPrimerItem(codigos);
  codigos[2] = static_cast<char>('0' + nuevo->desde);
  codigos[3] = static_cast<char>('0' + nuevo->hasta);
}

void TrasladaCondiciones(OperacionEstructura op, int a) {
  for (auto [array, capacidad] : {std::pair{gGrupos, gMaxGrupos}, std::pair{gProfes, gMaxProfes},
                                  std::pair{gAulas, gMaxAulas}})
    for (int i = 0; i < capacidad; ++i)
      if (EnUsoEstructura(array[i], capacidad)) TrasladaPrimerItem(array[i].condiciones, op, a);
}

// ---- sessions ----

bool EsMultiple(int i) {
  bool multiple = false;
  // The result is overwritten at each piece, so the walk has to end at the first nonzero offset;
  // the callback asks for that by returning false.
  RecorreAnillo(i, [&](int, const TSesion& m) {
    multiple = DesplazamientoEnAnillo(m) != 0;
    return !multiple;
  });
  return multiple;
}

// Pieces that start exactly at the new hour are split off their ring, so the
// pieces before the new hour stay and those after it move on.
void DisgregaEnLaHora(FormaSemana vieja, int a) {
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& s = gSesiones[i];
    if (s.posicion < 0 || s.linea == kVacio || s.disgregada) continue;
    // Positions are still those of the old week here. With 5 hours and a new hour 2, slot 14
    // matches, as 14 % 10 is 4. An hour added at the end of the day matches nothing, since the
    // remainder stays below 2 * a.
    if (s.posicion % (2 * vieja.horas) != 2 * a || !EsMultiple(i)) continue;
    // A ring that cannot be split would land torn: it is unplaced instead.
    if (DisgregarSesion(i) != ResultadoDisgregar::Disgregada) SacaAnillo(i);
  }
}

void TrasladaCeldasConexion(FormaSemana vieja, OperacionEstructura op, int a) {
  for (int n = 1; n < gMaxConexiones; ++n) {
    const TConexion& c = gConexiones[n];
    for (int f = 0; f < c.filas; ++f)
      for (int col = 0; col < c.columnas; ++col) {
        TCeldaConex* celda = DameCeldaConex(n, f, col);
        // Only a cell that names a line, belongs to no further connection and has a position is
        // moved; in a deleted slot it stays in the table with kSinPosicion.
        if (!celda || celda->linea == kVacio || celda->conexion != kVacio || celda->posicion < 0) continue;
        celda->posicion = NuevaPosicion(vieja, op, a, celda->posicion).value_or(kSinPosicion);
      }
  }
}

void TrasladaSesiones(FormaSemana vieja, OperacionEstructura op, int a) {
  for (int i = 0; i <= gUltimaSesion; ++i) {
    TSesion& s = gSesiones[i];
    if (s.posicion < 0 || s.linea == kVacio) continue;
    // A piece in the deleted hour or day has no new position, and its whole ring is taken out, not
    // that piece alone.
    if (const auto nueva = NuevaPosicion(vieja, op, a, s.posicion))
      s.posicion = *nueva;
    else
      SacaAnillo(i);
  }
}

void TrasladaTextosLibres(FormaSemana vieja, OperacionEstructura op, int a) {
  for (int i = 0; i < gMaxTextosLibres; ++i) {
    TTextoLibre& t = gTextosLibres[i];
    if (t.posicion < 0) continue;
    t.posicion = static_cast<std::int16_t>(NuevaPosicion(vieja, op, a, t.posicion).value_or(kSinPosicion));
  }
}

}  // namespace

// Splits p into day and half-slot by the old day length and joins them by the new one. With 5
// hours a day, deleting hour 2 takes slot 27 (day 2, half-slot 7) to 2 * 8 + 5 = 21, while slots
// 24 and 25 give nullopt.
std::optional<int> NuevaPosicion(FormaSemana vieja, OperacionEstructura op, int a, int p) {
  if (vieja.horas <= 0 || p < 0) return std::nullopt;
  const int filas = 2 * vieja.horas;
  int d = p / filas;
  int h = p % filas;
  switch (op) {
    case OperacionEstructura::InsertarHora:
      if (h >= 2 * a) h += 2;
      break;
    case OperacionEstructura::EliminarHora:
      if (h == 2 * a || h == 2 * a + 1) return std::nullopt;
      if (h > 2 * a) h -= 2;
      break;
    case OperacionEstructura::InsertarDia:
      if (d >= a) ++d;
      break;
    case OperacionEstructura::EliminarDia:
      if (d == a) return std::nullopt;
      if (d > a) --d;
      break;
  }
  const FormaSemana nueva = NuevaForma(vieja, op);
  // A p beyond the old week is still beyond the new one after the shift, and is refused here
  // instead of being given a slot.
  if (d >= nueva.dias || h >= 2 * nueva.horas) return std::nullopt;
  return d * 2 * nueva.horas + h;
}

// Bounds count half-slots within a day, so day operations leave them alone. Inserting hour 2 puts
// the cut at 4: [4, 8) moves to [6, 10), [2, 6) grows to [2, 8), and [2, 4), which ends at the
// cut, stays.
std::optional<Intervalo> NuevoIntervalo(OperacionEstructura op, int a, Intervalo i) {
  const int corte = 2 * a;
  if (op == OperacionEstructura::InsertarHora) {
    if (i.desde >= corte) return Intervalo{i.desde + 2, i.hasta + 2};
    if (i.hasta > corte) return Intervalo{i.desde, i.hasta + 2};
    return i;
  }
  if (op != OperacionEstructura::EliminarHora) return i;
  // [desde, hasta) loses the deleted hour [corte, corte + 2).
  const auto encoge = [corte](int x) { return x < corte ? x : std::max(corte, x - 2); };
  // Deleting hour 2 shrinks [2, 8) to [2, 6) and [5, 7) to [4, 5); [4, 6) becomes empty, so the
  // caller drops the item.
  const Intervalo nuevo{encoge(i.desde), encoge(i.hasta)};
  if (nuevo.desde >= nuevo.hasta) return std::nullopt;
  return nuevo;
}

// Cuts are whole hours, and entries of 0 or less are unused. Those kept are packed to the front
// and the rest zeroed: deleting hour 2 turns 2, 3, 5 into 2, 4. An hour inserted right at a cut
// joins the block before it, because the cut moves on.
void DesplazaCortes(OperacionEstructura op, int a, int* cortes) {
  std::array<int, kNumCortes> nuevos{};
  int n = 0;
  for (int k = 0; k < kNumCortes; ++k) {
    int c = cortes[k];
    if (c <= 0) continue;
    if (op == OperacionEstructura::InsertarHora && c >= a) ++c;
    // A cut at the deleted hour's start stays: the band boundary is still there.
    if (op == OperacionEstructura::EliminarHora && c > a) --c;
    // Deleting hour 0 brings a cut at 1 down to 0, the start of the day, where it divides nothing;
    // a cut that falls on the one before it is dropped too.
    if (c <= 0 || (n > 0 && nuevos[static_cast<std::size_t>(n - 1)] == c)) continue;
    nuevos[static_cast<std::size_t>(n++)] = c;
  }
  std::copy(nuevos.begin(), nuevos.end(), cortes);
}

// Only reads the current shape. An insertion accepts a equal to the count, which appends; a
// deletion needs an existing index. Refusing to delete the only hour or day keeps both counts at 1
// or more, as the divisions by the day length need.
ResultadoEstructura CompruebaEstructura(OperacionEstructura op, int a) {
  const int h = gHorasDia;
  const int d = gNumDias;
  switch (op) {
    case OperacionEstructura::InsertarHora:
      if (h >= kMaxHorasEstructura) return ResultadoEstructura::DemasiadasHoras;
      return a >= 0 && a <= h ? ResultadoEstructura::Hecha : ResultadoEstructura::FueraDeRango;
    case OperacionEstructura::EliminarHora:
      if (a < 0 || a >= h || h > kMaxHorasEstructura) return ResultadoEstructura::FueraDeRango;
      return h <= 1 ? ResultadoEstructura::UnicaHora : ResultadoEstructura::Hecha;
    case OperacionEstructura::InsertarDia:
      if (d >= kMaxDiasEstructura) return ResultadoEstructura::DemasiadosDias;
      return a >= 0 && a <= d ? ResultadoEstructura::Hecha : ResultadoEstructura::FueraDeRango;
    case OperacionEstructura::EliminarDia:
      if (a < 0 || a >= d || d > kMaxDiasEstructura) return ResultadoEstructura::FueraDeRango;
      return d <= 1 ? ResultadoEstructura::UnicoDia : ResultadoEstructura::Hecha;
  }
  return ResultadoEstructura::FueraDeRango;
}

ResultadoEstructura CambiaEstructura(OperacionEstructura op, int a) {
  const ResultadoEstructura r = CompruebaEstructura(op, a);
  if (r != ResultadoEstructura::Hecha) return r;
  // Taken before the globals change, as the moves below can read the stored positions only by the
  // old shape.
  const FormaSemana vieja{gNumDias, gHorasDia};
  const FormaSemana nueva = NuevaForma(vieja, op);
  gNumDias = nueva.dias;
  gHorasDia = nueva.horas;
  TrasladaCuadros(vieja, op, a);
  if (EsDeHora(op)) {
    TrasladaCondiciones(op, a);
    DesplazaCortes(op, a, gCortes);
  }
  // The day's band table (gBandasDia) follows the cuts and the hours per day.
  ReconstruyeBloques();
  // Has to come before TrasladaSesiones: it looks for pieces at 2 * a in the old week, and once
  // moved they would stand two half-slots later.
  if (op == OperacionEstructura::InsertarHora) DisgregaEnLaHora(vieja, a);
  TrasladaCeldasConexion(vieja, op, a);
  TrasladaSesiones(vieja, op, a);
  TrasladaTextosLibres(vieja, op, a);
  Regenera();
  return ResultadoEstructura::Hecha;
}

// A text whose slot was deleted holds kSinPosicion and is no longer counted; without the array the
// count is 0.
int CuentaTextosLibres() {
  if (!gTextosLibres) return 0;
  int n = 0;
  for (int i = 0; i < gMaxTextosLibres; ++i)
    if (gTextosLibres[i].posicion != kSinPosicion) ++n;
  return n;
}
