#pragma once
// A timetable grid of Palvex's solution frame as the Xvfb tests click it
// (the teacher grid unless another is named): the point of a position's
// cell taken from the grid's own geometry, whether that cell is in sight, a
// click on it, and the rings that stand for one assignment line. Needs the
// frame open (MarcoSoluc) on the grid's page.
#include <QApplication>
#include <QPoint>
#include <QRect>
#include <QTest>

#include <vector>

#include "engine/anillos.h"
#include "engine/modelo.h"
#include "fixtures/verificador.h"
#include "shell/marcos.h"
#include "solutions/drawgrid.h"
#include "solutions/marcosoluc.h"
#include "solutions/pintura.h"

namespace velmarin::test {

inline TMarcoSoluc& Marco() { return *qobject_cast<TMarcoSoluc*>(MarcoSoluc); }
inline TDrawGrid& Rejilla(const char* nombre = "DrawGridProf") { return *Marco().findChild<TDrawGrid*>(nombre); }

inline int PorDia() { return gHorasDia * 2; }

inline QRect CeldaDe(int posicion, const TDrawGrid& rejilla) {
  const TGeometriaRejilla& g = rejilla.Geometria();
  const int franja = posicion % PorDia();
  return RectCeldaRejilla(g, rejilla.Ventana(), posicion / PorDia() + 1, (franja - g.K) / g.Paso + 1);
}

// The cell's centre across, a quarter down: the hit test measures a period
// by its first hour row, which in a half-hour table is half the cell.
inline QPoint Centro(int posicion, const TDrawGrid& rejilla = Rejilla()) {
  const QRect celda = CeldaDe(posicion, rejilla);
  return {celda.center().x(), celda.top() + celda.height() / 4};
}

// Whether the cell of a position lies wholly in the grid's window.
inline bool EnPantalla(int posicion, const TDrawGrid& rejilla = Rejilla()) {
  const QRect celda = CeldaDe(posicion, rejilla);
  return !celda.isEmpty() && rejilla.viewport()->rect().contains(celda);
}

inline void Clic(int posicion, Qt::MouseButton boton = Qt::LeftButton, TDrawGrid& rejilla = Rejilla()) {
  QTest::mouseClick(rejilla.viewport(), boton, {}, Centro(posicion, rejilla));
  QApplication::processEvents();
}

// Whether every member of ring i belongs to its line (no connection block).
inline bool AnilloDeUnaLinea(int i) {
  bool una = true;
  RecorreAnillo(i, [&](int, const TSesion& m) {
    una = m.linea == gSesiones[i].linea;
    return una;
  });
  return una;
}

// The timetable after a change the planner accepted in the review: nothing
// double booked or half placed; a hand change may leave a session on a cell
// its grids prohibit or advise against.
inline void EsperaSinChoques() {
  auto faltas = fixtures::VerificaHorario();
  std::erase_if(faltas, [](const fixtures::Violacion& x) {
    return x.falta == fixtures::Falta::Prohibida || x.falta == fixtures::Falta::Relajable;
  });
  EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
}

}  // namespace velmarin::test
