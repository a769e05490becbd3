/*
 * Owns the memory of the timetable model and puts it into its empty state. One slab holds the
 * fixed-capacity arrays and the occupancy cells; ReservaModelo carves it up, hands each entity its
 * cells and then clears the records, and LiberaModelo undoes it. Clearing compares each record
 * with an empty image and writes where they differ. The per-line data and the connections' own
 * lists are separate blocks with their own release. The rest finds connection cells, the ends of a
 * ring and the comment of an entity.
 */
#include "engine/modelo.h"

#include <sys/mman.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/anillos.h"
#include "engine/anillos_ambito.h"
#include "engine/textoclave.h"
#include "engine/textoslibres.h"

// Apart from gDatosLineas, which has its own block, these point into the slab: they are set and
// nulled together and must not be freed one by one.
TNomAsig* gNomAsig = nullptr;
TEntidad* gGrupos = nullptr;
TEntidad* gProfes = nullptr;
TEntidad* gAulas = nullptr;
TAsigProf* gAsigProf = nullptr;
TAsigDepart* gAsigDepart = nullptr;
TLineaAsig* gLineas = nullptr;
TDatosLinea* gDatosLineas = nullptr;
TSesion* gSesiones = nullptr;
TTextoLibre* gTextosLibres = nullptr;
TConexion* gConexiones = nullptr;
TConexion* gConexionesCopia = nullptr;
TComentario* gComentarios = nullptr;
TEntidad* gEntidadVacia = nullptr;

// gComentarioEntidad is the exchange buffer for entity comments: LeeComentario fills it and
// GuardaComentario stores what it holds.
char gComentarioGeneral[kLongComentarioGeneral];
char gComentarioSolucion[kLongComentarioGeneral];
char gComentarioEntidad[kLongComentario];
char gMensaje[kLongMensaje];
char gMensaje2[kLongMensaje];

int gNumeroNomAsig[gMaxNomAsig + kRegistrosReserva];
int gNumeroGrupo[gMaxGrupos];
int gNumeroProfe[gMaxProfes];
int gNumeroAula[gMaxAulas];
int gNumeroAsigProf[gMaxAsigProf + kRegistrosReserva];

int gNumNomAsig = 0;
int gNumGrupos = 0;
int gNumProfes = 0;
int gNumAulas = 0;
int gNumAsigProf = 0;
int gNumAsigDepart = 0;
int gNumLineas = 0;
int gUltimaSesion = 0;
int gNumTextosLibres = 0;

int gNumDias = kDiasPorDefecto;
int gHorasDia = kHorasDiaPorDefecto;
int gMaxHorasDia = kMaxHorasDiaPorDefecto;
int gMinHorasDia = kMinHorasDiaPorDefecto;
int gCortes[kNumCortes] = {};
int gMediasHoras = 0;
int gDosMarcos = 0;
int gProfIndet = 0;
int gAulasAlter = 0;
int gAulaIndet = 0;
int gConexFlex = 0;
int gMarcosUsados[gCapasOcupacion] = {};
int gIniciosMediaHora = 0;
int gVistaPrGrAs = 0;
int gMacrosPref = 0;
int gNoNuevosNomasgProfGrupAula = 0;

std::uint8_t gResolverClaves = 1;
std::uint8_t gHaySolucion = 0;
std::uint64_t gVersionCambios = 0;
// VaciaSesiones puts these four indices back to -1, since the session or text they named may be
// gone.
int gSesionActual = -1;
int gTextoActual = -1;
int gSesionEditada = -1;
int gTextoEditado = -1;
std::int32_t gPaleta[kNumPaleta] = {};

