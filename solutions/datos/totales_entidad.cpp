/*
 * Turns the occupancy layers of one teacher, group or room into totals, daily loads, free hours
 * and table rows. The lookups go through BuscaEnUso, which matches the array pointer with the
 * model's current arrays and gives nothing for a slot not in use, so callers get default results.
 * Entries are found by layer, then day, then half-slot, with MediasDia as the step between days.
 * CuentaDia and CargaDia read each layer by itself, while OcupadasDia merges the layers on the
 * clock of time frame 0, which is why only the free hours take account of overlaps between frames.
 */
#include "solutions/datos/totales_entidad.h"

#include <algorithm>
#include <optional>

#include "engine/cadenas.h"
#include "engine/cargas.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/textoclave.h"

namespace {

constexpr char kLetrasDia[] = "LMXJVSD";
constexpr double kHorasPorMediaTotalesEntidad = 0.5;
// Start of the search for the smallest daily load. It is also the result when the week has no
// days, and no result goes above it.
constexpr int kMenorInicial = 100;
constexpr char kSeparadorMaxMin[] = " / ";
constexpr char kTipoSinCarga = 'G';

struct Clase {
  const TEntidad* array;
  int tipo;  // CargaEntidad's kind
  int capas;
  int cuenta;
  int capacidad;
};

// The arrays are allocated with the model: the kind is found by the
// current ones.
std::optional<Clase> ClaseDe(const TEntidad* array) {
  // Null is turned away before the comparison, since it would match a model array that is itself
  // null.
  if (!array) return std::nullopt;
  const Clase clases[] = {
      {gGrupos, kEntidadGrupo, gCapasOcupacion, gNumGrupos, gMaxGrupos},
      {gProfes, kEntidadProfe, gCapasOcupacion, gNumProfes, gMaxProfes},
      {gAulas, kEntidadAula, kCapasAula, gNumAulas, gMaxAulas},
  };
  for (const Clase& c : clases)
    if (c.array == array) return c;
  return std::nullopt;
}

// The entity's record when it is in use and has its occupancy.
const TEntidad* EnUso(const Clase& c, int indice) {
  // A count above the capacity must not let an index run past the array, so the lower of the two
  // is the limit.
  if (indice < 0 || indice >= std::min(c.cuenta, c.capacidad)) return nullptr;
  const TEntidad& e = c.array[indice];
  if (e.ID == kVacio || !e.ocupacion) return nullptr;
  return &e;
}

// An entity of the array whose record is in use, with its kind.
struct EntidadEnUso {
  Clase clase;
  // Refers to the record inside the model's array, so it must not be kept beyond the life of that
  // array.
  const TEntidad& e;
};
std::optional<EntidadEnUso> BuscaEnUso(const TEntidad* array, int indice) {
  const std::optional<Clase> c = ClaseDe(array);
  const TEntidad* e = c ? EnUso(*c, indice) : nullptr;
  if (!e) return std::nullopt;
  return EntidadEnUso{*c, *e};
}

// Two half-slots per hour: 8 hours give 16, if kFilasHoras allows them. The clamp keeps each
// half-slot index inside the arrays of kFilasHoras entries that OcupadasDia fills.
int MediasDia() { return std::clamp(gHorasDia, 0, kFilasHoras / 2) * 2; }
int Dias() { return std::clamp(gNumDias, 0, 7); }
// With 16 half-slots a day, half-slot 3 of day 2 in layer 1 is entry gRanurasMax + 35.
int Entrada(int capa, int dia, int media) { return capa * gRanurasMax + dia * MediasDia() + media; }

bool EsCorte(int media) {
  // Entries of 0 or less are no break. A break of 4 splits the day before half-slot 8, so 7 ends
  // one band and 8 begins the next.
  for (int corte : gCortes)
    if (corte > 0 && media == 2 * corte) return true;
  return false;
}
bool EmpiezaBanda(int media) { return media == 0 || EsCorte(media); }
bool AcabaBanda(int media) { return media + 1 == MediasDia() || EsCorte(media + 1); }

struct Banda {
  int primera = 0, ultima = -1, ocupadas = 0;
};

// capa points to the start of one layer, not of the day. If a band has half-slots 2, 3 and 6
// occupied, its span is 2 to 6: permanencia grows by 5, colocadas by 3 and huecos by 2.
void CuentaDia(const std::int32_t* capa, int dia, TTotalesEntidad& t) {
  Banda banda;
  for (int k = 0; k < MediasDia(); ++k) {
    // primera starts above every half-slot so that the first occupied one replaces it. ultima
    // stays -1 in a band without sessions, which then adds neither span nor gaps.
    if (EmpiezaBanda(k)) banda = Banda{MediasDia() + 1, -1, 0};
    if (capa[dia * MediasDia() + k] >= 0) {
      banda.primera = std::min(banda.primera, k);
      banda.ultima = std::max(banda.ultima, k);
      ++banda.ocupadas;
      ++t.colocadas;
    }
    if (AcabaBanda(k) && banda.ultima >= 0) {
      const int tramo = banda.ultima - banda.primera + 1;
      t.permanencia += tramo;
      t.huecos += tramo - banda.ocupadas;
    }
  }
}

// The time frame of a session, by its record: 0 or 1.
int MarcoDe(int sesion) {
  // A session without a record counts as being in time frame 0.
  const TSesion* s = DameSesion(sesion);
  return s && s->marco == 1 ? 1 : 0;
}

// The half-rows of day dia of time frame 0 during which some layer holds a
// session.
std::array<bool, kFilasHoras> OcupadasDia(const Clase& c, const TEntidad& e, int dia) {
  std::array<bool, kFilasHoras> ocupadas{};
  for (int capa = 0; capa < c.capas; ++capa) {
    // otra is a half-slot in the session's own time frame and k one of frame 0. Every k is tried,
    // without stopping at the first match, because one half-slot may overlap several of the other
    // frame.
    for (int otra = 0; otra < MediasDia(); ++otra) {
      const int sesion = e.ocupacion[Entrada(capa, dia, otra)];
      if (sesion < 0) continue;
      const int marco = MarcoDe(sesion);
      for (int k = 0; k < MediasDia(); ++k)
        if (!ocupadas[k] && CoincidenHoras(0, k, marco, otra)) ocupadas[k] = true;
    }
  }
  return ocupadas;
}

// Cuts by bytes, which are whole characters in CP1252. A shorter text is kept entire.
std::string CortaTotalesEntidad(std::string_view texto, int ancho) {
  return std::string(texto.substr(0, static_cast<std::size_t>(ancho)));
}

std::string AbrevTotalesEntidad(const TEntidad& e) { return CortaTotalesEntidad(TextoCampo(e.ABREV), kLongAbrev - 1); }
std::string NombreTotalesEntidad(const TEntidad& e) { return CortaTotalesEntidad(TextoCampo(e.NOMBRE), kAnchoNombreInfo); }

std::string Palabra(bool cumple) {
  // The text may lie in this local buffer, so it is returned as a std::string of its own.
  char buffer[kLongMensaje];
  return cumple ? TextoClave("SSi", "Si", buffer) : TextoClave("SNo", "No", buffer);
}

// The load of one day: each session of either time frame once, at its first
// half-slot of the day.
int CargaDia(const TEntidad& e, int dia) {
  int carga = 0;
  for (int capa = 0; capa < gCapasOcupacion; ++capa) {
    // Reset for each layer, so that a session at the start of a layer is not taken for the
    // continuation of the layer before.
    int anterior = kSinPosicion;
    for (int k = 0; k < MediasDia(); ++k) {
      const int sesion = e.ocupacion[Entrada(capa, dia, k)];
      // Entries 5, 5, -1, 7, 7 start two sessions. A session has to fill adjoining half-slots to
      // be counted once.
      const bool empieza = sesion >= 0 && sesion != anterior;
      anterior = sesion;
      const TSesion* s = empieza ? DameSesion(sesion) : nullptr;
      // longitud is the length of the whole session, so it is added at the start only and not at
      // each half-slot.
      if (s && s->tipo != kTipoSinCarga) carga += s->longitud;
    }
  }
  return carga;
}

}  // namespace

