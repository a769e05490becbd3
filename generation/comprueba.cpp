#include "generation/comprueba.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/ambito.h"
#include "engine/cargas.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "generation/acceso_modelo.h"
#include "generation/ajustes.h"
#include "generation/tablas_generador.h"

namespace {

using namespace gen;

constexpr char kObligatoria = 'o';
constexpr char kNoPreferida = 'p';
constexpr char kProhibida = 'x';
constexpr char kProhibidaSiempre = 'z';
constexpr int kPesoNeutro = 3;
constexpr int kSinPonderacion = 2;
constexpr int kQuintos = 5;
constexpr int kHuecosPorNivel = 4;

// ---- spans ----

struct Tramo_ {
  int inicio = 0;  // first half-slot
  int largo = 0;   // half-slots
  int dia = 0;
  int media = 0;   // half of the day of the first half-slot
};

// The span of member m for ring slot s; false when it leaves the week.
bool TramoDe(const TSesion& m, int s, Tramo_& t) {
  if (s < 0 || MediasDia() <= 0) return false;
  t.inicio = s + m.desplBloque * Paso();
  t.largo = Tramo(m);
  if (t.inicio < 0 || t.largo < 0 || t.inicio + t.largo > RanurasSemana()) return false;
  t.dia = t.inicio / MediasDia();
  t.media = t.inicio % MediasDia();
  return true;
}

// ---- CompruebaPreferencias ----

// The grids the test compares with: the line's grid with its conditions
// applied, and each entity's grid with its own conditions written over it.
// They are made of data a search does not change, so inside a search scope
// or a run's walk (AmbitoCuadros) each is worked out once and kept, by the address of the record it comes
// from, in a small table of its kind (one per kind, so that the four grids
// of one test never push each other out); outside a scope it is worked out
// every time.
struct CuadroGuardado {
  std::uint64_t ambito = 0;
  const void* fuente = nullptr;
  TCuadroPref cuadro;
};
constexpr std::size_t kCuadrosPorClase = kRecordadosPorAmbito;
using CuadrosGuardados = std::array<CuadroGuardado, kCuadrosPorClase>;
enum ClaseCuadro : std::size_t { kCuadroLinea, kCuadroGrupo, kCuadroProfe, kCuadroAula, kClasesCuadro };
using TodosLosCuadros = std::array<CuadrosGuardados, kClasesCuadro>;

// Each thread that tests preferences keeps its own grids, made on its first
// test: most threads of the program never test one.
TodosLosCuadros& CuadrosGuardadosDelHilo() {
  thread_local std::unique_ptr<TodosLosCuadros> cuadros;
  if (!cuadros) cuadros = std::make_unique<TodosLosCuadros>();
  return *cuadros;
}

template <typename Prepara>
const char* Preparado(ClaseCuadro clase, const void* fuente, TCuadroPref& local, Prepara prepara) {
  const std::uint64_t ambito = AmbitoCuadros();
  if (ambito == 0) {
    prepara(local);
    return local;
  }
  const auto direccion = reinterpret_cast<std::uintptr_t>(fuente);
  CuadroGuardado& g = CuadrosGuardadosDelHilo()[clase][CasillaDe(direccion, kCuadrosPorClase)];
  if (g.ambito != ambito || g.fuente != fuente) {
    prepara(g.cuadro);
    g.ambito = ambito;
    g.fuente = fuente;
  }
  return g.cuadro;
}

const char* CuadroDeLinea(const TLineaAsig& l, TCuadroPref& local) {
  return Preparado(kCuadroLinea, &l, local, [&l](TCuadroPref& c) {
    std::memcpy(c, l.cuadro, sizeof c);
    AplicaCondiciones(c, l.condiciones, kFundeFuerza);
  });
}

const char* CuadroDeEntidad(ClaseCuadro clase, const TEntidad& e, TCuadroPref& local) {
  return Preparado(clase, &e, local, [&e](TCuadroPref& c) {
    std::memcpy(c, e.cuadro, sizeof c);
    ExpandeCondiciones(c, e.condiciones, 1);
  });
}

// The grids of the line and its three entities.
struct Cuadros {
  const char* linea = nullptr;
  std::array<const char*, 3> entidad{};
  std::array<TEntidad*, 3> quien{};
  // Where the grids are made outside a search scope.
  TCuadroPref propioLinea;
  std::array<TCuadroPref, 3> propioEntidad;
};

void PreparaCuadros(const TSesion& m, const TLineaAsig& l, Cuadros& c) {
  constexpr std::array<ClaseCuadro, 3> kClases{kCuadroGrupo, kCuadroProfe, kCuadroAula};
  c.linea = CuadroDeLinea(l, c.propioLinea);
  c.quien = {GrupoEnUso(GrupSesion(m)), ProfeEnUso(ProfSesion(m)), AulaEnUso(AulaSesion(m))};
  for (std::size_t k = 0; k < c.quien.size(); ++k)
    if (c.quien[k]) c.entidad[k] = CuadroDeEntidad(kClases[k], *c.quien[k], c.propioEntidad[k]);
}

// Whether some cell of the span is above tope, in the line grid (tope
// linea) or an entity grid (tope entidad).
bool AlgunaPorEncima(const Cuadros& c, const Tramo_& t, char topeLinea, char topeEntidad) {
  for (int x = t.inicio; x < t.inicio + t.largo; ++x) {
    if (c.linea[x] > topeLinea) return true;
    for (std::size_t k = 0; k < c.quien.size(); ++k)
      if (c.quien[k] && c.entidad[k][x] > topeEntidad) return true;
  }
  return false;
}

bool AlgunaObligatoria(const Cuadros& c, const Tramo_& t) {
  for (int x = t.inicio; x < t.inicio + t.largo; ++x) {
    if (c.linea[x] == kObligatoria) return true;
    for (std::size_t k = 0; k < c.quien.size(); ++k)
      if (c.quien[k] && c.entidad[k][x] == kObligatoria) return true;
  }
  return false;
}

bool MacrosEntidadesFallan(const Cuadros& c, int ranura, char minima) {
  for (TEntidad* e : c.quien)
    if (e && CompruebaMacros(e->ocupacion, e->condiciones, ranura, minima) > 0) return true;
  return false;
}

// The macro conditions at strictness minima: the entities' at every
// half-slot of the span (or only at its start), the line's at its start.
bool MacrosFallan(const TSesion& m, const TLineaAsig& l, const Cuadros& c, const Tramo_& t,
                  char minima, bool todoElTramo) {
  const int fin = todoElTramo ? t.inicio + t.largo : t.inicio + 1;
  for (int x = t.inicio; x < fin; ++x)
    if (MacrosEntidadesFallan(c, x, minima)) return true;
  return CompruebaMacrosSesion(&m, l.condiciones, t.inicio, minima) > 0;
}

// ---- CompruebaContiguidad ----

// The half-slots of one day as the bits of a word (a day has at most 40).
using Medias = std::uint64_t;
static_assert(2 * kMaxHorasDia <= 64);

// The half-slots [desde, hasta) of a day.
constexpr Medias Bits(int desde, int hasta) {
  if (hasta <= desde) return 0;
  const Medias hastaBits = hasta >= 64 ? ~Medias{0} : (Medias{1} << hasta) - 1;
  return hastaBits & ~((Medias{1} << desde) - 1);
}

// The bands of a day: from 0, from each doubled break inside the day in
// ascending order, to the day's end. Every half-slot of the day that is a
// break starts a band, whatever the order of the breaks.
struct Bandas {
  std::array<Medias, kNumCortes + 1> banda{};
  int cuenta = 0;
};

Bandas BandasDelDia() {
  const int fin = MediasDia();
  Medias cortes = 0;
  for (int c : gCortes)
    if (c > 0 && 2 * c < fin) cortes |= Medias{1} << (2 * c);
  Bandas b;
  int desde = 0;
  for (; cortes != 0; cortes &= cortes - 1) {
    const int corte = std::countr_zero(cortes);
    b.banda[static_cast<std::size_t>(b.cuenta++)] = Bits(desde, corte);
    desde = corte;
  }
  b.banda[static_cast<std::size_t>(b.cuenta++)] = Bits(desde, fin);
  return b;
}

// The half-slots of the span that fall on the day.
Medias TramoEnElDia(const Tramo_& t, int dia) {
  const int base = dia * MediasDia();
  return Bits(std::max(t.inicio, base) - base, std::min(t.inicio + t.largo, base + MediasDia()) - base);
}

struct CuentaDia {
  int huecos = 0;    // per band with an occupied half-slot, its stretch minus its occupied half-slots
  int ocupadas = 0;  // occupied half-slots of the day (the bands cover the whole day)
};

CuentaDia CuentaElDia(Medias ocupadas, const Bandas& b) {
  CuentaDia c;
  for (int k = 0; k < b.cuenta; ++k) {
    const Medias en = ocupadas & b.banda[static_cast<std::size_t>(k)];
    if (en == 0) continue;
    const int primera = std::countr_zero(en);
    const int ultima = 63 - std::countl_zero(en);
    const int n = std::popcount(en);
    c.huecos += ultima - primera + 1 - n;
    c.ocupadas += n;
  }
  return c;
}

// A teacher's layer 0, day by day, and the count of each day as it is.
struct SemanaProfe {
  bool hecha = false;
  std::array<Medias, kMaxDiasSemana> ocupadas{};
  std::array<CuentaDia, kMaxDiasSemana> cuentas{};