namespace {

constexpr std::int32_t kPaletaInicial[kNumPaleta] = {
    0xFF2020, 0xFF4040, 0xFF6060, 0xFF8080, 0x00FF00, 0x00DF00, 0x00BF00, 0x009F00,
    0x2020FF, 0x4040FF, 0x6060FF, 0x8080FF, 0xFFFF00, 0xFFFF40, 0xFFFF80, 0xFFFFC0,
    0x00FFFF, 0x40FFFF, 0x80FFFF, 0xC0FFFF, 0xFF00FF, 0xFF40FF, 0xFF80FF, 0xFFC0FF};

// Connection colours cycle through the palette without its last entry.
constexpr int kColoresConexion = kNumPaleta - 1;

// Every fixed-capacity array, occupancy included, lies in one slab: each
// entity record points to its block of cells in it.
void* gLosa = nullptr;
std::int32_t* gOcupacionGrupos = nullptr;
std::int32_t* gOcupacionProfes = nullptr;
std::int32_t* gOcupacionAulas = nullptr;

// The slab is touched whole by the first clear of every process (most empty
// records are not zero bytes). Asked for on huge pages, where the kernel gives
// them on request, it costs one page fault per 2 MiB instead of one per
// 4 KiB; elsewhere the request is ignored and nothing changes.
constexpr std::size_t kPaginaGrande = std::size_t{2} << 20;

// aligned_alloc wants a size that is a multiple of the alignment, hence the rounding: 5 MiB
// becomes 6 MiB. The advice comes before the memset because it is the first write that faults the
// pages in. Both branches give memory that std::free accepts.
void* AsignadorPorDefecto(std::size_t bytes) {
  if (bytes < kPaginaGrande) return std::calloc(1, bytes);
  const std::size_t redondeado = (bytes + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande;
  void* p = std::aligned_alloc(kPaginaGrande, redondeado);
  if (!p) return nullptr;
  ::madvise(p, redondeado, MADV_HUGEPAGE);
  std::memset(p, 0, bytes);
  return p;
}

// A replacement must return zeroed memory that std::free can release. The first clear calls
// LiberaConexiones on the new records, and pointers that were not null there would be freed as if
// they were real blocks.
AsignadorModelo gAsignador = AsignadorPorDefecto;

template <typename T>
bool Reserva(T*& destino, std::size_t n) {
  destino = static_cast<T*>(gAsignador(n * sizeof(T)));
  return destino != nullptr;
}

template <typename T>
void Libera(T*& p) {
  std::free(p);
  p = nullptr;
}

template <typename T>
void Rellena(T* array, int n, T valor) {
  std::fill(array, array + n, valor);
}

// The clears below leave every record byte for byte equal to its empty image,
// but write only the records (and cell blocks) that differ from it. A clear
// of a model that is mostly empty already (the file read after the start-up
// clear, a search's process right after its fork) then only reads memory:
// it neither faults pages in nor copies them on write, and its cost no longer
// grows with the capacities when a timetable is small.
template <typename T>
void VaciaRegistro(T& registro, const T& vacio) {
  // memcmp sees padding as well as fields, so the record is copied with memcpy: plain assignment
  // need not copy padding, and the record could then differ from its image at each clear.
  if (std::memcmp(&registro, &vacio, sizeof(T)) != 0) std::memcpy(&registro, &vacio, sizeof(T));
}

template <typename T>
void VaciaRegistros(T* array, int n, const T& vacio) {
  for (int i = 0; i < n; ++i) VaciaRegistro(array[i], vacio);
}

template <typename T>
void RellenaSiHaceFalta(T* array, int n, T valor) {
  // Stops reading at the first cell that differs and then writes the whole block; a block that
  // already holds the value is only read.
  if (std::any_of(array, array + n, [valor](T v) { return v != valor; })) Rellena(array, n, valor);
}

// A record with every byte zero, padding included, for the images to start from.
template <typename T>
T EnCeros() {
  T r;
  std::memset(&r, 0, sizeof r);
  return r;
}

TNomAsig NomAsigVacio() {
  TNomAsig a = EnCeros<TNomAsig>();
  a.ID = kVacio;
  return a;
}

// An entity keeps its occupancy block; one without a block keeps a zero grid.
TEntidad EntidadVaciaCon(std::int32_t* ocupacion) {
  TEntidad e = EnCeros<TEntidad>();
  e.ID = kVacio;
  e.ocupacion = ocupacion;
  if (ocupacion) std::memset(e.cuadro, '.', sizeof e.cuadro);
  return e;
}

TAsigProf AsigProfVacia() {
  TAsigProf a = EnCeros<TAsigProf>();
  a.ID = a.IdAsig = kVacio;
  Rellena(a.IdProfes, kColumnasAsigProf, kVacio);
  return a;
}

TAsigDepart AsigDepartVacia() {
  TAsigDepart a = EnCeros<TAsigDepart>();
  a.ID = a.IdAsig = kVacio;
  Rellena(a.IdProfes, kColumnasAsigProf, kVacio);
  return a;
}

TLineaAsig LineaVacia() {
  TLineaAsig l = EnCeros<TLineaAsig>();
  l.ID = l.IdAsig = l.IdGrupo = l.IdProfe = l.IdAula = l.IdActiv = kVacio;
  l.NCON = l.NCONFLEX = l.NIVELCON = kVacio;
  std::memset(l.cuadro, '.', sizeof l.cuadro);
  return l;
}

TComentario ComentarioVacio() {
  TComentario c = EnCeros<TComentario>();
  c.entidad = kVacio;
  return c;
}

// The colour comes from gPaleta as it stands at the call, so this image is built anew for each
// connection instead of being kept in a static like the others.
TConexion ConexionVacia(int n) {
  TConexion c = EnCeros<TConexion>();
  c.COLORFONDO = ColorConexion(n);
  c.ESTILOFOND = kEstiloConexion;
  return c;
}

TSesion SesionVacia() {
  TSesion s = EnCeros<TSesion>();
  s.linea = s.asig = s.grupo = s.profe = s.profeElegido = s.profeElegidoGuardado = kVacio;
  s.aula = s.aulaElegida = s.aulaElegidaGuardada = kVacio;
  s.grupoReasig = s.profeReasig = s.aulaReasig = kVacio;
  s.NCON = s.NCONFLEX = s.NIVELCON = kVacio;
  s.filaMatriz = s.columnaMatriz = kByteSinFijar;
  s.desplSegmento = 0;
  s.segmentos = 1;
  s.numBloque = kVacio;
  return s;
}

TTextoLibre TextoLibreVacio() {
  TTextoLibre t = EnCeros<TTextoLibre>();
  t.profe = t.grupo = t.aula = kVacio;
  t.posicion = kSinPosicion;
  return t;
}

// Gives each record of an entity array its block of cells in the slab.
void ReparteOcupacion(TEntidad* array, int n, std::int32_t* bloque, int celdas) {
  // Record i owns the cells from i * celdas up to, but not including, (i + 1) * celdas. celdas
  // must be the size with which the block was reserved, or neighbouring records would share cells.
  for (int i = 0; i < n; ++i) array[i].ocupacion = bloque + static_cast<std::ptrdiff_t>(i) * celdas;
}

// The pointers to these blocks live inside the connection records, so this has to run before the
// slab is released or the records are overwritten; otherwise the blocks are lost. Libera nulls
// each pointer, so a second pass frees nothing twice.
void LiberaConexiones(TConexion* conexiones) {
  if (!conexiones) return;
  for (int n = 0; n < gMaxConexiones; ++n) {
    Libera(conexiones[n].lineas);
    Libera(conexiones[n].matriz);
  }
}

// Every array of the slab with its number of records, in the slab's order.
template <class F>
void CadaArrayDeLaLosa(F&& f) {
  // The one list behind sizing, carving, poisoning and nulling. f receives the global pointer
  // itself, which is how ReservaArrays assigns it. An array added here takes part in all four, but
  // its records still need a clear of their own.
  f(gNomAsig, gMaxNomAsig + kRegistrosReserva);
  f(gGrupos, gMaxGrupos);
  f(gProfes, gMaxProfes);
  f(gAulas, gMaxAulas);
  f(gAsigProf, gMaxAsigProf + kRegistrosReserva);
  f(gAsigDepart, gMaxAsigDepart + kRegistrosReserva);
  f(gLineas, gMaxLineas + kRegistrosReserva);
  f(gSesiones, gMaxSesiones + kRegistrosReserva);
  f(gTextosLibres, gMaxTextosLibres);
  f(gConexiones, gMaxConexiones);
  f(gConexionesCopia, gMaxConexiones);
  f(gComentarios, gMaxComentarios);
  f(gEntidadVacia, 1);
  f(gOcupacionGrupos, gMaxGrupos * kCeldasPersona);
  f(gOcupacionProfes, gMaxProfes * kCeldasPersona);
  f(gOcupacionAulas, gMaxAulas * kCeldasAula);
}

// Each array starts on a boundary that suits any record, and a gap of that
// size follows it. The sanitizer build marks the gaps unreadable, so that an
// index past an array's end is reported there as it is between separate
// blocks, rather than landing in the next array.
constexpr std::size_t kAlineacionLosa = 64;

// Rounds up to the boundary and adds one more unit as the gap. 100 bytes take 128 + 64 = 192, and
// 128 bytes take 192 as well, so even an array that ends on the boundary is followed by a gap.
constexpr std::size_t Tramo(std::size_t bytes) {
  return (bytes + kAlineacionLosa - 1) / kAlineacionLosa * kAlineacionLosa + kAlineacionLosa;
}

#ifdef __SANITIZE_ADDRESS__
void MarcaHuecos() {
  CadaArrayDeLaLosa([]<typename T>(T* array, int n) {
    const std::size_t bytes = sizeof(T) * static_cast<std::size_t>(n);
    // The poisoned part starts right at the last record's end, rounding included: for an array of
    // 100 bytes it is the 92 bytes up to 192.
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(array) + bytes, Tramo(bytes) - bytes);
  });
}
void DesmarcaHuecos(std::size_t bytes) { ASAN_UNPOISON_MEMORY_REGION(gLosa, bytes); }
#else
void MarcaHuecos() {}
void DesmarcaHuecos(std::size_t) {}
#endif

// Adds up the same stretches that ReservaArrays steps over, so the last array and its gap end
// exactly at the slab's end.
std::size_t BytesDeLaLosa() {
  std::size_t bytes = 0;
  CadaArrayDeLaLosa([&bytes]<typename T>(T*&, int n) {
    static_assert(alignof(T) <= kAlineacionLosa);
    bytes += Tramo(sizeof(T) * static_cast<std::size_t>(n));
  });
  return bytes;
}

bool ReservaArrays() {
  gLosa = gAsignador(BytesDeLaLosa());
  if (!gLosa) return false;
  std::size_t desde = 0;
  CadaArrayDeLaLosa([&desde]<typename T>(T*& array, int n) {
    // desde is a sum of multiples of kAlineacionLosa, so each array keeps the alignment of the
    // slab's start.
    array = reinterpret_cast<T*>(static_cast<char*>(gLosa) + desde);
    desde += Tramo(sizeof(T) * static_cast<std::size_t>(n));
  });
  MarcaHuecos();
  return true;
}

// The gaps are made readable again before the block goes back to the allocator. All the pointers
// are nulled even if nothing was reserved, because other functions take a null array as the sign
// that there is no model.
void LiberaLosa() {
  if (gLosa) DesmarcaHuecos(BytesDeLaLosa());
  Libera(gLosa);
  CadaArrayDeLaLosa([]<typename T>(T*& array, int) { array = nullptr; });
}

// Tells rooms by the address of the array, so it must be given the array's start; a pointer to a
// later record would get the size for teachers and groups.
int CeldasDe(const TEntidad* array) { return array == gAulas ? kCeldasAula : kCeldasPersona; }

void VaciaEntidades(TEntidad* array, int n) {
  const int celdas = CeldasDe(array);
  for (int i = 0; i < n; ++i) {
    TEntidad& e = array[i];
    // The image is built around the record's present block, so clearing an entity does not detach
    // it from its cells.
    VaciaRegistro(e, EntidadVaciaCon(e.ocupacion));
    if (e.ocupacion) RellenaSiHaceFalta(e.ocupacion, celdas, kSinPosicion);
  }
}

void VaciaAsigProf() {
  static const TAsigProf kAsigProfVacia = AsigProfVacia();
  static const TAsigDepart kAsigDepartVacia = AsigDepartVacia();
  VaciaRegistros(gAsigProf, gMaxAsigProf + kRegistrosReserva, kAsigProfVacia);
  VaciaRegistros(gAsigDepart, gMaxAsigDepart + kRegistrosReserva, kAsigDepartVacia);
}

void VaciaLineas() {
  static const TLineaAsig kLineaVacia = LineaVacia();
  VaciaRegistros(gLineas, gMaxLineas + kRegistrosReserva, kLineaVacia);
}

void VaciaComentarios() {
  static const TComentario kComentarioVacio = ComentarioVacio();
  VaciaRegistros(gComentarios, gMaxComentarios, kComentarioVacio);
}

void VaciaConexiones() {
  static const TConexion kCopiaVacia = EnCeros<TConexion>();
  // The owned blocks are freed first, since the clear below overwrites the only pointers to them.
  // The copies go back to plain zeros, while the working connections get their colour and style.
  LiberaConexiones(gConexiones);
  LiberaConexiones(gConexionesCopia);
  VaciaRegistros(gConexionesCopia, gMaxConexiones, kCopiaVacia);
  for (int n = 0; n < gMaxConexiones; ++n) VaciaRegistro(gConexiones[n], ConexionVacia(n));
}

// Frees the occupancy of every record of an entity array in use (ID below the
// capacity).
void LimpiaOcupacionEnUso(TEntidad* array, int capacidad) {
  const int celdas = CeldasDe(array);
  for (int i = 0; i < capacidad; ++i) {
    const TEntidad& e = array[i];
    if (e.ID < 0 || e.ID >= capacidad || !e.ocupacion) continue;
    RellenaSiHaceFalta(e.ocupacion, celdas, kSinPosicion);
  }
}

// Unlike LimpiaOcupacionEnUso, this does not look at the ID, so cells left behind by a record no
// longer in use are freed too.
void LimpiaOcupacionTotal(TEntidad* array, int capacidad) {
  const int celdas = CeldasDe(array);
  for (int i = 0; i < capacidad; ++i)
    if (array[i].ocupacion) RellenaSiHaceFalta(array[i].ocupacion, celdas, kSinPosicion);
}

char TipoComentario(const TEntidad* array) {
  if (array == gProfes) return 'P';
  if (array == gGrupos) return 'G';
  if (array == gAulas) return 'A';
  return '\0';
}

int CapacidadDe(const TEntidad* array) {
  if (array == gProfes) return gMaxProfes;
  if (array == gGrupos) return gMaxGrupos;
  if (array == gAulas) return gMaxAulas;
  return 0;
}

// The comments scanned: as many records as there are teachers, groups and rooms.
int ComentariosEnUso() {
  // With 3 teachers, 2 groups and 1 room, records 0 to 5 are scanned. The clamp keeps the scan
  // inside the array whatever the three counters add up to.
  return std::clamp(gNumProfes + gNumGrupos + gNumAulas, 0, gMaxComentarios);
}

void LiberaComentario(TComentario& c) {
  c = TComentario{};
  c.entidad = kVacio;
}

}  // namespace

