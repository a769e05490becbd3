// Palvex on a real X server (Xvfb) as the planner edits one session in the
// modal session editor: the example school opened and generated, a session
// of a connection picked in the teacher grid, the tool strip's "Editar
// sesión" pressed; the editor lists the connection's lines and shows the
// connection grid. It is left as a picture, then closed with "&Cerrar",
// which changes nothing of a placed session.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "engine/anillos.h"
#include "engine/modelo.h"
#include "palvex_xvfb.h"
#include "platform/ui/recordingui.h"
#include "platform/widgets/wwdbgrid.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/paneles.h"
#include "solutions/datos/vista.h"
#include "solutions/dgconex.h"
#include "solutions/drawgrid.h"
#include "solutions/editarsesion.h"
#include "solutions/marcosoluc.h"
#include "solutions/pintura.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEsperaMs = 5000;

using EditorXvfb = velmarin::test::CarpetaPrograma;
using velmarin::test::Captura;
using velmarin::test::Item;
using velmarin::test::MuestraPagina;

TMarcoSoluc& Marco() { return *qobject_cast<TMarcoSoluc*>(MarcoSoluc); }
TDrawGrid& Rejilla() { return *Marco().findChild<TDrawGrid*>("DrawGridProf"); }

// The point to click on the cell of a position, when it is in sight.
std::optional<QPoint> Punto(int posicion) {
  const int porDia = gHorasDia * 2;
  const TGeometriaRejilla& g = Rejilla().Geometria();
  const QRect celda =
      RectCeldaRejilla(g, Rejilla().Ventana(), posicion / porDia + 1, (posicion % porDia - g.K) / g.Paso + 1);
  const QPoint punto(celda.center().x(), celda.top() + celda.height() / 4);
  if (celda.isEmpty() || !Rejilla().viewport()->rect().contains(punto)) return std::nullopt;
  return punto;
}

// A placed first piece of a connection, of the teacher shown, in sight.
int SesionDeConexion() {
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& x = gSesiones[i];
    if (x.posicion >= 0 && x.profe == Marco().EntidadActual && x.NCON >= 1 && x.NCON < gMaxConexiones &&
        x.desplSegmento == 0 && x.marco == gMarcoVisto && Punto(x.posicion))
      return i;
  }
  return -1;
}

int MuestraProfeConConexion() {
  for (int p = 0; p < gNumProfes; ++p) {
    Marco().LocalizaEntidad(EntidadSincro::Profe, std::string(TextoCampo(gProfes[p].ABREV)));
    QApplication::processEvents();
    if (Marco().EntidadActual != p) continue;
    if (const int s = SesionDeConexion(); s >= 0) return s;
  }
  return -1;
}

std::vector<std::array<int, 4>> Estado() {
  std::vector<std::array<int, 4>> e;
  for (int i = 0; i <= gUltimaSesion; ++i)
    e.push_back({gSesiones[i].posicion, gSesiones[i].profeReasig, gSesiones[i].grupoReasig, gSesiones[i].aulaReasig});
  return e;
}

void Edita(const fs::path& ejemplo, platform::RecordingUi& ui) {
  velmarin::test::AbreEjemplo(ejemplo);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  velmarin::test::GeneraTodasLasSesiones(ui);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  MuestraPagina(Marco(), "TabProfe");
  velmarin::test::ActivaMarco(Marco(), MainForm->Paneles().PanelSBSoluc);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const int s = MuestraProfeConConexion();
  ASSERT_GE(s, 0) << "no teacher with a connection in sight";
  QTest::mouseClick(Rejilla().viewport(), Qt::LeftButton, {}, *Punto(gSesiones[s].posicion));
  QApplication::processEvents();
  const auto antes = Estado();
  int lineas = 0;
  for (int l = 0; l < gNumLineas; ++l) lineas += gLineas[l].NCON == gSesiones[s].NCON;

  bool visto = false;
  QTimer::singleShot(100, [&] {
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<TFormEditarSesion1*>(QApplication::activeModalWidget()); },
                                kEsperaMs));
    auto* e = qobject_cast<TFormEditarSesion1*>(QApplication::activeModalWidget());
    visto = true;
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Editar"));
    EXPECT_EQ(e->SesionEditor, s);
    EXPECT_FALSE(Rejilla().isEnabled());
    auto* grid = e->findChild<platform::widgets::wwDBGrid*>("DBGridAsig");
    EXPECT_EQ(grid->tableModel()->table().recordCount(), lineas);
    auto* conex = e->findChild<TDGConex*>("DGConex");
    EXPECT_TRUE(conex->isVisible());
    EXPECT_EQ(conex->Filas(), gConexiones[gSesiones[s].NCON].filas + 1);
    EXPECT_FALSE(e->findChild<QWidget*>("wwDBLookupComboDlgProfesLib")->isEnabled()) << "a placed session";
    e->resize(820, 560);
    Captura(*e, CAPTURA_EDITOR);
    e->findChild<QPushButton*>("BCerrar")->click();
  });
  auto* editar = MainForm->findChild<QWidget*>("SpeedButtonEditar");
  ASSERT_NE(editar, nullptr);
  ASSERT_TRUE(editar->isVisible());
  QTest::mouseClick(editar, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return visto && !QApplication::activeModalWidget(); }, kEsperaMs));
  EXPECT_TRUE(Rejilla().isEnabled());
  EXPECT_EQ(Estado(), antes);
  velmarin::test::EsperaHorarioCompleto();
}

TEST_F(EditorXvfb, EditarSesionDesdeLaRejilla) {
  EXPECT_EQ(velmarin::test::RecorreEjemplo(carpeta_, ui_, [this](const fs::path& ejemplo) { Edita(ejemplo, ui_); }),
            0);
}

}  // namespace
