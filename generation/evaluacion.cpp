#include "generation/evaluacion.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "engine/ambito.h"
#include "engine/anillos_ambito.h"
#include "engine/cadenas.h"
#include "engine/cargas.h"
#include "engine/claves.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "engine/numerar.h"
#include "engine/ocupacion.h"
#include "generation/acceso_modelo.h"
#include "generation/ajustes.h"
#include "generation/aulas.h"
#include "generation/azar.h"
#include "generation/bucles.h"
#include "generation/comprueba.h"
#include "generation/fallos.h"
#include "generation/tablas_generador.h"

std::int8_t gNivelMinimoActual = 0;
long long gEvaluacionesCasilla = 0;

namespace {

// Set while this thread evaluates ahead of the search (adelanto.h).
thread_local EfectosDiferidos* gDiferidos = nullptr;

// An evaluation made ahead whose answer nobody will read.
bool Abandonada() {
  return gDiferidos && gDiferidos->abandonada && gDiferidos->abandonada->load(std::memory_order_relaxed);
}

using namespace gen;

constexpr int kLibreEvaluacion = kSinPosicion;
constexpr int kMaxOcupantesAula = 100;
constexpr int kPesoPorMiembro = 10;
constexpr int kPesoTope = 100;
constexpr int kNumAbrevAulaEvaluacion = 5;
constexpr char kTipoGrupo = 'G';
constexpr char kTipoBloque = 'B';

bool EsTipoG(const TSesion& s) { return s.tipo == kTipoGrupo; }

// ---- the displacement list ----

int Listados(const int* lista) {
  int n = 0;
  while (n < kMaxDesplazados && lista[n] != kLibreEvaluacion) ++n;
  return n;
}

int Miembros(int a) {
  // A room's occupants are weighed by their ring's size at every slot; a
  // search scope keeps it.
  if (const auto kept = MiembrosDelAnillo(a)) return *kept;
  int n = 0;
  RecorreAnillo(a, [&](int, const TSesion&) {
    ++n;
    return true;
  });
  return n;
}

// ---- what a member occupies ----

struct Ocupaciones {
  std::int32_t* grupo = nullptr;
  std::int32_t* profe = nullptr;
  std::int32_t* aula = nullptr;
  TEntidad* registroAula = nullptr;
};

Ocupaciones OcupacionesDe(const TSesion& q) {
  Ocupaciones o;
  o.grupo = Ocupacion(GrupoEnUso(GrupSesion(q)));
  o.profe = Ocupacion(ProfeEnUso(ProfSesion(q)));
  o.registroAula = AulaEnUso(AulaSesion(q));
  o.aula = Ocupacion(o.registroAula);
  return o;
}

// The member under test at one candidate slot.
struct Caso {
  int q;
  TSesion* m;
  int* lista;
  int preferencias;
  int p, largo, h, dia0;
  Ocupaciones oc;
  int desplazado = 0;  // displaced time D
  // The shape of the week, read once.
  int medias = MediasDia();
  int paso = Paso();
  int InicioDia() const { return dia0 * medias; }
  int FinDia() const { return InicioDia() + medias; }
};

// The cells of one layer of an occupancy, or null. The slots the tests read
// lie in the used week, which the layer holds.
const std::int32_t* CapaDe(const std::int32_t* ocupacion, int capa) {
  return ocupacion ? ocupacion + capa * gRanurasMax : nullptr;
}

// A listed occupant: fixed or trial-marked blocks the slot; otherwise its
// ring joins the list. -1 blocked, else AnadeConflicto's answer.
int Lista(Caso& c, int ocupante) {
  const TSesion* o = Sesion(ocupante);
  if (!o) return 0;
  if (EsFijaOMarcada(*o)) return -1;
  return AnadeConflicto(c.lista, ocupante);
}

// ---- the steps of RecogeConflictos ----

bool SinReasignarConReal(int reasig, int asignado) { return !EsClave(reasig) && EsClave(asignado); }

bool EquivalenteYaAhi(const Caso& c) {
  const TSesion& q = *c.m;
  if (EsTipoG(q)) return false;
  if (!SinReasignarConReal(q.grupoReasig, q.grupo) && !SinReasignarConReal(q.profeReasig, q.profe) &&
      !SinReasignarConReal(q.aulaReasig, q.aula))
    return false;
  const std::array<std::pair<std::int32_t*, int>, 3> arrays{
      {{c.oc.grupo, gCapasOcupacion}, {c.oc.profe, gCapasOcupacion}, {c.oc.aula, kCapasAula}}};
  for (const auto& [ocupacion, capas] : arrays)
    for (int capa = 0; capa < gCapasOcupacion; ++capa) {
      const int o = Ocupante(ocupacion, capas, capa, c.p);
      const TSesion* so = Sesion(o);
      if (so && AnillosEquivalentes(o, c.q) && so->desplSegmento == q.desplSegmento) return true;
    }
  return false;
}

// The doubled breaks, when they are valid (the first k positive, the rest 0).
struct Cortes {
  std::array<int, kNumCortes> c{};
  int cuenta = 0;
  bool validos = false;
};

Cortes LeeCortes() {
  Cortes k;
  int i = 0;
  while (i < kNumCortes && gCortes[i] > 0) {
    k.c[static_cast<std::size_t>(i)] = 2 * gCortes[i];
    ++i;
  }
  k.cuenta = i;
  k.validos = std::all_of(gCortes + i, gCortes + kNumCortes, [](int v) { return v == 0; });
  return k;
}

// Band bounds: [limite(j), limite(j + 1)), j = 0..cuenta.
int Limite(const Cortes& k, int j) {
  if (j == 0) return 0;
  if (j > k.cuenta) return MediasDia();
  return k.c[static_cast<std::size_t>(j - 1)];
}

bool CruzaCorte(const Caso& c, const Cortes& k) {
  if (!k.validos) return false;
  bool cabe = false;
  for (int j = 0; j <= k.cuenta; ++j) cabe = cabe || c.largo <= Limite(k, j + 1) - Limite(k, j);
  if (!cabe) return false;
  for (int j = 0; j < k.cuenta; ++j) {
    const int b = k.c[static_cast<std::size_t>(j)];
    if (c.h < b && b < c.h + c.largo) return true;
  }
  return false;
}

// Classes of the same teacher in another building within the band of the span.
int CambioEdificio(Caso& c, const Cortes& k) {
  const TSesion& q = *c.m;
  const TLineaAsig* l = DameLinea(q.linea);
  if (!gCambioEdificioCortes || !l || l->EDIFICIO == 0 || !EsClave(q.profe) || EsClave(q.profeReasig) ||
      !k.validos)
    return 0;
  std::int32_t* profe = Ocupacion(ProfeEnUso(q.profe));
  if (!profe) return 0;
  for (int j = 0; j <= k.cuenta; ++j) {
    if (c.h < Limite(k, j) || c.h >= Limite(k, j + 1)) continue;
    const int base = (c.p / MediasDia()) * MediasDia();
    for (int x = Limite(k, j); x < Limite(k, j + 1); x += Paso()) {
      const int o = Ocupante(profe, gCapasOcupacion, 0, base + x);
      const TSesion* so = Sesion(o);
      if (!so || so->profe != q.profe || so->edificio == 0 || so->edificio == l->EDIFICIO) continue;
      if (Lista(c, o) < 0) return kBloqueada;
    }
  }
  return 0;
}

bool MismaAsignatura(const TSesion& q, int ocupante) {
  // A kept ring's members of q's subject and group are one run of its
  // sorted triples; a type 'G' q needs one of them not of type 'G'.
  if (const auto kept = AsignaturasDelAnillo(ocupante)) {
    const auto mismas = std::equal_range(kept->begin(), kept->end(), AsignaturaGrupo{q.asig, q.grupo, 0},
                                         [](const AsignaturaGrupo& x, const AsignaturaGrupo& y) {
                                           return std::tie(x.asig, x.grupo) < std::tie(y.asig, y.grupo);
                                         });
    const auto noG = [](const AsignaturaGrupo& m) { return m.tipo != kTipoGrupo; };
    return EsTipoG(q) ? std::any_of(mismas.first, mismas.second, noG) : mismas.first != mismas.second;
  }
  bool misma = false;
  RecorreAnillo(ocupante, [&](int, const TSesion& m) {
    misma = m.asig == q.asig && m.grupo == q.grupo && !(EsTipoG(q) && EsTipoG(m));
    return !misma;
  });
  return misma;
}

// The groups' occupancies and the subject the same-subject test looks for.
struct ClaveMismaAsignatura {
  const std::int32_t* reasignado = nullptr;
  const std::int32_t* asignado = nullptr;
  int asig = 0, grupo = 0;
  bool tipoG = false;
  bool operator==(const ClaveMismaAsignatura&) const = default;
};

// The first occupant of day0 in the groups' occupancies whose ring holds the
// member's subject and group, or -1.
int PrimeraDeLaAsignatura(const Caso& c, const ClaveMismaAsignatura& clave) {
  const TSesion& q = *c.m;
  const std::int32_t* reasignado = clave.reasignado;
  const std::int32_t* asignado = clave.asignado;
  // At each half-slot: both layers of the reassigned group's, then of the group's.
  const std::array<const std::int32_t*, 2 * gCapasOcupacion> capas{
      CapaDe(reasignado, 0), CapaDe(reasignado, 1), CapaDe(asignado, 0), CapaDe(asignado, 1)};
  // An occupant found of another subject is not walked again at the next
  // half-slot of the same layer.
  std::array<int, 2 * gCapasOcupacion> visto;
  visto.fill(kLibreEvaluacion);
  for (int x = c.InicioDia(); x < c.FinDia(); x += c.paso)
    for (std::size_t k = 0; k < capas.size(); ++k) {
      if (!capas[k]) continue;
      const int o = capas[k][x];
      if (o < 0 || o == visto[k]) continue;
      visto[k] = o;
      if (MismaAsignatura(q, o)) return o;
    }
  return kLibreEvaluacion;
}

// The occupant the same-subject test found on each day, kept inside a search
// scope while the occupancy stays as it was.
struct AsignaturaPorDia {
  std::array<int, kMaxDiasSemana> ocupante;
  std::uint8_t vistos = 0;  // one bit per day
};
constinit thread_local RecuerdoOcupacion<ClaveMismaAsignatura, AsignaturaPorDia> gAsignaturasRecordadas;

// At most one ring of the same subject and group already on the day.
int MismaAsignaturaEnElDia(Caso& c) {
  const TSesion& q = *c.m;
  if (q.tipo == kTipoBloque) return 0;
  const ClaveMismaAsignatura clave{Ocupacion(GrupoEnUso(q.grupoReasig)), Ocupacion(GrupoEnUso(q.grupo)), q.asig,
                                   q.grupo, EsTipoG(q)};
  const std::size_t hash = static_cast<std::size_t>(q.asig) * 7 + static_cast<std::size_t>(q.grupo) * 131;
  AsignaturaPorDia* recuerdo = gAsignaturasRecordadas.Para(clave, hash);
  int o = kLibreEvaluacion;
  const auto bit = static_cast<std::uint8_t>(1u << c.dia0);
  if (!recuerdo) {
    o = PrimeraDeLaAsignatura(c, clave);
  } else if (recuerdo->vistos & bit) {
    o = recuerdo->ocupante[static_cast<std::size_t>(c.dia0)];
  } else {
    o = recuerdo->ocupante[static_cast<std::size_t>(c.dia0)] = PrimeraDeLaAsignatura(c, clave);
    recuerdo->vistos |= bit;
  }
  if (o < 0) return 0;
  return Lista(c, o) < 0 ? kBloqueada : 0;
}

int ConflictosGrupo(Caso& c, int t) {
  for (int capa = 0; capa < gCapasOcupacion; ++capa)
    if (Lista(c, Ocupante(c.oc.grupo, gCapasOcupacion, capa, t)) < 0) return kBloqueada;
  return 0;
}

// The placed sessions in the cells of day0 of the first layers of an
// occupancy, half-slot by half-slot, lower layers first: what the clock-time
// tests of a member compare each half-slot of its span with, in the order
// they meet them. Read once per member, since the evaluation changes no cell.
struct OcupantesDia {
  std::array<int, kCapasAula * 2 * kMaxHorasDia> sesion;
  int cuenta = 0;
};

void ReuneOcupantes(const Caso& c, const std::int32_t* ocupacion, int capas, OcupantesDia& ocupantes) {
  ocupantes.cuenta = 0;
  if (!ocupacion) return;
  for (int x = c.InicioDia(); x < c.FinDia(); x += c.paso)
    for (int capa = 0; capa < capas; ++capa) {
      const int o = CapaDe(ocupacion, capa)[x];
      const TSesion* so = Sesion(o);
      if (so && so->posicion >= 0) ocupantes.sesion[static_cast<std::size_t>(ocupantes.cuenta++)] = o;
    }
}

// Whether occupant o meets the member's half-slot t in clock time.
bool MismaHora(const Caso& c, int o, int t) { return CoincideHoraCon(c.m->marco, t, gSesiones[o]) != 0; }

// profe: the teacher's occupants of day0 (ReuneOcupantes).
int ConflictosProfe(Caso& c, const OcupantesDia& profe, int t) {
  for (int i = 0; i < profe.cuenta; ++i) {
    const int o = profe.sesion[static_cast<std::size_t>(i)];
    if (!MismaHora(c, o, t)) continue;
    const int r = Lista(c, o);
    if (r < 0) return kBloqueada;
    if (r == 1 && !EsTipoG(gSesiones[o])) c.desplazado += gSesiones[o].longitud;
  }
  return 0;
}

int CapasAula(const Caso& c) {
  return std::min(CapacidadAula(c.oc.registroAula->cuadro, c.p, c.largo), kCapasAula);
}

// One time frame: the lightest movable occupant frees a layer when all are
// taken. n: the room's usable layers over the span (CapasAula).
int ConflictosAula(Caso& c, int n, int t) {
  int libre = -1, minimo = kPesoTope, elegida = -1, primeraMovil = -1;
  for (int k = 0; k < n; ++k) {
    const int o = Ocupante(c.oc.aula, kCapasAula, k, t);
    const TSesion* so = Sesion(o);
    if (!so) {
      libre = k;
      if (primeraMovil < 0) primeraMovil = k;
      continue;
    }
    if (EsFijaOMarcada(*so)) continue;
    if (primeraMovil < 0) primeraMovil = k;
    const int peso = kPesoPorMiembro * Miembros(o);
    if (peso < minimo) {
      minimo = peso;
      elegida = k;
    }
  }
  if (primeraMovil < 0) return kBloqueada;
  if (libre >= 0) return 0;
  if (elegida < 0) elegida = primeraMovil;
  AnadeConflicto(c.lista, Ocupante(c.oc.aula, kCapasAula, elegida, t));
  return 0;
}

using OcupantesAula = std::array<int, kMaxOcupantesAula>;

// Two time frames: the occupants of a room (aula: those of day0 in every
// layer, ReuneOcupantes) that meet the member's half-slot t in clock time,
// either frame; at most kMaxOcupantesAula.
int OcupantesMismaHora(const Caso& c, const OcupantesDia& aula, int t, OcupantesAula& ocupantes) {
  int cuenta = 0;
  for (int i = 0; i < aula.cuenta && cuenta < kMaxOcupantesAula; ++i) {
    const int o = aula.sesion[static_cast<std::size_t>(i)];
    if (MismaHora(c, o, t)) ocupantes[static_cast<std::size_t>(cuenta++)] = o;
  }
  return cuenta;
}

// Keeps the first occupant of each ring, in collected order: a ring that
// spans several cells meeting t takes one use of the room, not one per cell.
int UnoPorAnillo(OcupantesAula& ocupantes, int cuenta) {
  int anillos = 0;
  for (int i = 0; i < cuenta; ++i) {
    const int o = ocupantes[static_cast<std::size_t>(i)];
    const auto fin = ocupantes.begin() + anillos;
    if (std::none_of(ocupantes.begin(), fin, [&](int previo) { return MismoAnillo(previo, o); }))
      ocupantes[static_cast<std::size_t>(anillos++)] = o;
  }
  return anillos;
}

int ConflictosAulaDosMarcos(Caso& c, const OcupantesDia& aula, int n, int t) {
  if (n == 0) return kBloqueada;
  OcupantesAula ocupantes;
  const int cuenta = UnoPorAnillo(ocupantes, OcupantesMismaHora(c, aula, t, ocupantes));
  if (cuenta < n) return 0;
  for (int i = 0; i < cuenta; ++i)
    if (EsFijaOMarcada(gSesiones[ocupantes[static_cast<std::size_t>(i)]])) return kBloqueada;
  for (int i = 0; i < cuenta; ++i) {
    AnadeConflicto(c.lista, ocupantes[static_cast<std::size_t>(i)]);
    if (i + 1 > 1 && i + 1 >= n - 1) break;
  }
  return 0;
}

// ---- the rooms' teachers of one evaluation ----

// Every evaluation starts with no room taken by a member of the ring (the
// teacher field of every room in use 29999). Inside a search scope that
// table is the search's alone, and only AnotaProfeAula writes the teacher
// field, so the next evaluation frees only the rooms the last one took;
// the first evaluation of a scope, and one after more rooms were taken than
// are remembered, frees every room.
constexpr std::size_t kAulasRecordadas = 64;
struct AulasTomadas {
  std::uint64_t ambito = 0;
  const TUsoAula* tabla = nullptr;
  int aulas = 0;
  int cuenta = 0;  // -1: more than the list holds
  std::array<int, kAulasRecordadas> aula{};
};
constinit thread_local AulasTomadas gAulasTomadas;

void LiberaAulas(int aulas) {
  AulasTomadas& t = gAulasTomadas;
  const std::uint64_t ambito = AmbitoAbierto();
  if (ambito != 0 && t.ambito == ambito && t.tabla == gUsoAulas && t.aulas == aulas && t.cuenta >= 0) {
    for (int i = 0; i < t.cuenta; ++i) gUsoAulas[t.aula[static_cast<std::size_t>(i)]].profe = kAulaSinProfe;
  } else {
    for (int r = 0; r < aulas; ++r)
      if (gAulas[r].ID != kVacio) gUsoAulas[r].profe = kAulaSinProfe;
  }
  t = {ambito, gUsoAulas, aulas, 0, {}};
}

// Room r (in use) is taken by a member of the ring, of teacher profe.
void AnotaProfeAula(int r, int profe) {
  gUsoAulas[r].profe = profe;
  AulasTomadas& t = gAulasTomadas;
  if (t.cuenta < 0) return;
  if (t.cuenta == static_cast<int>(t.aula.size())) {
    t.cuenta = -1;
    return;
  }
  t.aula[static_cast<std::size_t>(t.cuenta++)] = r;
}

// ---- room choice among alternatives ----

int ProfeAsignadoOElegido(const TSesion& q) {
  if (EsClave(q.profe)) return q.profe;
  if (q.profe == kIndeterminado && EsClave(q.profeElegido)) return q.profeElegido;
  return kVacio;
}

int AlumnosDe(int profe) {
  if (!gAlumnosAnillo || profe < 0 || profe >= std::min(gNumProfes, gMaxProfes) + kRegistrosReserva) return 0;
  return gAlumnosAnillo[profe];
}

// With two frames a room is full at t when the rings meeting t in clock time,
// from either frame, already fill its layers: a session of the other frame
// at another cell would otherwise share the room at that time.
bool AulaLlenaEnElReloj(const Caso& c, const OcupantesDia& aula, int n, int t) {
  OcupantesAula ocupantes;
  return UnoPorAnillo(ocupantes, OcupantesMismaHora(c, aula, t, ocupantes)) >= n;
}

bool AulaLlenaEnElRelojEnTramo(const Caso& c, std::int32_t* aula, int n) {
  OcupantesDia ocupantes;
  ReuneOcupantes(c, aula, kCapasAula, ocupantes);
  for (int t = c.p; t < c.p + c.largo; t += c.paso)
    if (AulaLlenaEnElReloj(c, ocupantes, n, t)) return true;
  return false;
}

bool AulaSirve(const Caso& c, int r) {
  const TEntidad& a = gAulas[r];
  const int n = std::min(CapacidadAula(a.cuadro, c.p, c.m->longitud), kCapasAula);
  for (int x = c.p; x < c.p + c.largo; ++x) {
    bool libre = false;
    for (int k = 0; k < n && !libre; ++k) libre = Ocupante(a.ocupacion, kCapasAula, k, x) == kLibreEvaluacion;
    if (!libre) return false;
    const char tope = c.preferencias != 0 ? 'o' : 'p';
    if (a.cuadro[x] > tope) return false;
  }
  return !gDosMarcos || !AulaLlenaEnElRelojEnTramo(c, a.ocupacion, n);
}

int NumAbrevAula(const TSesion& q) {
  const TLineaAsig* l = DameLinea(q.linea);
  if (!l) return 0;
  int n = 0;
  for (int k = 0; k < kNumAbrevAulaEvaluacion; ++k) n += l->AULA[k][0] != '\0' ? 1 : 0;
  return n;
}

int Aulas() { return std::min({gNumAulas, gMaxAulas, NumUsoAulas()}); }

int EligeAula(Caso& c) {
  const TSesion& q = *c.m;
  const int aulas = Aulas();
  for (int r = 0; r < aulas; ++r) gUsoAulas[r].holgura = gUsoAulas[r].uso = kNoCandidata;
  // Both steps start from the room the line has already chosen: it is
  // looked up once.
  const int elegida = AulaElegidaDeLaLinea(q.linea);
  CuentaUsoAulasConElegida(c.q, elegida);
  std::array<int, kMaxAulasPosibles> candidatas;
  const int listadas = AulasPosiblesConElegida(q, c.p, c.largo, candidatas.data(), elegida);
  const auto fin = candidatas.begin() + listadas;  // the rest are -1
  const int profe = EsClave(q.profe) ? q.profe : kVacio;
  for (auto it = candidatas.begin(); it != fin; ++it) {
    int& r = *it;
    if (r < 0 || r >= aulas) continue;
    if (!AulaSirve(c, r)) {
      r = kLibreEvaluacion;
      continue;
    }
    if (gUsoAulas[r].profe != kAulaSinProfe) continue;
    const int maximo = gAulas[r].MAXALUM;
    gUsoAulas[r].holgura = maximo == 0 || profe == kVacio ? kHolguraDesconocida : maximo - AlumnosDe(profe);
  }
  int mejor = -1, holgura = kHolguraDesconocida, uso = kNoCandidata;
  for (int r = 0; r < aulas; ++r) {
    const TUsoAula& u = gUsoAulas[r];
    if (gAulas[r].ID == kVacio || u.holgura < 0 || u.holgura > kHolguraDesconocida) continue;
    if (u.holgura <= holgura && u.uso <= uso) {
      mejor = r;
      holgura = u.holgura;
      uso = u.uso;
    }
  }
  const bool variasAulas = NumAbrevAula(q) > 1;
  for (auto it = candidatas.begin(); it != fin; ++it) {
    const int r = *it;
    if (r < 0 || r >= aulas || gAulas[r].ID == kVacio) continue;
    if (!variasAulas && gUsoAulas[r].uso > uso) continue;
    mejor = r;
    break;
  }
  if (mejor < 0) return kSinAula;
  const int suyo = ProfeAsignadoOElegido(q);
  AnotaProfeAula(mejor, suyo);
  c.m->aulaElegida = mejor;
  RecorreAnillo(c.q, [&](int, TSesion& m) {
    const bool mismoProfe = (EsClave(m.profe) && m.profe == suyo) || (EsClave(m.profeElegido) && m.profeElegido == suyo);
    if (EsReal(m) && m.columnaMatriz == q.columnaMatriz && mismoProfe) m.aulaElegida = mejor;
    return true;
  });
  return 0;
}

// ---- the teacher's daily maximum ----

// The teacher's occupied half-slots of a day, both layers, whose occupant
// is not of type 'G'.
int OcupadasDelDia(const Caso& c, const std::int32_t* profe) {
  int ocupadas = 0;
  for (int x = c.InicioDia(); x < c.FinDia(); ++x)
    for (int capa = 0; capa < gCapasOcupacion; ++capa) {
      const TSesion* so = Sesion(CapaDe(profe, capa)[x]);
      ocupadas += so && !EsTipoG(*so) ? 1 : 0;
    }
  return ocupadas;
}

// Inside a search scope each teacher's day is counted once while the
// occupancy stays as it was.
struct OcupadasPorDia {
  std::uint8_t vistos = 0;  // one bit per day
  std::array<int, kMaxDiasSemana> ocupadas{};
};
constinit thread_local RecuerdoOcupacion<const std::int32_t*, OcupadasPorDia> gProfesRecordados;

int OcupadasDelDiaRecordadas(const Caso& c, const std::int32_t* profe) {
  OcupadasPorDia* d = gProfesRecordados.Para(profe, reinterpret_cast<std::uintptr_t>(profe) / kCeldasPersona);
  if (!d) return OcupadasDelDia(c, profe);
  const auto bit = static_cast<std::uint8_t>(1u << c.dia0);
  if (!(d->vistos & bit)) {
    d->ocupadas[static_cast<std::size_t>(c.dia0)] = OcupadasDelDia(c, profe);
    d->vistos |= bit;
  }
  return d->ocupadas[static_cast<std::size_t>(c.dia0)];
}

int MaximoDiario(Caso& c) {
  const TSesion& q = *c.m;
  const int p = ProfeAsignadoOElegido(q);
  TEntidad* profe = ProfeEnUso(p);
  if (!profe || !profe->ocupacion || EsTipoG(q)) return 0;
  const int ocupadas = OcupadasDelDiaRecordadas(c, profe->ocupacion);
  const int maximo = profe->MAXHDIA() * 2;
  if (maximo >= ocupadas + c.largo) return 0;
  const int capas = gDosMarcos ? gCapasOcupacion : 1;
  for (int x = c.InicioDia(); x < c.FinDia(); ++x)
    for (int capa = 0; capa < capas; ++capa) {
      const int o = Ocupante(profe->ocupacion, gCapasOcupacion, capa, x);
      const TSesion* so = Sesion(o);
      if (!so || EsFijaOMarcada(*so) || EsTipoG(*so)) continue;
      AnadeConflicto(c.lista, o);
      ++c.desplazado;
    }
  return maximo < ocupadas + c.largo - c.desplazado ? kMaximoDiario : 0;
}

// The cells of the span, from p.
int RecorreTramo(Caso& c) {
  const TSesion& q = *c.m;
  const int ultima = c.p + c.largo - c.paso;
  OcupantesDia profe, aula;
  ReuneOcupantes(c, c.oc.profe, gCapasOcupacion, profe);
  if (gDosMarcos) ReuneOcupantes(c, c.oc.aula, kCapasAula, aula);
  const int capas = c.oc.aula ? CapasAula(c) : 0;
  for (int t = c.p; t < c.p + c.largo; t += c.paso) {
    if (ConflictosGrupo(c, t) || ConflictosProfe(c, profe, t)) return kBloqueada;
    if (t == ultima && q.profe == kIndeterminado && !EsClave(q.profeElegido)) {
      AnotaIncidencia(q);
      return kProfeSinElegir;
    }
    if (c.oc.aula) {
      const int r = gDosMarcos ? ConflictosAulaDosMarcos(c, aula, capas, t) : ConflictosAula(c, capas, t);
      if (r) return r;
    }
    if (t == ultima && q.aula == kIndeterminado && !EsClave(q.aulaElegida)) {
      const int r = EligeAula(c);
      if (r) return r;
    }
  }
  return 0;
}

// ---- EvaluaCasilla ----

// A member of the same block and teacher as q whose room is chosen among
// alternatives takes q's room.
void TomaAulaDe(const TSesion& q, TSesion& m) {
  const bool mismoAsignado = EsClave(m.profe) && m.profe == q.profe;
  const bool mismoElegido = EsClave(m.profeElegido) && m.profeElegido == q.profeElegido;
  if (EsReal(m) && m.aula == kIndeterminado && m.desplBloque == q.desplBloque && (mismoAsignado || mismoElegido))
    m.aulaElegida = q.aula;
}

void AnotaAulasAsignadas(int sesion) {
  const int aulas = Aulas();
  // Inside a search scope only the ring's members with a room to choose
  // are visited for each member with a room; outside it the ring is walked.
  const auto aElegir = MiembrosConAulaAElegir(sesion);
  RecorreAnillo(sesion, [&](int, const TSesion& q) {
    if (!EsReal(q) || !AulaEnUso(q.aula) || q.aula >= aulas) return true;
    const int profe = ProfeAsignadoOElegido(q);
    if (profe == kVacio) return true;
    AnotaProfeAula(q.aula, profe);
    if (aElegir) {
      for (int m : *aElegir) TomaAulaDe(q, gSesiones[m]);
      return true;
    }
    RecorreAnillo(sesion, [&](int, TSesion& m) {
      TomaAulaDe(q, m);
      return true;
    });
    return true;
  });
}

// The ring whose pupils this thread's gAlumnosAnillo holds while they can
// only come out the same: inside one search scope, with the same kept ring
// facts, for a ring whose members all have their teacher fixed (a chosen
// teacher may change during a search). The search evaluates one ring at slot
// after slot.
struct AlumnosContados {
  std::uint64_t ambito = 0;
  std::uint64_t generacion = 0;
  const int* tabla = nullptr;
  int anillo = -1;
  bool operator==(const AlumnosContados&) const = default;
};
constinit thread_local AlumnosContados gAlumnosContados;

AlumnosContados AlumnosDelAnillo(int sesion) {
  const AnilloGuardado* g = AnilloEnAmbito(sesion);
  if (!g) return {};
  return {AmbitoAbierto(), anillos_ambito::gVigencia.generacion, gAlumnosAnillo, g->id};
}

void CuentaAlumnosAnillo(int sesion) {
  if (!gAlumnosAnillo) return;
  const AlumnosContados anillo = AlumnosDelAnillo(sesion);
  if (anillo.anillo >= 0 && anillo == gAlumnosContados) return;
  const int profes = std::min(gNumProfes, gMaxProfes) + kRegistrosReserva;
  std::fill(gAlumnosAnillo, gAlumnosAnillo + profes, 0);
  bool profesFijos = true;
  RecorreAnillo(sesion, [&](int, const TSesion& m) {
    const int p = m.profe == kIndeterminado ? m.profeElegido : m.profe;
    if (EsReal(m) && p >= 0 && p < profes) gAlumnosAnillo[p] += m.alumnos;
    profesFijos = profesFijos && (!EsReal(m) || m.profe != kIndeterminado);
    return true;
  });
  gAlumnosContados = profesFijos ? anillo : AlumnosContados{};
}

// soloLibre: only whether the slot is free matters, and a member that meets
// a ring to displace has answered that whether or not it passes the tests
// after.
bool MiembroCabe(int i, int s, const int* nivel, int* lista, bool soloLibre) {
  const int alternancia = nivel[1];
  if (NivelAlternancia(i, s, alternancia) < alternancia) return false;
  const int r = RecogeConflictos(i, s, lista, nivel[3]);
  if (r == kEquivalenteYaAhi || r >= kMaxAnillosDesplazar) return false;
  if (soloLibre && r > 0) return true;
  return CompruebaPonderacion(i, s, nivel[0]) && CompruebaContiguidad(i, s, nivel[2]) &&
         CompruebaPreferencias(i, s, nivel[3]) &&
         CompruebaMinimoSesiones(-1, i, s, gNivelMinimoActual);
}

}  // namespace

