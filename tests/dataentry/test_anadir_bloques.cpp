// The bulk additions of teachers and rooms over real working tables: blocks
// that fill the gaps of the numbering, the merge read back by dbfread, the
// rows that exist left alone, and the refusals that write nothing.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/filas_comun.h"
#include "database/filas_modelo.h"
#include "database/soporte.h"
#include "database/tablas_trabajo.h"
#include "dataentry/datos/departamentos.h"
#include "dialogs/anadir_bloques.h"
#include "dialogs/formanadir.h"
#include "engine/modelo.h"

namespace {

using database::test::BaseDatosTest;
using database::test::cp;
using dialogs::AnadirBloques;
using dialogs::Bloque;
using platform::dbase::Table;

struct Fila {
  std::string abrev;
  std::string nombre;
  bool operator==(const Fila&) const = default;
};

// A row as dbfread reads it: field name to value ("s..." text, "i..." number).
using Leida = std::map<std::string, std::string>;

class AnadirBloquesTest : public BaseDatosTest {
 protected:
  void SetUp() override {
    BaseDatosTest::SetUp();
    CreaTablas();
  }

  // The teachers of prof.dbf (N = 10, 20, ... and the slots 0, 1, ...) and
  // the model read from it.
  void Profesores(const std::vector<std::string>& abrevs, const std::string& nombre = "P") {
    Table t(datos->Sesion());
    database::AbreComo(t, datos->TablaProf);
    int i = 0;
    for (const std::string& a : abrevs) {
      t.append();
      t.field("N").setInteger(10 * (i + 1));
      t.field("ID").setInteger(i);
      t.field("ABREV").setString(a);
      t.field("NOMBRE").setString(nombre.empty() ? "" : nombre + a);
      t.field("DEPART").setString("-");
      t.post();
      ++i;
    }
    t.close();
    ASSERT_EQ(LeerTablaProf(*datos), 1);
  }

  std::vector<Fila> Copia(const AnadirBloques& reglas) const {
    std::vector<Fila> filas;
    const Table& c = reglas.Copia();
    for (int i = 0; i < c.recordCount(); ++i)
      filas.push_back({c.recordAt(i).asString("ABREV"), c.recordAt(i).asString("NOMBRE")});
    return filas;
  }

  std::vector<Leida> Leidas(const char* archivo) const {
    const auto vista = database::test::readWithDbfread(dir.path() / archivo);
    std::vector<Leida> filas;
    for (const auto& r : vista.records) {
      Leida fila;
      for (std::size_t k = 0; k < vista.fields.size() && k < r.size(); ++k) fila[vista.fields[k].name] = r[k];
      filas.push_back(fila);
    }
    return filas;
  }

  static Bloque BloqueDe(int numero, const std::string& abrev, const std::string& nombre,
                         const std::string& grupo = "") {
    Bloque b;
    b.numero = numero;
    b.prefijoAbrev = abrev;
    b.prefijoNombre = nombre;
    b.grupo = grupo;
    return b;
  }

