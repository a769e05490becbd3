// Palvex on a real X server, the example school open: a teacher renamed on
// Profes. shows renamed in the Asignaturas lines; "B&uscar" finds in the
// subject column; "&Filtro" with one criterion filters the lines; a double
// click on an error takes the planner to its row. The find window over the
// grid and the filter dialog are left as pictures (CAPTURA, CAPTURA_FILTRO)
// for a person to look at.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "database/datamod.h"
#include "dataentry/buscar.h"
#include "engine/modelo.h"
#include "palvex_xvfb.h"
#include "platform/widgets/wwdbgrid.h"
#include "platform/widgets/wwfilterdialog.h"
#include "platform/widgets/wwlookupdialog.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/paneles.h"

namespace {

namespace fs = std::filesystem;
using velmarin::test::RecorreEjemplo;
using velmarin::test::Item;

constexpr int kEsperaMs = 5000;
constexpr char kNuevo[] = "RENOMBRADO";

using PropagacionXvfb = velmarin::test::CarpetaPrograma;

int FilasCon(const platform::dbase::Table& t, const char* campo, const std::string& valor) {
  int n = 0;
  for (int i = 0; i < t.recordCount(); ++i) n += t.recordAt(i).asString(campo) == valor ? 1 : 0;
  return n;
}

void RenombraProfesor(QTabWidget& paginas) {
  paginas.setCurrentIndex(1);  // Profes.
  QTest::mouseClick(MarcoDatos->findChild<QToolButton*>("wwDBNavigator1Next"), Qt::LeftButton);
  const std::string viejo = DataMod->TablaProf.record().asString("ABREV");
  const int lineas = FilasCon(DataMod->TablaAsig, "PROF", viejo);
  auto* abrev = MarcoDatos->findChild<QLineEdit*>("wwDBEditAbrevProf");
  ASSERT_NE(abrev, nullptr);
  abrev->setFocus();
  abrev->selectAll();
  QTest::keyClicks(abrev, kNuevo);
  QTest::keyClick(abrev, Qt::Key_Return);
  EXPECT_EQ(DataMod->TablaAsigEstruct.recordCount(), lineas);  // the page's lines follow
  paginas.setCurrentWidget(paginas.findChild<QWidget*>("TabAsig"));
  QApplication::processEvents();
  EXPECT_GT(lineas, 0);
  EXPECT_EQ(FilasCon(DataMod->TablaAsig, "PROF", kNuevo), lineas);
  EXPECT_EQ(FilasCon(DataMod->TablaAsig, "PROF", viejo), 0);
}

void BuscaYMira() {
  auto* lineas = MarcoDatos->findChild<platform::widgets::wwDBGrid*>("DBGridAsig");
  ASSERT_NE(lineas, nullptr);
  // The planner clicks a subject cell: the frame takes over the main window.
  MainForm->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(MainForm));
  if (MarcoSoluc) MarcoSoluc->setFocus();  // where the focus was after opening
  QApplication::processEvents();
  const int asig = lineas->tableModel()->columnOf("ASIG");
  ASSERT_GE(asig, 0);
  const QModelIndex celda = lineas->model()->index(0, asig);
  // Entering the grid puts its cursor on its first column; a second click
  // on the subject changes nothing.
  for (int clic = 0; clic < 2; ++clic) {
    lineas->scrollTo(celda);
    QTest::mouseClick(lineas->viewport(), Qt::LeftButton, {}, lineas->visualRect(celda).center());
    QApplication::processEvents();
  }
  QApplication::processEvents();
  ASSERT_TRUE(Item("MBuscar")->isEnabled());
  EXPECT_FALSE(MainForm->Paneles().PanelSBDatos->isHidden());
  Item("MBuscar")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([] { return FormBuscar && FormBuscar->isVisible(); }, kEsperaMs));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FormBuscar));
  EXPECT_TRUE(FormBuscar->windowTitle().startsWith(QStringLiteral("Buscar ")));
  const std::string buscado = DataMod->TablaAsig.recordAt(3).asString("ASIG");
  FormBuscar->findChild<QLineEdit*>("TextoBuscar")->setText(QString::fromLatin1(buscado.c_str()));
  QTest::mouseClick(FormBuscar->findChild<QPushButton*>("BBusca"), Qt::LeftButton);
  EXPECT_EQ(DataMod->TablaAsig.record().asString("ASIG"), buscado);
  FormBuscar->move(MainForm->geometry().center() - QPoint(FormBuscar->width() / 2, 0));
  QTest::qWait(200);
  const QImage imagen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  EXPECT_TRUE(imagen.save(QStringLiteral(CAPTURA)));
  FormBuscar->close();
}

