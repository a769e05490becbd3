/*
 * Runs the pre-generation checks in a fixed order and fills the arrays that the line ordering
 * reads. Lines are numbered and keys resolved before loads and usable half-slots are computed, and
 * the arrays are sized and emptied just before that. The recorded entry counts are shared by the
 * allocation, the sufficiency test and the loops that fill the arrays, which keeps those loops
 * within what was allocated. Data errors do not stop the run, so the optional warnings can still
 * be given, but they make the result 0.
 */
#include "engine/pruebas.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/cargas.h"
#include "engine/claves.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "engine/pruebas_avisos.h"
#include "engine/textoclave.h"
#include "engine/validacion.h"
#include "engine/validacion_comun.h"
#include "platform/ui/uihooks.h"
#include "platform/text/literal_cp1252.h"

TOrdenLinea* gOrdenLineas = nullptr;
float* gRelacionGrupos = nullptr;
float* gRelacionProfes = nullptr;
float* gRelacionAulas = nullptr;
float* gLineasConexion = nullptr;
std::uint8_t gPruebasCompletas = 0;

namespace {

ArraysPruebas gEntradas;

// A count below 0 becomes 0 and one above the capacity becomes the capacity, so sizes and loop
// bounds derived from it stay within the model's limits.
int CuentaPruebas(int cuenta, int capacidad) { return std::clamp(cuenta, 0, capacidad); }

// Room beyond the count, as the line ordering has always given these arrays.
std::size_t ConReserva(int entradas) { return static_cast<std::size_t>(entradas + kRegistrosReserva); }

template <typename T>
bool ReservaPruebas(T*& p, std::size_t entradas, const char* lugar) {
  LiberaMemoriaModelo(p);
  p = static_cast<T*>(ReservaMemoriaModelo(sizeof(T) * entradas));
  if (p) return true;
  AvisoMemoria(lugar);
  return false;
}

template <typename T>
void LiberaPruebas(T*& p) {
  LiberaMemoriaModelo(p);
  p = nullptr;
}

template <typename T>
void Vacia(T* p, std::size_t entradas) {
  std::fill(p, p + entradas, T{});
}

// The pointers are tested as well as the counts because LiberaRelaciones frees four arrays without
// touching gEntradas. Arrays larger than needed are kept: room recorded for 40 teachers serves a
// run with 35.
bool Suficientes() {
  return gCargaGrupos && gCargaProfes && gCargaAulas && gRelacionGrupos && gRelacionProfes && gRelacionAulas &&
         gLineasConexion && gOrdenLineas && gEntradas.grupos >= CuentaPruebas(gNumGrupos, gMaxGrupos) &&
         gEntradas.profes >= CuentaPruebas(gNumProfes, gMaxProfes) && gEntradas.aulas >= CuentaPruebas(gNumAulas, gMaxAulas) &&
         gEntradas.lineas >= CuentaPruebas(gNumLineas, gMaxLineas);
}

// Every entry as a fresh allocation leaves it: a run must not inherit the
// loads of a deleted entity, the ratios of a run with warnings or the usable
// half-slots of a deleted line.
void VaciaArrays() {
  Vacia(gCargaGrupos, ConReserva(gEntradas.grupos));
  Vacia(gCargaProfes, ConReserva(gEntradas.profes));
  Vacia(gCargaAulas, ConReserva(gEntradas.aulas));
  Vacia(gRelacionGrupos, ConReserva(gEntradas.grupos));
  Vacia(gRelacionProfes, ConReserva(gEntradas.profes));
  Vacia(gRelacionAulas, ConReserva(gEntradas.aulas));
  Vacia(gLineasConexion, gMaxConexiones);
  Vacia(gOrdenLineas, ConReserva(gEntradas.lineas));
}

// ---- the steps ----

bool HayLineas() {
  const int n = CuentaPruebas(gNumLineas, gMaxLineas);
  return gLineas && std::any_of(gLineas, gLineas + n, [](const TLineaAsig& l) { return l.ID != kVacio; });
}

// The lines renumbered in assignment order, the keys resolved, and each line
// given its display number.
bool NumeraLineasPruebas() {
  std::optional<std::vector<int>> ids = RecorridoActual().RenumeraLineas();
  if (!ids) ids = RecorridoMemoria().RenumeraLineas();
  if (!AsignaClav()) return false;
  if (!ReservaDatosLineas()) {
    AvisoMemoria("EN PRUEBAS");
    return false;
  }
  NumeraLineas(*ids);
  return true;
}

// Completion comes before the check, so the check sees the completed data; the write happens only
// when something was completed.
void CompletaYCompruebaAsigProf() {
  if (CompletarAsigProf() > 0) RecorridoActual().EscribeAsigProf();
  CompruebaAsigProf();
}

constexpr void (*kValidadores[])() = {
    CompruebaNomAsg,
    CompruebaAsig,
    CompletaYCompruebaAsigProf,
    [] { CompruebaEntidades("Grup", -1); },
    [] { CompruebaEntidades("Prof", -1); },
    [] { CompruebaEntidades("Aula", -1); },
};

// True when some validator found errors.
bool Valida() {
  bool errores = false;
  // Each validator runs even after an earlier one has found errors; the flag is read after each
  // and accumulated, since ErroresVaciados is called again before the next.
  for (void (*valida)() : kValidadores) {
    gEstadoDocumento.ErroresVaciados();
    valida();
    errores = errores || gHayErrores != 0;
  }
  return errores;
}

// Key resolution stays on afterwards, also when something fails later: a
// run that stopped half-way must not leave the program unable to resolve.
bool ResuelveClaves() {
  gResolverClaves = 1;
  return AsignaClav() != 0;
}

// Holds addresses of the globals, not their values, so the constant table below still reaches the
// right arrays after they are reallocated.
struct CargaDeTipo {
  TEntidad** array;
  int* cuenta;
  int ArraysPruebas::*entradas;
  int** cargas;
  int tipo;
};

const CargaDeTipo kCargasPruebas[] = {
    {&gGrupos, &gNumGrupos, &ArraysPruebas::grupos, &gCargaGrupos, kEntidadGrupo},
    {&gProfes, &gNumProfes, &ArraysPruebas::profes, &gCargaProfes, kEntidadProfe},
    {&gAulas, &gNumAulas, &ArraysPruebas::aulas, &gCargaAulas, kEntidadAula},
};

void CalculaCargas() {
  for (const CargaDeTipo& c : kCargasPruebas) {
    // Bounded by both the live count and the allocated entries; deleted entities keep the 0 left
    // by VaciaArrays.
    const int n = std::min(*c.cuenta, gEntradas.*c.entradas);
    for (int e = 0; e < n; ++e)
      if ((*c.array)[e].ID != kVacio) (*c.cargas)[e] = CargaEntidad(c.tipo, e);
  }
}

int UsablesLinea(const TLineaAsig& l) {
  TCuadroPref cuadro;
  std::fill(std::begin(cuadro), std::end(cuadro), '.');
  CuadroLinea(&l, cuadro, kFundeFuerza);
  return HorasPermitidas(cuadro, nullptr);
}

// Every line of a connection merges the whole connection's grids, so the
// connection's count is worked out once for all of its lines.
void CalculaUsables() {
  // 0 is a possible count, so -1 marks a connection not yet worked out. With three merging lines
  // in connection 12, the first calls UsablesLinea and the other two read entry 12.
  constexpr int kSinContar = -1;
  std::vector<int> porConexion(static_cast<std::size_t>(gMaxConexiones), kSinContar);
  const int n = std::min(CuentaPruebas(gNumLineas, gMaxLineas), gEntradas.lineas);
  for (int i = 0; i < n; ++i) {
    // Set before the deleted-line test, so a deleted line's entry still holds its index, with the
    // 0 usable half-slots left by VaciaArrays.
    gOrdenLineas[i].linea = i;
    const TLineaAsig& l = gLineas[i];
    if (l.ID == kVacio) continue;
    if (!FundeConexion(l)) {
      gOrdenLineas[i].usables = UsablesLinea(l);
      continue;
    }
    int& usables = porConexion[static_cast<std::size_t>(l.NCON)];
    if (usables == kSinContar) usables = UsablesLinea(l);
    gOrdenLineas[i].usables = usables;
  }
}

void CuentaLineasConexion() {
  for (int n = 1; n < gMaxConexiones; ++n) gLineasConexion[n] = static_cast<float>(LineasConexion(n));
}

bool QuiereComprobaciones() {
  const platform::Answer respuesta =
      platform::ui().messageBox(gTituloAtencion, Mensaje("SHacerComprob", platform::cp1252(" ¿ HACER COMPROBACIONES ? ")),
                                platform::Icon::Question, platform::Buttons::YesNo);
  return respuesta == platform::Answer::Yes;
}

void TrabajandoPruebas() { platform::ui().setStatusText(Mensaje("STrabajando", " - Trabajando . . .")); }

// Steps 12 to 17: false when Pruebas must end at once with 0.
bool Advertencias() {
  // Not having asked for warnings, or declining the question below, gives true: the run goes on
  // without them.
  if (!gPruebasCompletas) return true;
  if (!QuiereComprobaciones()) {
    gEstadoDocumento.ErroresVaciados();
    return true;
  }
  TrabajandoPruebas();
  // Created after the question, so the busy cursor does not show while the user answers, and
  // released on every return below.
  const platform::BusyCursor reloj;
  AnadeError(Mensaje("SADVERTENCIAS", "ADVERTENCIAS"), "", -1, -1);
  gEstadoDocumento.ErroresVaciados();
  // The warnings name the rows of the entity tables as they stand now.
  for (TablaTrabajo t : {TablaTrabajo::Grup, TablaTrabajo::Prof, TablaTrabajo::Aula}) NumeraTabla(t);
  AvisosCapacidad();
  if (!NumeraLineasPruebas()) return false;
  AvisosLineas();
  const bool hecho = AvisosResumen();
  TrabajandoPruebas();
  return hecho;
}

void AjustaPanel() {
  if (VentanaValidacion* ventana = VentanaActual()) ventana->AjustarPanelSol();
}

}  // namespace

