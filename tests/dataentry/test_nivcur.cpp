// The level-course list, rebuilt from the groups in abbreviation order.

#include <string>
#include <vector>

#include "database/soporte.h"
#include "dataentry/datos/nivcur.h"

namespace dataentry {
namespace {

using database::test::BaseDatosTest;
using platform::dbase::Table;

// Grupos fills the group table, CrearTablaNivCur builds the list from it, and Lista reads the
// result back from the file on disk, not from the open table.
class NivCurTest : public BaseDatosTest {
 protected:
  void SetUp() override {
    BaseDatosTest::SetUp();
    CreaTablas();
  }

  // Takes abbreviation, level and course for each group, in that order, and writes them through a
  // Table of its own, so the frame of tables under test keeps its state.
  void Grupos(const std::vector<std::vector<const char*>>& grupos) {
    Table t(datos->Sesion());
    t.setDatabaseName(datos->TablaGrup.databaseName());
    t.setTableName(datos->TablaGrup.tableName());
    t.open();
    for (const auto& g : grupos) {
      t.append();
      t.field("ABREV").setString(g[0]);
      t.field("NIVEL").setString(g[1]);
      t.field("CURSO").setString(g[2]);
      t.post();
    }
  }

  // "N:NIVEL/CURSO" for every row, as dbfread reads the file.
  std::string Lista() {
    // The reader puts a one-letter type mark before each value, which substr(1) drops.
    const auto r = database::test::readWithDbfread(dir / "NivCur.dbf");
    std::string texto;
    for (const auto& fila : r.records) texto += fila[0].substr(1) + ":" + fila[1].substr(1) + "/" + fila[2].substr(1) + " ";
    return texto;
  }
};

TEST_F(NivCurTest, NivelesYCursosEnElOrdenDeLosGrupos) {
  // Out of order on purpose: the list follows the abbreviations.
  Grupos({{"G3", "2ESO", "A"}, {"G1", "1ESO", "A"}, {"G2", "1eso", "B"}, {"G4", "3ESO", ""}});
  // The list opens with a blank row. "1eso" starts no new level because case is ignored, and G4,
  // having no course, gives a single row in both modes.
  const struct {
    int modo;
    const char* lista;
  } casos[] = {
      {kConNiveles, "1:/ 2:1ESO/ 3:1ESO/A 4:1eso/B 5:2ESO/ 6:2ESO/A 7:3ESO/ "},
      {kSoloCursos, "1:/ 2:1ESO/A 3:1eso/B 4:2ESO/A 5:3ESO/ "},
  };
  // The second pass rebuilds over the first one's seven rows and must leave just five.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modo);
    ASSERT_EQ(CrearTablaNivCur(*datos, c.modo), 1) << Mensajes();
    EXPECT_EQ(Lista(), c.lista);
    EXPECT_TRUE(datos->TablaNivCur.active());
    EXPECT_EQ(datos->TablaNivCur.currentRow(), 0);
  }
}

}  // namespace
}  // namespace dataentry
