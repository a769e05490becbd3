// Palvex as the planner starts it, on a real X server (Xvfb): the example
// school opened, Utilidades › "Configurar &plantillas" makes a template
// with a course and two subjects, and the Grupos page's "Añadir Grupo
// (desde plantilla)" opens the group dialog, which builds a group from it. Both dialogs are left as pictures (plantillas_xvfb.png,
// anadir_grupo_xvfb.png) for a person to look at.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "database/datamod.h"
#include "dialogs/formanadirgrupo.h"
#include "dialogs/grupo_plantilla.h"
#include "dialogs/marcoplanti.h"
#include "engine/modelo.h"
#include "palvex_xvfb.h"
#include "platform/widgets/tablemodel.h"
#include "platform/widgets/wwdbedits.h"
#include "platform/widgets/wwdbgrid.h"
#include "platform/widgets/wwdbnavigator.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/paneles.h"

namespace {

namespace fs = std::filesystem;
using PlantillasXvfb = velmarin::test::CarpetaPrograma;
using platform::dbase::Table;
using platform::widgets::wwDBNavigator;
using velmarin::test::Captura;
using velmarin::test::RecorreEjemplo;

template <class W>
W* En(QWidget* raiz, const char* nombre) {
  W* w = raiz->findChild<W*>(QString::fromLatin1(nombre));
  EXPECT_NE(w, nullptr) << nombre;
  return w;
}

// A row typed into the table the editor's grid shows.
void Fila(TMarcoPlanti& marco, std::initializer_list<std::pair<const char*, const char*>> campos) {
  Table* t = marco.TablaActual();
  ASSERT_NE(t, nullptr);
  marco.MInsertarClick();
  for (const auto& [campo, valor] : campos) t->field(campo).setString(valor);
  ASSERT_TRUE(t->post());
}

// The template "ESO": two subjects, the course ESO 1 with MAT common and LEN
// optional.
void HazPlantilla(TMarcoPlanti& marco) {
  TMarcoPlanti::PideNombre = [](QWidget*, const QString&) -> std::optional<QString> { return QStringLiteral("ESO"); };
  En<QPushButton>(&marco, "BCrearPlantilla")->click();
  Fila(marco, {{"ABREV", "MAT"}, {"ABREV8", "MATEM"}, {"NOMBRE", "Matem\xE1ticas"}});
  Fila(marco, {{"ABREV", "LEN"}, {"ABREV8", "LENGUA"}, {"NOMBRE", "Lengua"}});
  En<QTabWidget>(&marco, "PageControl")->setCurrentIndex(1);
  En<wwDBNavigator>(&marco, "wwDBNavigatorNivCur")->button(wwDBNavigator::Button::Insert)->click();
  auto* nivel = En<platform::widgets::wwDBEdit>(&marco, "EditNivel");
  auto* curso = En<platform::widgets::wwDBEdit>(&marco, "EditCurso");
  QTest::keyClicks(nivel, "ESO");
  QTest::keyClicks(curso, "1");
  marco.DBGridAsigCurPlEnter();
  QApplication::processEvents();
  Fila(marco, {{"ABREV", "MAT"}, {"BLOQUE", "C"}, {"NHORAS", "4"}, {"SESIONES", "1111"}});
  Fila(marco, {{"ABREV", "LEN"}, {"BLOQUE", "O"}, {"NHORAS", "3"}, {"SESIONES", "111"}});
  marco.TabCursosEnter();
}

void ConfiguraPlantillas() {
  bool visto = false;
  QTimer::singleShot(0, [&visto] {
    auto* marco = qobject_cast<TMarcoPlanti*>(QApplication::activeModalWidget());
    ASSERT_NE(marco, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(marco));
    HazPlantilla(*marco);
    EXPECT_EQ(DataMod->TablaAsigCurPl.recordCount(), 2);
    Captura(*marco, CAPTURA_PLANTILLAS);
    En<QPushButton>(marco, "BSalir")->click();
    visto = true;
  });
  QAction* item = MainForm->Accion("MConfigurarPlantillas");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "Configurar &plantillas");
  EXPECT_TRUE(item->isEnabled());
  item->trigger();
  EXPECT_TRUE(visto);
}