const ArraysPruebas& EntradasPruebas() { return gEntradas; }

int ReservaArraysPruebas() {
  const int grupos = CuentaPruebas(gNumGrupos, gMaxGrupos);
  const int profes = CuentaPruebas(gNumProfes, gMaxProfes);
  const int aulas = CuentaPruebas(gNumAulas, gMaxAulas);
  const int lineas = CuentaPruebas(gNumLineas, gMaxLineas);
  // The chain stops at the first failure, so one notice is shown; then all eight are freed,
  // including blocks of an earlier run not yet replaced, and gEntradas is zeroed. New counts are
  // recorded only once every allocation has succeeded.
  const bool hecho = ReservaPruebas(gCargaProfes, ConReserva(profes), "EN NUMERAR 8") &&
                     ReservaPruebas(gCargaGrupos, ConReserva(grupos), "EN NUMERAR 9") &&
                     ReservaPruebas(gCargaAulas, ConReserva(aulas), "EN NUMERAR 10") &&
                     ReservaPruebas(gRelacionGrupos, ConReserva(grupos), "EN NUMERAR 1") &&
                     ReservaPruebas(gRelacionProfes, ConReserva(profes), "EN NUMERAR 2") &&
                     ReservaPruebas(gRelacionAulas, ConReserva(aulas), "EN NUMERAR 3") &&
                     ReservaPruebas(gLineasConexion, gMaxConexiones, "EN NUMERAR 4") &&
                     ReservaPruebas(gOrdenLineas, ConReserva(lineas), "EN NUMERAR 5");
  if (!hecho) {
    LiberaArraysPruebas();
    return 0;
  }
  gEntradas = {grupos, profes, aulas, lineas};
  return 1;
}

