#include "engine/regenera.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/ambito.h"
#include "engine/anillos.h"
#include "engine/anillos_ambito.h"
#include "engine/apila.h"
#include "engine/busqueda.h"
#include "engine/claves.h"
#include "engine/disponibilidad.h"
#include "engine/grupos_usados.h"
#include "engine/modelo.h"
#include "engine/numerar.h"
#include "engine/ocupacion.h"
#include "engine/pruebas.h"
#include "engine/textoclave.h"
#include "platform/ui/uihooks.h"
#include "platform/text/literal_cp1252.h"

char gVersionArchivo = kVersionRegenerada;
int gSesionPoner = kSinPosicion;
void (*gAlRehacerSesiones)() = nullptr;
std::uint8_t gReorganizarAutomat = 1;

namespace {

constexpr int kPuntosVacio = 255;        // the lowest score of an empty ring
constexpr int kPuntosRellenoLegado = 1;  // two fillers, split and legacy matchers
constexpr int kPasadaEstricta = 1;
constexpr int kPasadas = 2;
constexpr int kPasosReparacion = 200;   // a ring longer than this is broken
constexpr int kSesionesExtra = 100;     // the old copy's spare records
constexpr int kPorcentaje = 100;
constexpr int kDiasMax = 7;
constexpr int kHorasDiaMaxRegenera = 20;
constexpr char kCodigoLibreRegenera = '.';
constexpr char kProhibicionAbsoluta = 'z';

// ---- small facts about sessions ----

bool EsRelleno(const TSesion& s) { return s.linea == kVacio; }
bool ColocadaRegenera(const TSesion& s) { return s.posicion >= 0; }
bool Conectada(const TSesion& s) { return EsConexion(s.NCON); }
bool EsFlexible(const TSesion& s) { return EsConexion(s.NCONFLEX); }
bool MismasConexiones(const TSesion& n, const TSesion& o) {
  return n.NCON == o.NCON && n.NCONFLEX == o.NCONFLEX;
}
int FilasDiaRegenera() { return 2 * std::clamp(gHorasDia, 0, kHorasDiaMaxRegenera); }
int RanurasSemana() { return std::clamp(gNumDias, 0, kDiasMax) * FilasDiaRegenera(); }
bool EnSemana(int posicion) { return posicion >= 0 && posicion < RanurasSemana(); }
bool EsMarcoRegenera(int m) { return m >= 0 && m < gCapasOcupacion; }

int PuntosCampos(const TSesion& n, const TSesion& o) {
  return (n.asig == o.asig ? 1 : 0) + (n.grupo == o.grupo ? 2 : 0) + (n.profe == o.profe ? 4 : 0) +
         (n.aula == o.aula ? 8 : 0);
}

bool Pasa(int puntos, int pasada) {
  return pasada == kPasadaEstricta ? puntos == kCoincidenciaTotal : puntos > 0;
}

// The ring length of a first member by the session-list layout (first links
// to last), at least 1 and never past the list.
int LongitudAnillo(const TSesion* lista, int primera, int ultima) {
  const int longitud = lista[primera].siguiente - primera + 1;
  return std::clamp(longitud, 1, ultima - primera + 1);
}

// ---- which entity a session occupies ----

// The fields that may name the entity of one kind, in order of precedence.
struct ClaseRegenera {
  TEntidad* const* array;
  int capacidad;
  std::array<std::int32_t TSesion::*, 3> campos;
};

constexpr ClaseRegenera kGrupoRegenera{&gGrupos, gMaxGrupos, {&TSesion::grupoReasig, &TSesion::grupo, nullptr}};
constexpr ClaseRegenera kProfeRegenera{&gProfes, gMaxProfes,
                       {&TSesion::profeReasig, &TSesion::profe, &TSesion::profeElegido}};
constexpr ClaseRegenera kProfeElegido{&gProfes, gMaxProfes, {&TSesion::profeElegido, nullptr, nullptr}};
constexpr ClaseRegenera kAulaRegenera{&gAulas, gMaxAulas, {&TSesion::aulaReasig, &TSesion::aula, &TSesion::aulaElegida}};

// The entity in force: the first field below 29998 naming a record in use.
TEntidad* EnVigorRegenera(const TSesion& s, const ClaseRegenera& k) {
  TEntidad* array = *k.array;
  if (!array) return nullptr;
  for (auto campo : k.campos) {
    if (!campo) continue;
    const int v = s.*campo;
    if (v >= 0 && v < k.capacidad && array[v].ID >= 0 && array[v].ID < kVacio) return array + v;
  }
  return nullptr;
}

std::int32_t* Capa(TEntidad* e, int capa) {
  return e && e->ocupacion ? e->ocupacion + capa * gRanurasMax : nullptr;
}

// The resolved teacher of a session (its teacher, else its chosen one), or kVacio.
int ProfeResuelto(const TSesion& s) {
  if (s.profe >= 0 && s.profe < kIndeterminado) return s.profe;
  if (s.profeElegido >= 0 && s.profeElegido < kIndeterminado) return s.profeElegido;
  return kVacio;
}

// Walks the ring of a, a first, at most kMaxMiembrosRegenera steps; visita
// returns false to stop. Returns false when the ring never came back.
template <typename F>
bool RecorreAnilloRegenera(int a, F visita) {
  int i = a;
  for (int pasos = 0; pasos < kMaxMiembrosRegenera; ++pasos) {
    TSesion* s = DameSesion(i);
    if (!s || i > gUltimaSesion || !visita(i, *s)) return false;
    i = s->siguiente;
    if (i == a) return true;
  }
  return false;
}

// ---- memory taken once per call ----

template <typename T>
class BloqueRegenera {
 public:
  explicit BloqueRegenera(std::size_t n) : p_(static_cast<T*>(ReservaMemoriaModelo(sizeof(T) * std::max<std::size_t>(n, 1)))) {}
  ~BloqueRegenera() { LiberaMemoriaModelo(p_); }
  BloqueRegenera(const BloqueRegenera&) = delete;
  BloqueRegenera& operator=(const BloqueRegenera&) = delete;
  T* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  T& operator[](std::size_t i) const { return p_[i]; }

