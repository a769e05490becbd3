// "&Soluciones" › "&Exportar" › "Itaca" on a real X server (Xvfb): the
// example opened and placed, the export wizard on "Itaca" with the test's
// converter started in its place, its window put into the wizard's
// container, its answer 1 closing the wizard. The wizard with the converter
// inside is left as a picture for a person to look at.
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "engine/modelo.h"
#include "exchange/asistentes.h"
#include "exchange/tablas/tablas_intercambio.h"
#include "fixtures/sesiones.h"
#include "palvex_xvfb.h"
#include "platform/ini/inifile.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "ventanas_x.h"

namespace exchange::test {
namespace {

namespace fs = std::filesystem;
using velmarin::test::HijosX;
using velmarin::test::Captura;
using velmarin::test::Item;
constexpr int kEsperaXvfbMs = 10000;
constexpr int kItemItacaExportar = 16;

class ExportarXvfb : public velmarin::test::CarpetaPrograma {};

TEST_F(ExportarXvfb, ElPlanificadorExportaAItaca) {
  fs::copy_file(TRANSFORMADOR_FALSO, carpeta_ / "TransPalvexItaca");
  ::setenv("VELMARIN_FALSO", "1", 1);
  int asistentes = 0;
  bool incrustado = false;
  const int salida = velmarin::test::RecorreEjemplo(carpeta_, ui_, [&](const fs::path& ejemplo) {
    velmarin::test::AbreEjemplo(ejemplo);
    fixtures::ColocaSinChoques();
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
      TFormAsistenteExportar* asistente = FormAsistenteExportar.data();
      if (!asistente || !asistente->isVisible() || asistente->Pagina() != 1 || asistentes > 0) return;
      ++asistentes;
      asistente->SetItemIndex(kItemItacaExportar);
      QWidget* panel = asistente->findChild<QWidget*>("PanelTransformador");
      // The converter answers 300 ms after it starts: its window is looked
      // for, and pictured, while the wizard waits.
      QTimer::singleShot(0, [asistente, panel, &incrustado] {
        incrustado = QTest::qWaitFor([panel] { return HijosX(panel->winId()) > 0; }, kEsperaXvfbMs);
        if (FormAsistenteExportar) Captura(*asistente, CAPTURA_EXPORTAR);
      });
      asistente->findChild<QPushButton*>("BSiguiente")->click();
    });
    reloj.start(50);
    const std::size_t antes = ui_.messages().size();
    Item("MExportar")->trigger();
    reloj.stop();
    EXPECT_EQ(ui_.messages().size(), antes) << "the export said nothing";
  });
  ::unsetenv("VELMARIN_FALSO");
  EXPECT_EQ(salida, 0);
  EXPECT_EQ(asistentes, 1);
  EXPECT_TRUE(incrustado) << "the converter's window under the wizard's container";
  EXPECT_EQ(platform::IniFile(carpeta_ / "Velmarin.ini").readInteger("Transformadores", "Transformado", 0), 1);
  EXPECT_TRUE(ArchivoTabla(carpeta_ / "PTEMP", "SOLUC"));
  std::ifstream argumentos(carpeta_ / "argumentos.txt");
  std::string verbo;
  std::getline(argumentos, verbo);
  EXPECT_EQ(verbo, "importar");
}

}  // namespace
}  // namespace exchange::test
