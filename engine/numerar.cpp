/*
 * Scores each line by how hard it is to place and sorts gOrdenLineas by that score. The score adds
 * the line's weighted time ratio, the line counts of its connections, its own difficulty and the
 * ratios of its group, teacher and room. These come from arrays shared with the checks, so the
 * scores are computed only once Pruebas has succeeded. A failure after the keys are resolved
 * leaves through Falla, which frees the arrays.
 */
#include "engine/numerar.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "engine/cargas.h"
#include "engine/claves.h"
#include "engine/combinatoria.h"
#include "engine/modelo.h"
#include "engine/patrones.h"
#include "engine/pruebas.h"
#include "engine/pruebas_avisos.h"
#include "engine/textoclave.h"
#include "platform/ui/uihooks.h"

constinit thread_local int* gAlumnosAnillo = nullptr;

namespace {

TablasGenerador gTablasGenerador;

// Weights of the line's time ratio by how much of its grid it needs.
constexpr float kPesoSaturada = 20.0f;  // needs its whole grid or more
constexpr float kPesoMitad = 10.0f;     // needs at least half of it
constexpr float kPesoHolgada = 2.0f;    // needs less than half
constexpr float kPesoFlexible = 2.0f;   // a flexible connection counts double
constexpr float kTerminoIndeterminado = 0.5f;

int CuentaNumerar(int cuenta, int capacidad) { return std::clamp(cuenta, 0, capacidad); }

// Clamping comes before the cast, which would turn a negative count into a huge size. With
// gMaxGrupos, a count of 30 asks for 35 entries, -3 for 5 and 5000 for 1005.
std::size_t ConReservaNumerar(int cuenta, int capacidad) {
  return static_cast<std::size_t>(CuentaNumerar(cuenta, capacidad) + kRegistrosReserva);
}

template <typename T>
void LiberaNumerar(T*& p) {
  LiberaMemoriaModelo(p);
  p = nullptr;
}

template <typename T>
bool ReservaNumerar(T*& p, std::size_t entradas, const char* lugar) {
  // A block kept from an earlier successful run goes first, so repeated orderings neither leak it
  // nor see its values.
  LiberaNumerar(p);
  p = static_cast<T*>(ReservaMemoriaModelo(sizeof(T) * entradas));
  if (p) return true;
  AvisoMemoria(lugar);
  return false;
}

// Everything the ordering needs, in the order their notices are numbered
// around the checks' own arrays.
bool ReservaArraysNumerar() {
  if (gTablasGenerador.reserva && !gTablasGenerador.reserva()) return false;
  // The chain stops at the first failure and leaves the earlier blocks allocated; the caller must
  // free them through Falla.
  return ReservaNumerar(gAlumnosAnillo, ConReservaNumerar(gNumProfes, gMaxProfes), "EN NUMERAR 7") &&
         ReservaArraysPruebas() &&
         ReservaNumerar(gPonderacionGrupos, ConReservaNumerar(gNumGrupos, gMaxGrupos), "EN NUMERAR 11");
}

// gAsigProf belongs to the model and outlives a run, so its marks must be cleared here. The loop
// covers the whole capacity, spare records included, whatever the count in use.
void VaciaGruposUsados() {
  for (int r = 0; r < gMaxAsigProf + kRegistrosReserva; ++r)
    std::fill(std::begin(gAsigProf[r].gruposUsados), std::end(gAsigProf[r].gruposUsados), std::uint8_t{0});
}

void CalculaPonderaciones() {
  const int n = std::min(CuentaNumerar(gNumGrupos, gMaxGrupos), EntradasPruebas().grupos);
  for (int g = 0; g < n; ++g)
    gPonderacionGrupos[g] = static_cast<std::uint8_t>(PonderacionGrupo(g, gCargaGrupos[g]));
}

// The ratio of the entity of index i, when it names a record in use; 0 for
// any other index (validation keeps them from reaching the ordering).
float RelacionDe(const TEntidad* array, const float* relaciones, int entradas, int cuenta, int i) {
  if (i < 0 || i >= std::min(entradas, cuenta) || array[i].ID != i) return 0.0f;
  return relaciones[i];
}

float TerminoGrupo(const TLineaAsig& l) {
  if (l.GRUP[0] == '\0') return 0.0f;
  return RelacionDe(gGrupos, gRelacionGrupos, EntradasPruebas().grupos, gNumGrupos, l.IdGrupo);
}

float TerminoProfe(const TLineaAsig& l) {
  if (l.PROF[0] == '\0' || (l.PROF[0] == '*' && l.PROF[1] == '\0')) return 0.0f;
  if (l.IdProfe == kIndeterminado) return kTerminoIndeterminado;
  return RelacionDe(gProfes, gRelacionProfes, EntradasPruebas().profes, gNumProfes, l.IdProfe);
}

bool AlgunaAulaIndeterminada(const TLineaAsig& l) {
  return std::any_of(std::begin(l.AULA), std::end(l.AULA), [](const char(&aula)[kLongAbrev]) {
    const char* fin = aula + strnlen(aula, kLongAbrev);  // what follows the text is no part of it
    return std::find(aula, fin, '*') != fin;
  });
}

// One '*' in any of the room fields drops the term for the whole line, whereas for the teacher
// only a lone "*" does.
float TerminoAula(const TLineaAsig& l) {
  if (l.AULA[0][0] == '\0' || AlgunaAulaIndeterminada(l)) return 0.0f;
  if (l.IdAula == kIndeterminado) return kTerminoIndeterminado;
  return RelacionDe(gAulas, gRelacionAulas, EntradasPruebas().aulas, gNumAulas, l.IdAula);
}

// The result jumps at each threshold: a ratio of 0.4 gives 0.8, 0.5 gives 5 and 1 gives 20.
float PesoRelacion(float p) {
  if (p >= 1.0f) return p * kPesoSaturada;
  if (p >= 0.5f) return p * kPesoMitad;
  return p * kPesoHolgada;
}

float LineasDeConexion(int n) { return n != kVacio && ConexionValida(n) ? gLineasConexion[n] : 0.0f; }

float ClaveLinea(int i, int usables) {
  const TLineaAsig& l = gLineas[i];
  // No usable slots counts as one, which avoids dividing by zero and still ranks the line high: 3
  // hours give p = 3, weighted to 60.
  const float p = static_cast<float>(LeeHoras(l.NHORAS)) / static_cast<float>(usables == 0 ? 1 : usables);
  float clave = PesoRelacion(p);
  clave += LineasDeConexion(l.NCON);
  clave += kPesoFlexible * LineasDeConexion(l.NCONFLEX);
  clave += DificultadLinea(i) + TerminoGrupo(l) + TerminoProfe(l) + TerminoAula(l);
  return clave;
}

int LineasOrdenadas() { return std::min(CuentaNumerar(gNumLineas, gMaxLineas), EntradasPruebas().lineas); }

void CalculaClaves() {
  const int n = LineasOrdenadas();
  // Entry i is paired with line i by position, so this must run before the sort exchanges entries.
  for (int i = 0; i < n; ++i) gOrdenLineas[i].clave = ClaveLinea(i, gOrdenLineas[i].usables);
}

int Falla() {
  LiberaArraysNumerar();
  platform::ui().setStatusText("");
  return 0;
}

}  // namespace