 private:
  T* p_;
};

// The occupancy of every entity in use, and the allocation rows' counters: what
// emptying the sessions wipes and a failed rebuild must put back.
struct Fotografia {
  struct Tramo {
    TEntidad* array;
    int cuenta;
    int celdas;
  };
  static std::array<Tramo, 3> Tramos() {
    return {{{gGrupos, std::clamp(gNumGrupos, 0, gMaxGrupos), kCeldasPersona},
             {gProfes, std::clamp(gNumProfes, 0, gMaxProfes), kCeldasPersona},
             {gAulas, std::clamp(gNumAulas, 0, gMaxAulas), kCeldasAula}}};
  }
  static std::size_t Celdas() {
    std::size_t total = 0;
    for (const Tramo& t : Tramos()) total += static_cast<std::size_t>(t.cuenta) * t.celdas;
    return total;
  }
  static constexpr std::size_t kFilasAsigProf = gMaxAsigProf + kRegistrosReserva;

  Fotografia() : celdas(Celdas()), usados(kFilasAsigProf * kColumnasAsigProf) {}

  // Copies the grids into (hacia true) or back from the snapshot.
  void Copia(bool hacia) {
    std::int32_t* p = celdas.get();
    for (const Tramo& t : Tramos()) {
      for (int i = 0; i < t.cuenta; ++i, p += t.celdas) {
        std::int32_t* o = t.array[i].ocupacion;
        if (!o) continue;
        hacia ? std::copy_n(o, t.celdas, p) : std::copy_n(p, t.celdas, o);
      }
    }
    for (std::size_t f = 0; f < kFilasAsigProf; ++f) {
      std::uint8_t* u = gAsigProf[f].gruposUsados;
      std::uint8_t* g = usados.get() + f * kColumnasAsigProf;
      hacia ? std::copy_n(u, kColumnasAsigProf, g) : std::copy_n(g, kColumnasAsigProf, u);
    }
  }

