// Palvex on a real X server (Xvfb) as the planner edits a timetable by hand:
// the example school opened and generated, a session selected with the
// mouse and fixed from the grid's popup menu, another fixed from the tool
// strip's "Fijar sesión", and a session dragged onto a cell of the same
// teacher, which asks for the change review, answered "&Poner". The
// selection with its popup and the review are left as pictures.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "engine/anillos.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "fixtures/verificador.h"
#include "palvex_xvfb.h"
#include "platform/ui/recordingui.h"
#include "rejilla_xvfb.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/paneles.h"
#include "solutions/drawgrid.h"
#include "solutions/marcosoluc.h"
#include "solutions/pintura.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEsperaMs = 5000;

using EdicionXvfb = velmarin::test::CarpetaPrograma;
using velmarin::test::Captura;
using velmarin::test::RecorreEjemplo;
using velmarin::test::Item;
using velmarin::test::MuestraPagina;
using velmarin::test::AnilloDeUnaLinea;
using velmarin::test::Centro;
using velmarin::test::Clic;
using velmarin::test::EnPantalla;
using velmarin::test::Marco;
using velmarin::test::Rejilla;

// The placed rings of the teacher shown that are sessions of one line and
// of one length, in index order: the length most of them have.
std::vector<int> SesionesDelProfe() {
  std::vector<int> s[kRanurasMax];
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& x = gSesiones[i];
    if (x.posicion >= 0 && x.profe == Marco().EntidadActual && x.desplSegmento == 0 && x.desplBloque == 0 &&
        PrimeraSesionAnillo(i) == i && AnilloDeUnaLinea(i) && x.segmentos > 0 && x.segmentos < kRanurasMax &&
        EnPantalla(x.posicion))
      s[x.segmentos].push_back(i);
  }
  return *std::max_element(std::begin(s), std::end(s), [](const auto& a, const auto& b) { return a.size() < b.size(); });
}

// Shows the first teacher with at least three such rings.
bool MuestraUnProfe() {
  for (int p = 0; p < gNumProfes; ++p) {
    Marco().LocalizaEntidad(EntidadSincro::Profe, std::string(TextoCampo(gProfes[p].ABREV)));
    QApplication::processEvents();
    if (Marco().EntidadActual == p && SesionesDelProfe().size() >= 4) return true;
  }
  return false;
}

void Edita(const fs::path& ejemplo, platform::RecordingUi& ui) {
  ASSERT_NO_FATAL_FAILURE(velmarin::test::AbreEjemplo(ejemplo, kEsperaMs));
  velmarin::test::GeneraTodasLasSesiones(ui);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  MuestraPagina(Marco(), "TabProfe");
  MainForm->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm));
  // The planner clicks into the grid: the frame takes over the tool strip.
  Rejilla().setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([] { return MainForm->Paneles().PanelSBSoluc->isVisible(); }, kEsperaMs));
  ASSERT_TRUE(MuestraUnProfe());
  std::vector<int> sesiones = SesionesDelProfe();

  // The popup menu on a selected session: "&Fijar".
  const int primera = sesiones[0];
  Clic(gSesiones[primera].posicion);
  Clic(gSesiones[primera].posicion, Qt::RightButton);
  {
    // The right button's context-menu request, as the window system sends it.
    QWidget* vista = Rejilla().viewport();
    const QPoint punto = Centro(gSesiones[primera].posicion);
    QContextMenuEvent evento(QContextMenuEvent::Mouse, punto, vista->mapToGlobal(punto));
    QApplication::sendEvent(vista, &evento);
  }
  QMenu* menu = Marco().findChild<QMenu*>("PopupMenuSol");
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, kEsperaMs));
  Captura(*MainForm, CAPTURA_SELECCION);
  QAction* fijar = Marco().findChild<QAction*>("MFijar");
  int disparos = 0;
  QObject::connect(fijar, &QAction::triggered, [&] { ++disparos; });
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(fijar).center());
  ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, kEsperaMs));
  EXPECT_EQ(disparos, 1);
  EXPECT_EQ(gSesiones[primera].flags & TSesion::kFijada, TSesion::kFijada);

  // The tool strip's "Fijar sesión" on another one.
  const int segunda = sesiones[1];
  Clic(gSesiones[segunda].posicion);
  QAbstractButton* boton = MainForm->Paneles().Boton("SpeedButtonFijar");
  ASSERT_NE(boton, nullptr);
  ASSERT_TRUE(boton->isVisible());
  boton->click();
  EXPECT_EQ(gSesiones[segunda].flags & TSesion::kFijada, TSesion::kFijada);

  // The third dragged onto a cell of the fourth (or the second, unfixed again):
  // the teacher is busy there, so the review asks.
  const int tercera = sesiones[2];
  const int destino = sesiones[3];
  const int haciaPosicion = gSesiones[destino].posicion;
  bool revisada = false;
  auto* reloj = new QTimer(qApp);
  reloj->setInterval(50);
  QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, &revisada] {
    QWidget* dialogo = QApplication::activeModalWidget();
    auto* poner = dialogo ? dialogo->findChild<QPushButton*>("BPoner") : nullptr;
    if (!poner || !poner->isVisible()) return;
    reloj->stop();
    reloj->deleteLater();
    Captura(*dialogo, CAPTURA_REVISION);
    revisada = true;
    poner->click();
  });
  reloj->start();
  QWidget* vista = Rejilla().viewport();
  QTest::mousePress(vista, Qt::LeftButton, {}, Centro(gSesiones[tercera].posicion));
  QTest::mouseMove(vista, Centro(haciaPosicion));
  QTest::mouseRelease(vista, Qt::LeftButton, {}, Centro(haciaPosicion));
  QApplication::processEvents();
  EXPECT_TRUE(revisada);
  EXPECT_EQ(gSesiones[tercera].posicion, haciaPosicion);
  EXPECT_EQ(gSesiones[destino].posicion, -1) << "displaced";
  // No double booking and nothing half placed; a hand placement may break
  // a prohibition after the review.
  velmarin::test::EsperaSinChoques();
  Captura(*MainForm, CAPTURA_SOLTADA);
}

TEST_F(EdicionXvfb, FijarYArrastrarConRevision) {
  EXPECT_EQ(RecorreEjemplo(carpeta_, ui_, [this](const fs::path& ejemplo) { Edita(ejemplo, ui_); }), 0);
}

}  // namespace
