// Palvex as the planner starts it, on a real X server (Xvfb): a program
// folder made as scripts/run makes it, "&Abrir horario..." on the example
// school, every session placed from "&Generar" › "&Poner" › "&Todas las
// sesiones", and the timetable looked at in the solution frame: all the
// teachers, all the groups, and one teacher in a second frame. The windows
// are left as pictures for a person to look at.
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "engine/modelo.h"
#include "palvex_xvfb.h"
#include "platform/ui/recordingui.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"
#include "shell/marcos.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEsperaMs = 5000;

using MarcoSolucXvfb = velmarin::test::CarpetaPrograma;
using velmarin::test::Captura;
using velmarin::test::GeneraTodasLasSesiones;
using velmarin::test::RecorreEjemplo;
using velmarin::test::Item;
using velmarin::test::MuestraPagina;

// The planner's steps, once the message loop of Palvex is up.
void AbreGeneraYMira(const fs::path& ejemplo, platform::RecordingUi& ui) {
  ASSERT_NO_FATAL_FAILURE(velmarin::test::AbreEjemplo(ejemplo, kEsperaMs));
  Captura(*MainForm, CAPTURA_ABIERTO);

  GeneraTodasLasSesiones(ui);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ASSERT_NE(MarcoSoluc, nullptr);

  MuestraPagina(*MarcoSoluc, "TabProfes");
  EXPECT_EQ(MarcoSoluc->TTipoVista(), 4);
  Captura(*MainForm, CAPTURA_PROFES);
  MuestraPagina(*MarcoSoluc, "TabGrupos");
  EXPECT_EQ(MarcoSoluc->TTipoVista(), 5);
  Captura(*MainForm, CAPTURA_GRUPOS);

  TMarcoSolucBase* primero = MarcoSoluc;
  Item("MMarcoSoluciones")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ListaMarcoSoluc[1] && ListaMarcoSoluc[1]->isVisible(); }, kEsperaMs));
  TMarcoSolucBase* segundo = ListaMarcoSoluc[1];
  EXPECT_NE(segundo, primero);
  EXPECT_TRUE(segundo->isWindow());
  segundo->resize(900, 650);
  MuestraPagina(*segundo, "TabProfe");
  Captura(*segundo, CAPTURA_SEGUNDO);
}

TEST_F(MarcoSolucXvfb, AbrirGenerarYVerElHorarioEnDosMarcos) {
  EXPECT_EQ(RecorreEjemplo(carpeta_, ui_, [this](const fs::path& ejemplo) { AbreGeneraYMira(ejemplo, ui_); }), 0);
}

}  // namespace