  BloqueRegenera<std::int32_t> celdas;
  BloqueRegenera<std::uint8_t> usados;
};

// ---- the new sessions sorted by subject ----

void OrdenaPorAsignatura(int* orden, int n) {
  for (int i = 0; i < n; ++i) orden[i] = i;
  std::sort(orden, orden + n, [](int a, int b) {
    return gSesiones[a].asig != gSesiones[b].asig ? gSesiones[a].asig < gSesiones[b].asig : a < b;
  });
}

// Calls prueba(index) on every new session that may match old session o, in
// index order, until it returns true. The strict pass needs the same subject
// for a real old session, so it walks that subject's sessions only.
template <typename F>
void ParaCandidatos(const ListaVieja& viejas, const TSesion& o, int pasada, F prueba) {
  if (pasada == kPasadaEstricta && EsMiembroReal(o) && viejas.porAsignatura) {
    const int* inicio = viejas.porAsignatura;
    const int* fin = inicio + viejas.numPorAsignatura;
    const int* p = std::lower_bound(inicio, fin, o.asig,
                                    [](int i, int asig) { return gSesiones[i].asig < asig; });
    for (; p != fin && gSesiones[*p].asig == o.asig; ++p)
      if (prueba(*p)) return;
    return;
  }
  for (int i = 0; i <= gUltimaSesion; ++i)
    if (prueba(i)) return;
}

// The members of the ring of candidate c in index order; 0 when the ring does
// not come back to c within kMaxMiembrosRegenera steps.
int MiembrosOrdenados(int c, std::array<int, kMaxMiembrosRegenera>& miembros) {
  int n = 0;
  const bool cerrado = RecorreAnilloRegenera(c, [&](int i, const TSesion&) {
    miembros[n++] = i;
    return true;
  });
  if (!cerrado) return 0;
  std::sort(miembros.begin(), miembros.begin() + n);
  return n;
}

// ---- what a carried-over member may take ----

// The old member's placement, its chosen and reassigned entities with it.
void CopiaColocacion(TSesion& s, const TSesion& o) {
  s.posicion = o.posicion;
  s.marco = o.marco;
  s.flags = o.flags;
  s.profeElegido = o.profeElegido;
  s.profeElegidoGuardado = o.profeElegidoGuardado;
  s.aulaElegida = o.aulaElegida;
  s.aulaElegidaGuardada = o.aulaElegidaGuardada;
  s.grupoReasig = o.grupoReasig;
  s.profeReasig = o.profeReasig;
  s.aulaReasig = o.aulaReasig;
}

// Whether the span of s from posicion meets an absolute prohibition in the
// grid or the conditions of its line, or of its group, teacher or room in
// force. The search never places a session there, so neither may the
// carry-over, whatever the old session beside it was allowed.
bool ProhibidaEn(const TSesion& s, int posicion) {
  if (!EnSemana(posicion)) return false;
  TCuadroPref cuadro;
  std::fill(std::begin(cuadro), std::end(cuadro), kCodigoLibreRegenera);
  const auto funde = [&cuadro](const TCuadroPref& otro, const TCondicionesPref& condiciones) {
    FundeCuadro(cuadro, otro, kFundeFuerza);
    AplicaCondiciones(cuadro, condiciones, kFundeFuerza);
  };
  if (s.linea >= 0 && s.linea < gMaxLineas) funde(gLineas[s.linea].cuadro, gLineas[s.linea].condiciones);
  for (const ClaseRegenera* clase : {&kGrupoRegenera, &kProfeRegenera, &kAulaRegenera})
    if (const TEntidad* e = EnVigorRegenera(s, *clase)) funde(e->cuadro, e->condiciones);
  const int fin = std::min(posicion + static_cast<int>(s.longitud), RanurasSemana());
  return std::find(cuadro + posicion, cuadro + fin, kProhibicionAbsoluta) != cuadro + fin;
}

// Whether new member n may take old member o's placement.
bool CabeEnLaColocacion(const TSesion& n, const TSesion& o) {
  if (EsRelleno(n) || !ColocadaRegenera(o)) return true;
  TSesion llevada = n;
  CopiaColocacion(llevada, o);
  return !ProhibidaEn(llevada, o.posicion);
}

using Comparacion = int (*)(const TSesion&, const TSesion&);

// Pairs each old member, in order, with the first unpaired new member that
// passes and may take its placement; false when one finds none.
bool Empareja(const ListaVieja& viejas, int primera, int longitud, int pasada, Comparacion compara,
              const std::array<int, kMaxMiembrosRegenera>& miembros, AnilloHallado& hallado) {
  std::array<bool, kMaxMiembrosRegenera> usado{};
  int menor = kPuntosVacio;
  for (int j = 0; j < longitud; ++j) {
    const TSesion& o = viejas.sesiones[primera + j];
    bool emparejado = false;
    for (int k = 0; k < longitud && !emparejado; ++k) {
      if (usado[k]) continue;
      const TSesion& n = gSesiones[miembros[k]];
      const int puntos = compara(n, o);
      if (!Pasa(puntos, pasada) || !CabeEnLaColocacion(n, o)) continue;
      usado[k] = emparejado = true;
      hallado.parejas[k] = {miembros[k], primera + j};
      menor = std::min(menor, puntos);
    }
    if (!emparejado) return false;
  }
  hallado.miembros = longitud;
  hallado.puntuacion = menor;
  return true;
}

// The matcher of the standard layout, with the comparison given.
void BuscaPorAnillos(const ListaVieja& viejas, int primera, int longitud, int pasada,
                     Comparacion compara, AnilloHallado& hallado) {
  hallado.puntuacion = hallado.miembros = 0;
  if (longitud < 1 || longitud > kMaxMiembrosRegenera) return;
  const TSesion& o = viejas.sesiones[primera];
  std::array<int, kMaxMiembrosRegenera> miembros;
  ParaCandidatos(viejas, o, pasada, [&](int c) {
    if (gSesiones[c].marcaCoincidencia || !Pasa(compara(gSesiones[c], o), pasada)) return false;
    if (MiembrosOrdenados(c, miembros) != longitud) return false;
    return Empareja(viejas, primera, longitud, pasada, compara, miembros, hallado);
  });
}

// ---- writing a carried-over member into the grids ----

// The room layer of one half-slot, by the room's capacity; false when every
// layer was passed over.
bool EscribeAulaUnMarco(std::int32_t* ocupacion, int c, int a, int marco, int capacidad) {
  if (capacidad <= 0) return true;
  if (capacidad == 1) {
    ocupacion[marco * gRanurasMax + c] = a;
    return true;
  }
  for (int k = 0; k < std::min(capacidad, kCapasAula); ++k) {
    std::int32_t& celda = ocupacion[k * gRanurasMax + c];
    if (celda == kSinPosicion) {
      celda = a;
      return true;
    }
    if (MismoAnillo(celda, a)) return true;
  }
  return false;
}

// Two frames whose rows do not meet: each frame counts its own sessions. A
// layer its own ring already holds is shared whatever the count, as placing
// does, so that a block whose members share the room keeps it.
bool EscribeAulaMarcosAparte(std::int32_t* ocupacion, int c, int a, int marco, int capacidad) {
  std::array<int, gCapasOcupacion> usos{};
  for (int k = 0; k < kCapasAula; ++k) {
    const TSesion* s = DameSesion(ocupacion[k * gRanurasMax + c]);
    if (s && EsMarcoRegenera(s->marco)) ++usos[s->marco];
  }
  for (int k = 0; k < kCapasAula; ++k) {
    std::int32_t& celda = ocupacion[k * gRanurasMax + c];
    if (celda == kSinPosicion ? usos[marco] < capacidad : MismoAnillo(celda, a)) {
      celda = a;
      return true;
    }
  }
  return false;
}

// Two frames whose rows meet: sessions at the same clock time share the room.
bool EscribeAulaMarcosJuntos(std::int32_t* ocupacion, int c, int a, int capacidad) {
  const int posicion = gSesiones[a].posicion;
  for (int k = 0; k < std::min(capacidad, kCapasAula); ++k) {
    std::int32_t& celda = ocupacion[k * gRanurasMax + c];
    if (celda == kSinPosicion) {
      celda = a;
      return true;
    }
    if (MismoAnillo(celda, a) || !CoincideHora(a, celda, posicion)) return true;
  }
  return false;
}

bool EscribeAula(TEntidad* aula, int c, int a) {
  const TSesion& s = gSesiones[a];
  const int capacidad = CapacidadAula(aula->cuadro, s.posicion, s.longitud);
  if (!gDosMarcos) return EscribeAulaUnMarco(aula->ocupacion, c, a, s.marco, capacidad);
  const int fila = std::min(s.posicion % std::max(FilasDiaRegenera(), 1), kFilasHoras - 1);
  if (gSolapeMarcos[0][1][fila][fila] == 0)
    return EscribeAulaMarcosAparte(aula->ocupacion, c, a, s.marco, capacidad);
  return EscribeAulaMarcosJuntos(aula->ocupacion, c, a, capacidad);
}

// The cells of a placed member over its length; false when its room had no
// layer left.
bool EscribeCeldas(int a) {
  const TSesion& s = gSesiones[a];
  if (!EnSemana(s.posicion) || !EsMarcoRegenera(s.marco)) return true;
  std::int32_t* grupo = Capa(EnVigorRegenera(s, kGrupoRegenera), s.marco);
  std::int32_t* profe = Capa(EnVigorRegenera(s, kProfeRegenera), s.marco);
  TEntidad* aula = EnVigorRegenera(s, kAulaRegenera);
  if (aula && !aula->ocupacion) aula = nullptr;
  const int fin = std::min(s.posicion + static_cast<int>(s.longitud), RanurasSemana());
  for (int c = s.posicion; c < fin; ++c) {
    if (grupo) grupo[c] = a;
    if (profe) profe[c] = a;
    if (aula && !EscribeAula(aula, c, a)) return false;
  }
  return true;
}

// A carried-over member outside the week becomes unplaced; inside it, its
// cells are written. False when its room had no layer left.
bool EscribeEnSemana(int a) {
  TSesion& s = gSesiones[a];
  if (EnSemana(s.posicion)) return EscribeCeldas(a);
  s.posicion = kSinPosicion;
  s.flags = 0;
  return true;
}

// ---- the rebuild ----

class Regeneracion {
 public:
  Regeneracion()
      : ultimaVieja_(std::clamp(gUltimaSesion, 0, gMaxSesiones - 1)),
        viejas_(static_cast<std::size_t>(ultimaVieja_) + kSesionesExtra),
        porAsignatura_(gMaxSesiones),
        porDia_(gMaxSesiones),
        llevada_(gMaxSesiones),
        sinChoqueCon_(gMaxSesiones),
        hallado_(1) {}

