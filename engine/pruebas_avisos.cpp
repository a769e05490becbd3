/*
 * Writes feasibility warnings that compare what groups, teachers, rooms and subject lines need
 * with what their grids allow. A table describes the three entity kinds, so the same loops serve
 * each of them, while a list of functions holds the checks run on every subject line.
 * AvisosCapacidad and AvisosLineas work from loads and usable counts that must already be computed
 * in global arrays. AvisosResumen allocates its own per-hour summaries, refills one of them for
 * each entity and compares two more for the whole timetable. Grids are indexed by half-hour and
 * summaries by whole hour, so hour h of a day starts at half-slot 2 * h.
 */
#include "engine/pruebas_avisos.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/cargas.h"
#include "engine/disponibilidad.h"
#include "engine/duracion_sesion.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "engine/patrones.h"
#include "engine/pruebas.h"
#include "engine/textoclave.h"
#include "engine/validacion.h"
#include "engine/validacion_comun.h"
#include "platform/text/literal_cp1252.h"

namespace {

constexpr std::string_view kTablaAsigPruebasAvisos = "ASIG";
constexpr int kMaxLongitudPruebasAvisos = 19;         // 9½ hours in half-hours
constexpr int kMinLineasPermitidas = 3;  // fewer allowed lines at an hour is a warning
constexpr int kMaxDiasPruebasAvisos = 7;
constexpr int kMaxHoras = 20;

// Both sizes are clamped on every read, so a negative count gives empty loops and a grid index
// stays below 7 * 2 * 20 = 280.
int Dias() { return std::clamp(gNumDias, 0, kMaxDiasPruebasAvisos); }
int Horas() { return std::clamp(gHorasDia, 0, kMaxHoras); }
int MediasDiaPruebasAvisos() { return 2 * Horas(); }

// A grid code that lets a session in: below 'x' ('.' or 'p' in a merged grid).
bool Permite(char codigo) { return static_cast<unsigned char>(codigo) < 'x'; }

// ---- the entities' kinds ----

enum class Hueco { Grupo, Profe, Aula };  // which pattern of the summary names the entity

// The table is built once, so it holds the addresses of the global pointers and counts; each use
// then reads the array and the count in force at that moment.
struct TipoPruebasAvisos {
  TablaTrabajo tabla;
  TEntidad** array;
  int* cuenta;
  // A pointer to member, so that Entidades can pick this kind's count out of ArraysPruebas without
  // a switch.
  int ArraysPruebas::*entradas;
  int** cargas;
  float** relaciones;
  std::string_view tablaErrores;
  const char* claveCapacidad;
  const char* defectoCapacidad;
  const char* claveHoras;
  const char* defectoHoras;
  Hueco hueco;
};

// The order here is also the order in which the warnings come out: groups, then teachers, then
// rooms.
const TipoPruebasAvisos kTipos[] = {
    {TablaTrabajo::Grup, &gGrupos, &gNumGrupos, &ArraysPruebas::grupos, &gCargaGrupos, &gRelacionGrupos, "GRUPOS",
     "SHueHorGrup", platform::cp1252("Nº de huecos menor que nº de horas de clase en grupo: "), "SNHorClaMayorGrup",
     platform::cp1252("Nº de h. de clase mayor que nº de h. permit. en grupo "), Hueco::Grupo},
    {TablaTrabajo::Prof, &gProfes, &gNumProfes, &ArraysPruebas::profes, &gCargaProfes, &gRelacionProfes, "PROFES",
     "SHueHorProf", platform::cp1252("Nº de huecos menor que nº de horas de clase en prof: "), "SNHorClaMayorProf",
     platform::cp1252("Nº de h. de clase mayor que nº de h. permit. en prof. "), Hueco::Profe},
    {TablaTrabajo::Aula, &gAulas, &gNumAulas, &ArraysPruebas::aulas, &gCargaAulas, &gRelacionAulas, "AULAS",
     "SHueHorAula", platform::cp1252("Nº de huecos menor que nº de horas de clase en aula: "), "SNHorClaMayorAula",
     platform::cp1252("Nº de h. de clase mayor que nº de h. permit. en aula "), Hueco::Aula},
};

// The entities of a kind that the arrays have entries for.
int Entidades(const TipoPruebasAvisos& t) { return std::min(*t.cuenta, EntradasPruebas().*t.entradas); }

void AvisoEntidad(const TipoPruebasAvisos& t, int e, const char* clave, const char* defecto) {
  TEntidad& ent = (*t.array)[e];
  const std::string texto = Mensaje(clave, defecto) + " " + std::string(SinBlancos(ent.ABREV));
  Problema(texto, t.tablaErrores, FilaDe(t.tabla, e), -1);
}

// ---- the lines ----

struct AvisoLinea {
  // Holds references to the line, its decoded data and a grid local to the loop in AvisosLineas,
  // so it must not be kept after that iteration.
  int i;
  const TLineaAsig& l;
  const TDatosLinea& d;
  const TCuadroPref& cuadro;
  int horas;
  int usables;
  int fila;  // its row: display number - 1
};

void Aviso(const AvisoLinea& a, const std::string& texto) { Problema(texto, kTablaAsigPruebasAvisos, a.fila, -1); }

int NumeroDeLinea(const AvisoLinea& a) { return NumeroEnRejilla(TablaTrabajo::Asig, a.i); }

std::string ConNumeroPruebasAvisos(const char* clave, const char* defecto, int numero) {
  return Mensaje(clave, defecto) + " " + std::to_string(numero);
}

void AvisoHuecos(const AvisoLinea& a) {
  // The first test matters for a line with no hours: 0 usable against 0 needed would pass the
  // second one, yet it is still warned about. With 4 needed, 3 usable warns and 4 does not.
  if (a.usables > 0 && a.usables >= a.horas) return;
  Aviso(a, ConNumeroPruebasAvisos("SNumHueInsuf", platform::cp1252("Nº de huecos insuficiente para asig. nº "), NumeroDeLinea(a)));
}

bool DiaLibre(const TCuadroPref& cuadro, int dia) {
  const char* inicio = cuadro + dia * MediasDiaPruebasAvisos();
  // One allowed half-slot is enough for the day to count as free; whether a session fits in it is
  // left to CabeEnAlgunDia.
  return std::any_of(inicio, inicio + MediasDiaPruebasAvisos(), Permite);
}

void AvisoDias(const AvisoLinea& a) {
  if (a.l.TIPO == 'B' || a.l.TIPO == 'G') return;
  int libres = 0;
  for (int d = 0; d < Dias(); ++d) libres += DiaLibre(a.cuadro, d) ? 1 : 0;
  // Each block is expected to take a day of its own: 4 blocks with 3 free days warn, 3 blocks with
  // 3 do not.
  if (a.d.bloquesConex <= libres) return;
  Aviso(a, ConNumeroPruebasAvisos("SNumDiasInsuf", platform::cp1252("Nº de dias libres insuf. para las sesiones de asig nº "), NumeroDeLinea(a)));
}

// The longest session of the decoded pattern, in half-hours, at least 1:
// every session has to fit, the last ones too.
int SesionMasLarga(const TDatosLinea& d) {
  int mayor = 1;
  // Entries outside 1 to 19 are ignored, so a pattern without a usable length yields 1 and
  // AvisoSesionLarga skips the line.
  for (char e : d.longitudes)
    if (e >= 1 && e <= kMaxLongitudPruebasAvisos) mayor = std::max<int>(mayor, e);
  return mayor;
}

bool CabeEnAlgunDia(const TCuadroPref& cuadro, int largo) {
  for (int d = 0; d < Dias(); ++d) {
    // The run restarts with each day, because a session cannot continue from the last half-slot of
    // one day into the first of the next.
    int seguidas = 0;
    for (int m = 0; m < MediasDiaPruebasAvisos(); ++m) {
      // For a length of 3, the codes ". . x . . ." count 1, 2, 0, 1, 2, 3 and the session fits;
      // without the last one it would not.
      seguidas = Permite(cuadro[d * MediasDiaPruebasAvisos() + m]) ? seguidas + 1 : 0;
      if (seguidas >= largo) return true;
    }
  }
  return false;
}

void AvisoSesionLarga(const AvisoLinea& a) {
  const int largo = SesionMasLarga(a.d);
  // A session of one half-hour needs no run of consecutive slots, so the count in AvisoHuecos is
  // enough for it.
  if (largo <= 1 || CabeEnAlgunDia(a.cuadro, largo)) return;
  const std::string horas = TextoDuracion(largo);
  Aviso(a, Mensaje("SNoCabeSes", platform::cp1252("No cabe la sesión de %s horas de la asig. nº %d"), {horas, NumeroDeLinea(a)}));
}

bool ConClaves(const TLineaAsig& l) { return EsRegistro(l.IdAula) && EsRegistro(l.IdProfe); }

// One warning for each earlier line of the connection in the same room with
// another teacher.
void AvisoMismaAula(const AvisoLinea& a) {
  if (a.l.NCON == kVacio || !ConClaves(a.l)) return;
  // Looking only at earlier lines reports each pair once, on its later line. If three lines of a
  // connection share a room under three different teachers, the second gets one warning and the
  // third gets two.
  for (int j = 0; j < a.i; ++j) {
    const TLineaAsig& o = gLineas[j];
    if (o.ID == kVacio || !ConClaves(o) || o.NCON != a.l.NCON) continue;
    if (o.IdProfe == a.l.IdProfe || o.IdAula != a.l.IdAula) continue;
    Aviso(a, Mensaje("SAsigMismaAulaDistProf",
                     platform::cp1252("Revise la conexión nº %d. Asigs.en conexión tienen igual aula y distinto profesor. Línea nº %d."),
                     {static_cast<int>(a.l.NCON), NumeroDeLinea(a)}));
  }
}

// Each line goes through these in this order; a new per-line check only has to be added here.
constexpr void (*kAvisosLinea[])(const AvisoLinea&) = {AvisoHuecos, AvisoDias, AvisoSesionLarga, AvisoMismaAula};

// ---- the summaries ----

struct LiberaResumen {
  // The buffer comes from ReservaMemoriaModelo, so it has to go back through its counterpart and
  // not through delete[].
  void operator()(TResumenPref* p) const { LiberaMemoriaModelo(p); }
};
using Resumen = std::unique_ptr<TResumenPref[], LiberaResumen>;

int CeldasPruebasAvisos() { return Dias() * Horas(); }

Resumen ReservaResumen(const char* lugar) {
  // At least one cell is requested even when the week has no days or hours. The size follows
  // gNumDias and gHorasDia, which must not change while the buffer is in use.
  Resumen r(static_cast<TResumenPref*>(ReservaMemoriaModelo(sizeof(TResumenPref) * std::max(CeldasPruebasAvisos(), 1))));
  if (!r) AvisoMemoria(lugar);
  return r;
}

void Resume(const TipoPruebasAvisos& t, std::string_view abrev, TResumenPref* resumen) {
  std::string patrones[] = {"*", "*", "*"};
  // The enumerator is the index, so the order of Hueco must match the group, teacher and room
  // arguments below; the other patterns stay open.
  patrones[static_cast<int>(t.hueco)] = std::string(abrev);
  ResumenPreferencias("*", patrones[0].c_str(), patrones[1].c_str(), patrones[2].c_str(), kResumenLineas, resumen);
}

bool AlgunaLinea(const TResumenPref* resumen) {
  return std::any_of(resumen, resumen + CeldasPruebasAvisos(), [](const TResumenPref& r) {
    return r.permitidas1 + r.prohibidas1 + r.permitidas2 + r.prohibidas2 > 0;
  });
}

// Half-slots of the hours at which a line of the entity is allowed; a room
// takes as many sessions at once as its own grid's capacity there.
int MediasConLinea(const TipoPruebasAvisos& t, TEntidad& e, const TResumenPref* resumen) {
  int medias = 0;
  for (int d = 0; d < Dias(); ++d)
    for (int h = 0; h < Horas(); ++h) {
      if (resumen[d * Horas() + h].permitidas1 < 1) continue;
      const int veces = t.hueco == Hueco::Aula ? CapacidadAula(e.cuadro, d * MediasDiaPruebasAvisos() + 2 * h, 1) : 1;
      // An hour counts as two half-slots, to compare with the class load: a room with capacity 2
      // there adds 4.
      medias += 2 * veces;
    }
  return medias;
}

// Hours the group's own grid allows at which fewer than three of its lines
// are allowed and some is prohibited.
void AvisosHorasGrupo(TEntidad& g, int fila, const TResumenPref* resumen) {
  for (int d = 0; d < Dias(); ++d)
    for (int h = 0; h < Horas(); ++h) {
      const TResumenPref& r = resumen[d * Horas() + h];
      if (!Permite(g.cuadro[d * MediasDiaPruebasAvisos() + 2 * h])) continue;
      // Requiring a prohibited line keeps quiet about groups that simply have few lines: 2 allowed
      // and 1 prohibited warns, 2 allowed and none prohibited does not.
      if (r.permitidas1 >= kMinLineasPermitidas || r.prohibidas1 < 1) continue;
      Problema(Mensaje("SNAsigPermit", platform::cp1252("Nº de asig. permitidas ['.' o 'p'] en grupo %s, dia %s a hora: %2.1f es %d"),
                       {SinBlancos(g.ABREV), NombreDia(d), h + 1.0, static_cast<int>(r.permitidas1)}),
               "GRUPOS", fila, -1);
    }
}

void AvisosHorasDeClase(const TipoPruebasAvisos& t, TResumenPref* resumen) {
  for (int e = 0; e < Entidades(t); ++e) {
    TEntidad& ent = (*t.array)[e];
    if (ent.ID == kVacio) continue;
    // Refills the shared buffer for this entity; the checks below read it, so this has to come
    // first.
    Resume(t, SinBlancos(ent.ABREV), resumen);
    // A teacher or room that no line uses is passed over, while a group is checked even without
    // lines.
    if (t.hueco != Hueco::Grupo && !AlgunaLinea(resumen)) continue;
    if (t.hueco == Hueco::Grupo) AvisosHorasGrupo(ent, FilaDe(t.tabla, e), resumen);
    // With 10 hours that allow a line, a group or teacher has 20 half-slots, so a load of 21
    // warns.
    if (MediasConLinea(t, ent, resumen) < (*t.cargas)[e]) AvisoEntidad(t, e, t.claveHoras, t.defectoHoras);
  }
}

// Hours at which more groups than teachers are available: the groups that
// have class then cannot all get one.
void AvisosGruposYProfes(TResumenPref* grupos, TResumenPref* profes) {
  ResumenPreferencias("*", "*", "*", "*", kResumenGrupos, grupos);
  ResumenPreferencias("*", "*", "*", "*", kResumenProfes, profes);
  for (int d = 0; d < Dias(); ++d)
    for (int h = 0; h < Horas(); ++h) {
      const TResumenPref& g = grupos[d * Horas() + h];
      const TResumenPref& p = profes[d * Horas() + h];
      // Either pair of counts can trigger the warning, so an excess in one is not offset by room
      // in the other.
      if (g.permitidas1 <= p.permitidas1 && g.permitidas2 <= p.permitidas2) continue;
      AnadeError(Mensaje("SNGrupPermit", platform::cp1252("Nº de grup. permit. menor nº de prof. permit. en %s hora: %2.1f"),
                         {NombreDia(d), h + 1.0}),
                 "", -1, -1);
    }
}

}  // namespace

