/*
 * Turns a trial placement of a session ring, or of a free text, into messages for the change
 * review and moves for the log. ExplicaColocacion gathers the caller's references in an
 * Explicacion and takes one of two paths; both ask ComprobacionesColocacion for verdicts, find
 * their wording in constant tables and end with the displaced rings. On the session path the
 * trials must run before the displacement list is read, because they fill it. A member that proves
 * impossible ends that path, so neither later members nor displacements are explained. No session
 * or text is moved here.
 */
#include "generation/explica.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/anillos.h"
#include "engine/cadenas.h"
#include "engine/cargas.h"
#include "engine/condiciones.h"
#include "engine/modelo.h"
#include "engine/regenera.h"
#include "engine/textoclave.h"
#include "engine/validacion_comun.h"
#include "generation/descripcion.h"
#include "platform/text/literal_cp1252.h"

// While this position is negative, ExplicaColocacion takes the session path even if gSesionPoner
// is negative too.
TTextoLibre gTextoPoner = {kSinPosicion, kVacio, kVacio, kVacio, {}};
int gCualquierAula = -1;

namespace {

using C = ComprobacionesColocacion;

// Characters of a description that prefix a short message.
constexpr std::size_t kPrefijoCorto = 10;
constexpr std::size_t kPrefijoAlternancia = 9;
// Origin of a displaced ring none of whose members is placed.
constexpr int kSinOrigen = 1000;

enum class Quien { Grupo, Profe, Aula, Asig };

// A cell verdict and its message: the looked-up text + " " + whose
// abbreviation.
struct MensajeCelda {
  int veredicto;
  const char* clave;
  const char* defecto;
  Quien quien;
};

// Shares no verdict with kCondiciones and has no entry for kCumple, so a verdict yields at most
// one message and a met condition yields none.
const std::array<MensajeCelda, 8> kCeldasSesion = {{
    {C::kProhibGrupo, "SCeldaProhibGrupo", "Celda prohibida para el grupo", Quien::Grupo},
    {C::kProhibProfe, "SCeldaProhibProfe", "Celda prohibida para el profesor", Quien::Profe},
    {C::kProhibAula, "SCeldaProhibAula", "Celda prohibida para el aula", Quien::Aula},
    {C::kNoDeseGrupo, "SCeldaNoDeseGrupo", "Celda no deseada por el grupo", Quien::Grupo},
    {C::kNoDeseProfe, "SCeldaNoDeseProfe", "Celda no deseada por el profesor", Quien::Profe},
    {C::kNoDeseAula, "SCeldaNoDeseAula", "Celda no deseada para el aula", Quien::Aula},
    {C::kProhibAsig, "SCeldaProhibAsig", "Celda prohibida para la asignatura", Quien::Asig},
    {C::kNoDeseAsig, "SCeldaNoDeseAsig", "Celda no deseada para la asignatura", Quien::Asig},
}};

// A free text's prohibited cells keep the older wording, with a trailing
// blank; its other verdicts read as a session's (subject ones excepted).
const std::array<MensajeCelda, 2> kCeldasTextoPropias = {{
    {C::kProhibProfe, "SCeldaProhibProfe", "Celda prohibida para el profesor ", Quien::Profe},
    {C::kProhibAula, "SCeldaProhibAula", "Celda prohibida para el aula ", Quien::Aula},
}};

// A broken condition: the format takes the condition text and whose
// abbreviation.
const std::array<MensajeCelda, 4> kCondiciones = {{
    {C::kCondGrupo, "SNoPrefGrup", "No se cumplen pref (%s) del grupo %s", Quien::Grupo},
    {C::kCondProfe, "SNoPrefProf", "No se cumplen pref (%s) del profesor %s", Quien::Profe},
    {C::kCondAula, "SNoPrefAula", "No se cumplen pref (%s) del aula %s", Quien::Aula},
    {C::kCondAsig, "SNoPrefAsig", "No se cumplen pref (%s) de la asignatura %s", Quien::Asig},
}};

// A flag of the trial that breaks a condition, and how its message ends.
enum class Cola { Descripcion10, Profesor };
// With Descripcion10 the start of the session's description goes before the text, which therefore
// begins with a comma; with Profesor the text goes first and the teacher's abbreviation closes it.
struct MensajeBandera {
  int bandera;
  const char* clave;
  const char* defecto;
  Cola cola;
};

// Table order is message order. The trial's other flags (kNoCabe, kFijaEnMedio,
// kFaltaProfConexion) make the placement impossible, and ExplicaImposibles deals with them before
// this table is read.
const std::array<MensajeBandera, 5> kBanderasCondicion = {{
    {C::kYaEnElDia, "SYaExiste", platform::cp1252(", ya existe en ese día."), Cola::Descripcion10},
    {C::kExcesoHorasProf, "SMasHosrasProf", platform::cp1252("Más horas de las permitidas por profesor y día para "),
     Cola::Profesor},
    {C::kSobreCorte, "SSobreCorte", platform::cp1252(", se colocará sobre un corte."), Cola::Descripcion10},
    {C::kCambioEdifProf, "SCambioEdifProf", platform::cp1252(", cambiará de edificio el profesor."), Cola::Descripcion10},
    {C::kCambioEdifGrupo, "SCambioEdifGrup", platform::cp1252(", cambiará de edificio el grupo."), Cola::Descripcion10},
}};

// Returns an owning string, so the text outlives the local buffer.
std::string Clave(const char* clave, const char* defecto) {
  char buffer[kLongMensaje];
  return TextoClave(clave, defecto, buffer);
}

std::string Describe(const TSesion& s) {
  char texto[kTamDescripcion];
  return DescribeSesion(s, texto);
}

template <std::size_t N>
std::string CampoExplica(const char (&campo)[N]) {
  return std::string(TextoCampo(campo));
}

// Null for a missing array, an index outside it, or a code from kIndeterminado up, even where the
// array is large enough to hold that index. Callers turn null into an empty text.
const TEntidad* Entidad(const TEntidad* array, int capacidad, int i) {
  return array && i >= 0 && i < capacidad && i < kIndeterminado ? &array[i] : nullptr;
}

std::string AbrevExplica(const TEntidad* array, int capacidad, int i) {
  const TEntidad* e = Entidad(array, capacidad, i);
  return e ? CampoExplica(e->ABREV) : std::string();
}

std::string AbrevAsigExplica(int i) { return i >= 0 && i < gMaxNomAsig ? CampoExplica(gNomAsig[i].ABREV) : std::string(); }

// The condition codes as the user reads them, control characters as '-'.
std::string TextoCondiciones(const char* codigos) {
  char texto[kLongTextoCondiciones];
  CondicionesATexto(codigos, texto);
  std::string r = texto;
  // Without the cast, accented characters would be negative where char is signed and would become
  // '-' as well.
  std::replace_if(r.begin(), r.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; }, '-');
  return r;
}