void FiltraUnCriterio() {
  const std::string asig = DataMod->TablaAsig.record().asString("ASIG");
  bool visto = false;
  QTimer::singleShot(0, [&] {
    auto* dialogo = qobject_cast<platform::widgets::wwFilterDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialogo, nullptr);
    // The subject field listed first, by its label in the language file.
    EXPECT_EQ(dialogo->findChild<QListWidget*>("ListaCampos")->currentItem()->text(), QStringLiteral("Asig"));
    dialogo->findChild<QLineEdit*>("EditValor")->setText(QString::fromLatin1(asig.c_str()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
    QTest::qWait(velmarin::test::kEsperaPintadoMs);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(QStringLiteral(CAPTURA_FILTRO)));
    visto = true;
    dialogo->accept();
  });
  ASSERT_TRUE(Item("MFiltro")->isEnabled());
  Item("MFiltro")->trigger();
  EXPECT_TRUE(visto);
  const platform::dbase::Table& t = DataMod->TablaAsig;
  ASSERT_GT(t.recordCount(), 0);
  EXPECT_EQ(FilasCon(t, "ASIG", asig), t.recordCount());
}

// The subject cell of the current line: its look-up button opens the list
// of subject names; Cancel keeps the cell.
void MiraListaDeAsignaturas() {
  auto* lineas = MarcoDatos->findChild<platform::widgets::wwDBGrid*>("DBGridAsig");
  const QModelIndex celda = lineas->tableModel()->index(0, lineas->tableModel()->columnOf("ASIG"));
  lineas->setCurrentIndex(celda);
  lineas->edit(celda);
  auto* boton = lineas->findChild<QAction*>("BotonLista");
  ASSERT_NE(boton, nullptr);
  const std::string antes = DataMod->TablaAsig.record().asString("ASIG");
  bool visto = false;
  QTimer::singleShot(0, [&] {
    auto* dialogo = qobject_cast<platform::widgets::wwLookupDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialogo, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Lista de nombres de asignaturas"));
    EXPECT_FALSE(dialogo->values().empty());
    const QImage imagen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    EXPECT_TRUE(imagen.save(QStringLiteral(CAPTURA_LISTA)));
    visto = true;
    dialogo->reject();
  });
  boton->trigger();
  EXPECT_TRUE(visto);
  EXPECT_EQ(DataMod->TablaAsig.record().asString("ASIG"), antes);
  for (int vez = 0; vez < 2; ++vez) {  // the cell's editor, then the row's edit
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco ? foco : lineas, Qt::Key_Escape);
  }
  EXPECT_EQ(DataMod->TablaAsig.state(), platform::dbase::Table::State::Browse);
}

// A teacher left without abbreviation lists errors; a double click on the
// first row that names a row of a table takes the planner there.
void SaltaAUnError(QTabWidget& paginas) {
  paginas.setCurrentIndex(1);
  auto* abrev = MarcoDatos->findChild<QLineEdit*>("wwDBEditAbrevProf");
  abrev->setFocus();
  abrev->selectAll();
  QTest::keyClick(abrev, Qt::Key_Delete);
  QTest::keyClick(abrev, Qt::Key_Tab);
  paginas.setCurrentIndex(0);
  QApplication::processEvents();
  ASSERT_EQ(gHayErrores, 1);
  auto* errores = MarcoDatos->findChild<platform::widgets::wwDBGrid*>("gridErrores");
  platform::dbase::Table& t = DataMod->TablaErrores;
  int fila = 0;
  auto nombraLinea = [&](int f) {
    return t.recordAt(f).asString("TABLA") == "ASIG" && t.recordAt(f).asInteger("LINEA") >= 0;
  };
  while (fila < t.recordCount() && !nombraLinea(fila)) ++fila;
  ASSERT_LT(fila, t.recordCount());
  const int linea = t.recordAt(fila).asInteger("LINEA");
  const QModelIndex indice = errores->model()->index(fila, 0);
  errores->scrollTo(indice);
  const QRect celda = errores->visualRect(indice);
  ASSERT_TRUE(errores->viewport()->rect().contains(celda.center()));
  QTest::mouseClick(errores->viewport(), Qt::LeftButton, {}, celda.center());
  QTest::mouseDClick(errores->viewport(), Qt::LeftButton, {}, celda.center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return DataMod->TablaAsig.currentRow() == linea; }, kEsperaMs));
  EXPECT_EQ(paginas.currentWidget()->objectName(), "TabAsig");
  EXPECT_FALSE(DataMod->TablaAsig.filtered());  // the filter of the step before is gone
}

void Recorre(const fs::path& ejemplo) {
  ASSERT_NO_FATAL_FAILURE(velmarin::test::AbreEjemplo(ejemplo, kEsperaMs, velmarin::test::Abierto::MarcoDatosVisible));
  auto* paginas = MarcoDatos->findChild<QTabWidget*>("PageControl");
  ASSERT_NE(paginas, nullptr);
  RenombraProfesor(*paginas);
  BuscaYMira();
  FiltraUnCriterio();
  MiraListaDeAsignaturas();
  SaltaAUnError(*paginas);
}

TEST_F(PropagacionXvfb, RenombrarBuscarFiltrarYSaltarAUnError) {
  EXPECT_EQ(RecorreEjemplo(carpeta_, ui_, [this](const fs::path& ejemplo) { Recorre(ejemplo); }), 0);
}

}  // namespace