  bool Reservada() const {
    return viejas_ && foto_.celdas && foto_.usados && porAsignatura_ && porDia_ && llevada_ && sinChoqueCon_ && hallado_;
  }

  // Steps 1 and 2: the old copy, then the new list; on failure the old list
  // is put back.
  bool Reconstruye() {
    std::memcpy(viejas_.get(), gSesiones, sizeof(TSesion) * (ultimaVieja_ + 1));
    foto_.Copia(true);
    const std::uint8_t haySolucion = gHaySolucion;
    const std::uint8_t modificada = gSolucionModificada;
    VaciaSesiones(0);
    if (Numerar() && Apila()) return true;
    LiberaArraysNumerar();
    VaciaSesiones(0);
    std::memcpy(gSesiones, viejas_.get(), sizeof(TSesion) * (ultimaVieja_ + 1));
    gUltimaSesion = ultimaVieja_;
    foto_.Copia(false);
    gHaySolucion = haySolucion;
    gEstadoDocumento.RestauraSolucionModificada(modificada);
    return false;
  }

  void Traslada() {
    Estado(" 1/4");
    for (int i = 0; i <= ultimaVieja_; ++i) viejas_[i].marcaCoincidencia = 0;
    LimpiaMarcasNuevas();
    const int n = gUltimaSesion + 1;
    OrdenaPorAsignatura(porAsignatura_.get(), n);
    std::fill_n(llevada_.get(), gMaxSesiones, std::uint8_t{0});
    lista_ = {viejas_.get(), ultimaVieja_, gVersionArchivo, porAsignatura_.get(), n};
    for (int pasada = 1; pasada <= kPasadas; ++pasada) {
      if (pasada > 1) Estado(" 2/4");
      Pasada(pasada);
    }
    ReparaAnillos();
  }

  void QuitaChoques() {
    Estado(" 3/4");
    LimpiaMarcasNuevas();
    IndexaPorDia();
    // These steps only take rings out: links, lines and offsets stand still,
    // so ring questions are answered from what a scope keeps. The list was
    // built anew, so nothing kept before may be read (a caller's scope goes on).
    OlvidaAnillosGuardados();
    const AmbitoBusqueda ambito;
    ChoquesPorAnillos();
    QuitaProfesSinElegir();
    ChoquesPorSesiones();
  }

  void Termina() {
    Estado(" 4/4");
    platform::ui().setProgress(0, kPorcentaje);
    ConexionesFlexibles();
    AulasElegidas();
    RehaceRejillas();
    platform::ui().setProgress(0, 0);
    platform::ui().setStatusText("");
    for (int i = 0; i <= gUltimaSesion; ++i)
      if (gSesiones[i].posicion < 0) gSesiones[i].posicion = kSinPosicion;
    RecuentaGruposUsados();
  }

  // Step 12: sessions lost to the changes, by the totals or by a placement
  // carried over and removed again.
  bool HayQuitadas() const {
    const int nuevas = gUltimaSesion + 1;
    const int viejas = ultimaVieja_ + 1;
    if (nuevas > 1 && viejas > 1 &&
        NoColocadas(gSesiones, gUltimaSesion) > NoColocadas(viejas_.get(), ultimaVieja_))
      return true;
    for (int i = 0; i <= gUltimaSesion; ++i)
      if (llevada_[i] && !ColocadaRegenera(gSesiones[i])) return true;
    return false;
  }

 private:
  static void Estado(const char* fase) {
    std::string texto = TextoClave("STrabajando", " - Trabajando . . .", gMensaje);
    platform::ui().setStatusText(texto + fase);
  }

  static void LimpiaMarcasNuevas() {
    for (int i = 0; i <= gUltimaSesion; ++i) gSesiones[i].marcaCoincidencia = 0;
  }

  static int NoColocadas(const TSesion* lista, int ultima) {
    return static_cast<int>(std::count_if(lista, lista + ultima + 1, [](const TSesion& s) {
      return EsMiembroReal(s) && !ColocadaRegenera(s);
    }));
  }

  // Step 4: one pass over the old rings.
  void Pasada(int pasada) {
    int ultimoPorcentaje = -1;
    for (int i = 0; i <= ultimaVieja_; i += LongitudAnillo(viejas_.get(), i, ultimaVieja_)) {
      const TSesion& primera = viejas_[i];
      if (primera.marcaCoincidencia || (EsMiembroReal(primera) && !ColocadaRegenera(primera))) continue;
      const int porcentaje = i * kPorcentaje / (ultimaVieja_ + 1);
      if (porcentaje != ultimoPorcentaje && porcentaje % 2 == 0) {
        platform::ui().setProgress(porcentaje, kPorcentaje);
        ultimoPorcentaje = porcentaje;
      }
      BuscaAnilloNuevo(lista_, i, LongitudAnillo(viejas_.get(), i, ultimaVieja_), pasada, *hallado_.get());
      if (hallado_.get()->puntuacion > 0) AplicaAnillo(*hallado_.get());
    }
  }

