// The holding table of the line editing commands over real working tables,
// read back by an independent dBASE reader.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "database/soporte.h"
#include "dataentry/datos/deposito.h"

namespace dataentry {
namespace {

using database::test::ComoLoLeeDbfread;
using database::test::ValorDePrueba;
using platform::dbase::Table;

class DepositoTest : public database::test::BaseDatosTest {
 protected:
  void SetUp() override {
    BaseDatosTest::SetUp();
    CreaTablas();
  }
  std::unique_ptr<Table> deposito;
};

// Every table whose rows the commands hold, with numbers, logicals and
// floats among its fields: the holding file has its names, types and widths.
TEST_F(DepositoTest, ElDepositoTieneLaEstructuraDeLaTablaDeOrigen) {
  for (Table* origen : {&datos->TablaNomAsg, &datos->TablaAsig, &datos->TablaAsigProf, &datos->TablaAsigDepart}) {
    origen->open();
    ASSERT_TRUE(PrepararDeposito(deposito, *datos, *origen)) << Mensajes();
    EXPECT_EQ(deposito->dataFilePath().filename(), "Deposito.dbf");
    EXPECT_EQ(deposito->dataFilePath().parent_path(), origen->dataFilePath().parent_path());
    const auto leido = database::test::readWithDbfread(deposito->dataFilePath());
    EXPECT_EQ(leido.fields, database::test::readWithDbfread(origen->dataFilePath()).fields) << origen->tableName();
    EXPECT_TRUE(leido.records.empty());
    EXPECT_EQ(leido.mdxFlag, 0);
    EXPECT_TRUE(deposito->indexDefs().empty());
  }
}

TEST_F(DepositoTest, DistintoSoloConOtraEstructura) {
  datos->TablaAsig.open();
  datos->TablaAsigProf.open();
  EXPECT_EQ(DepositoDistinto(nullptr, datos->TablaAsig), 0);
  ASSERT_TRUE(PrepararDeposito(deposito, *datos, datos->TablaAsigProf));
  EXPECT_EQ(DepositoDistinto(deposito.get(), datos->TablaAsigProf), 0);
  EXPECT_EQ(DepositoDistinto(deposito.get(), datos->TablaAsig), 1);
  deposito->close();  // closed, it is read from its file
  EXPECT_EQ(DepositoDistinto(deposito.get(), datos->TablaAsig), 1);
  EXPECT_FALSE(deposito->active());
}

// Each preparation starts empty; a file another program left damaged is made again.
TEST_F(DepositoTest, PrepararVaciaYRehaceUnArchivoDanado) {
  Table& origen = datos->TablaAsigProf;
  origen.open();
  ASSERT_TRUE(PrepararDeposito(deposito, *datos, origen));
  ASSERT_TRUE(deposito->append());
  deposito->field("ASIG").setString("MAT");
  ASSERT_TRUE(deposito->post());
  ASSERT_TRUE(PrepararDeposito(deposito, *datos, origen));
  EXPECT_EQ(deposito->recordCount(), 0);
  const auto archivo = deposito->dataFilePath();
  deposito->close();
  std::ofstream(archivo, std::ios::binary | std::ios::trunc) << "no es una tabla";
  ASSERT_TRUE(PrepararDeposito(deposito, *datos, origen)) << Mensajes();
  EXPECT_EQ(database::test::readWithDbfread(archivo).fields, database::test::readWithDbfread(origen.dataFilePath()).fields);
}

// A department row has texts, small integers, a logical and a float: each
// arrives in the holding table as it was.
TEST_F(DepositoTest, CopiarUnaFilaLlevaCadaCampoTalCual) {
  Table& origen = datos->TablaAsigDepart;
  origen.open();
  datos->CargaMasiva = 1;
  ASSERT_TRUE(origen.append());
  for (int i = 0; i < origen.fieldCount(); ++i) origen.field(i).setString(ValorDePrueba(origen.fieldDef(i), 3));
  ASSERT_TRUE(origen.post());
  datos->CargaMasiva = 0;
  ASSERT_TRUE(PrepararDeposito(deposito, *datos, origen));
  ASSERT_TRUE(deposito->append());
  CopiaCampos(origen, *deposito, origen.fieldCount());
  ASSERT_TRUE(deposito->post());
  const auto leido = database::test::readWithDbfread(deposito->dataFilePath());
  ASSERT_EQ(leido.records.size(), 1u);
  for (int i = 0; i < origen.fieldCount(); ++i) {
    const auto& f = origen.fieldDef(i);
    EXPECT_EQ(leido.records[0][static_cast<std::size_t>(i)], ComoLoLeeDbfread(f, ValorDePrueba(f, 3))) << f.name;
  }
}

}  // namespace
}  // namespace dataentry
