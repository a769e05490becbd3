// Palvex as the planner starts it on a screen of 1600x1200 (Xvfb): the
// example school opened and generated, its window as large as the screen,
// and a group's week looked at before and after "Ajustar a la ventana" in
// the grid's popup menu. The windows are left as pictures for a person to
// look at.
#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <filesystem>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "palvex_xvfb.h"
#include "platform/ui/recordingui.h"
#include "shell/config/formato_impresion.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "solutions/datos/rejilla.h"
#include "solutions/drawgrid.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEsperaMs = 5000;

using AjustarXvfb = velmarin::test::CarpetaPrograma;
using velmarin::test::Captura;
using velmarin::test::GeneraTodasLasSesiones;
using velmarin::test::MuestraPagina;
using velmarin::test::RecorreEjemplo;

// The grid's columns take its client area's width, less than a pixel each
// short of it; its rows its height, unless the layout's rows are already
// taller than the client (the example's half-hour rows in the window's
// lower half), which then keep the layout's size and scroll.
void LlenaSuVentana(const TDrawGrid& rejilla) {
  const TGeometriaRejilla& g = rejilla.Geometria();
  const QSize cliente = rejilla.viewport()->size();
  EXPECT_LE(AnchoTotal(g), cliente.width());
  EXPECT_GT(AnchoTotal(g), cliente.width() - g.Columnas());
  const TFormatoHorario& f = gFormatosHorario[kFormatoGrupo];
  if (g.AltoCelda == f.NumLineas * f.AltoLinea) {
    EXPECT_GT(AltoTotal(g), cliente.height());
    return;
  }
  EXPECT_LE(AltoTotal(g), cliente.height());
  EXPECT_GT(AltoTotal(g), cliente.height() - g.Filas());
}

void GeneraYAjusta(const fs::path& ejemplo, platform::RecordingUi& ui) {
  ASSERT_NO_FATAL_FAILURE(velmarin::test::AbreEjemplo(ejemplo, kEsperaMs));
  GeneraTodasLasSesiones(ui);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ASSERT_NE(MarcoSoluc, nullptr);
  MainForm->setGeometry(MainForm->screen()->availableGeometry());
  QApplication::processEvents();

  MuestraPagina(*MarcoSoluc, "TabGrupo");
  auto* rejilla = MarcoSoluc->findChild<TDrawGrid*>("DrawGridGrup");
  ASSERT_NE(rejilla, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([rejilla] { return rejilla->isVisible(); }, kEsperaMs));
  const int anchoFormato = gFormatosHorario[kFormatoGrupo].AnchoCelda + 20 - 1;
  EXPECT_EQ(rejilla->Geometria().AnchoColumnas.at(1), anchoFormato);
  Captura(*MainForm, CAPTURA_ANTES);

  auto* ajustar = MarcoSoluc->findChild<QAction*>("MAjustarVentana");
  ASSERT_NE(ajustar, nullptr);
  ajustar->trigger();
  QApplication::processEvents();
  EXPECT_GT(rejilla->Geometria().AnchoColumnas.at(1), anchoFormato);
  LlenaSuVentana(*rejilla);
  Captura(*MainForm, CAPTURA_AJUSTADA);

  // The window made smaller, the grid follows it.
  MainForm->resize(1200, 900);
  QApplication::processEvents();
  ASSERT_TRUE(QTest::qWaitFor([rejilla] { return rejilla->viewport()->width() < 1000; }, kEsperaMs));
  LlenaSuVentana(*rejilla);
  ajustar->trigger();
  QApplication::processEvents();
  EXPECT_EQ(rejilla->Geometria().AnchoColumnas.at(1), anchoFormato);
}

TEST_F(AjustarXvfb, UnGrupoAntesYDespuesDeAjustarALaVentana) {
  EXPECT_EQ(RecorreEjemplo(carpeta_, ui_, [this](const fs::path& ejemplo) { GeneraYAjusta(ejemplo, ui_); }), 0);
}

}  // namespace
