// A double click on a row of the errors list takes the planner to the row
// and column it is about; a time-frame error opens the general parameters.

#include <QApplication>
#include <QTimer>
#include <string>
#include <vector>

#include "dataentry/datos/filtros.h"
#include "dialogs/formparagen.h"
#include "engine/validacion.h"
#include "fixtures/escuelas.h"
#include "marco_soporte.h"

namespace dataentry {
namespace {

using platform::dbase::Table;

class SaltosErrorTest : public MarcoDatosTest {
 protected:
  void SetUp() override {
    MarcoDatosTest::SetUp();
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    gOrdenAsig = "N";
  }

  // The planner double-clicks an error row naming this table, row and item.
  void DobleClic(const char* tabla, int linea, int item) {
    AnadeError("Un error", tabla, linea, item);
    Table& errores = datos->TablaErrores;
    errores.first();
    ASSERT_TRUE(errores.locate([&](const platform::dbase::RecordView& r) {
      return r.asString("TABLA") == tabla && r.asInteger("LINEA") == linea;
    }));
    marco_->gridErroresDblClick();
  }
};

struct Salto {
  const char* nombre;
  TMarcoDatos::Pagina desde;
  bool filtroRapido;  // the lines carry a quick filter first
  const char* tabla;
  int linea;
  int item;
  TMarcoDatos::Pagina pagina;
  int fila;           // the row current afterwards; -1: the last
  const char* campo;  // the grid's current column afterwards; null: not checked
};

constexpr Salto kSaltos[] = {
    {"lineas desde Profes.", TMarcoDatos::kProfes, true, "ASIG", 4, 2, TMarcoDatos::kAsig, 4, "PROF"},
    {"lineas filtradas", TMarcoDatos::kAsig, true, "ASIG", 4, 2, TMarcoDatos::kAsig, 4, "PROF"},
    {"mas alla del final", TMarcoDatos::kAsig, false, "ASIG", 9999, 0, TMarcoDatos::kAsig, -1, nullptr},
    {"cabecera de nombres", TMarcoDatos::kAsig, false, "NOMASG", -1, 0, TMarcoDatos::kNomAsg, 0, nullptr},
    {"nombres, columna", TMarcoDatos::kAsig, false, "NOMASG", 2, 2, TMarcoDatos::kNomAsg, 2, "ABREV8"},
};

TEST_F(SaltosErrorTest, CadaErrorLlevaASuFilaYColumna) {
  for (const Salto& s : kSaltos) {
    Crea();
    Pulsa(s.desde);
    Table& lineas = datos->TablaAsig;
    if (s.filtroRapido) lineas.setFilter(FiltroY({{"ASIG", std::string(TextoCampo(DameLinea(0)->ASIG))}}));
    DobleClic(s.tabla, s.linea, s.item);
    EXPECT_EQ(marco_->PaginaActiva(), s.pagina) << s.nombre;
    Table& t = *marco_->TablaActual;
    EXPECT_FALSE(lineas.filtered()) << s.nombre;
    EXPECT_EQ(t.currentRow(), s.fila < 0 ? t.recordCount() - 1 : s.fila) << s.nombre;
    if (s.campo) {
      EXPECT_EQ(marco_->GridActual->currentField(), s.campo) << s.nombre;
    }
  }
}

// LINEA counts in the order of the numbers N, whatever order the table had.
TEST_F(SaltosErrorTest, UnGrupoSeBuscaPorSuNumero) {
  Crea();
  Pulsa(TMarcoDatos::kGrupos);
  datos->TablaGrup.setIndexName("ABREV");
  Pulsa(TMarcoDatos::kAsig);
  DobleClic("GRUPOS", 0, 0);
  EXPECT_EQ(marco_->PaginaActiva(), TMarcoDatos::kGrupos);
  EXPECT_EQ(datos->TablaGrup.record().asInteger("N"), 1);
}

TEST_F(SaltosErrorTest, UnErrorDeMarcosHorariosAbreLosParametrosYLuegoSoloQuedanSusHallazgos) {
  Crea();
  Pulsa(TMarcoDatos::kAsig);
  AnadeError("Otro error", "ASIG", 0, 0);
  bool abierto = false;
  QTimer::singleShot(0, [&] {
    if (auto* dialogo = dynamic_cast<TFormParaGen*>(QApplication::activeModalWidget())) {
      abierto = true;
      dialogo->reject();
    }
  });
  DobleClic("MARCOSHORARIOS", 0, 0);
  EXPECT_TRUE(abierto);
  EXPECT_EQ(marco_->PaginaActiva(), TMarcoDatos::kAsig);
  for (const std::string& tabla : TablasConErrores()) EXPECT_EQ(tabla, "MARCOSHORARIOS");
}

// A department typed for a teacher joins the list when the row is posted,
// once, whether the list was open or not.
TEST_F(SaltosErrorTest, UnDepartamentoTecleadoEntraUnaVezEnLaLista) {
  Crea();
  Pulsa(TMarcoDatos::kProfes);
  Table& departamentos = datos->TablaDepart;
  departamentos.close();
  auto musicas = [&] {
    Table t(datos->Sesion());
    t.setDatabaseName(departamentos.databaseName());
    t.setTableName(departamentos.tableName());
    t.open();
    int n = 0;
    for (int i = 0; i < t.recordCount(); ++i) n += t.recordAt(i).asString("DEP") == "Musica" ? 1 : 0;
    return n;
  };
  Table& profes = datos->TablaProf;
  profes.first();
  profes.next();  // a teacher, not the '*' row
  for (int vez = 0; vez < 2; ++vez) {
    ASSERT_TRUE(profes.edit());
    profes.field("DEPART").setString("Musica");
    profes.field("NOMBRE").setString(vez ? "Otra vez" : "Una vez");
    ASSERT_TRUE(profes.post());
    EXPECT_EQ(musicas(), 1) << vez;
  }
}

}  // namespace
}  // namespace dataentry
