// Palvex as the planner starts it, on a real X server (Xvfb): a program
// folder made as scripts/run makes it, "&Abrir horario..." on the example
// school, the data frame docked, a teacher left without abbreviation, the
// errors pane open and "&Generar" in the menu. The window is left as a
// picture (CAPTURA) for a person to look at.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QTableView>
#include <QPushButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "dataentry/datos/ordenes.h"
#include "engine/modelo.h"
#include "palvex_xvfb.h"
#include "platform/ui/recordingui.h"
#include "platform/widgets/wwdbgrid.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEsperaMs = 5000;

using MarcoDatosXvfb = velmarin::test::CarpetaPrograma;
using velmarin::test::RecorreEjemplo;

QAction* Item(const char* nombre) { return MainForm->Accion(nombre); }

// The view column whose title starts with the text of the field's caption.
int ColumnaDe(const QTableView& rejilla, const QString& titulo) {
  const QAbstractItemModel* modelo = rejilla.model();
  for (int c = 0; c < modelo->columnCount(); ++c)
    if (modelo->headerData(c, Qt::Horizontal).toString().startsWith(titulo, Qt::CaseInsensitive)) return c;
  return -1;
}

// "&Datos" → "&Parámetros generales" with both time frames ticked: its
// picture, then Cancel, which keeps nothing of it.
void MiraParametrosGenerales() {
  bool visto = false;
  QTimer::singleShot(0, [&visto] {
    auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialogo, nullptr);
    EXPECT_EQ(dialogo->objectName(), "FormParaGen");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
    auto* dosMarcos = dialogo->findChild<QCheckBox*>("CBUsarBandas");
    ASSERT_NE(dosMarcos, nullptr);
    if (!dosMarcos->isChecked()) dosMarcos->click();
    QApplication::processEvents();
    auto* marcos = dialogo->findChild<QTabWidget*>("PageControlMarcos");
    ASSERT_NE(marcos, nullptr);
    EXPECT_TRUE(marcos->isTabVisible(1));  // "Marco 1" shows with two frames
    const QImage imagen = dialogo->screen()->grabWindow(dialogo->winId()).toImage();
    EXPECT_TRUE(imagen.save(QStringLiteral(CAPTURA_PARAMETROS)));
    visto = true;
    QTest::mouseClick(dialogo->findChild<QPushButton*>("BCancelar"), Qt::LeftButton);
  });
  const int dosMarcos = gDosMarcos;
  Item("MParametrosGenerales")->trigger();
  EXPECT_TRUE(visto);
  EXPECT_EQ(gDosMarcos, dosMarcos);
}

// The planner's steps, once the message loop of Palvex is up.
void AbreTecleaYMira(const fs::path& ejemplo) {
  ASSERT_NO_FATAL_FAILURE(velmarin::test::AbreEjemplo(ejemplo, kEsperaMs, velmarin::test::Abierto::MarcoDatosVisible));
  EXPECT_EQ(MainForm->windowTitle().toStdString().find("ejemplo") != std::string::npos, true);
  auto* paginas = MarcoDatos->findChild<QTabWidget*>("PageControl");
  ASSERT_NE(paginas, nullptr);
  EXPECT_EQ(paginas->count(), 11);

  paginas->setCurrentIndex(1);  // Profes.
  // The '*' row (N 0) comes first; the navigator goes on to a teacher.
  auto* siguiente = MarcoDatos->findChild<QToolButton*>("wwDBNavigator1Next");
  ASSERT_NE(siguiente, nullptr);
  QTest::mouseClick(siguiente, Qt::LeftButton);
  auto* abrev = MarcoDatos->findChild<QLineEdit*>("wwDBEditAbrevProf");
  ASSERT_NE(abrev, nullptr);
  abrev->setFocus();
  abrev->selectAll();
  QTest::keyClick(abrev, Qt::Key_Delete);
  QTest::keyClick(abrev, Qt::Key_Tab);
  paginas->setCurrentIndex(0);  // leaving the page commits it
  QApplication::processEvents();

  EXPECT_EQ(gHayErrores, 1);
  auto* division = MarcoDatos->findChild<QSplitter*>("SplitErrores");
  ASSERT_NE(division, nullptr);
  EXPECT_GT(division->sizes().value(1), 0);  // the errors pane is open
  EXPECT_TRUE(MainForm->findChild<QMenuBar*>("MenuDatos")->isVisible());
  QAction* generar = Item("MGenerar");
  ASSERT_NE(generar, nullptr);
  EXPECT_TRUE(generar->isVisible());
  EXPECT_TRUE(Item("MPonerTodas")->isEnabled());

  // The line check brought Asignaturas forward; a click on the teacher's
  // title orders the lines by teacher.
  ASSERT_EQ(paginas->currentWidget()->objectName(), "TabAsig");
  auto* lineas = MarcoDatos->findChild<QTableView*>("DBGridAsig");
  ASSERT_NE(lineas, nullptr);
  const int columna = ColumnaDe(*lineas, "PROF");
  ASSERT_GE(columna, 0);
  QHeaderView* titulos = lineas->horizontalHeader();
  QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                    QPoint(titulos->sectionViewportPosition(columna) + titulos->sectionSize(columna) / 2,
                           titulos->height() / 2));
  EXPECT_EQ(gOrdenAsig, "PROF");
  QApplication::processEvents();  // the grid repaints in its new order

  // A block of lines marked: Ctrl+click on the third row, Shift+click on
  // the sixth.
  lineas->scrollToTop();
  const int edificio = ColumnaDe(*lineas, "Edif");
  ASSERT_GE(edificio, 0);
  const auto pulsaFila = [&](int fila, Qt::KeyboardModifiers teclas) {
    const QModelIndex celda = lineas->model()->index(fila, edificio);
    QTest::mouseClick(lineas->viewport(), Qt::LeftButton, teclas, lineas->visualRect(celda).center());
  };
  pulsaFila(2, Qt::ControlModifier);
  pulsaFila(5, Qt::ShiftModifier);
  auto* marcas = qobject_cast<platform::widgets::wwDBGrid*>(lineas);
  ASSERT_NE(marcas, nullptr);
  EXPECT_EQ(marcas->selectedList().size(), 4u);
  QApplication::processEvents();

  const QImage imagen = MainForm->screen()->grabWindow(MainForm->winId()).toImage();
  EXPECT_TRUE(imagen.save(QStringLiteral(CAPTURA)));
  MiraParametrosGenerales();
}

TEST_F(MarcoDatosXvfb, AbrirElEjemploMuestraElMarcoYUnDefectoAbreLosErrores) {
  EXPECT_EQ(RecorreEjemplo(carpeta_, ui_, [this](const fs::path& ejemplo) { AbreTecleaYMira(ejemplo); }), 0);
}

}  // namespace