TTotalesEntidad TotalesEntidad(const TEntidad* array, int indice) {
  TTotalesEntidad t;
  const std::optional<EntidadEnUso> u = BuscaEnUso(array, indice);
  if (!u) return t;
  // Spans are taken per layer: a day with sessions in two layers adds the permanence and gaps of
  // both.
  for (int capa = 0; capa < u->clase.capas; ++capa)
    for (int dia = 0; dia < Dias(); ++dia) CuentaDia(u->e.ocupacion + capa * gRanurasMax, dia, t);
  // The load is compared with the occupied half-slots: a load of 40 with 36 placed leaves 4.
  t.sinColocar = std::max(CargaEntidad(u->clase.tipo, indice) - t.colocadas, 0);
  return t;
}

bool HoraLibre(const TEntidad* array, int indice, int dia, int hora) {
  const std::optional<EntidadEnUso> u = BuscaEnUso(array, indice);
  // Both halves of the hour must lie within the day: with 16 half-slots, hour 7 uses 14 and 15 and
  // hour 8 is refused.
  if (!u || dia < 0 || dia >= Dias() || hora < 0 || 2 * hora + 1 >= MediasDia()) return false;
  const std::array<bool, kFilasHoras> ocupadas = OcupadasDia(u->clase, u->e, dia);
  return !ocupadas[2 * hora] && !ocupadas[2 * hora + 1];
}