// Null brings the default back. Blocks already handed out are not affected, as releasing them does
// not go through the allocator.
void FijaAsignadorModelo(AsignadorModelo asignador) {
  gAsignador = asignador ? asignador : AsignadorPorDefecto;
}

void* ReservaMemoriaModelo(std::size_t bytes) { return gAsignador(bytes); }

void LiberaMemoriaModelo(void* p) { std::free(p); }

// Negative numbers share the colour of their absolute value, and the remainder wraps:
// kColoresConexion gets the colour of 0 again.
std::int32_t ColorConexion(int n) { return gPaleta[(n < 0 ? -n : n) % kColoresConexion]; }

bool ConexionFlexible(int n) { return gConexiones && n >= 0 && n < gMaxConexiones && ConexionFlexible(gConexiones[n]); }

int ReservaModelo() {
  // Releasing first lets this be called over an existing model without leaking it. When the
  // reservation fails the model stays released, and the caller gets 0 after the warning.
  LiberaModelo();
  if (!ReservaArrays()) {
    LiberaModelo();
    AvisoMemoria("EN RESERVAMODELO");
    return 0;
  }
  // The blocks are handed out before VaciaModelo: an entity without one would get the zero grid
  // and its cells would not be set to kSinPosicion.
  ReparteOcupacion(gGrupos, gMaxGrupos, gOcupacionGrupos, kCeldasPersona);
  ReparteOcupacion(gProfes, gMaxProfes, gOcupacionProfes, kCeldasPersona);
  ReparteOcupacion(gAulas, gMaxAulas, gOcupacionAulas, kCeldasAula);
  gNumDias = kDiasPorDefecto;
  gHorasDia = kHorasDiaPorDefecto;
  Rellena(gCortes, kNumCortes, 0);
  gMaxHorasDia = kMaxHorasDiaPorDefecto;
  gMinHorasDia = kMinHorasDiaPorDefecto;
  VaciaModelo();
  // Zero-filled memory would read as free texts in use at slot 0 for teacher
  // 0; a new model starts with no session and no free text.
  VaciaSesiones(1);
  return 1;
}

