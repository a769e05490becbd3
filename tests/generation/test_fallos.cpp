/*
 * Checks what the user sees and hears when a session cannot be placed or moved, and which
 * incidences are noted for its line. MuestraNoPuedo reads the run state from globals, plays a
 * sound and, outside a review pass, shows a text and records the time of the failure;
 * AnotaIncidencia writes one advice per line. A recording dialog and a recording UI stand in for
 * the real ones, so the tests compare calls, texts and sounds. The last tests cover the language
 * file and how dialogs are installed and put back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/modelo_fixture.h"
#include "generation/ajustes.h"
#include "generation/fallos.h"
#include "engine/textoclave.h"
#include "platform/ini/inifile.h"
#include "platform/tempfolder.h"
#include "platform/ui/recordingui.h"
#include "dialogo_grabador.h"
#include "sesion_prueba.h"
#include "platform/text/literal_cp1252.h"

namespace {

using Etiqueta = DialogoGeneracion::Etiqueta;

// A list of three sessions of line 0 (MAT, 1ESOA, LOPEZ in A12), the
// recording dialog and UI installed, and the run state as a placing loop
// leaves it when a ring fails.
class MuestraNoPuedoTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    prueba::PonEntidadesBase();
    for (int i = 0; i < 3; ++i) {
      gSesiones[i] = prueba::SesionBase();
      // Each session is linked to itself, a ring of one.
      gSesiones[i].siguiente = i;
    }
    gUltimaSesion = 2;
    gModoPoner = 1;
    gPasadaRepaso = 0;
    gTiempoFallo = 0;
    // A marker text: tests that expect nothing to be shown check that it is still there.
    std::strcpy(gTextoGeneracion, "antes");
    // The clock counts in days, so this is 12.5 seconds.
    dialogo_.reloj = 12.5 / 86400;
  }
  // These globals outlive the fixture, so they go back to idle values for the tests that follow.
  void TearDown() override {
    gModoPoner = 0;
    gPasadaRepaso = 0;
    gTiempoFallo = 0;
    gTextoGeneracion[0] = '\0';
    ModeloTest::TearDown();
  }

  static std::string Descripcion(int s) { return prueba::Describe(gSesiones[s]); }
  std::vector<std::string> Sonidos() const {
    std::vector<std::string> sonidos;
    for (const auto& e : ui_.events())
      if (e.kind == platform::RecordingUi::Event::Sound) sonidos.push_back(e.text);
    return sonidos;
  }

  DialogoGrabador dialogo_;
  // Declared after the dialog it installs: members are destroyed in reverse, so the dialog is
  // uninstalled before it ceases to exist. The UI pair below relies on the same order.
  DialogoInstalado instalado_{dialogo_};
  platform::RecordingUi ui_;
  platform::ScopedUi uiInstalada_{ui_};
};

TEST_F(MuestraNoPuedoTest, UnaSesionQueNoSeColocaSeMuestraConSuDescripcionYPausa) {
  MuestraNoPuedo(1);
  const std::string esperado = "*\n* NO PUEDO COLOCAR *\n*  " + Descripcion(1) + " *\n*";
  // Pins the composed text to a literal, so a change in the description helper cannot pass
  // unnoticed on both sides of the comparison.
  EXPECT_EQ(esperado,
            "*\n* NO PUEDO COLOCAR *\n*  MAT        1ESOA      LOPEZ      A12        1.0"
            "          *\n*");
  EXPECT_EQ(Sonidos(), std::vector<std::string>{"nopuedo.wav"});
  EXPECT_EQ(dialogo_.Llamadas(),
            (std::vector<std::string>{"RelojTotal", "MuestraEtiqueta", "MuestraBotones"}));
  EXPECT_EQ(dialogo_.etiquetas[Etiqueta::labTextoGen], esperado);
  EXPECT_EQ(dialogo_.eventos.back().texto, "Pausa");
  EXPECT_EQ(gTextoGeneracion, esperado);
  EXPECT_EQ(gTiempoFallo, 12.5 / 86400) << "the dialog resumes counting from here";
}

TEST_F(MuestraNoPuedoTest, EnUnaEjecucionDeMoverDiceNoPuedoMover) {
  // The mode alone picks the verb: 1 gives COLOCAR, 0 gives MOVER.
  gModoPoner = 0;
  MuestraNoPuedo(2);
  EXPECT_EQ(std::string(gTextoGeneracion), "*\n* NO PUEDO MOVER *\n*  " + Descripcion(2) + " *\n*");
}

TEST_F(MuestraNoPuedoTest, EnUnRepasoSoloSuenaElAviso) {
  for (int pasada : {1, 2}) {
    // Both non-zero passes behave alike: one sound per failure, with no dialog call, time or text.
    gPasadaRepaso = pasada;
    MuestraNoPuedo(0);
  }
  EXPECT_EQ(Sonidos(), (std::vector<std::string>{"nopuedo.wav", "nopuedo.wav"}));
  EXPECT_TRUE(dialogo_.eventos.empty());
  EXPECT_EQ(gTiempoFallo, 0.0) << "no pause to resume from";
  EXPECT_STREQ(gTextoGeneracion, "antes");
}

TEST_F(MuestraNoPuedoTest, UnIndiceQueNoEsSesionDeLaListaNoHaceNada) {
  // Index 3 is just past gUltimaSesion, which is 2, so being below gMaxSesiones is not enough to
  // count as a session.
  for (int s : {-1, -111, 3, gMaxSesiones, gMaxSesiones + 100}) MuestraNoPuedo(s);
  EXPECT_TRUE(ui_.events().empty());
  EXPECT_TRUE(dialogo_.eventos.empty());
  EXPECT_EQ(gTiempoFallo, 0.0);
  EXPECT_STREQ(gTextoGeneracion, "antes");
}

TEST_F(MuestraNoPuedoTest, SinDialogoInstaladoNoFallaNada) {
  InstalaDialogoGeneracion(nullptr);
  MuestraNoPuedo(1);
  EXPECT_EQ(gTiempoFallo, 0.0) << "the headless clock reads 0";
  EXPECT_EQ(std::string(gTextoGeneracion), "*\n* NO PUEDO COLOCAR *\n*  " + Descripcion(1) + " *\n*");
  // Puts the fixture's dialog back, so the teardown starts from the state that SetUp had.
  InstalaDialogoGeneracion(&dialogo_);
}

TEST_F(MuestraNoPuedoTest, UnaIncidenciaPorLineaConSuTexto) {
  TSesion sola = gSesiones[0];
  // An undetermined teacher leads to the advice to check the teacher, while a session with a
  // connection number is reported as short of teachers for that connection.
  sola.profe = kIndeterminado;
  TSesion otra = sola;
  TSesion conectada = sola;
  conectada.linea = 4;
  conectada.NCON = 27;
  AnotaIncidencia(sola);
  AnotaIncidencia(otra);
  AnotaIncidencia(conectada);
  AnotaIncidencia(conectada);
  const std::map<int, std::string> esperadas = {
      {0, "Compruebe si el profesor de la asignatura MAT        1ESOA                 "
          "A12        1.0          es correcto."},
      {4, platform::cp1252("No hay suficientes profesores para la conexión 27.")},
  };
  EXPECT_EQ(dialogo_.incidencias, esperadas);
  EXPECT_EQ(dialogo_.Llamadas(), (std::vector<std::string>{"AnadeIncidencia", "AnadeIncidencia"}))
      << "two '*' sessions of one line give one row";
}

TEST_F(MuestraNoPuedoTest, LosTextosSeBuscanPorClaveEnElIdioma) {
  platform::test_support::TempFolder carpeta;
  // Written as raw bytes because the accented letters are single cp1252 bytes, not UTF-8.
  platform::test_support::writeRaw(carpeta / "catala.IDI",
                                   "[Otros]\r\nSNoPuedoColoc=NO PUC COL\xB7LOCAR:\r\n"
                                   "SNoSufProfes=No hi ha prou professors per a la connexi\xF3\r\n");
  const platform::IniFile idioma(carpeta / "catala.IDI");
  FijaArchivoIdioma(&idioma);
  MuestraNoPuedo(0);
  TSesion conectada = gSesiones[0];
  conectada.NCON = 3;
  AnotaIncidencia(conectada);
  // Withdraws the language file before the local object it points to goes out of scope.
  FijaArchivoIdioma(nullptr);
  // The translated value replaces the whole opening, stars and line breaks included; only the
  // description and the closing stars are added to it. In the same way the connection message gets
  // just its number and full stop.
  EXPECT_EQ(std::string(gTextoGeneracion), "NO PUC COL\xB7LOCAR: " + Descripcion(0) + " *\n*");
  EXPECT_EQ(dialogo_.incidencias[0], "No hi ha prou professors per a la connexi\xF3 3.");
}

TEST(DialogoInstalado, SinInstalarRespondeElDialogoSinVentanaYLaInstalacionSeDeshace) {
  DialogoGeneracion& sinVentana = DialogoGeneracionActual();
  // Casting the pointer yields null on a mismatch, so a wrong type fails the check instead of
  // throwing.
  EXPECT_NE(dynamic_cast<DialogoSinVentana*>(&sinVentana), nullptr);
  DialogoGrabador uno, otro;
  {
    DialogoInstalado primero(uno);
    {
      // Each installation remembers the one it replaces: leaving this block brings back uno, and
      // leaving the outer one the windowless dialog, the same object as at the start.
      DialogoInstalado segundo(otro);
      EXPECT_EQ(&DialogoGeneracionActual(), &otro);
    }
    EXPECT_EQ(&DialogoGeneracionActual(), &uno);
  }
  EXPECT_EQ(&DialogoGeneracionActual(), &sinVentana);
}

TEST_F(MuestraNoPuedoTest, UnaSesionSinLineaNoDaIncidencia) {
  TSesion relleno = gSesiones[0];
  relleno.linea = kVacio;
  AnotaIncidencia(relleno);
  // Tried besides kVacio, so that the check is not tied to that one value.
  relleno.linea = -2;
  AnotaIncidencia(relleno);
  EXPECT_TRUE(dialogo_.incidencias.empty());
}

}  // namespace
