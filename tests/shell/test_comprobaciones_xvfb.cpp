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
#include "engine/anillos.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "palvex_xvfb.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/dbgrid.h"
#include "shell/archivo_horario.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"

namespace {

using ComprobacionesXvfb = velmarin::test::CarpetaPrograma;

// The small school with VAL in the group's own room, where REL is taught at
// the same time by another teacher: a warning of the checks for each group.
std::filesystem::path EscribeEscuelaConAvisos(const std::filesystem::path& carpeta) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  constexpr int kGrupos = 4, kMaterias = 13, kRel = 11, kVal = 12;
  for (int g = 0; g < kGrupos; ++g)
    CopiaTexto(gLineas[g * kMaterias + kVal].AULA[0], gLineas[g * kMaterias + kRel].AULA[0]);
  const std::filesystem::path ruta = carpeta / "Conexiones.dat";
  EXPECT_EQ(SalvarArchivoHorario(ruta.c_str()), 1);
  return ruta;
}

void GeneraYMira(const std::filesystem::path& carpeta) {
  ASSERT_NE(MainForm, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
  const std::filesystem::path ruta = EscribeEscuelaConAvisos(carpeta);
  FijaElegirArchivo([ruta](QWidget*, const PeticionArchivo&) { return QFile::decodeName(ruta.c_str()); });
  MainForm->Accion("MAbrirDatos0")->trigger();
  FijaElegirArchivo({});
  ASSERT_NE(MarcoDatos, nullptr);
  {
    const velmarin::test::PlanificadorGenerando planificador;
    MainForm->Accion("MPonerTodas")->trigger();
  }
  QTest::qWait(200);
  int colocadas = 0;
  for (int s = 0; s <= gUltimaSesion; ++s) colocadas += EsMiembroReal(gSesiones[s]) && gSesiones[s].posicion >= 0;
  EXPECT_EQ(colocadas, 0);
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