void AnadeGrupo() {
  // As the planner does: the Grupos page of the data frame, its button.
  velmarin::test::MuestraPagina(*MarcoDatos, "TabGrupos");
  auto* boton = En<QPushButton>(MarcoDatos, "BAnadirGrupo");
  ASSERT_NE(boton, nullptr);
  EXPECT_EQ(boton->text(), QStringLiteral("Añadir Grupo (desde plantilla)"));
  ASSERT_TRUE(boton->isVisible());
  ASSERT_TRUE(boton->isEnabled());
  bool visto = false;
  QTimer::singleShot(0, [&visto] {
    ASSERT_TRUE(QTest::qWaitFor([] { return FormAnadirGrupo && FormAnadirGrupo->isVisible(); }));
    TFormAnadirGrupo& form = *FormAnadirGrupo;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(En<QComboBox>(&form, "cbPlantillas")->currentText(), "ESO");
    QTest::keyClicks(En<QLineEdit>(&form, "EdGrupo"), "Z");
    EXPECT_EQ(En<QLineEdit>(&form, "EdAbrev")->text(), "E1Z");
    En<QTableWidget>(&form, "SGOptativas")->setCurrentCell(0, 0);
    En<QToolButton>(&form, "SBDer")->click();
    En<QPushButton>(&form, "BCrearGrupo")->click();
    QApplication::processEvents();
    Captura(form, CAPTURA_GRUPO);
    En<QPushButton>(&form, "BSalir")->click();
    visto = true;
  });
  QTest::mouseClick(boton, Qt::LeftButton);
  EXPECT_TRUE(visto);
}

// The data frame read the group back into the model when the dialog closed.
bool GrupoEnElModelo(const char* abrev) {
  for (int g = 0; g < gNumGrupos; ++g)
    if (gGrupos[g].ID != 29999 && std::string(gGrupos[g].ABREV) == abrev) return true;
  return false;
}

TEST_F(PlantillasXvfb, UnaPlantillaNuevaDaUnGrupoConSusLineas) {
  EXPECT_EQ(RecorreEjemplo(carpeta_, ui_,
                           [](const fs::path& ejemplo) {
                             velmarin::test::AbreEjemplo(ejemplo);
                             ConfiguraPlantillas();
                             EXPECT_FALSE(GrupoEnElModelo("E1Z"));
                             AnadeGrupo();
                             EXPECT_TRUE(GrupoEnElModelo("E1Z"));
                             auto grupos = grupo_plantilla::TablaPropia(*DataMod, kAliasPalvex, "grup.DBF", "ABREV");
                             ASSERT_TRUE(grupos->findKey("E1Z"));
                             EXPECT_EQ(grupos->record().asString("NIVEL"), "ESO");
                             auto lineas = grupo_plantilla::TablaPropia(*DataMod, kAliasPalvex, "asig.dbf");
                             std::vector<std::string> delGrupo;
                             for (int r = 0; r < lineas->recordCount(); ++r) {
                               const auto v = lineas->recordAt(r);
                               if (v.asString("GRUP") == "E1Z")
                                 delGrupo.push_back(v.asString("ASIG") + " " + v.asString("NHORAS"));
                             }
                             EXPECT_EQ(delGrupo, (std::vector<std::string>{"MAT 4", "LEN 3"}));
                           }),
            0);
  EXPECT_TRUE(fs::exists(carpeta_ / "plantillas" / "ESO" / "AsigCurPl.DBF"));
}

// The numbers of the Grupos page: each group's, and those of the lines of
// the group under the cursor, as the lines grid shows them.
std::vector<int> Numeros(Table& tabla) {
  std::vector<int> numeros;
  for (int r = 0; r < tabla.recordCount(); ++r) numeros.push_back(tabla.recordAt(r).asInteger("N"));
  return numeros;
}
std::vector<int> NumerosDeGrupos() { return Numeros(DataMod->TablaGrup); }
std::vector<int> NumerosDeLineas() { return Numeros(DataMod->TablaAsigEstruct); }

