// Palvex as the planner starts it, on a real X server: the example school
// opened, the preferences window beside Profes. with a cell typed, the
// colour picker from Nombres de asig, the distribution window of a flexible
// connection from Conex., and the teachers' preference summary. Each is left
// as a picture in the build folder for a person to look at.
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "database/datamod.h"
#include "dialogs/datos/portapapeles_pref.h"
#include "dialogs/datos/preferencias.h"
#include "dialogs/formpref.h"
#include "engine/busqueda.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "palvex_xvfb.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"

namespace {

namespace fs = std::filesystem;
using velmarin::test::MuestraPagina;

// Everything here runs as one test inside the program's own event loop: a zero timer queued before
// EjecutaPalvex fires once events are processed, opens the example and calls the Mira* steps in
// turn. The steps share the global windows and the school in memory, so their order matters. The
// clipboard step copies the cell typed by the preferences step, and the summary step expects the
// preferences window to have gone. A failed ASSERT leaves only the function or lambda it stands
// in, so later steps still run.
constexpr int kEsperaMs = 5000;

// Takes the pixels from the screen rather than rendering the widget, which is why a real X server
// is needed. Pending events are processed first so that queued repaints are in the picture.
void Foto(QWidget& ventana, const char* archivo) {
  QApplication::processEvents();
  const QImage imagen = ventana.screen()->grabWindow(ventana.winId()).toImage();
  EXPECT_TRUE(imagen.save(QString::fromUtf8(archivo))) << archivo;
}

void MiraPreferencias() {
  MuestraPagina(*MarcoDatos, "TabProfes");
  // The '*' row comes first; the navigator goes on to a teacher.
  QTest::mouseClick(MarcoDatos->findChild<QToolButton*>("wwDBNavigator1Next"), Qt::LeftButton);
  ASSERT_NE(FormPref.data(), nullptr);
  ASSERT_TRUE(QTest::qWaitFor([] { return FormPref->isVisible(); }, kEsperaMs));
  EXPECT_TRUE(FormPref->findChild<QWidget*>("Draw3DProf2")->isVisible());
  auto* rejilla = FormPref->findChild<QTableView*>("gridPrefProf");
  rejilla->setFocus();
  // Cell (1, 2) is used again by MiraPortapapelesYAsistente, which looks for this 'x' in the
  // teachers it pastes into.
  rejilla->setCurrentIndex(rejilla->model()->index(1, 2));
  QTest::keyClick(rejilla, Qt::Key_X);
  EXPECT_EQ(rejilla->model()->index(1, 2).data().toString(), QStringLiteral("x"));
  // The lines grid focused on its first line: the four panels.
  auto* lineas = MarcoDatos->findChild<QTableView*>("DBGridAsigProf");
  const QModelIndex linea = lineas->model()->index(1, 4);
  // visualRect gives viewport coordinates, so the cell has to be scrolled into view before its
  // centre can be clicked.
  lineas->scrollTo(linea);
  QTest::mouseClick(lineas->viewport(), Qt::LeftButton, {}, lineas->visualRect(linea).center());
  QApplication::processEvents();
  EXPECT_TRUE(FormPref->findChild<QWidget*>("Draw3DAsig2")->isVisible());
  EXPECT_TRUE(FormPref->findChild<QWidget*>("Draw3DGrup2")->isVisible());
  Foto(*MainForm, CAPTURA_PREF);
}

// The teacher's grid copied into two other teachers picked from the list,
// then the wizard open beside the window with an item added.
void PulsaEnRejilla(QTableView* rejilla) {
  // Keyboard focus on a real display depends on the active window, so the main window is brought
  // back to the front before the click.
  MainForm->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(MainForm));
  const QModelIndex celda = rejilla->model()->index(0, 0);
  QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {}, rejilla->visualRect(celda).center());
  QApplication::processEvents();
}

