// Which list the subject look-ups offer: the catalogue of the line's level
// and course, the activities, or the list as it was; and the two buttons.

#include <set>
#include <string>
#include <vector>

#include "database/soporte.h"
#include "dataentry/datos/listas.h"

namespace dataentry {
namespace {

using database::test::BaseDatosTest;
using platform::dbase::Table;

// The fixture fills the names and groups lists and builds a small catalogue table, and Listas()
// hands all three to the functions under test. Each test lets EntraListaAsig or a button change an
// EstadoListaAsig, then reads through Ofrecidas what a user would be offered. The rows differ in
// level, course and activity so that each filter gives a distinct set.
class ListasTest : public BaseDatosTest {
 protected:
  void SetUp() override {
    BaseDatosTest::SetUp();
    CreaTablas();
    // Stays at 1 while both lists are filled and goes back to 0 before any test body runs.
    datos->CargaMasiva = 1;
    Table& nombres = datos->TablaNomAsgList;
    nombres.open();
    const struct {
      const char* abrev;
      int activ;
      const char* nivel;
      const char* curso;
    } kNombres[] = {{"MAT", 0, "ESO", "1"}, {"TUT", 1, "ESO", ""}, {"REL", 1, "BAC", "2"}};
    for (const auto& n : kNombres) Fila(nombres, {{"ABREV", n.abrev}, {"DENIVEL", n.nivel}, {"DECURSO", n.curso}},
                                       n.activ);
    Table& grupos = datos->TablaGrupList;
    grupos.open();
    Fila(grupos, {{"ABREV", "1A"}, {"NIVEL", "ESO"}, {"CURSO", "1"}});
    // A group with a level but no course, for the case that falls back to the activities.
    Fila(grupos, {{"ABREV", "SIN"}, {"NIVEL", "ESO"}, {"CURSO", ""}});
    datos->CargaMasiva = 0;

    // The catalogue is a table of its own in the temporary folder, opened on the same session as
    // the data module.
    catalogo_ = std::make_unique<Table>(datos->Sesion());
    catalogo_->setDatabaseName(Ptemp().native());
    catalogo_->setTableName("MATIB.DBF");
    using platform::dbase::characterField;
    catalogo_->createTable({characterField("ABREV", 10), characterField("NIVEL", 5), characterField("CURSO", 3),
                            characterField("ACTIV", 1)},
                           {});
    catalogo_->open();
    for (const auto& [abrev, nivel, curso] : {std::tuple{"MAT1", "ESO", "1"}, std::tuple{"LEN1", "ESO", "1"},
                                              std::tuple{"MATG", "ESO", ""}, std::tuple{"FIS2", "BAC", "2"}})
      Fila(*catalogo_, {{"ABREV", abrev}, {"NIVEL", nivel}, {"CURSO", curso}});
  }

  void TearDown() override {
    // Released before the base teardown, because the table was made on the session of datos.
    catalogo_.reset();
    BaseDatosTest::TearDown();
  }

  // A negative activ leaves ACTIV unwritten, as for groups and catalogue rows; only the names pass
  // 0 or 1.
  static void Fila(Table& t, std::vector<std::pair<const char*, const char*>> campos, int activ = -1) {
    ASSERT_TRUE(t.append());
    for (const auto& [campo, valor] : campos) t.field(campo).setString(valor);
    if (activ >= 0) t.field("ACTIV").setInteger(activ);
    ASSERT_TRUE(t.post());
  }

  ListasAsig Listas() { return {datos->TablaNomAsgList, datos->TablaGrupList, catalogo_.get()}; }

  // The abbreviations the state's list shows under its filter.
  static std::set<std::string> Ofrecidas(const EstadoListaAsig& e) {
    std::set<std::string> abrevs;
    // No list chosen reads as nothing offered, which is what the cases with sinLista expect.
    if (!e.lista) return abrevs;
    for (int i = 0; i < e.lista->recordCount(); ++i) {
      const platform::dbase::RecordView r = e.lista->recordAt(i);
      // An empty filter lets every row through; calling it without this test would throw if it is
      // a std::function.
      if (!e.filtro || e.filtro(r)) abrevs.insert(r.asString("ABREV"));
    }
    return abrevs;
  }