// The count is checked at both ends before it is used as an index. Once the row is full the move
// is dropped silently, while the messages still go out.
void AnadeMovimiento(int sesion, int destino, int origen) {
  TCombinacion& log = gCombinaciones[kFilaMovimientos];
  if (log.numMovimientos < 0 || log.numMovimientos >= kMaxMovimientos) return;
  log.movimientos[log.numMovimientos++] = {sesion, destino, origen};
}

bool EsEntidadRealExplica(int i) { return i >= 0 && i < kIndeterminado; }
// Two sessions that both lack a teacher hold equal values but share nobody, so equality alone is
// not enough.
bool MismaEntidadReal(int x, int y) { return EsEntidadRealExplica(x) && x == y; }

// Everything one call works on.
struct Explicacion {
  TRevisionCambios& revision;
  int a;
  // A reference to the caller's flag: code that raises it through Imposible sees it at once in its
  // later tests.
  int& imposible;
  int& condiciones;
  int* desplazadas;
  C& comprobaciones;

  void Mensaje(const std::string& texto) { AnadeMensaje(revision, texto); }
  // Raises the caller's flag only; revision.imposible is copied from it later, by the function
  // that ends the step.
  void Imposible(const std::string& texto) {
    imposible = 1;
    Mensaje(texto);
  }
  // Does not stop the explanation, so several broken conditions can pile up for one member.
  void Condicion(const std::string& texto) {
    condiciones = 1;
    Mensaje(texto);
  }
};

