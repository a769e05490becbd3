// Palvex on a real X server (Xvfb), in a program folder made as scripts/run
// makes it: a school whose pre-generation checks find errors, generated
// with "&Todas las sesiones" and the checks answered Sí. Nothing starts, a
// message says why, and the errors list is in front; the window is left as
// CAPTURA for a person to look at.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "escuela_con_avisos.h"
#include "palvex_xvfb.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/wwdbgrid.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"

namespace {

using ComprobacionesXvfb = velmarin::test::CarpetaPrograma;

void GeneraYMira(const std::filesystem::path& carpeta) {
  ASSERT_NE(MainForm, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
  const std::filesystem::path ruta = carpeta / "Conexiones.dat";
  escuela_con_avisos::Escribe(ruta);
  FijaElegirArchivo([ruta](QWidget*, const PeticionArchivo&) { return QFile::decodeName(ruta.c_str()); });
  MainForm->Accion("MAbrirDatos0")->trigger();
  FijaElegirArchivo({});
  ASSERT_NE(MarcoDatos, nullptr);
  {
    const velmarin::test::PlanificadorGenerando planificador;
    MainForm->Accion("MPonerTodas")->trigger();
  }
  QTest::qWait(200);
  EXPECT_EQ(escuela_con_avisos::Colocadas(), 0);
  auto* errores = MarcoDatos->findChild<platform::widgets::wwDBGrid*>("gridErrores");
  ASSERT_NE(errores, nullptr);
  EXPECT_TRUE(errores->isVisible());
  EXPECT_GE(errores->height(), 3 * errores->verticalHeader()->defaultSectionSize());
  velmarin::test::Captura(*MainForm, CAPTURA);
}

TEST_F(ComprobacionesXvfb, ConErroresNoGeneraLoDiceYMuestraLosErrores) {
  QTimer::singleShot(0, [this] {
    GeneraYMira(carpeta_);
    ui_.queueAnswer(platform::Answer::No);  // the close asks to save: no
    if (MainForm && MainForm->isVisible()) MainForm->close();
  });
  EXPECT_EQ(EjecutaPalvex(&ui_), 0);
  std::vector<std::string> mensajes;
  for (const auto& m : ui_.messages()) mensajes.push_back(DeCp1252(m.text).toStdString());
  ASSERT_GE(mensajes.size(), 2u);
  EXPECT_EQ(mensajes[0], " ¿ HACER COMPROBACIONES ? ");
  EXPECT_EQ(mensajes[1], "La generación no ha empezado porque hay errores en los datos. Revise la lista de errores.");
}

}  // namespace
