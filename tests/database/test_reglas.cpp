// The record-event rules: new rows take free slots and their defaults,
// deleted rows free their records and the references to them.

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/filas_modelo.h"
#include "database/marcodatos_hooks.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/ocupacion.h"
#include "fixtures/cuentas_asigprof.h"
#include "platform/dbase/errors.h"
#include "soporte.h"

namespace database::test {
namespace {

using platform::Answer;
using platform::dbase::Table;
using Pestana = DataFrameHooks::Pestana;
using Filtro = DataFrameHooks::Filtro;
using Valores = std::vector<std::pair<std::string, std::string>>;

// A new subject takes palette entry N mod 23: N 1 gets gPaleta[1], N 22 gets gPaleta[22] and N 23
// starts again at gPaleta[0].
constexpr int kColoresNuevaAsig = 23;
// New teachers, groups and rooms are expected to hold 200 dots in the CUAD fields checked below.
// The comparison covers the full width, so a shorter fill fails too.
const std::string kCuadroVacio(200, '.');

// The rules ask this object for the active tab and the filter texts, and call it back when a list
// must be refreshed. Tests set the public fields as inputs and read the two counters as results.
class MarcoFalso : public DataFrameHooks {
 public:
  Pestana PestanaActiva() const override { return pestana; }
  std::string TextoFiltro(Filtro filtro) const override {
    // A filter that a test never set reads as empty text. Looking it up with find keeps the method
    // const and adds no entry to the map.
    const auto it = filtros.find(filtro);
    return it == filtros.end() ? std::string() : it->second;
  }
  // The rules call this while the append is still running. RegistroNuevo is copied here because it
  // is back at -1 by the time append returns, so a test could not see the slot being filled
  // afterwards.
  void ActualizarVentanaPref() override {
    ++actualizaciones;
    registroNuevoAlActualizar = datos ? datos->RegistroNuevo : -2;
  }

  Pestana pestana = Pestana::Otra;
  std::map<Filtro, std::string> filtros;
  int actualizaciones = 0;
  // -2 means that no refresh came, or that one came without a data module. It has to differ from
  // -1, the idle value of RegistroNuevo.
  int registroNuevoAlActualizar = -2;
  const TDataMod* datos = nullptr;
};

// Which flags a rule leaves raised.
struct Banderas {
  int tablas;
  int sinComprobar;
  // Equality over both members lets a single EXPECT_EQ check the two flags together.
  bool operator==(const Banderas&) const = default;
};

// GoogleTest uses this to print both flags by name when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Banderas& b) {
  return out << "{tablas " << b.tablas << ", sin comprobar " << b.sinComprobar << "}";
}

Banderas BanderasAhora() { return {gTablasModificadas, gDatosSinComprobar}; }

// Every test starts with created tables and a registered fake frame, but with the tables still
// closed: each test opens those it needs.
class ReglasTest : public BaseDatosTest {
 protected:
  void SetUp() override {
    BaseDatosTest::SetUp();
    CreaTablas();
    // The frame gets its data pointer before it is registered, so no refresh can find it null and
    // record -2.
    marco.datos = datos.get();
    datos->FijaMarcoDatos(&marco);
  }

  // Lowers the two flags the rules raise. The whole set is read, changed and stored again, so the
  // other document flags keep their values. Tests call it after preparing data and before the
  // action they check.
  void BajaBanderas() {
    BanderasDocumento banderas = gEstadoDocumento.Banderas();
    banderas.tablasModificadas = banderas.datosSinComprobar = false;
    gEstadoDocumento.Fija(banderas);
  }

  // A row written as it is: the new-row rules stand aside.
  void FilaDirecta(Table& t, const Valores& valores) {
    // With CargaMasiva at 1 the row holds just the values listed and the rest stay null. It also
    // lets rows in while names are locked, which the test of locked names relies on.
    datos->CargaMasiva = 1;
    ASSERT_TRUE(t.append());
    // Numeric fields are set from text as well, so one list of pairs can describe a row of any
    // table.
    for (const auto& [campo, valor] : valores) t.field(campo).setString(valor);
    ASSERT_TRUE(t.post());
    datos->CargaMasiva = 0;
  }

  // Field text is turned from the table's code page into UTF-8, so expected values can be written
  // as ordinary literals, accents included.
  std::string Campo(Table& t, const char* campo) { return utf8(t.field(campo).asString()); }