int AnadeConflicto(int* lista, int sesion) {
  const int f = PrimeraSesionAnillo(sesion);
  if (f < 0 || !Sesion(f)) return 0;
  for (int i = 0; i < kMaxAnillosDesplazar; ++i)
    if (lista[i] == f || (lista[i] >= 0 && MismoAnillo(lista[i], f))) return 0;
  for (int i = 0; i < kMaxDesplazados; ++i)
    if (lista[i] == kLibreEvaluacion) {
      lista[i] = f;
      return 1;
    }
  return 0;
}

int AnillosEquivalentes(int a, int b) {
  if (a < 0 || b < 0) return 0;
  if (a == b) return 1;
  if (const auto kept = LineasIncluidasEnAmbito(a, b)) return *kept;
  bool todos = true;
  RecorreAnillo(a, [&](int, const TSesion& ma) {
    bool hallado = false;
    RecorreAnillo(b, [&](int, const TSesion& mb) {
      hallado = mb.linea == ma.linea && mb.longitud == ma.longitud;
      return !hallado;
    });
    todos = hallado;
    return todos;
  });
  return todos ? 1 : 0;
}

int CuentaUsoAulas(int q) {
  const TSesion* m = Sesion(q);
  return CuentaUsoAulasConElegida(q, m ? AulaElegidaDeLaLinea(m->linea) : kVacio);
}

