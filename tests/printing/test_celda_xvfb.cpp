// The cell designer in Palvex on a real X server (Xvfb), in a program folder
// made as scripts/run makes it, as a planner reaches it: the example school
// opened and generated, one teacher shown, then one room; the designer
// opened with the tool strip's "Configurar celda", the large model chosen
// and accepted. The room grid is laid out again with the wider cells, and
// the layout is in the timetable's settings file when read back. The
// designer and the grid are left as pictures for a person to look at.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <array>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "engine/modelo.h"
#include "palvex_xvfb.h"
#include "platform/binio/recordio.h"
#include "shell/config/configuracion.h"
#include "shell/config/formato_impresion.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/paneles.h"
#include "solutions/drawgrid.h"

namespace {

namespace fs = std::filesystem;
using velmarin::test::Captura;
using velmarin::test::Item;
using velmarin::test::MuestraPagina;
using velmarin::test::RecorreEjemplo;

class CeldaXvfb : public velmarin::test::CarpetaPrograma {};

std::string Bytes(const TFormatoHorario& f) {
  platform::RecordWriter w;
  SalvarFormatoHorario(w, f);
  return w.data();
}

// What the planner sees and does in the designer, once it is up.
struct EnDisenador {
  QString titulo;
  QSize banda;
  int textos = 0;  // elements on the band
  bool hecho = false;
};

void EligeModeloGrande(EnDisenador& visto) {
  auto* reloj = new QTimer(qApp);
  reloj->setInterval(50);
  QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, &visto] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != "FormConfCelda" || !modal->isVisible()) return;
    reloj->stop();
    reloj->deleteLater();
    visto.titulo = modal->windowTitle();
    modal->findChild<QPushButton*>("BDefecto2")->click();
    QWidget* banda = modal->findChild<QWidget*>("PanelCelda");
    visto.banda = banda->size();
    for (QLabel* l : banda->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) visto.textos += l->isVisible();
    Captura(*modal, CAPTURA_CELDA);
    modal->findChild<QPushButton*>("BOK")->click();
    visto.hecho = true;
  });
  reloj->start();
}

void GeneraYConfiguraLaCeldaDeAula(const fs::path& ejemplo, platform::RecordingUi& ui) {
  velmarin::test::AbreEjemplo(ejemplo);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  velmarin::test::GeneraTodasLasSesiones(ui);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  velmarin::test::ActivaMarco(*MarcoSoluc, MainForm->Paneles().PanelSBSoluc);
  MuestraPagina(*MarcoSoluc, "TabProfe");
  EXPECT_EQ(MarcoSoluc->TTipoVista(), 1) << "one teacher";
  MuestraPagina(*MarcoSoluc, "TabAula");
  auto* rejilla = MarcoSoluc->findChild<TDrawGrid*>("DrawGridAula");
  ASSERT_NE(rejilla, nullptr);
  EXPECT_EQ(rejilla->Geometria().AnchoColumnas.at(1), 136 + 20 - 1) << "the example keeps the small model";

  auto* boton = MainForm->findChild<QAbstractButton*>("SpeedButtonConfCelda");
  ASSERT_NE(boton, nullptr);
  ASSERT_TRUE(boton->isVisible());
  EnDisenador visto;
  EligeModeloGrande(visto);
  boton->click();
  ASSERT_TRUE(visto.hecho);
  EXPECT_EQ(visto.titulo, QString::fromUtf8("Configuración de celda de Aula"));
  EXPECT_EQ(visto.banda, QSize(256, 24));
  EXPECT_EQ(visto.textos, 3);

  // The layout, the grid laid out from it, and the picture of the grid.
  const TFormatoHorario& aula = gFormatosHorario[kFormatoAula];
  const std::array<const char*, 3> codigos{"As4", "Pr4", "Gr"};
  const std::array<int, 3> izquierdas{4, 88, 172};
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(aula.CodigosCelda[i], codigos[i]) << i;
    EXPECT_EQ(aula.RectCelda[i].Left, izquierdas[i]) << i;
    EXPECT_EQ(aula.RectCelda[i].Right, izquierdas[i] + 80) << i;
  }
  EXPECT_EQ(aula.AnchoCelda, 256);
  EXPECT_EQ(aula.NumLineas, 2);
  EXPECT_EQ(rejilla->Geometria().AnchoColumnas.at(1), 256 + 20 - 1);
  Captura(*MainForm, CAPTURA_REJILLA);

  // The tool strip's command saved the timetable's settings: read back, the
  // file gives the same layout.
  ASSERT_TRUE(fs::exists(ArchivoConfiguracion(kConfigHorario)));
  const std::string escrito = Bytes(aula);
  FormatoHorarioPorDefecto(gFormatosHorario[kFormatoAula], kDefectoCelda);
  ASSERT_NE(Bytes(aula), escrito);
  LeerConfiguracion(kConfigHorario);
  EXPECT_EQ(Bytes(aula), escrito);
}

TEST_F(CeldaXvfb, ElModeloGrandeDeAulaDesdeLaBarra) {
  EXPECT_EQ(RecorreEjemplo(carpeta_, ui_,
                           [this](const fs::path& ejemplo) { GeneraYConfiguraLaCeldaDeAula(ejemplo, ui_); }),
            0);
}

}  // namespace
