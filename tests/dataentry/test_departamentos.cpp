// The department list: every teacher's and department line's department,
// once, never blank.

#include <string>
#include <vector>

#include "database/soporte.h"
#include "dataentry/datos/departamentos.h"
#include "dataentry/datos/departamentos_lineas.h"
#include "engine/cadenas.h"

namespace dataentry {
namespace {

using database::test::BaseDatosTest;

// Covers two routes into Depart.dbf and one parser. ReconstruyeDepartamentos builds the whole list
// from the teachers and department lines held in the engine's global arrays, while
// AnadeDepartamento adds one typed name; both are checked by reading the file back with Lista.
// LeerListaGrupos turns a typed list of letters into group numbers and needs no table. Profesor
// and Grupo set the array's count to i + 1, so a test must fill entries from 0 upwards without
// gaps.
class DepartamentosTest : public BaseDatosTest {
 protected:
  void SetUp() override {
    BaseDatosTest::SetUp();
    CreaTablas();
  }

  std::string Lista() {
    const auto r = database::test::readWithDbfread(dir / "Depart.dbf");
    std::string texto;
    // substr(1) drops the mark the reader puts before each value. Rows are joined in file order,
    // so the expected texts check order as well as content.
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

  // Teachers come first, in order of first appearance, then the lines: the second "Música" adds
  // nothing and "Lenguas" ends the list.
  ASSERT_EQ(ReconstruyeDepartamentos(*datos), 1) << Mensajes();
  EXPECT_EQ(Lista(), "Música|-|Lenguas|");
  EXPECT_EQ(TextoCampo(gProfes[1].DESCRIP), "-");
  EXPECT_FALSE(datos->TablaDepart.active());

  // A second run gives the same three rows, so a rebuild replaces the list instead of adding to
  // it.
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

void Grupo(int i, const char* nivel, const char* curso, const char* letra) {
  TEntidad& g = gGrupos[i];
  g.ID = i;
  CopiaTexto(g.NIVEL(), TEntidad::kLongNivel, nivel);
  CopiaTexto(g.CURSO(), TEntidad::kLongCurso, curso);
  CopiaTexto(g.GRUPO(), TEntidad::kLongGrupo, letra);
  gNumGrupos = i + 1;
}

TEST_F(DepartamentosTest, LeerListaGruposDaLosGruposDelNivelYCursoEnElOrdenDeLasLetras) {
  Grupo(0, "ESO", "2", "a");  // same letter, another course
  Grupo(1, "ESO", "1", "c");
  Grupo(2, "ESO", "1", "a");
  Grupo(3, "ESO", "1", "b");
  Grupo(4, "ESO", "1", "a");  // a second a: the first one counts
  Grupo(5, "ESO", "1", "");   // no letter: never named
  struct Caso {
    const char* lista;
    std::vector<int> grupos;
    int desconocidos;
  };
  // Results follow the typed order, so " b , c " gives 3 then 1. Empty pieces are skipped
  // uncounted, while "ab" and "a b" each count as one unknown name.
  const Caso casos[] = {
      {"", {}, 0},
      {"c,a", {1, 2}, 0},
      {" b , c ", {3, 1}, 0},
      {"a,,b,", {2, 3}, 0},
      {",", {}, 0},
      {"ab,c", {1}, 1},
      {"a,z", {2}, 1},
      {"a b", {}, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lista);
    const ListaGrupos leida = LeerListaGrupos("ESO", "1", c.lista);
    EXPECT_EQ(leida.grupos, c.grupos);
    EXPECT_EQ(leida.desconocidos, c.desconocidos);
  }
}

}  // namespace
}  // namespace dataentry
