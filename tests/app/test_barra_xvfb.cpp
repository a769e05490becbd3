// Palvex on a real X server (Xvfb) with a home folder of its own, at the
// screen size and scale factor of the ctest entry: the example school
// opened, the tool strip with the data frame in charge and with a solution
// frame in charge. Each time every button shows its picture whole inside the
// strip, the strip lies inside the window and the window on the screen, and
// no text of the strip is cut. The two strips are left as one picture (the
// file CAPTURA_BARRA of the environment); where CAPTURA_PANEL is set, the
// session panel of a row of "Sin colocar" too, each of its texts whole; where
// PAGINAS_DATOS is set, the entity pages and the PGA page of the data frame.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "database/datamod.h"
#include "engine/modelo.h"
#include "palvex_xvfb.h"
#include "shell/barras.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/paneles.h"
#include "textos_caben.h"

namespace {

namespace fs = std::filesystem;
using velmarin::test::TextosCortados;

constexpr int kEsperaMs = 5000;
// Buttons the strip shows: PanelSBAbrir and PanelSBGuardar with the data
// panel, or with the solution panel on a teacher's page (all of its own).
constexpr int kBotonesConDatos = 2 + 8 + 5;
constexpr int kBotonesConSolucion = 2 + 8 + 13;

class BarraXvfb : public velmarin::test::CarpetaPrograma {
 protected:
  velmarin::test::CasaPropia casa_{carpeta_ / "casa"};
};

QString Entorno(const char* variable) { return qEnvironmentVariable(variable); }

// What of the strip is out of sight or cut, described; empty when all of it
// shows whole. Counts the buttons that show.
std::vector<std::string> FaltasDeLaBarra(int& botones) {
  std::vector<std::string> faltas;
  TPaneles& p = MainForm->Paneles();
  QWidget& barra = *p.SpeedBarInicio;
  const QRect enVentana(barra.mapTo(MainForm, QPoint(0, 0)), barra.size());
  if (!MainForm->rect().contains(enVentana)) faltas.push_back("SpeedBarInicio fuera de la ventana");
  const QRect pantalla = MainForm->screen()->geometry();
  const QRect marco = MainForm->frameGeometry();
  if (!pantalla.contains(marco))
    faltas.push_back(QStringLiteral("la ventana %1x%2 en %3,%4 sale de la pantalla %5x%6")
                         .arg(marco.width())
                         .arg(marco.height())
                         .arg(marco.x())
                         .arg(marco.y())
                         .arg(pantalla.width())
                         .arg(pantalla.height())
                         .toStdString());
  botones = 0;
  for (const DefBoton& def : BotonesBarra()) {
    QAbstractButton* boton = p.Boton(QString::fromUtf8(def.nombre));
    if (!boton || !boton->isVisibleTo(MainForm)) continue;
    ++botones;
    const QRect rect(boton->mapTo(&barra, QPoint(0, 0)), boton->size());
    if (!barra.rect().contains(rect)) faltas.push_back(std::string(def.nombre) + " sale de la barra");
    if (boton->icon().isNull()) faltas.push_back(std::string(def.nombre) + " sin icono");
  }
  for (const std::string& cortado : TextosCortados(barra)) faltas.push_back(cortado);
  return faltas;
}

// The window's top down to the strip's bottom, as the screen shows it.
QImage FotoDeLaBarra() {
  QTest::qWait(velmarin::test::kEsperaPintadoMs);
  QWidget& barra = *MainForm->Paneles().SpeedBarInicio;
  const int alto = barra.mapTo(MainForm, QPoint(0, barra.height())).y();
  return MainForm->screen()->grabWindow(MainForm->winId(), 0, 0, MainForm->width(), alto).toImage();
}

// The pictures one below the other, pixel for pixel as the screen shows
// them (a grab at a scale factor says so, and a painter would shrink it).
QImage Apila(QImage arriba, QImage abajo) {
  for (QImage* foto : {&arriba, &abajo}) foto->setDevicePixelRatio(1);
  QImage junta(std::max(arriba.width(), abajo.width()), arriba.height() + abajo.height(), QImage::Format_RGB32);
  junta.fill(Qt::white);
  QPainter pintor(&junta);
  pintor.drawImage(0, 0, arriba);
  pintor.drawImage(0, arriba.height(), abajo);
  return junta;
}

void MiraLaBarra(QWidget& marco, QWidget* panel, int esperados, QImage& foto) {
  ASSERT_NO_FATAL_FAILURE(velmarin::test::ActivaMarco(marco, panel, kEsperaMs));
  QApplication::processEvents();
  int botones = 0;
  EXPECT_EQ(FaltasDeLaBarra(botones), std::vector<std::string>());
  EXPECT_EQ(botones, esperados);
  foto = FotoDeLaBarra();
  ASSERT_FALSE(foto.isNull());
}

// The entity pages and the PGA page of the data frame, beside the side
// panel as the program opens it, cut none of their texts: their sort rows,
// additions ("Añadir profesores (desde plantilla)") and row and column
// buttons.
void MiraLasPaginasDeDatos() {
  std::vector<std::string> cortados;
  for (const char* pagina : {"TabProfes", "TabGrupos", "TabAulas", "TabPGA"}) {
    velmarin::test::MuestraPagina(*MarcoDatos, pagina);
    for (const std::string& c : TextosCortados(*MarcoDatos)) cortados.push_back(std::string(pagina) + ": " + c);
  }
  velmarin::test::MuestraPagina(*MarcoDatos, "TabNomAsg");
  EXPECT_EQ(cortados, std::vector<std::string>());
}

void MiraElPanel(QWidget& marco, const QString& archivo) {
  velmarin::test::MuestraPagina(marco, "TabSinColocar");
  DataMod->TablaSinColocar.goToRow(2);
  ASSERT_TRUE(QTest::qWaitFor([] { return FormInfoSesion && FormInfoSesion->isVisible(); }, kEsperaMs));
  QApplication::processEvents();
  EXPECT_EQ(TextosCortados(*FormInfoSesion), std::vector<std::string>());
  QTest::qWait(velmarin::test::kEsperaPintadoMs);
  velmarin::test::Captura(*MainForm, archivo.toUtf8().constData());
}

void Recorre(const fs::path& ejemplo) {
  ASSERT_NO_FATAL_FAILURE(velmarin::test::AbreEjemplo(ejemplo, kEsperaMs));
  QWidget* soluc = MarcoSoluc;
  ASSERT_NE(soluc, nullptr);
  TPaneles& p = MainForm->Paneles();
  QImage conDatos, conSolucion;
  ASSERT_NO_FATAL_FAILURE(MiraLaBarra(*MarcoDatos, p.PanelSBDatos, kBotonesConDatos, conDatos));
  // The pages need the height of a screen 1024 pixels high: at a scale
  // factor (720 pixels to the program) the entries leave it out.
  if (!Entorno("PAGINAS_DATOS").isEmpty()) MiraLasPaginasDeDatos();
  velmarin::test::MuestraPagina(*soluc, "TabProfe");
  ASSERT_NO_FATAL_FAILURE(MiraLaBarra(*soluc, p.PanelSBSoluc, kBotonesConSolucion, conSolucion));
  const QString archivo = Entorno("CAPTURA_BARRA");
  ASSERT_FALSE(archivo.isEmpty());
  EXPECT_TRUE(Apila(conDatos, conSolucion).save(archivo)) << archivo.toStdString();
  if (const QString panel = Entorno("CAPTURA_PANEL"); !panel.isEmpty()) MiraElPanel(*soluc, panel);
}

TEST_F(BarraXvfb, CadaBotonEnteroConSuIconoConDatosYConSolucion) {
  EXPECT_EQ(velmarin::test::RecorreEjemplo(carpeta_, ui_, [](const fs::path& ejemplo) { Recorre(ejemplo); }), 0);
}

}  // namespace
