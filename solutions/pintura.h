// Painting the six timetable grids of a solution frame.
//
// The single-entity grid paints one whole day column, and the all-entities
// grid one whole entity row, when the grid asks for the cell of that column
// or row in the first scrolled row or column on screen; the other cells of
// the column or row paint nothing, so a repaint reads each entity's
// occupancy once per painted column or row. Every box lies where the frame's
// geometry (rejilla.h) puts it, not in the grid's cells: headers and hour
// captions, the session boxes with their cell elements (elementos.h), free
// texts, and the marks of the selection, the selected session's lines, fixed
// and marked sessions, the permutation list and the breaks.
//
// Guarantees: draws only through the QPainter given and changes nothing in
// the model, the layout or the state; every index read from a session, a ring
// link, a line, a free text, a connection, the layout or the state is checked
// against its count and the sentinels before use, so a damaged timetable
// paints what it can and nothing outside its arrays.
// Expects: the geometry laid out (DisponerRejilla) with this layout, and the
// grid's cells asked for by rows from the top, each row from the left, on a
// client area the widget has cleared, as PintarRejilla does. GUI thread only.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <array>

#include "solutions/datos/rejilla.h"
#include "solutions/datos/sesiones_dia.h"
#include "solutions/edicion/permutar.h"

// The sessions of gPermutacion: entries 1 to 9 hold the sessions marked for
// a permutation, -1 an empty entry; entry 0 is never drawn.
using TListaPermutacion = std::array<int, kEntradasPermutacion>;
constexpr TListaPermutacion ListaPermutacionVacia() {
  TListaPermutacion lista{};
  for (int& e : lista) e = -1;
  return lista;
}

// What the frame holds about the view besides its layout: the entity of a
// single view (EntidadActual), the "Ver Marcos" boxes of the room views
// (CBVerMarco0Aula, CBVerMarco1Aula) and the permutation list. The selected
// cell and the colour switch are the layout's.
struct TEstadoVista {
  int EntidadActual = 0;
  TFiltroMarcos VerMarcosAula;
  TListaPermutacion Permutacion = ListaPermutacionVacia();
};

// A font of the layout as the painter writes with it.
struct TFuentePintura {
  QFont Fuente;
  int Ascenso = 0;  // from a text's top to its baseline
};

// Everything one repaint of a view paints with; build it once per repaint.
struct TPinturaVista {
  TPinturaVista(const TGeometriaRejilla& rejilla, const TFormatoHorario& formato, const TVentanaRejilla& ventana,
                const TEstadoVista& estado);

  const TGeometriaRejilla& Rejilla;
  const TFormatoHorario& Formato;
  TVentanaRejilla Ventana;
  TEstadoVista Estado;
  TFuentePintura FuenteRejilla;  // font slot 22: headers, captions, free texts
  std::array<TFuentePintura, kElementosFormato> FuentesCelda;  // slots 0 to 9
  // The colours, the system ones resolved once.
  QColor Cabecera, Blanco, Negro, Granate, Rojo, Verde, Aguamarina;
  // The fill and outline of the boxes of each time frame.
  std::array<QColor, gCapasOcupacion> RellenoCaja, BordeCaja;
};

// The grid asks for cell (columna, fila) at rect: PintarHorario for the
// single views, PintarHorarios for the all-entities views.
void DrawGridDrawCell(QPainter& canvas, const TPinturaVista& vista, int columna, int fila, const QRect& rect);

// Single views: the day names (row 0), and, from the cell of the first
// scrolled row, the hour captions (column 0) or the whole day column.
void PintarHorario(QPainter& canvas, const TPinturaVista& vista, int columna, int fila, const QRect& rect);

// All-entities views: the entity names (column 0), and, from the cell of the
// first scrolled column, the day and hour captions (row 0) or the whole row
// of the entity.
void PintarHorarios(QPainter& canvas, const TPinturaVista& vista, int columna, int fila, const QRect& rect);

// Writes the elements of one session into a box (celda). areaTexto: the box
// with its top moved down by the lines already written; ordinal: how many
// sessions the box holds above it; franja, dia: the cell. 1 drawn; -1 the
// session is not of the entity (nothing drawn); -2 write no more sessions in
// this box: an empty cell (session -1, whose preference codes are drawn), or
// a later session where a teacher view accumulates groups.
int PintarSesion(QPainter& canvas, const TPinturaVista& vista, const QRect& areaTexto, int entidad, int ordinal,
                 int franja, int dia, int sesion, const QRect& celda);

// The rectangle of grid cell (columna, fila) on the client area: the fixed
// column and row first, then the scrolled ones from the first on screen,
// each followed by a one-pixel grid line. Empty for a cell scrolled out.
QRect RectCeldaRejilla(const TGeometriaRejilla& rejilla, const TVentanaRejilla& ventana, int columna, int fila);

// Every cell on the client area, as the grid asks for them.
void PintarRejilla(QPainter& canvas, const TPinturaVista& vista);