// The group dialog opened from the Grupos page on the shipped template: its
// courses, and its picture on 1º ESO; left with "&Salir".
QStringList CursosDeLaPlantillaGeneral() {
  QStringList cursos;
  QTimer::singleShot(0, [&cursos] {
    ASSERT_TRUE(QTest::qWaitFor([] { return FormAnadirGrupo && FormAnadirGrupo->isVisible(); }));
    TFormAnadirGrupo& form = *FormAnadirGrupo;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(En<QComboBox>(&form, "cbPlantillas")->currentText(), "general");
    auto* nivCur = En<QComboBox>(&form, "wwDBLookupComboNivCur");
    for (int i = 0; i < nivCur->count(); ++i) cursos << nivCur->itemText(i);
    nivCur->setCurrentText(QStringLiteral("ESO1"));
    QTest::keyClicks(En<QLineEdit>(&form, "EdGrupo"), "A");
    QApplication::processEvents();
    Captura(form, CAPTURA_GENERAL);
    En<QPushButton>(&form, "BSalir")->click();
  });
  QTest::mouseClick(En<QPushButton>(MarcoDatos, "BAnadirGrupo"), Qt::LeftButton);
  return cursos;
}

// The shipped template "general" offers the courses of ESO and Bachillerato;
// opening "Añadir Grupo (desde plantilla)" and leaving it with "&Salir"
// changes no number the page shows: the groups' nor those of the lines of
// the group under the cursor, numbered from 1 (the page afterwards is left
// as grupos_tras_anadir.png).
TEST_F(PlantillasXvfb, LaPlantillaGeneralOfreceEsoYBachilleratoYSalirNoRenumeraLosGrupos) {
  const auto recorre = [](const fs::path& ejemplo) {
    velmarin::test::AbreEjemplo(ejemplo);
    velmarin::test::MuestraPagina(*MarcoDatos, "TabGrupos");
    // The sixth group, whose lines are not the first of the lines table.
    ASSERT_EQ(DataMod->TablaGrup.moveBy(5), 5);
    QApplication::processEvents();
    const std::vector<int> grupos = NumerosDeGrupos();
    const std::vector<int> lineas = NumerosDeLineas();
    ASSERT_EQ(grupos.size(), 20u);
    ASSERT_EQ(lineas, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(CursosDeLaPlantillaGeneral(), (QStringList{"BACH1", "BACH2", "ESO1", "ESO2", "ESO3", "ESO4"}));
    EXPECT_EQ(NumerosDeGrupos(), grupos);
    EXPECT_EQ(NumerosDeLineas(), lineas);
    // The next group and back; the order by number chosen again.
    ASSERT_EQ(DataMod->TablaGrup.moveBy(1), 1);
    QApplication::processEvents();
    EXPECT_EQ(NumerosDeLineas(), lineas) << "next group";
    ASSERT_EQ(DataMod->TablaGrup.moveBy(-1), -1);
    QApplication::processEvents();
    EXPECT_EQ(NumerosDeLineas(), lineas) << "back";
    En<QRadioButton>(MarcoDatos, "BNumGrup")->click();
    QApplication::processEvents();
    EXPECT_EQ(NumerosDeGrupos(), grupos) << "by number";
    EXPECT_EQ(NumerosDeLineas(), lineas) << "by number";
    Captura(*MainForm, CAPTURA_GRUPOS);
  };
  EXPECT_EQ(RecorreEjemplo(carpeta_, ui_, recorre), 0);
}

// ---- the Grupos page's lines after the group dialog ----

// The lines grid of the Grupos page as its model shows it: each line's Nº
// and subject, the row for typing a new line left out.
using Filas = std::vector<std::pair<int, std::string>>;
platform::widgets::wwDBGrid& RejillaDeLineas() { return *En<platform::widgets::wwDBGrid>(MarcoDatos, "DBGridAsigGrup"); }
Filas FilasDeLaRejilla() {
  platform::widgets::TableModel& modelo = *RejillaDeLineas().tableModel();
  const int n = modelo.columnOf("N");
  const int asig = modelo.columnOf("ASIG");
  Filas filas;
  for (int r = 0; r < modelo.rowCount(); ++r)
    if (!modelo.isNewRow(r))
      filas.emplace_back(modelo.data(modelo.index(r, n)).toString().trimmed().toInt(),
                         modelo.data(modelo.index(r, asig)).toString().trimmed().toStdString());
  return filas;
}

// Each way the planner leaves the group dialog.
struct Cierre {
  const char* nombre;
  void (*cierra)(TFormAnadirGrupo& form);
};
const Cierre kCierres[] = {
    {"Salir", [](TFormAnadirGrupo& form) { En<QPushButton>(&form, "BSalir")->click(); }},
    {"Escape", [](TFormAnadirGrupo& form) { QTest::keyClick(&form, Qt::Key_Escape); }},
    {"close box", [](TFormAnadirGrupo& form) { form.close(); }},
    {"a group created, then Salir",
     [](TFormAnadirGrupo& form) {
       En<QComboBox>(&form, "wwDBLookupComboNivCur")->setCurrentText(QStringLiteral("ESO1"));
       QTest::keyClicks(En<QLineEdit>(&form, "EdGrupo"), "Z");
       En<QPushButton>(&form, "BCrearGrupo")->click();
       QApplication::processEvents();
       En<QPushButton>(&form, "BSalir")->click();
     }},
};

void PulsaBoton(const char* nombre) {
  QTest::mouseClick(En<QAbstractButton>(MainForm, nombre), Qt::LeftButton);
  QApplication::processEvents();
}
void PulsaTituloNumero() {
  platform::widgets::wwDBGrid& rejilla = RejillaDeLineas();
  QHeaderView* titulos = rejilla.horizontalHeader();
  const int columna = rejilla.tableModel()->columnOf("N");
  const QPoint centro(titulos->sectionViewportPosition(columna) + titulos->sectionSize(columna) / 2,
                      titulos->height() / 2);
  QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, centro);
  QApplication::processEvents();
}