void LiberaModelo() {
  // The connections' blocks go first, while the slab that holds their pointers still exists.
  LiberaConexiones(gConexiones);
  LiberaConexiones(gConexionesCopia);
  LiberaLosa();
  TextosLibresCambiados();
  LiberaDatosLineas();
}

// Leaves the session and free-text records alone, although it sets the free-text count to 0;
// VaciaSesiones(1) clears those, as ReservaModelo does right after. The week shape also stays as
// it was.
void VaciaModelo() {
  if (!gNomAsig) return;
  static const TNomAsig kNomAsigVacio = NomAsigVacio();
  VaciaRegistros(gNomAsig, gMaxNomAsig + kRegistrosReserva, kNomAsigVacio);
  VaciaEntidades(gProfes, gMaxProfes);
  VaciaEntidades(gGrupos, gMaxGrupos);
  VaciaEntidades(gAulas, gMaxAulas);
  VaciaAsigProf();
  // This one record gets just its grid set: it has no block of cells, and its ID is not made
  // kVacio as in the entity arrays.
  std::memset(gEntidadVacia->cuadro, '.', sizeof gEntidadVacia->cuadro);
  VaciaLineas();
  std::memset(gComentarioGeneral, 0, sizeof gComentarioGeneral);
  std::memset(gComentarioSolucion, 0, sizeof gComentarioSolucion);
  VaciaComentarios();
  // The palette has to be restored before VaciaConexiones, which takes each connection's colour
  // from it; in the other order they would keep the colours of the previous timetable.
  std::copy(std::begin(kPaletaInicial), std::end(kPaletaInicial), gPaleta);
  VaciaConexiones();
  gNumNomAsig = gNumLineas = gNumGrupos = gNumProfes = gNumAulas = 0;
  gNumAsigProf = gNumAsigDepart = gNumTextosLibres = 0;
  Rellena(gMarcosUsados, gCapasOcupacion, 0);
}

