// The department list: every teacher's and department line's department,
// once, never blank.

#include <string>

#include "database/soporte.h"
#include "dataentry/departamentos.h"
#include "engine/cadenas.h"

namespace dataentry {
namespace {

using database::test::BaseDatosTest;

class DepartamentosTest : public BaseDatosTest {
 protected:
  void SetUp() override {
    BaseDatosTest::SetUp();
    CreaTablas();
  }

  std::string Lista() {
    const auto r = database::test::readWithDbfread(dir / "Depart.dbf");
    std::string texto;
    for (const auto& fila : r.records) texto += fila[0].substr(1) + "|";
    return texto;
  }
};

void Profesor(int i, const char* depart) {
  gProfes[i].ID = i;
  CopiaTexto(gProfes[i].DEPART(), kLongNombre, depart);
  gNumProfes = i + 1;
}

TEST_F(DepartamentosTest, UnDepartamentoEnBlancoEsGuionYNadaSeRepite) {
  Profesor(0, "M\xFAsica");  // "Música"
  Profesor(1, "   ");
  Profesor(2, "M\xFAsica");
  gAsigDepart[0].ID = 0;
  CopiaTexto(gAsigDepart[0].DEPART, "Lenguas");
  gNumAsigDepart = 1;

  ASSERT_EQ(ReconstruyeDepartamentos(*datos), 1) << Mensajes();
  EXPECT_EQ(Lista(), "Música|-|Lenguas|");
  EXPECT_EQ(TextoCampo(gProfes[1].DESCRIP), "-");
  EXPECT_FALSE(datos->TablaDepart.active());

  ASSERT_EQ(ReconstruyeDepartamentos(*datos), 1);
  EXPECT_EQ(Lista(), "Música|-|Lenguas|");
}

TEST_F(DepartamentosTest, SinProfesoresLaListaTieneAlMenosElGuion) {
  ASSERT_EQ(ReconstruyeDepartamentos(*datos), 1);
  EXPECT_EQ(Lista(), "-|");
}

TEST_F(DepartamentosTest, UnDepartamentoTecleadoSeAnadeUnaVez) {
  EXPECT_EQ(AnadeDepartamento(*datos, "  Musica "), "Musica");
  EXPECT_EQ(AnadeDepartamento(*datos, "Musica"), "Musica");
  EXPECT_EQ(AnadeDepartamento(*datos, ""), "-");
  EXPECT_EQ(Lista(), "Musica|-|");
}

}  // namespace
}  // namespace dataentry
