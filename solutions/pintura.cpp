/*
 * Paints the timetable grid, either one entity with days as columns or all entities as rows.
 * PintarRejilla walks the lines on screen, takes each rectangle from RectCeldaRejilla and hands it
 * to DrawGridDrawCell, which chooses the painter for the view. The scrolled part is painted in
 * strips: the call for the first visible cell of a day column or entity row paints that whole
 * strip, and the calls for the cells after it do nothing. A caller must therefore include that
 * first cell, with the same TVentanaRejilla the view was built with. Geometry, fonts and colours
 * all come from TPinturaVista, and texts are shortened to the width their column gives them.
 */
#include "solutions/pintura.h"

#include <QFontMetrics>
#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

#include "engine/claves.h"
#include "engine/nombresdias.h"
#include "platform/qt/color_qt.h"
#include "platform/qt/texto_qt.h"
#include "shell/paneles.h"
#include "solutions/cajas.h"
#include "solutions/datos/texto_ajustado.h"
#include "solutions/lienzo.h"

namespace {

// Colours as the original stored them (0x00BBGGRR), or system colours.
constexpr std::uint32_t kColorCabecera = 0xCDEFFF;  // headers and captions
constexpr std::uint32_t kRellenoMarco1 = 0xD7E3EA;
// The low byte is red, the reverse of the usual RRGGBB: 0x000080 is a dark red, and 0xFFFF00 is
// blue plus green.
constexpr std::uint32_t kClMaroon = 0x000080;
constexpr std::uint32_t kClRed = 0x0000FF;
constexpr std::uint32_t kClLime = 0x00FF00;
constexpr std::uint32_t kClAqua = 0xFFFF00;
constexpr std::uint32_t kClWhite = 0xFFFFFF;
constexpr std::uint32_t kClBlack = 0x000000;

constexpr int kMargenLeyenda = 2;  // hour captions from their column's left
constexpr int kAnchoLinea = 1;     // the grid's line after each cell

TFuentePintura FuenteDe(const Fuente& fuente) {
  TFuentePintura f;
  f.Fuente = QFontDe(fuente);
  f.Ascenso = QFontMetrics(f.Fuente).ascent();
  return f;
}

// A client size of zero or less means no limit, so the strips then run to the last line of the
// grid.
int Limite(int tam) { return tam > 0 ? tam : INT_MAX; }

// The first scrolled row (single views) or column (all-entities views) on
// screen, inside the grid.
int Primera(int pedida, int lineas) { return std::clamp(pedida, 1, std::max(lineas - 1, 1)); }

// How far from its start the scrolled part of a grid axis reaches: every
// line from the first on screen, each with its grid line, to the last line
// of the grid or past the client's end (hasta), whichever comes first.
int Extension(const std::vector<int>& medidas, int primera, int inicio, int hasta) {
  // With sizes {30, 20, 20, 20}, primera 1, inicio 31 and hasta 60, fin goes 31, 52, 73 and stops.
  // The result is 73 - 1 - 31 = 41: two lines of 20 and the grid line between them.
  int fin = inicio;
  for (int i = primera; i < static_cast<int>(medidas.size()) && fin < hasta; ++i) fin += medidas[i] + kAnchoLinea;
  // The grid line after the last cell is left out of the strip; when no line was added that would
  // give -1, hence the floor of 0.
  return std::max(fin - kAnchoLinea - inicio, 0);
}

QString Texto(std::string_view cp1252) { return DeCp1252(cp1252); }

// The width of a text in the grid font.
int Ancho(const TPinturaVista& v, std::string_view cp1252) {
  return QFontMetrics(v.FuenteRejilla.Fuente).horizontalAdvance(Texto(cp1252));
}

MedidaTexto MedidaRejilla(const TPinturaVista& v) {
  // The lambda keeps a reference to v, so the measure must not outlive the view it was made from.
  return [&v](std::string_view texto) { return Ancho(v, texto); };
}

// What each heading shows in the width its column gives it (texto_ajustado.h).
QString Dia(const TPinturaVista& v, int dia, int ancho) {
  return Texto(FormaDeDia(NombreDia(dia), ancho, MedidaRejilla(v)));
}

QString Leyenda(const TPinturaVista& v, int marco, int franja, int ancho) {
  return Texto(FormaDeLeyenda(LeyendaHora(marco, franja), ancho, MedidaRejilla(v)));
}

// Guards the indexing of ArrayVista: the painters test the entity here before they read its record
// or its sessions.
bool EsEntidad(TTipoVista vista, int entidad) { return entidad >= 0 && entidad < NumEntidadesVista(vista); }

bool EsGrupo(TTipoVista vista) { return ClaseVista(vista) == kVistaGrupo; }

// ---- single views ----

// The first half-slot on screen.
int PrimeraFranja(const TPinturaVista& v) {
  const TGeometriaRejilla& g = v.Rejilla;
  // Row 1 starts at K and each further row adds Paso: with K 16 and Paso 2, a first visible row of
  // 3 gives 16 + 2 * 2 = 20.
  return g.K + (Primera(v.Ventana.FilaSup, g.Filas()) - 1) * g.Paso;
}

// rect must be the cell of the first visible row, since the height is measured from its top.
int AltoVisible(const TPinturaVista& v, const QRect& rect) {
  const TGeometriaRejilla& g = v.Rejilla;
  return Extension(g.AltoFilas, Primera(v.Ventana.FilaSup, g.Filas()), rect.top(), Limite(v.Ventana.Alto));
}

void CabeceraDia(QPainter& canvas, const TPinturaVista& v, int columna, const QRect& rect) {
  canvas.fillRect(rect, v.Cabecera);
  // Column 0 holds the hours, so column 1 is day 0. The margin is taken off the width as well, so
  // the shortened name still ends inside the column.
  Escribe(canvas, rect.left() + kMargenNombre, rect.top(), v.FuenteRejilla, v.Negro,
          Dia(v, columna - 1, rect.width() - kMargenNombre));
}

// The hour captions of each frame shown, the base frame's first in the
// column, the other's beside them; a group shows only its own frame.
void ColumnaHoras(QPainter& canvas, const TPinturaVista& v, const QRect& rect) {
  const TGeometriaRejilla& g = v.Rejilla;
  const int alto = AltoVisible(v, rect);
  canvas.fillRect(QRect(rect.left(), rect.top(), rect.width(), alto), v.Cabecera);
  if (rect.width() <= 0) return;
  const bool grupo = EsGrupo(g.Vista);
  // Only a group has a frame of its own; the -1 of the other views is never compared, because the
  // test below checks grupo first.
  const int propio = grupo ? MarcoPropioGrupo(v.Estado.EntidadActual) : -1;
  const int offset = OffsetRejilla(g, v.Ventana);
  for (int h = PrimeraFranja(v); h < g.HoraHasta * 2; h += g.Paso) {
    for (int f = 0; f < gCapasOcupacion; ++f) {
      if (!g.MarcoEnUso[f] || (grupo && f != propio) || g.Tam(f, h) == kSinGeometria) continue;
      const int arriba = rect.top() + g.Pos(f, h) - offset;
      // The two frames place the same half-slot at different heights, so one caption can fall
      // outside the strip while the other is inside; each is tested by itself.
      if (arriba < rect.top() || arriba >= rect.top() + alto) continue;
      // With AnchoColumnaHoras 40, the base frame's captions start at 2 and the other frame's at
      // 42. A group has just one set, which takes the left place whichever frame it is.
      const int x = grupo || f == g.MarcoBase ? kMargenLeyenda : g.AnchoColumnaHoras + kMargenLeyenda;
      Escribe(canvas, rect.left() + x, arriba, v.FuenteRejilla, f == 1 ? v.Granate : v.Negro,
              Leyenda(v, f, h, rect.width() - x));
    }
  }
}

void ColumnaDia(QPainter& canvas, const TPinturaVista& v, int columna, const QRect& rect) {
  const TGeometriaRejilla& g = v.Rejilla;
  const int alto = AltoVisible(v, rect);
  canvas.fillRect(QRect(rect.left(), rect.top(), rect.width(), alto), v.Blanco);
  TTramoCajas tramo;
  tramo.Celda = TCaja::De(rect);
  tramo.Fin = rect.top() + alto;
  tramo.Vertical = true;
  tramo.Offset = OffsetRejilla(g, v.Ventana);
  tramo.Entidad = v.Estado.EntidadActual;
  const int dia = columna - 1;
  // Sesiones is indexed by day, so the days before this one get empty entries: column 3 is day 2
  // and makes three entries, of which only the last is filled.
  tramo.Sesiones.assign(dia + 1, TSesionesCelda{});
  tramo.Sesiones[dia] = RecogeSesionesDia(g.Vista, tramo.Entidad, dia);
  // In a single view the half-slot serves as its own geometry index, so it is given twice; in the
  // all-entities views the index runs on across the days.
  for (int h = PrimeraFranja(v); h < g.HoraHasta * 2; h += g.Paso) tramo.Celdas.push_back({dia, h, h});
  PintarCajas(canvas, v, tramo);
}

// ---- all-entities views ----

int AnchoVisible(const TPinturaVista& v, const QRect& rect) {
  const TGeometriaRejilla& g = v.Rejilla;
  return Extension(g.AnchoColumnas, Primera(v.Ventana.ColumnaIzq, g.Columnas()), rect.left(),
                   Limite(v.Ventana.Ancho));
}

// The cells of the grid columns on screen, up to the client's right edge
// (fin), columns that some frame starts before it.
std::vector<TCeldaTramo> CeldasVisibles(const TPinturaVista& v, int izquierda, int offset, int fin) {
  const TGeometriaRejilla& g = v.Rejilla;
  const int porDia = g.NumHorasVistas * 2;
  std::vector<TCeldaTramo> celdas;
  for (int c = Primera(v.Ventana.ColumnaIzq, g.Columnas()); c < g.Columnas(); ++c) {
    // The index counts half-slots across all the days. With NumHorasVistas 6 a day has 12, so at
    // Paso 1 column 15 has index 14, which is day 1 and half-slot K + 2.
    const int i = (c - 1) * g.Paso;
    bool antesDelFin = false;
    // One frame may still start before the edge when the other no longer does, so a column counts
    // as visible if either does.
    for (int f = 0; f < gCapasOcupacion; ++f)
      antesDelFin = antesDelFin || (g.Tam(f, i) != kSinGeometria && izquierda + g.Pos(f, i) - offset < fin);
    if (!antesDelFin) break;
    celdas.push_back({i / porDia, i % porDia + g.K, i});
  }
  return celdas;
}

// The entity is used as an index without a test; PintarHorarios has already checked it.
void NombreEntidad(QPainter& canvas, const TPinturaVista& v, int entidad, const QRect& rect) {
  canvas.fillRect(rect, v.Cabecera);
  const TEntidad& e = ArrayVista(v.Rejilla.Vista)[entidad];
  const std::string nombre =
      FormaDeNombre(NombreFilaVista(v.Rejilla.Vista, e), rect.width() - kMargenNombre, MedidaRejilla(v));
  Escribe(canvas, rect.left() + kMargenNombre, rect.top(), v.FuenteRejilla, v.Negro, Texto(nombre));
}

// Each column shows its day's name, and under it the captions of the
// frames in use whose column starts right of the names column.
void FilaCabecera(QPainter& canvas, const TPinturaVista& v, const QRect& rect) {
  const TGeometriaRejilla& g = v.Rejilla;
  const int ancho = AnchoVisible(v, rect);
  canvas.fillRect(QRect(rect.left(), rect.top(), ancho, rect.height()), v.Cabecera);
  const int offset = OffsetRejilla(g, v.Ventana);
  for (const TCeldaTramo& c : CeldasVisibles(v, rect.left(), offset, rect.left() + ancho)) {
    // The day's name is placed and measured by the base frame alone, whereas each frame places its
    // own caption below.
    if (g.Tam(g.MarcoBase, c.Indice) != kSinGeometria) {
      const int x = rect.left() + g.Pos(g.MarcoBase, c.Indice) - offset;
      Escribe(canvas, x + kMargenNombre, rect.top(), v.FuenteRejilla, v.Negro,
              Dia(v, c.Dia, g.Tam(g.MarcoBase, c.Indice) - kMargenNombre));
    }
    for (int f = 0; f < gCapasOcupacion; ++f) {
      if (!g.MarcoEnUso[f] || g.Tam(f, c.Indice) == kSinGeometria) continue;
      const int x = rect.left() + g.Pos(f, c.Indice) - offset;
      // A column scrolled partly under the names would write its caption over them; the one-pixel
      // allowance is the grid line's width.
      if (x < rect.left() - kAnchoLinea) continue;
      // The day's name takes the first text line and frame f the line f + 1: with AltoTexto 14 the
      // captions stand 14 and 28 below the top.
      Escribe(canvas, x + kMargenLeyenda, rect.top() + (f + 1) * g.AltoTexto, v.FuenteRejilla,
              f == 1 ? v.Granate : v.Negro, Leyenda(v, f, c.Franja, g.Tam(f, c.Indice) - kMargenLeyenda));
    }
  }
}

void FilaEntidad(QPainter& canvas, const TPinturaVista& v, int entidad, const QRect& rect) {
  const TGeometriaRejilla& g = v.Rejilla;
  const int ancho = AnchoVisible(v, rect);
  canvas.fillRect(QRect(rect.left(), rect.top(), ancho, rect.height()), v.Blanco);
  TTramoCajas tramo;
  tramo.Celda = TCaja::De(rect);
  tramo.Fin = rect.left() + ancho;
  tramo.Vertical = false;
  tramo.Offset = OffsetRejilla(g, v.Ventana);
  tramo.Entidad = entidad;
  // A row crosses several days, so the sessions of each day are gathered, in order, for the cells
  // to find them by their day number.
  for (int d = 0; d < g.NumDias; ++d) tramo.Sesiones.push_back(RecogeSesionesDia(g.Vista, entidad, d));
  // Fin must be set before this, since it bounds the cells that are collected.
  tramo.Celdas = CeldasVisibles(v, rect.left(), tramo.Offset, tramo.Fin);
  PintarCajas(canvas, v, tramo);
}

// The grid line positions of one axis: where line i starts, -1 for a line
// scrolled out.
int InicioLinea(const std::vector<int>& medidas, int primera, int i) {
  if (i < 0 || i >= static_cast<int>(medidas.size())) return -1;
  if (i == 0) return 0;
  if (i < primera) return -1;
  int inicio = medidas[0] + kAnchoLinea;
  for (int k = primera; k < i; ++k) inicio += medidas[k] + kAnchoLinea;
  return inicio;
}

}  // namespace

