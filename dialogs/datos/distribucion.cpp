/*
 * Works on the cell matrix of one connection, which is held in global state and shared by level
 * exchanges, block drags and session marks. MostrarDistribucionDatos comes first: it sizes the
 * per-level counters, starts the pattern history and copies session positions into the cells. A
 * level exchange then walks column pairs and swaps two blocks once the checks on whole sessions,
 * teachers and rooms pass. A drag is started, checked cell by cell and dropped through the same
 * column test. Ending a drag or rebuilding the distribution clears gDistribPreparada, which makes
 * the next exchange rebuild the level state first.
 */
#include "dialogs/datos/distribucion.h"

#include <algorithm>
#include <cstdio>

#include "engine/claves.h"
#include "engine/combinatoria.h"
#include "engine/conexflex.h"
#include "engine/grupos_usados.h"
#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "engine/regenera.h"
#include "engine/textoclave.h"

int gConexDistri = kVacio;
int gFilaDistri = 0;
int gColumnasUsadas = 1;
int gFilasDistri = 0;
int gBloquesNivel = kBloquesNivel;
int gColumnaOrigen = -1;
int gAnchoArrastre = 0;
int gDistribPreparada = 0;
std::vector<std::array<unsigned char, kBloquesNivel>> gCombNivel;
std::vector<std::array<unsigned char, kBloquesNivel>> gPermNivel;
std::vector<int> gCuentaPermNivel, gCuentaCombNivel, gNumPermNivel, gNumCombNivel;
std::vector<TPatronNivel> gHistorialNivel;
int gNumHistorial = 0;