// Everything derived from placed sessions goes with them: the cells of all entities, the
// used-group counters and the per-line data. With conTextos at 0 the free-text records are kept.
void VaciaSesiones(int conTextos) {
  if (!gSesiones) return;
  LimpiaOcupacionTotal(gProfes, gMaxProfes);
  LimpiaOcupacionTotal(gGrupos, gMaxGrupos);
  LimpiaOcupacionTotal(gAulas, gMaxAulas);
  static const TSesion kSesionVacia = SesionVacia();
  static const TTextoLibre kTextoLibreVacio = TextoLibreVacio();
  VaciaRegistros(gSesiones, gMaxSesiones + kRegistrosReserva, kSesionVacia);
  gUltimaSesion = 0;
  for (int i = 0; i < gMaxAsigProf + kRegistrosReserva; ++i)
    RellenaSiHaceFalta(gAsigProf[i].gruposUsados, kColumnasAsigProf, std::uint8_t{0});
  if (conTextos) {
    VaciaRegistros(gTextosLibres, gMaxTextosLibres, kTextoLibreVacio);
    TextosLibresCambiados();
  }
  VaciaDatosLineas();
  gSesionActual = gTextoActual = gSesionEditada = gTextoEditado = -1;
}

int ReservaDatosLineas() {
  // An existing block is kept with its contents, so repeated calls neither leak nor clear it;
  // VaciaDatosLineas does the clearing.
  if (gDatosLineas) return 1;
  return Reserva(gDatosLineas, gMaxLineas + kRegistrosReserva) ? 1 : 0;
}