TPinturaVista::TPinturaVista(const TGeometriaRejilla& rejilla, const TFormatoHorario& formato,
                             const TVentanaRejilla& ventana, const TEstadoVista& estado)
    : Rejilla(rejilla), Formato(formato), Ventana(ventana), Estado(estado) {
  FuenteRejilla = FuenteDe(formato.Fuentes[kFuenteBase]);
  for (int i = 0; i < kElementosFormato; ++i) FuentesCelda[i] = FuenteDe(formato.Fuentes[i]);
  Cabecera = ColorDelphi(kColorCabecera);
  Blanco = ColorDelphi(kClWhite);
  Negro = ColorDelphi(kClBlack);
  Granate = ColorDelphi(kClMaroon);
  Rojo = ColorDelphi(kClRed);
  Verde = ColorDelphi(kClLime);
  Aguamarina = ColorDelphi(kClAqua);
  RellenoCaja = {ColorDelphi(kClBtnFace), ColorDelphi(kRellenoMarco1)};
  // Granate is reused here, so it has to be assigned before this line.
  BordeCaja = {ColorDelphi(kClBtnShadow), Granate};
}

void DrawGridDrawCell(QPainter& canvas, const TPinturaVista& vista, int columna, int fila, const QRect& rect) {
  if (EsVistaIndividual(vista.Rejilla.Vista))
    PintarHorario(canvas, vista, columna, fila, rect);
  else
    PintarHorarios(canvas, vista, columna, fila, rect);
}