TCargasDia CargasDiaProfesor(int profe) {
  const std::optional<EntidadEnUso> u = BuscaEnUso(gProfes, profe);
  // Gives 0 for both loads, not kMenorInicial.
  if (!u) return {};
  TCargasDia cargas{0, kMenorInicial};
  for (int dia = 0; dia < Dias(); ++dia) {
    const int carga = CargaDia(u->e, dia);
    cargas.mayor = std::max(cargas.mayor, carga);
    cargas.menor = std::min(cargas.menor, carga);
  }
  return cargas;
}

TFilaInfoProf FilaInfoProf(int profe) {
  TFilaInfoProf f;
  // Set before the lookup, so the row of a slot not in use still has its number.
  f.NUM = profe + 1;
  const std::optional<EntidadEnUso> u = BuscaEnUso(gProfes, profe);
  if (!u) return f;
  const TEntidad& e = u->e;
  f.PROF = AbrevTotalesEntidad(e);
  f.NOMPROF = NombreTotalesEntidad(e);
  const TTotalesEntidad t = TotalesEntidad(gProfes, profe);
  f.PUESTAS = t.colocadas * kHorasPorMediaTotalesEntidad;
  f.SINPONER = t.sinColocar * kHorasPorMediaTotalesEntidad;
  f.HUECOS = t.huecos * kHorasPorMediaTotalesEntidad;
  f.PERMANEN = t.permanencia * kHorasPorMediaTotalesEntidad;
  // The halving drops an odd half-slot: 5 days of 8 hours with a permanence of 25 give 40 - 12 =
  // 28.
  f.HDISPEXT = gNumDias * gHorasDia - t.permanencia / 2;
  const TCargasDia cargas = CargasDiaProfesor(profe);
  // The record's limits are in hours and the loads in half-slots, hence the doubling: a MAXALUM of
  // 6 admits a largest day of 12. MAXALUM serves here as the daily maximum.
  f.MAXMIN = CortaTotalesEntidad(Palabra(cargas.mayor <= e.MAXALUM * 2) + kSeparadorMaxMin + Palabra(cargas.menor >= e.MINHDIA * 2),
                   kAnchoMaxMin);
  return f;
}

TFilaDisp FilaDisp(const TEntidad* array, int indice) {
  TFilaDisp f;
  f.NUM = indice + 1;
  const std::optional<EntidadEnUso> u = BuscaEnUso(array, indice);
  if (!u) return f;
  f.ABREV = AbrevTotalesEntidad(u->e);
  f.NOMBRE = NombreTotalesEntidad(u->e);
  // Keeps h inside both the day and the row of libre. Hours past the end of the day stay false,
  // that is, not free.
  const int horas = std::min(MediasDia() / 2, kHorasDisp);
  for (int dia = 0; dia < Dias(); ++dia) {
    const std::array<bool, kFilasHoras> ocupadas = OcupadasDia(u->clase, u->e, dia);
    for (int h = 0; h < horas; ++h) f.libre[dia][h] = !ocupadas[2 * h] && !ocupadas[2 * h + 1];
  }
  return f;
}

std::string CampoDiaHora(int dia, int hora) {
  // The day indexes kLetrasDia, so it is checked first: day 4 and hour 8 give "V8". The hour is
  // written as given.
  if (dia < 0 || dia >= kDiasDisp) return {};
  return std::string(1, kLetrasDia[dia]) + std::to_string(hora);
}