// The abbreviation of whom a cell message names, for a session.
std::string AbrevDe(Quien quien, const TSesion& s) {
  // Names the entity in force, which may differ from the one the session's line gives. The subject
  // has no such replacement and is read straight from the session.
  switch (quien) {
    case Quien::Grupo: return AbrevExplica(gGrupos, gMaxGrupos, EntidadEnVigor(s, TipoEntidad::Grupo));
    case Quien::Profe: return AbrevExplica(gProfes, gMaxProfes, EntidadEnVigor(s, TipoEntidad::Profe));
    case Quien::Aula: return AbrevExplica(gAulas, gMaxAulas, EntidadEnVigor(s, TipoEntidad::Aula));
    case Quien::Asig: return AbrevAsigExplica(s.asig);
  }
  return {};
}

// The condition codes of whom a condition message names.
std::string CondicionesDe(Quien quien, const TSesion& s) {
  const TEntidad* e = nullptr;
  switch (quien) {
    case Quien::Grupo: e = Entidad(gGrupos, gMaxGrupos, EntidadEnVigor(s, TipoEntidad::Grupo)); break;
    case Quien::Profe: e = Entidad(gProfes, gMaxProfes, EntidadEnVigor(s, TipoEntidad::Profe)); break;
    case Quien::Aula: e = Entidad(gAulas, gMaxAulas, EntidadEnVigor(s, TipoEntidad::Aula)); break;
    case Quien::Asig: {
      // A subject's conditions belong to the teaching line, not to an entity, so this case returns
      // by itself and never reaches the common exit.
      const TLineaAsig* linea = DameLinea(s.linea);
      return linea ? TextoCondiciones(linea->condiciones) : std::string();
    }
  }
  return e ? TextoCondiciones(e->condiciones) : std::string();
}

template <std::size_t N>
const MensajeCelda* Busca(const std::array<MensajeCelda, N>& tabla, int v) {
  const auto it = std::find_if(tabla.begin(), tabla.end(), [v](const MensajeCelda& m) { return m.veredicto == v; });
  return it == tabla.end() ? nullptr : &*it;
}

// One verdict is looked up in both tables. For example, -5 finds the unwanted cell message for the
// teacher in the first, and -12 finds the room's condition in the second. Even a prohibited cell
// raises only condiciones here, never imposible.
void ExplicaCeldaSesion(Explicacion& x, int m, const TSesion& s) {
  const int v = x.comprobaciones.CompruebaPrefSesion(m, x.a);
  if (const MensajeCelda* celda = Busca(kCeldasSesion, v))
    x.Condicion(Clave(celda->clave, celda->defecto) + " " + AbrevDe(celda->quien, s));
  if (const MensajeCelda* cond = Busca(kCondiciones, v))
    x.Condicion(Mensaje(cond->clave, cond->defecto, {CondicionesDe(cond->quien, s), AbrevDe(cond->quien, s)}));
}

bool LineaConColocadas(int linea) {
  for (int i = 0; i <= gUltimaSesion && i < gMaxSesiones; ++i)
    if (gSesiones[i].linea == linea && gSesiones[i].posicion >= 0) return true;
  return false;
}

std::string TextoParaPoner(const Explicacion& x, const TSesion& s) {
  std::string texto = Clave("SParaPoner", "Para poner") + " " + Describe(s);
  if (x.a != kSinPosicion) texto += " -> " + TextoRanura(x.a);
  return texto;
}