  void AplicaAnillo(const AnilloHallado& h) {
    int base = gMaxSesiones;
    int tope = -1;
    for (int k = 0; k < h.miembros; ++k) {
      const ParejaRegenera& p = h.parejas[k];
      viejas_[p.vieja].marcaCoincidencia = 1;
      gSesiones[p.nueva].marcaCoincidencia = 1;
      base = std::min(base, p.nueva);
      tope = std::max(tope, p.nueva);
    }
    for (int k = 0; k < h.miembros; ++k) {
      const ParejaRegenera& p = h.parejas[k];
      if (AplicaMiembro(p.nueva, viejas_[p.vieja], base, tope)) continue;
      QuitaAnillo(p.nueva);
      return;
    }
  }

  // The standard layout for a member of the ring base..tope.
  static void Reenlaza(TSesion& s, int i, int base, int tope) { s.siguiente = i == base ? tope : i - 1; }

  // One paired member takes its old member's placement; false when the ring
  // must go: the placement lies on an absolute prohibition (possible where a
  // matcher moves it or pairs without looking), or its room had no layer left.
  bool AplicaMiembro(int i, const TSesion& o, int base, int tope) {
    TSesion& s = gSesiones[i];
    if (EsRelleno(s)) {
      s.disgregada = o.disgregada;
      if (o.disgregada) Reenlaza(s, i, base, tope);
      return true;
    }
    CopiaColocacion(s, o);
    if (lista_.version >= kVersionSegmentos) {
      CopiaSegmentos(s, o);
      if (s.disgregada) Reenlaza(s, i, base, tope);
    } else if (o.longitud > Paso() && ColocadaRegenera(s)) {
      s.posicion += s.desplSegmento * Paso();
    }
    llevada_[i] = ColocadaRegenera(o) ? 1 : 0;
    if (ColocadaRegenera(s) && ProhibidaEn(s, s.posicion)) return false;
    return EscribeEnSemana(i);
  }

  static void CopiaSegmentos(TSesion& s, const TSesion& o) {
    s.numBloque = o.numBloque;
    s.desplSegmento = o.desplSegmento;
    s.segmentos = o.segmentos;
    s.desplBloque = o.desplBloque;
    s.disgregada = o.disgregada;
    if (!EsFlexible(s)) return;
    TCeldaConex* celda = DameCeldaConex(s.NCONFLEX, s.filaMatriz, s.columnaMatriz);
    if (!celda) return;
    celda->desplSegmento = s.desplSegmento;
    celda->segmentos = s.segmentos;
  }

  // Step 5: a member whose links do not come back becomes a ring of its own.
  static void ReparaAnillos() {
    for (int i = 0; i <= gUltimaSesion; ++i) {
      int j = i;
      bool vuelve = false;
      for (int pasos = 0; pasos < kPasosReparacion && !vuelve; ++pasos) {
        const TSesion* s = DameSesion(j);
        if (!s || j > gUltimaSesion) break;
        j = s->siguiente;
        vuelve = j == i;
      }
      if (vuelve) continue;
      TSesion& s = gSesiones[i];
      s.siguiente = i;
      s.desplSegmento = 0;
      s.segmentos = 1;
      s.numBloque = kVacio;
      s.disgregada = 1;
    }
  }

  // ---- clash removal ----

  // The placed sessions by day, each day in index order; positions only ever
  // go to -1 from here on, so a stale entry is skipped by its position.
  void IndexaPorDia() {
    const int filas = std::max(FilasDiaRegenera(), 1);
    std::fill(inicioDia_.begin(), inicioDia_.end(), 0);
    for (int i = 0; i <= gUltimaSesion; ++i)
      if (EnSemana(gSesiones[i].posicion)) ++inicioDia_[gSesiones[i].posicion / filas + 1];
    for (int d = 1; d <= kDiasMax; ++d) inicioDia_[d] += inicioDia_[d - 1];
    std::array<int, kDiasMax + 1> llenos = inicioDia_;
    for (int i = 0; i <= gUltimaSesion; ++i)
      if (EnSemana(gSesiones[i].posicion)) porDia_[llenos[gSesiones[i].posicion / filas]++] = i;
  }

  // The day of a placed session inside the week, else -1.
  static int Dia(const TSesion& s) { return EnSemana(s.posicion) ? s.posicion / FilasDiaRegenera() : -1; }

  // Calls visita(j) on the placed sessions after desde that may share a time
  // with a session on day dia, in index order, until it returns false; dia < 0
  // walks the whole list.
  template <typename F>
  void ParaPosteriores(int desde, int dia, F visita) const {
    if (dia < 0) {
      for (int j = desde + 1; j <= gUltimaSesion; ++j)
        if (ColocadaRegenera(gSesiones[j]) && !visita(j)) return;
      return;
    }
    const int* inicio = porDia_.get() + inicioDia_[dia];
    const int* fin = porDia_.get() + inicioDia_[dia + 1];
    for (const int* p = std::upper_bound(inicio, fin, desde); p != fin; ++p)
      if (ColocadaRegenera(gSesiones[*p]) && !visita(*p)) return;
  }

  // The one day every placed member of a's ring is on, or -1.
  static int DiaDelAnillo(int a) {
    int dia = -2;
    RecorreAnilloRegenera(a, [&](int, const TSesion& s) {
      if (!ColocadaRegenera(s)) return true;
      dia = dia == -2 || dia == Dia(s) ? Dia(s) : -1;
      return dia >= 0;
    });
    return dia < 0 ? -1 : dia;
  }

