// The elements of a timetable cell: what a teacher's, group's or room's
// timetable writes in a cell for each session placed there.
//
// A layout (TFormatoHorario) names up to ten elements by their codes; this
// unit holds the 21 codes as one table (kElementosCelda: tag, code, caption,
// clipboard width, whether only the first session of a cell writes it, and
// the function that gives its text) and builds the clipboard text of one
// cell (TextoCeldaClip). The grid painting and the reports write the same
// texts through the table.
// Guarantees: a code is read within its kLongCodigo bytes and matched without
// regard to letter case; a slot whose code has fewer than two characters, or
// that is no known code, yields nothing. Every index read from a view, a
// session, a ring link or a line is checked against its count and the
// sentinels before use; an element whose source lies outside its array
// yields nothing. Reads the engine model, the hour table and the
// day-and-hour texts; writes nothing but its results. Never touches a window.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/modelo.h"
#include "shell/config/formato_impresion.h"

// A timetable view as its cell elements see it: its layout, the entity array
// of its kind (gProfes: teacher views, gGrupos: group views, gAulas: room
// views) and the entity shown (the current one of a single view, the row's
// one of an all-entities view).
struct VistaCelda {
  const TFormatoHorario* formato = nullptr;
  const TEntidad* entidades = nullptr;
  int entidad = -1;
};

// Where an element is written. On screen "Dura" counts the minutes of the
// session's placement and "HorD" is written; the clipboard reads "Dura" from
// the hour table's duration text and leaves "HorD" out.
enum class DestinoElemento { Pantalla, Portapapeles };

// One cell and the session whose elements are written in it.
struct CeldaElemento {
  VistaCelda vista;
  int sesion = -1;  // -1: an empty cell, where only "Pref" yields a text
  int dia = 0;
  int media = 0;  // half-slot of the day (row of the hour table)
  DestinoElemento destino = DestinoElemento::Pantalla;
};

// The text of an element for a cell; nothing when its source is not set or
// lies outside its array.
using TextoDeElemento = std::optional<std::string> (*)(const CeldaElemento& celda);

// Clipboard widths that are no number of characters.
inline constexpr int kAnchoTextoEntero = -1;  // the whole text, without padding
inline constexpr int kNoSeCopia = 0;          // never written to the clipboard

struct ElementoCelda {
  int tag;                  // the element's button in the cell layout dialog
  const char* codigo;       // as stored in a layout
  const char* titulo;       // the button's caption
  int ancho;                // characters on the clipboard
  int anchoAcumulado;       // the same in teacher views that accumulate groups
  bool soloPrimera;         // written for the first session of a cell only
  TextoDeElemento texto;
};

inline constexpr int kNumElementosCelda = 21;
// In the order of the element buttons, tags 1 to 21.
extern const std::array<ElementoCelda, kNumElementosCelda> kElementosCelda;

// The element a layout slot names, or null for an empty slot or an unknown
// code.
const ElementoCelda* ElementoDeCodigo(const char (&codigo)[kLongCodigo]);

// The element's clipboard width in that view.
int AnchoElemento(const ElementoCelda& elemento, const VistaCelda& vista);

// A teacher view whose layout writes one entry per cell with the teacher's
// groups accumulated.
bool AcumulaGrupos(const VistaCelda& vista);

// The session belongs to the shown entity: its teacher (teacher views),
// group (group views) or room (room views) in force is that entity.
bool SesionDeVista(const TSesion& sesion, const VistaCelda& vista);

// 1: TextoCeldaClip describes the first half of the hour; 0: the second.
extern int gPrimeraMedia;

// The clipboard text of one cell of the view's entity: the half-slot of the
// hour (counted from 1) that gPrimeraMedia names, on day dia. The cell's
// occupants (teachers and groups: their first time frame's layer; rooms:
// their ten layers) are taken in layer order, each ring once, and the
// members of their rings placed with them that belong to the entity are
// counted; the one that reaches ordinal + 1 is described. Each element of
// the layout that yields a text writes it cut or padded to its width and
// followed by the separator; the last character written becomes the end
// character, which stands alone when nothing was written. 1 and the text;
// -1 when fewer members belong to the entity; -2 for a negative session, and
// in a teacher view that accumulates groups for an ordinal above 0. The
// session only says whether the cell is occupied.
int TextoCeldaClip(const VistaCelda& vista, int sesion, std::string& texto, char fin, char separador,
                   int ordinal, int hora, int dia);