// Whether f stands in the way of member s placed at a: f is fixed or held
// by a trial, is placed on the same day over some half-slot of s's run, and
// works with one of s's groups, teachers or rooms (those of the line or
// those in force).
bool Estorba(const TSesion& f, const TSesion& s, int a) {
  // Sessions that are neither fixed nor on trial can be displaced, so they do not count as
  // obstacles.
  if (!(f.flags & (TSesion::kFijada | TSesion::kMarcaPrueba)) || f.posicion < 0 || f.linea == kVacio) return false;
  const int paso = Paso(), porDia = gHorasDia * 2;
  if (porDia <= 0 || f.posicion / porDia != a / porDia) return false;
  // Both runs exclude their end. With a step of 2, a = 10, desplBloque = 1 and a run of 2
  // half-slots, s covers 12 to 14: a fixed session at 11 with length 2 ends at 13 and overlaps,
  // while one starting at 14 does not.
  const int inicio = a + s.desplBloque * paso, fin = inicio + MediasRanuras(s);
  // A session shorter than one step still occupies the whole step.
  const int finF = f.posicion + std::max<int>(f.longitud, paso);
  if (finF <= inicio || f.posicion >= fin) return false;
  // Stored entities are compared with stored ones and those in force with those in force, never
  // crosswise.
  const bool linea = MismaEntidadReal(f.grupo, s.grupo) || MismaEntidadReal(f.profe, s.profe) ||
                     MismaEntidadReal(f.aula, s.aula);
  return linea || std::any_of(kTiposEntidad.begin(), kTiposEntidad.end(), [&](TipoEntidad t) {
           return MismaEntidadReal(EntidadEnVigor(f, t), EntidadEnVigor(s, t));
         });
}

// Every fixed session in the way of s, so that a refusal always says which
// one blocks: a fixed block may start before the target, or share a
// reassigned teacher, group or room. When none can be named, the refusal
// still says that a fixed session is in the way.
void ExplicaFijas(Explicacion& x, const TSesion& s) {
  bool nombrada = false;
  for (int i = 0; i <= gUltimaSesion && i < gMaxSesiones; ++i) {
    const TSesion& f = gSesiones[i];
    if (&f == &s || !Estorba(f, s, x.a)) continue;
    x.Imposible(Mensaje("SDesplazarSesFija", platform::cp1252("Es necesario desplazar una sesión fija: (%s)"), {Describe(f)}));
    nombrada = true;
  }
  if (!nombrada) x.Imposible(Clave("SFijaEnMedio", platform::cp1252("Hay una sesión fija o en prueba en medio.")));
}

// The tests are independent, so one trial can give several reasons: flags of 6 report both a part
// that does not fit and a fixed session. Nine rings to displace still pass; ten are refused.
void ExplicaImposibles(Explicacion& x, const TSesion& s, int n, int banderas) {
  if (n > kMaxDesplazamientos) x.Imposible(Clave("SExcesoSesDespl", "Exceso de sesiones para desplazar."));
  if (banderas & C::kNoCabe) x.Imposible(Clave("SParteNoCabe", platform::cp1252("Parte de la sesión no cabe.")));
  if (banderas & C::kFijaEnMedio) ExplicaFijas(x, s);
  if (banderas & C::kFaltaProfConexion)
    x.Imposible(Clave("SNoSufProfes", platform::cp1252("No hay suficientes profesores para la conexión")) + " " +
                std::to_string(s.NCON) + ".");
}

// Each flag set adds its own message. Flags of 9, for instance, report a session already on that
// day and then the teacher's excess of hours.
void ExplicaBanderas(Explicacion& x, const TSesion& s, int banderas) {
  const std::string descripcion = Describe(s);
  for (const MensajeBandera& b : kBanderasCondicion) {
    if (!(banderas & b.bandera)) continue;
    const std::string texto = Clave(b.clave, b.defecto);
    x.Condicion(b.cola == Cola::Profesor ? texto + " " + AbrevExplica(gProfes, gMaxProfes, s.profe)
                                         : descripcion.substr(0, kPrefijoCorto) + texto);
  }
}