  std::function<std::string(const std::string&)> Registra() {
    return [this](const std::string& texto) { return dataentry::AnadeDepartamento(*datos, texto); };
  }
};

// The numbering of a block: the lowest free numbers first, two digits at least.
TEST_F(AnadirBloquesTest, UnBloqueLlenaLosHuecosDeLaNumeracion) {
  struct Caso {
    const char* nombre;
    std::vector<std::string> existentes;
    Bloque bloque;
    std::vector<Fila> nuevas;
  };
  std::vector<std::string> noventaYNueve;
  for (int n = 1; n <= 99; ++n) noventaYNueve.push_back(dialogs::AbrevDeBloque("Pr", n));
  const Caso casos[] = {
      {"huecos", {"Pr01", "Pr03"}, BloqueDe(2, "Pr", "Profesor"), {{"Pr02", "Profesor 2"}, {"Pr04", "Profesor 4"}}},
      {"tres cifras", noventaYNueve, BloqueDe(1, "Pr", "Profesor"), {{"Pr100", "Profesor 100"}}},
      {"otro prefijo", {"Pr01"}, BloqueDe(2, "Le", "Profesor Lengua", "Lengua"),
       {{"Le01", "Profesor Lengua 1"}, {"Le02", "Profesor Lengua 2"}}},
      {"cero filas", {"Pr01"}, BloqueDe(0, "Pr", "Profesor"), {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    BaseDatosTest::TearDown();
    SetUp();
    Profesores(c.existentes);
    AnadirBloques reglas(*datos, dialogs::kAnadirProfes, Registra());
    ASSERT_EQ(reglas.LlenaCopia(), 1);
    ASSERT_TRUE(reglas.AnadeBloque(c.bloque));
    std::vector<Fila> nuevas;
    for (const Fila& f : Copia(reglas)) {
      if (std::find(c.existentes.begin(), c.existentes.end(), f.abrev) == c.existentes.end()) nuevas.push_back(f);
    }
    EXPECT_EQ(nuevas, c.nuevas);
    EXPECT_EQ(reglas.NuevasEnCopia(), static_cast<int>(c.nuevas.size()));
    EXPECT_TRUE(ui.messages().empty()) << Mensajes();
  }
}

// The merge appends the new rows after those there, each with a free slot,
// and the block's department joins the department list.
TEST_F(AnadirBloquesTest, LaFusionAnadeLasFilasNuevasConNumeroYHueco) {
  Profesores({"Pr01", "Pr03"});
  AnadirBloques reglas(*datos, dialogs::kAnadirProfes, Registra());
  ASSERT_EQ(reglas.LlenaCopia(), 1);
  ASSERT_TRUE(reglas.AnadeBloque(BloqueDe(2, "Pr", "Profesor", "Lengua")));
  ASSERT_TRUE(reglas.Fusiona());
  const std::vector<Leida> filas = Leidas("prof.dbf");
  ASSERT_EQ(filas.size(), 4u);
  const std::vector<std::vector<std::string>> esperadas = {
      {"sPr01", "sPPr01", "i10", "i0", "s-"},
      {"sPr03", "sPPr03", "i20", "i1", "s-"},
      {"sPr02", "sProfesor 2", "i30", "i2", "sLengua"},
      {"sPr04", "sProfesor 4", "i40", "i3", "sLengua"},
  };
  for (std::size_t i = 0; i < filas.size(); ++i) {
    const Leida& f = filas[i];
    EXPECT_EQ((std::vector<std::string>{f.at("ABREV"), f.at("NOMBRE"), f.at("N"), f.at("ID"), f.at("DEPART")}),
              esperadas[i]);
  }
  EXPECT_EQ(filas[2].at("MAXHDIA"), "i" + std::to_string(gMaxHorasDia));
  EXPECT_EQ(filas[2].at("CUAD1"), "s" + std::string(200, '.'));
  std::vector<std::string> departamentos;
  for (const Leida& f : Leidas("Depart.dbf")) departamentos.push_back(f.at("DEP"));
  EXPECT_NE(std::find(departamentos.begin(), departamentos.end(), "sLengua"), departamentos.end());
}

// Typed over or deleted in the grid, a teacher that exists would come back
// as a second one or stay all the same: both are refused with a word.
TEST_F(AnadirBloquesTest, LasFilasExistentesNoSeCambianNiSeBorran) {
  Profesores({"Pr01", "Pr03"});
  AnadirBloques reglas(*datos, dialogs::kAnadirProfes, Registra());
  ASSERT_EQ(reglas.LlenaCopia(), 1);
  Table& copia = reglas.Copia();
  copia.first();
  ASSERT_TRUE(copia.edit());
  copia.field("ABREV").setString("Zz01");
  EXPECT_FALSE(copia.post());
  EXPECT_EQ(copia.state(), Table::State::Browse);
  EXPECT_FALSE(copia.deleteRecord());
  EXPECT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(Copia(reglas), (std::vector<Fila>{{"Pr01", "PPr01"}, {"Pr03", "PPr03"}}));
  ASSERT_TRUE(reglas.Fusiona());
  const std::vector<Leida> filas = Leidas("prof.dbf");
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_EQ(filas[0].at("ABREV"), "sPr01");
  EXPECT_EQ(filas[1].at("ABREV"), "sPr03");
}

// Every refusal says why and writes nothing.
TEST_F(AnadirBloquesTest, LoQueNoCabeOSeRepiteNoSeAnade) {
  struct Caso {
    const char* nombre;
    std::function<bool(AnadirBloques&, Table&)> accion;
    const char* mensaje;  // part of the message (UTF-8)
  };
  const Caso casos[] = {
      {"abreviatura larga",
       [](AnadirBloques& r, Table&) { return r.AnadeBloque(BloqueDe(1, "Abcdefghi", "Profesor")); },
       "\"Abcdefghi01\""},
      {"abreviatura repetida",
       [](AnadirBloques& r, Table& c) {
         c.append();
         c.field("ABREV").setString("Pr01");
         c.post();
         return r.Fusiona();
       },
       "\"Pr01\" está repetida"},
      {"sin abreviatura",
       [](AnadirBloques& r, Table& c) {
         c.append();
         c.field("NOMBRE").setString("Nadie");
         c.post();
         return r.Fusiona();
       },
       "sin abreviatura"},
      {"sin huecos",
       [](AnadirBloques& r, Table&) {
         for (int i = 2; i < gMaxProfes - 1; ++i) gProfes[i].ID = i;  // one slot left
         return r.AnadeBloque(BloqueDe(2, "Pr", "Profesor")) && r.Fusiona();
       },
       "No caben 2 profesores nuevos: solo queda sitio para 1"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    BaseDatosTest::TearDown();
    SetUp();
    Profesores({"Pr01", "Pr03"});
    AnadirBloques reglas(*datos, dialogs::kAnadirProfes, Registra());
    ASSERT_EQ(reglas.LlenaCopia(), 1);
    EXPECT_FALSE(c.accion(reglas, reglas.Copia()));
    ASSERT_EQ(ui.messages().size(), 1u) << Mensajes();
    EXPECT_NE(Mensajes().find(c.mensaje), std::string::npos) << Mensajes();
    EXPECT_EQ(Leidas("prof.dbf").size(), 2u);
  }
}

// A merge hands out as many slots as it has rows, past any fixed list.
TEST_F(AnadirBloquesTest, CientoVeinteFilasTomanCientoVeinteHuecos) {
  Profesores({"Pr01"});
  AnadirBloques reglas(*datos, dialogs::kAnadirProfes, Registra());
  ASSERT_EQ(reglas.LlenaCopia(), 1);
  ASSERT_TRUE(reglas.AnadeBloque(BloqueDe(99, "Pr", "Profesor")));
  ASSERT_TRUE(reglas.AnadeBloque(BloqueDe(21, "Pr", "Profesor")));
  ASSERT_TRUE(reglas.Fusiona());
  const std::vector<Leida> filas = Leidas("prof.dbf");
  ASSERT_EQ(filas.size(), 121u);
  std::set<std::string> ids;
  std::set<std::string> numeros;
  std::set<std::string> esperados;
  for (const Leida& f : filas) {
    ids.insert(f.at("ID"));
    numeros.insert(f.at("N"));
  }
  for (int k = 1; k <= 121; ++k) esperados.insert("i" + std::to_string(10 * k));
  EXPECT_EQ(ids.size(), 121u);
  EXPECT_EQ(numeros, esperados);
  EXPECT_EQ(filas.back().at("ABREV"), "sPr99");  // the new rows come in the copy's abbreviation order
}

// The rooms' dialog: its own prefixes, building and pupils, no department.
TEST_F(AnadirBloquesTest, LasAulasLlevanEdificioYAlumnos) {
  AnadirBloques reglas(*datos, dialogs::kAnadirAulas, {});
  ASSERT_EQ(reglas.LlenaCopia(), 1);
  Bloque b = BloqueDe(2, "Au", "Aula", "B");
  b.maxAlum = 30;
  ASSERT_TRUE(reglas.AnadeBloque(b));
  ASSERT_TRUE(reglas.Fusiona());
  const std::vector<Leida> filas = Leidas("aula.DBF");
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_EQ((std::vector<std::string>{filas[1].at("ABREV"), filas[1].at("NOMBRE"), filas[1].at("EDIFICIO"),
                                      filas[1].at("MAXALUM"), filas[1].at("N"), filas[1].at("ID")}),
            (std::vector<std::string>{"sAu02", "sAula 2", "sB", "i30", "i20", "i1"}));
}

// The teachers' dialog as the planner uses it: a department picked, a block,
// "&OK". The placeholder a new timetable starts with stays through Cancel and
// goes only when the dialog writes.
TEST_F(AnadirBloquesTest, ElDialogoAnadeUnDepartamentoYQuitaElHuecoSoloAlEscribir) {
  Profesores({"10"}, "");
  {
    TFormAnadirProfes dialogo(nullptr, *datos, Registra());
    dialogo.reject();
  }
  EXPECT_EQ(Leidas("prof.dbf").size(), 1u);
  TFormAnadirProfes dialogo(nullptr, *datos, Registra());
  auto* departamento = dialogo.findChild<QComboBox*>("wwDBLookupDepartProf");
  ASSERT_NE(departamento, nullptr);
  departamento->setEditText(QStringLiteral("Lengua"));
  EXPECT_EQ(dialogo.findChild<QLineEdit*>("EdAbrevEmpieza")->text(), QStringLiteral("Le"));
  EXPECT_EQ(dialogo.findChild<QLineEdit*>("EdNombreEmpieza")->text(), QStringLiteral("Profesor Lengua"));
  dialogo.findChild<QSpinBox*>("EdNumProf")->setValue(1);
  dialogo.findChild<QPushButton*>("BAnadirBloque")->click();
  EXPECT_EQ(Copia(dialogo.Reglas()), (std::vector<Fila>{{"Le01", "Profesor Lengua 1"}}));
  dialogo.findChild<QPushButton*>("BOK")->click();
  EXPECT_EQ(dialogo.result(), QDialog::Accepted);
  const std::vector<Leida> filas = Leidas("prof.dbf");
  ASSERT_EQ(filas.size(), 1u);
  EXPECT_EQ((std::vector<std::string>{filas[0].at("ABREV"), filas[0].at("NOMBRE"), filas[0].at("DEPART"),
                                      filas[0].at("N"), filas[0].at("ID")}),
            (std::vector<std::string>{"sLe01", "sProfesor Lengua 1", "sLengua", "i10", "i0"}));
  EXPECT_TRUE(ui.messages().empty()) << Mensajes();
}

}  // namespace
