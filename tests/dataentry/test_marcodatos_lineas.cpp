// The assignment lines and teacher allocations in the data frame: rows
// typed one after another, the combos of the quick filter, the import's
// normalised rewrite and the keys the line grids take.

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <set>
#include <string>
#include <vector>

#include "database/filas_modelo.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "marco_soporte.h"

namespace dataentry {
namespace {

using platform::dbase::Table;

class MarcoLineasTest : public MarcoDatosTest {};

std::set<int> Ids(Table& t) {
  std::set<int> ids;
  for (int i = 0; i < t.recordCount(); ++i) ids.insert(t.recordAt(i).asInteger("ID"));
  return ids;
}

// A new row keeps the slot it was given, so the next new row gets another
// one, even when the first is no record yet (an allocation without subject).
TEST_F(MarcoLineasTest, DosFilasNuevasSeguidasSonDosRegistros) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  gProfIndet = 1;
  Crea();
  Pulsa(TMarcoDatos::kAsig);
  Table& lineas = datos->TablaAsig;
  const int antes = gNumLineas;
  for (const char* asig : {"MAT", "LEN"}) {
    ASSERT_TRUE(lineas.append());
    lineas.field("ASIG").setString(asig);
    ASSERT_TRUE(lineas.post());
  }
  EXPECT_EQ(gNumLineas, antes + 2);
  EXPECT_EQ(TextoCampo(DameLinea(antes)->ASIG), "MAT");
  EXPECT_EQ(TextoCampo(DameLinea(antes + 1)->ASIG), "LEN");
}

TEST_F(MarcoLineasTest, DosAsignacionesNuevasSinAsignaturaSonDosFilas) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  gProfIndet = 1;
  Crea();
  Pulsa(TMarcoDatos::kAsigProf);
  ASSERT_EQ(marco_->PaginaActiva(), TMarcoDatos::kAsigProf);
  Table& asignaciones = datos->TablaAsigProf;
  const std::size_t filas = Ids(asignaciones).size();
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(asignaciones.append());
    asignaciones.field("NIVEL").setString("ESO");  // the subject stays "."
    ASSERT_TRUE(asignaciones.post());
  }
  EXPECT_EQ(Ids(asignaciones).size(), filas + 2);
}

TEST_F(MarcoLineasTest, ElFiltroDeConexionesOfreceLasQueTienenLineas) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  for (int i = 0; i < gNumLineas; ++i) DameLinea(i)->NCON = kVacio;
  DameLinea(0)->NCON = 3;
  DameLinea(1)->NCON = 3;
  DameLinea(2)->NCON = 12;
  AsignaClav();
  Crea();
  Pulsa(TMarcoDatos::kAsig);
  auto* combo = marco_->findChild<QComboBox*>("CBConexFiltro");
  ASSERT_NE(combo, nullptr);
  QStringList elementos;
  for (int i = 0; i < combo->count(); ++i) elementos << combo->itemText(i);
  EXPECT_EQ(elementos, (QStringList{QString(), QStringLiteral("003"), QStringLiteral("012")}));
}

// After an import asig.dbf is read and written again once, normalised: the
// rooms packed, the connection numbers in full, the display numbers.
TEST_F(MarcoLineasTest, TrasImportarLasLineasSeReescribenNormalizadas) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  AsignaClav();
  ASSERT_EQ(GrabarTablaNomAsg(*datos), 1);
  ASSERT_EQ(GrabarTablaProf(*datos), 1);
  ASSERT_EQ(GrabarTablaGrup(*datos), 1);
  ASSERT_EQ(GrabarTablaAula(*datos), 1);
  ASSERT_EQ(GrabarTablaAsig(*datos), 1);
  const std::string aula(TextoCampo(gAulas[0].ABREV));
  Table t(datos->Sesion());
  t.setDatabaseName(datos->TablaAsig.databaseName());
  t.setTableName(datos->TablaAsig.tableName());
  t.open();
  t.first();
  ASSERT_TRUE(t.edit());
  for (const char* campo : {"AULA0", "AULA1", "AULA2", "AULA3", "AULA4"}) t.field(campo).setString("");
  t.field("AULA2").setString(aula);
  t.field("NCON").setString("7");
  ASSERT_TRUE(t.post());
  const int id = t.record().asInteger("ID");
  t.close();
  VaciaModelo();

  Crea(1);

  EXPECT_EQ(DameLinea(id)->NCON, 7);
  EXPECT_EQ(TextoCampo(DameLinea(id)->AULA[0]), aula);
  datos->TablaAsig.clearFilter();
  ASSERT_TRUE(datos->TablaAsig.locate([id](const auto& fila) { return fila.asInteger("ID") == id; }));
  const auto fila = datos->TablaAsig.record();
  EXPECT_EQ(fila.asString("AULA0"), aula);
  EXPECT_EQ(fila.asString("AULA2"), "");
  EXPECT_EQ(fila.asString("NCON"), "007");
  EXPECT_EQ(fila.asInteger("AULAN"), gAulas[0].N);  // a display number: the last write was a whole one
}

// The double quote enters the half-hour sign in the hours; a letter enters nothing.
TEST_F(MarcoLineasTest, LaComillaDobleEsMediaHoraEnLasHoras) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  Crea();
  Pulsa(TMarcoDatos::kAsig);
  wwDBGrid& rejilla = Rejilla("DBGridAsig");
  rejilla.setFocus();
  rejilla.setCurrentField("NHORAS");
  ASSERT_EQ(rejilla.currentField(), "NHORAS");
  QTest::keyClick(&rejilla, '2');  // typing starts the cell's editor
  auto* editor = rejilla.viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "x\"");
  EXPECT_EQ(editor->text(), QStringLiteral("2½"));
}

}  // namespace
}  // namespace dataentry