int CuentaUsoAulasConElegida(int q, int elegida) {
  const TSesion* m = Sesion(q);
  if (!m || m->aula != kIndeterminado) return 0;
  const int aulas = Aulas();
  // The first placed session of the line with a chosen room in use holds
  // elegida: when that room has an entry, it is the one sought; when there
  // is none, no session is.
  if (elegida >= 0 && elegida < aulas) {
    gUsoAulas[elegida].uso = 0;
    return 1;
  }
  const int ultima = elegida < 0 ? -1 : std::min(gUltimaSesion, gMaxSesiones - 1);
  for (int i = 0; i <= ultima; ++i) {
    const TSesion& s = gSesiones[i];
    if (s.linea != m->linea || s.posicion < 0 || !AulaEnUso(s.aulaElegida) || s.aulaElegida >= aulas) continue;
    gUsoAulas[s.aulaElegida].uso = 0;
    return 1;
  }
  int anterior = kVacio;
  for (int r : AulasQueCasan(m->linea)) {
    if (r == anterior || r >= aulas) continue;  // a room matched by two abbreviations counts once
    anterior = r;
    const TEntidad& a = gAulas[r];
    if (!a.ocupacion) continue;
    int uso = 0;
    for (int x = 0; x < RanurasSemana(); ++x) uso += a.ocupacion[x] != kLibreEvaluacion ? 1 : 0;
    gUsoAulas[r].uso = uso;
  }
  return 1;
}

