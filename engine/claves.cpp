/*
 * Turns the abbreviations in the timetable lines into array indices and derives from them the line
 * records, the line lists and cell matrices of the connections, and a table of overlapping clock
 * times. AsignaClav runs the stages in order, since the matrices need the decoded patterns and the
 * line lists. ConstruyeMatriz fills one matrix, directly for a normal connection and by trial
 * orderings for a flexible one, and may put back the previous arrangement from gConexionesCopia.
 * The same-time tests near the end read the overlap table, so with two frames they depend on an
 * earlier AsignaClav.
 */
#include "engine/claves.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/busqueda.h"
#include "engine/cadenas.h"
#include "engine/combinatoria.h"
#include "engine/grupos_usados.h"
#include "engine/patrones.h"
#include "engine/textoclave.h"
#include "platform/ui/uihooks.h"
#include "platform/text/literal_cp1252.h"

// One row per half-hour of the day and per frame. The texts are the source; CalculaHoras derives
// the minute fields from them.
TFilaHoras gTablaHoras[gCapasOcupacion][kFilasHoras];
// Indexed by frame a, frame b, row a, row b; 1 when the two rows overlap on the clock. Rows of
// unused frames stay 0, and so do odd rows in whole-hour mode.
std::uint8_t gSolapeMarcos[gCapasOcupacion][gCapasOcupacion][kFilasHoras][kFilasHoras];
// First the number of lines counted per connection, then, while the lists are filled, the next
// free position in each. gMaxLineasConexion must not exceed 127, the most an int8 holds.
std::int8_t gNumLineasConex[gMaxConexiones];
// Last block number handed out while a matrix is built; starting from -1, the first block gets 0.
int gBloqueActual = -1;
// The connection whose previous arrangement must not be put back, so that its lines are really
// laid out anew.
int gConexionRedistribuir = kVacio;

namespace {

constexpr int kMaxElementos = kLongPatronDecodificado - 1;  // 14 decoded elements
constexpr int kMaxLongitud = 19;                           // 9½ hours in half-hours
constexpr int kElementosMayorLongitud = 7;
constexpr float kFactorDificultad = 10.0f;
constexpr int kAulasLinea = 5;
constexpr char kComodinClaves = '*';
constexpr int kLongNivelComparadoClaves = 5;
constexpr int kLongCursoComparadoClaves = 3;
constexpr std::uint8_t kLongHueco = 1;  // an empty cell of length 1: a gap inside a group

// The flexible builder tries at most this many orderings of a level's first
// lines per strictness level, and accepts whatever it has at the last level.
constexpr int kLineasNivelPermutadas = 20;
constexpr std::uint32_t kMaxPermutaciones = 1000;
constexpr int kFactorialExacto = 12;  // 13! no longer fits in 32 bits
constexpr int kRigorFinal = 3;

constexpr int kMinutosHora = 60;
constexpr int kDuracionPorDefecto = 60;
constexpr const char* kTextoDuracionPorDefecto = "60";
constexpr int kLongHoraInicio = 5;  // "hh:mm"
constexpr int kPosDosPuntos = 2;

enum class MatrizClaves { Hecha, Ninguna, SinMemoria };
enum class Colocacion { Hecha, SinSitioPareja, Abandona };

bool EsIndiceClaves(int valor, int capacidad) { return valor >= 0 && valor < capacidad; }
bool LineaReal(int linea) { return EsIndiceClaves(linea, gMaxLineas); }
// Decoded patterns mix signs and lengths in one char array. The signs keep their character codes
// (40, 41 and 46), so they cannot be taken for lengths up to kMaxLongitud, 19.
bool EsSigno(char e) { return e == '(' || e == ')' || e == '.'; }

// Half-slots per step: 2 in whole-hour mode, 1 in half-hour mode. A value of
// gMediasHoras other than 0 and 1 must not give a step that never advances.
int PasoValido() { return gMediasHoras == 0 ? 2 : 1; }

// Columns (steps) that a length in half-hours takes.
int CeldasClaves(int largo) { return largo > 0 ? (largo + PasoValido() - 1) / PasoValido() : 0; }

// Five days of six hours give 60 columns in half-hour mode and 30 in whole-hour mode.
int ColumnasSemana() { return gNumDias * gHorasDia * (PasoValido() == 1 ? 2 : 1); }

int LineasEnUso() { return std::clamp(gNumLineas, 0, gMaxLineas); }

bool ModeloReservado() {
  return gLineas && gNomAsig && gGrupos && gProfes && gAulas && gAsigProf && gConexiones &&
         gConexionesCopia;
}

// ---- cells ----

TCeldaConex* Celda(const TConexion& c, int fila, int columna) {
  // Row c.filas is accepted on purpose: it is the extra row under the lines where
  // NumeraBloquesConexion writes the block numbers. Loops over the lines must therefore stop
  // before c.filas.
  if (!c.matriz || fila < 0 || fila > c.filas || columna < 0 || columna >= c.columnas)
    return nullptr;
  return c.matriz + static_cast<std::ptrdiff_t>(fila) * c.columnas + columna;
}

bool CeldaConLinea(const TCeldaConex* celda) { return celda && LineaReal(celda->linea); }
bool CeldaVacia(const TCeldaConex* celda) { return celda && celda->linea == kVacio; }
bool EsHueco(const TCeldaConex* celda) { return CeldaVacia(celda) && celda->longitud == kLongHueco; }
bool ContinuaSegmento(const TCeldaConex* celda) {
  return CeldaConLinea(celda) && celda->desplSegmento > 0;
}

std::size_t CeldasMatriz(int filas, int columnas) {
  // One row more than the lines, for the block numbers, plus one spare cell: 4 rows of 30 columns
  // take 151 cells. CopiaConexion copies by this same count, so both must change together.
  return static_cast<std::size_t>(filas + 1) * static_cast<std::size_t>(columnas) + 1;
}

TCeldaConex* NuevaMatriz(int filas, int columnas) {
  const std::size_t n = CeldasMatriz(filas, columnas);
  auto* matriz = static_cast<TCeldaConex*>(ReservaMemoriaModelo(n * sizeof(TCeldaConex)));
  if (!matriz) return nullptr;
  for (std::size_t i = 0; i < n; ++i) IniciaCeldaConex(matriz + i);
  return matriz;
}

void LiberaMatriz(TConexion& c) {
  LiberaMemoriaModelo(c.matriz);
  c.matriz = nullptr;
}

void LiberaLista(TConexion& c) {
  LiberaMemoriaModelo(c.lineas);
  c.lineas = nullptr;
}

// The real lines of a connection's list, in list order.
std::vector<int> LineasListadas(const TConexion& c) {
  std::vector<int> lineas;
  for (int k = 0; c.lineas && k < gMaxLineasConexion && c.lineas[k] != kSinPosicion; ++k)
    if (LineaReal(c.lineas[k])) lineas.push_back(c.lineas[k]);
  return lineas;
}

// The normal connection a cell of this line records, kVacio for none.
std::int16_t ConexionDeCelda(int linea) {
  const int ncon = gLineas[linea].NCON;
  return static_cast<std::int16_t>(ConexionValida(ncon) ? ncon : kVacio);
}

bool MismaConexionNormal(int a, int b) {
  // Only a needs the validity test: when ka is valid and equal to the other number, that one is
  // valid too. Two lines without a connection are thus not partners.
  const int ka = gLineas[a].NCON;
  return ConexionValida(ka) && ka == gLineas[b].NCON;
}

bool Comparten(int a, int b) {
  const TLineaAsig& la = gLineas[a];
  const TLineaAsig& lb = gLineas[b];
  // An unset teacher or room (kVacio) on both lines is not something shared, hence the second half
  // of each test.
  return (la.IdProfe == lb.IdProfe && la.IdProfe != kVacio) ||
         (la.IdAula == lb.IdAula && la.IdAula != kVacio);
}

// Calls prueba on the real lines listed for c; true at the first that passes.
template <typename Prueba>
bool AlgunaListada(const TConexion& c, Prueba prueba) {
  for (int k = 0; c.lineas && k < gMaxLineasConexion && c.lineas[k] != kSinPosicion; ++k)
    if (LineaReal(c.lineas[k]) && prueba(c.lineas[k])) return true;
  return false;
}

// Some line of c in normal connection k shares a teacher or a room with otra.
bool ComparteConConexion(const TConexion& c, int k, int otra) {
  return AlgunaListada(c, [&](int l) { return gLineas[l].NCON == k && Comparten(l, otra); });
}

// Two lines of different normal connections (or none) may not share a column
// of c when they, or the partners of their normal connections, share a
// teacher or a room.
bool ChocanEnConexion(const TConexion& c, int linea, int otra) {
  // Partners of a normal connection are given at the same time, so a clash of one is a clash of
  // its whole connection. If A and B are in connection 3 and X, in none, has B's teacher, then A
  // and X clash here although they share nothing themselves.
  const int k1 = gLineas[linea].NCON;
  const int k2 = gLineas[otra].NCON;
  const bool con1 = ConexionValida(k1);
  const bool con2 = ConexionValida(k2);
  if (!con1 && !con2) return Comparten(linea, otra);
  if (!con1) return ComparteConConexion(c, k2, linea);
  if (!con2) return ComparteConConexion(c, k1, otra);
  return AlgunaListada(
      c, [&](int l) { return gLineas[l].NCON == k1 && ComparteConConexion(c, k2, l); });
}

// ---- messages ----

// The working notice, then the hourglass; both withdrawn on every way out.
class AvisoTrabajando {
 public:
  AvisoTrabajando() = default;
  AvisoTrabajando(const AvisoTrabajando&) = delete;
  AvisoTrabajando& operator=(const AvisoTrabajando&) = delete;