void VaciaDatosLineas() {
  static const TDatosLinea kDatosLineaVacios = EnCeros<TDatosLinea>();
  if (!gDatosLineas) return;
  VaciaRegistros(gDatosLineas, gMaxLineas + kRegistrosReserva, kDatosLineaVacios);
}

void LiberaDatosLineas() { Libera(gDatosLineas); }

void LimpiaOcupacion() {
  // One pointer is enough to test, because the slab's arrays are set and nulled together.
  if (!gGrupos) return;
  LimpiaOcupacionEnUso(gGrupos, gMaxGrupos);
  LimpiaOcupacionEnUso(gProfes, gMaxProfes);
  LimpiaOcupacionEnUso(gAulas, gMaxAulas);
}


TCeldaConex* DameCeldaConex(int n, int fila, int columna) {
  const TConexion* c = AcotaIndice(gConexiones, n, gMaxConexiones);
  if (!c || !c->matriz) return nullptr;
  if (fila < 0 || fila > c->filas || columna < 0 || columna >= c->columnas) return nullptr;
  // Cells are stored row after row: with 5 columns, row 2 and column 3 give cell 2 * 5 + 3 = 13.
  return c->matriz + static_cast<std::ptrdiff_t>(fila) * c->columnas + columna;
}

void IniciaCeldaConex(TCeldaConex* celda) {
  if (!celda) return;
  *celda = TCeldaConex{};
  celda->linea = kVacio;
  celda->longitud = kByteSinFijar;
  celda->desplSegmento = celda->segmentos = -1;
  celda->conexion = celda->numBloque = kVacio;
  celda->posicion = celda->sesion = kSinPosicion;
}