  // Removes the ring of b, or that of a when b is connected and a is not;
  // true when a's ring went.
  static bool QuitaUno(int a, int b) {
    const bool quitaA = Conectada(gSesiones[b]) && !Conectada(gSesiones[a]);
    QuitaAnillo(quitaA ? a : b);
    return quitaA;
  }

  static bool MismaEntidad(const TSesion& a, const TSesion& b, const ClaseRegenera& k) {
    const TEntidad* e = EnVigorRegenera(a, k);
    return e && e == EnVigorRegenera(b, k);
  }

  // Rings other than a's, judged by their first sessions up to hasta, whose room
  // in force is aula and that are at a's time.
  int UsosAula(int a, const TEntidad* aula, int hasta) const {
    int usos = 0;
    ParaPosteriores(-1, Dia(gSesiones[a]), [&](int f) {
      if (f > hasta) return false;
      const TSesion& s = gSesiones[f];
      if (s.siguiente >= f && EnVigorRegenera(s, kAulaRegenera) == aula && MismaHora(f, a) && !MismoAnillo(f, a)) ++usos;
      return true;
    });
    return usos;
  }

  // porAula: set when a and b, at the same time, share a room in force, so
  // that the answer depends on the rings up to hasta.
  bool ChocanMiembros(int a, int b, int hasta, bool& porAula) const {
    const TSesion& sa = gSesiones[a];
    const TSesion& sb = gSesiones[b];
    if (!ColocadaRegenera(sa) || !MismaHora(a, b)) return false;
    if (MismaEntidad(sa, sb, kGrupoRegenera) || MismaEntidad(sa, sb, kProfeRegenera)) return true;
    const TEntidad* aula = EnVigorRegenera(sa, kAulaRegenera);
    if (!aula || aula != EnVigorRegenera(sb, kAulaRegenera)) return false;
    porAula = true;
    const int capacidad = CapacidadAula(aula->cuadro, sa.posicion, sa.longitud);
    return UsosAula(a, aula, hasta) + 1 > capacidad;
  }

  // The placed members of e's ring, one for each time (frame and position)
  // they are at: two members clash only when at the same time, and
  // MismaHora reads nothing else of them.
  void HorasDelAnillo(int e) {
    horasAnillo_.clear();
    RecorreAnilloRegenera(e, [&](int a, const TSesion& s) {
      if (!ColocadaRegenera(s)) return true;
      const auto mismoTiempo = [&](int h) {
        return gSesiones[h].marco == s.marco && gSesiones[h].posicion == s.posicion;
      };
      if (std::none_of(horasAnillo_.begin(), horasAnillo_.end(), mismoTiempo)) horasAnillo_.push_back(a);
      return true;
    });
  }

  // Whether a member of l's ring is at a time of the ring HorasDelAnillo read.
  bool CruzaHoras(int l) const {
    bool cruza = false;
    RecorreAnilloRegenera(l, [&](int b, const TSesion&) {
      cruza = std::any_of(horasAnillo_.begin(), horasAnillo_.end(), [&](int a) { return MismaHora(a, b) != 0; });
      return !cruza;
    });
    return cruza;
  }

  // The member of e's ring that clashes with a member of l's ring, or -1.
  // Rings that never meet in time are told apart by one walk of l's ring
  // before the walk over both. A ring found clear of e's by group and teacher,
  // and sharing no room with it at one time, stays clear while sessions are
  // only removed: its other members are then passed over (SinChoqueCon).
  int ChoqueAnillos(int e, int l) {
    if (!CruzaHoras(l)) {
      MarcaSinChoque(e, l);
      return -1;
    }
    int choque = -1;
    bool porAula = false;
    RecorreAnilloRegenera(e, [&](int a, const TSesion&) {
      RecorreAnilloRegenera(l, [&](int b, const TSesion&) {
        if (ChocanMiembros(a, b, l, porAula)) choque = a;
        return choque < 0;
      });
      return choque < 0;
    });
    if (choque < 0 && !porAula) MarcaSinChoque(e, l);
    return choque;
  }

  void MarcaSinChoque(int e, int l) {
    RecorreAnilloRegenera(l, [&](int b, const TSesion&) {
      sinChoqueCon_[static_cast<std::size_t>(b)] = e;
      return true;
    });
  }

  // Whether l's ring was found clear of e's ring (ChoqueAnillos).
  bool SinChoqueCon(int e, int l) const { return sinChoqueCon_[static_cast<std::size_t>(l)] == e; }

  // The first placed member of the ring of a, or -1 (a block may open with a
  // filler, which is never placed).
  static int PrimeraColocada(int a) {
    int colocada = -1;
    RecorreAnilloRegenera(a, [&](int m, const TSesion& s) {
      if (ColocadaRegenera(s) && (colocada < 0 || m < colocada)) colocada = m;
      return true;
    });
    return colocada;
  }

  // Step 6.
  void ChoquesPorAnillos() {
    std::fill_n(sinChoqueCon_.get(), gMaxSesiones, -1);
    for (int primera = 0; primera <= gUltimaSesion; primera += LongitudAnillo(gSesiones, primera, gUltimaSesion)) {
      const int e = PrimeraColocada(primera);
      if (e < 0) continue;
      HorasDelAnillo(e);
      ParaPosteriores(e, DiaDelAnillo(e), [&](int l) {
        if (MismoAnillo(e, l)) return true;
        if (gSesiones[l].linea == gSesiones[e].linea && MismaHora(e, l)) {
          QuitaAnillo(l);
          return true;
        }
        if (SinChoqueCon(e, l)) return true;
        const int a = ChoqueAnillos(e, l);
        if (a < 0) return true;
        QuitaUno(a, l);
        return false;
      });
    }
  }

  // Step 7.
  static void QuitaProfesSinElegir() {
    for (int i = 0; i <= gUltimaSesion; ++i) {
      const TSesion& s = gSesiones[i];
      if (ColocadaRegenera(s) && s.profe == kIndeterminado && !EnVigorRegenera(s, kProfeElegido)) QuitaAnillo(i);
    }
  }

