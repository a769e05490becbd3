#include "engine/ocupacion.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "engine/ambito.h"
#include "engine/anillos.h"
#include "engine/anillos_ambito.h"
#include "engine/claves.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"

TCombinacion gCombinaciones[kFilasCombinaciones];

namespace {

constexpr int kDiasSemanaMaxOcupacion = 7;
constexpr int kHorasDiaMaxOcupacion = 20;
constexpr int kCeldaLibre = kSinPosicion;
constexpr int kMarcoBase = 0;              // layer 0 of a group or teacher
constexpr int kMaxRecogidas = 200;         // members compared per ring
static_assert(kDiasSemanaMaxOcupacion * 2 * kHorasDiaMaxOcupacion <= gRanurasMax);
static_assert(2 * kHorasDiaMaxOcupacion <= kFilasHoras);

// What a room does with one half-slot of a member.
constexpr int kSinCapa = -1;  // no layer may take it: a clash
constexpr int kNoAnota = -2;  // capacity 0 with one frame: nothing recorded, nothing fails

// ---- the shape of the week ----

int MediasDiaOcupacion() { return 2 * std::clamp(gHorasDia, 0, kHorasDiaMaxOcupacion); }

// The half-slots of a day and of the week in use, read once for each member
// placed or removed.
struct Semana {
  int medias = MediasDiaOcupacion();
  int usadas = std::clamp(gNumDias, 0, kDiasSemanaMaxOcupacion) * medias;
  bool Usada(int s) const { return s >= 0 && s < usadas; }
};

bool EsMarco(int m) { return m >= 0 && m < gCapasOcupacion; }

// ---- sessions and rings ----

TSesion* SesionOcupacion(int i) {
  if (i < 0 || i >= gMaxSesiones || !gSesiones) return nullptr;
  return gSesiones + i;
}

// Member a's ring, asked cell after cell whether it holds one (MismoAnillo).
// Inside a search scope the ring's kept handle is looked up once, at the
// first cell held by another session, rather than at every such cell.
class AnilloDe {
 public:
  explicit AnilloDe(int a) : a_(a) {}

  // Free cells and the member's own, the most met, are told apart inline.
  bool Tiene(std::int32_t celda) {
    if (celda < 0 || a_ < 0) return false;
    return celda == a_ || TieneOtra(celda);
  }

 private:
  static constexpr int kSinBuscar = -2;
  static constexpr int kNoGuardado = -1;  // kept rings have ids from 0

  bool TieneOtra(std::int32_t celda) {
    const AnilloGuardado* suyo = AnilloEnAmbito(celda);
    if (!suyo) return MismoAnillo(celda, a_) != 0;
    return suyo->id == IdGuardado();
  }

  int IdGuardado() {
    if (id_ == kSinBuscar) {
      const AnilloGuardado* propio = AnilloEnAmbito(a_);
      id_ = propio ? propio->id : kNoGuardado;
    }
    return id_;
  }

