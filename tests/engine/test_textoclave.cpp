/*
 * Checks how a text key is looked up in an installed language file and how the result reaches a
 * caller's buffer, a message box or a filled-in template. The fixture tests start with no language
 * file; Idioma writes one, opens it and installs it, and TearDown takes it out again. The lookup
 * tests compare two results of one call: the string returned and the bounded copy in the buffer.
 * Captions and gMensaje are globals, so the tests that change them depend on the order of install,
 * refresh and compare. The template tests at the end need neither file nor fixture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/mensajes.h"
#include "engine/textoclave.h"
#include "platform/ini/inifile.h"
#include "platform/ui/recordingui.h"
#include "platform/text/literal_cp1252.h"

namespace fs = std::filesystem;

namespace {

// A language file in a temporary folder, installed for the lookups.
class IdiomaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's own name is part of the path, so one test's clean-up cannot delete the folder of
    // another.
    carpeta_ = fs::temp_directory_path() /
               ("velmarin-idioma-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(carpeta_);
  }
  void TearDown() override {
    // Uninstall first: ini_ is destroyed with the fixture after TearDown, and the lookups must not
    // keep a pointer to it.
    FijaArchivoIdioma(nullptr);
    fs::remove_all(carpeta_);
  }
  // Writes the file (CP1252 bytes) and opens it as the language file.
  void Idioma(const std::string& contenido) {
    const fs::path ruta = carpeta_ / "castellano.IDI";
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before
    // IniFile opens the path. Binary mode keeps "\r\n" and a lone "\n" as the test wrote them.
    std::ofstream(ruta, std::ios::binary) << contenido;
    ini_ = std::make_unique<platform::IniFile>(ruta);
    // Assigning ini_ destroys the file opened by an earlier call, so the new one has to be
    // installed before the next lookup.
    FijaArchivoIdioma(ini_.get());
  }

  fs::path carpeta_;
  std::unique_ptr<platform::IniFile> ini_;
  char buffer_[kLongMensaje];
};

TEST_F(IdiomaTest, SinArchivoSeUsaElTextoPorDefecto) {
  const std::string texto = TextoClave("SOrganizando", "-Un momento... organizando", buffer_);
  EXPECT_EQ(texto, "-Un momento... organizando");
  EXPECT_STREQ(buffer_, "-Un momento... organizando");
}

TEST_F(IdiomaTest, LaTraduccionDelArchivoManda) {
  Idioma("[Otros]\r\nSErrores=Errors\r\nsvacio=\r\n[FormParaGen]\r\nBAceptar=D'acord\r\n");
  EXPECT_EQ(TextoClave("SErrores", "Errores", buffer_), "Errors");
  EXPECT_STREQ(buffer_, "Errors");
  EXPECT_EQ(TextoClave("serrores", "Errores", buffer_), "Errors") << "keys ignore case";
  EXPECT_EQ(TextoClave("SVacio", "Por defecto", buffer_), "Por defecto") << "an empty value";
  EXPECT_EQ(TextoClave("SNoEsta", "Otro", buffer_), "Otro");
  EXPECT_EQ(TextoClaveSeccion("FormParaGen", "BAceptar", "Aceptar", buffer_), "D'acord");
  // SErrores stands under [Otros], not [FormParaGen]. Getting "Errors" instead of the default
  // "Errores" shows that a key missing from its section is sought in [Otros].
  EXPECT_EQ(TextoClaveSeccion("FormParaGen", "SErrores", "Errores", buffer_), "Errores");
}

TEST_F(IdiomaTest, BarraNSeConvierteEnSaltoSoloEnElBuffer) {
  Idioma("[Otros]\nSDos=Primera\\nsegunda\\n\n");
  const std::string texto = TextoClave("SDos", "", buffer_);
  EXPECT_EQ(texto, "Primera\\nsegunda\\n");
  // The two-character mark becomes a space and a line feed, so the buffer's text is as long as the
  // returned one.
  EXPECT_STREQ(buffer_, "Primera \nsegunda \n");
}

TEST_F(IdiomaTest, ElBufferNuncaRecibeMasDeLoQueCabe) {
  const std::string largo(700, 'a');
  TextoClave("SLargo", largo.c_str(), buffer_);
  // Of 700 letters 499 are copied, and the NUL follows them.
  EXPECT_EQ(std::strlen(buffer_), 499u);

  Idioma("[Otros]\nSLargo=" + largo + "\n");
  EXPECT_EQ(TextoClave("SLargo", "", buffer_).size(), 700u) << "the result is the whole text";
  EXPECT_EQ(std::strlen(buffer_), 499u);

  char titulo[kLongTitulo];
  // Filled with 'z' beforehand, the array holds no NUL of its own, so strlen proves that the copy
  // wrote one.
  std::memset(titulo, 'z', sizeof titulo);
  TextoClave("SLargo", "", titulo, sizeof titulo);
  EXPECT_EQ(std::strlen(titulo), kLongTitulo - 1);
}

TEST_F(IdiomaTest, TitulosDeLosMensajes) {
  ActualizaTitulosMensajes();
  EXPECT_STREQ(gTituloAtencion, platform::cp1252("Atención"));
  EXPECT_STREQ(gTituloAdvertencia, "Advertencia");
  EXPECT_STREQ(gTituloInformacion, platform::cp1252("Información"));
  Idioma(platform::cp1252("[Otros]\nSAtencion=Atenció\nSInformacion=Informació\n"));
  ActualizaTitulosMensajes();
  EXPECT_STREQ(gTituloAtencion, platform::cp1252("Atenció"));
  // The file has no key for this caption, so it stays at its default while the other two change.
  EXPECT_STREQ(gTituloAdvertencia, "Advertencia");
  EXPECT_STREQ(gTituloInformacion, platform::cp1252("Informació"));
  FijaArchivoIdioma(nullptr);
  // The captions are globals that outlive the test, so they are put back to the defaults.
  ActualizaTitulosMensajes();
}

TEST_F(IdiomaTest, AvisoDeMemoria) {
  platform::RecordingUi ui;
  platform::ScopedUi instalada(&ui);
  AvisoMemoria("EN LEER 2");
  Idioma(platform::cp1252("[Otros]\nSMemoriaInsuf=MEMÒRIA INSUFICIENT -\n"));
  AvisoMemoria("EN APILA");
  const auto mensajes = ui.messages();
  ASSERT_EQ(mensajes.size(), 2u);
  EXPECT_EQ(mensajes[0].text, "MEMORIA INSUFICIENTE EN LEER 2");
  EXPECT_EQ(mensajes[0].caption, gTituloAtencion);
  EXPECT_EQ(mensajes[0].icon, platform::Icon::Warning);
  EXPECT_EQ(mensajes[0].buttons, platform::Buttons::Ok);
  // The place is joined straight to the translated text. This translation ends in "-" without a
  // space, so none appears before "EN APILA".
  EXPECT_EQ(mensajes[1].text, platform::cp1252("MEMÒRIA INSUFICIENT -EN APILA"));
}

// TextoDe gives what a message shows (line breaks made, bounded) and leaves
// gMensaje alone; Texto leaves the same text there.
TEST_F(IdiomaTest, TextoDeNoTocaGMensajeYTextoLoDejaAhi) {
  Idioma("[Otros]\nSDos=Primera\\nsegunda\n");
  std::strcpy(gMensaje, "previo");
  EXPECT_EQ(TextoDe("SDos", "x"), "Primera \nsegunda");
  EXPECT_STREQ(gMensaje, "previo");
  // SLarga is not in the file, so the default is used, and a default of twice the buffer's length
  // is cut to kMaxTextoClave.
  EXPECT_EQ(TextoDe("SLarga", std::string(2 * kLongMensaje, 'a').c_str()).size(), kMaxTextoClave);
  EXPECT_STREQ(Texto("SDos", "x"), "Primera \nsegunda");
  EXPECT_STREQ(gMensaje, "Primera \nsegunda");
}

TEST(ConArgumentoTest, UnSoloPorCientoSTomaElArgumentoYDobleEsUnPorCiento) {
  // Reading goes left to right. In "%%s es %s" the pair %% is used up first and gives "%", so the
  // s after it is plain text and the later %s takes the X. Other marks, a lone final % and a
  // second %s stay as written.
  const struct {
    const char* plantilla;
    const char* texto;
  } casos[] = {
      {"Archivo (%s) modificado", "Archivo (X) modificado"},
      {"%s y %s", "X y %s"},
      {"100%% de %s", "100% de X"},
      {"%%s es %s", "%s es X"},
      {"%d %", "%d %"},
      {"sin marca", "sin marca"},
      {"", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(ConArgumento(c.plantilla, "X"), c.texto) << c.plantilla;
}

// Several arguments fill the marks in order by the same rule; an argument is
// never read again as a template.
TEST(ConArgumentoTest, VariosArgumentosLlenanLasMarcasEnOrden) {
  EXPECT_EQ(ConArgumentos("No se pudo copiar %s en %s.", {"A.DBF", "B"}), "No se pudo copiar A.DBF en B.");
  // With two arguments for three marks, the third mark stays in the text.
  EXPECT_EQ(ConArgumentos("%s, %s y %s", {"uno", "dos"}), "uno, dos y %s");
  // The first argument is itself "%s". It is copied as text, so "50" goes to the template's second
  // mark and not into the inserted one.
  EXPECT_EQ(ConArgumentos("%s al %s%%", {"%s", "50"}), "%s al 50%");
  EXPECT_EQ(ConArgumentos("sin marcas", {"X"}), "sin marcas");
}

}  // namespace