 private:
  struct Estado {
    Estado() {
      TextoClave("STrabajando", " - Trabajando . . .", gMensaje);
      platform::ui().setStatusText(gMensaje);
    }
    ~Estado() { platform::ui().setStatusText(""); }
  };
  // The order of these members matters: the text appears before the hourglass, and destruction
  // runs backwards, so the hourglass goes first and the status text is cleared last.
  Estado estado_;
  platform::BusyCursor cursor_;
};

// A translated text is data: its number goes in by replacing "%d", never
// through a printf format.
std::string ConNumero(std::string_view plantilla, int n) {
  std::string texto(plantilla);
  const std::size_t p = texto.find("%d");
  if (p != std::string::npos) texto.replace(p, 2, std::to_string(n));
  return texto;
}

void AvisaDemasiadasLineas(int n) {
  // gMensaje holds the template and gMensaje2 the finished text, as ConNumero reads one while the
  // other is written.
  TextoClave("SDemasAsigConect", platform::cp1252("Demasiadas asignaturas conectadas (mas de 100) en conexión %d"),
             gMensaje);
  CopiaTexto(gMensaje2, ConNumero(gMensaje, n));
  platform::ui().messageBox(gTituloAtencion, gMensaje2, platform::Icon::Error,
                            platform::Buttons::Ok);
}

// Out of memory while building the connections: the derived records go.
bool FalloMemoriaConexiones() {
  // The result is false whatever happens, so that callers can report and leave in one statement.
  // Afterwards the line records are gone and a matrix cannot be built until ReservaDatosLineas has
  // run again.
  AvisoMemoria("EN ASIGNACLAV 2");
  LiberaDatosLineas();
  return false;
}

// ---- keys of a line ----

int BuscaEnArray(const TEntidad* array, int cuenta, const char (&campo)[kLongAbrev]) {
  // A field may fill its kLongAbrev bytes without a NUL, so the search gets a copy with room for
  // one. An empty field gives kVacio without searching.
  char abrev[kLongAbrev + 1];
  CopiaTexto(abrev, TextoCampo(campo));
  if (abrev[0] == '\0') return kVacio;
  return BuscaEntidad(array, cuenta, abrev, -1);
}

int BuscaAsigClaves(const char (&campo)[kLongAbrev]) {
  char abrev[kLongAbrev + 1];
  CopiaTexto(abrev, TextoCampo(campo));
  return abrev[0] == '\0' ? kVacio : BuscaNomAsig(abrev, -1);
}

int AulasDadas(const TLineaAsig& l) {
  int n = 0;
  for (int k = 0; k < kAulasLinea; ++k)
    if (l.AULA[k][0] != '\0') ++n;
  return n;
}

void ResuelveLinea(TLineaAsig& l) {
  l.IdAsig = BuscaAsigClaves(l.ASIG);
  l.IdGrupo = BuscaEnArray(gGrupos, gNumGrupos, l.GRUP);
  l.IdProfe = BuscaEnArray(gProfes, gNumProfes, l.PROF);
  // A line with two or more rooms has no single one to resolve, so its room is left open as
  // kIndeterminado and gAulasAlter is raised. The flags set in this function are raised and not
  // lowered, so one line is enough to leave them up.
  const bool variasAulas = AulasDadas(l) >= 2;
  l.IdAula = variasAulas ? kIndeterminado : BuscaEnArray(gAulas, gNumAulas, l.AULA[0]);
  if (variasAulas) gAulasAlter = 1;
  if (l.IdAula == kIndeterminado) gAulaIndet = 1;
  if (l.IdProfe == kIndeterminado) gProfIndet = 1;
  if (ConexionValida(l.NCONFLEX)) gConexFlex = 1;
}

// ---- derived line records ----

// The frame of a group; a value outside the two frames counts as frame 0.
int MarcoDeGrupo(int g) {
  if (!EsIndiceClaves(g, gMaxGrupos)) return 0;
  const int marco = gGrupos[g].BANDAH;
  return EsIndiceClaves(marco, gCapasOcupacion) ? marco : 0;
}

bool MismoNivelYCursoClaves(const TAsigProf& fila, TEntidad& grupo) {
  return std::strncmp(fila.NIVEL, grupo.NIVEL(), kLongNivelComparadoClaves) == 0 &&
         std::strncmp(fila.CURSO, grupo.CURSO(), kLongCursoComparadoClaves) == 0;
}

// The allocation row of a subject for the level and course of a group.
int FilaAsigProf(int asig, int grupo) {
  // Expects IdAsig of the allocation rows to be resolved already. The first matching row wins;
  // level and course are compared on their first 5 and 3 characters, so longer texts that differ
  // later count as equal.
  if (!EsIndiceClaves(asig, gMaxNomAsig) || !EsIndiceClaves(grupo, gMaxGrupos)) return kVacio;
  const int n = std::clamp(gNumAsigProf, 0, gMaxAsigProf);
  for (int j = 0; j < n; ++j)
    if (gAsigProf[j].IdAsig == asig && MismoNivelYCursoClaves(gAsigProf[j], gGrupos[grupo])) return j;
  return kVacio;
}

// Decodes a pattern field into at most 14 elements; returns how many.
int DecodificaPatron(const char (&campo)[kLongPatron], char (&destino)[kLongPatronDecodificado]) {
  char patron[kLongPatron + 1];
  CopiaTexto(patron, TextoCampo(campo));
  // Clearing the whole destination first guarantees the final NUL: at most 14 of the 15 places are
  // written, and the readers stop at the first zero.
  std::memset(destino, 0, sizeof destino);
  int n = 0;
  for (; n < kMaxElementos; ++n) {
    const char elemento = static_cast<char>(ElementoPatron(patron, n));
    if (elemento == '\0') break;
    destino[n] = elemento;
  }
  return n;
}

// Lengths inside and outside parentheses count alike: '(' 2 2 ')' 1 gives 3 here, while
// BloquesConectados gives 2 for the same elements.
int CuentaLongitudes(const char* elementos) {
  int n = 0;
  for (int k = 0; k < kMaxElementos && elementos[k] != '\0'; ++k)
    if (!EsSigno(elementos[k])) ++n;
  return n;
}

// A parenthesised group counts once, each length outside parentheses once.
int BloquesConectados(const char* elementos) {
  int bloques = 0;
  bool dentro = false;
  for (int k = 0; k < kMaxElementos && elementos[k] != '\0'; ++k) {
    const char e = elementos[k];
    if (e == '(') {
      ++bloques;
      dentro = true;
    } else if (e == ')') {
      dentro = false;
    } else if (!dentro && e >= 1 && e <= kMaxLongitud) {
      ++bloques;
    }
  }
  return bloques;
}

// Needs the indices set by ResuelveLinea, since the frame comes from the group and the allocation
// row from subject and group. sesiones takes in every decoded element of SESI, whereas
// sesionesConex leaves the signs of SESICON out. sesionesAsigGrupo stays 0 until the line lists
// exist and CuentaSesionesAsigGrupo can run.
void DerivaLinea(int i) {
  const TLineaAsig& l = gLineas[i];
  TDatosLinea& d = gDatosLineas[i];
  d.sesionesAsigGrupo = 0;
  d.marcaDistribucion = 0;
  d.marco = static_cast<char>(gDosMarcos ? MarcoDeGrupo(l.IdGrupo) : 0);
  d.filaAsigProf = l.PROF[0] == kComodinClaves ? FilaAsigProf(l.IdAsig, l.IdGrupo) : kVacio;
  d.sesiones = DecodificaPatron(l.SESI, d.longitudes);
  DecodificaPatron(l.SESICON, d.longitudesConex);
  d.sesionesConex = CuentaLongitudes(d.longitudesConex);
  d.bloquesConex = BloquesConectados(d.longitudesConex);
}

bool TieneGrupo(int i) { return EsIndiceClaves(gLineas[i].IdGrupo, gMaxGrupos); }

// Sessions of a connected line's subject and group: the connected ones once
// (the most any of its partners has), the others of every partner.
int SesionesEnConexion(int i, int conexion) {
  const TLineaAsig& l = gLineas[i];
  int mayorConex = 0;
  int sueltas = 0;
  // The list includes line i itself. With one partner of 4 sessions, 3 of them connected, and
  // another of 5 with 2 connected, the result is 3 + (1 + 3) = 7: the connected sessions coincide
  // in time and the loose ones do not.
  for (int j : LineasListadas(gConexiones[conexion])) {
    if (gLineas[j].IdAsig != l.IdAsig || gLineas[j].IdGrupo != l.IdGrupo) continue;
    mayorConex = std::max(mayorConex, gDatosLineas[j].sesionesConex);
    sueltas += gDatosLineas[j].sesiones - gDatosLineas[j].sesionesConex;
  }
  return mayorConex + sueltas;
}

// Two passes, because a line's total is complete only after the last line has been added. Lines
// without a valid group keep the 0 that DerivaLinea gave them. Connected lines take their figure
// from SesionesEnConexion instead, which reads the lists and so must come after LlenaListas.
void CuentaSesionesAsigGrupo(int n) {
  std::map<std::pair<int, int>, int> porAsigGrupo;
  auto clave = [](int i) { return std::make_pair(gLineas[i].IdAsig, gLineas[i].IdGrupo); };
  for (int i = 0; i < n; ++i)
    if (TieneGrupo(i)) porAsigGrupo[clave(i)] += gDatosLineas[i].sesiones;
  for (int i = 0; i < n; ++i) {
    if (!TieneGrupo(i)) continue;
    const int ncon = gLineas[i].NCON;
    gDatosLineas[i].sesionesAsigGrupo =
        ConexionValida(ncon) ? SesionesEnConexion(i, ncon) : porAsigGrupo[clave(i)];
  }
}

// ---- copies, counts and line lists ----

void VaciaCopia(TConexion& copia) {
  LiberaMatriz(copia);
  LiberaLista(copia);
  copia.filas = copia.columnas = 0;
  copia.tipo = TConexion::kNormal;
}

void VaciaCopias() {
  for (int n = 0; n < gMaxConexiones; ++n) VaciaCopia(gConexionesCopia[n]);
}

// A deep copy of the matrix, so that ReiniciaConexiones can free the original; the line list is
// not copied. The type must survive as well, because LlenaListas looks here for kFlexibleFijada
// once the live one has been reset. A connection without a matrix is copied as such and counts as
// success; false means that memory ran out.
bool CopiaConexion(int n) {
  const TConexion& c = gConexiones[n];
  TConexion& copia = gConexionesCopia[n];
  VaciaCopia(copia);
  copia.COLORFONDO = c.COLORFONDO;
  copia.ESTILOFOND = c.ESTILOFOND;
  copia.COLORFUENT = c.COLORFUENT;
  copia.tipo = c.tipo;
  copia.filas = c.filas;
  copia.columnas = c.columnas;
  if (c.filas <= 0 || c.columnas <= 0 || !c.matriz) return true;
  copia.matriz = NuevaMatriz(c.filas, c.columnas);
  if (!copia.matriz) return false;
  std::copy_n(c.matriz, CeldasMatriz(c.filas, c.columnas), copia.matriz);
  return true;
}

bool CopiaConexiones() {
  for (int n = 0; n < gMaxConexiones; ++n)
    if (!CopiaConexion(n)) return false;
  return true;
}

using Capacidades = std::array<int, gMaxConexiones>;

bool SinFlexible(const TLineaAsig& l) { return !ConexionValida(l.NCONFLEX); }
bool ConFlexible(const TLineaAsig& l) { return ConexionValida(l.NCONFLEX); }
bool Siempre(const TLineaAsig&) { return true; }

// The three counting passes: normal connections of lines without a flexible
// one, flexible connections, normal connections of lines with both.
struct PasadaConteo {
  bool (*incluye)(const TLineaAsig&);
  std::int16_t TLineaAsig::*campo;
};
// A line with both numbers is counted in both connections. The order of the passes does not change
// the totals, only which connection is reported when several are over the limit.
constexpr PasadaConteo kPasadasConteo[] = {
    {SinFlexible, &TLineaAsig::NCON},
    {Siempre, &TLineaAsig::NCONFLEX},
    {ConFlexible, &TLineaAsig::NCON},
};

// Counts the lines of every connection into cuentas and gNumLineasConex;
// returns the first connection that would list more than it holds, or -1.
int CuentaLineasConexiones(int n, Capacidades& cuentas) {
  cuentas.fill(0);
  std::fill(std::begin(gNumLineasConex), std::end(gNumLineasConex), std::int8_t{0});
  for (const PasadaConteo& pasada : kPasadasConteo) {
    for (int i = 0; i < n; ++i) {
      const TLineaAsig& l = gLineas[i];
      const int conexion = l.*pasada.campo;
      if (!pasada.incluye(l) || !ConexionValida(conexion)) continue;
      // Leaves before the excessive count is narrowed to int8 and before anything is allocated, so
      // the connections are still as they were.
      if (++cuentas[conexion] > gMaxLineasConexion) return conexion;
      gNumLineasConex[conexion] = static_cast<std::int8_t>(cuentas[conexion]);
    }
  }
  return -1;
}

// Must follow CopiaConexiones: the matrices freed here are the ones MantieneDistribucionAnterior
// compares with.
void ReiniciaConexiones() {
  for (int n = 0; n < gMaxConexiones; ++n) {
    TConexion& c = gConexiones[n];
    c.filas = c.columnas = 0;
    c.tipo = TConexion::kNormal;
    LiberaLista(c);
    LiberaMatriz(c);
  }
}

bool ReservaListas(const Capacidades& cuentas) {
  for (int n = 0; n < gMaxConexiones; ++n) {
    if (cuentas[n] <= 0) continue;
    // One entry more than the lines, for the kSinPosicion that ends the list: three lines take
    // four entries. Filling the whole list with that value keeps it terminated at every stage of
    // the filling.
    const std::size_t entradas = static_cast<std::size_t>(cuentas[n]) + 1;
    auto* lista = static_cast<std::int32_t*>(ReservaMemoriaModelo(entradas * sizeof(std::int32_t)));
    if (!lista) return false;
    std::fill_n(lista, entradas, kSinPosicion);
    gConexiones[n].lineas = lista;
  }
  // From here on the counts serve AnadeALista as positions, so they must start again at 0; the
  // real sizes live on in cuentas.
  std::fill(std::begin(gNumLineasConex), std::end(gNumLineasConex), std::int8_t{0});
  return true;
}

void AnadeALista(int conexion, int linea, const Capacidades& cuentas) {
  TConexion& c = gConexiones[conexion];
  const int k = gNumLineasConex[conexion];
  // Refusing a line beyond the counted size protects the terminator in the last entry.
  if (!c.lineas || k >= cuentas[conexion]) return;
  c.lineas[k] = linea;
  gNumLineasConex[conexion] = static_cast<std::int8_t>(k + 1);
}

void LlenaListas(int n, const Capacidades& cuentas) {
  for (int i = 0; i < n; ++i) {
    const TLineaAsig& l = gLineas[i];
    if (ConexionValida(l.NCON)) {
      AnadeALista(l.NCON, i, cuentas);
      gConexiones[l.NCON].tipo = TConexion::kNormal;
    }
    if (ConexionValida(l.NCONFLEX)) {
      AnadeALista(l.NCONFLEX, i, cuentas);
      // ReiniciaConexiones has already set the live type to normal, so whether a flexible
      // connection was fixed can be read only from the copy.
      const bool fijada = gConexionesCopia[l.NCONFLEX].tipo == TConexion::kFlexibleFijada;
      gConexiones[l.NCONFLEX].tipo = fijada ? TConexion::kFlexibleFijada : TConexion::kFlexible;
    }
  }
}

// ---- the walk over connected lengths ----

// Columns of the lengths from element desde up to ')' (or '.' when
// paraEnPunto) or the end.
int SumaCeldas(const char* elementos, int desde, bool paraEnPunto) {
  // In half-hour mode, from the 2 in '(' 2 3 '.' 1 ')' the sum is 5 when it stops at the point and
  // 6 when it does not.
  int suma = 0;
  for (int k = desde; k < kMaxElementos && elementos[k] != '\0'; ++k) {
    const char e = elementos[k];
    if (e == ')' || (paraEnPunto && e == '.')) break;
    if (!EsSigno(e)) suma += CeldasClaves(e);
  }
  return suma;
}

// Segment offset and count of the cells a walk writes. Inside a group the
// count stays the group's, so that every cell of the group agrees on it.
struct Segmentos {
  // desplazamiento is the position of the next cell within its run and segmentos the length of
  // that run; dentro tells that a parenthesis is open, where lengths join the run of the group
  // instead of starting their own.
  int desplazamiento = 0;
  int segmentos = 1;
  bool dentro = false;

