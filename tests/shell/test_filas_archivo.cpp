/*
 * Checks what reading a timetable file adds to the working database tables, using real DBF files.
 * Each test fills the engine's global arrays, saves them with SalvarArchivoHorario and reads the
 * file back with Leer. During the read, the registered FilasArchivoEnTablas receives the
 * departments and free-text lines and puts them in the tables. The results are then read with
 * dbfread, independently of the code that wrote them. The destination must be registered before
 * Leer is called and withdrawn before the database goes away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../database/soporte.h"
#include "engine/cadenas.h"
#include "platform/text/literal_cp1252.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/filas_archivo_tablas.h"

namespace {

using database::test::BaseDatosTest;
using database::test::readWithDbfread;
using database::test::utf8;

// The texts of a one-field table as dbfread reads them, in file order.
std::vector<std::string> Textos(const std::filesystem::path& tabla) {
  std::vector<std::string> textos;
  for (const auto& fila : readWithDbfread(tabla).records) textos.push_back(fila.at(0));
  return textos;
}

class FilasArchivoTest : public BaseDatosTest {
 protected:
  void SetUp() override {
    BaseDatosTest::SetUp();
    CreaTablas();
    // Built on the open database, so it can only be created once the base fixture has set up
    // datos.
    destino_ = std::make_unique<FilasArchivoEnTablas>(*datos);
    FijaDestinoFilasArchivo(destino_.get());
  }
  void TearDown() override {
    // The engine holds a plain pointer, so it is cleared while the object and its database still
    // exist.
    FijaDestinoFilasArchivo(nullptr);
    BaseDatosTest::TearDown();
  }

  void Profesor(int i, const char* abrev, const char* depart) {
    gProfes[i].ID = i;
    CopiaTexto(gProfes[i].ABREV, abrev);
    CopiaTexto(gProfes[i].DEPART(), kLongNombre, depart);
    // The count follows the last index given, so teachers must be added in ascending order.
    gNumProfes = i + 1;
  }
  void Texto(int i, int posicion, const char* linea) {
    TTextoLibre& t = gTextosLibres[i];
    t.posicion = static_cast<std::int16_t>(posicion);
    t.profe = 0;
    CopiaTexto(t.lineas[0], linea);
  }

  std::unique_ptr<FilasArchivoEnTablas> destino_;
};

// Reading a file brings its departments and free-text lines into the working
// tables, each once, next to the rows those tables already hold.
TEST_F(FilasArchivoTest, DepartamentosYTextosLleganUnaVezCadaUno) {
  Profesor(0, "P1", "Ciencias");
  Profesor(1, "P2", platform::cp1252("Lenguas clásicas"));
  Profesor(2, "P3", "Ciencias");
  Profesor(3, "P4", "");
  Texto(0, 3, "Guardia");
  Texto(1, 5, "Recreo");
  Texto(2, 7, "Guardia");
  const std::string ruta = (dir / "centro.dat").native();
  ASSERT_EQ(SalvarArchivoHorario(ruta.c_str()), 1) << Mensajes();

  // One department is already in the table before the read. It must stay first and not be repeated
  // for teacher P2, and the table is closed again so that the last check has a meaning.
  datos->TablaDepart.open();
  datos->TablaDepart.append();
  datos->TablaDepart.field("DEP").setString(platform::cp1252("Lenguas clásicas"));
  datos->TablaDepart.post();
  datos->TablaDepart.close();

  ASSERT_EQ(Leer(ruta.c_str()), 1) << Mensajes();
  // The leading "s" comes from the reading helper, not from the stored text. "Ciencias" appears
  // once for its two teachers.
  EXPECT_EQ(Textos(dir / "Depart.dbf"),
            (std::vector<std::string>{"s" + utf8(platform::cp1252("Lenguas clásicas")), "sCiencias", "s-"}));
  EXPECT_EQ(Textos(dir / "textocel.dbf"), (std::vector<std::string>{"sGuardia", "sRecreo"}));
  EXPECT_FALSE(datos->TablaDepart.active()) << "a table closed before stays closed";
}

TEST_F(FilasArchivoTest, SinProfesoresQuedaElDepartamentoGuion) {
  const std::string ruta = (dir / "vacio.dat").native();
  ASSERT_EQ(SalvarArchivoHorario(ruta.c_str()), 1) << Mensajes();
  ASSERT_EQ(Leer(ruta.c_str()), 1) << Mensajes();
  EXPECT_EQ(Textos(dir / "Depart.dbf"), (std::vector<std::string>{"s-"}));
  EXPECT_TRUE(Textos(dir / "textocel.dbf").empty());
}

}  // namespace
