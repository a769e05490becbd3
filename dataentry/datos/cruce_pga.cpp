/*
 * Keeps a matrix of line indices that crosses two of the three kinds and edits the lines of
 * gLineas through it. Monta comes first: it stores the lists, inverts each into an ID-to-position
 * table and fills the matrix, and Posicion relies on those tables. Changing an axis refills the
 * matrix from the lines. The edits write both the global record and the cell, while Claves and Une
 * find the other lines that join the same two abbreviations.
 */
#include "dataentry/datos/cruce_pga.h"

#include <algorithm>
#include <cstring>

#include "engine/busqueda.h"
#include "engine/modelo.h"

namespace pga {

namespace {

constexpr const char kTipos[] = {'P', 'G', 'A'};

// Gives the slot of a kind in posiciones_; a letter other than 'P' or 'G' counts as 'A', as in the
// switches below.
int IndiceTipo(char tipo) { return tipo == 'P' ? 0 : tipo == 'G' ? 1 : 2; }

void CopiaAbrev(char* campo, const std::string& texto) {
  // Clearing the whole field and copying at most kLongAbrev - 1 characters keeps it terminated,
  // with no rest of a longer text behind. The field must be kLongAbrev long.
  std::memset(campo, 0, kLongAbrev);
  std::strncpy(campo, texto.c_str(), kLongAbrev - 1);
}

// A free line record: all zero, its IDs and connection numbers "none".
void LiberaLinea(TLineaAsig& l) {
  l = TLineaAsig{};
  l.ID = l.IdAsig = l.IdActiv = l.IdGrupo = l.IdProfe = l.IdAula = kVacio;
  l.NCON = l.NCONFLEX = l.NIVELCON = kVacio;
}

}  // namespace

const std::vector<int>& Cruce::Lista(char tipo) const {
  switch (tipo) {
    case 'P': return listas_.profes;
    case 'G': return listas_.grupos;
    default: return listas_.asig;
  }
}

char Cruce::Tercera() const {
  for (char t : kTipos)
    if (t != filas_ && t != columnas_) return t;
  return 'A';
}

int Cruce::IdDeLinea(const TLineaAsig& l, char tipo) {
  switch (tipo) {
    case 'P': return l.IdProfe;
    case 'G': return l.IdGrupo;
    default: return l.IdAsig;
  }
}

char* Cruce::Campo(TLineaAsig& l, char tipo) {
  switch (tipo) {
    case 'P': return l.PROF;
    case 'G': return l.GRUP;
    default: return l.ASIG;
  }
}

// The cast only borrows the other overload's choice of field; nothing is written, and the result
// is const again.
const char* Cruce::Campo(const TLineaAsig& l, char tipo) { return Campo(const_cast<TLineaAsig&>(l), tipo); }

const char* Cruce::Abrev(char tipo, int id) {
  switch (tipo) {
    case 'P': return id >= 0 && id < gMaxProfes ? gProfes[id].ABREV : "";
    case 'G': return id >= 0 && id < gMaxGrupos ? gGrupos[id].ABREV : "";
    default: return id >= 0 && id < gMaxNomAsig ? gNomAsig[id].ABREV : "";
  }
}

int Cruce::Posicion(char tipo, int id) const {
  const std::vector<int>& p = posiciones_[static_cast<std::size_t>(IndiceTipo(tipo))];
  if (id < 0 || id >= static_cast<int>(p.size())) return -1;
  return p[static_cast<std::size_t>(id)];
}

// Takes the lists by value and indexes all three kinds, so that a later change of axis needs only
// LlenarMatriz.
void Cruce::Monta(char filas, char columnas, Listas listas) {
  filas_ = filas;
  columnas_ = columnas;
  listas_ = std::move(listas);
  posiciones_.assign(3, {});
  for (char t : kTipos) {
    const std::vector<int>& lista = Lista(t);
    std::vector<int>& p = posiciones_[static_cast<std::size_t>(IndiceTipo(t))];
    const int mayor = lista.empty() ? -1 : *std::max_element(lista.begin(), lista.end());
    // One entry up to the largest ID: the list {5, 2} gives six entries, with 5 at position 0, 2
    // at position 1 and -1 elsewhere. An empty list gives no entries.
    p.assign(static_cast<std::size_t>(mayor + 1), -1);
    for (std::size_t i = 0; i < lista.size(); ++i)
      if (lista[i] >= 0) p[static_cast<std::size_t>(lista[i])] = static_cast<int>(i);
  }
  LlenarMatriz();
}

bool Cruce::CambiaFilas(char tipo) {
  if (tipo == columnas_) return false;
  filas_ = tipo;
  LlenarMatriz();
  return true;
}

bool Cruce::CambiaColumnas(char tipo) {
  if (tipo == filas_) return false;
  columnas_ = tipo;
  LlenarMatriz();
  return true;
}

// Lines are placed by their entity IDs, while Une compares abbreviations. A line whose row or
// column entity is not in the lists gets no cell.
void Cruce::LlenarMatriz() {
  matriz_.assign(static_cast<std::size_t>(NumFilas()) * static_cast<std::size_t>(NumColumnas()), kVacio);
  for (int i = 0; i < gNumLineas; ++i) {
    const TLineaAsig& l = gLineas[i];
    if (l.ID == kVacio) continue;
    const int f = Posicion(filas_, IdDeLinea(l, filas_));
    const int c = Posicion(columnas_, IdDeLinea(l, columnas_));
    // Positions count from 0 and cells from 1, hence the + 1.
    if (f >= 0 && c >= 0) PonerLineaCelda(i, f + 1, c + 1);
  }
}

bool Cruce::EnTabla(int fila, int columna) const {
  return fila >= 1 && fila <= NumFilas() && columna >= 1 && columna <= NumColumnas();
}

std::size_t Cruce::Indice(int fila, int columna) const {
  // Row-major and valid only after EnTabla has accepted the cell: with 4 columns, row 2 and column
  // 3 give 1 * 4 + 2 = 6.
  return static_cast<std::size_t>(fila - 1) * static_cast<std::size_t>(NumColumnas()) +
         static_cast<std::size_t>(columna - 1);
}

int Cruce::LineaCelda(int fila, int columna) const {
  return EnTabla(fila, columna) ? matriz_[Indice(fila, columna)] : kVacio;
}

void Cruce::PonerLineaCelda(int linea, int fila, int columna) {
  if (EnTabla(fila, columna)) matriz_[Indice(fila, columna)] = linea;
}

int Cruce::EntidadFila(int fila) const {
  const std::vector<int>& l = Lista(filas_);
  return fila >= 1 && fila <= static_cast<int>(l.size()) ? l[static_cast<std::size_t>(fila - 1)] : kVacio;
}

int Cruce::EntidadColumna(int columna) const {
  const std::vector<int>& l = Lista(columnas_);
  return columna >= 1 && columna <= static_cast<int>(l.size()) ? l[static_cast<std::size_t>(columna - 1)] : kVacio;
}

std::string Cruce::Cabecera(int columna) const { return Abrev(columnas_, EntidadColumna(columna)); }
std::string Cruce::CabeceraFila(int fila) const { return Abrev(filas_, EntidadFila(fila)); }

std::string Cruce::TextoCelda(int fila, int columna) const {
  const int linea = LineaCelda(fila, columna);
  if (linea == kVacio) return {};
  return Campo(gLineas[linea], Tercera());
}

bool Cruce::Une(const TLineaAsig& l, const std::string& fila, const std::string& columna) const {
  return l.ID != kVacio && fila == Campo(l, filas_) && columna == Campo(l, columnas_);
}

// The two abbreviations a cell stands for: those written in its line, or the headings when it has
// none. Emptying a cell therefore changes where its keys come from, which Arrastra and Cortar
// depend on.
std::pair<std::string, std::string> Cruce::Claves(int fila, int columna) const {
  const int linea = LineaCelda(fila, columna);
  if (linea == kVacio) return {CabeceraFila(fila), Cabecera(columna)};
  return {Campo(gLineas[linea], filas_), Campo(gLineas[linea], columnas_)};
}

int Cruce::Coincidentes(int fila, int columna) const {
  const auto [f, c] = Claves(fila, columna);
  int n = 0;
  for (int i = 0; i < gNumLineas; ++i) n += Une(gLineas[i], f, c) ? 1 : 0;
  return n;
}

// The first rule that applies wins: inverted for the active line and the lines of its connection,
// then the connection's colours, then the subject's, else black on white.
Colores Cruce::ColoresCelda(int fila, int columna, int filaActiva, int columnaActiva) const {
  Colores colores{kBlanco, kNegro};
  const int linea = LineaCelda(fila, columna);
  const int activa = LineaCelda(filaActiva, columnaActiva);
  if (linea != kVacio) {
    const TLineaAsig& l = gLineas[linea];
    // EsConexion comes first, so that two lines without a connection do not count as connected for
    // having the same NCON.
    const bool conectadas = activa != kVacio && EsConexion(l.NCON) && gLineas[activa].NCON == l.NCON;
    if (activa == linea || conectadas) {
      colores = {kNegro, kBlanco};
    } else if (EsConexion(l.NCON) && gConexiones) {
      colores = {gConexiones[l.NCON].COLORFONDO, gConexiones[l.NCON].COLORFUENT};
    } else if (const int asig = BuscaNomAsig(l.ASIG, -1); asig >= 0 && asig < gMaxNomAsig) {
      colores = {gNomAsig[asig].COLORFONDO, gNomAsig[asig].COLORFUENT};
    }
  }
  // Only the active cell goes on, so drawing the others does not scan all the lines.
  if (fila != filaActiva || columna != columnaActiva) return colores;
  // Grey and yellow: "Otra Asig." has another line to show here.
  const int n = Coincidentes(fila, columna);
  // Coincidentes includes the cell's own line, so another one exists from 2 on, or from 1 when the
  // cell is empty.
  if (n >= 2 || (n == 1 && linea == kVacio)) colores = {kGris, kAmarillo};
  return colores;
}

void Cruce::OtraLineaCelda(int fila, int columna) {
  const int actual = LineaCelda(fila, columna);
  const auto [f, c] = Claves(fila, columna);
  const int inicio = actual == kVacio ? -1 : actual;
  for (int paso = 1; paso <= gNumLineas; ++paso) {
    const int i = (inicio + paso + gNumLineas) % gNumLineas;
    if (i == actual) continue;
    if (Une(gLineas[i], f, c)) return PonerLineaCelda(i, fila, columna);
  }
  PonerLineaCelda(kVacio, fila, columna);
}

int Cruce::NuevaLinea(int fila, int columna, const std::string& tercera, const TomaRanura& toma) {
  // The refusals come before toma is called, so a refused cell asks for no slot.
  if (!EnTabla(fila, columna) || LineaCelda(fila, columna) != kVacio || tercera.empty()) return -1;
  const int ranura = toma ? toma() : -1;
  if (ranura < 0 || ranura >= gMaxLineas) return -1;
  TLineaAsig& l = gLineas[ranura];
  l.ID = ranura;
  // gNumLineas is one past the highest slot in use: slot 10 raises 8 to 11, and a slot below the
  // count leaves it alone.
  gNumLineas = std::max(gNumLineas, ranura + 1);
  PonEntidades(l, fila, columna);
  CopiaAbrev(Campo(l, Tercera()), tercera);
  PonerLineaCelda(ranura, fila, columna);
  return ranura;
}

void Cruce::PonEntidades(TLineaAsig& l, int fila, int columna) const {
  CopiaAbrev(Campo(l, filas_), CabeceraFila(fila));
  CopiaAbrev(Campo(l, columnas_), Cabecera(columna));
}

bool Cruce::Arrastra(int filaOrigen, int columnaOrigen, int filaDestino, int columnaDestino) {
  if (!EnTabla(filaDestino, columnaDestino)) return false;
  if (filaOrigen == filaDestino && columnaOrigen == columnaDestino) return false;
  const int linea = LineaCelda(filaOrigen, columnaOrigen);
  if (linea == kVacio) return false;
  // The line stays in its own slot, so its placed sessions and connection
  // cells, which name that slot, stay with it.
  TLineaAsig& l = gLineas[linea];
  PonEntidades(l, filaDestino, columnaDestino);
  const auto poneId = [&](char tipo, int id) {
    if (tipo == 'P') l.IdProfe = id;
    else if (tipo == 'G') l.IdGrupo = id;
    else l.IdAsig = id;
  };
  poneId(filas_, EntidadFila(filaDestino));
  poneId(columnas_, EntidadColumna(columnaDestino));
  // The source is emptied before its refill so that Claves reads the headings. Its line already
  // carries the target's abbreviations and would send the search after the wrong entities.
  PonerLineaCelda(kVacio, filaOrigen, columnaOrigen);
  OtraLineaCelda(filaOrigen, columnaOrigen);
  // A line that the target cell showed before keeps its record in gLineas; only the cell stops
  // pointing at it.
  PonerLineaCelda(linea, filaDestino, columnaDestino);
  return true;
}

void Cruce::Copiar(int fila, int columna, TLineaAsig& deposito) const {
  deposito = TLineaAsig{};
  const int linea = LineaCelda(fila, columna);
  if (linea != kVacio) deposito = gLineas[linea];
}

void Cruce::Cortar(int fila, int columna, TLineaAsig& deposito) {
  // The copy must come before LiberaLinea, which wipes the record.
  Copiar(fila, columna, deposito);
  const int linea = LineaCelda(fila, columna);
  if (linea == kVacio) return;
  LiberaLinea(gLineas[linea]);
  PonerLineaCelda(kVacio, fila, columna);
  OtraLineaCelda(fila, columna);
}

void Cruce::Borrar(int fila, int columna, TLineaAsig& deposito) {
  deposito = TLineaAsig{};
  const int linea = LineaCelda(fila, columna);
  if (linea == kVacio) return;
  LiberaLinea(gLineas[linea]);
  PonerLineaCelda(kVacio, fila, columna);
}

int Cruce::Pegar(int fila, int columna, const TLineaAsig& deposito, const TomaRanura& toma) {
  if (deposito.ASIG[0] == '\0' || !EnTabla(fila, columna)) return -1;
  const int ranura = toma ? toma() : -1;
  if (ranura < 0 || ranura >= gMaxLineas) return -1;
  TLineaAsig& l = gLineas[ranura];
  l = deposito;
  // The held record brings the ID of the line it was copied from, so the new slot's number has to
  // replace it.
  l.ID = ranura;
  gNumLineas = std::max(gNumLineas, ranura + 1);
  PonEntidades(l, fila, columna);
  PonerLineaCelda(ranura, fila, columna);
  return ranura;
}

}  // namespace pga
