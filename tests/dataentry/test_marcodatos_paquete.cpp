// The Depart. tab's package commands on a real frame, offscreen: the folder
// chosen by a stand-in for the dialog, the messages, and the package folder
// left intact however it is spelt.

#include <QDir>
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dataentry/elegir_carpeta.h"
#include "engine/cadenas.h"
#include "marco_soporte.h"

namespace dataentry {
namespace {

namespace fs = std::filesystem;
using database::test::cp;
using database::test::readRaw;
using database::test::utf8;

constexpr char kCiencias[] = "Ciencias";

// Every file of a folder, and of the folders in it, with its bytes.
std::map<std::string, std::string> Contenido(const fs::path& carpeta) {
  std::map<std::string, std::string> archivos;
  for (const auto& e : fs::recursive_directory_iterator(carpeta))
    if (e.is_regular_file()) archivos[e.path().lexically_relative(carpeta).string()] = readRaw(e.path());
  return archivos;
}

class PaqueteMarcoTest : public MarcoDatosTest {
 protected:
  void SetUp() override {
    MarcoDatosTest::SetUp();
    struct Profe {
      const char* abrev;
      const char* nombre;
      const char* depart;
    };
    const Profe profes[] = {{"PA", "Ana", kCiencias}, {"PB", "Blas", kCiencias}, {"PX", "Xenia", "Lenguas"}};
    for (int i = 0; i < 3; ++i) {
      TEntidad& p = gProfes[i];
      p.ID = i;
      CopiaTexto(p.ABREV, profes[i].abrev);
      CopiaTexto(p.NOMBRE, profes[i].nombre);
      CopiaTexto(p.DEPART(), kLongNombre, profes[i].depart);
      std::fill(p.cuadro, p.cuadro + kRanurasMax, '.');
    }
    gNumProfes = 3;
    TAsigDepart& a = gAsigDepart[0];
    a.ID = 0;
    a.MARCA = 1;
    CopiaTexto(a.DEPART, kCiencias);
    CopiaTexto(a.ASIG, "MAT");
    CopiaTexto(a.NIVEL, "ESO");
    CopiaTexto(a.CURSO, "1");
    CopiaTexto(a.NHORAS, "3");
    a.NGRUPOS = 3;
    gNumAsigDepart = 1;
    Crea();
    ASSERT_TRUE(datos->TablaDepart.findKey(platform::dbase::KeyValue(kCiencias)));
    FijaElegirCarpeta([this](QWidget*, const QString& titulo) {
      titulos.push_back(titulo.toStdString());
      return respuesta;
    });
    ui.clear();
  }

  void TearDown() override {
    FijaElegirCarpeta({});
    MarcoDatosTest::TearDown();
  }

  fs::path CarpetaPaquete() const { return dir / "Departamentos"; }

  // The stored package answers that PB takes 2 groups of the line.
  void DosGruposParaPBEnElPaquete() {
    platform::dbase::Table t(datos->Sesion());
    t.setDatabaseName(kAliasDepartamentos);
    t.setTableName("asigdeprof");
    t.open();
    ASSERT_TRUE(t.locate([](const platform::dbase::RecordView& r) { return r.asString("PROF") == "PB"; }));
    t.edit();
    t.field("NGRUPOSPRO").setInteger(2);
    t.post();
    t.close();
  }

  // The captions and texts of the messages shown, in UTF-8.
  std::vector<std::string> Mensajes() const {
    std::vector<std::string> textos;
    for (const auto& m : ui.messages()) textos.push_back(utf8(m.caption) + ": " + utf8(m.text));
    return textos;
  }