  MarcoFalso marco;
};

// --- New rows ------------------------------------------------------------------------------

// How each memory array marks slot i used.
void UsaNomAsig(int i) { gNomAsig[i].ID = i; }
// Numbers go in tens by slot: slots 0 and 2 hold 10 and 30, so the next free number is 40. The
// count is the highest used slot plus one, and the max keeps it right whatever the order of the
// calls.
void UsaProfe(int i) { gProfes[i].ID = i, gProfes[i].N = 10 * (i + 1), gNumProfes = std::max(gNumProfes, i + 1); }
void UsaGrupo(int i) { gGrupos[i].ID = i, gGrupos[i].N = 10 * (i + 1), gNumGrupos = std::max(gNumGrupos, i + 1); }
void UsaAula(int i) { gAulas[i].ID = i, gAulas[i].N = 10 * (i + 1), gNumAulas = std::max(gNumAulas, i + 1); }
// Lines and allocation rows get an ID and nothing else: their next N does not come from these
// records, so an empty table starts at 1 even with slots 0 and 2 in use.
void UsaLinea(int i) { gLineas[i].ID = i; }
void UsaAsigProf(int i) { gAsigProf[i].ID = i; }
void UsaAsigDepart(int i) { gAsigDepart[i].ID = i; }

struct CasoAlta {
  const char* nombre;
  // A pointer to member names the table without an object. It is joined to the test's own data
  // module inside the loop.
  Table TDataMod::*tabla;
  void (*usa)(int);
  // The number of slots in the array. Marking all of them used is how the test provokes the
  // refusal.
  int capacidad;
  Valores esperados;  // after the insert, with slots 0 and 2 taken
  Banderas banderas;
  // Where the append leaves the row: Insert while it is still pending, Browse when the rule has
  // already posted it, Edit when it is open again for changes.
  Table::State estado;
  // Points at the global array pointer, not at a record, so the array is looked up when the check
  // runs.
  TEntidad** memoria;  // the array whose record is used at once, if any
};

TEST_F(ReglasTest, UnaFilaNuevaTomaElPrimerHuecoSusValoresYSusBanderasYSinHuecoNoSeAnade) {
  datos->TablaDepart.open();
  // The department line is expected to take its DEPART from this row, so TablaDepart must be open
  // and stand on it before the cases run.
  FilaDirecta(datos->TablaDepart, {{"DEP", cp("Ciencias")}});
  const std::string colorN1 = std::to_string(gPaleta[1 % kColoresNuevaAsig]);
  // Slot 1 is the first gap between the used slots 0 and 2, hence ID 1 throughout. ABREV starts as
  // the text of N for teachers, groups and rooms. The subject name is the one case that leaves the
  // second flag down, so adding one does not call for a new check of the data.
  const CasoAlta casos[] = {
      {"nombre de asignatura", &TDataMod::TablaNomAsg, UsaNomAsig, gMaxNomAsig,
       {{"N", "1"}, {"ID", "1"}, {"POND", "1"}, {"COLORFONDO", colorN1}, {"ESTILOFOND", "4"}, {"COLORFUENT", "0"}},
       {1, 0}, Table::State::Insert, nullptr},
      {"profesor", &TDataMod::TablaProf, UsaProfe, gMaxProfes,
       {{"N", "40"}, {"ID", "1"}, {"ABREV", "40"}, {"MAXHDIA", "5"}, {"MINHDIA", "2"}, {"CUAD1", kCuadroVacio},
        {"CUAD2", kCuadroVacio}},
       {1, 1}, Table::State::Browse, &gProfes},
      {"grupo", &TDataMod::TablaGrup, UsaGrupo, gMaxGrupos,
       {{"N", "40"}, {"ID", "1"}, {"ABREV", "40"}, {"MAXALUM", "0"}, {"BANDAH", "0"}, {"CUAD1", kCuadroVacio}},
       {1, 1}, Table::State::Browse, &gGrupos},
      {"aula", &TDataMod::TablaAula, UsaAula, gMaxAulas,
       {{"N", "40"}, {"ID", "1"}, {"ABREV", "40"}, {"MAXALUM", "0"}, {"CUAD2", kCuadroVacio}},
       {1, 1}, Table::State::Browse, &gAulas},
      {"línea en Asignaturas", &TDataMod::TablaAsig, UsaLinea, gMaxLineas,
       {{"N", "1"}, {"ID", "1"}, {"ASIG", "."}}, {1, 1}, Table::State::Insert, nullptr},
      {"línea en una pestaña de entidad", &TDataMod::TablaAsigEstruct, UsaLinea, gMaxLineas,
       {{"N", "7"}, {"ID", "1"}, {"ASIG", "."}}, {1, 1}, Table::State::Insert, nullptr},
      {"reparto de profesores", &TDataMod::TablaAsigProf, UsaAsigProf, gMaxAsigProf,
       {{"N", "1"}, {"ID", "1"}, {"ASIG", "."}}, {1, 1}, Table::State::Insert, nullptr},
      {"línea de departamento", &TDataMod::TablaAsigDepart, UsaAsigDepart, gMaxAsigDepart,
       {{"N", "1"}, {"ID", "1"}, {"ASIG", "."}, {"MARCA", "T"}, {"DEPART", "Ciencias"}}, {1, 1},
       Table::State::Edit, nullptr},
  };
  for (const CasoAlta& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Each case marks its own slots, so those of the case before must go first. The flags come
    // down afterwards, and what is read later belongs to the append alone.
    VaciaModelo();
    BajaBanderas();
    c.usa(0);
    c.usa(2);
    // TablaAsigEstruct takes N from NActual, so 7 must come back in its row. The other tables work
    // out their own number, and 0 would show up if one of them used NActual by mistake.
    datos->NActual = c.tabla == &TDataMod::TablaAsigEstruct ? 7 : 0;
    Table& t = datos.get()->*c.tabla;
    t.open();

    ASSERT_TRUE(t.append());
    EXPECT_EQ(t.state(), c.estado);
    for (const auto& [campo, valor] : c.esperados) EXPECT_EQ(Campo(t, campo.c_str()), valor) << campo;
    EXPECT_EQ(BanderasAhora(), c.banderas);
    // RegistroNuevo names a slot only during the append. Left raised, it would mark a row as new
    // when it no longer is.
    EXPECT_EQ(datos->RegistroNuevo, -1);
    // Teachers, groups and rooms are written to memory by the append itself. The other cases give
    // no array because this test checks their table row only.
    if (c.memoria) {
      EXPECT_EQ((*c.memoria)[1].ID, 1);
      EXPECT_EQ((*c.memoria)[1].N, 40);
      EXPECT_EQ(TextoCampo((*c.memoria)[1].ABREV), "40");
    }
    ASSERT_TRUE(t.cancel());
    // Counted after the cancel, because the cases differ: a pending row is gone by now, while one
    // the rule posted itself remains.
    const int filas = t.recordCount();

    // No free slot: nothing is added, nothing is said, the first row shows.
    for (int i = 0; i < c.capacidad; ++i) c.usa(i);
    // The successful append raised the flags. They are lowered again so the refused one can be
    // seen to raise none.
    BajaBanderas();
    EXPECT_FALSE(t.append());
    EXPECT_EQ(t.state(), Table::State::Browse);
    EXPECT_EQ(t.recordCount(), filas);
    // With rows left the table stands on row 0; an empty table has no current row and gives -1.
    EXPECT_EQ(t.currentRow(), filas > 0 ? 0 : -1);
    EXPECT_EQ(BanderasAhora(), (Banderas{0, 0}));
    EXPECT_EQ(datos->RegistroNuevo, -1);
    t.close();
  }
  // Checked once for all cases: neither the accepted rows nor the refused ones may open a message.
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ReglasTest, ProfesoresGruposYAulasSeNumeranDeDiezEnDiezYLaFilaLeidaReservaSuHueco) {
  struct Caso {
    const char* nombre;
    Table TDataMod::*tabla;
    // Both pointers lead to globals, so the same checks can read the array and the count of each
    // kind of entity.
    TEntidad** array;
    int* cuenta;
  } casos[] = {{"profesores", &TDataMod::TablaProf, &gProfes, &gNumProfes},
               {"grupos", &TDataMod::TablaGrup, &gGrupos, &gNumGrupos},
               {"aulas", &TDataMod::TablaAula, &gAulas, &gNumAulas}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaModelo();
    Table& t = datos.get()->*c.tabla;
    t.open();
    // The counter runs on from one case to the next, so it is reset to make the expected 3 hold
    // for each table.
    marco.actualizaciones = 0;
    // Each append posts its own row, so the loop needs no post. The number is the highest one plus
    // ten: 10 in the empty table, then 20 and 30.
    for (int esperado : {10, 20, 30}) {
      ASSERT_TRUE(t.append());
      EXPECT_EQ(t.field("N").asInteger(), esperado);
    }
    // One refresh for each new row, neither skipped nor repeated.
    EXPECT_EQ(marco.actualizaciones, 3);
    EXPECT_EQ(marco.registroNuevoAlActualizar, 2);  // the slot being filled
    // Slots 0, 1 and 2 are in use, so the count is 3 and the last record is the one at index 2.
    EXPECT_EQ(*c.cuenta, 3);
    EXPECT_EQ(TextoCampo((*c.array)[2].ABREV), "30");
    EXPECT_EQ((*c.array)[2].N, 30);

    // After the highest goes, the next one takes its number and its slot.
    ASSERT_TRUE(t.findKey(30));
    ASSERT_TRUE(t.deleteRecord());
    // Slot 2 was the highest in use, so freeing it lowers the count to slot 1 plus one.
    EXPECT_EQ(*c.cuenta, 2);
    ASSERT_TRUE(t.append());
    // 30 again, because the number comes from what is left (20 plus 10) and not from a counter
    // that only grows.
    EXPECT_EQ(t.field("N").asInteger(), 30);
    EXPECT_EQ(t.field("ID").asInteger(), 2);
    // Read from disk while the table is still open: the new row must already be in the file, and
    // the deleted one must not be counted as a fourth.
    EXPECT_EQ(readWithDbfread(t.dataFilePath()).records.size(), 3u);
    t.close();
  }
}

TEST_F(ReglasTest, UnaTablaConTantasFilasComoHuecosNoAdmiteOtra) {
  datos->TablaAula.open();
  // These rows are written in bulk mode, one for each slot the memory array has. The table is then
  // full by its row count alone.
  for (int i = 0; i < gMaxAulas; ++i) FilaDirecta(datos->TablaAula, {{"N", std::to_string(i)}});
  VaciaModelo();  // every slot of memory is free
  // With all memory free, the number of rows is the only reason left to refuse.
  EXPECT_FALSE(datos->TablaAula.append());
  EXPECT_EQ(datos->TablaAula.recordCount(), gMaxAulas);
  // The refusal must come before a slot is claimed, or the count would already be 1.
  EXPECT_EQ(gNumAulas, 0);
}

TEST_F(ReglasTest, ConCargaMasivaLasReglasNoRellenanNada) {
  // Set by hand and kept for the whole test, so all four appends run with the rules standing
  // aside.
  datos->CargaMasiva = 1;
  for (Table* t : {&datos->TablaNomAsg, &datos->TablaProf, &datos->TablaAsig, &datos->TablaAsigProf}) {
    t->open();
    ASSERT_TRUE(t->append());
    // Null, not zero: ID 0 is a valid slot, so a zero here would mean a rule had filled the row.
    EXPECT_TRUE(t->field("ID").isNull()) << t->tableName();
    EXPECT_TRUE(t->field("N").isNull()) << t->tableName();
    t->cancel();
  }
  // Bulk loading must not mark the document as changed either.
  EXPECT_EQ(BanderasAhora(), (Banderas{0, 0}));
}

// The guard of the flag: an inner one leaves the outer one's flag raised, and
// the flag comes down however the scope ends, so the rules fill rows again.
TEST_F(ReglasTest, LaGuardaDeCargaMasivaSeAnidaYSiempreBaja) {
  Table& nombres = datos->TablaNomAsg;
  nombres.open();
  {
    // The guard raises the flag when it is built and restores it when its scope ends. The row
    // appended below falls between the end of the inner guard and the end of this one.
    const CargaMasiva fuera(*datos);
    { const CargaMasiva dentro(*datos); }
    // Had the inner guard simply written 0 on leaving, the rest of the outer load would run with
    // the rules active.
    EXPECT_EQ(datos->CargaMasiva, 1);
    ASSERT_TRUE(nombres.append());
    EXPECT_TRUE(nombres.field("ID").isNull());
    nombres.cancel();
  }
  EXPECT_EQ(datos->CargaMasiva, 0);
  try {
    const CargaMasiva carga(*datos);
    // Leaves the scope by an exception, so only the guard's destructor can lower the flag. The
    // handler is empty because that effect is all the test looks at.
    throw platform::dbase::Error("fallo de escritura");
  } catch (const platform::dbase::Error&) {
  }
  EXPECT_EQ(datos->CargaMasiva, 0);
  ASSERT_TRUE(nombres.append());
  EXPECT_FALSE(nombres.field("ID").isNull()) << "the new-row rule fills the row again";
  nombres.cancel();
}

TEST_F(ReglasTest, ConNombresBloqueadosNoSeAnadenNiBorranAsignaturasProfesoresGruposNiAulas) {
  // With this lock on, both adding and deleting are refused in the four tables below.
  gNoNuevosNomasgProfGrupAula = 1;
  for (Table* t : {&datos->TablaNomAsg, &datos->TablaProf, &datos->TablaGrup, &datos->TablaAula}) {
    SCOPED_TRACE(t->tableName());
    t->open();
    // The bulk row gets past the lock. Without it the table would be empty and the refused delete
    // would prove nothing.
    FilaDirecta(*t, {{"N", "1"}, {"ID", "0"}, {"ABREV", "X"}});
    EXPECT_FALSE(t->append());
    EXPECT_FALSE(t->deleteRecord());
    EXPECT_EQ(t->recordCount(), 1);
  }
  // Lines stay editable.
  datos->TablaAsig.open();
  EXPECT_TRUE(datos->TablaAsig.append());
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ReglasTest, ElColorDeUnaAsignaturaNuevaRecorreVeintitresColoresPorSuNumero) {
  datos->TablaNomAsg.open();
  // Rows 1 to 22 make the next number 23, the first one that wraps: 23 mod 23 is 0.
  for (int n = 1; n <= 22; ++n) FilaDirecta(datos->TablaNomAsg, {{"N", std::to_string(n)}});
  ASSERT_TRUE(datos->TablaNomAsg.append());
  EXPECT_EQ(datos->TablaNomAsg.field("N").asInteger(), 23);
  // The append also leaves the new number in NActual.
  EXPECT_EQ(datos->NActual, 23);
  EXPECT_EQ(Campo(datos->TablaNomAsg, "COLORFONDO"), std::to_string(gPaleta[0]));

  // The templates take the number the editor set, whatever it is.
  datos->TablaNomAsgPl.open();
  // 46 gives entry 0 and 24 gives entry 1. In C++ -1 % 23 is -1, which would index before the
  // palette, so the result has to be brought back into range: -1 gives 22.
  for (const auto& [n, entrada] : {std::pair{46, 0}, std::pair{24, 1}, std::pair{-1, 22}}) {
    datos->NActual = n;
    ASSERT_TRUE(datos->TablaNomAsgPl.append());
    EXPECT_EQ(Campo(datos->TablaNomAsgPl, "COLORFONDO"), std::to_string(gPaleta[entrada])) << n;
    datos->TablaNomAsgPl.cancel();
  }
}

TEST_F(ReglasTest, UnaLineaNuevaEnAsignaturasTomaLosFiltrosYUnaConexionSoloSiEsNumeroValido) {
  // The type of the connection decides the field. Number 5 is flexible and goes to NCONFLEX;
  // number 7 keeps its initial type and goes to NCON.
  gConexiones[5].tipo = TConexion::kFlexible;
  // The text is kept as typed, so "5" and "005" name the same connection but are stored
  // differently. Zero, 1000, letters, a number followed by a letter and blanks leave both fields
  // empty.
  struct Caso {
    const char* filtroConexion;
    const char* ncon;
    const char* nconflex;
  } casos[] = {
      {"5", "", "5"}, {"005", "", "005"}, {"007", "007", ""}, {"1000", "", ""}, {"0", "", ""}, {"abc", "", ""},
      {"5x", "", ""}, {"  ", "", ""},
  };
  // A filter made of blanks counts as no filter, so PROF stays empty, and the blank after the
  // group name is not there when GRUP is read back.
  marco.filtros = {{Filtro::Asig, "MAT"}, {Filtro::Prof, "   "}, {Filtro::Grup, cp("1ºA ")}, {Filtro::Aula, "LAB"}};
  datos->TablaAsig.open();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.filtroConexion);
    marco.filtros[Filtro::Conex] = c.filtroConexion;
    ASSERT_TRUE(datos->TablaAsig.append());
    EXPECT_EQ(Campo(datos->TablaAsig, "NCON"), c.ncon);
    EXPECT_EQ(Campo(datos->TablaAsig, "NCONFLEX"), c.nconflex);
    EXPECT_EQ(Campo(datos->TablaAsig, "ASIG"), "MAT");
    EXPECT_EQ(Campo(datos->TablaAsig, "PROF"), "");
    EXPECT_EQ(Campo(datos->TablaAsig, "GRUP"), "1ºA");
    EXPECT_EQ(Campo(datos->TablaAsig, "AULA0"), "LAB");
    // The pending row is dropped, so each filter is tried on a fresh one.
    datos->TablaAsig.cancel();
  }
}

