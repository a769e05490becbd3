// Palvex as the planner starts it, on a real X server (Xvfb): the example
// school opened with nothing placed, a row of "Sin colocar" shown in the
// session panel, every session placed, "Info. prof" looked at, and a
// session of the teacher grid picked and shown in the panel beside it. The
// windows are left as pictures for a person to look at.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "database/datamod.h"
#include "engine/modelo.h"
#include "palvex_xvfb.h"
#include "platform/ui/recordingui.h"
#include "resumen_esperado.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/paneles.h"
#include "solutions/datos/vista.h"
#include "solutions/drawgrid.h"
#include "solutions/infosesion.h"
#include "solutions/marcosoluc.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEsperaMs = 5000;

using PanelXvfb = velmarin::test::CarpetaPrograma;
using velmarin::test::RecorreEjemplo;
using velmarin::test::Captura;
using velmarin::test::Item;
using velmarin::test::MuestraPagina;
using velmarin::test::GeneraTodasLasSesiones;

TFormInfoSesion* Panel() { return qobject_cast<TFormInfoSesion*>(FormInfoSesion.data()); }

// Presses a cell of the teacher grid that holds a placed session.
int PulsaSesionDelProfe(TMarcoSoluc& marco) {
  auto* rejilla = marco.findChild<TDrawGrid*>("DrawGridProf");
  if (!rejilla) return -1;
  for (int s = 0; s <= gUltimaSesion; ++s) {
    const TSesion& x = gSesiones[s];
    if (x.posicion < 0 || x.profe != marco.EntidadActual || x.desplSegmento != 0 || x.marco != gMarcoVisto) continue;
    const int porDia = gHorasDia * 2;
    const TGeometriaRejilla& g = rejilla->Geometria();
    const int fila = (x.posicion % porDia - g.K) / g.Paso + 1;
    const QRect celda = RectCeldaRejilla(g, rejilla->Ventana(), x.posicion / porDia + 1, fila);
    const QPoint punto(celda.center().x(), celda.top() + celda.height() / 4);
    if (!rejilla->viewport()->rect().contains(punto)) continue;  // scrolled out of sight
    QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {}, punto);
    return s;
  }
  return -1;
}

void Recorre(const fs::path& ejemplo, platform::RecordingUi& ui) {
  ASSERT_NO_FATAL_FAILURE(velmarin::test::AbreEjemplo(ejemplo, kEsperaMs));
  auto* marco = dynamic_cast<TMarcoSoluc*>(MarcoSoluc);
  ASSERT_NE(marco, nullptr);
  // The planner drags the side panel open, as the program starts with it
  // closed.
  constexpr int kAnchoPanel = 340;
  MainForm->Paneles().FijaAnchoPanelInfo(kAnchoPanel);

  // A row of "Sin colocar": the panel shows its session, not placed.
  MuestraPagina(*marco, "TabSinColocar");
  DataMod->TablaSinColocar.goToRow(2);
  const int fila = DataMod->TablaSinColocar.record().asInteger("POSICION");
  ASSERT_TRUE(QTest::qWaitFor([] { return Panel() && Panel()->isVisible(); }, kEsperaMs));
  EXPECT_EQ(gSesionEditada, fila);
  EXPECT_EQ(Panel()->labdh->text(), QStringLiteral("Sin colocar"));
  Captura(*MainForm, CAPTURA_PANEL_LISTA);

  // Everything placed; the teachers' information, then the teacher grid.
  GeneraTodasLasSesiones(ui);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  MuestraPagina(*marco, "TabOtros");
  MuestraPagina(*marco, "TabInfHorProf", "PageControlOtros");
  EXPECT_GT(DataMod->TablaInfoProf.recordCount(), 0);
  Captura(*MainForm, CAPTURA_INFO_PROF);
  MuestraPagina(*marco, "TabProfe");
  QTest::qWait(200);
  const int s = PulsaSesionDelProfe(*marco);
  ASSERT_GE(s, 0);
  QApplication::processEvents();
  ASSERT_TRUE(QTest::qWaitFor([] { return Panel() && Panel()->isVisible(); }, kEsperaMs));
  EXPECT_EQ(gSesionEditada, s) << "position " << gSesiones[s].posicion << " teacher " << marco->EntidadActual;
  EXPECT_TRUE(Panel()->labdh->text().startsWith(QStringLiteral("Día")));
  ASSERT_EQ(gDosMarcos, 0);
  EXPECT_EQ(Panel()->labHoras->text().toStdString(),
            resumen_esperado::ResumenProfe(marco->EntidadActual).toStdString());
  QTest::qWait(200);
  Captura(*MainForm, CAPTURA_PANEL_REJILLA);
}

TEST_F(PanelXvfb, SinColocarInfoProfYElPanelDeSesion) {
  EXPECT_EQ(RecorreEjemplo(carpeta_, ui_, [this](const fs::path& ejemplo) { Recorre(ejemplo, ui_); }), 0);
}

}  // namespace
