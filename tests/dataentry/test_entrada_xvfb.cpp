// Palvex on a real X server (Xvfb), the example school's Profes. page as
// the planner types into it: a number the maximum hours refuse, named by
// the field's label; a teacher's abbreviation changed to another's, refused
// where it is typed and, brought past the page as a file brings it, named by
// the errors list by the Nº the page shows; the lines grids opened on
// their first column; the errors pane dragged taller by its splitter. The
// window is left as a picture (CAPTURA) for a person to look at.
// Then a teacher whose lines name him left without an abbreviation: on
// Asignaturas, a click on the Profes. tab is refused by the lines' check,
// and the window, left as a picture (CAPTURA_RECHAZADA), shows the lines
// page whole, never the page clicked.
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "cuenta_muestras.h"
#include "database/datamod.h"
#include "dataentry/marcodatos.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "marco_xvfb_soporte.h"
#include "palvex_xvfb.h"
#include "platform/widgets/wwdbgrid.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"
#include "shell/paneles.h"

namespace {

namespace fs = std::filesystem;
using platform::widgets::wwDBGrid;
using velmarin::test::Control;
using velmarin::test::RecorreEjemplo;
using velmarin::test::Teclea;
using velmarin::test::TextosDeErrores;

constexpr int kEsperaMs = 5000;
constexpr int kArrastre = 250;  // pixels the planner drags the errors pane up

using EntradaXvfb = velmarin::test::CarpetaPrograma;

// The lines grid shows its first column from the left edge.
void AbreEnSuPrimeraColumna(const char* pagina, const char* rejilla) {
  SCOPED_TRACE(rejilla);
  velmarin::test::MuestraPagina(*MarcoDatos, pagina);
  wwDBGrid* lineas = Control<wwDBGrid>(rejilla);
  ASSERT_NE(lineas, nullptr);
  EXPECT_EQ(lineas->currentField(), "N");
  EXPECT_EQ(lineas->horizontalScrollBar()->value(), lineas->horizontalScrollBar()->minimum());
}

void TecleaYMira(platform::RecordingUi& ui, const fs::path& ejemplo) {
  ASSERT_NO_FATAL_FAILURE(velmarin::test::AbreEjemplo(ejemplo, kEsperaMs, velmarin::test::Abierto::MarcoDatosVisible));

  AbreEnSuPrimeraColumna("TabGrupos", "DBGridAsigGrup");
  AbreEnSuPrimeraColumna("TabAsig", "DBGridAsig");
  AbreEnSuPrimeraColumna("TabProfes", "DBGridAsigProf");

  // Past the '*' row and a few teachers, to one whose place and Nº differ.
  auto* siguiente = Control<QToolButton>("wwDBNavigator1Next");
  for (int paso = 0; paso < 6; ++paso) QTest::mouseClick(siguiente, Qt::LeftButton);
  QApplication::processEvents();
  const int fila = DataMod->TablaProf.currentRow();
  const std::string anterior = DataMod->TablaProf.recordAt(fila - 1).asString("ABREV");
  const int numeroAnterior = DataMod->TablaProf.recordAt(fila - 1).asInteger("N");
  auto* numero = Control<QLineEdit>("wwDBEditNumProf");
  auto* abrev = Control<QLineEdit>("wwDBEditAbrevProf");
  auto* maximo = Control<QLineEdit>("wwDBEditMaxHProf");
  ASSERT_TRUE(numero && abrev && maximo);
  // The planner gives this teacher a number of their own, far from its place.
  Teclea(numero, QStringLiteral("54"));
  const QString horas = maximo->text();
  ui.clear();
  Teclea(maximo, QStringLiteral("abc"));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(QString::fromLatin1(ui.messages()[0].text.c_str()),
            QStringLiteral("'abc' no es un número válido para el campo «Máx. horas día»."));
  EXPECT_EQ(maximo->text(), QStringLiteral("abc"));  // kept for the planner to mend
  Teclea(maximo, horas);
  // The abbreviation of the teacher before is refused where it is typed,
  // naming that teacher; the edit shows this teacher's own again.
  const std::string propia = DataMod->TablaProf.record().asString("ABREV");
  const std::string nombreAnterior = DataMod->TablaProf.recordAt(fila - 1).asString("NOMBRE");
  ui.clear();
  Teclea(abrev, QString::fromLatin1(anterior.c_str()));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "La abreviatura \xAB" + anterior + "\xBB ya la tiene el profesor n\xBA " +
                                       std::to_string(numeroAnterior) + " (" + nombreAnterior + ").");
  EXPECT_EQ(abrev->text().toStdString(), propia);
  // A file may still bring two teachers with one abbreviation: written past
  // the page, as reading one does, the errors list names both.
  platform::dbase::Table& tabla = DataMod->TablaProf;
  ASSERT_TRUE(tabla.edit());
  tabla.field("ABREV").setString(anterior);
  ASSERT_TRUE(tabla.post());
  ui.clear();