TEST_F(ReglasTest, LaSegundaLineaEnAsignaturasOrdenaLaTablaPorNumero) {
  datos->TablaAsig.open();
  ASSERT_TRUE(datos->TablaAsig.append());
  ASSERT_TRUE(datos->TablaAsig.post());
  // One line alone leaves the ASIG order in place; the switch to N comes with the next append,
  // when there is already a row to sort.
  EXPECT_EQ(datos->TablaAsig.indexName(), "ASIG");
  UsaLinea(0);  // the data frame reads the posted row into memory
  ASSERT_TRUE(datos->TablaAsig.append());
  EXPECT_EQ(datos->TablaAsig.indexName(), "N");
  // N follows the one row in the table and ID follows memory, where slot 0 is now taken: the row
  // gets number 2 and slot 1.
  EXPECT_EQ(datos->TablaAsig.field("N").asInteger(), 2);
  EXPECT_EQ(datos->TablaAsig.field("ID").asInteger(), 1);
}

TEST_F(ReglasTest, UnaLineaNuevaEnUnaPestanaDeEntidadEsDeLaEntidadMostrada) {
  datos->TablaProf.open();
  datos->TablaGrup.open();
  datos->TablaAula.open();
  datos->TablaConex.open();
  // The row just written is the current one of its table, and that is where the new line takes its
  // entity from.
  FilaDirecta(datos->TablaProf, {{"N", "10"}, {"ID", "0"}, {"ABREV", cp("PEÑA")}});
  FilaDirecta(datos->TablaGrup, {{"N", "10"}, {"ID", "0"}, {"ABREV", "2B"}});
  // The wildcard room has ID 29998. A line added under it must carry that ID in AULAN as well as
  // the "*" in AULA0.
  FilaDirecta(datos->TablaAula, {{"N", "0"}, {"ID", "29998"}, {"ABREV", "*"}});
  // A flexible connection that is fixed is still flexible for this purpose, so it goes to NCONFLEX
  // and not to NCON.
  gConexiones[7].tipo = TConexion::kFlexibleFijada;
  struct Caso {
    const char* nombre;
    Pestana pestana;
    const char* conexion;  // ABREV of the current TablaConex row
    Valores esperados;
  } casos[] = {
      {"profesor", Pestana::Profes, "001", {{"PROF", "PEÑA"}, {"GRUP", ""}, {"NCON", ""}}},
      {"grupo", Pestana::Grupos, "001", {{"GRUP", "2B"}, {"PROF", ""}}},
      {"aula comodín", Pestana::Aulas, "001", {{"AULA0", "*"}, {"AULAN", "29998"}}},
      {"conexión normal", Pestana::Conex, "003", {{"NCON", "003"}, {"NCONFLEX", ""}}},
      {"conexión flexible", Pestana::Conex, "007", {{"NCON", ""}, {"NCONFLEX", "007"}}},
      {"sin pestaña de entidad", Pestana::Otra, "007", {{"PROF", ""}, {"GRUP", ""}, {"AULA0", ""}, {"NCON", ""}}},
  };
  datos->TablaAsigEstruct.open();
  // The rows of this table take their number from NActual, so 4 is expected in each case.
  datos->NActual = 4;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // TablaConex is left with a single row, so the connection under test is certain to be the
    // current one.
    datos->VaciaTabla(datos->TablaConex);
    FilaDirecta(datos->TablaConex, {{"ABREV", c.conexion}});
    // Set to another index before each append, so that finding N afterwards proves the append
    // changed it.
    datos->TablaAsigEstruct.setIndexName("PROF");
    // The tab alone chooses which entity is copied. All four tables have a current row throughout,
    // and with Otra none of them may reach the line.
    marco.pestana = c.pestana;
    ASSERT_TRUE(datos->TablaAsigEstruct.append());
    EXPECT_EQ(datos->TablaAsigEstruct.indexName(), "N");
    EXPECT_EQ(Campo(datos->TablaAsigEstruct, "N"), "4");
    for (const auto& [campo, valor] : c.esperados) EXPECT_EQ(Campo(datos->TablaAsigEstruct, campo.c_str()), valor) << campo;
    datos->TablaAsigEstruct.cancel();
  }
}

