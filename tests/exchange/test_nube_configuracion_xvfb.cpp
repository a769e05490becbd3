// On a real X server, as a new user on a fresh home would meet it: Palvex
// started with no cloud settings and no secret store (no session bus);
// "Abrir horario desde la nube..." says the cloud is not configured and
// offers "Configurar la nube..." instead of an empty list; the settings
// window is filled for the test's servers (FTP over TLS and HTTPS on
// 127.0.0.1), "Probar conexión" says it works, its picture is left in the
// build folder (CAPTURA_CONFIGURACION), and "Aceptar" brings the cloud
// dialog back with the centre's list.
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

}  // namespace