int RecogeConflictos(int q, int s, int* lista, int preferencias) {
  TSesion* m = Sesion(q);
  if (!m || s < 0 || s >= RanurasSemana()) return kFueraDeBanda;
  Caso c{q, m, lista, preferencias, 0, 0, 0, 0, OcupacionesDe(*m)};
  c.p = s + (m->desplBloque + m->desplSegmento) * Paso();
  c.largo = Tramo(*m);
  c.dia0 = s / MediasDia();
  if (c.p < 0 || c.largo < 0 || c.p >= RanurasSemana()) return kFueraDeBanda;
  c.h = c.p % MediasDia();
  if (EquivalenteYaAhi(c)) return kEquivalenteYaAhi;
  if (c.h + c.largo > MediasDia() || c.p / MediasDia() > c.dia0) return kFueraDeBanda;
  const Cortes cortes = LeeCortes();
  if (CruzaCorte(c, cortes)) return kFueraDeBanda;
  for (int (*paso)(Caso&) : {+[](Caso& k) { return CambioEdificio(k, LeeCortes()); },
                             +[](Caso& k) { return MismaAsignaturaEnElDia(k); }, &RecorreTramo,
                             &MaximoDiario})
    if (const int r = paso(c)) return r;
  return Listados(lista);
}

void DifiereEfectos(EfectosDiferidos* efectos) { gDiferidos = efectos; }