TEST_F(ReglasTest, SinMarcoDeDatosLasLineasNuevasSoloLlevanSusValoresPropios) {
  // Without a frame there is no tab, no filter and nothing to refresh, and the rules must cope
  // with the null pointer.
  datos->FijaMarcoDatos(nullptr);
  datos->TablaAsig.open();
  ASSERT_TRUE(datos->TablaAsig.append());
  EXPECT_EQ(Campo(datos->TablaAsig, "ASIG"), ".");
  EXPECT_EQ(Campo(datos->TablaAsig, "NCON"), "");
  datos->TablaAsig.cancel();
  datos->TablaProf.open();
  ASSERT_TRUE(datos->TablaProf.append());
  // The memory record is reserved even when there is no frame to tell about it.
  EXPECT_EQ(gProfes[0].ID, 0);
}

TEST_F(ReglasTest, LasPlantillasRechazanCursosYAsignaturasRepetidosSinTocarLasBanderas) {
  for (Table* t : {&datos->TablaNivCurPl, &datos->TablaNomAsgPl, &datos->TablaAsigCurPl}) t->open();
  // Returns false both when the append is refused and when the post is. In the second case the row
  // stays pending, and the caller has to cancel it before going on.
  const auto nuevoCurso = [&](const char* nivel, const char* curso) {
    if (!datos->TablaNivCurPl.append()) return false;
    datos->TablaNivCurPl.field("NIVEL").setString(nivel);
    datos->TablaNivCurPl.field("CURSO").setString(curso);
    return datos->TablaNivCurPl.post();
  };
  const auto nueva = [&](Table& t, const char* abrev) {
    if (!t.append()) return false;
    t.field("ABREV").setString(abrev);
    return t.post();
  };
  BajaBanderas();
  EXPECT_TRUE(nuevoCurso("ESO", "1"));
  // The key is built from both fields: "ESO" and "1" give "ESO1". It is what the duplicate check
  // and the search below work with.
  EXPECT_EQ(Campo(datos->TablaNivCurPl, "NIVCUR"), "ESO1");
  EXPECT_TRUE(nuevoCurso("ESO", "2"));
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_FALSE(nuevoCurso("ESO", "1"));
  EXPECT_EQ(datos->TablaNivCurPl.state(), Table::State::Insert);  // the user stays in the row
  // Drops the rejected row; the later searches need the table out of Insert.
  datos->TablaNivCurPl.cancel();

  EXPECT_TRUE(nueva(datos->TablaNomAsgPl, "MAT"));
  EXPECT_FALSE(nueva(datos->TablaNomAsgPl, "MAT"));
  datos->TablaNomAsgPl.cancel();

  // The current course decides which one a new template subject belongs to, so it has to be found
  // before the append.
  ASSERT_TRUE(datos->TablaNivCurPl.findKey("ESO1"));
  EXPECT_TRUE(nueva(datos->TablaAsigCurPl, "MAT"));
  EXPECT_EQ(Campo(datos->TablaAsigCurPl, "NIVCUR"), "ESO1");
  // A subject is repeated only within one course: a second MAT in ESO1 is rejected, while the one
  // in ESO2 below is accepted.
  EXPECT_FALSE(nueva(datos->TablaAsigCurPl, "MAT"));
  datos->TablaAsigCurPl.cancel();
  ASSERT_TRUE(datos->TablaNivCurPl.findKey("ESO2"));
  EXPECT_TRUE(nueva(datos->TablaAsigCurPl, "MAT"));  // another course

  // One message for each rejected post, in the order they happened: the course, the template
  // subject name and the subject within ESO1.
  const std::vector<std::string> esperados = {"Este curso ya existe.", "Esta asignatura ya existe.",
                                              "Esta asignatura ya existe."};
  // An assertion, not an expectation, because the loop indexes the messages with this size.
  ASSERT_EQ(ui.messages().size(), esperados.size());
  for (std::size_t i = 0; i < esperados.size(); ++i) {
    EXPECT_EQ(utf8(ui.messages()[i].text), esperados[i]);
    EXPECT_EQ(utf8(ui.messages()[i].caption), "Atención");
    EXPECT_EQ(ui.messages()[i].icon, platform::Icon::Warning);
    EXPECT_EQ(ui.messages()[i].buttons, platform::Buttons::Ok);
  }
  // Templates are not part of the timetable document, so neither accepting nor rejecting rows
  // marks it as changed.
  EXPECT_EQ(BanderasAhora(), (Banderas{0, 0}));
}