namespace {

// Stands in column 0 of a history row that holds no pattern yet; PatronRepetido stops at the first
// one.
constexpr std::int16_t kFilaLibre = -1;
int gConexionArrastre = kVacio;  // the normal connection of the block dragged

TCeldaConex* Celda(int fila, int columna) { return DameCeldaConex(gConexDistri, fila, columna); }

// Accepts null, as Colocada does, so the result of Celda can be passed straight in. UltimaPieza
// does not and needs a real cell.
bool TieneLinea(const TCeldaConex* c) { return c && c->linea != kVacio; }
bool Colocada(const TCeldaConex* c) { return c && c->posicion >= 0; }
// Offsets count from 0: in a session of 3 segments the cell with offset 2 is the last, since 2 + 1
// >= 3.
bool UltimaPieza(const TCeldaConex* c) { return c->desplSegmento + 1 >= c->segmentos; }

int Filas() {
  const TConexion* c = ConexionDistri();
  return c ? c->filas : 0;
}

// Slots past the used columns keep kVacio, so a pattern has a fixed size and known contents
// whatever the width of the matrix.
TPatronNivel PatronNivel(int r) {
  TPatronNivel patron;
  patron.fill(static_cast<std::int16_t>(kVacio));
  for (int k = 0; k < std::min(gColumnasUsadas, kRanurasMax); ++k)
    if (const TCeldaConex* c = Celda(r, k)) patron[k] = static_cast<std::int16_t>(c->linea);
  return patron;
}

// Marks all rows free and puts the present pattern in row 0, so an exchange that only brings back
// the starting layout counts as a repeat.
void IniciaHistorial(int r) {
  gHistorialNivel.assign(kMaxHistorialNivel, TPatronNivel{});
  for (TPatronNivel& fila : gHistorialNivel) fila[0] = kFilaLibre;
  gHistorialNivel[0] = PatronNivel(r);
  gNumHistorial = 1;
}

// The history is a ring: after row 999 the next write goes to row 0 and replaces the pattern
// stored there.
void GuardaEnHistorial(int r) {
  if (gHistorialNivel.size() != kMaxHistorialNivel) IniciaHistorial(r);
  gHistorialNivel[gNumHistorial] = PatronNivel(r);
  gNumHistorial = (gNumHistorial + 1) % kMaxHistorialNivel;
}

void IniciaNivel(int r) {
  gCombNivel[r] = {0, 1};
  gPermNivel[r] = {0, 1};
  gCuentaPermNivel[r] = gCuentaCombNivel[r] = 0;
  // With two blocks this gives 2! = 2 orders. The pair count below is n(n-1)/2, so 4 used columns
  // give 6 pairs and a single column gives 0.
  gNumPermNivel[r] = static_cast<int>(Factorial(kBloquesNivel));
  gNumCombNivel[r] = gColumnasUsadas * (gColumnasUsadas - 1) / 2;
}

// The vectors must have one entry per row before IniciaNivel runs, because it indexes them
// directly.
void DimensionaNiveles(int filas) {
  for (auto* v : {&gCuentaPermNivel, &gCuentaCombNivel, &gNumPermNivel, &gNumCombNivel})
    v->assign(static_cast<std::size_t>(filas), 0);
  gCombNivel.assign(static_cast<std::size_t>(filas), {0, 1});
  gPermNivel.assign(static_cast<std::size_t>(filas), {0, 1});
  for (int r = 0; r < filas; ++r) IniciaNivel(r);
}

// Each cell's placement mark from the session placed in it now.
void MarcaColocaciones(int n, const TConexion& c) {
  // All marks are wiped before the sessions are read; otherwise a session that has moved or been
  // taken out would leave its old mark behind.
  for (int r = 0; r < c.filas; ++r)
    for (int k = 0; k < c.columnas; ++k)
      if (TCeldaConex* celda = DameCeldaConex(n, r, k)) celda->posicion = celda->sesion = kSinPosicion;
  for (int s = 0; s <= gUltimaSesion; ++s) {
    const TSesion* sesion = DameSesion(s);
    if (!sesion || sesion->linea == kVacio) continue;
    // A session lies in this matrix when it is of this flexible connection,
    // or of this normal one outside any flexible connection.
    const bool enEsta = sesion->NCONFLEX == n || (sesion->NCON == n && !ConexionValida(sesion->NCONFLEX));
    if (!enEsta) continue;
    // Coordinates that fall outside the matrix give no cell, and the session is then passed over.
    if (TCeldaConex* celda = DameCeldaConex(n, sesion->filaMatriz, sesion->columnaMatriz)) {
      // The position is copied even when it is negative; Colocada counts a cell as placed from 0
      // up.
      celda->posicion = sesion->posicion;
      celda->sesion = s;
    }
  }
}

// The level's pair moves on to the next pair that would change something;
// false when every pair was tried.
bool AvanzaPar(int r) {
  // Starting at 1 leaves one of the 2 orders to try for the new pair. CombinacionUtil reads
  // gFilaDistri and not r, so r must be the current level.
  gCuentaPermNivel[r] = 1;
  while (true) {
    ++gCuentaCombNivel[r];
    if (SiguienteCombinacion(gCombNivel[r].data(), gColumnasUsadas, kBloquesNivel) == 0) {
      // Setting the count to its total records the level as exhausted, which OtraCombinacionNivel
      // tests to start it over.
      gCuentaCombNivel[r] = gNumCombNivel[r];
      return false;
    }
    if (CombinacionUtil()) break;
  }
  gPermNivel[r] = {0, 1};
  return true;
}

// The level starts over from its present pattern.
void ReiniciaNivel(int r) {
  IniciaNivel(r);
  IniciaHistorial(r);
}

// A cell with a line counts as at least one piece even if segmentos is 0; an empty or unreachable
// cell counts as none.
int Piezas(const TCeldaConex* c) { return TieneLinea(c) ? std::max<int>(1, c->segmentos) : 0; }

// The count cells from columna on level r hold whole sessions only.
bool RangoEntero(int r, int columna, int cuenta) {
  const TCeldaConex* primera = Celda(r, columna);
  const TCeldaConex* ultima = Celda(r, columna + cuenta - 1);
  if (!primera || !ultima) return false;
  // Checking the two edges is enough, since a session can only be cut where the range begins or
  // ends. With a session in columns 3 and 4, a range starting at 4 is refused because that cell
  // has offset 1.
  if (TieneLinea(primera) && primera->desplSegmento > 0) return false;
  return !TieneLinea(ultima) || UltimaPieza(ultima);
}

// Tests each line of the range against the column it would land in; empty cells fit anywhere.
// ColumnaCompatible leaves out the row in gFilaDistri, so r has to be that row.
bool RangoCompatible(int r, int desde, int hacia, int cuenta) {
  for (int j = 0; j < cuenta; ++j) {
    const TCeldaConex* c = Celda(r, desde + j);
    if (TieneLinea(c) && !ColumnaCompatible(c->linea, hacia + j)) return false;
  }
  return true;
}

// The largest piece offset of a column on the levels other than r becomes
// the block offset of every cell of that column.
void AjustaDesplBloque(int r, int columna) {
  int mayor = 0;
  for (int k = 0; k < Filas(); ++k)
    if (const TCeldaConex* c = Celda(k, columna); k != r && TieneLinea(c)) mayor = std::max<int>(mayor, c->desplSegmento);
  for (int k = 0; k < Filas(); ++k)
    if (TCeldaConex* c = Celda(k, columna)) c->desplBloque = static_cast<std::int16_t>(mayor);
}

// Exchanges the blocks of the level's chosen pair; false when refused.
bool IntercambiaPar(int r) {
  const int a = gCombNivel[r][0], b = gCombNivel[r][1];
  // Both ranges take the width of the wider block. With a = 1 holding 2 pieces and b = 4 holding
  // 3, cuenta is 3 and columns 1 to 3 change places with 4 to 6.
  const int cuenta = std::max({1, Piezas(Celda(r, a)), Piezas(Celda(r, b))});
  // The pair is in increasing order, so the first test keeps the ranges from overlapping and the
  // second keeps the right one within the used columns. In the example above b - a is 3, which
  // just fits, and 7 used columns are needed.
  if (b - a < cuenta || b + cuenta > gColumnasUsadas) return false;
  if (!RangoEntero(r, a, cuenta) || !RangoEntero(r, b, cuenta)) return false;
  if (!RangoCompatible(r, a, b, cuenta) || !RangoCompatible(r, b, a, cuenta)) return false;
  // The swap carries whole cells, marks and offsets included. It comes after all the checks, so a
  // refusal needs no undoing.
  for (int j = 0; j < cuenta; ++j) std::swap(*Celda(r, a + j), *Celda(r, b + j));
  AjustaDesplBloque(r, a);
  AjustaDesplBloque(r, b);
  return true;
}

// The columns of the block to drag from columna on level r: the session,
// or the run of a normal connection's cells on every level.
bool BloqueArrastre(int r, int columna, int& inicio, int& ancho) {
  const TCeldaConex* c = Celda(r, columna);
  if (!TieneLinea(c) || Colocada(c)) return false;
  // Remembered for CeldasMovidas, which chooses by it between moving one level and moving a
  // connection across levels.
  gConexionArrastre = c->conexion;
  if (c->conexion == kVacio) {
    // The drag may begin on any piece of the session: column 5 with offset 2 gives a start at
    // column 3.
    inicio = columna - std::max<int>(0, c->desplSegmento);
    ancho = std::max<int>(1, c->segmentos);
    return inicio >= 0;
  }
  const int g = c->conexion;
  // Tells whether some level has, in column k, a cell of connection g that also passes the given
  // test.
  auto tieneG = [&](int k, auto prueba) {
    for (int f = 0; f < Filas(); ++f)
      if (const TCeldaConex* x = Celda(f, k); x && x->linea != kVacio && x->conexion == g && prueba(x)) return true;
    return false;
  };
  auto cualquiera = [](const TCeldaConex*) { return true; };
  int izq = columna, der = columna;
  // The run grows left while the next column holds cells of g, or while a piece in the edge column
  // began further left. The loop below does the same to the right, with pieces that do not yet end
  // their session.
  while (izq > 0 && (tieneG(izq - 1, cualquiera) || tieneG(izq, [](const TCeldaConex* x) { return x->desplSegmento > 0; })))
    --izq;
  while (der + 1 < gColumnasUsadas && (tieneG(der + 1, cualquiera) || tieneG(der, [](const TCeldaConex* x) { return !UltimaPieza(x); })))
    ++der;
  // One placed cell of the connection anywhere in the run refuses the whole drag, because the run
  // moves as a unit.
  for (int k = izq; k <= der; ++k)
    if (tieneG(k, [](const TCeldaConex* x) { return Colocada(x); })) return false;
  inicio = izq;
  ancho = der - izq + 1;
  return true;
}

// The cells a drag moves: on the current level, or every cell of the
// dragged normal connection in the block's columns.
struct Movida {
  int fila, columna;
};
// Returns coordinates and not pointers, so MueveBloque can work out each target by adding the same
// shift to the column.
std::vector<Movida> CeldasMovidas() {
  std::vector<Movida> celdas;
  for (int f = 0; f < Filas(); ++f) {
    if (gConexionArrastre == kVacio && f != gFilaDistri) continue;
    for (int j = 0; j < gAnchoArrastre; ++j) {
      const TCeldaConex* c = Celda(f, gColumnaOrigen + j);
      if (!TieneLinea(c)) continue;
      if (gConexionArrastre != kVacio && c->conexion != gConexionArrastre) continue;
      celdas.push_back({f, gColumnaOrigen + j});
    }
  }
  return celdas;
}

bool MueveBloque(int destino) {
  const std::vector<Movida> celdas = CeldasMovidas();
  // The shift is common to all cells: a block starting at column 2 and dropped at 5 moves by +3,
  // so its cell in column 3 goes to 6.
  const int desplazamiento = destino - gColumnaOrigen;
  for (const Movida& m : celdas) {
    const TCeldaConex* origen = Celda(m.fila, m.columna);
    const TCeldaConex* hacia = Celda(m.fila, m.columna + desplazamiento);
    // A target must be empty at this point, even of the block's own pieces, so a 2-column session
    // cannot be shifted by just one column.
    if (!hacia || TieneLinea(hacia) || Colocada(origen)) return false;
    const int nivel = gFilaDistri;
    // ColumnaCompatible skips the row in gFilaDistri when comparing teachers and rooms, so that
    // row is set to the cell's own for the call. It is put back before the refusal below can
    // return.
    gFilaDistri = m.fila;
    const bool compatible = ColumnaCompatible(origen->linea, m.columna + desplazamiento);
    gFilaDistri = nivel;
    if (!compatible) return false;
  }
  // All the cells are copied and cleared first and written afterwards, and only once each target
  // has passed the checks, so a refused move leaves the matrix as it was.
  std::vector<TCeldaConex> copias;
  for (const Movida& m : celdas) {
    copias.push_back(*Celda(m.fila, m.columna));
    IniciaCeldaConex(Celda(m.fila, m.columna));
  }
  for (std::size_t i = 0; i < celdas.size(); ++i) *Celda(celdas[i].fila, celdas[i].columna + desplazamiento) = copias[i];
  return !celdas.empty();
}

// Runs after refused drops too. A move can widen or narrow the used columns, on which the pair
// counts depend, so the level state is marked stale here.
void TerminaArrastre() {
  gColumnaOrigen = -1;
  gAnchoArrastre = 0;
  gConexionArrastre = kVacio;
  gColumnasUsadas = CalculaColumnasUsadas(gConexDistri);
  NumeraBloquesConexion(gConexDistri);
  gDistribPreparada = 0;
}

}  // namespace

