// The eight session lists of a solution frame, without a screen: which
// sessions each list selects and what each row holds.
//
// Guarantees: a list walks the session records 0..gUltimaSesion in order and
// lists each session once, by its first piece; filler cells of a connection
// are never listed. Every text of a row is cut to its field's width, so it
// goes into the list tables as it stands. Indices read from the model are
// used only inside their arrays. Texts are CP1252.
// Expects: an allocated engine model. Never: changes the model.
// GUI thread only.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class ListaSesiones { SinColocar, Colocadas, Fijas, Marcadas, Libres, NoProhib, NoPref, NoAlter };

// The key each list is known by (ClaveInforme): "sincolocar", "colocadas",
// "fijas", "marcadas", "libres", "noprohib", "nopref", "noalter".
std::string_view ClaveLista(ListaSesiones lista);
std::optional<ListaSesiones> ListaDeClave(std::string_view clave);
std::span<const ListaSesiones> TodasLasListas();

// 1 while a list table is refilled: its grid's row changes are not
// followed meanwhile.
extern int gRellenandoInforme;
// The table component last sorted by a title click followed by the field
// ("TablaSinColocarASIG"); empty at start.
extern std::string gOrdenInforme;

// The check of the cells a session would cover at a slot against the grids
// and conditions of its group, teacher, room and line: 1 nothing broken, -1
// -2 -3 -7 a prohibited cell, -4 -5 -6 -8 a cell not preferred, -10 to -13 a
// broken macro condition. The trial placement fills it; while it is unset
// no session is listed as breaking a prohibition or a preference.
extern std::function<int(int sesion, int ranura)> gCompruebaPrefSesion;

// Whether session i is one a list may show: of a real line and its first
// piece.
bool EsCandidataLista(int sesion);
// Whether the list shows candidate session i.
bool SeleccionaSesion(ListaSesiones lista, int sesion);
// Every session the list shows, in index order.
std::vector<int> SesionesDeLista(ListaSesiones lista);

// Field widths of the list tables.
inline constexpr int kAnchoAbrevLista = 10;
inline constexpr int kAnchoSesionLista = 3;
inline constexpr int kAnchoTipoLista = 1;
inline constexpr int kAnchoConLista = 3;
inline constexpr int kAnchoNivelConLista = 2;
inline constexpr int kAnchoDiaHoraLista = 15;

// One row of a list: the same layout for all eight.
struct TFilaListaSesiones {
  int POSICION = -1;  // the session index, read back by every command
  int NUM = 0;        // 1 for the first row of a fill
  std::string ASIG, ASIGL, PROF, PROFR, GRUP, GRUPR, AULA, AULAR;
  std::string SESION, TIPO, CON, CONFLEX, NIVELCON, DIAHORA;
};

// The row of session i after filasAnadidas rows of the same fill.
TFilaListaSesiones FilaListaSesiones(int sesion, int filasAnadidas);

// "......." unplaced, else the day's name and the hour ("LUNES (1.0)"), cut
// to 15 characters.
std::string DiaHoraLista(int posicion);