void PintarHorario(QPainter& canvas, const TPinturaVista& v, int columna, int fila, const QRect& rect) {
  const TGeometriaRejilla& g = v.Rejilla;
  // The corner cell is left unpainted, and so is the whole grid when the view has no entities.
  if ((columna == 0 && fila == 0) || NumEntidadesVista(g.Vista) == 0) return;
  // With no valid entity selected, each cell is filled with the heading colour, so nothing of an
  // earlier entity stays on screen.
  if (!EsEntidad(g.Vista, v.Estado.EntidadActual)) {
    canvas.fillRect(rect, v.Cabecera);
    return;
  }
  if (fila == 0) {
    if (columna < g.Columnas()) CabeceraDia(canvas, v, columna, rect);
    return;
  }
  // The call for the first visible row paints the full height of the column; painting again from a
  // lower row would draw over it.
  if (fila != Primera(v.Ventana.FilaSup, g.Filas())) return;
  if (columna == 0)
    ColumnaHoras(canvas, v, rect);
  else if (columna <= g.NumDias)
    ColumnaDia(canvas, v, columna, rect);
}

void PintarHorarios(QPainter& canvas, const TPinturaVista& v, int columna, int fila, const QRect& rect) {
  const TGeometriaRejilla& g = v.Rejilla;
  if ((columna == 0 && fila == 0) || NumEntidadesVista(g.Vista) == 0) return;
  if (fila == 0) {
    if (columna == Primera(v.Ventana.ColumnaIzq, g.Columnas())) FilaCabecera(canvas, v, rect);
    return;
  }
  // Row r shows Entidades[r - 1], so the order of the rows is that of the list and not of the
  // entity array. A row past its end gets -1 and is filled as a blank heading.
  const int entidad = fila <= static_cast<int>(g.Entidades.size()) ? g.Entidades[fila - 1] : -1;
  if (!EsEntidad(g.Vista, entidad)) {
    canvas.fillRect(rect, v.Cabecera);
    return;
  }
  if (columna == 0)
    NombreEntidad(canvas, v, entidad, rect);
  else if (columna == Primera(v.Ventana.ColumnaIzq, g.Columnas()))
    FilaEntidad(canvas, v, entidad, rect);
}