// The number is checked before it indexes the array. The pointer returned leads into gConexiones
// and is not the caller's to free.
TConexion* ConexionDistri() {
  if (gConexDistri < 1 || gConexDistri > kConexionMaxima || !gConexiones) return nullptr;
  TConexion* c = &gConexiones[gConexDistri];
  return c->matriz && c->filas > 0 && c->columnas > 0 ? c : nullptr;
}

bool ConexionDistriFlexible() {
  const TConexion* c = ConexionDistri();
  return c && ConexionFlexible(*c);
}

int NivelDeFila(int fila) {
  for (int k = 0; k < gColumnasUsadas; ++k) {
    const TCeldaConex* c = DameCeldaConex(gConexDistri, fila, k);
    if (!c || c->linea == kVacio) continue;
    const TLineaAsig* l = DameLinea(c->linea);
    if (l && l->NIVELCON != kVacio) return l->NIVELCON;
    // Only the first line found in the row is consulted; when it carries no level, later ones are
    // not tried and row 0 becomes level 1.
    break;
  }
  return fila + 1;
}

int CalculaColumnasUsadas(int n) {
  if (!gConexiones || n < 1 || n > kConexionMaxima) return 1;
  const TConexion& c = gConexiones[n];
  int usadas = 0;
  // The whole matrix is scanned because rows may end at different columns: with the last line
  // anywhere in column 4 the result is 5.
  for (int r = 0; r < c.filas; ++r)
    for (int k = 0; k < c.columnas; ++k)
      if (TieneLinea(DameCeldaConex(n, r, k))) usadas = std::max(usadas, k + 1);
  return std::max(usadas, 1);
}

