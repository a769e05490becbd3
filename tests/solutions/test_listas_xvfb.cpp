// Palvex as the planner starts it, on a real X server (Xvfb): the example
// school opened with nothing placed, "Sin colocar" listing every session,
// one row placed from "&Generar" › "&Poner" › "Sesión &actual (de lista de
// no colocadas)", which then leaves the list; then every session placed and
// the teachers' information looked at. The windows are left as pictures for
// a person to look at.
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "database/datamod.h"
#include "engine/modelo.h"
#include "palvex_xvfb.h"
#include "platform/ui/recordingui.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "solutions/datos/listas_sesiones.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEsperaMs = 5000;

using ListasXvfb = velmarin::test::CarpetaPrograma;
using velmarin::test::Captura;
using velmarin::test::RecorreEjemplo;
using velmarin::test::Item;
using velmarin::test::MuestraPagina;
using velmarin::test::PlanificadorGenerando;

std::vector<int> Posiciones(const platform::dbase::Table& t) {
  std::vector<int> posiciones;
  for (int i = 0; i < t.recordCount(); ++i) posiciones.push_back(t.recordAt(i).asInteger("POSICION"));
  return posiciones;
}

// The rows of a list of that subject and group.
int Cuenta(const platform::dbase::Table& t, const std::string& asig, const std::string& grup) {
  int n = 0;
  for (int i = 0; i < t.recordCount(); ++i)
    n += t.recordAt(i).asString("ASIG") == asig && t.recordAt(i).asString("GRUP") == grup ? 1 : 0;
  return n;
}

void Genera(const char* item, platform::RecordingUi& ui) {
  ui.queueAnswer(platform::Answer::No);  // " ¿ HACER COMPROBACIONES ? "
  PlanificadorGenerando planificador;
  Item(item)->trigger();
  EXPECT_TRUE(planificador.salido()) << item;
}

void AbreYColoca(const fs::path& ejemplo, platform::RecordingUi& ui) {
  ASSERT_NO_FATAL_FAILURE(velmarin::test::AbreEjemplo(ejemplo, kEsperaMs));
  ASSERT_NE(DataMod, nullptr);

  // Nothing is placed: the list holds every session.
  MuestraPagina(*MarcoSoluc, "TabSinColocar");
  const platform::dbase::Table& sinColocar = DataMod->TablaSinColocar;
  const std::vector<int> todas = SesionesDeLista(ListaSesiones::SinColocar);
  ASSERT_FALSE(todas.empty());
  EXPECT_EQ(Posiciones(sinColocar), todas);
  Captura(*MainForm, CAPTURA_SIN_COLOCAR);

  // The planner picks the third row and places its session.
  DataMod->TablaSinColocar.goToRow(2);
  const std::string asigElegida = DataMod->TablaSinColocar.record().asString("ASIG");
  const std::string grupElegido = DataMod->TablaSinColocar.record().asString("GRUP");
  const int antes = Cuenta(sinColocar, asigElegida, grupElegido);
  Genera("MPonerActual", ui);
  // The row's session, not another that took its index when the list was
  // regenerated: it is the one placed, and its subject and group have one
  // unplaced session fewer.
  MuestraPagina(*MarcoSoluc, "TabColocadas");
  EXPECT_EQ(Cuenta(DataMod->TablaColocadas, asigElegida, grupElegido), 1) << asigElegida << " " << grupElegido;
  EXPECT_EQ(DataMod->TablaColocadas.recordCount(), 1);
  Captura(*MainForm, CAPTURA_PUESTA);
  MuestraPagina(*MarcoSoluc, "TabSinColocar");
  EXPECT_EQ(Cuenta(sinColocar, asigElegida, grupElegido), antes - 1) << asigElegida << " " << grupElegido;
  EXPECT_EQ(sinColocar.recordCount() + 1, static_cast<int>(todas.size()));

  // Everything placed; the teachers' information.
  velmarin::test::GeneraTodasLasSesiones(ui);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  MuestraPagina(*MarcoSoluc, "TabOtros");
  MuestraPagina(*MarcoSoluc, "TabInfHorProf", "PageControlOtros");
  EXPECT_GT(DataMod->TablaInfoProf.recordCount(), 0);
  Captura(*MainForm, CAPTURA_INFO_PROF);
  MuestraPagina(*MarcoSoluc, "TabProfDisp", "PageControlOtros");
  Captura(*MainForm, CAPTURA_PROF_DISP);
}

TEST_F(ListasXvfb, SinColocarPonerLaSesionActualEInformacionDeProfesores) {
  EXPECT_EQ(RecorreEjemplo(carpeta_, ui_, [this](const fs::path& ejemplo) { AbreYColoca(ejemplo, ui_); }), 0);
}

}  // namespace