  void Lee(const std::int32_t* ocupacion, const Bandas& b) {
    const int medias = MediasDia();
    for (int d = 0; d < Dias(); ++d) {
      const std::int32_t* dia = ocupacion + d * medias;
      Medias m = 0;
      for (int x = 0; x < medias; ++x) m |= Medias{dia[x] != kSinPosicion} << x;
      ocupadas[static_cast<std::size_t>(d)] = m;
      cuentas[static_cast<std::size_t>(d)] = CuentaElDia(m, b);
    }
    hecha = true;
  }
};

// Inside a search scope a teacher's week is read once while the occupancy
// stays as it was: the search tests ring after ring against the same weeks.
constinit thread_local RecuerdoOcupacion<const std::int32_t*, SemanaProfe> gSemanasProfe;

const SemanaProfe& SemanaDe(const std::int32_t* ocupacion, const Bandas& b, SemanaProfe& propia) {
  SemanaProfe* recordada = gSemanasProfe.Para(ocupacion, reinterpret_cast<std::uintptr_t>(ocupacion) / kCeldasPersona);
  SemanaProfe& s = recordada ? *recordada : propia;
  if (!s.hecha) s.Lee(ocupacion, b);
  return s;
}

// Whether the band that holds the span's start holds another class of the
// teacher on that day.
bool BandaConOtraClase(const SemanaProfe& semana, const Bandas& b, const Tramo_& t) {
  const Medias inicio = Medias{1} << t.media;
  for (int k = 0; k < b.cuenta; ++k) {
    const Medias banda = b.banda[static_cast<std::size_t>(k)];
    if ((banda & inicio) == 0) continue;
    if ((semana.ocupadas[static_cast<std::size_t>(t.dia)] & ~TramoEnElDia(t, t.dia) & banda) != 0) return true;
  }
  return false;
}

int CargaProfe(int p) {
  if (!gCargaProfes || p < 0 || p >= gNumProfes + kRegistrosReserva) return 0;
  return gCargaProfes[p];
}

int ContiguidadProfe(const TSesion& m, const Tramo_& t, int nivel) {
  const int p = ProfSesion(m);
  TEntidad* profe = ProfeEnUso(p);
  if (!profe || !profe->ocupacion) return 1;
  const Bandas b = BandasDelDia();
  SemanaProfe propia;
  const SemanaProfe& semana = SemanaDe(profe->ocupacion, b, propia);
  if (semana.cuentas[static_cast<std::size_t>(t.dia)].ocupadas == 0) return 1;
  // Before: the gaps of every day as it is (G0 is the span's day's share).
  // After: a day the span does not reach counts as before.
  int g1 = 0, gb = 0, o = 0;
  for (int d = 0; d < Dias(); ++d) {
    const auto dia = static_cast<std::size_t>(d);
    const Medias tramo = TramoEnElDia(t, d);
    const CuentaDia c = tramo != 0 ? CuentaElDia(semana.ocupadas[dia] | tramo, b) : semana.cuentas[dia];
    g1 += c.huecos;
    o += c.ocupadas;
    gb += semana.cuentas[dia].huecos;
  }
  if (!BandaConOtraClase(semana, b, t)) return 0;
  if (nivel == kContiguidadSinHuecos && g1 > 0) return 0;
  int r = 1;
  if (CargaProfe(p) - o < (gContiguidadDesde - nivel) * kHuecosPorNivel + g1) r = 0;
  if (nivel == 2 && g1 < gb) return 1;
  if (nivel == 1 && g1 <= gb) return 1;
  return r;
}

// An odd span must close a half hour the group has open on one side.
int ContiguidadImpar(const TSesion& m, const Tramo_& t) {
  TEntidad* grupo = GrupoEnUso(GrupSesion(m));
  if (!grupo || !grupo->ocupacion) return 0;
  const std::int32_t* o = grupo->ocupacion;
  const int fin = t.inicio + t.largo;
  const bool antes = t.media % 2 == 1 && o[t.inicio - 1] != kSinPosicion && o[t.inicio] == kSinPosicion;
  const bool despues = (t.media + t.largo) % 2 == 1 && o[fin] != kSinPosicion &&
                       o[fin - 1] == kSinPosicion;
  return antes || despues ? 1 : 0;
}

// ---- CompruebaMinimoSesiones ----

constexpr int kMaxDias = kMaxDiasSemana;

struct HorasProfe {
  std::array<int, kMaxDias> horas{}, sesiones{};
  int horasSemana = 0;
};

HorasProfe CuentaHoras(const TEntidad& profe) {
  HorasProfe h;
  const int dias = Dias();
  for (int d = 0; d < dias; ++d)
    for (int x = d * MediasDia(); x < (d + 1) * MediasDia(); x += Paso()) {
      const TSesion* o = Sesion(profe.ocupacion[x]);
      if (!o || o->tipo == 'G') continue;
      h.horas[static_cast<std::size_t>(d)] += o->longitud;
      h.horasSemana += o->longitud;
      ++h.sesiones[static_cast<std::size_t>(d)];
    }
  return h;
}

// Both caches hold what the still data give, so whichever thread fills an
// entry first writes the value any other would.
int CargaCacheada(int p) {
  std::atomic_ref<int> carga(gCacheCargaProf[p]);
  if (carga.load(std::memory_order_relaxed) < 0) carga.store(CargaProfesor(p), std::memory_order_relaxed);
  return carga.load(std::memory_order_relaxed);
}

// Days on which the teacher has fewer usable half-slots than the minimum.
int DiasSinMinimo(int p, int minimo) {
  std::atomic_ref<int> cache(gCacheDiasSinMinimo[p]);
  if (const int dias = cache.load(std::memory_order_relaxed); dias >= 0) return dias;
  TCuadroPref cuadro;
  std::memset(cuadro, '.', sizeof cuadro);
  FundeCuadro(cuadro, gProfes[p].cuadro, kFundeFuerza);
  AplicaCondiciones(cuadro, gProfes[p].condiciones, kFundeFuerza);
  int dias = 0;
  for (int d = 0; d < Dias(); ++d) {
    int libres = 0;
    for (int x = d * MediasDia(); x < (d + 1) * MediasDia(); ++x)
      libres += cuadro[x] != kProhibida && cuadro[x] != kProhibidaSiempre ? 1 : 0;
    dias += libres < minimo ? 1 : 0;
  }
  cache.store(dias, std::memory_order_relaxed);
  return dias;
}

// ---- CompruebaPonderacion ----

int Peso(int asig) {
  if (!gNomAsig || asig < 0 || asig >= gMaxNomAsig) return 0;
  return gNomAsig[asig].POND;
}

int PesoOcupante(const std::int32_t* ocupacion, int x) {
  const TSesion* o = Sesion(ocupacion[x]);
  return o ? Peso(o->asig) : -1;
}

// Whether a neighbour of the span in layer 0 is as heavy (or light) as w.
bool VecinoIgual(const std::int32_t* ocupacion, const Tramo_& t, int w) {
  const int fin = t.media + t.largo;
  std::array<int, 2> pesos{-1, -1};
  if (t.media > 0) pesos[0] = PesoOcupante(ocupacion, t.inicio - 1);
  if (fin < MediasDia()) pesos[1] = PesoOcupante(ocupacion, t.inicio + t.largo);
  for (int p : pesos) {
    if (p < 0) continue;
    if ((w > kPesoNeutro && p > kPesoNeutro) || (w < kPesoNeutro && p < kPesoNeutro)) return true;
  }
  return false;
}

// A group's day as the weighting test reads it: the weights of the subjects
// in both layers, and twice its cells below 'x'. Inside a search scope each
// day is read once while the occupancy stays as it was.
struct DiasPonderados {
  std::uint8_t vistos = 0;  // one bit per day
  std::array<int, kMaxDiasSemana> suma{}, admite{};
};
static_assert(kMaxDiasSemana <= 8);
constinit thread_local RecuerdoOcupacion<const std::int32_t*, DiasPonderados> gGruposPonderados;

void PonderaDia(const TEntidad& grupo, int dia, int& suma, int& admite) {
  suma = admite = 0;
  for (int x = dia * MediasDia(); x < (dia + 1) * MediasDia(); ++x) {
    for (int capa = 0; capa < gCapasOcupacion; ++capa) {
      const TSesion* o = Sesion(Ocupante(grupo.ocupacion, gCapasOcupacion, capa, x));
      if (o) suma += Peso(o->asig);
    }
    admite += grupo.cuadro[x] < kProhibida ? 2 : 0;
  }
}

void DiaPonderado(const TEntidad& grupo, int dia, int& suma, int& admite) {
  const auto hash = reinterpret_cast<std::uintptr_t>(grupo.ocupacion) / kCeldasPersona;
  DiasPonderados* d = gGruposPonderados.Para(grupo.ocupacion, hash);
  if (!d) {
    PonderaDia(grupo, dia, suma, admite);
    return;
  }
  const auto i = static_cast<std::size_t>(dia);
  const auto bit = static_cast<std::uint8_t>(1u << dia);
  if (!(d->vistos & bit)) {
    PonderaDia(grupo, dia, d->suma[i], d->admite[i]);
    d->vistos |= bit;
  }
  suma = d->suma[i];
  admite = d->admite[i];
}

// Where in the day the subject's weight lets it go.
bool SitioPermitido(int w, int h, int tope, const std::int32_t* ocupacion, const Tramo_& t) {
  const int dia = MediasDia();
  switch (gPonderacionAlta) {
    case kPonderacionPrincipio:
      return !((w > kPesoNeutro && h > tope) || (w < kPesoNeutro && h < tope));
    case kPonderacionFinal:
      return !((w > kPesoNeutro && h < dia - tope) || (w < kPesoNeutro && h > dia - tope));
    case kPonderacionAlterna:
      return !VecinoIgual(ocupacion, t, w);
    default:
      return true;
  }
}

}  // namespace

