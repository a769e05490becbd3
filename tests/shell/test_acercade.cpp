// The about box: the hidden word typed into it, the registry's identifier
// and its opening from the menu.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/config/centro.h"
#include "shell/formacercade.h"
#include "test_respaldo_comun.h"
#include "textos_caben.h"

namespace {

namespace fs = std::filesystem;

// Each character goes as its own key press, delivered synchronously, so a test can check the form
// as soon as this returns. The key code is Key_unknown: only the event's text carries the letter.
void Teclea(QWidget& form, const QString& texto) {
  for (const QChar c : texto) {
    QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&form, &pulsada);
  }
}

struct CasoPalabra {
  const char* tecleado;  // UTF-8
  bool muestra;
};

TEST(AcercadeTest, LaPalabraMuestraLaImagenSoloSiEsLoPrimeroQueSeTeclea) {
  const std::string largo(1000, 'x');
  // A match needs the exact word, accent and case included, as the first characters typed; what
  // follows it does not matter. The last case puts 19 digits before the word, and the 1000 letters
  // check long input with no match.
  const CasoPalabra casos[] = {
      {"tolún", true},      {"tolúnabc", true},  {"xtolún", false},   {"tolun", false},
      {"TOLÚN", false},     {"tolú", false},     {"tolúntolún", true}, {largo.c_str(), false},
      {"0123456789012345678tolún", false},
  };
  for (const CasoPalabra& c : casos) {
    // A new form for each case, because what was typed before counts towards the match.
    TFormAcercade form;
    EXPECT_TRUE(form.Image1->isHidden());
    Teclea(form, QString::fromUtf8(c.tecleado));
    // isHidden() reads the image's own state; isVisible() would stay false even after a match,
    // since the form is never shown here.
    EXPECT_EQ(!form.Image1->isHidden(), c.muestra) << c.tecleado;
  }
}

TEST(AcercadeTest, TrasAcertarNadaVuelveACoincidirHastaAbrirloDeNuevo) {
  TFormAcercade form;
  Teclea(form, QStringLiteral("tolún"));
  // Hidden by hand so that a second match, which would show it again, can be noticed.
  form.Image1->hide();
  Teclea(form, QString::fromUtf8("tolún") + QString(100, 'y'));
  EXPECT_TRUE(form.Image1->isHidden());
}

