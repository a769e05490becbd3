// Palvex on a real X server (Xvfb), tried as a new planner would on the
// example school: "Añadir profesores (desde plantilla)" with a block of three
// teachers of a department, then Asistentes › "Entrada de datos" through its
// steps and closed. The dialog and the wizard over the main window are left
// as pictures (CAPTURA_ANADIR, CAPTURA_ASISTENTE) for a person to look at.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "database/datamod.h"
#include "dataentry/asistente_datos.h"
#include "dataentry/marcodatos.h"
#include "dialogs/formanadir.h"
#include "engine/modelo.h"
#include "palvex_xvfb.h"
#include "shell/mainform.h"
#include "shell/paneles.h"

namespace {

namespace fs = std::filesystem;
using velmarin::test::Item;
using velmarin::test::RecorreEjemplo;

constexpr int kEsperaMs = 5000;

using AnadirXvfb = velmarin::test::CarpetaPrograma;

std::vector<std::string> AbrevsDeProf() {
  std::vector<std::string> abrevs;
  platform::dbase::Table t(DataMod->Sesion());
  t.setDatabaseName(DataMod->TablaProf.databaseName());
  t.setTableName(DataMod->TablaProf.tableName());
  t.open();
  for (t.first(); !t.eof(); t.next()) abrevs.push_back(t.record().asString("ABREV"));
  return abrevs;
}

int ProfesoresEnUso() {
  int n = 0;
  for (int i = 0; i < gMaxProfes; ++i) n += gProfes[i].ID != kVacio;
  return n;
}

void AnadeProfesores() {
  velmarin::test::MuestraPagina(*MarcoDatos, "TabProfes");
  const std::size_t antes = AbrevsDeProf().size();
  const int enUso = ProfesoresEnUso();
  auto* boton = MarcoDatos->findChild<QPushButton*>("BAnadirProfes");
  ASSERT_NE(boton, nullptr);
  EXPECT_EQ(boton->text(), QStringLiteral("Añadir profesores (desde plantilla)"));
  ASSERT_TRUE(boton->isEnabled());
  bool visto = false;
  QTimer::singleShot(0, [&visto] {
    ASSERT_TRUE(QTest::qWaitFor([] { return FormAnadirProfes && FormAnadirProfes->isVisible(); }, kEsperaMs));
    TFormAnadirProfes& d = *FormAnadirProfes;
    d.findChild<QSpinBox*>("EdNumProf")->setValue(3);
    d.findChild<QComboBox*>("wwDBLookupDepartProf")->setEditText(QStringLiteral("Música"));
    QTest::mouseClick(d.findChild<QPushButton*>("BAnadirBloque"), Qt::LeftButton);
    QApplication::processEvents();
    velmarin::test::Captura(d, CAPTURA_ANADIR);
    visto = true;
    QTest::mouseClick(d.findChild<QPushButton*>("BOK"), Qt::LeftButton);
  });
  QTest::mouseClick(boton, Qt::LeftButton);
  ASSERT_TRUE(visto);
  const std::vector<std::string> abrevs = AbrevsDeProf();
  ASSERT_EQ(abrevs.size(), antes + 3);
  EXPECT_EQ(std::vector<std::string>(abrevs.end() - 3, abrevs.end()),
            (std::vector<std::string>{"M\xFA" "01", "M\xFA" "02", "M\xFA" "03"}));
  EXPECT_EQ(ProfesoresEnUso(), enUso + 3);  // read back into the model
  EXPECT_EQ(gDatosModificados, 1);
}

// Asistentes › "Entrada de datos" from the data menu; the wizard shown.
TFormAsistenteEntrarDatos* AbreAsistente() {
  Item("MAsistenteEntrarDatos2")->trigger();
  return velmarin::test::EsperaVentanaDe<TFormAsistenteEntrarDatos>(kEsperaMs);
}

// The menu, the start tool bar and every page are back.
void TodoDevuelto(QTabWidget* paginas) {
  EXPECT_TRUE(MainForm->MenuDatosPuesto());
  EXPECT_FALSE(MainForm->Paneles().SpeedBarInicio->isHidden());
  EXPECT_TRUE(paginas->isTabVisible(TMarcoDatos::kProfes));
  EXPECT_TRUE(paginas->isTabVisible(TMarcoDatos::kAsig));
}

void RecorreAsistente() {
  TFormAsistenteEntrarDatos* asistente = AbreAsistente();
  ASSERT_NE(asistente, nullptr);
  QTabWidget* paginas = velmarin::test::Paginas(*MarcoDatos);
  for (int paso = 1; paso < 5; ++paso) QTest::mouseClick(asistente->findChild<QPushButton*>("BSiguiente"), Qt::LeftButton);
  EXPECT_EQ(asistente->Paso, 5);
  EXPECT_EQ(paginas->currentIndex(), TMarcoDatos::kDepart);
  EXPECT_FALSE(MainForm->menuWidget()->isVisible() && MainForm->MenuDatosPuesto());
  EXPECT_TRUE(MainForm->Paneles().SpeedBarInicio->isHidden());
  // The whole screen: the wizard is a window of its own over the main one.
  velmarin::test::CapturaPantalla(CAPTURA_ASISTENTE);
  QTest::mouseClick(asistente->findChild<QPushButton*>("BCerrar"), Qt::LeftButton);
  QApplication::processEvents();
  TodoDevuelto(paginas);

  // Escape closes it too, and gives everything back as Cerrar does.
  const QPointer<TFormAsistenteEntrarDatos> otro = AbreAsistente();
  ASSERT_NE(otro, nullptr);
  EXPECT_FALSE(paginas->isTabVisible(TMarcoDatos::kProfes));
  EXPECT_TRUE(MainForm->Paneles().SpeedBarInicio->isHidden());
  QTest::keyClick(otro, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(!otro || !otro->isVisible());  // it frees itself once closed
  TodoDevuelto(paginas);
}

TEST_F(AnadirXvfb, ProfesoresEnBloqueYElAsistenteDeEntradaDeDatos) {
  EXPECT_EQ(RecorreEjemplo(carpeta_, ui_,
                           [](const fs::path& ejemplo) {
                             velmarin::test::AbreEjemplo(ejemplo);
                             AnadeProfesores();
                             RecorreAsistente();
                           }),
            0);
}

}  // namespace