  // suma must be the columns up to the end of the group, worked out ahead by SumaCeldas, because
  // the first cell already records the total. The group takes one new block number for its whole
  // extent.
  void AbreGrupo(int suma) {
    segmentos = suma;
    desplazamiento = 0;
    ++gBloqueActual;
    dentro = true;
  }
  void CierraGrupo() {
    Reinicia(1);
    dentro = false;
  }
  void Reinicia(int nuevos) {
    desplazamiento = 0;
    segmentos = nuevos;
  }
  // Outside a group, a length that fits in one column needs neither offset nor block number.
  bool SesionLarga(int largo) const { return largo > PasoValido() && !dentro; }
  // In half-hour mode a loose length of 3 takes a new block number and its cells get offsets 0, 1
  // and 2 of 3 segments. Inside a group nothing happens, and the offsets run on from the previous
  // length.
  void EmpiezaLongitud(int largo) {
    if (!SesionLarga(largo)) return;
    segmentos = CeldasClaves(largo);
    if (segmentos <= 1) return;
    desplazamiento = 0;
    ++gBloqueActual;
  }
  void TerminaLongitud(int largo) {
    if (SesionLarga(largo)) Reinicia(1);
  }
  // celda must not be null. The length stored is the step covered by one column, not that of the
  // session, which is told by segmentos. Single cells carry no block number, and the offset moves
  // on only within a run.
  void Escribe(TCeldaConex* celda, int linea, std::int16_t conexion) {
    celda->linea = linea;
    celda->longitud = static_cast<std::uint8_t>(PasoValido());
    celda->desplSegmento = static_cast<std::int16_t>(desplazamiento);
    celda->segmentos = static_cast<std::int16_t>(segmentos);
    celda->conexion = conexion;
    celda->numBloque = static_cast<std::int16_t>(segmentos > 1 ? gBloqueActual : kVacio);
    if (segmentos > 1) ++desplazamiento;
  }
};

bool AsignaMatriz(TConexion& c, int filas, int columnas) {
  LiberaMatriz(c);
  // The dimensions are set after the allocation succeeds, so a failure leaves no size that claims
  // cells which do not exist.
  c.matriz = NuevaMatriz(filas, columnas);
  if (!c.matriz) return false;
  c.filas = filas;
  c.columnas = columnas;
  return true;
}

// ---- normal connections ----

void LlenaFilaNormal(TConexion& c, int fila, int linea) {
  // The row is a literal picture of the pattern, from column 0 on: in half-hour mode 2 '.' 1 fills
  // columns 0 and 1, leaves 2 empty and fills 3. Nothing is checked against other rows, and
  // lengths beyond the last column are dropped.
  const char* e = gDatosLineas[linea].longitudesConex;
  const std::int16_t conexion = ConexionDeCelda(linea);
  Segmentos seg;
  int columna = 0;
  for (int k = 0; k < kMaxElementos && e[k] != '\0'; ++k) {
    if (e[k] == '.') {
      if (seg.dentro) {
        // The gap has no line but does get a length, which is how EsHueco tells it from an
        // ordinary empty cell and lets NumeraBloquesConexion carry the block across it.
        if (TCeldaConex* hueco = Celda(c, fila, columna)) hueco->longitud = kLongHueco;
        // After the gap the offsets start again and count up to the next point or ')'. The block
        // number is not raised, so both sides of the gap belong to the same block; the minimum of
        // 1 covers a point with no length after it.
        seg.Reinicia(std::max(1, SumaCeldas(e, k + 1, true)));
      } else {
        seg.Reinicia(1);
      }
      ++columna;
    } else if (e[k] == '(') {
      seg.AbreGrupo(SumaCeldas(e, k + 1, true));
    } else if (e[k] == ')') {
      seg.CierraGrupo();
    } else {
      const int largo = e[k];
      seg.EmpiezaLongitud(largo);
      // The step decides the columns: in whole-hour mode a length of 3 is covered by two turns, at
      // 0 and 2, and so takes two columns, the same number CeldasClaves gives.
      for (int cubierto = 0; cubierto < largo && columna < c.columnas; cubierto += PasoValido())
        seg.Escribe(Celda(c, fila, columna++), linea, conexion);
      seg.TerminaLongitud(largo);
    }
  }
}

MatrizClaves ConstruyeNormal(TConexion& c, int columnas) {
  const std::vector<int> lineas = LineasListadas(c);
  // One row per listed line in list order, so the row number is also the position in c.lineas when
  // that list holds real lines.
  if (!AsignaMatriz(c, static_cast<int>(lineas.size()), columnas)) return MatrizClaves::SinMemoria;
  for (int fila = 0; fila < c.filas; ++fila) LlenaFilaNormal(c, fila, lineas[fila]);
  return MatrizClaves::Hecha;
}

// ---- flexible connections ----

// Some earlier row holds a line of normal connection conexion in columna
// (or, with columna -1, in any column).
bool ParejaEncima(const TConexion& c, int fila, std::int16_t conexion, int columna) {
  // Rows at or below fila are left out. Levels are laid out from the lowest up, so the rows above
  // hold the levels already settled.
  const int desde = columna < 0 ? 0 : columna;
  const int hasta = columna < 0 ? c.columnas : columna + 1;
  for (int r = 0; r < fila; ++r)
    for (int k = desde; k < hasta; ++k) {
      const TCeldaConex* celda = Celda(c, r, k);
      if (CeldaConLinea(celda) && celda->conexion == conexion) return true;
    }
  return false;
}

// The first start of ancho consecutive empty columns of fila for which
// admite(columna) holds; -1 when there is none.
template <typename Admite>
int PrimerHueco(const TConexion& c, int fila, int ancho, Admite admite) {
  for (int inicio = 0; inicio + ancho <= c.columnas; ++inicio) {
    // The columns must be free in this row and pass the caller's test one by one. A width greater
    // than the row never enters the loop and gives -1.
    bool cabe = true;
    for (int j = 0; j < ancho && cabe; ++j)
      cabe = CeldaVacia(Celda(c, fila, inicio + j)) && admite(inicio + j);
    if (cabe) return inicio;
  }
  return -1;
}

Colocacion ColocaLineaFlexible(int n, int fila, int linea) {
  TConexion& c = gConexiones[n];
  const char* e = gDatosLineas[linea].longitudesConex;
  const std::int16_t conexion = ConexionDeCelda(linea);
  // Once a partner stands in an earlier row, this line has to lie under that connection's columns,
  // because partners run at the same time. Otherwise it takes the first free columns where no row
  // above clashes with it.
  const bool conPareja = conexion != kVacio && ParejaEncima(c, fila, conexion, -1);
  Segmentos seg;
  for (int k = 0; k < kMaxElementos && e[k] != '\0'; ++k) {
    if (e[k] == '.') {
      seg.Reinicia(1);
      continue;
    }
    if (e[k] == '(') {
      seg.AbreGrupo(SumaCeldas(e, k + 1, false));
      continue;
    }
    if (e[k] == ')') {
      seg.CierraGrupo();
      continue;
    }
    const int largo = e[k];
    seg.EmpiezaLongitud(largo);
    // Lengths are placed one by one, so those of a pattern may end up apart; the cells of one
    // length are contiguous.
    const int ancho = CeldasClaves(largo);
    if (ancho > 0) {
      const int inicio =
          conPareja ? PrimerHueco(c, fila, ancho,
                                  [&](int k2) { return ParejaEncima(c, fila, conexion, k2); })
                    : PrimerHueco(c, fila, ancho,
                                  [&](int k2) { return !ConflictoColumnaConex(n, linea, k2); });
      // Lengths placed before the failure stay in the row. DistribuyeNivel either clears the row
      // for another ordering or, at the last level of strictness, accepts it incomplete.
      if (inicio < 0) return conPareja ? Colocacion::SinSitioPareja : Colocacion::Abandona;
      for (int j = 0; j < ancho; ++j) seg.Escribe(Celda(c, fila, inicio + j), linea, conexion);
    }
    seg.TerminaLongitud(largo);
  }
  return Colocacion::Hecha;
}

// Places the lines in order into fila; returns the number of failures.
int ColocaLineas(int n, int fila, const std::vector<int>& orden) {
  int fallos = 0;
  for (int linea : orden) {
    // Marked before the attempt, so 1 means tried, not necessarily placed. Lines left out by the
    // break below keep 0.
    gDatosLineas[linea].marcaDistribucion = 1;
    const Colocacion r = ColocaLineaFlexible(n, fila, linea);
    if (r == Colocacion::Hecha) continue;
    ++fallos;
    // A line that found no place under its partner does not stop the others, but one that fits in
    // no free column ends the attempt.
    if (r == Colocacion::Abandona) break;
  }
  return fallos;
}

int UltimaColumnaConLinea(const TConexion& c, int fila) {
  for (int k = c.columnas - 1; k >= 0; --k)
    if (CeldaConLinea(Celda(c, fila, k))) return k;
  return -1;
}

void DeshazFila(TConexion& c, int fila, const std::vector<int>& lineas) {
  for (int linea : lineas) gDatosLineas[linea].marcaDistribucion = 0;
  for (int k = 0; k < c.columnas; ++k) IniciaCeldaConex(Celda(c, fila, k));
}

bool Aceptable(int rigor, int fallos, int ultima, int ancho) {
  // Level 1 wants no failures and the row inside ancho, level 2 only no failures, level 3 takes
  // anything. The column is counted from 0: with ancho 6, a last column of 5 passes level 1, while
  // 6 has to wait for level 2.
  if (rigor >= kRigorFinal) return true;
  if (fallos > 0) return false;
  return rigor == 2 || ultima < ancho;
}

// Permutation k of 0..n-1 for up to 20 elements: as long as k < 19!, the
// last position of a 20-permutation takes element 0 and the others follow
// the 19-permutation of the rest.
void PermutaNivel(int n, std::uint32_t k, unsigned char* out) {
  if (n <= kMaxElementosPermutacion) {
    Permutacion(n, k, out);
    return;
  }
  Permutacion(kMaxElementosPermutacion, k, out);
  for (int i = 0; i < kMaxElementosPermutacion; ++i) ++out[i];
  out[kMaxElementosPermutacion] = 0;
}

// The order of a level's lines for permutation index k (0: list order).
// Lines past the twentieth keep their list order after the permuted ones.
std::vector<int> OrdenNivel(const std::vector<int>& lineas, std::uint32_t k) {
  std::vector<int> orden = lineas;
  if (k == 0) return orden;
  const int permutadas = std::min(static_cast<int>(lineas.size()), kLineasNivelPermutadas);
  std::array<unsigned char, kLineasNivelPermutadas> perm{};
  PermutaNivel(permutadas, k, perm.data());
  for (int i = 0; i < permutadas; ++i) orden[i] = lineas[perm[i]];
  return orden;
}

void DistribuyeNivel(int n, int fila, const std::vector<int>& lineas, int ancho) {
  TConexion& c = gConexiones[n];
  const int permutadas = std::min(static_cast<int>(lineas.size()), kLineasNivelPermutadas);
  // The cap at 12 keeps the factorial within 32 bits. It does not reduce the search, as 12! is far
  // above kMaxPermutaciones.
  const std::uint32_t ordenaciones = Factorial(std::min(permutadas, kFactorialExacto));
  // With fewer columns in the week than the widest level needs, trying orderings is pointless, so
  // the first attempt is accepted with whatever was placed.
  int rigor = c.columnas < ancho ? kRigorFinal : 1;
  std::uint32_t indice = 0;
  std::vector<int> orden = lineas;
  for (;;) {
    const int fallos = ColocaLineas(n, fila, orden);
    if (Aceptable(rigor, fallos, UltimaColumnaConLinea(c, fila), ancho)) return;
    // The row must be empty and the marks cleared before the next ordering, or PrimerHueco would
    // step around cells of the rejected one.
    DeshazFila(c, fila, lineas);
    // Orderings of one strictness level are used up before rigor rises and the index returns to
    // the list order. The loop ends because level 3 accepts its first attempt.
    if (indice < kMaxPermutaciones && indice < ordenaciones) {
      ++indice;
    } else {
      indice = 0;
      ++rigor;
    }
    orden = OrdenNivel(lineas, indice);
  }
}

int NivelMasAlto(const std::vector<int>& lineas) {
  // The -1 of an empty list fails the range test in ConstruyeFlexible, which then builds nothing.
  int mayor = -1;
  for (int l : lineas) mayor = std::max(mayor, static_cast<int>(gLineas[l].NIVELCON));
  return mayor;
}

bool NivelValido(int nivel) { return nivel >= 0 && nivel <= kMaxNivelConexion; }

int SumaLongitudes(const char* elementos) {
  int suma = 0;
  for (int k = 0; k < kMaxElementos && elementos[k] != '\0'; ++k)
    if (!EsSigno(elementos[k])) suma += elementos[k];
  return suma;
}

using LineasPorNivel = std::array<std::vector<int>, kMaxNivelConexion + 1>;

// The width the widest level needs, in columns.
int AnchoNecesario(const LineasPorNivel& niveles) {
  int mayor = 0;
  for (const std::vector<int>& nivel : niveles) {
    // Lines of one level stand side by side in one row, so their lengths add up, while levels lie
    // on top of each other and only the widest matters. Lengths of 4, 2 and 2 in whole-hour mode
    // make 8 / 2 = 4 columns.
    int suma = 0;
    for (int l : nivel) suma += SumaLongitudes(gDatosLineas[l].longitudesConex);
    mayor = std::max(mayor, suma);
  }
  return mayor / PasoValido();
}

MatrizClaves ConstruyeFlexible(int n, int columnas) {
  TConexion& c = gConexiones[n];
  const std::vector<int> lineas = LineasListadas(c);
  for (int l : lineas) gDatosLineas[l].marcaDistribucion = 0;
  const int mayor = NivelMasAlto(lineas);
  if (mayor < 1 || mayor > kMaxNivelConexion) return MatrizClaves::Ninguna;
  // Rows are reserved for levels 0 to mayor. Those still unused are empty while the lines are
  // placed, and the conflict test passes over them.
  if (!AsignaMatriz(c, mayor + 1, columnas)) return MatrizClaves::SinMemoria;
  LineasPorNivel niveles;
  for (int l : lineas)
    if (NivelValido(gLineas[l].NIVELCON)) niveles[gLineas[l].NIVELCON].push_back(l);
  const int ancho = AnchoNecesario(niveles);
  int fila = 0;
  for (const std::vector<int>& nivel : niveles) {
    if (nivel.empty()) continue;
    DistribuyeNivel(n, fila++, nivel, ancho);
  }
  // Levels without lines take no row: with lines in levels 1 and 3, four rows were reserved and
  // two remain. The row of block numbers moves up with this count, as it is addressed as row
  // c.filas.
  c.filas = fila;
  return MatrizClaves::Hecha;
}

// ---- keeping a previous arrangement ----

// In some column two rows hold lines that share a teacher or a room and are
// not partners of one normal connection.
bool TieneChoques(const TConexion& c) {
  // The old cells are judged by the present teachers and rooms in gLineas, so an arrangement that
  // was good before can clash now. Each pair of rows is compared once per column.
  for (int k = 0; k < c.columnas; ++k)
    for (int r1 = 0; r1 < c.filas; ++r1) {
      const TCeldaConex* a = Celda(c, r1, k);
      if (!CeldaConLinea(a)) continue;
      for (int r2 = r1 + 1; r2 < c.filas; ++r2) {
        const TCeldaConex* b = Celda(c, r2, k);
        if (CeldaConLinea(b) && Comparten(a->linea, b->linea) &&
            !MismaConexionNormal(a->linea, b->linea))
          return true;
      }
    }
  return false;
}

using ClaveCelda = std::tuple<int, int, int, int, int>;

ClaveCelda ClaveDe(const TCeldaConex& celda) {
  // The other fields of an empty cell are ignored, so a gap with length 1 and a plain empty cell
  // compare equal. desplBloque is left out because it is computed later, from the columns.
  if (celda.linea == kVacio) return {kVacio, 0, 0, 0, 0};
  return {celda.linea, celda.longitud, celda.desplSegmento, celda.segmentos, celda.numBloque};
}

// The first columnas cells of the row hold the same cells, in any order.
bool MismasCeldas(const TConexion& nueva, const TConexion& vieja, int fila, int columnas) {
  // Sorting makes the comparison independent of the column, which is the point: the same cells
  // moved along the row are a different arrangement of the same lines.
  std::vector<ClaveCelda> a, b;
  for (int k = 0; k < columnas; ++k) {
    a.push_back(ClaveDe(*Celda(nueva, fila, k)));
    b.push_back(ClaveDe(*Celda(vieja, fila, k)));
  }
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

// Puts back the previous arrangement of connection n when its cells are
// still the same and it sets no two lines of one teacher or room at once.
void MantieneDistribucionAnterior(int n) {
  if (n == gConexionRedistribuir) return;
  TConexion& nueva = gConexiones[n];
  const TConexion& vieja = gConexionesCopia[n];
  // The copy may lack a matrix, because there was none or because the copies have been emptied;
  // the freshly built arrangement then stays.
  if (!nueva.matriz || !vieja.matriz || nueva.filas != vieja.filas) return;
  if (TieneChoques(vieja)) return;
  const int columnas = std::min(nueva.columnas, vieja.columnas);
  // Every row is checked before the first is copied, so old and new rows are not mixed. The row of
  // block numbers is left alone, as NumeraBloquesConexion writes it afterwards.
  for (int fila = 0; fila < nueva.filas; ++fila)
    if (!MismasCeldas(nueva, vieja, fila, columnas)) return;
  for (int fila = 0; fila < nueva.filas; ++fila)
    std::copy_n(Celda(vieja, fila, 0), columnas, Celda(nueva, fila, 0));
}

MatrizClaves ConstruyeMatriz(int n) {
  // Starting every matrix from the same value makes the block numbers of two builds comparable;
  // ClaveDe includes them, and otherwise an unchanged connection would look different.
  gBloqueActual = -1;
  if (!ConexionValida(n) || !gConexiones || !gDatosLineas || LineasConexion(n) == 0)
    return MatrizClaves::Ninguna;
  TConexion& c = gConexiones[n];
  LiberaMatriz(c);
  // Set to zero before the checks, so that a connection that cannot be built is left empty and not
  // with its old size.
  c.filas = c.columnas = 0;
  const int columnas = ColumnasSemana();
  if (columnas < 1 || columnas > kRanurasMax) return MatrizClaves::Ninguna;
  const MatrizClaves r = ConexionFlexible(c) ? ConstruyeFlexible(n, columnas) : ConstruyeNormal(c, columnas);
  if (r == MatrizClaves::SinMemoria) FalloMemoriaConexiones();
  if (r == MatrizClaves::Hecha) MantieneDistribucionAnterior(n);
  return r;
}

// ---- block numbering ----

bool AlgunaFila(const TConexion& c, int columna, bool (*prueba)(const TCeldaConex*)) {
  for (int r = 0; r < c.filas; ++r)
    if (prueba(Celda(c, r, columna))) return true;
  return false;
}

bool SigueBloque(const TCeldaConex* celda) { return EsHueco(celda) || ContinuaSegmento(celda); }
bool TieneLongitud(const TCeldaConex* celda) { return celda->longitud != kByteSinFijar; }

// All cells of a session get the offset of its first column within the block: in a block from
// column 4, a session in columns 6 and 7 has offset 2 in both. The walk must go left to right,
// since a continuing cell copies the value on its left; column 0 has none and gets 0.
void DesplazaBloque(TConexion& c, int a, int e) {
  for (int k = a; k < e; ++k)
    for (int r = 0; r < c.filas; ++r) {
      TCeldaConex* celda = Celda(c, r, k);
      if (k == 0)
        celda->desplBloque = 0;
      else if (celda->desplSegmento == 0)
        celda->desplBloque = static_cast<std::int16_t>(k - a);
      else
        celda->desplBloque = Celda(c, r, k - 1)->desplBloque;
    }
}

// ---- clock times ----

// The texts of a row are read up to their NUL; the length bytes are set to
// follow them.
void NormalizaInicio(TFilaHoras& h) {
  // Brings the text to the fixed positions LeeInicio reads: " 9:30" becomes "09:30" and "09"
  // becomes "09:00". Characters past the fifth are kept.
  int largo = static_cast<int>(strnlen(h.inicio, kMaxTextoInicioHora));
  for (int i = 0; i < kLongHoraInicio; ++i) {
    char& c = h.inicio[i];
    if (i == kPosDosPuntos)
      c = ':';
    else if (i >= largo || c == ' ')
      c = '0';
  }
  largo = std::max(largo, kLongHoraInicio);
  h.inicio[largo] = '\0';
  h.longInicio = static_cast<std::uint8_t>(largo);
}

bool EsDigitoClaves(char c) { return c >= '0' && c <= '9'; }
int DosDigitos(const char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

// Minutes after midnight of "hh:mm"; an unreadable text reads as 0.
int LeeInicio(const TFilaHoras& h) {
  // Hours are read at 0 and 1 and minutes at 3 and 4, so NormalizaInicio must have run: "08:30"
  // gives 8 * 60 + 30 = 510.
  const char* t = h.inicio;
  if (!EsDigitoClaves(t[0]) || !EsDigitoClaves(t[1]) || !EsDigitoClaves(t[3]) || !EsDigitoClaves(t[4])) return 0;
  return DosDigitos(t) * kMinutosHora + DosDigitos(t + 3);
}

// Minutes of the duration; an empty, zero or unreadable text becomes "60".
int LeeDuracion(TFilaHoras& h) {
  // The text may fill its field, so it is closed before strlen reads it.
  h.duracion[kMaxTextoDuracionHora] = '\0';
  h.longDuracion = static_cast<std::uint8_t>(std::strlen(h.duracion));
  std::string_view texto(h.duracion);
  while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
  while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
  int valor = 0;
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  // The number must reach the end of the trimmed text: " 50 " gives 50, while "50m" falls through,
  // and the text itself is then rewritten as "60" so that text and minutes agree.
  if (error == std::errc{} && fin == texto.data() + texto.size() && valor > 0) return valor;
  CopiaTexto(h.duracion, kTextoDuracionPorDefecto);
  h.longDuracion = static_cast<std::uint8_t>(std::strlen(kTextoDuracionPorDefecto));
  return kDuracionPorDefecto;
}

void CalculaHoras() {
  for (auto& marco : gTablaHoras)
    for (TFilaHoras& h : marco) {
      NormalizaInicio(h);
      h.minutoInicio = LeeInicio(h);
      h.minutosDuracion = LeeDuracion(h);
    }
}

void MarcaMarcosUsados() {
  std::fill(gMarcosUsados, gMarcosUsados + gCapasOcupacion, 0);
  // With a single frame the groups' own frame values are ignored, and DerivaLinea puts the lines
  // in frame 0 likewise.
  if (!gDosMarcos) {
    gMarcosUsados[0] = 1;
    return;
  }
  const int n = std::clamp(gNumGrupos, 0, gMaxGrupos);
  for (int g = 0; g < n; ++g)
    if (EsIndiceClaves(gGrupos[g].ID, gMaxGrupos)) gMarcosUsados[MarcoDeGrupo(g)] = 1;
}

// Two rows overlap when each starts before the other ends.
bool Solapan(const TFilaHoras& a, const TFilaHoras& b) {
  // Strict comparisons keep consecutive rows apart: one from 540 lasting 60 ends at 600 and does
  // not overlap another that starts at 600.
  return a.minutoInicio < b.minutoInicio + b.minutosDuracion &&
         b.minutoInicio < a.minutoInicio + a.minutosDuracion;
}

void CalculaSolapes() {
  // Clearing first leaves skipped pairs at 0. The minutes and gMarcosUsados must be up to date by
  // now, which is why AsignaClav calls this last.
  std::memset(gSolapeMarcos, 0, sizeof gSolapeMarcos);
  const int paso = PasoValido();
  for (int fa = 0; fa < gCapasOcupacion; ++fa)
    for (int fb = 0; fb < gCapasOcupacion; ++fb) {
      if (!gMarcosUsados[fa] || !gMarcosUsados[fb]) continue;
      for (int i = 0; i < kFilasHoras; i += paso)
        for (int j = 0; j < kFilasHoras; j += paso)
          gSolapeMarcos[fa][fb][i][j] = Solapan(gTablaHoras[fa][i], gTablaHoras[fb][j]) ? 1 : 0;
    }
}

// ---- everything about connections ----

bool ConstruyeConexiones(int n) {
  // The order is binding: the copies are taken before the reset frees the matrices, the counts
  // give the size of the lists, and the lists feed both the session counts and the matrices. Every
  // exit with false has already told the user why.
  if (!CopiaConexiones()) return FalloMemoriaConexiones();
  Capacidades cuentas;
  const int excedida = CuentaLineasConexiones(n, cuentas);
  if (excedida >= 0) {
    AvisaDemasiadasLineas(excedida);
    VaciaDatosLineas();
    return false;
  }
  ReiniciaConexiones();
  if (!ReservaListas(cuentas)) return FalloMemoriaConexiones();
  LlenaListas(n, cuentas);
  CuentaSesionesAsigGrupo(n);
  for (int c = 0; c < gMaxConexiones; ++c)
    if (ConstruyeMatriz(c) == MatrizClaves::SinMemoria) return false;
  for (int c = 0; c < gMaxConexiones; ++c) NumeraBloquesConexion(c);
  return true;
}

// ---- same-time tests ----

int FilasDia() { return 2 * gHorasDia; }

bool MismoMarco(int fa, int fb) { return !gDosMarcos || fa == fb; }

int Solape(int fa, int fb, int ra, int rb) {
  // Frames or rows outside the table count as not overlapping, so callers can pass values straight
  // from the sessions.
  if (!EsIndiceClaves(fa, gCapasOcupacion) || !EsIndiceClaves(fb, gCapasOcupacion)) return 0;
  if (!EsIndiceClaves(ra, kFilasHoras) || !EsIndiceClaves(rb, kFilasHoras)) return 0;
  return gSolapeMarcos[fa][fb][ra][rb] ? 1 : 0;
}

const TSesion* Colocada(int i) {
  const TSesion* s = DameSesion(i);
  return s && s->posicion >= 0 ? s : nullptr;
}

// ---- difficulty ----

int MayorLongitud(const char* longitudes) {
  int mayor = static_cast<signed char>(longitudes[0]);
  for (int k = 1; k < kElementosMayorLongitud; ++k)
    mayor = std::max(mayor, static_cast<int>(static_cast<signed char>(longitudes[k])));
  return mayor;
}

bool AlgunaImpar(const char* longitudes) {
  // An odd length includes a loose half-hour, which DificultadLinea weighs tenfold.
  for (int k = 0; k < kMaxElementos; ++k)
    if (static_cast<unsigned char>(longitudes[k]) & 1u) return true;
  return false;
}

// Grows by one at the first '(' and then at every element while it is
// non-zero, the '(' itself included; the scan ends after the first ')'.
int PesoParentesis(const char* conectadas) {
  // For '(' 2 2 ')' the '(' adds 2 and each later element 1, giving 5. A pattern without
  // parentheses gives 0, which leaves the difficulty unscaled.
  int p = 0;
  for (int k = 0; k < kMaxElementos; ++k) {
    if (conectadas[k] == '(') ++p;
    if (p != 0) ++p;
    if (conectadas[k] == ')') break;
  }
  return p;
}

}  // namespace

int AsignaClav() {
  // With the switch off nothing is recomputed and the present keys count as good, hence the 1.
  if (!gResolverClaves) return 1;
  if (!ModeloReservado()) return 0;
  AvisoTrabajando aviso;
  if (!ReservaDatosLineas()) {
    AvisoMemoria("EN ASIGNACLAV 1");
    return 0;
  }
  const int n = LineasEnUso();
  for (int i = 0; i < n; ++i) ResuelveLinea(gLineas[i]);
  for (int i = 0; i < n; ++i) DerivaLinea(i);
  const bool hecho = ConstruyeConexiones(n);
  // Before the result is looked at, so the copies are released on failure too. They serve a single
  // run of ConstruyeConexiones.
  VaciaCopias();
  if (!hecho) return 0;
  CalculaHoras();
  MarcaMarcosUsados();
  CalculaSolapes();
  return 1;
}

// Refreshes the minutes and the frames in use without touching keys, connections or gSolapeMarcos,
// which keeps its previous contents.
void CalculaTiemposMarcos() {
  CalculaHoras();
  MarcaMarcosUsados();
}

// Relies on the lists and decoded patterns of an earlier AsignaClav. It does not number the
// blocks, which takes a separate call to NumeraBloquesConexion, and 0 stands both for nothing to
// build and for lack of memory.
int AsignaClavConex(int n) { return ConstruyeMatriz(n) == MatrizClaves::Hecha ? 1 : 0; }

void NumeraBloquesConexion(int n) {
  if (!gConexiones || !ConexionValida(n)) return;
  TConexion& c = gConexiones[n];
  if (!c.matriz) return;
  int bloque = 1;
  // A block grows to the right while a session or a gap in some row crosses into the next column,
  // so that it can be moved without cutting anything. With one row busy in columns 0 and 1 and
  // another in 1 and 2, the block is 0 to 2 and the next starts at 3.
  for (int i = 0; i < c.columnas;) {
    int a = i;
    while (a < c.columnas && AlgunaFila(c, a, ContinuaSegmento)) ++a;
    if (a >= c.columnas) return;
    int e = a + 1;
    while (e < c.columnas && AlgunaFila(c, e, SigueBloque)) ++e;
    if (e >= c.columnas) return;  // a block that reaches the last column stays unnumbered
    DesplazaBloque(c, a, e);
    for (int k = a; k < e; ++k)
      if (AlgunaFila(c, k, TieneLongitud))
        Celda(c, c.filas, k)->longitud = static_cast<std::uint8_t>(bloque);
    // The number rises after empty columns too, although those are not labelled, so the numbers
    // written may skip values.
    ++bloque;
    i = e;
  }
}

int ConflictoColumnaConex(int n, int linea, int columna) {
  if (!gConexiones || !ConexionValida(n) || !LineaReal(linea)) return 0;
  const TConexion& c = gConexiones[n];
  for (int r = 0; r < c.filas; ++r) {
    const TCeldaConex* celda = Celda(c, r, columna);
    if (!celda) return 0;
    const int otra = celda->linea;
    // The line itself and its partners may share the column, since partners are meant to coincide.
    // A column outside the matrix has already returned 0, as no conflict.
    if (!LineaReal(otra) || otra == linea || MismaConexionNormal(linea, otra)) continue;
    if (ChocanEnConexion(c, linea, otra)) return 1;
  }
  return 0;
}

int MismaHora(int a, int b) {
  const TSesion* sa = Colocada(a);
  const TSesion* sb = Colocada(b);
  const int h2 = FilasDia();
  if (!sa || !sb || h2 <= 0) return 0;
  // In one frame equal positions mean the same day and row. Between two frames the clock decides,
  // so the days must match first and the overlap table then compares the rows.
  if (MismoMarco(sa->marco, sb->marco)) return sa->posicion == sb->posicion ? 1 : 0;
  if (sa->posicion / h2 != sb->posicion / h2) return 0;
  return Solape(sa->marco, sb->marco, sa->posicion % h2, sb->posicion % h2);
}

int CoincideHora(int a, int b, int s) {
  const TSesion* sa = DameSesion(a);
  const TSesion* sb = DameSesion(b);
  return sa && sb ? CoincideHoraCon(sa->marco, s, *sb) : 0;
}

int CoincideHoraCon(int marco, int s, const TSesion& b) {
  // Only the time of day is compared, not the day: with h2 = 12, slot 3 coincides with a session
  // at 27, since 27 % 12 = 3, whereas MismaHora tells them apart. An unplaced session coincides
  // with nothing.
  const int h2 = FilasDia();
  if (b.posicion < 0 || s < 0 || h2 <= 0) return 0;
  if (MismoMarco(marco, b.marco)) return s % h2 == b.posicion % h2 ? 1 : 0;
  return Solape(marco, b.marco, s % h2, b.posicion % h2);
}

// Takes rows of the day, not positions in the week, so callers must reduce them first.
int CoincidenHoras(int fa, int ra, int fb, int rb) {
  if (MismoMarco(fa, fb)) return ra == rb ? 1 : 0;
  return Solape(fa, fb, ra, rb);
}

float DificultadLinea(int linea) {
  const TDatosLinea* d = DameDatosLinea(linea);
  if (!d) return 0.0f;
  // The minimum of 1 avoids dividing by zero when no days are set. For 5 days and lengths 2 and 4
  // the result is 2 / 5 + 2 * 5 * 4 = 40.4; lengths 2 and 3 give 30.4, and the odd one raises that
  // to 304.
  const int dias = std::max(gNumDias, 1);
  float dificultad = static_cast<float>(strnlen(d->longitudes, kLongPatronDecodificado)) / dias;
  dificultad += 2 * dias * MayorLongitud(d->longitudes);
  if (AlgunaImpar(d->longitudes)) dificultad = dificultad * kFactorDificultad;
  const int p = PesoParentesis(d->longitudesConex);
  if (p > 0) dificultad = dificultad * kFactorDificultad * p;
  return dificultad;
}

int LineasConexion(int n) {
  if (!gConexiones || !ConexionValida(n) || !gConexiones[n].lineas) return 0;
  // Counts up to the terminator, or to the limit when the list is full. No list gives 0, which
  // makes ConstruyeMatriz skip the connection.
  const std::int32_t* lista = gConexiones[n].lineas;
  int k = 0;
  while (k < gMaxLineasConexion && lista[k] != kSinPosicion) ++k;
  return k;
}

void EnlazaAsigProf(int a) {
  TSesion* s = DameSesion(a);
  if (!s || s->profeReasig < kIndeterminado || s->profe < kIndeterminado || s->posicion < 0 ||
      !LineaReal(s->linea))
    return;
  // The same teacher and line may have several sessions but must add one group to the allocation
  // row. If an earlier placed session has the pair, its row is copied and SumaGrupoUsado is not
  // called again.
  for (int i = 0; i < a; ++i) {
    // Only a placed one has counted the line already.
    const TSesion& anterior = gSesiones[i];
    if (anterior.posicion < 0 || anterior.profeElegido != s->profeElegido || anterior.linea != s->linea) continue;
    s->filaAsigProf = anterior.filaAsigProf;
    return;
  }
  const TLineaAsig& l = gLineas[s->linea];
  // Allocation rows concern lines whose teacher is left open with '*'; a named teacher has nothing
  // to link.
  if (l.PROF[0] != kComodinClaves) return;
  const int fila = FilaAsigProf(l.IdAsig, l.IdGrupo);
  if (fila == kVacio) return;
  s->filaAsigProf = fila;
  SumaGrupoUsado(gAsigProf[fila], s->profeElegido);
}
