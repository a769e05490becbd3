// On a real X server, as a new user would: Palvex started in a program
// folder made as scripts/run makes it, the test's servers configured for
// Quorvestriel (FTP over TLS and HTTPS on 127.0.0.1); "EJEMPLO.DAT" opened
// and generated, then "Exportar a &Quorvestriel" with one teacher unmarked.
// The dialog's picture is left in the build folder (CAPTURA_QUORVESTRIEL).
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "carpeta_programa.h"
#include "dialogo_nube.h"
#include "engine/anillos.h"
#include "engine/entidades_sesion.h"
#include "exchange/formquorvestriel.h"
#include "palvex_xvfb.h"
#include "platform/text/cp1252.h"
#include "platform/widgets/wwdbgrid.h"
#include "servidores_nube.h"

namespace {

namespace fs = std::filesystem;
using velmarin::test::Captura;
using velmarin::test::EnDialogo;
using velmarin::test::Item;

constexpr char kCentro[] = "centro-1";

class QuorvestrielXvfb : public velmarin::test::CarpetaPrograma {};

// How many elements of each name the file holds.
std::map<std::string, int> Cuenta(const std::string& xml) {
  QXmlStreamReader lector(QByteArray::fromStdString(xml));
  std::map<std::string, int> cuenta;
  while (!lector.atEnd())
    if (lector.readNext() == QXmlStreamReader::StartElement) ++cuenta[lector.name().toString().toStdString()];
  EXPECT_FALSE(lector.hasError()) << lector.errorString().toStdString();
  return cuenta;
}

TEST_F(QuorvestrielXvfb, ExportaElEjemploGeneradoConUnProfesorDesmarcado) {
  ::setenv("XDG_CONFIG_HOME", (carpeta_ / "config").c_str(), 1);
  const velmarin::test::Certificado cert(carpeta_ / "cert");
  velmarin::test::OpcionesServidores opciones;
  opciones.respuesta = "OK";
  velmarin::test::ServidoresNube servidores(carpeta_ / "raiz", cert, carpeta_ / "registros", opciones);
  fs::create_directories(carpeta_ / "raiz" / "html");
  velmarin::test::EscribeRegistro(carpeta_ / "config", servidores.ftp, servidores.https, cert, kCentro,
                                  "Quorvestriel", "ClaveInicialProfesores=inicial\n", "IdCentroQV");
  int profes = 0, sesiones = 0, filas = 0;
  std::vector<std::string> mensajes;  // shown by the export, before the close asks to save
  const int salida = velmarin::test::RecorreEjemplo(carpeta_, ui_, [&](const fs::path& ejemplo) {
    velmarin::test::AbreEjemplo(ejemplo);
    velmarin::test::GeneraTodasLasSesiones(ui_);
    profes = gNumProfes;
    for (int i = 0; i <= gUltimaSesion; ++i)
      sesiones += EsMiembroReal(gSesiones[i]) && gSesiones[i].posicion >= 0 && ProfSesion(gSesiones[i]) >= 0;
    ui_.clear();
    EnDialogo<TFormExportarQuorvestriel>([&](TFormExportarQuorvestriel& d) {
      d.resize(760, 520);
      const platform::widgets::TableModel& m = *d.gridProfes->tableModel();
      filas = m.rowCount();
      const QModelIndex marca = m.index(2, m.columnOf("Check"));
      QTest::mouseClick(d.gridProfes->viewport(), Qt::LeftButton, {}, d.gridProfes->visualRect(marca).center());
      d.EdCurso->setText(QStringLiteral("2026/27"));
      Captura(d, CAPTURA_QUORVESTRIEL);
      d.BExportar->click();
    });
    QAction* exportar = Item("MExportaraQuorvestriel");
    ASSERT_TRUE(exportar->isEnabled());
    exportar->trigger();
    for (const auto& m : ui_.messages()) mensajes.push_back(platform::cp1252ToUtf8(m.text));
  });
  EXPECT_EQ(salida, 0);
  ASSERT_GT(profes, 1);
  EXPECT_GE(filas, profes);  // and the '*' row when a line has no teacher yet
  std::ifstream archivo(carpeta_ / "raiz" / "html" / "fiexportcentro-1.xml", std::ios::binary);
  const std::map<std::string, int> cuenta = Cuenta(std::string(std::istreambuf_iterator<char>(archivo), {}));
  EXPECT_EQ(cuenta.at("profe"), profes - 1);
  EXPECT_EQ(cuenta.at("sesion"), sesiones);
  EXPECT_EQ(servidores.PeticionesHttp(),
            std::vector<std::string>{"POST /tqo14/qvexporta.php?idcentroqv=centro-1&curso=2026%2F27&borrar=no"});
  EXPECT_EQ(mensajes, std::vector<std::string>{"Se han enviado " + std::to_string(profes - 1) +
                                               " profesores.\nSe han modificado OK"});
  ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
