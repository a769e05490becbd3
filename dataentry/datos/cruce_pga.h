// The teacher-group-subject cross table over the assignment lines in memory:
// one kind of entity along the rows, another along the columns, and in each
// cell the line that joins them (the last such line in line order), shown by
// its field of the third kind. Qt-free: the data frame's page draws it.
//
// Kinds: 'P' teachers, 'G' groups, 'A' subject names. Rows and columns are
// 1-based positions in the lists of their kinds; row 0 and column 0 are the
// headings. The lists and the matrix are sized from the data.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/modelo.h"

namespace pga {

// The IDs of each kind in the order the planner sees them.
struct Listas {
  std::vector<int> asig, profes, grupos;
  std::vector<int> aulas;  // the rooms the panel offers, in the room table's order
};

// The colours of a cell: background and text, 0x00BBGGRR like the model's.
struct Colores {
  std::int32_t fondo;
  std::int32_t texto;
};

inline constexpr std::int32_t kBlanco = 0xFFFFFF, kNegro = 0x000000;
inline constexpr std::int32_t kGris = 0x808080, kAmarillo = 0x00FFFF;

class Cruce {
 public:
  // Hands out a free line slot for a new line; -1 when there is none.
  using TomaRanura = std::function<int()>;

  // Lays the table out for rows and columns of the given kinds (which must
  // differ) and fills the matrix from the lines.
  void Monta(char filas, char columnas, Listas listas);
  char Filas() const { return filas_; }
  char Columnas() const { return columnas_; }
  // The kind neither on the rows nor on the columns.
  char Tercera() const;
  int NumFilas() const { return static_cast<int>(Lista(filas_).size()); }
  int NumColumnas() const { return static_cast<int>(Lista(columnas_).size()); }
  // Sets the row (or column) kind unless the other axis shows it; true when set.
  bool CambiaFilas(char tipo);
  bool CambiaColumnas(char tipo);

  // The line of a cell, kVacio for an empty cell or one outside the table.
  int LineaCelda(int fila, int columna) const;
  // Stores a line (or kVacio) into a cell of the table; nothing outside it.
  void PonerLineaCelda(int linea, int fila, int columna);

  // The heading of column c (c >= 1) and of row f (f >= 1): the entity's ABREV.
  std::string Cabecera(int columna) const;
  std::string CabeceraFila(int fila) const;
  // What a cell shows: its line's field of the third kind, or nothing.
  std::string TextoCelda(int fila, int columna) const;
  // The entity of row f or column c, kVacio outside the lists.
  int EntidadFila(int fila) const;
  int EntidadColumna(int columna) const;

  // How many lines join the row and column entities of a cell.
  int Coincidentes(int fila, int columna) const;
  // The colours of cell (fila, columna) while (filaActiva, columnaActiva) is active.
  Colores ColoresCelda(int fila, int columna, int filaActiva, int columnaActiva) const;
  // Puts into the cell the next line after its own (wrapping round) that
  // joins the same entities; empties it when there is none.
  void OtraLineaCelda(int fila, int columna);

  // A new line in an empty cell with the given abbreviation of the third
  // kind: the line index, or -1 when the cell holds a line, the text is
  // empty or no slot is free.
  int NuevaLinea(int fila, int columna, const std::string& tercera, const TomaRanura& toma);
  // Moves the line of one cell to another: the line, in its own slot, takes
  // the target's row and column entities and keeps everything else; the
  // source cell shows the next line that still joins its entities. False
  // (nothing changed) when the target is a heading, the source itself, or
  // the source is empty.
  bool Arrastra(int filaOrigen, int columnaOrigen, int filaDestino, int columnaDestino);

  // The edit commands on a cell with the one-line holding buffer, which
  // counts as empty while its ASIG is. Cut, Copy and Delete empty the buffer
  // first. Cut holds the cell's line and frees its record; the cell takes
  // the next line of its entities. Delete frees it without holding it or
  // refilling the cell. Paste makes a new line from the held one with the
  // cell's row and column entities: its index, or -1 (nothing held, no cell,
  // no free slot).
  void Cortar(int fila, int columna, TLineaAsig& deposito);
  void Copiar(int fila, int columna, TLineaAsig& deposito) const;
  int Pegar(int fila, int columna, const TLineaAsig& deposito, const TomaRanura& toma);
  void Borrar(int fila, int columna, TLineaAsig& deposito);

 private:
  const std::vector<int>& Lista(char tipo) const;
  int Posicion(char tipo, int id) const;
  static int IdDeLinea(const TLineaAsig& l, char tipo);
  static char* Campo(TLineaAsig& l, char tipo);
  static const char* Campo(const TLineaAsig& l, char tipo);
  static const char* Abrev(char tipo, int id);
  // Whether line l joins the row and column abbreviations.
  bool Une(const TLineaAsig& l, const std::string& fila, const std::string& columna) const;
  std::pair<std::string, std::string> Claves(int fila, int columna) const;
  bool EnTabla(int fila, int columna) const;
  std::size_t Indice(int fila, int columna) const;
  void LlenarMatriz();
  void PonEntidades(TLineaAsig& l, int fila, int columna) const;

  char filas_ = 'P', columnas_ = 'G';
  Listas listas_;
  std::vector<std::vector<int>> posiciones_;  // by kind: ID -> position, -1 absent
  std::vector<int> matriz_;
};

}  // namespace pga