// Grid row 2 is level 0, and rows 0 and 1 also end there. The inner max keeps the upper bound from
// dropping below the lower one when no connection can be worked on.
void FijaNivelDeRejilla(int filaRejilla) { gFilaDistri = std::clamp(filaRejilla - 2, 0, std::max(0, Filas() - 1)); }

void MostrarDistribucionDatos(int n) {
  gConexDistri = n;
  // Stays 0 until the last step, so leaving early without a usable connection does not pass for a
  // prepared state.
  gDistribPreparada = 0;
  TConexion* c = ConexionDistri();
  gFilasDistri = c ? c->filas : 0;
  // Must come before the levels are sized and the history started, since pair counts and patterns
  // are both taken over gColumnasUsadas.
  gColumnasUsadas = CalculaColumnasUsadas(n);
  if (!c) return;
  DimensionaNiveles(c->filas);
  gFilaDistri = std::clamp(gFilaDistri, 0, c->filas - 1);
  IniciaHistorial(gFilaDistri);
  MarcaColocaciones(n, *c);
  gDistribPreparada = 1;
}

int CombinacionUtil() {
  const int r = gFilaDistri;
  if (r < 0 || r >= static_cast<int>(gCombNivel.size())) return 0;
  const TCeldaConex* a = Celda(r, gCombNivel[r][0]);
  const TCeldaConex* b = Celda(r, gCombNivel[r][1]);
  if (!a || !b) return 0;
  // An exchange starts only from cells that are empty or hold the first piece of an unplaced
  // session outside any normal connection.
  for (const TCeldaConex* c : {a, b})
    if (TieneLinea(c) && (Colocada(c) || c->desplSegmento != 0 || c->conexion != kVacio)) return 0;
  // A line against an empty cell changes the layout, while two empty cells change nothing. Two
  // lines are worth exchanging if subject, group, teacher or room differs.
  if (TieneLinea(a) != TieneLinea(b)) return 1;
  if (!TieneLinea(a)) return 0;
  const TLineaAsig* la = DameLinea(a->linea);
  const TLineaAsig* lb = DameLinea(b->linea);
  if (!la || !lb) return 0;
  const bool iguales = la->IdAsig == lb->IdAsig && la->IdGrupo == lb->IdGrupo && la->IdProfe == lb->IdProfe &&
                       la->IdAula == lb->IdAula;
  return iguales ? 0 : 1;
}