  int a_;
  int id_ = kSinBuscar;
};

// The claim rule: a free cell, or one already held by the same ring.
bool Reclamable(std::int32_t celda, AnilloDe& anillo) {
  return celda == kCeldaLibre || anillo.Tiene(celda);
}

// ---- which entity a member occupies ----

// The fields that may name the entity of one kind, in order of precedence.
struct ClaseOcupacion {
  TEntidad* const* array;
  int capacidad;
  std::int32_t TSesion::*campos[3];
};

constexpr ClaseOcupacion kGrupo{&gGrupos, gMaxGrupos, {&TSesion::grupoReasig, &TSesion::grupo, nullptr}};
constexpr ClaseOcupacion kProfe{&gProfes,
                       gMaxProfes,
                       {&TSesion::profeReasig, &TSesion::profe, &TSesion::profeElegido}};
constexpr ClaseOcupacion kAula{&gAulas,
                      gMaxAulas,
                      {&TSesion::aulaReasig, &TSesion::aula, &TSesion::aulaElegida}};
constexpr std::array<const ClaseOcupacion*, 3> kClases{&kGrupo, &kProfe, &kAula};
// The kinds that MismasLineasEntidad compares.
constexpr std::array<const ClaseOcupacion*, 2> kClasesLinea{&kGrupo, &kProfe};

bool EsClave(int v) { return v >= 0 && v < kIndeterminado; }

TEntidad* Registro(const ClaseOcupacion& k, int v) {
  TEntidad* array = *k.array;
  if (!array || v < 0 || v >= k.capacidad) return nullptr;
  return array + v;
}

// The first field of kind k, in order of precedence, whose value acepta takes.
template <typename F>
const std::int32_t* PrimerCampo(const TSesion& s, const ClaseOcupacion& k, F acepta) {
  for (auto campo : k.campos)
    if (campo && acepta(s.*campo)) return &(s.*campo);
  return nullptr;
}

// The entity placement writes: the first field naming a record in use. A
// template on the kind, as are its callers, so that each kind's fields are
// read directly in the innermost loop.
template <const ClaseOcupacion& k>
TEntidad* EntidadColocacion(const TSesion& s) {
  for (auto campo : k.campos) {
    TEntidad* e = campo ? Registro(k, s.*campo) : nullptr;
    if (e && e->ID < kVacio) return e;
  }
  return nullptr;
}

// The entities removal clears, found in one pass over the fields: the first
// field naming a record, in use or not, and, when that record is not in use,
// the one placement wrote (the first naming a record in use), if any.
struct Retiradas {
  const TEntidad* quitada = nullptr;
  const TEntidad* puesta = nullptr;  // null when it is quitada
};

Retiradas EntidadesRetirada(const TSesion& s, const ClaseOcupacion& k) {
  Retiradas r;
  for (auto campo : k.campos) {
    const TEntidad* e = campo ? Registro(k, s.*campo) : nullptr;
    if (!e) continue;
    if (!r.quitada) r.quitada = e;
    if (e->ID >= kVacio) continue;
    if (e != r.quitada) r.puesta = e;
    break;
  }
  return r;
}

// The value in force of one kind: the first field below 29998, else none.
int EnVigorOcupacion(const TSesion& s, const ClaseOcupacion& k) {
  const std::int32_t* campo = PrimerCampo(s, k, EsClave);
  return campo ? *campo : kVacio;
}

bool Concierne(const TSesion& s, const ClaseOcupacion& k, int clave) {
  return PrimerCampo(s, k, [&](int v) { return EsClave(v) && v == clave; }) != nullptr;
}

const ClaseOcupacion* ClaseDe(const TEntidad* array) {
  if (!array) return nullptr;
  for (const ClaseOcupacion* k : kClases)
    if (*k->array == array) return k;
  return nullptr;
}

// ---- placing one member ----

// Where one member writes, fixed for all its cells.
struct Destino {
  std::int32_t* grupo = nullptr;  // the layer of the member's frame
  std::int32_t* profe = nullptr;
  std::int32_t* aula = nullptr;   // the ten layers
  int capacidad = 0;
  int marco = kMarcoBase;
  bool marcosJuntos = true;       // the two frames share the room's capacity at this row
};

template <const ClaseOcupacion& k>
std::int32_t* CapaPersona(const TSesion& s) {
  TEntidad* e = EntidadColocacion<k>(s);
  if (!e || !e->ocupacion) return nullptr;
  return e->ocupacion + s.marco * gRanurasMax;
}

// gSolapeMarcos at (frame 0, frame 1, r, r): the two frames' rows r meet in time.
bool MarcosSolapan(int fila) { return gSolapeMarcos[0][1][fila][fila] != 0; }

Destino DestinoDe(const TSesion& s, int ranura, const Semana& semana) {
  Destino d;
  d.grupo = CapaPersona<kGrupo>(s);
  d.profe = CapaPersona<kProfe>(s);
  d.marco = s.marco;
  TEntidad* aula = EntidadColocacion<kAula>(s);
  if (!aula || !aula->ocupacion) return d;
  d.aula = aula->ocupacion;
  // Taken from the ring slot over the member's length, whatever the member's own offset.
  d.capacidad = CapacidadAula(aula->cuadro, ranura, s.longitud);
  d.marcosJuntos = MarcosSolapan(ranura % semana.medias);
  return d;
}

std::int32_t& CeldaAula(std::int32_t* ocupacion, int capa, int c) {
  return ocupacion[capa * gRanurasMax + c];
}

int CapaUnMarco(const Destino& d, int c, AnilloDe& a) {
  if (d.capacidad <= 0) return kNoAnota;
  const int tope = std::min(d.capacidad, kCapasAula);
  for (int k = 0; k < tope; ++k)
    if (Reclamable(CeldaAula(d.aula, k, c), a)) return k;
  return kSinCapa;
}

// With two frames the room counts the sessions of the member's own frame
// against its capacity, or all of them where the frames meet in time.
int CapaDosMarcos(const Destino& d, int c, AnilloDe& a) {
  int usos = 0;
  for (int k = 0; k < kCapasAula; ++k) {
    const TSesion* s = SesionOcupacion(CeldaAula(d.aula, k, c));
    if (s && (d.marcosJuntos || s->marco == d.marco)) ++usos;
  }
  for (int k = 0; k < kCapasAula; ++k) {
    const std::int32_t celda = CeldaAula(d.aula, k, c);
    if (celda == kCeldaLibre ? usos < d.capacidad : a.Tiene(celda)) return k;
  }
  return kSinCapa;
}

int CapaAula(const Destino& d, int c, AnilloDe& a) {
  return gDosMarcos ? CapaDosMarcos(d, c, a) : CapaUnMarco(d, c, a);
}

bool Choca(const Destino& d, int c, AnilloDe& a) {
  if (d.grupo && !Reclamable(d.grupo[c], a)) return true;
  if (d.profe && !Reclamable(d.profe[c], a)) return true;
  return d.aula && CapaAula(d, c, a) == kSinCapa;
}

void AnotaOcupacion(const Destino& d, int c, int a, AnilloDe& anillo) {
  if (d.grupo && Reclamable(d.grupo[c], anillo)) d.grupo[c] = a;
  if (d.profe && Reclamable(d.profe[c], anillo)) d.profe[c] = a;
  if (!d.aula) return;
  const int capa = CapaAula(d, c, anillo);
  if (capa >= 0) CeldaAula(d.aula, capa, c) = a;
}

// The cells [desde, hasta) a member covers inside the ring's day; what runs
// past the day is not recorded.
struct TramoOcupacion {
  int desde;
  int hasta;
};

TramoOcupacion TramoDe(int ranura, int despl, int longitud, const Semana& semana) {
  const int medias = semana.medias;
  const int inicioDia = ranura / medias * medias;
  const int primera = ranura + despl;
  return {std::max(primera, inicioDia), std::min(primera + longitud, inicioDia + medias)};
}

bool ChocaTramo(const Destino& d, TramoOcupacion t, AnilloDe& a) {
  for (int c = t.desde; c < t.hasta; ++c)
    if (Choca(d, c, a)) return true;
  return false;
}

void AnotaTramo(const Destino& d, TramoOcupacion t, int a, AnilloDe& anillo) {
  CambiaOcupacion();
  for (int c = t.desde; c < t.hasta; ++c) AnotaOcupacion(d, c, a, anillo);
}

// ---- removing one member ----

// The cells a placed member may hold: those of its span. A member's cells are
// only ever written over its own span (by it, or by another member of its ring
// claiming the same cell), so removal need not look elsewhere; an unplaced
// member holds none. The span is not cut at the end of the day: a file written
// elsewhere may hold a segment running into the next day.
TramoOcupacion TramoOcupado(const TSesion& s, const Semana& semana) {
  if (!semana.Usada(s.posicion)) return {0, 0};
  return {s.posicion, std::min(s.posicion + static_cast<int>(s.longitud), semana.usadas)};
}

void LiberaCapa(std::int32_t* capa, TramoOcupacion t, AnilloDe& a) {
  for (int c = t.desde; c < t.hasta; ++c)
    if (a.Tiene(capa[c])) capa[c] = kCeldaLibre;
}

void LiberaPersona(const TEntidad* e, int marco, TramoOcupacion t, AnilloDe& a) {
  if (!e || !e->ocupacion) return;
  LiberaCapa(e->ocupacion, t, a);
  if (EsMarco(marco) && marco != kMarcoBase) LiberaCapa(e->ocupacion + marco * gRanurasMax, t, a);
}

// The lowest layer of half-slot c the ring holds, or kCapasAula.
int PrimeraCapaDelAnillo(std::int32_t* ocupacion, int c, AnilloDe& a) {
  for (int k = 0; k < kCapasAula; ++k)
    if (a.Tiene(CeldaAula(ocupacion, k, c))) return k;
  return kCapasAula;
}

// Frees the ring's uses of half-slot c; the layers above each freed one move
// down, so the uses of a half-slot stay in its lowest layers. Most half-slots
// hold no use of the ring and are only read; otherwise one pass from the
// first use keeps the other layers in their order and fills the top with free
// cells, as moving down after each freed layer would.
void LiberaCeldaAula(std::int32_t* ocupacion, int c, AnilloDe& a) {
  const int primera = PrimeraCapaDelAnillo(ocupacion, c, a);
  if (primera == kCapasAula) return;
  int quedan = primera;
  for (int k = primera + 1; k < kCapasAula; ++k) {
    const std::int32_t celda = CeldaAula(ocupacion, k, c);
    if (a.Tiene(celda)) continue;
    if (quedan != k) CeldaAula(ocupacion, quedan, c) = celda;
    ++quedan;
  }
  for (int k = quedan; k < kCapasAula; ++k) CeldaAula(ocupacion, k, c) = kCeldaLibre;
}

void LiberaAula(const TEntidad* e, TramoOcupacion t, AnilloDe& a) {
  if (!e || !e->ocupacion) return;
  for (int c = t.desde; c < t.hasta; ++c) LiberaCeldaAula(e->ocupacion, c, a);
}

// Removal clears the entity its fields name; where placement skipped that one
// (a record no longer in use) it clears the one placement wrote as well.
template <const ClaseOcupacion& k>
void LiberaClase(const TSesion& s, TramoOcupacion t, AnilloDe& a) {
  const Retiradas r = EntidadesRetirada(s, k);
  constexpr bool esAula = &k == &kAula;
  for (const TEntidad* e : {r.quitada, r.puesta}) {
    if (esAula)
      LiberaAula(e, t, a);
    else
      LiberaPersona(e, s.marco, t, a);
  }
}

void LiberaCeldasMiembro(const TSesion& s, int a) {
  CambiaOcupacion();
  const TramoOcupacion tramo = TramoOcupado(s, Semana{});
  AnilloDe anillo(a);
  LiberaClase<kGrupo>(s, tramo, anillo);
  LiberaClase<kProfe>(s, tramo, anillo);
  LiberaClase<kAula>(s, tramo, anillo);
}

// Frees the cells the ring holds now, keeping its members' positions and marks.
void LiberaCeldasAnillo(int a) {
  RecorreAnillo(a, [](int m, TSesion& sesion) {
    if (EsMiembroReal(sesion)) LiberaCeldasMiembro(sesion, m);
    return true;
  });
}

// ---- comparing rings ----

using Recogidas = std::array<const TSesion*, kMaxRecogidas>;

// The real members of ring a at position c that concierne accepts, at most 200.
template <typename F>
int Recoge(int a, int c, F concierne, Recogidas& lista) {
  int n = 0;
  RecorreAnillo(a, [&](int, const TSesion& s) {
    if (EsMiembroReal(s) && s.posicion == c && concierne(s)) lista[n++] = &s;
    return n < kMaxRecogidas;
  });
  return n;
}

// Every member of x has a partner in y by igual.
template <typename F>
bool Cubre(const Recogidas& x, int nx, const Recogidas& y, int ny, F igual) {
  for (int i = 0; i < nx; ++i) {
    const auto hay = std::any_of(y.begin(), y.begin() + ny,
                                 [&](const TSesion* s) { return igual(*x[i], *s); });
    if (!hay) return false;
  }
  return true;
}

template <typename F>
int Corresponden(const Recogidas& x, int nx, const Recogidas& y, int ny, F igual) {
  if (nx != ny) return 0;
  return Cubre(x, nx, y, ny, igual) && Cubre(y, ny, x, nx, igual) ? 1 : 0;
}

bool MismaLinea(const TSesion& x, const TSesion& y) { return x.linea == y.linea; }

int MismoContenidoEntidad(int a, int b, int c, int d, const TEntidad* array, int clave,
                          std::span<const ClaseOcupacion* const> comparadas) {
  if (a < 0 || b < 0 || c < 0 || d < 0) return 0;
  const ClaseOcupacion* clase = ClaseDe(array);
  if (!clase) return 0;
  const auto concierne = [&](const TSesion& s) { return Concierne(s, *clase, clave); };
  const auto igual = [&](const TSesion& x, const TSesion& y) {
    const auto mismaEnVigor = [&](const ClaseOcupacion* k) { return EnVigorOcupacion(x, *k) == EnVigorOcupacion(y, *k); };
    return MismaLinea(x, y) && std::all_of(comparadas.begin(), comparadas.end(), mismaEnVigor);
  };
  Recogidas x, y;
  const int nx = Recoge(a, c, concierne, x);
  const int ny = Recoge(b, d, concierne, y);
  return Corresponden(x, nx, y, ny, igual);
}

}  // namespace

