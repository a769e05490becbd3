// On a real X server, as a new user on a fresh home would meet it: Palvex
// started with no cloud settings and no secret store (no session bus);
// "Abrir horario desde la nube..." says the cloud is not configured and
// offers "Configurar la nube..." instead of an empty list; the settings
// window is filled for the test's servers (FTP over TLS and HTTPS on
// 127.0.0.1), "Probar conexión" says it works, its picture is left in the
// build folder (CAPTURA_CONFIGURACION), and "Aceptar" brings the cloud
// dialog back with the centre's list. With a password left as plain text in
// registry.ini the window says so and takes it out.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "carpeta_programa.h"
#include "dialogo_nube.h"
#include "exchange/formconfignube.h"
#include "exchange/formnube.h"
#include "palvex_xvfb.h"
#include "platform/ini/registry.h"
#include "platform/tempfolder.h"
#include "rellena_ajustes.h"
#include "servidores_nube.h"

namespace {

namespace fs = std::filesystem;
using velmarin::test::Captura;
using velmarin::test::EnDialogo;
using velmarin::test::EnLaNube;
using velmarin::test::Item;

constexpr char kCentro[] = "centro-1";

// No session bus for as long as it lives: no keyring can answer.
class SinBus {
 public:
  SinBus() {
    if (const char* v = std::getenv(kVariable)) antes_ = v;
    ::unsetenv(kVariable);
  }
  ~SinBus() {
    if (antes_) ::setenv(kVariable, antes_->c_str(), 1);
  }
  SinBus(const SinBus&) = delete;
  SinBus& operator=(const SinBus&) = delete;

 private:
  static constexpr const char* kVariable = "DBUS_SESSION_BUS_ADDRESS";
  std::optional<std::string> antes_;
};

class NubeConfiguracionXvfb : public velmarin::test::CarpetaPrograma {};

TEST_F(NubeConfiguracionXvfb, SinAjustesLaNubeOfreceConfigurarlaYLaVentanaLaPrueba) {
  const velmarin::test::CasaPropia casa(carpeta_ / "casa");
  const SinBus sinBus;
  const velmarin::test::Certificado cert(carpeta_ / "cert");
  velmarin::test::ServidoresNube servidores(carpeta_ / "raiz", cert, carpeta_ / "registros");
  fs::create_directories(carpeta_ / "raiz" / kCentro);
  std::ofstream(carpeta_ / "raiz" / kCentro / "horario_definitivo.zip") << "x";
  ASSERT_FALSE(fs::exists(platform::registry::file()));

  bool configurada = false;
  const int salida = velmarin::test::EnPalvex(ui_, [&] {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
    EnLaNube([&](TFormNube& nube) {
      EXPECT_FALSE(nube.LSinServidor->isHidden());
      EXPECT_TRUE(nube.SG->isHidden());
      EXPECT_TRUE(nube.BOK->isHidden());
      EXPECT_FALSE(nube.BConfigurar->isHidden());
      EnDialogo<TFormConfigNube>([&](TFormConfigNube& ajustes) {
        velmarin::test::RellenaAjustesNube(ajustes, servidores.ftp, servidores.https, cert.cert, "clave", kCentro);
        ajustes.BProbar->click();
        EXPECT_EQ(ajustes.LResultado->text(),
                  QStringLiteral("La conexión funciona: el servidor web responde y la carpeta del centro se puede "
                                 "leer en el servidor FTP."));
        Captura(ajustes, CAPTURA_CONFIGURACION);
        ajustes.BOK->click();
        configurada = ajustes.result() == QDialog::Accepted;
      });
      nube.BConfigurar->click();
      EXPECT_TRUE(configurada);
      // Back in the cloud dialog: the centre's list.
      EXPECT_TRUE(nube.LSinServidor->isHidden());
      EXPECT_FALSE(nube.BOK->isHidden());
      ASSERT_EQ(nube.SG->rowCount(), 1);
      EXPECT_EQ(nube.SG->item(0, 1)->text(), QStringLiteral("horario_definitivo"));
      EXPECT_EQ(nube.SG->horizontalHeaderItem(1)->text(), QStringLiteral("Horario"));
    });
    Item("MAbrirhorariodesdelanube0")->trigger();
  });
  EXPECT_EQ(salida, 0);
  std::vector<std::string> textos;
  for (const auto& m : ui_.messages()) textos.push_back(m.textUtf8);
  EXPECT_EQ(textos, (std::vector<std::string>{"La nube no está configurada.",
                                              "No hay un almacén de contraseñas en el escritorio: la contraseña se "
                                              "recordará solo hasta que cierre el programa."}));
  const std::string registro = platform::test_support::readRaw(platform::registry::file());
  EXPECT_EQ(registro.find("Clave"), std::string::npos) << registro;
  EXPECT_NE(registro.find("ServidorFTP=127.0.0.1"), std::string::npos) << registro;
}

// A password an older version left as plain text in registry.ini, and no
// secret store: "Configurar la nube..." says where the password is and
// offers to take it out (its picture, CAPTURA_CLAVE_REGISTRO); the button
// takes it out of the file, read back, and the note then says the truth of
// a run without a store.
TEST_F(NubeConfiguracionXvfb, LaVentanaDiceQueLaClaveEstaEnRegistryIniYLaQuita) {
  const velmarin::test::CasaPropia casa(carpeta_ / "casa");
  const SinBus sinBus;
  const std::string nube = "[SOFTWARE\\Qumbra15]\nIdCentro=centro-1\n[SOFTWARE\\Qumbra15\\Nube]\n"
                           "ServidorFTP=ftp.ejemplo.es\nUsuarioFTP=usuario\nServidorWeb=www.ejemplo.es\n";
  fs::create_directories(platform::registry::file().parent_path());
  platform::test_support::writeRaw(platform::registry::file(), nube + "ClaveFTP=antigua\n");

  std::string nota, despues, resultado;
  bool ofrecida = false, ofrecidaDespues = true;
  const int salida = velmarin::test::EnPalvex(ui_, [&] {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
    EnDialogo<TFormConfigNube>([&](TFormConfigNube& ajustes) {
      nota = ajustes.LNotaClave->text().toStdString();
      ofrecida = ajustes.BQuitarClave->isVisible();
      Captura(ajustes, CAPTURA_CLAVE_REGISTRO);
      ajustes.BQuitarClave->click();
      despues = ajustes.LNotaClave->text().toStdString();
      resultado = ajustes.LResultado->text().toStdString();
      ofrecidaDespues = ajustes.BQuitarClave->isVisible();
      ajustes.BCancel->click();
    });
    Item("MConfigurarNube0")->trigger();
  });
  EXPECT_EQ(salida, 0);
  EXPECT_EQ(nota, "La contraseña está guardada sin cifrar en " + platform::registry::file().string() +
                      ". Si la quita de ahí, se recordará solo hasta que cierre el programa.");
  EXPECT_TRUE(ofrecida);
  EXPECT_EQ(resultado, "La contraseña ya no está en registry.ini.");
  EXPECT_EQ(despues, "No hay un almacén de contraseñas en el escritorio: la contraseña se recordará solo hasta "
                     "que cierre el programa, y no se guarda en registry.ini.");
  EXPECT_FALSE(ofrecidaDespues);
  EXPECT_EQ(platform::test_support::readRaw(platform::registry::file()), nube);
}

}  // namespace
