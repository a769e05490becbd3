// The geometry of the timetable grids of a solution frame, and the way back
// from a pixel or a grid cell to day, half-slot, time frame, entity and
// session.
//
// Time has no fixed cells here: every half-hour row of the day (single
// views) or column (all-entities views) gets a pixel start and extent
// proportional to its minutes in the hour table of its time frame; a period
// shorter than one text line is drawn one line high, and breaks of an hour or
// more lose their whole hours. DisponerRejilla computes this once per layout
// into a value that the frame keeps, together with the rows it lists, so that
// two frames on different views never paint or hit-test with each other's
// rows or geometry; painting and hit testing then do no minute arithmetic.
//
// Guarantees: before use, the layout's shown hours, lines per cell and sizes
// are brought inside their bounds and written back into it; no count, size,
// extent or position index is negative or outside its table; every index into
// the hour table, the entity arrays, their occupancy and the sessions is
// checked against its count first. CeldaEnPunto changes nothing but the
// layout's selected cell and the frame's current entity, and only on a hit.
// Expects: the minutes of the hour table computed (AsignaClav or
// CalculaTiemposMarcos); the frame gives the measure of its grid font.
// Never: includes a GUI toolkit, or keeps state between calls.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/claves.h"
#include "engine/modelo.h"
#include "shell/config/formato_impresion.h"
#include "solutions/datos/vista.h"

inline constexpr int kFranjasDia = kFilasHoras;  // half-hour rows of a day
inline constexpr int kSinGeometria = -1;         // no row or column lies there
inline constexpr int kMargenNombre = 5;  // day and entity names from their cell's left

// The width in pixels of a text (CP1252 bytes) in the grid font.
using MedidaTexto = std::function<int(std::string_view texto)>;

// [time frame][index]: single views index by the half-slot of the day,
// all-entities views by day × NumHorasVistas × 2 + half-slot - K.
using TablaRejilla = std::array<std::array<int, gRanurasMax>, gCapasOcupacion>;

struct TGeometriaRejilla {
  TTipoVista Vista = kVistaProfe;
  // All-entities views: the entity of grid row r is Entidades[r - 1].
  std::vector<int> Entidades;

  int NumDias = 1;
  int Paso = 2;            // half-slots per period: 1 in half-hour mode
  int K = 0;               // half-slot of the first shown period
  int HoraHasta = 1;       // last shown period, counted from 1
  int NumHorasVistas = 1;
  int AltoTexto = 0;       // one text line of the grid font
  int AltoCelda = 0;
  int AnchoCelda = 0;
  int AltoLinea = 1;       // one session line of a cell
  // How much a cell fitted to the window is wider and higher than the
  // layout's; the cell elements' rectangles scale by them. 1 unfitted.
  float EscalaAncho = 1;
  float EscalaAlto = 1;
  float PixelesMinutoFilas = 0;
  float PixelesMinutoColumnas = 0;
  int AnchoColumnaHoras = 0;  // where the second frame's captions start
  std::array<bool, gCapasOcupacion> MarcoEnUso{};
  // The frame the grid's sizes and scroll offsets are measured in: 0, or 1
  // when only the second frame is in use.
  int MarcoBase = 0;

  TablaRejilla PosRejilla{};
  TablaRejilla TamRejilla{};

  // Sizes of the grid's columns and rows, column 0 and row 0 first; their
  // counts are the grid's.
  std::vector<int> AnchoColumnas;
  std::vector<int> AltoFilas;

  int Columnas() const { return static_cast<int>(AnchoColumnas.size()); }
  int Filas() const { return static_cast<int>(AltoFilas.size()); }
  // Start and extent of a row or column; kSinGeometria outside the tables.
  int Pos(int marco, int indice) const;
  int Tam(int marco, int indice) const;
};

// The time frame a group's own timetable shows: its own with two time
// frames, else 0; 0 for an index outside the groups.
int MarcoPropioGrupo(int grupo);

// The line height of a font on the 96-dpi logical screen: the font's pixel
// height, as the platform rounds it from the point size, scaled once more by
// 96/72. A font left to the platform counts as 10 points.
int AltoTexto(const Fuente& fuente);

// The caption of hour row franja of a time frame, as the grids and the
// printed timetables show it: its label, or its clock times "hh:mm-hh:mm",
// or its period number ("3", "3½") while the hour table holds no clock times
// of the timetable (TablaHorasPorDefecto); CP1252, empty outside the table.
std::string LeyendaHora(int marco, int franja);

// Brings the shown hours (HoraDesde 1..HoraHasta, HoraHasta 1..gHorasDia),
// the lines per cell (1..10) and the cell sizes (at least 1) inside their
// bounds, in the layout itself.
void AcotaFormatoRejilla(TFormatoHorario& formato);

// The client area a grid is fitted to, in pixels.
struct TAreaRejilla {
  int Ancho = 0;
  int Alto = 0;
};

// The geometry of a view of kind vista with the layout (clamped first, see
// above). entidades: the rows of an all-entities view in order; ignored for
// single views. anchoTexto measures the hour captions of single views.
// With an area ("Ajustar a la ventana"), the names column of an
// all-entities view first widens to its widest name (up to a third of the
// area's width); then the cells grow, across and down each on its own, to
// the largest size whose whole grid, lines included, still fits the area;
// never below the layout's size, so an axis whose grid does not fit as laid
// out keeps the layout's cells and scrolls.
TGeometriaRejilla DisponerRejilla(TFormatoHorario& formato, TTipoVista vista, std::vector<int> entidades,
                                  const MedidaTexto& anchoTexto, std::optional<TAreaRejilla> area = std::nullopt);

// The pixels the whole grid takes across and down: its columns or rows and
// the grid lines between them.
int AnchoTotal(const TGeometriaRejilla& rejilla);
int AltoTotal(const TGeometriaRejilla& rejilla);

// The part of the grid on screen: the first scrolled column and row shown
// after the fixed column 0 and row 0, and the size of the client area.
struct TVentanaRejilla {
  int ColumnaIzq = 1;
  int FilaSup = 1;
  int Ancho = 0;
  int Alto = 0;
};

// The geometry position of the first row (single views) or column
// (all-entities views) on screen, in the base frame: what painting and hit
// testing subtract from every position.
int OffsetRejilla(const TGeometriaRejilla& rejilla, const TVentanaRejilla& ventana);

// The mouse hit at pixel (X, Y) of the grid. pista: the time frame to look
// in, or -1 to let the cell's contents decide. On a hit (1) writes
// EntidadSeleccionada, DiaSeleccionado, FranjaSeleccionada, Marco and
// SesionSeleccionada into the layout and, in all-entities views, the row's
// entity into entidadActual; on none (0) changes nothing. No hit outside the
// cells, on a cell not wholly on screen, where no row or column of the frame
// looked in lies, or when the entity is not one of the kind's.
int CeldaEnPunto(const TGeometriaRejilla& rejilla, const TVentanaRejilla& ventana, TFormatoHorario& formato,
                 int& entidadActual, int pista, int Y, int X);

struct TCeldaVista {
  int Dia = 0;
  int Franja = 0;  // half-slot of the day
  int Entidad = 0;
};

// The cell that the grid's current cell (columna, fila) stands for. Single
// views take the half-slot of the last press (franjaPulsada), cut to a
// period's start, and entidadActual; all-entities views take both from the
// cell. None outside the shown days and periods, or for an entity that is
// not a used record of the kind. The frame asks only while a grid page shows.
std::optional<TCeldaVista> CeldaSeleccionada(const TGeometriaRejilla& rejilla, int columna, int fila,
                                             int entidadActual, int franjaPulsada);
