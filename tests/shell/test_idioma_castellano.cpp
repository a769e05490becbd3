// The shipped Castellano language file, read by the program's own reader:
// it gives back the Spanish texts the code holds, so translating into it
// changes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/textoclave.h"
#include "platform/qt/texto_qt.h"
#include "shell/formcambioidioma.h"
#include "shell/formcambioidioma2.h"
#include "shell/idioma.h"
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

}  // namespace