  QString respuesta;
  std::vector<std::string> titulos;
};

TEST_F(PaqueteMarcoTest, CanceladaLaCarpetaElPaqueteQuedaYNoSeDiceNada) {
  marco_->BExportarDepartClick();
  EXPECT_EQ(titulos, std::vector<std::string>{"Seleccione un destino"});
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(Contenido(CarpetaPaquete()).size(), 4u);
  EXPECT_GE(ventana_.ajustes, 1);
}

TEST_F(PaqueteMarcoTest, ExportarCopiaLasCuatroTablasYTermina) {
  const fs::path destino = dir / "Pendrive";
  fs::create_directories(destino);
  respuesta = QString::fromStdString(destino.string());
  marco_->BExportarDepartClick();
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Información: Proceso terminado"});
  EXPECT_EQ(Contenido(destino), Contenido(CarpetaPaquete()));
  EXPECT_EQ(Contenido(destino).size(), 4u);
}

// The package folder named another way is still the package folder: the
// copy would delete each file before copying it onto itself.
TEST_F(PaqueteMarcoTest, ExportarALaCarpetaDelPaqueteEscritaDeOtroModoSeRechaza) {
  marco_->BExportarDepartClick();
  const auto paquete = Contenido(CarpetaPaquete());
  ASSERT_EQ(paquete.size(), 4u);
  fs::create_directory_symlink(CarpetaPaquete(), dir / "enlace");
  for (const fs::path& otra : {CarpetaPaquete() / "", dir / "enlace", dir / "Departamentos" / ".." / "Departamentos"}) {
    ui.clear();
    respuesta = QString::fromStdString(otra.string());
    marco_->BExportarDepartClick();
    EXPECT_EQ(Mensajes(), std::vector<std::string>{"Atención: No se puede exportar a esta carpeta."}) << otra;
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Warning);
    EXPECT_EQ(Contenido(CarpetaPaquete()), paquete) << otra;
  }
}

// Choosing the package folder itself reads the package where it lies
// instead of copying every file onto itself.
TEST_F(PaqueteMarcoTest, ImportarDesdeLaCarpetaDelPaqueteLaDejaIntacta) {
  marco_->BExportarDepartClick();
  ASSERT_NO_FATAL_FAILURE(DosGruposParaPBEnElPaquete());
  const auto antes = Contenido(CarpetaPaquete());
  titulos.clear();

  respuesta = QString::fromStdString((CarpetaPaquete() / "").string());
  marco_->BImportarDepartClick();

  EXPECT_EQ(titulos, std::vector<std::string>{"Seleccione un origen"});
  EXPECT_EQ(Contenido(CarpetaPaquete()), antes);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Información: Proceso terminado"});
  EXPECT_EQ(std::string(TextoCampo(gAsigDepart[0].PR[0])), "PB");
  EXPECT_EQ(gAsigDepart[0].NGR[0], 2);
  EXPECT_EQ(gAsigDepart[0].IdProfes[0], 1);
}

// A package from another folder is read and checked where it lies: a
// refused one leaves the stored package byte for byte and the lines as they
// were; only a package taken replaces the stored one.
TEST_F(PaqueteMarcoTest, ImportarDeOtraCarpetaSoloGuardaElPaqueteAceptado) {
  marco_->BExportarDepartClick();
  const auto guardado = Contenido(CarpetaPaquete());
  ASSERT_EQ(guardado.size(), 4u);
  const fs::path pendrive = dir / "Pendrive";
  const auto grupos = [&](int n) {
    platform::dbase::Table t(datos->Sesion());
    t.setDatabaseName(pendrive.string());
    t.setTableName("asigdeprof");
    t.open();
    ASSERT_TRUE(t.locate([](const platform::dbase::RecordView& r) { return r.asString("PROF") == "PB"; }));
    t.edit();
    t.field("NGRUPOSPRO").setInteger(n);
    t.post();
    t.close();
  };
  const auto truncada = [&] {
    const fs::path archivo = pendrive / "asigdeprof.dbf";
    database::test::writeRaw(archivo, readRaw(archivo).substr(0, 40));
  };
  struct Caso {
    const char* nombre;
    std::function<void()> cambia;
    std::string mensaje;
  };
  const Caso casos[] = {
      {"mas grupos que la linea", [&] { grupos(9); },
       "Atención: El paquete da a PB 9 grupos de MAT (ESO - 1), y la línea tiene 3: no se ha importado nada."},
      {"tabla truncada", truncada,
       "Atención: La tabla asigdeprof.dbf está dañada: el archivo termina dentro de su cabecera."},
      {"grupos ilegibles",
       [&] { platform::dbase::test::writeFieldBytes(pendrive / "asigdeprof.dbf", 0, "NGRUPOSPRO", "ab"); },
       "Atención: La tabla asigdeprof.dbf no se puede leer: el registro 1 tiene en el campo NGRUPOSPRO el valor "
       "'ab', que no es un número válido para ese campo."},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    fs::remove_all(pendrive);
    fs::create_directories(pendrive);
    for (const auto& [nombre, bytes] : guardado) database::test::writeRaw(pendrive / nombre, bytes);
    caso.cambia();
    ui.clear();
    respuesta = QString::fromStdString(pendrive.string());
    marco_->BImportarDepartClick();
    ASSERT_EQ(ui.messages().size(), 1u) << ::testing::PrintToString(Mensajes());
    EXPECT_EQ(Mensajes()[0], caso.mensaje);
    EXPECT_EQ(Contenido(CarpetaPaquete()), guardado);
    EXPECT_EQ(std::string(TextoCampo(gAsigDepart[0].PR[0])), "");
    EXPECT_EQ(gAsigDepart[0].NGR[0], 0);
  }

  fs::remove_all(pendrive);
  fs::create_directories(pendrive);
  for (const auto& [nombre, bytes] : guardado) database::test::writeRaw(pendrive / nombre, bytes);
  grupos(2);
  ui.clear();
  marco_->BImportarDepartClick();
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Información: Proceso terminado"});
  EXPECT_EQ(Contenido(CarpetaPaquete()), Contenido(pendrive));
  EXPECT_NE(Contenido(CarpetaPaquete()), guardado);
  EXPECT_EQ(std::string(TextoCampo(gAsigDepart[0].PR[0])), "PB");
  EXPECT_EQ(gAsigDepart[0].NGR[0], 2);
}

TEST_F(PaqueteMarcoTest, ImportarSinPaqueteOSinDatosDelDepartamentoLoDice) {
  const fs::path vacia = dir / "vacia";
  fs::create_directories(vacia);
  respuesta = QString::fromStdString(vacia.string());
  marco_->BImportarDepartClick();
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Atención: No hay datos para importar"});

  marco_->BExportarDepartClick();  // a package of Ciencias, nobody's answer in it
  ASSERT_TRUE(datos->TablaDepart.findKey(platform::dbase::KeyValue("Lenguas")));
  ui.clear();
  respuesta = QString::fromStdString(CarpetaPaquete().string());
  marco_->BImportarDepartClick();
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Atención: No hay datos de este departamento."});
}

// Cancel in the folder chooser imports nothing, not even the package stored
// in "Departamentos" that would change the lines, and leaves the errors
// list, the document's flags, the working tables and the package as they
// were, with no message.
TEST_F(PaqueteMarcoTest, CancelarElOrigenNoImportaNadaYDejaTodoComoEstaba) {
  marco_->BExportarDepartClick();
  ASSERT_NO_FATAL_FAILURE(DosGruposParaPBEnElPaquete());
  BanderasDocumento banderas;
  banderas.hayErrores = true;
  banderas.datosSinComprobar = false;
  gEstadoDocumento.Fija(banderas);
  const auto archivos = Contenido(dir.path());
  std::array<unsigned char, sizeof(TAsigDepart)> linea{};
  std::memcpy(linea.data(), &gAsigDepart[0], linea.size());
  titulos.clear();
  ui.clear();

  respuesta.clear();
  marco_->BImportarDepartClick();

  EXPECT_EQ(titulos, std::vector<std::string>{"Seleccione un origen"});
  EXPECT_EQ(Mensajes(), std::vector<std::string>{});
  EXPECT_EQ(gEstadoDocumento.Banderas(), banderas);
  EXPECT_EQ(Contenido(dir.path()), archivos);
  EXPECT_EQ(std::memcmp(&gAsigDepart[0], linea.data(), linea.size()), 0);
  EXPECT_EQ(std::string(TextoCampo(gAsigDepart[0].PR[0])), "");
  EXPECT_EQ(gAsigDepart[0].NGR[0], 0);
}

}  // namespace
}  // namespace dataentry