// --- Deleted rows ----------------------------------------------------------------------------

struct CasoBaja {
  const char* nombre;
  Table TDataMod::*tabla;
  void (*usa)(int);
  std::function<bool()> tercerLibre;  // the record of slot 3 is free
  // The global count that the delete must work out again.
  int* cuenta;
  Banderas banderas;
};

TEST_F(ReglasTest, BorrarUnaFilaLiberaSuRegistroYRecuentaSinPreguntarSiNadieLoUsa) {
  const CasoBaja casos[] = {
      {"nombre de asignatura", &TDataMod::TablaNomAsg, UsaNomAsig, [] { return gNomAsig[3].ID == kVacio; },
       &gNumNomAsig, {1, 0}},
      {"profesor", &TDataMod::TablaProf, UsaProfe, [] { return gProfes[3].ID == kVacio; }, &gNumProfes, {1, 1}},
      {"grupo", &TDataMod::TablaGrup, UsaGrupo, [] { return gGrupos[3].ID == kVacio; }, &gNumGrupos, {1, 1}},
      {"aula", &TDataMod::TablaAula, UsaAula, [] { return gAulas[3].ID == kVacio; }, &gNumAulas, {1, 1}},
      {"línea", &TDataMod::TablaAsig, UsaLinea,
       [] {
         // Freeing a line has to reset more than its ID: leftover references or timetable cells
         // would pass to the next line that takes the slot.
         const TLineaAsig& l = gLineas[3];
         return l.ID == kVacio && l.IdActiv == kVacio && l.NCON == kVacio && l.cuadro[0] == '.';
       },
       &gNumLineas, {1, 1}},
      {"línea desde una pestaña de entidad", &TDataMod::TablaAsigEstruct, UsaLinea,
       [] { return gLineas[3].ID == kVacio && gLineas[3].IdAsig == kVacio; }, &gNumLineas, {1, 1}},
      {"reparto de profesores", &TDataMod::TablaAsigProf, UsaAsigProf,
       [] { return gAsigProf[3].ID == kVacio && gAsigProf[3].IdProfes[9] == kVacio; }, &gNumAsigProf, {1, 1}},
      {"línea de departamento", &TDataMod::TablaAsigDepart, UsaAsigDepart,
       [] { return gAsigDepart[3].ID == kVacio && gAsigDepart[3].IdAsig == kVacio; }, &gNumAsigDepart, {1, 1}},
  };
  for (const CasoBaja& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaModelo();
    // Slots 1 and 3 are in use and the count starts at 4. Once record 3 is freed the highest is
    // slot 1, so the new count is 2, not 3.
    c.usa(1);
    c.usa(3);
    *c.cuenta = 4;
    // Gives the line record contents that differ from those of a free one, so the check fails if
    // the delete clears only the ID.
    gLineas[3].cuadro[0] = 'z';
    gLineas[3].IdActiv = 0;
    Table& t = datos.get()->*c.tabla;
    t.open();
    // The ID in the row ties it to memory record 3, which is how the delete knows what to free.
    FilaDirecta(t, {{"N", "1"}, {"ID", "3"}});
    BajaBanderas();

    ASSERT_TRUE(t.deleteRecord());

    EXPECT_TRUE(c.tercerLibre());
    EXPECT_EQ(*c.cuenta, 2);
    // As with new rows, a subject name raises the first flag alone and the other tables raise
    // both.
    EXPECT_EQ(BanderasAhora(), c.banderas);
    EXPECT_EQ(t.recordCount(), 0);
    t.close();
  }
  EXPECT_TRUE(ui.messages().empty());
}