int ColumnaCompatible(int linea, int columna) {
  const TLineaAsig* l = DameLinea(linea);
  if (!l) return 0;
  for (int k = 0; k < Filas(); ++k) {
    const TCeldaConex* c = Celda(k, columna);
    // A placed session on any level blocks the column, the current level included.
    if (!c || Colocada(c)) return 0;
    if (k == gFilaDistri || !TieneLinea(c) || c->linea == linea) continue;
    const TLineaAsig* otra = DameLinea(c->linea);
    if (!otra) continue;
    // Indices from kIndeterminado up name no definite teacher or room, so two such lines do not
    // clash.
    if (l->IdProfe < kIndeterminado && l->IdProfe == otra->IdProfe) return 0;
    if (l->IdAula < kIndeterminado && l->IdAula == otra->IdAula) return 0;
  }
  return 1;
}

int PatronRepetido() {
  const TPatronNivel patron = PatronNivel(gFilaDistri);
  const int usadas = std::min(gColumnasUsadas, kRanurasMax);
  for (const TPatronNivel& fila : gHistorialNivel) {
    // Rows are filled from 0 upwards, so nothing is stored past the first free one.
    if (fila[0] == kFilaLibre) break;
    if (std::equal(fila.begin(), fila.begin() + usadas, patron.begin())) return 1;
  }
  return 0;
}

