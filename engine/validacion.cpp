/*
 * Numbers the working tables and takes in the errors the validators report. NumeraTabla walks a
 * table through the installed walker or, failing that, through memory, and stores each record's
 * number, its row and the number its row shows. FilaDe and NumeroEnRejilla answer from those
 * stores, so a validator walks its table before it asks for rows. AnadeError passes a row to the
 * installed destination and raises the error flags.
 */
#include "engine/validacion.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "engine/validacion_comun.h"

std::uint8_t gValidarDatos = 1;
int gErroresAsig = 0;

namespace {

// The hooks are borrowed pointers, null while nothing is installed; nothing here deletes what they
// point to.
DestinoErrores* gDestino = nullptr;
RecorridoTablas* gRecorrido = nullptr;
MarcoDatosValidacion* gMarco = nullptr;
VentanaValidacion* gVentana = nullptr;

constexpr std::string_view kTablaAsig = "ASIG";
constexpr int kNumTablas = static_cast<int>(TablaTrabajo::AsigProf) + 1;

int IndiceValidacion(TablaTrabajo t) { return static_cast<int>(t); }

// ---- the tables as memory holds them ----

struct VistaMemoria {
  int capacidad;
  const int* cuenta;      // null: every slot (the count of lines is recomputed after the walk)
  bool (*enUso)(int i);
  const int* numeros;     // display numbers to order by; null: slot order
  bool (*conEstrella)();  // the '*' row comes first
  TEntidad* const* entidades;  // whose records carry their N; null: none do
};

bool Nunca() { return false; }
bool ConProfIndet() { return gProfIndet != 0; }
bool ConAulaIndet() { return gAulaIndet != 0; }

bool EntidadEnUso(const TEntidad* array, int i) { return array && array[i].ID != kVacio; }

// The entries are picked by the value of TablaTrabajo, so they must keep the order of its
// enumerators, as those of kNumeraciones must. Counts and entity arrays are held by address, so
// each walk sees their current values.
const VistaMemoria kVistas[kNumTablas] = {
    {gMaxNomAsig, &gNumNomAsig, [](int i) { return gNomAsig && gNomAsig[i].ID != kVacio; }, gNumeroNomAsig, Nunca,
     nullptr},
    {gMaxProfes, &gNumProfes, [](int i) { return EntidadEnUso(gProfes, i); }, gNumeroProfe, ConProfIndet, &gProfes},
    {gMaxGrupos, &gNumGrupos, [](int i) { return EntidadEnUso(gGrupos, i); }, gNumeroGrupo, Nunca, &gGrupos},
    {gMaxAulas, &gNumAulas, [](int i) { return EntidadEnUso(gAulas, i); }, gNumeroAula, ConAulaIndet, &gAulas},
    {gMaxLineas, nullptr, [](int i) { return gLineas && gLineas[i].ID != kVacio; }, nullptr, Nunca, nullptr},
    {gMaxAsigProf, &gNumAsigProf, [](int i) { return gAsigProf && gAsigProf[i].ID != kVacio; }, nullptr, Nunca,
     nullptr},
};

// ---- numbering ----

// Where a walk leaves the records' numbers, and their rows in the walk.
struct Numeracion {
  int* numeros;
  int capacidad;
};

// The lines have no number array here: NumeraTabla and FilaDe branch off for that table before
// numeros is used.
const Numeracion kNumeraciones[kNumTablas] = {
    {gNumeroNomAsig, gMaxNomAsig}, {gNumeroProfe, gMaxProfes}, {gNumeroGrupo, gMaxGrupos},
    {gNumeroAula, gMaxAulas},      {nullptr, gMaxLineas},      {gNumeroAsigProf, gMaxAsigProf},
};

// The row of each record by identifier, -1 for none. The vector stays empty until Numera fills it,
// so FilaDe asks gRecorrida before indexing it.
std::array<std::vector<int>, kNumTablas> gFilas;
// The number each record's row shows in its Nº column, as last walked.
std::array<std::vector<int>, kNumTablas> gEnRejilla;
std::array<bool, kNumTablas> gRecorrida{};

// The Nº a row shows; a row without one is named by its place.
int NumeroMostrado(const FilaTabla& f, std::size_t fila) { return f.n > 0 ? f.n : static_cast<int>(fila) + 1; }

// A row whose identifier is no index, such as the '*' row, takes up a place but gets no number.
// Rows '*', 4 and 2 give record 4 number 1 and row 1, and record 2 number 2 and row 2; with no N
// of their own they show 2 and 3.
void Numera(TablaTrabajo t, const std::vector<FilaTabla>& filasTabla) {
  const Numeracion& n = kNumeraciones[IndiceValidacion(t)];
  std::vector<int>& filas = gFilas[IndiceValidacion(t)];
  std::vector<int>& enRejilla = gEnRejilla[IndiceValidacion(t)];
  filas.assign(static_cast<std::size_t>(n.capacidad), -1);
  enRejilla.assign(static_cast<std::size_t>(n.capacidad), 0);
  int registro = 0;
  for (std::size_t fila = 0; fila < filasTabla.size(); ++fila) {
    const int id = filasTabla[fila].id;
    if (!EsIndice(id, n.capacidad)) continue;
    n.numeros[id] = ++registro;
    filas[static_cast<std::size_t>(id)] = static_cast<int>(fila);
    enRejilla[static_cast<std::size_t>(id)] = NumeroMostrado(filasTabla[fila], fila);
  }
  gRecorrida[IndiceValidacion(t)] = true;
}

// The lines' display numbers are their places; what their rows show is kept
// apart.
void NumeraLineasMostradas(const std::vector<FilaTabla>& filas) {
  std::vector<int> ids;
  ids.reserve(filas.size());
  for (const FilaTabla& f : filas) ids.push_back(f.id);
  // This sets every shown number to the line's place, so the numbers the rows really show must be
  // written after it.
  NumeraLineas(ids);
  std::vector<int>& enRejilla = gEnRejilla[IndiceValidacion(TablaTrabajo::Asig)];
  for (std::size_t fila = 0; fila < filas.size(); ++fila)
    if (EsIndice(filas[fila].id, gMaxLineas))
      enRejilla[static_cast<std::size_t>(filas[fila].id)] = NumeroMostrado(filas[fila], fila);
}

// The '*' row of teachers and rooms, first in their grids, while it is shown.
int FilasEstrella(TablaTrabajo t) {
  return kVistas[IndiceValidacion(t)].conEstrella() ? 1 : 0;
}

}  // namespace