// Points XDG_CONFIG_HOME at a temporary folder for each test, so that the registry file of whoever
// runs the tests is neither read nor changed, and restores it afterwards.
class RegistroTest : public ::testing::Test {
 protected:
  RegistroTest() {
    // mkdtemp writes the final name over the X's, so it needs a modifiable string.
    std::string plantilla = (fs::temp_directory_path() / "registro-XXXXXX").string();
    carpeta_ = mkdtemp(plantilla.data());
    const char* antes = std::getenv("XDG_CONFIG_HOME");
    if (antes) anterior_ = antes;
    // Kept apart from the text because a variable set to empty must be restored as empty, not
    // unset.
    hayAnterior_ = antes != nullptr;
    setenv("XDG_CONFIG_HOME", carpeta_.c_str(), 1);
    fs::create_directories(carpeta_ / "Qumbra15");
  }
  ~RegistroTest() override {
    if (hayAnterior_) setenv("XDG_CONFIG_HOME", anterior_.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(carpeta_);
  }
  // Replaces the whole file, and the temporary stream closes it before the next read.
  void Registro(const std::string& texto) { std::ofstream(carpeta_ / "Qumbra15" / "registry.ini") << texto; }
  static std::string Etiqueta() {
    TFormAcercade form;
    return form.OvcLabelIdQuorvestriel->text().toStdString();
  }

  fs::path carpeta_;
  std::string anterior_;
  bool hayAnterior_ = false;
};

// The plain key is looked at before the Wow6432Node one, and the first that exists decides even
// when it lacks IdCentroQV: with 111 and 222 stored, 111 is shown.
TEST_F(RegistroTest, ElIdentificadorSaleDeLaPrimeraClaveQueExiste) {
  EXPECT_EQ(Etiqueta(), "Quorvestriel: ");
  Registro("[SOFTWARE\\Wow6432Node\\Qumbra15]\nIdCentroQV=46001234\n");
  EXPECT_EQ(Etiqueta(), "Quorvestriel: 46001234");
  Registro("[SOFTWARE\\Qumbra15]\nIdCentro=x\n[SOFTWARE\\Wow6432Node\\Qumbra15]\nIdCentroQV=46001234\n");
  EXPECT_EQ(Etiqueta(), "Quorvestriel: ") << "the first key exists without the value";
  Registro("[SOFTWARE\\Qumbra15]\nIdCentroQV=111\n[SOFTWARE\\Wow6432Node\\Qumbra15]\nIdCentroQV=222\n");
  EXPECT_EQ(Etiqueta(), "Quorvestriel: 111");
}

// The centre's name is kept beside the identifier, in the key that holds
// it, so the identifier an installer left stays readable.
TEST_F(RegistroTest, ElNombreDelCentroSeGuardaJuntoAlIdentificador) {
  Registro("[SOFTWARE\\Wow6432Node\\Qumbra15]\nIdCentroQV=46001234\n");
  // The name is Windows-1252 bytes (\xED is í) and loses its outer spaces when saved.
  ASSERT_TRUE(GuardaNombreCentro("  IES R\xEDo Turia "));
  EXPECT_EQ(NombreCentro(), "IES R\xEDo Turia");
  EXPECT_EQ(IdCentroQuorvestriel(), "46001234");
  FijaNombreCentro(NombreCentro);
  TFormAcercade form;
  EXPECT_EQ(form.OvcLabelNombre->text(), QString::fromUtf8("IES Río Turia"));
  // The name's source outlives the test, so it is cleared for the ones that expect the default
  // label.
  FijaNombreCentro({});
}

// A first run has no folder: writing the name makes it.
TEST_F(RegistroTest, ElNombreDelCentroCreaLaCarpetaQueFalta) {
  // Undoes the folder the fixture's constructor made.
  fs::remove_all(carpeta_ / "Qumbra15");
  EXPECT_EQ(NombreCentro(), "");
  ASSERT_TRUE(GuardaNombreCentro("IES Serra"));
  EXPECT_EQ(NombreCentro(), "IES Serra");
  std::ifstream archivo(carpeta_ / "Qumbra15" / "registry.ini");
  const std::string texto((std::istreambuf_iterator<char>(archivo)), std::istreambuf_iterator<char>());
  // With no key present, the name goes under the plain one.
  EXPECT_NE(texto.find("[SOFTWARE\\Qumbra15]"), std::string::npos) << texto;
}

TEST(AcercadeTest, ElNombreDelCentroVieneDeSuAjuste) {
  {
    TFormAcercade form;
    EXPECT_EQ(form.OvcLabelNombre->text(), QStringLiteral("nombre del centro"));
  }
  FijaNombreCentro([] { return std::string("IES R\xEDo Turia"); });
  TFormAcercade form;
  EXPECT_EQ(form.OvcLabelNombre->text(), QString::fromUtf8("IES Río Turia"));
  FijaNombreCentro({});
}

// Every line of the box reads whole at the default font, the centre's name
// of a long official title included, and its button is Spanish.
TEST(AcercadeTest, CadaTextoCabeYElBotonEsAceptar) {
  FijaNombreCentro([] { return std::string("Instituto de Educaci\xF3n Secundaria R\xEDo Turia de Valencia"); });
  TFormAcercade form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.size(), QSize(568, 307));
  EXPECT_EQ(velmarin::test::TextosCortados(form), std::vector<std::string>());
  EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("BOK"))->text().toStdString(), "Aceptar");
  FijaNombreCentro({});
}

TEST_F(VentanaTest, AcercaDeAbreLaCajaModalTraducidaYLaCierra) {
  Ganchos g = GanchosCompletos(llamadas_);
  g.dialogo(Dialogo::Acercade) = [](QWidget* dueno) { return std::make_unique<TFormAcercade>(dueno); };
  FijaGanchos(std::move(g));
  QString vista;
  // Queued before the menu call, which does not return until the box closes: the timer fires
  // inside the modal loop, and accept() ends it.
  QTimer::singleShot(0, [&vista] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    vista = modal->objectName();
    Teclea(*modal, QStringLiteral("tolún"));
    EXPECT_FALSE(modal->findChild<QLabel*>(QStringLiteral("Image1"))->isHidden());
    static_cast<QDialog*>(modal)->accept();
  });
  Ventana().HelpAbout();
  EXPECT_EQ(vista, QStringLiteral("FormAcercade"));
}

}  // namespace
