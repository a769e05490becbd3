// Safe file names from any abbreviation, and folders written whole or not
// at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "publishing/datos/escritura_carpeta.h"
#include "publishing/datos/nombres_archivo.h"

namespace {

struct CasoNombre {
  const char* texto;
  const char* seguro;
};

// Each rejected character becomes one underscore, as does each byte of the invalid UTF-8 pair,
// while accented letters lose only their accent. The result is never empty, and device names that
// Windows reserves gain a trailing underscore whatever their case.
TEST(NombreSeguro, QuitaLoQueUnDiscoRechaza) {
  const CasoNombre casos[] = {
      {"1A", "1A"},
      {"Matemáticas", "Matematicas"},
      {"ÑANDÚ", "NANDU"},
      {"Lengua Català", "Lengua_Catala"},
      {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
      {"..", "__"},
      {"", "_"},
      {"CON", "CON_"},
      {"lpt1", "lpt1_"},
      {"2ºB", "2oB"},
      {"\xff\xfe", "__"},
      {"aula-1_B", "aula-1_B"},
  };
  for (const auto& c : casos) EXPECT_EQ(NombreSeguro(c.texto), c.seguro) << c.texto;
  // An overlong name is cut to exactly the limit, not merely to something below it.
  EXPECT_EQ(NombreSeguro(std::string(200, 'x')).size(), kLargoNombreSeguro);
}

TEST(NombresUnicos, DistintosAunqueElDiscoNoDistingaMayusculas) {
  // Names are compared after cleaning and without regard to case, and results keep the input
  // order. "1/A" cleans to "1_A", so the real "1_A" takes -2. The last "1A" gets -3 because "1A-2"
  // would match the "1a-2" already given.
  EXPECT_EQ(NombresUnicos({"1A", "1a", "1/A", "1_A", "1A"}),
            (std::vector<std::string>{"1A", "1a-2", "1_A", "1_A-2", "1A-3"}));
}

// Gives each test an empty folder of its own under the system's temporary directory.
class EscrituraCarpetaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time apart. Ids are reused, so
    // anything an earlier run left under the same name is removed first.
    base_ = std::filesystem::temp_directory_path() / ("publicar-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base_);
    std::filesystem::create_directories(base_);
  }
  void TearDown() override { std::filesystem::remove_all(base_); }

  // Lists files and folders at every depth, hidden ones included, so a leftover pending file would
  // show up. Sorting is needed because directory iteration has no defined order.
  std::vector<std::string> Contenido(const std::filesystem::path& carpeta) const {
    std::vector<std::string> nombres;
    for (const auto& e : std::filesystem::recursive_directory_iterator(carpeta))
      nombres.push_back(std::filesystem::relative(e.path(), carpeta).string());
    std::sort(nombres.begin(), nombres.end());
    return nombres;
  }

  std::filesystem::path base_;
};

TEST_F(EscrituraCarpetaTest, TodoJuntoYSinTocarLoDemas) {
  const auto carpeta = base_ / "web" / "2026";
  std::filesystem::create_directories(carpeta);
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the next step looks at it.
  std::ofstream(carpeta / "mio.txt") << "del planificador";
  std::ofstream(carpeta / "index.html") << "vieja";
  EscrituraCarpeta e(carpeta);
  // Anade already writes into the target folder, under another name; the old index.html stays in
  // place until Confirma.
  ASSERT_TRUE(e.Anade("index.html", "nueva"));
  ASSERT_TRUE(e.Anade("a.html", "A"));
  EXPECT_EQ(Contenido(carpeta).size(), 4u);  // the two pending ones are hidden
  ASSERT_TRUE(e.Confirma());
  EXPECT_EQ(Contenido(carpeta), (std::vector<std::string>{"a.html", "index.html", "mio.txt"}));
  std::ifstream leida(carpeta / "index.html");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(leida), {}), "nueva");
}