// Depends on MiraPreferencias having left FormPref open with an 'x' in cell (1, 2). The paste is
// checked in gProfes, not just in the widgets.
void MiraPortapapelesYAsistente() {
  auto* rejilla = FormPref->findChild<QTableView*>("gridPrefProf");
  PulsaEnRejilla(rejilla);
  auto* pegarEn = FormPref->findChild<QPushButton*>("BPegarEn");
  FormPref->findChild<QPushButton*>("BCopiar")->click();
  ASSERT_TRUE(pegarEn->isEnabled());
  std::vector<std::string> elegidos;
  // The click on BPegarEn returns only when its modal list closes, so the choice is queued
  // beforehand and runs in the dialog's nested event loop. The same pattern serves the wizard and
  // the colour picker below.
  QTimer::singleShot(0, [&elegidos] {
    auto* lista = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->objectName(), QStringLiteral("wwLookupDialogProfes"));
    auto* filas = lista->findChild<QTableWidget*>("ListaBusqueda");
    ASSERT_GE(filas->rowCount(), 4);
    for (int f : {2, 3}) {
      filas->selectRow(f);
      elegidos.push_back(filas->item(f, 0)->text().toStdString());
    }
    lista->accept();
  });
  pegarEn->click();
  // Also fails if the list never opened, since the queued lambda is what fills elegidos.
  ASSERT_EQ(elegidos.size(), 2u);
  for (const std::string& abrev : elegidos) {
    const int i = BuscaEntidad(gProfes, gNumProfes, abrev.c_str(), -1);
    // The index is checked before it is used on gProfes.
    ASSERT_LT(i, kIndeterminado) << abrev;
    EXPECT_EQ(gProfes[i].cuadro[IndiceCelda(1, 2)], 'x') << abrev;
  }
  PulsaEnRejilla(rejilla);
  bool visto = false;
  QTimer::singleShot(0, [&visto] {
    auto* asistente = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(asistente, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(asistente));
    asistente->findChild<QCheckBox*>("CBLunes")->click();
    asistente->findChild<QPushButton*>("BAnadir")->click();
    QApplication::processEvents();
    // Window 0 is the whole screen, so the picture holds the wizard together with the windows
    // beside it. Foto would take a single window.
    const QImage pantalla = asistente->screen()->grabWindow(0).toImage();
    EXPECT_TRUE(pantalla.save(QStringLiteral(CAPTURA_ASISTENTE)));
    // Set only after the assertions above have passed, so the check after the click tells a wizard
    // that was really driven from one that never appeared.
    visto = true;
    asistente->findChild<QPushButton*>("BOK")->click();
  });
  FormPref->findChild<QPushButton*>("BAsistente")->click();
  EXPECT_TRUE(visto);
  EXPECT_NE(FormPref->findChild<QPlainTextEdit*>("EditPrefProf")->toPlainText().indexOf(QStringLiteral("Lx(0,")), -1);
}

void MiraSelectorDeColor() {
  MuestraPagina(*MarcoDatos, "TabNomAsg");
  ASSERT_NE(FormColorNomAsg.data(), nullptr);
  EXPECT_TRUE(FormColorNomAsg->isVisible());
  bool visto = false;
  QTimer::singleShot(0, [&visto] {
    auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialogo, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
    Foto(*dialogo, CAPTURA_COLOR);
    visto = true;
    // Cancelling ends the modal loop, which lets the click on BColorAsig return.
    dialogo->findChild<QPushButton*>("BCancelar")->click();
  });
  FormColorNomAsg->findChild<QPushButton*>("BColorAsig")->click();
  EXPECT_TRUE(visto);
}