// Tries orders and pairs until an exchange yields a pattern not yet in the history. The per-level
// vectors must already cover gFilaDistri, which OtraCombinacionNivel sees to.
bool SiguientePermutacionNivel() {
  const int r = gFilaDistri;
  bool reiniciado = false;
  while (true) {
    if (gCuentaPermNivel[r] >= gNumPermNivel[r] && !AvanzaPar(r)) {
      // Every pair tried: the level starts over once from its pattern.
      if (reiniciado) return false;
      ReiniciaNivel(r);
      // Without this flag a level with nothing useful to exchange would start over for ever; the
      // second time its pairs run out the search gives up.
      reiniciado = true;
      continue;
    }
    unsigned char orden[kBloquesNivel];
    Permutacion(kBloquesNivel, static_cast<std::uint32_t>(gCuentaPermNivel[r]), orden);
    ++gCuentaPermNivel[r];
    if (orden[0] == 0) continue;  // the identity changes nothing
    if (!CombinacionUtil()) {
      // Spends the remaining orders of a useless pair, so the next turn goes straight to
      // AvanzaPar.
      gCuentaPermNivel[r] = gNumPermNivel[r];
      continue;
    }
    if (!IntercambiaPar(r)) continue;
    gPermNivel[r] = {orden[0], orden[1]};
    if (!PatronRepetido()) break;
  }
  GuardaEnHistorial(r);
  NumeraBloquesConexion(gConexDistri);
  return true;
}

bool OtraCombinacionNivel(int filaRejilla) {
  if (!ConexionDistri()) return false;
  // Prepared before the level is chosen, because the counters read below are indexed by that level
  // and may have been sized for other rows.
  if (!gDistribPreparada) MostrarDistribucionDatos(gConexDistri);
  FijaNivelDeRejilla(filaRejilla);
  const int r = gFilaDistri;
  if (gCuentaCombNivel[r] >= gNumCombNivel[r]) ReiniciaNivel(r);
  return SiguientePermutacionNivel();
}

bool IniciaArrastre(int filaRejilla, int columna) {
  // Cleared before any check, so a drop after a refused start finds no origin and moves nothing.
  gColumnaOrigen = -1;
  gAnchoArrastre = 0;
  const TConexion* c = ConexionDistri();
  if (!c) return false;
  gColumnasUsadas = CalculaColumnasUsadas(gConexDistri);
  FijaNivelDeRejilla(filaRejilla);
  if (!ConexionFlexible(*c) || columna < 0 || columna >= gColumnasUsadas) return false;
  int inicio = 0, ancho = 0;
  if (!BloqueArrastre(gFilaDistri, columna, inicio, ancho)) return false;
  gColumnaOrigen = inicio;
  gAnchoArrastre = ancho;
  return true;
}

