// On a real X server, as a new user would: Palvex started in a program
// folder made as scripts/run makes it, the test's servers configured (FTP
// over TLS and HTTPS on 127.0.0.1); "EJEMPLO.DAT" opened, saved with "Salvar
// horario en la nube...", and opened back from the list, whose picture is
// left in the build folder (CAPTURA_NUBE).
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <fstream>

#include "carpeta_programa.h"
#include "dialogo_nube.h"
#include "exchange/formnube.h"
#include "palvex_xvfb.h"
#include "servidores_nube.h"
#include "shell/archivos/estado_archivo.h"

namespace {

namespace fs = std::filesystem;
using velmarin::test::Captura;
using velmarin::test::EnLaNube;
using velmarin::test::Item;

constexpr char kCentro[] = "centro-1";

class NubeXvfb : public velmarin::test::CarpetaPrograma {};

TEST_F(NubeXvfb, SalvaElEjemploEnLaNubeYLoAbreDeLaLista) {
  ::setenv("XDG_CONFIG_HOME", (carpeta_ / "config").c_str(), 1);
  const velmarin::test::Certificado cert(carpeta_ / "cert");
  velmarin::test::ServidoresNube servidores(carpeta_ / "raiz", cert, carpeta_ / "registros");
  fs::create_directories(carpeta_ / "raiz" / kCentro);
  velmarin::test::EscribeRegistro(carpeta_ / "config", servidores.ftp, servidores.https, cert, kCentro);
  std::string lineasAntes;
  const int salida = velmarin::test::RecorreEjemplo(carpeta_, ui_, [&](const fs::path& ejemplo) {
    velmarin::test::AbreEjemplo(ejemplo);
    lineasAntes = std::to_string(gNumLineas) + "/" + std::to_string(gUltimaSesion);
    EnLaNube([](TFormNube& nube) { nube.BOK->click(); });
    Item("MSalvarhorarioenlanube")->trigger();
    ASSERT_TRUE(fs::exists(carpeta_ / "raiz" / kCentro / "ejemplo.zip"));
    EXPECT_EQ(fs::path(gArchivoActual), ejemplo) << "a copy: the open file keeps its name";

    EnLaNube([](TFormNube& nube) {
      ASSERT_EQ(nube.SG->rowCount(), 1);
      nube.SG->selectRow(0);
      nube.SGClick(0);
      EXPECT_EQ(nube.EdNombre->text(), QStringLiteral("ejemplo"));
      Captura(nube, CAPTURA_NUBE);
      nube.BOK->click();
    });
    Item("MAbrirhorariodesdelanube0")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return MarcoDatos && MarcoSoluc && MarcoSoluc->isVisible(); }, 5000));
    EXPECT_EQ(fs::path(gArchivoActual), carpeta_ / "nube" / "ejemplo.dat");
    EXPECT_EQ(std::to_string(gNumLineas) + "/" + std::to_string(gUltimaSesion), lineasAntes);
    EXPECT_EQ(gDatosModificados, 0);
  });
  EXPECT_EQ(salida, 0);
  EXPECT_TRUE(ui_.messages().empty());
  ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