// A small school in memory and in the tables: teachers P0 and P1, group G0,
// room A0, the subject MAT; line 0 of MAT for G0 with P0 in A0, line 1 of
// P1 with activity MAT; an allocation row naming P1 then P0; and one placed
// session of line 0.
class CascadaTest : public ReglasTest {
 protected:
  // The timetable slot where the session is placed; the occupancy checks look at this same index.
  static constexpr int kRanura = 12;

  void SetUp() override {
    ReglasTest::SetUp();
    PreparaEscuela();
  }

  // The numbering matches what the new-row rules give: slot 0 has N 10 and slot 1 has N 20.
  static void Entidad(TEntidad* array, int i, const char* abrev) {
    array[i].ID = i;
    array[i].N = 10 * (i + 1);
    CopiaTexto(array[i].ABREV, abrev);
  }

  // Sets what both lines share. The subject, group, room and activity are added afterwards, since
  // each line uses different ones.
  static void Linea(int i, const char* prof, int idProfe) {
    TLineaAsig& l = gLineas[i];
    l.ID = i;
    CopiaTexto(l.PROF, prof);
    l.IdProfe = idProfe;
    CopiaTexto(l.SESI, "11");
  }

  // Builds everything again from nothing, because it runs in SetUp and once more before each
  // cascade case. Text and ID are set together for each reference, since the deletes have to clear
  // both.
  void PreparaEscuela() {
    VaciaModelo();
    VaciaSesiones(1);
    std::memset(gSolapeMarcos, 0, sizeof gSolapeMarcos);
    Entidad(gProfes, 0, "P0");
    Entidad(gProfes, 1, "P1");
    Entidad(gGrupos, 0, "G0");
    Entidad(gAulas, 0, "A0");
    // Set by hand: Entidad fills a record but does not touch the counts.
    gNumProfes = 2;
    gNumGrupos = gNumAulas = 1;
    gNomAsig[0].ID = 0;
    CopiaTexto(gNomAsig[0].ABREV, "MAT");
    gNumNomAsig = 1;
    Linea(0, "P0", 0);
    CopiaTexto(gLineas[0].ASIG, "MAT");
    gLineas[0].IdAsig = 0;
    CopiaTexto(gLineas[0].GRUP, "G0");
    gLineas[0].IdGrupo = 0;
    CopiaTexto(gLineas[0].AULA[0], "A0");
    gLineas[0].IdAula = 0;
    Linea(1, "P1", 1);
    CopiaTexto(gLineas[1].ACTIV, "MAT");
    gLineas[1].IdActiv = 0;
    gNumLineas = 2;
    TAsigProf& a = gAsigProf[0];
    a.ID = a.IdAsig = 0;
    CopiaTexto(a.ASIG, "MAT");
    // P1 comes first and P0 second, so the column of P0 is index 1. A delete that confused the
    // column with the teacher's slot would empty the wrong one.
    CopiaTexto(a.PR[0], "P1");
    a.IdProfes[0] = 1;
    CopiaTexto(a.PR[1], "P0");
    a.IdProfes[1] = 0;
    gNumAsigProf = 1;
    TSesion& s = gSesiones[0];
    s.linea = 0;
    s.asig = s.grupo = s.profe = s.aula = 0;
    s.longitud = 2;
    // A ring of one session, which points to itself.
    s.siguiente = 0;
    // It starts unplaced, and ColocaAnillo then puts it in its slot. That call also fills the
    // occupancy of teacher, group and room, which the cases later expect to see freed.
    s.posicion = kSinPosicion;
    gUltimaSesion = 0;
    ColocaAnillo(0, kRanura);
    // Stops here if the session was not placed; otherwise the checks for an unplaced session would
    // pass without the delete doing anything.
    ASSERT_EQ(gSesiones[0].posicion, kRanura);
    // A note on teacher slot 0. It has to go with the teacher, or the next one to take the slot
    // would inherit it.
    gComentarios[0] = {'P', 0, "Tutor de 1ºA"};

    for (Table* t : {&datos->TablaNomAsg, &datos->TablaProf, &datos->TablaGrup, &datos->TablaAula}) {
      t->close();
      // Emptied each time, or a second call would leave two copies of the school in the tables.
      datos->VaciaTabla(*t);
      t->open();
    }
    FilaDirecta(datos->TablaNomAsg, {{"N", "1"}, {"ID", "0"}, {"ABREV", "MAT"}});
    FilaDirecta(datos->TablaProf, {{"N", "10"}, {"ID", "0"}, {"ABREV", "P0"}});
    FilaDirecta(datos->TablaProf, {{"N", "20"}, {"ID", "1"}, {"ABREV", "P1"}});
    // The wildcard row has an ID that belongs to no memory record, and deleting it must be
    // refused.
    FilaDirecta(datos->TablaProf, {{"N", "0"}, {"ID", "29998"}, {"ABREV", "*"}});
    FilaDirecta(datos->TablaGrup, {{"N", "10"}, {"ID", "0"}, {"ABREV", "G0"}});
    FilaDirecta(datos->TablaAula, {{"N", "10"}, {"ID", "0"}, {"ABREV", "A0"}});
    FilaDirecta(datos->TablaAula, {{"N", "0"}, {"ID", "29998"}, {"ABREV", "*"}});
    // Lines and allocations are written from the memory just built, so the rows and the records
    // agree from the start.
    ASSERT_EQ(GrabarTablaAsig(*datos), 1);
    ASSERT_EQ(GrabarTablaAsigProf(*datos), 1);
    datos->TablaAsigEstruct.open();
    // Last of all, so that flags or messages from the preparation are not taken for those of the
    // delete.
    BajaBanderas();
    ui.clear();
  }