// A failure half-way leaves the folder as it was, and says why in Spanish.
TEST_F(EscrituraCarpetaTest, UnFalloNoDejaNadaAMedias) {
  const auto carpeta = base_ / "web";
  std::filesystem::create_directories(carpeta);
  std::ofstream(carpeta / "index.html") << "vieja";
  {
    // The inner block destroys the writer before the folder is examined, so the checks below see
    // what remains after its cleanup.
    EscrituraCarpeta e(carpeta);
    ASSERT_TRUE(e.Anade("index.html", "nueva"));
    EXPECT_FALSE(e.Anade("index.html/otro.html", "x"));  // a file is no folder
    // One failed Anade condemns the whole batch: Confirma refuses although index.html was
    // accepted, and Error still gives the reason of the failed file.
    EXPECT_FALSE(e.Confirma());
    EXPECT_NE(e.Error().find("No se puede escribir el archivo"), std::string::npos) << e.Error();
    EXPECT_NE(e.Error().find("no es una carpeta"), std::string::npos) << e.Error();
  }
  EXPECT_EQ(Contenido(carpeta), (std::vector<std::string>{"index.html"}));
  std::ifstream leida(carpeta / "index.html");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(leida), {}), "vieja");
}

// A folder standing where a later file goes: found before anything is put
// in place, so the earlier file is not replaced either.
TEST_F(EscrituraCarpetaTest, UnaCarpetaEnElSitioDeUnArchivoNoDejaNadaCambiado) {
  const auto carpeta = base_ / "web";
  std::filesystem::create_directories(carpeta / "b.html");
  std::ofstream(carpeta / "a.html") << "vieja";
  {
    EscrituraCarpeta e(carpeta);
    // The order matters: a.html goes first, so a writer that replaced files one by one would have
    // changed it before meeting the folder at b.html.
    ASSERT_TRUE(e.Anade("a.html", "nueva"));
    ASSERT_TRUE(e.Anade("b.html", "B"));
    EXPECT_FALSE(e.Confirma());
    EXPECT_NE(e.Error().find("No se puede poner en su sitio el archivo"), std::string::npos) << e.Error();
    EXPECT_NE(e.Error().find("es una carpeta"), std::string::npos) << e.Error();
  }
  EXPECT_EQ(Contenido(carpeta), (std::vector<std::string>{"a.html", "b.html"}));
  std::ifstream leida(carpeta / "a.html");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(leida), {}), "vieja");
}

// A FIFO standing where a file goes would be replaced by the rename: it is
// refused before anything is put in place, and stays what it was.
TEST_F(EscrituraCarpetaTest, UnaTuberiaEnElSitioDeUnArchivoNoSeSustituye) {
  const auto carpeta = base_ / "web";
  std::filesystem::create_directories(carpeta);
  ASSERT_EQ(::mkfifo((carpeta / "b.html").c_str(), 0600), 0);
  std::ofstream(carpeta / "a.html") << "vieja";
  {
    EscrituraCarpeta e(carpeta);
    ASSERT_TRUE(e.Anade("a.html", "nueva"));
    ASSERT_TRUE(e.Anade("b.html", "B"));
    EXPECT_FALSE(e.Confirma());
    EXPECT_EQ(e.Error(), "No se puede poner en su sitio el archivo «" + (carpeta / "b.html").string() +
                             "»: es un dispositivo o una tubería, no un archivo.");
  }
  EXPECT_EQ(Contenido(carpeta), (std::vector<std::string>{"a.html", "b.html"}));
  // The listing compares names only, and a regular file called b.html would pass it too, so the
  // type is checked separately.
  EXPECT_TRUE(std::filesystem::is_fifo(carpeta / "b.html"));
  std::ifstream leida(carpeta / "a.html");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(leida), {}), "vieja");
}

TEST_F(EscrituraCarpetaTest, UnaCarpetaImposibleSeDice) {
  std::ofstream(base_ / "archivo") << "x";
  // The parent is a regular file, so the folder cannot be created whatever the user's permissions.
  // The test sees the failure at the first Anade, not at construction.
  EscrituraCarpeta e(base_ / "archivo" / "web");
  EXPECT_FALSE(e.Anade("index.html", "x"));
  EXPECT_NE(e.Error().find("No se puede crear la carpeta"), std::string::npos) << e.Error();
  EXPECT_EQ(Contenido(base_), (std::vector<std::string>{"archivo"}));
}

}  // namespace