// ---- placing and removing ----

int ColocaAnillo(int a, int s) {
  bool primero = true;
  bool colocado = false;
  RecorreAnillo(PrimeraSesionAnillo(a), [&](int m, TSesion& sesion) {
    if (!EsMiembroReal(sesion)) return true;
    const int colocada = ColocaSesion(&sesion, m, s, primero ? 1 : 0);
    if (primero) colocado = colocada != 0;
    primero = false;
    return colocada != 0;
  });
  gEstadoDocumento.CambioDeSolucion();
  return colocado ? 1 : 0;
}

int ColocaSesion(TSesion* p, int a, int s, int primero) {
  if (!p || a < 0 || a > gUltimaSesion || a >= gMaxSesiones) return 0;
  const Semana semana;
  if (!semana.Usada(s) || !EsMarco(p->marco)) return 0;
  // Placing a ring that is still placed moves it: its old cells go first, so
  // none is left behind (removal only looks at the members' own cells). Its
  // fixed and marked marks stay with it.
  if (primero && p->posicion != kSinPosicion) LiberaCeldasAnillo(a);
  const int despl = (p->desplBloque + p->desplSegmento) * Paso();
  p->posicion = s + despl;
  const Destino destino = DestinoDe(*p, s, semana);
  const TramoOcupacion tramo = TramoDe(s, despl, p->longitud, semana);
  AnilloDe anillo(a);
  // The first member is tried whole before anything is written, so a clash
  // leaves every cell as it was.
  if (primero && ChocaTramo(destino, tramo, anillo)) {
    QuitaAnillo(a);
    return 0;
  }
  AnotaTramo(destino, tramo, a, anillo);
  return 1;
}