  // Step 8.
  void ChoquesPorSesiones() {
    for (int i = 0; i <= gUltimaSesion; ++i) {
      if (!ColocadaRegenera(gSesiones[i])) continue;
      ParaPosteriores(i, Dia(gSesiones[i]), [&](int j) {
        const TSesion& si = gSesiones[i];
        const TSesion& sj = gSesiones[j];
        if (!MismaHora(i, j) || MismoAnillo(i, j)) return true;
        if (!MismaEntidad(si, sj, kGrupoRegenera) && !MismaEntidad(si, sj, kProfeRegenera)) return true;
        return !QuitaUno(i, j);
      });
    }
  }

  // ---- the last repairs ----

  const TSesion* ViejaFlexible(const TSesion& s) const {
    for (int i = 0; i <= ultimaVieja_; ++i) {
      const TSesion& o = viejas_[i];
      if (o.NCONFLEX == s.NCONFLEX && o.filaMatriz == s.filaMatriz && o.columnaMatriz == s.columnaMatriz &&
          o.asig == s.asig && o.grupo == s.grupo && o.profe == s.profe)
        return &o;
    }
    return nullptr;
  }

  static const char* Abrev(const TEntidad* array, int capacidad, int i) {
    return array && i >= 0 && i < capacidad ? array[i].ABREV : "";
  }

  static void RelocalizaAula(TSesion& s) {
    const char* asig = s.asig >= 0 && s.asig < gMaxNomAsig ? gNomAsig[s.asig].ABREV : "";
    const char* profe = s.profe == kIndeterminado ? "*" : Abrev(gProfes, gMaxProfes, s.profe);
    const int linea = BuscaLineaConex(asig, Abrev(gGrupos, gMaxGrupos, s.grupo), profe, s.NCONFLEX);
    if (const TLineaAsig* l = DameLinea(linea)) s.aula = l->IdAula;
  }

  // Step 9.
  void ConexionesFlexibles() {
    for (int i = 0; i <= gUltimaSesion; ++i) {
      TSesion& s = gSesiones[i];
      if (!ColocadaRegenera(s) || !EsFlexible(s)) continue;
      const TSesion* o = ViejaFlexible(s);
      if (!o) continue;
      // Its cells go before it takes the old record, and come back by the
      // room's capacity, so no other session's room cell is overwritten.
      QuitaSesion(&s, i, kSinPosicion);
      const std::int32_t siguiente = s.siguiente;
      s = *o;
      s.siguiente = siguiente;
      s.marcaCoincidencia = 0;
      RelocalizaAula(s);
      if (!EscribeEnSemana(i)) QuitaAnillo(i);
    }
  }

  // Step 10.
  static void AulasElegidas() {
    for (int i = 0; i <= gUltimaSesion; ++i) {
      const TSesion& s = gSesiones[i];
      const int profe = ProfeResuelto(s);
      if (!ColocadaRegenera(s) || profe == kVacio || s.aulaElegida < 0 || s.aulaElegida >= kIndeterminado) continue;
      bool repetida = false;
      RecorreAnilloRegenera(i, [&](int m, const TSesion& otra) {
        repetida = m != i && ProfeResuelto(otra) != profe && otra.aulaElegida == s.aulaElegida &&
                   otra.columnaMatriz == s.columnaMatriz;
        return !repetida;
      });
      if (!repetida) continue;
      QuitaAnillo(i);
      RecorreAnilloRegenera(i, [](int, TSesion& m) {
        if (EsMiembroReal(m)) m.aulaElegida = kVacio;
        return true;
      });
    }
  }

  // Carried-over members write their cells without looking, so a ring removed
  // for a clash may free cells that the ring that stays had written first.
  // The grids are therefore written again from the final positions.
  static void RehaceRejillas() {
    LimpiaOcupacion();
    for (int i = 0; i <= gUltimaSesion; ++i)
      if (EsMiembroReal(gSesiones[i]) && ColocadaRegenera(gSesiones[i]) && !EscribeEnSemana(i)) QuitaAnillo(i);
  }

  int ultimaVieja_;
  BloqueRegenera<TSesion> viejas_;
  Fotografia foto_;
  BloqueRegenera<int> porAsignatura_;
  BloqueRegenera<int> porDia_;
  BloqueRegenera<std::uint8_t> llevada_;
  BloqueRegenera<int> sinChoqueCon_;  // by session: the ring e whose clash walk found its ring clear
  BloqueRegenera<AnilloHallado> hallado_;
  std::array<int, kDiasMax + 1> inicioDia_{};
  ListaVieja lista_;
  std::vector<int> horasAnillo_;  // HorasDelAnillo of the ring whose clashes are being removed
};

// The pre-generation warnings are not wanted while regenerating.
class SinPruebasCompletas {
 public:
  SinPruebasCompletas() { gPruebasCompletas = 0; }
  ~SinPruebasCompletas() { gPruebasCompletas = 1; }
  SinPruebasCompletas(const SinPruebasCompletas&) = delete;
  SinPruebasCompletas& operator=(const SinPruebasCompletas&) = delete;
};

// The texts as the buffers hold them: a translation breaks its lines there.
void AvisaQuitadas() {
  TextoClave("SQuitadoSes", "Se han quitado algunas sesiones debido a los cambios efectuados en los datos.\n\n",
             gMensaje);
  std::string texto = gMensaje;
  if (gReorganizarAutomat) {
    TextoClave("STengaEnCuenta", platform::cp1252("Tenga en cuenta que está activada la reorganización automática."), gMensaje2);
    texto += gMensaje2;
  }
  platform::ui().messageBox(gTituloAtencion, texto, platform::Icon::Warning, platform::Buttons::Ok);
}

}  // namespace

// ---- comparisons ----

