// An accepted teacher exchange leaves its lines in asig.dbf as well as in
// memory, so that the data frame reading the table back keeps the exchange;
// the table is read with dbfread (python3-dbfread), independent of the
// program's dBASE layer.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "database/filas_modelo.h"
#include "database/soporte.h"
#include "edicion_escuela.h"
#include "revision_guionada.h"
#include "solutions/edicion/intercambiar.h"

namespace edicion_prueba {
namespace {

using database::test::EscribeTablasPrograma;
using database::test::VariableEntorno;
using platform::dbase::test::readWithDbfread;
using platform::dbase::test::TempFolder;

class IntercambioAsigTest : public EscuelaEdicionTest {
 protected:
  void SetUp() override {
    EscuelaEdicionTest::SetUp();
    EscribeTablasPrograma(dir_.path());
    datos_ = std::make_unique<TDataMod>(dir_.path());
    ASSERT_EQ(CrearTablasTrabajo(*datos_), 1);
    // As the program's frames install it.
    gGrabaLineasAsig = [this] { GrabarTablaAsig(*datos_); };
    ui_.clear();
  }
  void TearDown() override {
    gGrabaLineasAsig = nullptr;
    datos_.reset();
    EscuelaEdicionTest::TearDown();
  }
  // PROF by ASIG of every row of asig.dbf, as dbfread reads it (texts are
  // tokens with an "s" before them).
  std::map<std::string, std::string> ProfesPorAsignatura() {
    const auto r = readWithDbfread(dir_ / "asig.dbf");
    std::size_t asig = 0, prof = 0;
    for (std::size_t i = 0; i < r.fields.size(); ++i) {
      if (r.fields[i].name == "ASIG") asig = i;
      if (r.fields[i].name == "PROF") prof = i;
    }
    std::map<std::string, std::string> filas;
    for (const auto& fila : r.records) filas[fila[asig]] = fila[prof];
    return filas;
  }

  TempFolder dir_;
  VariableEntorno ptemp_{"PALVEX_PTEMP", (dir_ / "PTEMP").native()};
  std::unique_ptr<TDataMod> datos_;
  RevisionGuionada revision_;
  SinAulas aulas_;
};

TEST_F(IntercambioAsigTest, LaTablaDeAsignaturasGuardaElIntercambio) {
  Coloca(Sesion(Linea(kMAT, k1A, kLOPEZ, kA1)), Ranura(0, 0));
  Coloca(Sesion(Linea(kLEN, k1B, kGARCIA, kA2)), Ranura(0, 1));
  Sesion(Linea(kFIS, k2A, kPEREZ, kLAB1));
  TPeticionIntercambio p;
  p.asig1 = "MAT", p.grupo1 = "1A", p.profe1 = "LOPEZ";
  p.asig2 = "LEN", p.grupo2 = "1B", p.profe2 = "GARCIA";
  PreguntasEdicion preguntas{&aulas_, &revision_};
  ASSERT_EQ(IntercambiaProfesores(p, preguntas), kRespuestaPoner);
  const std::map<std::string, std::string> esperadas = {{"sMAT", "sGARCIA"}, {"sLEN", "sLOPEZ"}, {"sFIS", "sPEREZ"}};
  EXPECT_EQ(ProfesPorAsignatura(), esperadas);
  EXPECT_TRUE(ui_.messages().empty());
  Comprueba();
}

}  // namespace
}  // namespace edicion_prueba