void LiberaArraysPruebas() {
  LiberaPruebas(gCargaGrupos);
  LiberaPruebas(gCargaProfes);
  LiberaPruebas(gCargaAulas);
  LiberaPruebas(gOrdenLineas);
  LiberaRelaciones();
  gEntradas = {};
}

// gEntradas is left alone; the null pointers make Suficientes fail, so the next run that gets that
// far reallocates all eight.
void LiberaRelaciones() {
  LiberaPruebas(gRelacionGrupos);
  LiberaPruebas(gRelacionProfes);
  LiberaPruebas(gRelacionAulas);
  LiberaPruebas(gLineasConexion);
}

int Pruebas() {
  LimpiarErrores();
  AjustaPanel();
  if (gNumNomAsig < 1) {
    gEstadoDocumento.ErroresVaciados();
    return 0;
  }
  AnadeError(Mensaje("SErrores", "ERRORES:"), "", -1, -1);
  // Starts true so that a timetable with no lines ends with 0 through the same exit as a
  // validation failure.
  bool errores = true;
  if (!HayLineas()) {
    AnadeError(Mensaje("SNoHayAsig", "No hay asignaturas para colocar."), "", -1, -1);
  } else {
    if (!NumeraLineasPruebas()) return 0;
    errores = Valida();
    if (!ResuelveClaves()) return 0;
    if (!Suficientes() && !ReservaArraysPruebas()) return 0;
    // Must precede the calculations, which skip deleted entities and lines and rely on their
    // entries already being zero.
    VaciaArrays();
    CalculaCargas();
    CalculaUsables();
    CuentaLineasConexion();
    if (!Advertencias()) return 0;
  }
  // Validation errors are kept in their own variable because Advertencias may call
  // ErroresVaciados; the last return then depends on gHayErrores as it stands after the warnings
  // step.
  if (errores) {
    gEstadoDocumento.ErrorAnotado();
    return 0;
  }
  return gHayErrores ? 0 : 1;
}