// The example school's first connection made flexible, its lines on levels,
// and its row in conex.dbf.
int ConexionFlexible() {
  // n stays kVacio until a line with a connection turns up, and then fixes which connection is
  // converted. With NCON 5, 7, 5 on three lines, the first and third get NCONFLEX 5 and levels 1
  // and 2, and the second is left alone. Without any connection kVacio is returned.
  int n = kVacio, nivel = 0;
  for (int i = 0; i < gNumLineas; ++i) {
    TLineaAsig* l = DameLinea(i);
    if (l->ID == kVacio || l->NCON == kVacio) continue;
    if (n == kVacio) n = l->NCON;
    if (l->NCON != n) continue;
    l->NCONFLEX = l->NCON;
    // Cleared only after its value has been copied to NCONFLEX; the line then counts as flexible
    // and no longer as fixed.
    l->NCON = kVacio;
    l->NIVELCON = static_cast<std::int16_t>(++nivel);
    // The connection's sessions start as the line's own, or as "11" when it has none. snprintf
    // keeps the text within the field and terminated.
    std::snprintf(l->SESICON, sizeof l->SESICON, "%s", l->SESI[0] ? l->SESI : "11");
  }
  return n;
}

// The model is changed and its keys assigned again before the page is shown, and the table row is
// posted first too, so the page opens on a connection that is already flexible.
void MiraDistribucion() {
  const int n = ConexionFlexible();
  ASSERT_NE(n, kVacio) << "the example school has a connection";
  gConexFlex = 1;
  ASSERT_EQ(AsignaClav(), 1);
  platform::dbase::Table& conex = DataMod->TablaConex;
  if (!conex.active()) conex.open();
  ASSERT_TRUE(conex.append());
  // The row is tied to the connection by its number written as text.
  conex.field("ABREV").setString(std::to_string(n));
  conex.field("COLORFONDO").setString("12632256");
  ASSERT_TRUE(conex.post());
  MuestraPagina(*MarcoDatos, "TabConex");
  ASSERT_NE(FormDistriConex.data(), nullptr);
  EXPECT_TRUE(FormDistriConex->isVisible());
  EXPECT_EQ(MarcoDatos->findChild<QLabel*>("LFlex")->text(), QStringLiteral("Flexible"));
  EXPECT_TRUE(FormDistriConex->findChild<QWidget*>("BOtra2")->isVisible());
  FormDistriConex->findChild<QPushButton*>("BOtra2")->click();
  Foto(*MainForm, CAPTURA_DISTRI);
}

void MiraResumen() {
  MuestraPagina(*MarcoDatos, "TabResPref");
  EXPECT_FALSE(FormPref->isVisible());
  MarcoDatos->findChild<QPushButton*>("BPrefProf")->click();
  auto* rejilla = MarcoDatos->findChild<QTableWidget*>("SGResPref");
  ASSERT_NE(rejilla, nullptr);
  // Two columns a day and one more: a five-day week gives 11.
  EXPECT_EQ(rejilla->columnCount(), 2 * gNumDias + 1);
  Foto(*MainForm, CAPTURA_RESUMEN);
}

using LateralesXvfb = velmarin::test::CarpetaPrograma;

TEST_F(LateralesXvfb, PreferenciasColoresYDistribucionJuntoAlMarco) {
  const fs::path ejemplo = carpeta_ / "EJEMPLO.DAT";
  ASSERT_TRUE(fs::exists(ejemplo));
  // Queued before EjecutaPalvex because that call does not return until the program ends. The path
  // is captured by value.
  QTimer::singleShot(0, [this, ejemplo] {
    velmarin::test::AbreEjemplo(ejemplo, kEsperaMs, velmarin::test::Abierto::MarcoDatosVisible);
    MiraPreferencias();
    MiraPortapapelesYAsistente();
    MiraSelectorDeColor();
    MiraDistribucion();
    MiraResumen();
    // Queued before close(), which asks its question while it runs.
    ui_.queueAnswer(platform::Answer::No);  // the close asks to save: no
    if (MainForm && MainForm->isVisible()) MainForm->close();
  });
  EXPECT_EQ(EjecutaPalvex(&ui_), 0);
}

}  // namespace