// ---- the hooks ----

void FijaDestinoErrores(DestinoErrores* destino) { gDestino = destino; }
void FijaRecorridoTablas(RecorridoTablas* recorrido) { gRecorrido = recorrido; }
void FijaMarcoDatosValidacion(MarcoDatosValidacion* marco) { gMarco = marco; }
void FijaVentanaValidacion(VentanaValidacion* ventana) { gVentana = ventana; }

DestinoErrores* DestinoErroresActual() { return gDestino; }
MarcoDatosValidacion* MarcoDatosActual() { return gMarco; }
VentanaValidacion* VentanaActual() { return gVentana; }

RecorridoTablas& RecorridoActual() {
  static RecorridoMemoria memoria;
  return gRecorrido ? *gRecorrido : memoria;
}

std::optional<std::vector<FilaTabla>> RecorridoMemoria::FilasEnOrden(TablaTrabajo tabla) {
  const VistaMemoria& v = kVistas[IndiceValidacion(tabla)];
  std::vector<int> ids;
  // A count outside the array's limits is cut to them, because the loop uses every value below it
  // as an index.
  const int n = v.cuenta ? std::clamp(*v.cuenta, 0, v.capacidad) : v.capacidad;
  for (int i = 0; i < n; ++i)
    if (v.enUso(i)) ids.push_back(i);
  if (v.numeros) {
    // Records without a number go last, and the stable sort keeps them in slot order: slots 0, 1
    // and 2 numbered 2, 0 and 1 come out as 2, 0, 1.
    const auto clave = [&](int i) { return v.numeros[i] > 0 ? v.numeros[i] : INT_MAX; };
    std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) { return clave(a) < clave(b); });
  }
  std::vector<FilaTabla> filas;
  if (v.conEstrella()) filas.push_back({kIndeterminado, 0});
  for (int id : ids) filas.push_back({id, v.entidades && *v.entidades ? (*v.entidades)[id].N : 0});
  return filas;
}