void AvisosCapacidad() {
  for (const TipoPruebasAvisos& t : kTipos) {
    for (int e = 0; e < Entidades(t); ++e) {
      TEntidad& ent = (*t.array)[e];
      if (ent.ID == kVacio) continue;
      const int carga = (*t.cargas)[e];
      const int usables = HorasPermitidas(ent.cuadro, &ent.condiciones);
      // A load of 30 over 40 usable half-slots stores 0.75. With none usable there is no division
      // and the stored ratio is left as it was.
      if (usables > 0) (*t.relaciones)[e] = static_cast<float>(carga) / static_cast<float>(usables);
      // An entity without usable half-slots is warned about even when its load is 0.
      if (usables <= 0 || carga > usables) AvisoEntidad(t, e, t.claveCapacidad, t.defectoCapacidad);
    }
  }
}

void AvisosLineas() {
  // The entry count is 0 while the arrays are not allocated, so the loop then does nothing.
  const int n = std::min(std::clamp(gNumLineas, 0, gMaxLineas), EntradasPruebas().lineas);
  for (int i = 0; i < n; ++i) {
    const TLineaAsig& l = gLineas[i];
    const TDatosLinea* d = DameDatosLinea(i);
    if (l.ID == kVacio || !d) continue;
    TCuadroPref cuadro;
    // The grid starts fully allowed, so that only what CuadroLinea merges into it restricts the
    // line.
    std::fill(std::begin(cuadro), std::end(cuadro), '.');
    CuadroLinea(&l, cuadro, kFundeFuerza);
    const AvisoLinea a{i, l, *d, cuadro, LeeHoras(l.NHORAS), gOrdenLineas[i].usables, d->numero - 1};
    for (void (*aviso)(const AvisoLinea&) : kAvisosLinea) aviso(a);
  }
}

bool AvisosResumen() {
  // The three buffers are obtained before any check runs, so a failure leaves no partial set of
  // summary warnings; those already obtained are released on return.
  const Resumen primero = ReservaResumen("EN PRUEBAS 1");
  if (!primero) return false;
  const Resumen segundo = ReservaResumen("EN PRUEBAS 2");
  if (!segundo) return false;
  const Resumen tercero = ReservaResumen("EN PRUEBAS 3");
  if (!tercero) return false;
  for (const TipoPruebasAvisos& t : kTipos) AvisosHorasDeClase(t, primero.get());
  // Needs two buffers at once, since groups and teachers are compared cell by cell.
  AvisosGruposYProfes(segundo.get(), tercero.get());
  return true;
}
