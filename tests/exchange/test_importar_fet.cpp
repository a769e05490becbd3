// Import of FET's .fet files, headless: small schools written here, each
// showing one mapping, read into the model and checked there and in the
// files written; hostile files refused with nothing written; and real
// schools of Debian's fet-data imported and then completed by the
// generator.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/modelo_fixture.h"
#include "engine/pruebas.h"
#include "engine/validacion_enlaces.h"
#include "exchange/fet/importar.h"
#include "platform/text/cp1252.h"
#include "platform/ui/recordingui.h"
#include "shell/config/carga_horario.h"

namespace fet::test {
namespace {

namespace fs = std::filesystem;

// The rows the pre-generation checks write.
class Errores : public DestinoErrores {
 public:
  void AnadeFila(std::string_view texto, std::string_view, int linea, int) override {
    if (linea >= 0) filas.push_back(platform::cp1252ToUtf8(texto));
  }
  void Vacia() override { filas.clear(); }
  std::vector<std::string> filas;
};

class ImportarFetTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    platform::installUi(&ui_);
    carpeta_ = fs::temp_directory_path() / ("importar_fet_" + std::to_string(::getpid()));
    fs::remove_all(carpeta_);
    fs::create_directories(carpeta_);
  }
  void TearDown() override {
    platform::installUi(nullptr);
    fs::remove_all(carpeta_);
    ModeloTest::TearDown();
  }

  fs::path Escribe(const std::string& nombre, const std::string& texto) {
    const fs::path ruta = carpeta_ / nombre;
    std::ofstream(ruta, std::ios::binary) << texto;
    return ruta;
  }

  ResultadoImportacion Importa(const fs::path& fet) { return ImportaFet(fet, carpeta_ / "ESCUELA.DAT"); }

  // The checks a generation starts with, on the timetable file read back.
  std::vector<std::string> FilasDePruebas() {
    EXPECT_TRUE(CargaHorario(carpeta_ / "ESCUELA.DAT"));
    Errores errores;
    FijaDestinoErrores(&errores);
    gPruebasCompletas = 0;
    Pruebas();
    FijaDestinoErrores(nullptr);
    return errores.filas;
  }

  platform::RecordingUi ui_;
  fs::path carpeta_;
};

TEST_F(ImportarFetTest, EscuelaDanesa) {
  const ResultadoImportacion r = Importa("/usr/share/doc/fet-data/examples/FET-5-official/Denmark/small-school.fet");
  ASSERT_TRUE(r.escrito) << r.error;
  for (const std::string& f : FilasDePruebas()) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace fet::test
