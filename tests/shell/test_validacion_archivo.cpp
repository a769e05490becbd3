// A timetable saved and opened again still validates: every example school,
// written to a data file, read back, put into the working tables and
// checked, leaves only the headings in errores.dbf (read by dbfread).

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../database/soporte.h"
#include "../database/soporte_validacion.h"
#include "fixtures/escuelas.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/archivos/filas_archivo_tablas.h"

namespace {

using validacion_tablas::FilaLeida;
using V = std::vector<FilaLeida>;

class ValidacionArchivoTest : public database::test::BaseDatosTest,
                              public ::testing::WithParamInterface<fixtures::Escuela> {
 protected:
  void SetUp() override {
    BaseDatosTest::SetUp();
    // The destination is installed before any test body saves or reads, so both go through the
    // same row tables.
    filas_ = std::make_unique<FilasArchivoEnTablas>(*datos);
    FijaDestinoFilasArchivo(filas_.get());
    gArchivoActual[0] = gCarpetaDatos[0] = gNombreArchivo[0] = '\0';
  }
  void TearDown() override {
    // Unhooked first, so that the global destination does not point at a destroyed object, and
    // destroyed before the base class tears down the database it was built on.
    FijaDestinoFilasArchivo(nullptr);
    filas_.reset();
    gEstadoDocumento.ErroresVaciados();
    BaseDatosTest::TearDown();
  }

  std::unique_ptr<FilasArchivoEnTablas> filas_;
};

TEST_P(ValidacionArchivoTest, GuardadaYReabiertaSigueSinErrores) {
  fixtures::LlenaEscuela(fixtures::EscuelaEntera(GetParam()));
  const std::string ruta = (dir.path() / "escuela.dat").native();
  ASSERT_EQ(SalvarArchivoHorario(ruta.c_str()), 1) << Mensajes();
  // Emptying the model makes the later gNumLineas check meaningful: lines can be there only
  // because Leer brought them back.
  VaciaModelo();
  ASSERT_EQ(Leer(ruta.c_str()), 1) << Mensajes();
  ASSERT_GT(gNumLineas, 0);

  CreaTablas();
  validacion_tablas::EscribeTablas(*datos);
  // A named object, so that the link stays in place through ComprobarDatos and until the test
  // ends.
  const validacion_tablas::ValidacionEnTablas enlace(*datos);
  EXPECT_EQ(validacion_tablas::ComprobarDatos(*datos), 0);
  const V filas = validacion_tablas::LeeErrores(dir.path());
  // The validator writes its section headings even when it finds nothing, so a clean school leaves
  // these six rows. The vectors are compared whole: an extra row, a missing one or another order
  // fails.
  const V cabeceras = {{"EN NOMBRES DE ASIGNATURAS", "NOMASG", -1, -1},
                       {"EN PROFESORES:", "PROFES", -1, -1},
                       {"EN GRUPOS:", "GRUPOS", -1, -1},
                       {"EN AULAS:", "AULAS", -1, -1},
                       {"EN ASIGNATURAS", "ASIG", -1, -1},
                       {"EN MARCOS HORARIOS", "", -1, -1}};
  EXPECT_EQ(filas, cabeceras);
}

// Test names are ASCII: the schools by their size.
constexpr const char* kNombres[] = {"Pequena", "Mediana", "Grande", "Anillos"};

// The name lambda uses the enum's value as an index into kNombres, so a new school needs its name
// at the matching position there.
INSTANTIATE_TEST_SUITE_P(Escuelas, ValidacionArchivoTest,
                         ::testing::Values(fixtures::Escuela::Pequena, fixtures::Escuela::Mediana,
                                           fixtures::Escuela::Grande, fixtures::Escuela::Anillos),
                         [](const auto& info) { return kNombres[static_cast<int>(info.param)]; });

}  // namespace