// Despite the name nothing is renumbered: memory holds no other order for the lines, so their
// identifiers come back in slot order. The list can be dereferenced unchecked because the memory
// walk always returns one.
std::optional<std::vector<int>> RecorridoMemoria::RenumeraLineas() {
  const std::optional<std::vector<FilaTabla>> filas = FilasEnOrden(TablaTrabajo::Asig);
  std::vector<int> ids;
  for (const FilaTabla& f : *filas) ids.push_back(f.id);
  return ids;
}

// ---- the errors table ----

void AnadeError(std::string_view texto, std::string_view tabla, int linea, int item) {
  const std::string fila(texto);  // texto may be gMensaje, which the heading lookup overwrites
  if (gDestino) gDestino->AnadeFila(fila, tabla, linea, item);
  // Headings pass -1 and so raise nothing. The flag does not depend on a destination being
  // installed.
  if (linea >= 0) gEstadoDocumento.ErrorAnotado();
  if (tabla != kTablaAsig) return;
  TextoClave("SErrAsig", "EN ASIGNATURAS", gMensaje);
  // The row is compared with the heading in the current language, so the heading itself does not
  // count as an error of the lines.
  if (fila != gMensaje) gErroresAsig = 1;
}

void LimpiarErrores() {
  if (gDestino) gDestino->Vacia();
  gEstadoDocumento.ErroresVaciados();
}

// ---- numbering ----

int NumeraTabla(TablaTrabajo tabla) {
  std::optional<std::vector<FilaTabla>> filas = RecorridoActual().FilasEnOrden(tabla);
  // An installed walker may have no answer for a table; memory then supplies the rows.
  if (!filas) filas = RecorridoMemoria().FilasEnOrden(tabla);
  if (tabla == TablaTrabajo::Asig) {
    // Without gDatosLineas NumeraLineas returns before sizing the shown numbers, which
    // NumeraLineasMostradas then writes by index, so the allocation must succeed first.
    if (!ReservaDatosLineas()) return -1;
    NumeraLineasMostradas(*filas);
  } else {
    Numera(tabla, *filas);
  }
  return static_cast<int>(filas->size());
}

void NumeraLineas(const std::vector<int>& ids) {
  if (!gDatosLineas) return;
  std::vector<int>& enRejilla = gEnRejilla[IndiceValidacion(TablaTrabajo::Asig)];
  enRejilla.assign(static_cast<std::size_t>(gMaxLineas), 0);
  for (int i = 0; i < gMaxLineas; ++i) gDatosLineas[i].numero = 0;
  for (std::size_t fila = 0; fila < ids.size(); ++fila) {
    if (!EsIndice(ids[fila], gMaxLineas)) continue;
    // The number is the place in the list, counting skipped identifiers too, so that FilaDe gets
    // the row back by subtracting one.
    gDatosLineas[ids[fila]].numero = static_cast<int>(fila) + 1;
    enRejilla[static_cast<std::size_t>(ids[fila])] = static_cast<int>(fila) + 1;
  }
}

int FilaDe(TablaTrabajo tabla, int id) {
  if (tabla == TablaTrabajo::Asig) {
    const TDatosLinea* d = gDatosLineas ? DameDatosLinea(id) : nullptr;
    return d && d->numero > 0 ? d->numero - 1 : -1;
  }
  const Numeracion& n = kNumeraciones[IndiceValidacion(tabla)];
  if (!EsIndice(id, n.capacidad)) return -1;
  // Once the table has been walked the stored row decides, even when it is -1; the display number
  // is no longer consulted.
  if (gRecorrida[IndiceValidacion(tabla)]) return gFilas[IndiceValidacion(tabla)][static_cast<std::size_t>(id)];
  const int numero = n.numeros[id];
  // Numbers leave the '*' row out but rows count it: number 3 is row 2, or row 3 while '*' is
  // shown.
  return numero > 0 ? numero - 1 + FilasEstrella(tabla) : -1;
}

int NumeroEnRejilla(TablaTrabajo tabla, int id) {
  const int fila = FilaDe(tabla, id);
  if (fila < 0) return 0;
  const std::vector<int>& enRejilla = gEnRejilla[IndiceValidacion(tabla)];
  const std::size_t i = static_cast<std::size_t>(id);
  // Before any walk the vector is empty, so the size is tested and the row's place serves as the
  // number.
  return i < enRejilla.size() && enRejilla[i] > 0 ? enRejilla[i] : fila + 1;
}