int CompruebaPreferencias(int q, int s, int nivel) {
  const TSesion* m = Sesion(q);
  if (!m) return 1;
  const TLineaAsig* l = DameLinea(m->linea);
  Tramo_ t;
  if (!l || !TramoDe(*m, s, t)) return 0;
  Cuadros c;
  PreparaCuadros(*m, *l, c);
  if (!gProhibiciones || gGeneracionAvanzada) {
    if (AlgunaPorEncima(c, t, kProhibida, kProhibida)) return 0;
    return MacrosFallan(*m, *l, c, t, kProhibidaSiempre, false) ? 0 : 1;
  }
  const bool obligatoria = AlgunaObligatoria(c, t);
  const char tope = nivel == 0 ? kNoPreferida : kObligatoria;
  const char minima = nivel == 0 ? kProhibida : kNoPreferida;
  if (AlgunaPorEncima(c, t, tope, tope)) return 0;
  if (MacrosFallan(*m, *l, c, t, minima, true)) return 0;
  return obligatoria ? 2 : 1;
}

int CompruebaContiguidad(int q, int s, int nivel) {
  const TSesion* m = Sesion(q);
  if (!m || nivel == 0) return 1;
  Tramo_ t;
  if (!TramoDe(*m, s, t)) return 0;
  if (t.largo == 0) return 1;
  int r = ContiguidadProfe(*m, t, nivel);
  if (t.largo % 2 == 1 && EsClave(m->grupo)) r = ContiguidadImpar(*m, t);
  return r;
}