int QuitaAnillo(int a) {
  int pos = kSinPosicion;
  RecorreAnillo(a, [&](int m, TSesion& sesion) {
    if (EsMiembroReal(sesion)) pos = QuitaSesion(&sesion, m, pos);
    return true;
  });
  gEstadoDocumento.CambioDeSolucion();
  return pos;
}

int QuitaSesion(TSesion* p, int a, int pos) {
  if (!p) return pos;
  if (pos == kSinPosicion) pos = p->posicion;
  LiberaCeldasMiembro(*p, a);
  p->posicion = kSinPosicion;
  p->flags = 0;  // fixed and marked go with the placement
  return pos;
}

void AplicaCombinacion(int n) {
  if (n < 0 || n >= kFilasCombinaciones) return;
  const TCombinacion& comb = gCombinaciones[n];
  const int cuenta = std::clamp(static_cast<int>(comb.numMovimientos), 0, kMaxMovimientos);
  // Every ring leaves before any arrives, so no arrival meets a leaver's old cells.
  for (int i = cuenta - 1; i >= 0; --i) {
    const TMovimiento& m = comb.movimientos[i];
    if (m.sesion >= 0 && m.origen >= 0) QuitaAnillo(m.sesion);
  }
  for (int i = cuenta - 1; i >= 0; --i) {
    const TMovimiento& m = comb.movimientos[i];
    if (m.sesion >= 0 && m.destino >= 0) ColocaAnillo(m.sesion, m.destino);
  }
}