 public:
  // The rows of a table as dbfread reads them: the values of one field.
  std::vector<std::string> EnArchivo(const char* archivo, const char* campo) {
    const ReaderView r = readWithDbfread(dir / archivo);
    // Finds the column by name, so the field must exist in the file. The values carry a type
    // letter in front: an empty text reads "s" and P1 reads "sP1".
    const auto i = std::find_if(r.fields.begin(), r.fields.end(), [&](const ReaderField& f) { return f.name == campo; }) -
                   r.fields.begin();
    std::vector<std::string> valores;
    for (const auto& fila : r.records) valores.push_back(fila[static_cast<std::size_t>(i)]);
    return valores;
  }


 protected:
  bool Borra(Table& t, const char* abrev) {
    // findKey searches by the active index, so this must be ABREV before looking for an
    // abbreviation.
    t.setIndexName("ABREV");
    // An expectation and not an assertion, because ASSERT macros return nothing and cannot be used
    // in a function that gives a value.
    EXPECT_TRUE(t.findKey(abrev)) << abrev;
    return t.deleteRecord();
  }
};

struct CasoCascada {
  const char* nombre;
  Table TDataMod::*tabla;
  const char* abrev;
  std::function<void()> prepara;    // changes to the school before the delete
  std::optional<Answer> respuesta;  // the question, when it is asked
  bool borrada;
  // Receives the fixture by reference. A derived test cannot reach protected members through that
  // reference, which is why EnArchivo is public.
  std::function<void(CascadaTest&)> comprueba;
};

// Line 0 becomes a '*' line: P0 was given its group from the allocation row
// and teaches its placed session.
void ComodinDeP0() {
  CopiaTexto(gLineas[0].PROF, "*");
  gLineas[0].IdProfe = kIndeterminado;
  TSesion& s = gSesiones[0];
  s.profe = kIndeterminado;
  // The line no longer names a teacher, so the session is what links to P0: the teacher chosen and
  // the allocation row he came from.
  s.profeElegido = 0;
  s.filaAsigProf = 0;
  // Column 1 is that of P0, and its single use is the group of the placed session. Both must be
  // undone together when the teacher or the group is deleted.
  gAsigProf[0].gruposUsados[1] = 1;
}

