// A session dragged in a real solution frame of Palvex, offscreen, and taken
// back with the main window's undo history: the small school with guard
// duty (sessions of a teacher without group or room) placed whole. The drag
// is one step named after the session; undone, the timetable is byte for
// byte the one before it with every session where it was; made again, the
// one after it. The drop that asks the change review is the case that
// matters: the review's own event loop runs while the move is half made.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "dialogos_modales.h"
#include "engine/anillos.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "fixtures/guardias_escuela.h"
#include "fixtures/verificador.h"
#include "marco_escuela.h"
#include "rejilla_xvfb.h"
#include "shell/archivos/escritura_horario.h"
#include "shell/deshacer.h"
#include "shell/mainform.h"
#include "solutions/combo_lista.h"
#include "solutions/drawgrid.h"
#include "solutions/infosesion.h"

namespace {

constexpr int kMinimoLibresGuardia = 4;  // every teacher of the small school gets guard duty
constexpr char kGuardia[] = "GUA";

bool EsGuardia(const TSesion& s) {
  const TLineaAsig* linea = DameLinea(s.linea);
  return linea && std::strcmp(linea->ACTIV, kGuardia) == 0;
}

// Where each session lies, by its line, in the order of the list.
std::vector<std::pair<int, int>> Posiciones() {
  std::vector<std::pair<int, int>> p;
  for (int s = 0; s <= gUltimaSesion; ++s) p.emplace_back(gSesiones[s].linea, gSesiones[s].posicion);
  return p;
}

class DeshacerMarcoTest : public MarcoColocadoTest {
 protected:
  DeshacerMarcoTest() : MarcoColocadoTest({1600, 1000}, [] { fixtures::AnadeLineasGuardia(kMinimoLibresGuardia); }) {}

  int Profe() { return Marco().EntidadActual; }

  void Arrastra(int desde, int hasta) {
    QWidget* vista = rejilla_->viewport();
    QTest::mousePress(vista, Qt::LeftButton, {}, velmarin::test::Centro(desde, *rejilla_));
    QTest::mouseMove(vista, velmarin::test::Centro(hasta, *rejilla_));
    QTest::mouseRelease(vista, Qt::LeftButton, {}, velmarin::test::Centro(hasta, *rejilla_));
    QApplication::processEvents();
    QApplication::processEvents();  // the history looks once the release is handled
  }

  // Shows the first teacher with a placed guard session and returns it.
  int MuestraUnaGuardia() {
    for (int s = 0; s <= gUltimaSesion; ++s) {
      const TSesion& x = gSesiones[s];
      if (x.posicion < 0 || !EsGuardia(x) || x.segmentos != 1) continue;
      Marco().LocalizaEntidad(EntidadSincro::Profe, std::string(TextoCampo(gProfes[x.profe].ABREV)));
      QApplication::processEvents();
      if (Profe() == x.profe) return s;
    }
    return -1;
  }

  // A slot of the teacher shown on another day than s: free, or holding
  // another one-hour session of the teacher (the drop then displaces it).
  int Destino(int s, bool ocupado) {
    const int porDia = gHorasDia * 2;
    const std::int32_t* ocupacion = gProfes[Profe()].ocupacion;
    for (int t = 0; t < gNumDias * porDia; t += 2) {
      if (t / porDia == gSesiones[s].posicion / porDia) continue;
      const int x = ocupacion[t];
      if (!ocupado && x < 0 && ocupacion[t + 1] < 0) return t;
      if (ocupado && x >= 0 && gSesiones[x].posicion == t && gSesiones[x].segmentos == 1 &&
          !(gSesiones[x].flags & TSesion::kFijada))
        return t;
    }
    return -1;
  }

  THistoriaCambios& Historia() { return Ventana().Historia(); }

