#pragma once
// The preferences window's data, without a screen: the four panels (line,
// teacher, group, room), what a typed key stores, how an edited cell or an
// edited macro reaches the engine record, and the count lines.
//
// Guarantees: only the used cells (gNumDias x gHorasDia x 2) of a grid are
// written; an edit reaches a record only while that record is still the one
// that was loaded (a line by its index and identifier, an entity by its
// abbreviation), otherwise nothing is written and the caller is told to
// reload. A cell dictated by a panel's macro keeps the macro's code.
// Expects: an allocated model. Texts are CP1252. Never shows anything.

#include <array>
#include <string>

#include "engine/registros.h"

inline constexpr int kLongMacroPref = 100;   // TMacroPref
inline constexpr int kMaxMacroPref = 80;     // what a macro edit holds
inline constexpr int kColumnasPref = 14;     // 7 days x 2 halves
inline constexpr char kPanelLinea = 's', kPanelProf = 'p', kPanelGrup = 'g', kPanelAula = 'a';
// The panels in the order the count lines are listed.
inline constexpr std::array<char, 4> kPanelesPref{kPanelLinea, kPanelProf, kPanelGrup, kPanelAula};

// The members of TFormPref that hold data.
struct TDatosPref {
  char PanelActivo = 0;
  char AbrevAsig[kLongAbrev]{};
  char AbrevProf[kLongAbrev]{};
  char AbrevGrup[kLongAbrev]{};
  char AbrevAula[kLongAbrev]{};
  TCuadroPref CuadroCopiado{};
  char MacroCopiada[kLongMacroPref]{};
  // The line shown (LineaPref): its index and the identifier it carried when
  // loaded; kVacio when none.
  int LineaPref = kVacio;
  int IdLineaPref = kVacio;
  TCuadroPref CuadroAsig{}, TecleoAsig{}, CuadroMacroAsig{}, VistaAsig{};
  TCuadroPref CuadroProf{}, VistaProf{}, CuadroMacroProf{};
  TCuadroPref CuadroGrup{}, VistaGrup{}, CuadroMacroGrup{};
  TCuadroPref CuadroAula{}, VistaAula{}, CuadroMacroAula{};
  char MacroAsig[kLongMacroPref]{};
  char MacroProf[kLongMacroPref]{};
  char MacroGrup[kLongMacroPref]{};
  char MacroAula[kLongMacroPref]{};
  int HayPanel = 0;
};

// One panel's members, found by its letter.
struct TPanelPref {
  char letra;
  char* abrev;
  TCuadroPref* cuadro;       // own grid
  TCuadroPref* vista;        // shown grid
  TCuadroPref* cuadroMacro;  // expanded macro
  char* macro;
  TEntidad* array;           // gProfes, gGrupos, gAulas; null for the line
  int* cuenta;               // the array's count
};
TPanelPref Panel(TDatosPref& d, char letra);

// Cell index of a 0-based hour row and a 0-based grid column.
int IndiceCelda(int fila, int columna);
// Whether grid column c (1..14) shows: inside the week, and outside
// half-hour mode only the first half of each hour.
bool ColumnaPrefVisible(int c);
// Moving on after a typed key: the next visible column, or column 1 of the
// next row after the last one.
void SiguienteCeldaPref(int& fila, int& columna);

// CargarPref's reset: no panel, no line, all grids '.'. The clipboard stays.
void ReiniciaPref(TDatosPref& d);
// Loads an entity panel (teacher, group or room) by abbreviation; false when
// no entity bears it ('*' and patterns included); the abbreviation is kept.
bool CargaEntidadPref(TDatosPref& d, char letra, const char* abrev);
// Loads the line panel from line `linea` (index), its subject text `asig`.
bool CargaLineaPref(TDatosPref& d, int linea, const char* asig);
// The line shown while it still carries the identifier it was loaded with.
TLineaAsig* LineaVigente(const TDatosPref& d);
// Whether a panel has an object to show.
bool PanelConObjeto(const TDatosPref& d, char letra);

// MostrarPref without the screen: macro grids expanded, shown grids built,
// the typing layer cleared, HayPanel set.
void CalculaVistasPref(TDatosPref& d);

// What a key typed into a cell does.
struct TeclaPref {
  bool guarda;  // store codigo into the typing target
  char codigo;
  bool avanza;  // the cursor moves on
};
// actual: the code now in the typing target; aula: the room panel.
TeclaPref TecleaPref(char actual, char tecla, bool aula);
bool CodigoPrefValido(char codigo, bool aula);
// The array a typed code goes to: TecleoAsig in the line panel, the shown
// grid in the others.
TCuadroPref& DestinoTecleo(TDatosPref& d, char letra);

// gridPrefDoneEdit for grid row r (1..gHorasDia) and column c (1..14). False
// when the record edited is gone (the caller reloads); cells outside the
// week do nothing and give true.
bool ConfirmaCeldaPref(TDatosPref& d, char letra, int r, int c);

// EditPrefExit: the macro text typed in a panel, normalised, into the panel
// and its record. False when the record is gone.
bool ConfirmaMacroPref(TDatosPref& d, char letra, const char* texto);
// The clean-up a macro gets before it reaches a record of panel kind
// `letra`: alternation is a line condition only, rooms keep no digit items.
void LimpiaMacroPref(char letra, char* macro);
// A typed '"' is the half-hour sign.
char TeclaMacroPref(char tecla);

// MostrarTotales: the title and count line of each panel (CP1252, empty when
// none) and the legend's width in pixels (0, 82 or 186).
struct TotalesPref {
  std::string titulo[4];   // by kPanelesPref
  std::string recuento[4];
  int anchoLeyenda = 0;
};
inline constexpr int kAnchoLeyendaCodigos = 82;
inline constexpr int kAnchoLeyendaAula = 186;
TotalesPref CalculaTotalesPref(const TDatosPref& d);