// The rectangle leaves out the grid line after the cell. A line outside the grid or scrolled out
// gives a null rectangle, and this test also keeps the indexing below in range.
QRect RectCeldaRejilla(const TGeometriaRejilla& rejilla, const TVentanaRejilla& ventana, int columna, int fila) {
  const int x = InicioLinea(rejilla.AnchoColumnas, Primera(ventana.ColumnaIzq, rejilla.Columnas()), columna);
  const int y = InicioLinea(rejilla.AltoFilas, Primera(ventana.FilaSup, rejilla.Filas()), fila);
  if (x < 0 || y < 0) return {};
  return QRect(x, y, rejilla.AnchoColumnas[columna], rejilla.AltoFilas[fila]);
}

void PintarRejilla(QPainter& canvas, const TPinturaVista& vista) {
  const TGeometriaRejilla& g = vista.Rejilla;
  const int primeraFila = Primera(vista.Ventana.FilaSup, g.Filas());
  const int primeraColumna = Primera(vista.Ventana.ColumnaIzq, g.Columnas());
  const int ancho = Limite(vista.Ventana.Ancho), alto = Limite(vista.Ventana.Alto);
  // After the fixed row 0 the walk jumps to the first row on screen: with FilaSup 5 it visits 0,
  // 5, 6 and so on. With the heading row alone, primeraFila is 1 and the loop ends.
  for (int r = 0; r < g.Filas(); r = r == 0 ? primeraFila : r + 1) {
    const QRect fila = RectCeldaRejilla(g, vista.Ventana, 0, r);
    // Tops only grow along the walk, so the first row past the client's end finishes it; the
    // columns below end in the same way.
    if (fila.top() >= alto) break;
    for (int c = 0; c < g.Columnas(); c = c == 0 ? primeraColumna : c + 1) {
      const QRect rect = RectCeldaRejilla(g, vista.Ventana, c, r);
      if (rect.left() >= ancho) break;
      DrawGridDrawCell(canvas, vista, c, r, rect);
    }
  }
}
