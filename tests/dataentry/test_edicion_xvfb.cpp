// Palvex as the planner starts it, on a real X server (Xvfb): "&Abrir
// horario..." on the example school; on Asignaturas a subject typed in the
// quick filter, a block of lines marked, "&Editar" → "Cor&tar", then
// "&Pegar" and "Duplicar línea"; then the Conex. page. Pictures are left in
// the build folder (CAPTURA_EDICION, CAPTURA_CONEX) for a person to look at.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "database/datamod.h"
#include "engine/modelo.h"
#include "palvex_xvfb.h"
#include "platform/widgets/wwdbgrid.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"
#include "shell/paneles.h"

namespace {

namespace fs = std::filesystem;
using velmarin::test::Captura;
using velmarin::test::Item;
using velmarin::test::MuestraPagina;

constexpr int kEsperaMs = 5000;

using EdicionXvfb = velmarin::test::CarpetaPrograma;

// "&Editar" opened as the planner does, and the item chosen in it.
void EligeEnEditar(const char* nombre) {
  QAction* item = Item(nombre);
  ASSERT_NE(item, nullptr) << nombre;
  ASSERT_TRUE(item->isEnabled()) << nombre;
  QAction* editar = Item("MEditar");
  ASSERT_NE(editar, nullptr);
  ASSERT_NE(editar->menu(), nullptr);
  EXPECT_TRUE(editar->menu()->actions().contains(item)) << nombre;
  item->trigger();
  QApplication::processEvents();
}

int IdActual(platform::dbase::Table& t) { return t.record().asInteger("ID"); }

void EditaYMira(const fs::path& ejemplo) {
  ASSERT_NO_FATAL_FAILURE(velmarin::test::AbreEjemplo(ejemplo, kEsperaMs, velmarin::test::Abierto::MarcoDatosVisible));
  MuestraPagina(*MarcoDatos, "TabAsig");
  platform::dbase::Table& lineas = DataMod->TablaAsig;
  auto* rejilla = MarcoDatos->findChild<platform::widgets::wwDBGrid*>("DBGridAsig");
  ASSERT_NE(rejilla, nullptr);
  // The planner comes to the data frame: its tools and "&Editar" follow it.
  MainForm->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm));
  if (MarcoSoluc) velmarin::test::Paginas(*MarcoSoluc)->setFocus();  // from the solution frame
  QApplication::processEvents();
  velmarin::test::Paginas(*MarcoDatos)->setFocus();
  QApplication::processEvents();
  rejilla->setFocus();
  QWidget* herramientas = MainForm->Paneles().PanelSBDatos;
  ASSERT_TRUE(QTest::qWaitFor([herramientas] { return !herramientas->isHidden(); }, kEsperaMs));
  const int todas = lineas.recordCount();

  // The planner types a subject into the quick filter and confirms it.
  const std::string asig = lineas.recordAt(0).asString("ASIG");
  auto* combo = MarcoDatos->findChild<QComboBox*>("CBAsigFiltro");
  ASSERT_NE(combo, nullptr);
  combo->lineEdit()->setFocus();
  QTest::keyClicks(combo->lineEdit(), QString::fromLatin1(asig.c_str()));
  QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
  const int filtradas = lineas.recordCount();
  EXPECT_LT(filtradas, todas);
  ASSERT_GE(filtradas, 3) << "the example school's first subject has a few lines";

  // A block: Ctrl+click on the first row, Shift+click on the second.
  const auto pulsaFila = [&](int fila, Qt::KeyboardModifiers teclas) {
    const QModelIndex celda = rejilla->model()->index(fila, rejilla->tableModel()->columnOf("EDIFICIO"));
    QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, teclas, rejilla->visualRect(celda).center());
  };
  pulsaFila(0, Qt::ControlModifier);
  pulsaFila(1, Qt::ShiftModifier);
  ASSERT_EQ(rejilla->selectedList().size(), 2u);

  EligeEnEditar("MCortar");
  EXPECT_EQ(lineas.recordCount(), filtradas - 2);
  EXPECT_FALSE(Item("MCortar")->isEnabled());
  EXPECT_TRUE(Item("MPegar")->isEnabled());

  EligeEnEditar("MPegar");
  EXPECT_EQ(lineas.recordCount(), filtradas);

  const int antes = IdActual(lineas);
  EligeEnEditar("MDuplicarLinea");
  EXPECT_EQ(lineas.recordCount(), filtradas + 1);
  EXPECT_EQ(gLineas[antes].ID, kVacio);
  EXPECT_TRUE(combo->currentText() == QString::fromLatin1(asig.c_str()));
  Captura(*MainForm, CAPTURA_EDICION);

  MuestraPagina(*MarcoDatos, "TabConex");
  auto* conex = MarcoDatos->findChild<platform::widgets::wwDBGrid*>("DBGridConex");
  ASSERT_NE(conex, nullptr);
  EXPECT_TRUE(conex->isVisible());
  EXPECT_FALSE(MarcoDatos->findChild<QLabel*>("DBTextConex")->text().isEmpty());
  Captura(*MainForm, CAPTURA_CONEX);
}

TEST_F(EdicionXvfb, FiltroCortarPegarDuplicarYConexiones) {
  const fs::path ejemplo = carpeta_ / "EJEMPLO.DAT";
  ASSERT_TRUE(fs::exists(ejemplo));
  QTimer::singleShot(0, [this, ejemplo] {
    EditaYMira(ejemplo);
    ui_.queueAnswer(platform::Answer::No);  // the close asks to save: no
    if (MainForm && MainForm->isVisible()) MainForm->close();
  });
  EXPECT_EQ(EjecutaPalvex(&ui_), 0);
}

}  // namespace