  std::unique_ptr<Table> catalogo_;
};

using Abrevs = std::set<std::string>;

// 1A is ESO, course 1, so only MAT1 and LEN1 match on entry. MATG has no course and FIS2 is BAC;
// both appear once the filter is lifted.
TEST_F(ListasTest, LaLineaDeUnGrupoConNivelYCursoOfreceSuCatalogoYTodoLoQuitaTodo) {
  EstadoListaAsig e;
  EntraListaAsig(e, {"1A", "", "", true}, Listas());
  EXPECT_EQ(e.lista, catalogo_.get());
  EXPECT_TRUE(e.botones);
  EXPECT_EQ(Ofrecidas(e), (Abrevs{"MAT1", "LEN1"}));
  BotonTodo(e);
  EXPECT_EQ(Ofrecidas(e), (Abrevs{"MAT1", "LEN1", "MATG", "FIS2"}));
}

// On the catalogue the level button means what it means on the names.
TEST_F(ListasTest, ElBotonDeNivelFiltraElCatalogoPorNivelYCurso) {
  EstadoListaAsig e;
  EntraListaAsig(e, {"1A", "", "", true}, Listas());
  // The first press widens the list to MATG, of the same level without a course, while FIS2 stays
  // out. The second press returns to the exact level and course.
  BotonNivCur(e, Listas());
  EXPECT_EQ(Ofrecidas(e), (Abrevs{"MAT1", "LEN1", "MATG"}));
  BotonNivCur(e, Listas());
  EXPECT_EQ(Ofrecidas(e), (Abrevs{"MAT1", "LEN1"}));
}

TEST_F(ListasTest, ElBotonDeNivelSobreLosNombres) {
  EstadoListaAsig e;
  // List and group are set by hand, without EntraListaAsig, so the button starts from the names
  // with no filter. The first press drops REL, which is BAC; the second also drops TUT, which has
  // no course.
  e.lista = &datos->TablaNomAsgList;
  e.grupo = "1A";
  BotonNivCur(e, Listas());
  EXPECT_EQ(Ofrecidas(e), (Abrevs{"MAT", "TUT"}));
  BotonNivCur(e, Listas());
  EXPECT_EQ(Ofrecidas(e), (Abrevs{"MAT"}));
}

struct CasoEntrada {
  const char* nombre;
  ContextoListaAsig contexto;
  bool botones;
  bool sinLista;  // the list stays as it was (none before)
  Abrevs ofrecidas;
};

// The group decides first: an empty one leaves the list alone even with level and course given,
// and one that is unknown or has no course gets the activities, the names with ACTIV 1. Without a
// catalogue file the list is also left alone, but the buttons show.
TEST_F(ListasTest, QueListaOfreceCadaEntrada) {
  const CasoEntrada casos[] = {
      {"asignaciones: sin grupo, sin botones", {"", "ESO", "1", true}, false, true, {}},
      {"grupo sin curso: actividades", {"SIN", "", "", true}, true, false, {"TUT", "REL"}},
      {"grupo desconocido: actividades", {"XX", "", "", true}, true, false, {"TUT", "REL"}},
      {"sin archivo de catalogo", {"1A", "", "", false}, true, true, {}},
  };
  for (const CasoEntrada& c : casos) {
    // A new state for each case, so that a list left by the one before cannot pass for a choice.
    EstadoListaAsig e;
    EntraListaAsig(e, c.contexto, Listas());
    EXPECT_EQ(e.botones, c.botones) << c.nombre;
    EXPECT_EQ(e.lista == nullptr, c.sinLista) << c.nombre;
    EXPECT_EQ(Ofrecidas(e), c.ofrecidas) << c.nombre;
  }
}

// The context says the catalogue exists, but it has no rows, so the choice falls to the names, all
// of them.
TEST_F(ListasTest, UnCatalogoVacioDejaLosNombresSinFiltro) {
  catalogo_->emptyTable();
  EstadoListaAsig e;
  EntraListaAsig(e, {"1A", "", "", true}, Listas());
  EXPECT_EQ(e.lista, &datos->TablaNomAsgList);
  EXPECT_FALSE(e.filtro);
}

}  // namespace
}  // namespace dataentry