TEST_F(CascadaTest, BorrarUnaEntidadEnUsoPreguntaYQuitaSusReferencias) {
  const std::string pregunta =
      "Hay asignaturas que usan este nombre. Si lo borra, será eliminado de ellas. Puede cambiar la abreviatura. "
      "¿Borrar?";
  const CasoCascada casos[] = {
      {"profesor en uso, No", &TDataMod::TablaProf, "P0", [] {}, Answer::No, false,
       [](CascadaTest&) {
         // Answering No has to leave memory, placement and flags as they were.
         EXPECT_EQ(gProfes[0].ID, 0);
         EXPECT_EQ(TextoCampo(gLineas[0].PROF), "P0");
         EXPECT_EQ(gSesiones[0].posicion, kRanura);
         EXPECT_EQ(BanderasAhora(), (Banderas{0, 0}));
       }},
      {"profesor en uso, Sí", &TDataMod::TablaProf, "P0", [] {}, Answer::Yes, true,
       [](CascadaTest& t) {
         EXPECT_EQ(gProfes[0].ID, kVacio);
         // Still 2 after one of two teachers goes: the count reaches the highest used slot, and P1
         // is in slot 1.
         EXPECT_EQ(gNumProfes, 2);
         EXPECT_EQ(gComentarios[0].entidad, kVacio);  // the next teacher of slot 0 starts without it
         EXPECT_EQ(TextoCampo(gLineas[0].PROF), "");
         EXPECT_EQ(gLineas[0].IdProfe, kVacio);
         EXPECT_EQ(TextoCampo(gLineas[1].PROF), "P1");
         EXPECT_EQ(t.EnArchivo("Asig.dbf", "PROF"), (std::vector<std::string>{"s", "sP1"}));
         // The second column is emptied where it stands and P1 keeps the first; the columns do not
         // move up.
         EXPECT_EQ(TextoCampo(gAsigProf[0].PR[1]), "");
         EXPECT_EQ(gAsigProf[0].IdProfes[1], kVacio);
         EXPECT_EQ(gAsigProf[0].IdProfes[0], 1);
         EXPECT_EQ(t.EnArchivo("Asigprof.dbf", "PR2"), std::vector<std::string>{"s"});
         EXPECT_EQ(t.EnArchivo("Asigprof.dbf", "PR1"), std::vector<std::string>{"sP1"});
         EXPECT_EQ(gSesiones[0].profe, kVacio);
         // Losing its teacher also takes the session off the timetable, and the group's slot has
         // to be freed with it or it would look busy with nothing in it.
         EXPECT_EQ(gSesiones[0].posicion, kSinPosicion);
         EXPECT_EQ(gGrupos[0].ocupacion[kRanura], kSinPosicion);
         EXPECT_EQ(BanderasAhora(), (Banderas{1, 1}));
       }},
      {"profesor que solo usa una sesión", &TDataMod::TablaProf, "P0",
       [] {
         // Takes P0 out of the line and the allocation row, leaving the session as the only use.
         // That alone must be enough to ask.
         gLineas[0].IdProfe = kVacio;
         gAsigProf[0].IdProfes[1] = kVacio;
       },
       Answer::No, false, [](CascadaTest&) { EXPECT_EQ(gProfes[0].ID, 0); }},
      {"profesor sin uso", &TDataMod::TablaProf, "P1",
       [] {
         gLineas[1].IdProfe = kVacio;
         gAsigProf[0].IdProfes[0] = kVacio;
       },
       std::nullopt, true,
       [](CascadaTest&) {
         EXPECT_EQ(gProfes[1].ID, kVacio);
         // P1 held the highest slot, so this time the count does fall.
         EXPECT_EQ(gNumProfes, 1);
         EXPECT_EQ(BanderasAhora(), (Banderas{1, 1}));
       }},
      {"profesor comodín", &TDataMod::TablaProf, "*", [] {}, std::nullopt, false,
       [](CascadaTest&) { EXPECT_EQ(BanderasAhora(), (Banderas{0, 0})); }},
      {"grupo en uso, Sí", &TDataMod::TablaGrup, "G0", [] {}, Answer::Yes, true,
       [](CascadaTest& t) {
         EXPECT_EQ(gGrupos[0].ID, kVacio);
         EXPECT_EQ(gNumGrupos, 0);
         EXPECT_EQ(t.EnArchivo("Asig.dbf", "GRUP"), (std::vector<std::string>{"s", "s"}));
         EXPECT_EQ(gSesiones[0].grupo, kVacio);
         EXPECT_EQ(gSesiones[0].posicion, kSinPosicion);
         // The teacher was not deleted, but his slot was held by the session that has just been
         // removed.
         EXPECT_EQ(gProfes[0].ocupacion[kRanura], kSinPosicion);
       }},
      {"profesor elegido para una línea comodín, Sí", &TDataMod::TablaProf, "P0", ComodinDeP0, Answer::Yes, true,
       [](CascadaTest&) {
         EXPECT_EQ(gSesiones[0].posicion, kSinPosicion);
         EXPECT_EQ(gAsigProf[0].IdProfes[1], kVacio);
         EXPECT_EQ(gAsigProf[0].gruposUsados[1], 0) << "an emptied column counts nothing";
         // An empty text means that the stored group counts agree with those worked out again from
         // the sessions.
         EXPECT_EQ(fixtures::DiferenciasGruposUsados(), "");
       }},
      {"grupo de una línea comodín, Sí", &TDataMod::TablaGrup, "G0", ComodinDeP0, Answer::Yes, true,
       [](CascadaTest&) {
         EXPECT_EQ(gSesiones[0].posicion, kSinPosicion);
         EXPECT_EQ(gAsigProf[0].gruposUsados[1], 0) << "the group goes back with the session";
         EXPECT_EQ(fixtures::DiferenciasGruposUsados(), "");
       }},
      {"aula de la última sesión, Sí", &TDataMod::TablaAula, "A0", [] {}, Answer::Yes, true,
       [](CascadaTest& t) {
         EXPECT_EQ(gAulas[0].ID, kVacio);
         EXPECT_EQ(TextoCampo(gLineas[0].AULA[0]), "");
         EXPECT_EQ(t.EnArchivo("Asig.dbf", "AULA0"), (std::vector<std::string>{"s", "s"}));
         EXPECT_EQ(gSesiones[0].aula, kVacio);
         EXPECT_EQ(gSesiones[0].posicion, kSinPosicion);
         EXPECT_EQ(gGrupos[0].ocupacion[kRanura], kSinPosicion);
         // Freed for the teacher too: a session that loses its room is removed for everyone who
         // took part in it.
         EXPECT_EQ(gProfes[0].ocupacion[kRanura], kSinPosicion);
       }},
      {"aula comodín", &TDataMod::TablaAula, "*", [] {}, std::nullopt, false,
       [](CascadaTest&) { EXPECT_EQ(gSesiones[0].posicion, kRanura); }},
  };
  for (const CasoCascada& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The previous case may have deleted rows and records, so each one starts from a new school
    // and then applies its own change.
    PreparaEscuela();
    c.prepara();
    // The answer has to be waiting before the delete, since the question is asked and answered
    // inside that call.
    if (c.respuesta) ui.queueAnswer(*c.respuesta);
    Table& t = datos.get()->*c.tabla;
    const int filas = t.recordCount();

    EXPECT_EQ(Borra(t, c.abrev), c.borrada);

    // The row must go or stay in step with the result of the delete, whichever the case expects.
    EXPECT_EQ(t.recordCount(), c.borrada ? filas - 1 : filas);
    if (c.respuesta) {
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(utf8(ui.messages()[0].text), pregunta);
      EXPECT_EQ(utf8(ui.messages()[0].caption), "Atención");
      EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Question);
      EXPECT_EQ(ui.messages()[0].buttons, platform::Buttons::YesNo);
    } else {
      // Cases without an answer must not ask, whether the row is deleted freely or refused because
      // it is the wildcard.
      EXPECT_TRUE(ui.messages().empty());
    }
    c.comprueba(*this);
  }
}

TEST_F(CascadaTest, BorrarUnNombreDeAsignaturaLoQuitaDeLineasRepartosYSesionesSinPreguntar) {
  ASSERT_TRUE(Borra(datos->TablaNomAsg, "MAT"));

  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(gNomAsig[0].ID, kVacio);
  EXPECT_EQ(gNumNomAsig, 0);
  // A line that loses its subject shows "-" and not an empty text, unlike teachers, groups and
  // rooms.
  EXPECT_EQ(TextoCampo(gLineas[0].ASIG), "-");
  EXPECT_EQ(gLineas[0].IdAsig, kVacio);
  EXPECT_EQ(TextoCampo(gLineas[1].ACTIV), "-");
  EXPECT_EQ(gLineas[1].IdActiv, kVacio);
  EXPECT_EQ(EnArchivo("Asig.dbf", "ASIG"), (std::vector<std::string>{"s-", "s"}));
  EXPECT_EQ(EnArchivo("Asig.dbf", "ACTIV"), (std::vector<std::string>{"s", "s-"}));
  EXPECT_EQ(TextoCampo(gAsigProf[0].ASIG), "-");
  EXPECT_EQ(EnArchivo("Asigprof.dbf", "ASIG"), std::vector<std::string>{"s-"});
  EXPECT_EQ(gSesiones[0].asig, kVacio);
  EXPECT_EQ(gSesiones[0].posicion, kRanura);  // it stays placed
  // Just the first flag: a lost name does not affect who is busy when, so the timetable needs no
  // new check.
  EXPECT_EQ(BanderasAhora(), (Banderas{1, 0}));
  // Both lines survive; the delete clears their reference to the subject but removes no line.
  EXPECT_EQ(datos->TablaAsigEstruct.recordCount(), 2);
}

}  // namespace
}  // namespace database::test