void FijaTablasGenerador(TablasGenerador tablas) { gTablasGenerador = tablas; }

void MuestraOrganizando(const char* paso) {
  const std::string texto = TextoClave("SOrganizando", "-Un momento... organizando", gMensaje);
  platform::ui().setStatusText(texto + paso);
}

void LiberaArraysNumerar() {
  // Falla comes here even when reserva has failed, so libera must cope with tables that were never
  // or only partly allocated.
  if (gTablasGenerador.libera) gTablasGenerador.libera();
  LiberaNumerar(gAlumnosAnillo);
  LiberaNumerar(gPonderacionGrupos);
  LiberaArraysPruebas();
}

// Compared rather than subtracted: keys 5.2 and 5.6 differ by less than 1, which an int result
// would truncate to 0.
int ComparaDificultad(int a, int b) {
  const float ka = gOrdenLineas[a].clave;
  const float kb = gOrdenLineas[b].clave;
  if (ka > kb) return 1;
  if (ka < kb) return -1;
  return 0;
}

void IntercambiaOrden(int a, int b) { std::swap(gOrdenLineas[a], gOrdenLineas[b]); }

int Numerar() {
  if (!AsignaClav()) return 0;
  MuestraOrganizando(" 1");
  const platform::BusyCursor reloj;
  if (!ReservaArraysNumerar()) return Falla();
  VaciaGruposUsados();
  if (!Pruebas()) return Falla();
  MuestraOrganizando(" 2");
  CalculaPonderaciones();
  CalculaClaves();
  OrdenaShell(LineasOrdenadas(), ComparaDificultad, IntercambiaOrden);
  // Only the stored keys are needed from here on; RelacionDe must not be called after this.
  LiberaRelaciones();
  return 1;
}