// What the planner does next on the Grupos page that renumbers the lines.
struct Despues {
  const char* nombre;
  void (*hace)();
};
const Despues kDespues[] = {
    {"nothing", [] {}},
    {"the Nº title clicked", PulsaTituloNumero},
    {"Ver solo Datos, then Ver Datos y Solución",
     [] {
       PulsaBoton("SBLayout2");
       PulsaBoton("SBLayout1");
     }},
    {"the splitter moved", [] { MainForm->Paneles().SplitHorMoved(); }},
    {"next group and back",
     [] {
       DataMod->TablaGrup.moveBy(1);
       QApplication::processEvents();
       DataMod->TablaGrup.moveBy(-1);
       QApplication::processEvents();
     }},
};

void AbreYCierraElDialogo(const Cierre& cierre) {
  bool cerrado = false;
  QTimer::singleShot(0, [&cerrado, &cierre] {
    ASSERT_TRUE(QTest::qWaitFor([] { return FormAnadirGrupo && FormAnadirGrupo->isVisible(); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FormAnadirGrupo));
    cierre.cierra(*FormAnadirGrupo);
    cerrado = true;
  });
  QTest::mouseClick(En<QPushButton>(MarcoDatos, "BAnadirGrupo"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(cerrado) << cierre.nombre;
}

// However the group dialog is left, what renumbers next on the Grupos page
// numbers the lines the page shows: the group's lines stay 1, 2, 3... in the
// grid, never their places among all the school's lines (the page after the
// last walk is left as grupos_numeros.png).
TEST_F(PlantillasXvfb, TrasElDialogoDeGrupoLasLineasDelGrupoSiguenNumeradasDesdeUno) {
  for (const Cierre& cierre : kCierres) {
    const auto recorre = [&cierre](const fs::path& ejemplo) {
      velmarin::test::AbreEjemplo(ejemplo);
      velmarin::test::MuestraPagina(*MarcoDatos, "TabGrupos");
      // The sixth group, whose lines are not the first of the lines table.
      ASSERT_EQ(DataMod->TablaGrup.moveBy(5), 5);
      QApplication::processEvents();
      const Filas antes = FilasDeLaRejilla();
      ASSERT_EQ(antes.size(), 13u);
      for (std::size_t i = 0; i < antes.size(); ++i) ASSERT_EQ(antes[i].first, static_cast<int>(i) + 1);
      for (const Despues& despues : kDespues) {
        AbreYCierraElDialogo(cierre);
        despues.hace();
        EXPECT_EQ(FilasDeLaRejilla(), antes) << cierre.nombre << " / " << despues.nombre;
      }
      Captura(*MainForm, CAPTURA_NUMEROS);
    };
    EXPECT_EQ(RecorreEjemplo(carpeta_, ui_, recorre), 0) << cierre.nombre;
  }
}

}  // namespace
