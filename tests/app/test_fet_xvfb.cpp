// A school of FET opened and generated in the real Palvex on a real X
// server (Xvfb), as a planner does after "palvex-fet importar": a fresh
// home folder and a program folder made as scripts/run makes it; one of
// FET's example schools (an evening school of Brazil: its hours named by
// their clock times, its teachers' unavailable hours) imported; opened by
// "&Abrir horario..."; "&Generar" › "&Poner" › "&Todas las sesiones" run to
// its end; every session placed and the independent checker clean.
//
// Pictures, at the top of the build folder: fet_abierta.png (the school as
// it opens), fet_generada.png (its timetable generated).
#include <filesystem>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "engine/modelo.h"
#include "exchange/fet/importar.h"
#include "palvex_xvfb.h"
#include "shell/mainform.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEsperaMs = 5000;
constexpr char kEscuelaFet[] = "/usr/share/doc/fet-data/examples/FET-5-official/Romania/Oradea/School-10-Oradea-2007-2008.fet";

using velmarin::test::Captura;

class FetXvfb : public velmarin::test::CarpetaPrograma {
 protected:
  velmarin::test::CasaPropia casa_{carpeta_ / "casa"};
};

TEST_F(FetXvfb, UnaEscuelaDeFetSeAbreYSeGeneraEnPalvex) {
  const fs::path horario = carpeta_ / "ORADEA.DAT";
  ASSERT_EQ(ReservaModelo(), 1);
  const fet::ResultadoImportacion importada = fet::ImportaFet(kEscuelaFet, horario);
  LiberaModelo();
  ASSERT_TRUE(importada.escrito) << importada.error;

  const int codigo = velmarin::test::EnPalvex(ui_, [&] {
    velmarin::test::AbreEjemplo(horario, kEsperaMs, velmarin::test::Abierto::MarcoDatosVisible);
    Captura(*MainForm, CAPTURA_ABIERTA);
    velmarin::test::GeneraTodasLasSesiones(ui_);
    Captura(*MainForm, CAPTURA_GENERADA);
  });
  EXPECT_EQ(codigo, 0);
}

}  // namespace