  // A step put back opens the frames anew: the grid is another widget.
  void VuelveALaRejilla() {
    rejilla_ = Marco().findChild<TDrawGrid*>("DrawGridProf");
    ASSERT_NE(rejilla_, nullptr);
    rejilla_->setFocus();
    QApplication::processEvents();
  }
};

struct CasoMover {
  const char* nombre;
  bool ocupado;  // dropped on another session of the teacher: the review asks, "&Poner"
};

TEST_F(DeshacerMarcoTest, MoverUnaGuardiaEsUnPasoQueSeDeshaceByteAByte) {
  for (const CasoMover& c : {CasoMover{"a free cell", false}, CasoMover{"displacing, reviewed", true}}) {
    SCOPED_TRACE(c.nombre);
    const int s = MuestraUnaGuardia();
    ASSERT_GE(s, 0) << "the school has a placed guard session";
    ASSERT_FALSE(gSesiones[s].grupo >= 0 && gSesiones[s].grupo < gMaxGrupos) << "guard duty has no group";
    const int desde = gSesiones[s].posicion;
    const int hasta = Destino(s, c.ocupado);
    ASSERT_GE(hasta, 0);
    const std::string profe(TextoCampo(gProfes[Profe()].ABREV));
    Historia().Reinicia();
    const std::string antes = ComponeArchivoHorario();
    const auto posiciones = Posiciones();

    QPointer<QTimer> revision = PulsaCuandoAparezca("BPoner");
    Arrastra(desde, hasta);
    const bool revisada = !revision;
    Olvida(revision);
    EXPECT_EQ(revisada, c.ocupado);
    const int movida = gProfes[Profe()].ocupacion[hasta];
    ASSERT_GE(movida, 0);
    EXPECT_EQ(gSesiones[movida].linea, gSesiones[s].linea);

    const QUndoStack& pila = Historia().Pila();
    EXPECT_EQ(pila.count(), 1);
    EXPECT_EQ(pila.undoText().toStdString(), "mover GUA " + profe);
    const std::string despues = ComponeArchivoHorario();
    ASSERT_NE(despues, antes);

    Historia().Deshacer();
    EXPECT_TRUE(ComponeArchivoHorario() == antes) << "the undone timetable differs";
    EXPECT_EQ(Posiciones(), posiciones);
    EXPECT_EQ(gSesiones[s].posicion, desde);
    Historia().Rehacer();
    EXPECT_TRUE(ComponeArchivoHorario() == despues) << "the redone timetable differs";
    Historia().Deshacer();  // the school as it was for the next case
    VuelveALaRejilla();
  }
}

TEST_F(DeshacerMarcoTest, PonerDesdeElPanelConOtroProfesorEsUnPasoQueSeDeshaceByteAByte) {
  const int s = MuestraUnaGuardia();
  ASSERT_GE(s, 0);
  const int posicion = gSesiones[s].posicion;
  QTest::mouseClick(rejilla_->viewport(), Qt::LeftButton, {}, velmarin::test::Centro(posicion, *rejilla_));
  QApplication::processEvents();
  auto* panel = qobject_cast<TFormInfoSesion*>(FormInfoSesion.data());
  ASSERT_NE(panel, nullptr);
  int otra = -1;  // another teacher's session at that hour: the reassigned ring needs the review
  for (int x = 0; x <= gUltimaSesion && otra < 0; ++x)
    if (gSesiones[x].posicion == posicion && gSesiones[x].profe != gSesiones[s].profe && EsMiembroReal(gSesiones[x]))
      otra = x;
  ASSERT_GE(otra, 0);
  const int otroProfe = gSesiones[otra].profe;
  QApplication::processEvents();
  Historia().Reinicia();
  const std::string antes = ComponeArchivoHorario();
  const auto posiciones = Posiciones();

  panel->wwDBLookupComboDlgProfesLib->setTexto(QString::fromLatin1(TextoCampo(gProfes[otroProfe].ABREV).data()));
  QPointer<QTimer> revision = PulsaCuandoAparezca("BPoner");
  QTest::mouseClick(panel->BPoner, Qt::LeftButton);  // the planner's click, as the history sees it
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_FALSE(revision) << "the review asked";
  Olvida(revision);
  EXPECT_EQ(gSesiones[s].posicion, posicion);
  EXPECT_EQ(gSesiones[s].profeReasig, otroProfe);

  EXPECT_EQ(Historia().Pila().count(), 1);
  Historia().Deshacer();
  EXPECT_TRUE(ComponeArchivoHorario() == antes) << "the undone timetable differs";
  EXPECT_EQ(Posiciones(), posiciones);
  EXPECT_EQ(gSesiones[s].profeReasig, kVacio);
}

}  // namespace
