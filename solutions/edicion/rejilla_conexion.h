// The connection grid of the session panel ("Distribución de las sesiones"):
// how the sessions of the edited session's line, or of its connection, are
// distributed, as data a widget paints cell by cell.
//
// Without a connection the grid is one row, one cell per piece of the line
// in session-list order. With one, row 0 is the block header (the matrix's
// header row) and row r >= 1 shows matrix row r - 1. Every matrix access is
// bounded; a cell outside the matrix draws white. GUI thread.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kLadoCeldaConex = 14;
inline constexpr int kAltoCabeceraConex = 3;
inline constexpr int kLineaRejillaConex = 2;
inline constexpr int kEnsancheUnion = 2;  // joined pieces overlap the grid line

// The connection the grid shows: the edited session's flexible connection,
// else its connection, else kVacio. Shared by the panel and the editor.
extern int gConexionVista;

struct FormaRejillaConex {
  bool visible = false;
  int filas = 1;
  int columnas = 1;
};

// Records in the matrix cells where the sessions of the edited session's
// connections are, sets gConexionVista and gives the grid's shape; hidden
// without a session, for a line that does not exist or a connection
// without lines.
FormaRejillaConex PreparaRejillaConex(int editada);

// Delphi colours (0x00BBGGRR).
inline constexpr std::uint32_t kBlancoConex = 0xFFFFFF;
inline constexpr std::uint32_t kNegroConex = 0x000000;
inline constexpr std::uint32_t kGrisConex = 0x808080;

struct DibujoCeldaConex {
  std::uint32_t fondo = kBlancoConex;
  std::uint32_t fuente = kNegroConex;
  std::string texto;      // CP1252, at most two characters
  bool unida = false;     // drawn kEnsancheUnion wider, joined to the next
  bool colocada = false;  // the red placed mark
};

// Whether the grid shows a connection (row 0 then is kAltoCabeceraConex high).
bool RejillaConConexion();

// What cell (c, r) shows for the panel session.
DibujoCeldaConex DibujaCeldaConex(int panel, int c, int r);

// The session cell (c, r) stands for, -1 none.
int SesionCeldaConex(int panel, int c, int r);

// A click on cell (c, r): the cell's session becomes the edited and the
// stored one.
void SeleccionaCeldaConex(int panel, int c, int r);