  velmarin::test::MuestraPagina(*MarcoDatos, "TabComent");  // leaving the page commits it
  EXPECT_EQ(gHayErrores, 1);
  // Each of the two teachers by the Nº its page shows.
  const std::vector<std::string> profes = {"EN PROFESORES:",
                                           "Abreviatura repetida en n\xBA " + std::to_string(numeroAnterior),
                                           "Abreviatura repetida en n\xBA 54"};
  const auto listaProfes = [&profes] {
    const std::vector<std::string> textos = TextosDeErrores();
    return std::search(textos.begin(), textos.end(), profes.begin(), profes.end()) != textos.end();
  };
  EXPECT_TRUE(listaProfes()) << testing::PrintToString(TextosDeErrores());
  // Back on the page, the full check that generation runs lists it again.
  velmarin::test::MuestraPagina(*MarcoDatos, "TabProfes");
  EXPECT_EQ(MarcoDatos->ComprobarDatos(), 1);
  EXPECT_TRUE(listaProfes()) << testing::PrintToString(TextosDeErrores());
  QApplication::processEvents();

  // The errors pane: a sensible height at first, then as tall as dragged.
  auto* division = Control<QSplitter>("SplitErrores");
  ASSERT_NE(division, nullptr);
  QApplication::processEvents();
  const int antes = division->sizes().value(1);
  EXPECT_GE(antes, 100);
  // The planner's mouse on the window, where the handle shows.
  QSplitterHandle* asa = division->handle(1);
  QWindow* ventana = MainForm->windowHandle();
  const QPoint centro = asa->mapTo(MainForm, asa->rect().center());
  QTest::mousePress(ventana, Qt::LeftButton, {}, centro);
  QTest::mouseMove(ventana, centro - QPoint(0, kArrastre / 2));
  QTest::mouseMove(ventana, centro - QPoint(0, kArrastre));
  QTest::mouseRelease(ventana, Qt::LeftButton, {}, centro - QPoint(0, kArrastre));
  QApplication::processEvents();
  EXPECT_GE(division->sizes().value(1), antes + kArrastre - 10) << antes;
  const int arrastrado = division->sizes().value(1);
  MainForm->Paneles().AjustarPanelSol();  // what a focus change or a commit does
  QApplication::processEvents();
  EXPECT_EQ(division->sizes().value(1), arrastrado);
  // Another page: the list is emptied and filled again by the commit of the
  // page left, and the pane comes back as tall as the planner made it.
  velmarin::test::MuestraPagina(*MarcoDatos, "TabGrupos");
  ASSERT_EQ(gHayErrores, 1);
  EXPECT_EQ(division->sizes().value(1), arrastrado);
  velmarin::test::MuestraPagina(*MarcoDatos, "TabProfes");
  EXPECT_EQ(MarcoDatos->ComprobarDatos(), 1);
  QApplication::processEvents();
  EXPECT_EQ(division->sizes().value(1), arrastrado);