// One first segment of the ring being placed; false when the placement
// proved impossible.
bool ExplicaMiembro(Explicacion& x, int m, const TSesion& s) {
  const bool real = EsMiembroReal(s);
  if (real && s.desplSegmento == 0) x.Mensaje(TextoParaPoner(x, s));
  // A member that is not real gets no trial: its result of 0 means no rings and no flags, though
  // its cells are still checked below.
  const int r = real ? x.comprobaciones.PruebaColocacion(m, x.a, x.desplazadas) : 0;
  // The low byte is the ring count and the rest the flags: 2306 is 9 x 256 + 2, so two rings and
  // flags of 9.
  const int n = r & 0xFF;
  const int banderas = r / 256;
  ExplicaImposibles(x, s, n, banderas);
  // Copied before the early return, so the review learns of the refusal.
  x.revision.imposible = x.imposible;
  if (x.imposible == 1) return false;
  ExplicaBanderas(x, s, banderas);
  if (real && LineaConColocadas(s.linea) && NivelAlternancia(m, x.a, 2) < 2)
    x.Condicion(Clave("SAterNoCumple", "La alternancia no se cumple para") + " " +
                Describe(s).substr(0, kPrefijoAlternancia));
  ExplicaCeldaSesion(x, m, s);
  return true;
}

// The displaced rings: one move each (out of its placed position) and one
// line per member that lista accepts.
template <typename F>
void ExplicaDesplazadas(Explicacion& x, F lista) {
  // The whole list is scanned and bad entries are skipped one by one, so an empty entry does not
  // hide those after it.
  const int* inicio = x.desplazadas;
  const int* fin = inicio + kEntradasDesplazamiento;
  const bool hay = std::any_of(inicio, fin, [](int d) { return DameSesion(d) != nullptr; });
  if (!hay) return;
  x.Mensaje(Clave("SNecDespl", "Es necesario desplazar:") + " ");
  for (const int* d = inicio; d != fin; ++d) {
    if (!DameSesion(*d)) continue;
    // The ring is logged once, from the smallest link among its real members and its earliest
    // placed position. Entry 12 with links 7 and 12 and positions 30 and 26 gives e = 7 and f =
    // 26.
    int e = *d, f = kSinOrigen;
    RecorreAnillo(*d, [&](int, const TSesion& s) {
      if (EsMiembroReal(s) && s.siguiente >= 0 && s.siguiente < e) e = s.siguiente;
      if (s.posicion >= 0) f = std::min(f, static_cast<int>(s.posicion));
      return true;
    });
    AnadeMovimiento(UltimaSesionAnillo(e), kSinPosicion, f);
    RecorreAnillo(*d, [&](int, const TSesion& s) {
      // Later segments of a split member are skipped, or the same session would be listed once per
      // segment.
      if (s.desplSegmento <= 0 && lista(s)) x.Condicion(" - " + Describe(s));
      return true;
    });
  }
}

void ExplicaSesion(Explicacion& x) {
  const TSesion* poner = gSesionPoner <= gUltimaSesion ? DameSesion(gSesionPoner) : nullptr;
  if (!poner) x.Imposible(Clave("SSesDesc", platform::cp1252("Sesión desconocida.")));
  else if (poner->posicion != kSinPosicion) x.Imposible(Clave("SSesColoc", platform::cp1252("Sesión ya colocada.")));
  // A flag the caller passed in already raised also stops here, before any move is logged.
  if (x.imposible == 1) {
    x.revision.imposible = x.imposible;
    return;
  }
  // Logged before the trials, so the ring's own move precedes the displacements and stays in the
  // log even when a member proves impossible.
  AnadeMovimiento(UltimaSesionAnillo(gSesionPoner), x.a, kSinPosicion);
  bool posible = true;
  RecorreAnillo(gSesionPoner, [&](int m, const TSesion& s) {
    if (s.desplSegmento > 0) return true;
    posible = ExplicaMiembro(x, m, s);
    return posible;
  });
  if (posible) ExplicaDesplazadas(x, [](const TSesion& s) { return EsMiembroReal(s); });
}

