// The shipped Castellano language file, read by the program's own reader:
// it gives back the Spanish texts the code holds, so translating into it
// changes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/textoclave.h"
#include "fixtures/mutacion.h"
#include "fixtures/pasada.h"
#include "platform/ini/inidocument.h"
#include "platform/ini/inifile.h"
#include "platform/qt/texto_qt.h"
#include "platform/tempfolder.h"
#include "shell/archivos/idioma.h"
#include "shell/formcambioidioma.h"
#include "shell/formcambioidioma2.h"
#include "shell/traducir.h"
#include "test_idioma_comun.h"

namespace {

class Castellano : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(std::filesystem::path(VELMARIN_DATA) / "Castellano.IDI",
                               carpeta.ruta() / "Prueba.IDI");
    AbreIdioma();
  }
  CarpetaIdiomas carpeta;
};

QString Texto(const char* clave) {
  char buffer[kLongMensaje];
  return DeCp1252(TextoClave(clave, "<default>", buffer));
}

TEST_F(Castellano, GivesTheSpanishTextsWithTheirAccentsAndEndBlanks) {
  EXPECT_EQ(Texto("SAtencion"), "Atención");
  EXPECT_EQ(Texto("SMemoriaInsuf"), "MEMORIA INSUFICIENTE ");
  EXPECT_EQ(Texto("SHacerComprob"), " ¿ HACER COMPROBACIONES ? ");
  EXPECT_EQ(Texto("SLunes"), "Lunes");
  EXPECT_EQ(Texto("SArchivActModif"), "Archivo actual (%s) ha sido modificado. ¿Salvar?");
}

TEST_F(Castellano, TranslatingTheDialogsChangesNoCaption) {
  auto compara = [](QWidget* form) {
    std::vector<std::pair<QString, QString>> antes;
    for (const TextoTraducible& t : TextosTraducibles(form)) antes.emplace_back(t.clave, t.texto);
    TraducirForm(form);
    std::vector<std::pair<QString, QString>> despues;
    for (const TextoTraducible& t : TextosTraducibles(form)) despues.emplace_back(t.clave, t.texto);
    EXPECT_EQ(antes, despues) << form->objectName().toStdString();
    EXPECT_GT(antes.size(), 3u);
  };
  TFormCambioIdioma2 idioma(nullptr, {});
  compara(&idioma);
  TFormCambioIdioma textos(nullptr);
  compara(&textos);
}

// ---- the language file through the mutation harness ----

// Every text the open language file gives, section by section and key by
// key, as the program looks them up.
std::string TextosDe(const platform::IniFile& idioma) {
  std::string textos;
  for (const std::string& seccion : idioma.readSections()) {
    textos += "[" + seccion + "]\n";
    for (const std::string& clave : idioma.readSection(seccion))
      textos += clave + "=" + idioma.readString(seccion, clave, "") + "\n";
  }
  return textos;
}

// The same texts written as the language dialogs write them (quoted where
// blanks or quotes at their ends would not read back). A text holding a
// line break cannot be written; it is left out.
std::string EscribeTextos(const platform::IniFile& idioma) {
  platform::IniDocument escrito = platform::IniDocument::parse("");
  for (const std::string& seccion : idioma.readSections())
    for (const std::string& clave : idioma.readSection(seccion)) {
      const std::string valor = idioma.readString(seccion, clave, "");
      const bool escribible = valor.find_first_of("\r\n") == std::string::npos;
      EXPECT_EQ(escrito.setValue(seccion, clave, ValorIdioma(valor)), escribible) << "[" << seccion << "] " << clave;
    }
  return escrito.serialize();
}

// A language file refuses nothing but what is no file of its kind; whatever
// it gives is written again and reads back the same texts.
TEST_F(Castellano, MutacionesDelArchivoDeIdioma) {
  std::string leidos;
  const fixtures::LectorMutable lector{
      "idioma",
      carpeta.ruta() / "Prueba.IDI",
      [&leidos] {
        leidos = TextosDe(AbreIdioma());
        return true;
      },
      [&leidos] { return leidos; },
      [] { return EscribeTextos(*IniIdioma()); },
      nullptr,
      nullptr};
  // Each case opens the language file anew, about 0.4 s under the
  // sanitizers: there, a few cases of each kind keep the test well inside
  // its time.
  constexpr int kMutaciones = fixtures::CasosDeLaPasada(100, 10);
  constexpr int kCortes = fixtures::CasosDeLaPasada(100, 10);
  // The first sections, quoted texts with end blanks among them: each read
  // looks at every text, so the whole file would only make the run longer.
  constexpr std::size_t kPrincipio = 4096;
  const std::string entero = platform::test_support::readRaw(lector.archivo);
  const std::string base = entero.substr(0, entero.rfind("\r\n", kPrincipio) + 2);
  const fixtures::CifrasMutacion cifras = fixtures::PruebaLector(lector, base, 20261215, kMutaciones, kCortes);
  EXPECT_EQ(cifras.idasYVueltas, cifras.entradas);
}

}  // namespace