bool SueltaArrastre(int destino) {
  const TConexion* c = ConexionDistri();
  bool movida = false;
  if (c && ConexionFlexible(*c) && gColumnaOrigen >= 0 && destino >= 0 && destino != gColumnaOrigen) {
    if (destino >= gColumnasUsadas) destino = gColumnasUsadas;
    movida = MueveBloque(destino);
  }
  // Comes after the move because it counts the used columns again from the matrix as it now
  // stands.
  if (c) TerminaArrastre();
  return movida;
}

bool HaySesionesColocadasConex() {
  const TConexion* conexion = ConexionDistri();
  if (!conexion) return false;
  // Looks at the marks in the cells and not at the sessions, so the answer is as fresh as the last
  // run of MarcaColocaciones.
  for (int r = 0; r < conexion->filas; ++r)
    for (int k = 0; k < conexion->columnas; ++k)
      if (const TCeldaConex* c = Celda(r, k); c && c->sesion >= 0 && c->posicion >= 0) return true;
  return false;
}

void QuitaSesionesConex() {
  const TConexion* conexion = ConexionDistri();
  if (!conexion) return;
  for (int r = 0; r < conexion->filas; ++r)
    for (int k = 0; k < conexion->columnas; ++k) {
      const TCeldaConex* c = Celda(r, k);
      if (!c || c->sesion < 0 || c->posicion < 0) continue;
      const TSesion* s = DameSesion(c->sesion);
      // The cell's mark only picks the candidate. The session's own position decides, because the
      // marks are a copy and are not updated as sessions are taken out.
      if (s && s->posicion >= 0) SacaAnillo(c->sesion);
    }
}

void RehaceDistribucion() {
  std::fill(std::begin(gEstadoConexFlex), std::end(gEstadoConexFlex), 0);
  const int n = gConexDistri;
  // Holds the connection number while AsignaClav and Regenera run and goes back to kVacio once the
  // new matrix has been loaded.
  gConexionRedistribuir = n;
  AsignaClav();
  Regenera();
  MostrarDistribucionDatos(n);
  gConexionRedistribuir = kVacio;
  gDistribPreparada = 0;
}

void FijarConex(bool fijada) {
  TConexion* c = ConexionDistri();
  if (!c || !ConexionFlexible(*c)) return;
  c->tipo = fijada ? TConexion::kFlexibleFijada : TConexion::kFlexible;
}

std::string TextoDiaHora(int filaRejilla, int columnaRejilla) {
  const TCeldaConex* c = Celda(filaRejilla - 2, columnaRejilla - 1);
  if (filaRejilla < 2 || columnaRejilla < 1 || !c || c->sesion < 0) return {};
  const TSesion* s = DameSesion(c->sesion);
  // A session that belongs to this normal connection but lies in a flexible one is left out, the
  // same split MarcaColocaciones makes. The test on gHorasDia also protects the divisions below.
  if (!s || (s->NCON == gConexDistri && s->NCONFLEX != kVacio) || s->posicion < 0 || gHorasDia <= 0) return {};
  char dia[kLongMensaje], hora[kLongMensaje], texto[2 * kLongMensaje];
  // The literal is split after \xED because the letter a is also a hexadecimal digit and would be
  // read as part of the escape.
  const std::string formato =
      TextoClave("SDia", "D\xED" "a", dia, sizeof dia) + ": %d, " + TextoClave("SHora", "Hora", hora, sizeof hora) + ": %1.1f";
  // Positions count half hours from 0. With 6 hours a day, position 15 is day 15 / 12 + 1 = 2 and
  // hour (3 + 2) * 0.5 = 2.5; position 0 gives day 1, hour 1.0.
  std::snprintf(texto, sizeof texto, formato.c_str(), s->posicion / (2 * gHorasDia) + 1,
                (s->posicion % (2 * gHorasDia) + 2) * 0.5);
  return texto;
}