std::string AbrevTexto(Quien quien, const TTextoLibre& t) {
  switch (quien) {
    case Quien::Grupo: return AbrevExplica(gGrupos, gMaxGrupos, t.grupo);
    case Quien::Profe: return AbrevExplica(gProfes, gMaxProfes, t.profe);
    case Quien::Aula: return AbrevExplica(gAulas, gMaxAulas, t.aula);
    case Quien::Asig: break;
  }
  return {};
}

bool CompartenEntidad(const TTextoLibre& x, const TTextoLibre& y) {
  return MismaEntidadReal(x.profe, y.profe) || MismaEntidadReal(x.grupo, y.grupo) ||
         MismaEntidadReal(x.aula, y.aula);
}

// The free texts at the target that the text being placed pushes out.
void ExplicaTextosQuitados(Explicacion& x) {
  const int porDia = gHorasDia * 2;
  if (!gTextosLibres || porDia <= 0) return;
  for (int n = 0; n < gMaxTextosLibres; ++n) {
    const TTextoLibre& t = gTextosLibres[n];
    // The first test matters when there is no target: x.a is then kSinPosicion too, and unused
    // entries would match it.
    if (t.posicion == kSinPosicion || t.posicion != x.a || !CompartenEntidad(t, gTextoPoner)) continue;
    // Day and hour count from 1, in half hours. With 6 hours a day porDia is 12, so position 27 is
    // day 3, hour (3 + 2) x 0.5 = 2.5.
    x.Condicion(Mensaje("SElimTexto",
                        platform::cp1252("Se eliminará un texto del prof: %s grupo: %s y aula: %s. dia: %d hora: %1.1f"),
                        {AbrevTexto(Quien::Profe, t), AbrevTexto(Quien::Grupo, t), AbrevTexto(Quien::Aula, t),
                         x.a / porDia + 1, (t.posicion % porDia + 2) * 0.5}));
    // A free text has no session number, so kMovimientoSaltado takes its place in the log.
    AnadeMovimiento(kMovimientoSaltado, kSinPosicion, t.posicion);
  }
}

void ExplicaTexto(Explicacion& x) {
  const int v = x.comprobaciones.CompruebaPrefTexto(x.a);
  // The text's own wording must be searched first, since kCeldasSesion holds the same two
  // verdicts.
  const MensajeCelda* celda = Busca(kCeldasTextoPropias, v);
  if (!celda) celda = Busca(kCeldasSesion, v);
  if (celda && celda->quien != Quien::Asig)
    x.Condicion(Clave(celda->clave, celda->defecto) + " " + AbrevTexto(celda->quien, gTextoPoner));
  ExplicaTextosQuitados(x);
  // Unlike a session placement, this lists members that are not real as well.
  ExplicaDesplazadas(x, [](const TSesion&) { return true; });
  // Nothing on this path raises imposible, so the review receives the value the caller passed in.
  x.revision.imposible = x.imposible;
}

}  // namespace

void ExplicaColocacion(TRevisionCambios& revision, int a, int& imposible, int& condiciones,
                       int* desplazadas, ComprobacionesColocacion& comprobaciones) {
  Explicacion x{revision, a, imposible, condiciones, desplazadas, comprobaciones};
  gCualquierAula = -1;
  revision.imposible = 0;
  // A session to place wins over a free text. With neither set, the session path runs and reports
  // an unknown session.
  if (gSesionPoner >= 0 || gTextoPoner.posicion < 0) ExplicaSesion(x);
  else ExplicaTexto(x);
}