// ---- questions about rings ----

int MismoAnillo(int a, int b) {
  if (a < 0 || b < 0) return 0;
  if (a == b) return 1;
  // A kept ring holds exactly the sessions its walk meets; a session that
  // is not kept lies in no kept ring.
  if (const AnilloGuardado* ka = AnilloEnAmbito(a)) {
    const AnilloGuardado* kb = AnilloEnAmbito(b);
    return kb && kb->id == ka->id ? 1 : 0;
  }
  const TSesion* sa = SesionOcupacion(a);
  const TSesion* sb = SesionOcupacion(b);
  if (!sa || !sb || sa->siguiente == a || sb->siguiente == b) return 0;
  bool hallada = false;
  RecorreAnillo(a, [&](int m, const TSesion&) {
    hallada = m == b;
    return !hallada;
  });
  return hallada ? 1 : 0;
}

int MismasLineasAnillos(int a, int b, int c, int d) {
  if (a < 0 || b < 0 || c < 0 || d < 0) return 0;
  const auto todas = [](const TSesion&) { return true; };
  Recogidas x, y;
  const int nx = Recoge(a, c, todas, x);
  const int ny = Recoge(b, d, todas, y);
  return Corresponden(x, nx, y, ny, MismaLinea);
}

int MismasSesionesEntidad(int a, int b, int c, int d, const TEntidad* array, int clave) {
  return MismoContenidoEntidad(a, b, c, d, array, clave, kClases);
}

int MismasLineasEntidad(int a, int b, int c, int d, const TEntidad* array, int clave) {
  return MismoContenidoEntidad(a, b, c, d, array, clave, kClasesLinea);
}