  velmarin::test::Captura(*MainForm, CAPTURA);
}

TEST_F(EntradaXvfb, ProfesoresTecleadosYElPanelDeErroresAgrandado) {
  EXPECT_EQ(RecorreEjemplo(carpeta_, ui_, [this](const fs::path& ejemplo) { TecleaYMira(ui_, ejemplo); }), 0);
}

void PulsaPestana(QTabWidget& paginas, const char* pagina) {
  QTabBar* barra = paginas.tabBar();
  const int i = paginas.indexOf(paginas.findChild<QWidget*>(pagina));
  ASSERT_GE(i, 0) << pagina;
  QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
  QApplication::processEvents();
}

void CambioRechazado(const fs::path& ejemplo) {
  ASSERT_NO_FATAL_FAILURE(velmarin::test::AbreEjemplo(ejemplo, kEsperaMs, velmarin::test::Abierto::MarcoDatosVisible));
  QTabWidget* paginas = velmarin::test::Paginas(*MarcoDatos);
  ASSERT_NE(paginas, nullptr);
  PulsaPestana(*paginas, "TabProfes");
  ASSERT_EQ(paginas->currentWidget()->objectName(), QStringLiteral("TabProfes"));
  // The teacher of the first line that names one, and how many lines name him.
  std::string abrev;
  for (int i = 0; i < gNumLineas && (abrev.empty() || abrev == "*"); ++i) abrev = TextoCampo(gLineas[i].PROF);
  ASSERT_FALSE(abrev.empty() || abrev == "*");
  int suyas = 0;
  for (int i = 0; i < gNumLineas; ++i) suyas += TextoCampo(gLineas[i].PROF) == abrev;
  ASSERT_GT(suyas, 0);
  platform::dbase::Table& tabla = DataMod->TablaProf;
  ASSERT_TRUE(tabla.locate([&abrev](const auto& fila) { return fila.asString("ABREV") == abrev; })) << abrev;
  ASSERT_TRUE(tabla.edit());
  tabla.field("ABREV").setString("");
  ASSERT_TRUE(tabla.post());
  // Leaving Profes. lists the fault, and the lines' check brings the lines forward.
  PulsaPestana(*paginas, "TabComent");
  ASSERT_EQ(paginas->currentWidget()->objectName(), QStringLiteral("TabAsig"));

  QWidget* profes = paginas->findChild<QWidget*>("TabProfes");
  const velmarin::test::CuentaMuestras muestras(profes);
  PulsaPestana(*paginas, "TabProfes");
  QWidget* asig = paginas->findChild<QWidget*>("TabAsig");
  EXPECT_EQ(paginas->currentWidget(), asig);
  EXPECT_EQ(paginas->tabBar()->currentIndex(), paginas->indexOf(asig));
  EXPECT_TRUE(asig->isVisible());
  EXPECT_TRUE(Control<QWidget>("DBGridAsig")->isVisible());
  EXPECT_FALSE(profes->isVisible());
  EXPECT_FALSE(Control<QWidget>("DBGridAsigProf")->isVisible());
  EXPECT_EQ(muestras.veces, 0) << "the page clicked showed";
  const std::vector<std::string> textos = TextosDeErrores();
  ASSERT_FALSE(textos.empty());
  EXPECT_EQ(textos.front(), "EN ASIGNATURAS");
  EXPECT_EQ(std::count_if(textos.begin(), textos.end(),
                          [](const std::string& t) { return t.starts_with("Profesor desconocido en l"); }),
            suyas)
      << testing::PrintToString(textos);
  EXPECT_EQ(gHayErrores, 1);
  velmarin::test::Captura(*MainForm, CAPTURA_RECHAZADA);
}

TEST_F(EntradaXvfb, UnCambioDePaginaRechazadoDejaLaPaginaIntacta) {
  EXPECT_EQ(RecorreEjemplo(carpeta_, ui_, [](const fs::path& ejemplo) { CambioRechazado(ejemplo); }), 0);
}

}  // namespace