void PreparaHiloEvaluacion() {
  PreparaTablasDelHilo();
  thread_local std::vector<int> alumnos;
  alumnos.resize(static_cast<std::size_t>(std::clamp(gNumProfes, 0, gMaxProfes) + kRegistrosReserva));
  gAlumnosAnillo = alumnos.data();
  AnillosGuardadosAlDia();
}

bool EvaluacionSinEfectos(int sesion) {
  bool sinEfectos = true;
  RecorreAnillo(sesion, [&](int, const TSesion& m) {
    if (EsReal(m))
      sinEfectos = m.aula != kIndeterminado && m.aulaElegida == kVacio &&
                   (m.profe != kIndeterminado || EsClave(m.profeElegido));
    return sinEfectos;
  });
  return sinEfectos;
}

int EvaluaCasilla(int sesion, int s, std::int8_t ponderacion, std::int8_t alternancia,
                  std::int8_t contiguidad, std::int8_t preferencias, int* lista, Alcance alcance) {
  if (!gDiferidos) ++gEvaluacionesCasilla;
  if (s < 0 || s >= RanurasSemana() || !Sesion(sesion)) return kImposible;
  std::fill(lista, lista + kMaxDesplazados, kLibreEvaluacion);
  LiberaAulas(Aulas());
  if (gDiferidos)
    gDiferidos->bombea = true;
  else
    MuestraMemoria();
  // The rooms a ring's members take matter only to a member with a room
  // to choose, which a ring asked about only for a free slot lacks; the
  // next evaluation frees them anyway.
  if (gModoPoner && alcance == Alcance::Completo) AnotaAulasAsignadas(sesion);
  // A ring moved chooses its rooms by its own pupils too, never by those of
  // the ring a placing run counted last.
  CuentaAlumnosAnillo(sesion);
  const int nivel[4] = {ponderacion, alternancia, contiguidad, preferencias};
  const bool soloLibre = alcance == Alcance::SoloLibre;
  bool cabe = true;
  RecorreAnillo(sesion, [&](int i, const TSesion& m) {
    if (EsReal(m)) cabe = MiembroCabe(i, s, nivel, lista, soloLibre);
    // An abandoned evaluation stops here; its answer is never read.
    return cabe && !Abandonada() && !(soloLibre && lista[0] != kLibreEvaluacion);
  });
  if (cabe) return Listados(lista);
  if (!gGeneracionAvanzada)
    RecorreAnillo(sesion, [&](int, TSesion& m) {
      // Written only when set: a ring evaluated ahead has none to clear,
      // and other threads read its members meanwhile.
      if (EsReal(m) && m.aulaElegida != kVacio) m.aulaElegida = kVacio;
      return true;
    });
  return kImposible;
}

int DiaMenosOcupado(int q) {
  const TSesion* m = Sesion(q);
  if (!m) return 0;
  TEntidad* profe = ProfeEnUso(Primera(m->profeReasig, m->profe, m->profeElegido));
  if (!profe || !profe->ocupacion) return 0;
  int mejor = 0, minimo = MediasDia();
  for (int d = 0; d < Dias(); ++d) {
    int n = 0;
    for (int x = d * MediasDia(); x < (d + 1) * MediasDia(); ++x) n += profe->ocupacion[x] != kLibreEvaluacion ? 1 : 0;
    if (n < minimo) {
      minimo = n;
      mejor = d;
    }
  }
  return mejor;
}