int CompruebaMinimoSesiones(int profe, int q, int s, int nivel) {
  if (nivel == 0 || MediasDia() <= 0) return 1;
  const TSesion* m = Sesion(q);
  if (s >= 0 && !m) return 1;
  if (m && m->desplSegmento != 0) return 1;
  if (m && s >= 0) s += m->desplBloque * Paso();
  const int p = profe != -1 && profe != kVacio ? profe : (m ? ProfSesion(*m) : kVacio);
  TEntidad* e = ProfeEnUso(p);
  if (!e || !e->ocupacion || p >= gMaxProfes) return 1;
  const int paso = Paso();
  const int maximo = e->MAXHDIA() * paso;
  const int minimo = e->MINHDIA * paso;
  HorasProfe h = CuentaHoras(*e);
  const int dia = s >= 0 ? s / MediasDia() : -1;
  if (dia >= Dias()) return 1;
  const auto d = static_cast<std::size_t>(std::max(dia, 0));
  if (dia >= 0 && m->tipo != 'G') {
    h.horas[d] += m->longitud;
    ++h.sesiones[d];
  }
  if (dia < 0) {
    for (int x = 0; x < Dias(); ++x)
      if (h.sesiones[static_cast<std::size_t>(x)] > 1 && h.horas[static_cast<std::size_t>(x)] > maximo)
        return 0;
  } else {
    if (h.sesiones[d] >= 2 && h.horas[d] > maximo) return 0;
    if (h.horas[d] <= minimo || h.sesiones[d] == 0) return 1;
  }
  const int carga = CargaCacheada(p);
  if (carga < Dias() * minimo) return 1;
  int restantes = Dias() - DiasSinMinimo(p, minimo);
  for (int x = 0; x < Dias(); ++x)
    restantes -= h.horas[static_cast<std::size_t>(x)] >= minimo ? 1 : 0;
  if (restantes < 1) return 1;
  return (carga - h.horasSemana) / restantes < minimo ? 0 : 1;
}

int CompruebaPonderacion(int q, int s, int nivel) {
  const TSesion* m = Sesion(q);
  if (!m || nivel == 0) return 1;
  TEntidad* grupo = GrupoEnUso(m->grupo);
  if (!grupo || !grupo->ocupacion || !gPonderacionGrupos) return 1;
  if (m->grupo >= gNumGrupos + kRegistrosReserva) return 1;
  const int pond = gPonderacionGrupos[m->grupo];
  if (pond == kSinPonderacion) return 1;
  Tramo_ t;
  if (!TramoDe(*m, s, t)) return 0;
  const int w = Peso(m->asig);
  int suma = 0, admite = 0;
  DiaPonderado(*grupo, t.dia, suma, admite);
  if (pond * admite < w * t.largo + suma) return 0;
  int tope = pond * 2 * gHorasDia / kQuintos;
  if (tope == 0) tope = gHorasDia;
  return SitioPermitido(w, t.media, tope, grupo->ocupacion, t) ? 1 : 0;
}