// The real member with the lowest displacement, or a itself when the ring has none. On a tie the
// first one walked stays: displacements 2, 0, 0 give the second member. hallada makes the first
// real member count whatever its displacement, as menor starts at 0 and a ring of 2 and 1 would
// otherwise match nothing.
int PrimeraSesionAnillo(int a) {
  if (a < 0) return -1;
  if (const AnilloGuardado* kept = AnilloEnAmbito(a)) return kept->primera;
  int primera = a;
  int menor = 0;
  bool hallada = false;
  RecorreAnillo(a, [&](int s, const TSesion& sesion) {
    if (!EsMiembroReal(sesion)) return true;
    if (!hallada || DesplazamientoEnAnillo(sesion) < menor) {
      primera = s;
      menor = DesplazamientoEnAnillo(sesion);
      hallada = true;
    }
    return true;
  });
  return primera;
}

// Last in the order of the walk, not the one with the greatest displacement, so the answer depends
// on which member the walk starts from. A ring without real members gives a.
int UltimaSesionAnillo(int a) {
  if (a < 0) return -1;
  int ultima = a;
  RecorreAnillo(a, [&](int s, const TSesion& sesion) {
    if (EsMiembroReal(sesion)) ultima = s;
    return true;
  });
  return ultima;
}

int LeeComentario(const TEntidad* array, int indice) {
  // Emptied before any check, so that after a return of 0 the buffer does not show the comment of
  // the entity read before.
  std::memset(gComentarioEntidad, 0, sizeof gComentarioEntidad);
  const char tipo = TipoComentario(array);
  if (!tipo || indice < 0 || indice >= CapacidadDe(array)) return 0;
  const int id = array[indice].ID;
  const int enUso = ComentariosEnUso();
  int hallado = -1;
  for (int i = 0; i < enUso; ++i) {
    TComentario& c = gComentarios[i];
    if (c.entidad == kVacio) {
      // A record marked free may still hold old text or a type; this wipes them.
      LiberaComentario(c);
      continue;
    }
    if (c.tipo != tipo || c.entidad != id) continue;
    if (hallado < 0) {
      hallado = i;
      std::memcpy(gComentarioEntidad, c.texto, sizeof gComentarioEntidad);
      gComentarioEntidad[kLongComentario - 1] = '\0';
    } else {
      LiberaComentario(c);  // a stale duplicate of the same entity
    }
  }
  return hallado >= 0 ? 1 : 0;
}

void GuardaComentario(const TEntidad* array, int indice) {
  // An empty buffer leaves the stored comment as it is; removing one is the work of
  // BorraComentario.
  if (gComentarioEntidad[0] == '\0') return;
  const char tipo = TipoComentario(array);
  if (!tipo || indice < 0 || indice >= CapacidadDe(array)) return;
  const int id = array[indice].ID;
  const int enUso = ComentariosEnUso();
  TComentario* destino = nullptr;
  // The entity's own record is sought through the whole range before a free one is taken. In a
  // single pass, a gap ahead of that record would receive a second comment for the same entity.
  // When neither exists, nothing is stored.
  for (int i = 0; i < enUso && !destino; ++i)
    if (gComentarios[i].tipo == tipo && gComentarios[i].entidad == id) destino = &gComentarios[i];
  for (int i = 0; i < enUso && !destino; ++i)
    if (gComentarios[i].entidad == kVacio) destino = &gComentarios[i];
  if (!destino) return;
  destino->tipo = tipo;
  destino->entidad = id;
  std::memcpy(destino->texto, gComentarioEntidad, kLongComentario);
  destino->texto[kLongComentario - 1] = '\0';
}

void BorraComentario(const TEntidad* array, int indice) {
  const char tipo = TipoComentario(array);
  if (!tipo || indice < 0 || indice >= CapacidadDe(array)) return;
  const int id = array[indice].ID;
  const int enUso = ComentariosEnUso();
  // Goes on after a match, so duplicates are removed too and an old one cannot reappear at the
  // next read.
  for (int i = 0; i < enUso; ++i)
    if (gComentarios[i].tipo == tipo && gComentarios[i].entidad == id) LiberaComentario(gComentarios[i]);
}
