// Palvex as the planner starts it, on a real X server (Xvfb): the example
// school opened and placed whole, then "&Parámetros generales" › "Cambiar la
// estructura del horario" inserts an hour before hour 3 keeping the
// solution; with "Usar Vista Pr/Gr/As" ticked a line is dragged on the
// cross table. The structure dialog and the cross table are left as
// pictures (CAPTURA_ESTRUCTURA, CAPTURA_PGA) for a person to look at.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "dataentry/marcodatos.h"
#include "dataentry/pagina_pga.h"
#include "engine/modelo.h"
#include "marco_xvfb_soporte.h"
#include "palvex_xvfb.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"

namespace {

namespace fs = std::filesystem;
using velmarin::test::Item;

constexpr int kEsperaMs = 5000;
using EstructuraXvfb = velmarin::test::CarpetaPrograma;

int Colocadas() {
  int n = 0;
  for (int i = 0; i <= gUltimaSesion; ++i) n += gSesiones[i].linea != kVacio && gSesiones[i].posicion >= 0;
  return n;
}

using velmarin::test::Modal;

// "&Parámetros generales" › structure › hour 3 › "Insertar ", with the
// structure dialog's picture taken first.
void InsertaHoraTres() {
  EXPECT_TRUE(velmarin::test::InsertaHora(2, [](QDialog& estructura) {
    const QImage imagen = estructura.screen()->grabWindow(estructura.winId()).toImage();
    EXPECT_TRUE(imagen.save(QStringLiteral(CAPTURA_ESTRUCTURA)));
  }));
}

void UsaVistaPrGrAs() {
  QTimer::singleShot(0, [] {
    QDialog* parametros = Modal("FormParaGen");
    ASSERT_NE(parametros, nullptr);
    auto* casilla = parametros->findChild<QCheckBox*>("CBPrGrAs");
    if (!casilla->isChecked()) casilla->click();
    QTest::mouseClick(parametros->findChild<QPushButton*>("BOK"), Qt::LeftButton);
  });
  Item("MParametrosGenerales")->trigger();
}

void Planifica(const fs::path& ejemplo, platform::RecordingUi& ui) {
  ASSERT_NO_FATAL_FAILURE(velmarin::test::AbreEjemplo(ejemplo, kEsperaMs, velmarin::test::Abierto::MarcoDatosVisible));
  velmarin::test::GeneraTodasLasSesiones(ui);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());

  const int horas = gHorasDia;
  const int colocadas = Colocadas();
  InsertaHoraTres();
  EXPECT_EQ(gHorasDia, horas + 1);
  EXPECT_EQ(Colocadas(), colocadas) << "the solution is kept";
  EXPECT_EQ(gHaySolucion, 1);

  UsaVistaPrGrAs();
  ASSERT_EQ(gVistaPrGrAs, 1);
  ASSERT_TRUE(QTest::qWaitFor([] { return MarcoDatos && MarcoDatos->isVisible(); }, kEsperaMs));
  velmarin::test::MuestraPagina(*MarcoDatos, "TabPGA");
  auto* pagina = MarcoDatos->findChild<dataentry::PaginaPGA*>("TabPGA");
  auto* tabla = MarcoDatos->findChild<QTableView*>("OvcTablePGA");
  ASSERT_NE(pagina, nullptr);
  ASSERT_NE(tabla, nullptr);
  const int linea = pagina->LineaCeldaPGA(1, 1);
  ASSERT_NE(linea, kVacio);
  const auto centro = [tabla](int f, int c) { return tabla->visualRect(tabla->model()->index(f, c)).center(); };
  QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, centro(1, 1));
  QTest::mousePress(tabla->viewport(), Qt::LeftButton, {}, centro(1, 1));
  QTest::mouseRelease(tabla->viewport(), Qt::LeftButton, {}, centro(2, 2));
  EXPECT_EQ(pagina->LineaCeldaPGA(2, 2), linea);
  EXPECT_EQ(gLineas[linea].PROF, pagina->Cruce().CabeceraFila(2));
  QApplication::processEvents();
  const QImage imagen = MainForm->screen()->grabWindow(MainForm->winId()).toImage();
  EXPECT_TRUE(imagen.save(QStringLiteral(CAPTURA_PGA)));
}

TEST_F(EstructuraXvfb, InsertarUnaHoraConservaLaSolucionYSeArrastraEnPrGrAs) {
  const fs::path ejemplo = carpeta_ / "EJEMPLO.DAT";
  ASSERT_TRUE(fs::exists(ejemplo));
  QTimer::singleShot(0, [this, ejemplo] {
    Planifica(ejemplo, ui_);
    for (int i = 0; i < 4; ++i) ui_.queueAnswer(platform::Answer::No);  // the close asks to save: no
    if (MainForm && MainForm->isVisible()) MainForm->close();
  });
  EXPECT_EQ(EjecutaPalvex(&ui_), 0);
}

}  // namespace
