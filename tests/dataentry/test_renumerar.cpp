// Renumbering a table: N from 1 in its current order, under its filter.

#include <string>
#include <vector>

#include "database/soporte.h"
#include "dataentry/datos/filtros.h"
#include "dataentry/datos/renumerar.h"

namespace dataentry {
namespace {

using database::test::BaseDatosTest;
using platform::dbase::Table;

class RenumerarTest : public BaseDatosTest {
 protected:
  void SetUp() override {
    BaseDatosTest::SetUp();
    CreaTablas();
    Table& t = datos->TablaAsig;
    t.setIndexName("N");
    t.open();
    datos->CargaMasiva = 1;  // rows as typed, no defaults
    const struct {
      int n;
      const char* asig;
      const char* prof;
    } filas[] = {{7, "MAT", "P1"}, {3, "ING", "P2"}, {9, "LEN", "P1"}, {5, "FIS", "P2"}};
    for (const auto& f : filas) {
      t.append();
      t.field("N").setInteger(f.n);
      t.field("ASIG").setString(f.asig);
      t.field("PROF").setString(f.prof);
      t.post();
    }
    datos->CargaMasiva = 0;
  }

  // "ASIG=N" for every row shown, in the table's order.
  std::string Numeros() {
    Table& t = datos->TablaAsig;
    std::string texto;
    for (int i = 0; i < t.recordCount(); ++i) {
      texto += t.recordAt(i).asString("ASIG") + "=" + t.recordAt(i).asString("N") + " ";
    }
    return texto;
  }
};

TEST_F(RenumerarTest, NumeraEnElOrdenActualYDejaLaTablaPorN) {
  Table& t = datos->TablaAsig;
  t.setIndexName("ASIG");
  Renumerar(t);
  EXPECT_EQ(t.indexName(), "N");
  EXPECT_EQ(t.currentRow(), 0);
  EXPECT_EQ(Numeros(), "FIS=1 ING=2 LEN=3 MAT=4 ");
}

TEST_F(RenumerarTest, BajoUnFiltroSoloCambianLasFilasVisibles) {
  Table& t = datos->TablaAsig;
  t.setIndexName("ASIG");
  t.setFilter(FiltroY({{"PROF", "P1"}}));
  Renumerar(t);
  EXPECT_EQ(Numeros(), "LEN=1 MAT=2 ");
  t.clearFilter();
  EXPECT_EQ(Numeros(), "LEN=1 MAT=2 ING=3 FIS=5 ");
}

TEST_F(RenumerarTest, UnaEdicionPendienteSeGuardaAntes) {
  Table& t = datos->TablaAsig;
  t.setIndexName("ASIG");
  t.first();
  t.edit();
  t.field("ASIG").setString("ZOO");
  Renumerar(t);
  EXPECT_EQ(Numeros(), "ING=1 LEN=2 MAT=3 ZOO=4 ");
}

// A row that cannot be posted (a rule refuses it) leaves the table as it is
// rather than hold the walk on it.
TEST_F(RenumerarTest, UnaEdicionQueNoSePuedeGuardarDejaLaTablaComoEsta) {
  Table& t = datos->TablaAsig;
  t.setIndexName("ASIG");
  t.first();
  t.edit();
  t.field("ASIG").setString("ZOO");
  t.events.beforePost = [](Table&) { throw platform::dbase::Abort(); };
  Renumerar(t);
  t.events.beforePost = nullptr;
  t.cancel();
  EXPECT_EQ(t.indexName(), "ASIG");
  EXPECT_EQ(Numeros(), "FIS=5 ING=3 LEN=9 MAT=7 ");
}

}  // namespace
}  // namespace dataentry