int ComparaSesionRegenera(const TSesion& n, const TSesion& o) {
  if (o.marcaCoincidencia) return 0;
  if (EsRelleno(n) && EsRelleno(o)) return kCoincidenciaTotal;
  if (!MismasConexiones(n, o) || ColocadaRegenera(n) || n.desplSegmento != o.desplSegmento ||
      n.longitud != o.longitud || n.marco != o.marco)
    return 0;
  return PuntosCampos(n, o);
}

int ComparaSesionDisgregada(const TSesion& n, const TSesion& o) {
  if (o.marcaCoincidencia || !MismasConexiones(n, o) || ColocadaRegenera(n)) return 0;
  if (EsRelleno(n) && EsRelleno(o)) return kPuntosRellenoLegado;
  return PuntosCampos(n, o);
}

int ComparaSesionLegado(const TSesion& n, const TSesion& o) {
  if (o.marcaCoincidencia || !MismasConexiones(n, o) || ColocadaRegenera(n)) return 0;
  if (EsRelleno(n) && EsRelleno(o)) return kPuntosRellenoLegado;
  if (o.longitud != n.segmentos * n.longitud) return 0;
  return PuntosCampos(n, o);
}

// ---- matchers ----

void BuscaAnilloNuevo(const ListaVieja& viejas, int primera, int longitud, int pasada,
                      AnilloHallado& hallado) {
  hallado.puntuacion = hallado.miembros = 0;
  if (!viejas.sesiones || primera < 0 || primera > viejas.ultima) return;
  longitud = std::clamp(longitud, 0, viejas.ultima - primera + 1);
  if (viejas.sesiones[primera].disgregada) return BuscaAnilloDisgregado(viejas, primera, longitud, pasada, hallado);
  if (viejas.version < kVersionSegmentos)
    return BuscaAnilloNuevoLegado(viejas, primera, longitud, pasada, hallado);
  BuscaPorAnillos(viejas, primera, longitud, pasada, ComparaSesionRegenera, hallado);
}

void BuscaAnilloDisgregado(const ListaVieja& viejas, int primera, int longitud, int pasada,
                           AnilloHallado& hallado) {
  hallado.puntuacion = hallado.miembros = 0;
  if (!viejas.sesiones || primera < 0 || longitud < 1 || longitud > kMaxMiembrosRegenera ||
      primera + longitud - 1 > viejas.ultima)
    return;
  for (int c = 0; c + longitud - 1 <= gUltimaSesion; ++c) {
    int menor = kPuntosVacio;
    int j = 0;
    for (; j < longitud; ++j) {
      const TSesion& n = gSesiones[c + j];
      const int puntos = ComparaSesionDisgregada(n, viejas.sesiones[primera + j]);
      if (n.marcaCoincidencia || !Pasa(puntos, pasada)) break;
      hallado.parejas[j] = {c + j, primera + j};
      menor = std::min(menor, puntos);
    }
    if (j < longitud) continue;
    hallado.miembros = longitud;
    hallado.puntuacion = menor;
    return;
  }
}

// Old sessions were stored whole: a lone old session maps onto every segment
// of one new session; a connected old ring maps member to member only when
// each of its sessions is one step long.
void BuscaAnilloNuevoLegado(const ListaVieja& viejas, int primera, int longitud, int pasada,
                            AnilloHallado& hallado) {
  hallado.puntuacion = hallado.miembros = 0;
  if (!viejas.sesiones || primera < 0 || longitud < 1 || primera + longitud - 1 > viejas.ultima) return;
  if (longitud > 1) {
    const TSesion* inicio = viejas.sesiones + primera;
    if (std::any_of(inicio, inicio + longitud, [](const TSesion& o) { return o.longitud > Paso(); })) return;
    BuscaPorAnillos(viejas, primera, longitud, pasada, ComparaSesionLegado, hallado);
    return;
  }
  const TSesion& o = viejas.sesiones[primera];
  std::array<int, kMaxMiembrosRegenera> miembros;
  ParaCandidatos(viejas, o, pasada, [&](int c) {
    const TSesion& n = gSesiones[c];
    if (n.marcaCoincidencia || !Pasa(ComparaSesionLegado(n, o), pasada)) return false;
    const int cuenta = MiembrosOrdenados(c, miembros);
    if (cuenta == 0 || cuenta != n.segmentos) return false;
    int menor = kPuntosVacio;
    for (int k = 0; k < cuenta; ++k) {
      const int puntos = ComparaSesionLegado(gSesiones[miembros[k]], o);
      if (!Pasa(puntos, pasada)) return false;
      hallado.parejas[k] = {miembros[k], primera};
      menor = std::min(menor, puntos);
    }
    hallado.miembros = cuenta;
    hallado.puntuacion = menor;
    return true;
  });
}

// ---- the entry ----

int Regenera() {
  // Placing the old positions again is no change of the solution; dropping
  // some of them is.
  const std::uint8_t modificada = gSolucionModificada;
  Regeneracion r;
  if (!r.Reservada()) {
    TextoClave("SMemInsufRegen", "Memoria insuficiente para regenerar.", gMensaje);
    platform::ui().messageBox(gTituloAtencion, gMensaje, platform::Icon::Error, platform::Buttons::Ok);
    return 0;
  }
  {
    const SinPruebasCompletas sinPruebas;
    if (!r.Reconstruye()) return 0;
  }
  {
    const platform::BusyCursor reloj;
    r.Traslada();
    r.QuitaChoques();
    r.Termina();
  }
  gEstadoDocumento.RestauraSolucionModificada(modificada || r.HayQuitadas());
  if (r.HayQuitadas()) AvisaQuitadas();
  gEstadoDocumento.SesionesRehechas();
  gVersionArchivo = std::max(gVersionArchivo, kVersionRegenerada);
  gSesionPoner = kSinPosicion;
  if (gAlRehacerSesiones) gAlRehacerSesiones();
  return 1;
}
