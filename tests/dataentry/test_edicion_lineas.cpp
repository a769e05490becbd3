// The line editing commands on the real frame over the small school: each
// checked against the working table, the engine arrays, the holding file
// and the commands left switched on.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "marco_soporte.h"

namespace dataentry {
namespace {

using platform::dbase::Table;

// Runs the line editing commands (cut, copy, paste, delete, recover, insert, duplicate and
// replicate) on a real data frame. Pagina fills the model, creates the frame and opens a page; a
// test then places the cursor or marks rows and calls the command on marco_. The checks join the
// working table to memory through the field ID, which is the index of a row's record in the engine
// array, where kVacio marks a free slot. Row places shift as rows come and go, so the tests
// remember lines by ID or subject.
class EdicionLineasTest : public MarcoDatosTest {
 protected:
  // The small school on the page; its table.
  Table& Pagina(TMarcoDatos::Pagina pagina) {
    // The model is filled before Crea, so the frame starts with the school already in memory.
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    gProfIndet = 1;
    gOrdenAsig = "N";
    Crea();
    Pulsa(pagina);
    EXPECT_EQ(marco_->PaginaActiva(), pagina);
    // The reference is to the table of this page. A test that changes page has to take TablaActual
    // again, as FilasDeAsigDeProfNoSePeganEnAsignaturas does.
    return *marco_->TablaActual;
  }

  // A missing action fails the test and then counts as off, so the caller goes on without a null
  // pointer.
  bool Encendida(const char* nombre) {
    auto* accion = marco_->findChild<QMenu*>("PopupMenu1")->findChild<QAction*>(nombre);
    EXPECT_NE(accion, nullptr) << nombre;
    return accion && accion->isEnabled();
  }

  // The commands on (1) and off (0), as a text to compare at once.
  std::string Estados(std::initializer_list<const char*> nombres) {
    std::string estados;
    // Each entry ends in a space, the last one too, so the expected texts must end in one:
    // "MPegar=1 MCortar=0 ".
    for (const char* n : nombres) estados += std::string(n) + (Encendida(n) ? "=1 " : "=0 ");
    return estados;
  }

  // Marks the rows shown at these places, as Ctrl+click does.
  void Marca(std::initializer_list<int> filas) {
    // Marking removes no rows, so the places given stay right through the loop. The cursor is left
    // on the last row marked.
    for (int fila : filas) {
      marco_->TablaActual->goToRow(fila);
      marco_->GridActual->selectRecord();
    }
  }

  // ID -> ASIG of every row of the table.
  static std::map<int, std::string> Filas(const Table& t) {
    std::map<int, std::string> filas;
    // Two rows with the same ID would fall into one entry, so a map smaller than recordCount()
    // means a repeated ID.
    for (int i = 0; i < t.recordCount(); ++i) filas[t.recordAt(i).asInteger("ID")] = t.recordAt(i).asString("ASIG");
    return filas;
  }

  // N is not unique: pasted, inserted and replicated rows share it with the row they were placed
  // beside, which is why this returns a list.
  static std::vector<int> IdsConN(const Table& t, int n) {
    std::vector<int> ids;
    for (int i = 0; i < t.recordCount(); ++i)
      if (t.recordAt(i).asInteger("N") == n) ids.push_back(t.recordAt(i).asInteger("ID"));
    return ids;
  }

  // Every row's ID names its own line record, in use, with the row's subject.
  static void LineasEnMemoria(const Table& t) {
    std::set<int> vistos;
    for (int i = 0; i < t.recordCount(); ++i) {
      const int id = t.recordAt(i).asInteger("ID");
      // insert() reports false in second when the ID was already seen, that is, when two rows
      // claim the same record.
      EXPECT_TRUE(vistos.insert(id).second) << "ID repetido " << id;
      const TLineaAsig* l = DameLinea(id);
      // A failed ASSERT leaves only this helper, and the calling test goes on with its next line.
      ASSERT_NE(l, nullptr);
      EXPECT_EQ(l->ID, id);
      EXPECT_EQ(TextoCampo(l->ASIG), t.recordAt(i).asString("ASIG")) << id;
    }
  }

  // Field name -> text of one row.
  static std::map<std::string, std::string> Campos(const platform::dbase::RecordView& fila) {
    std::map<std::string, std::string> campos;
    const std::vector<platform::dbase::FieldDef>& definiciones = fila.structure().fields();
    for (std::size_t k = 0; k < definiciones.size(); ++k)
      campos[definiciones[k].name] = fila.asString(static_cast<int>(k));
    return campos;
  }

  // The rows of the subject asig.
  static int Copias(const Table& t, const std::string& asig) {
    int copias = 0;
    for (const auto& [i, a] : Filas(t)) copias += a == asig ? 1 : 0;
    return copias;
  }

  // Counts the records in the file on disk, not through the open table. A command that holds rows
  // must have run first, since TablaDeposito is dereferenced here.
  std::size_t FilasDeposito() {
    return database::test::readWithDbfread(marco_->TablaDeposito->dataFilePath()).records.size();
  }
};

TEST_F(EdicionLineasTest, CortarTresYPegarLasPoneEnHuecosNuevosConLaNDeLaFila) {
  Table& t = Pagina(TMarcoDatos::kAsig);
  const int filas = t.recordCount();
  ASSERT_GE(filas, 6);
  const std::map<int, std::string> antes = Filas(t);
  std::vector<int> cortadas;
  // The IDs are taken before the cut, while places 1, 2 and 4 still point at these rows.
  for (int fila : {1, 2, 4}) cortadas.push_back(t.recordAt(fila).asInteger("ID"));
  Marca({1, 2, 4});
  marco_->Cortar();
  EXPECT_EQ(t.recordCount(), filas - 3);
  // Cutting frees the memory record as well as removing the row.
  for (int id : cortadas) EXPECT_EQ(DameLinea(id)->ID, kVacio) << id;
  EXPECT_EQ(FilasDeposito(), 3u);
  EXPECT_TRUE(marco_->GridActual->selectedList().empty());
  // The cut leaves nothing marked, so Cut and Copy go off. Cut rows come back through Paste, and
  // Recover stays off.
  EXPECT_EQ(Estados({"MPegar", "MCortar", "MCopiar", "MRecuperarLinea"}),
            "MPegar=1 MCortar=0 MCopiar=0 MRecuperarLinea=0 ");

  t.goToRow(0);
  const int n = t.record().asInteger("N");
  // Taken after the cut, so a pasted row counts as new even if it is given a slot that the cut has
  // just freed.
  const std::map<int, std::string> antesDePegar = Filas(t);
  marco_->Pegar();
  EXPECT_EQ(t.recordCount(), filas);
  EXPECT_EQ(IdsConN(t, n).size(), 4u);  // the row and the three pasted beside it
  // Multisets, because the lines cut may share a subject and each copy has to be matched.
  std::multiset<std::string> pegadas, esperadas;
  for (const auto& [id, asig] : Filas(t))
    if (!antesDePegar.count(id)) pegadas.insert(asig);
  for (int id : cortadas) esperadas.insert(antes.at(id));
  EXPECT_EQ(pegadas, esperadas);
  LineasEnMemoria(t);
  EXPECT_TRUE(Encendida("MPegar"));

  marco_->Pegar();  // the holding table keeps its rows
  EXPECT_EQ(t.recordCount(), filas + 3);
  // One row in place, three from the first paste and three from the second make seven with the
  // same N.
  EXPECT_EQ(IdsConN(t, n).size(), 7u);
  LineasEnMemoria(t);
}

TEST_F(EdicionLineasTest, CopiarDejaLaSeleccionYElModelo) {
  Table& t = Pagina(TMarcoDatos::kAsig);
  const std::map<int, std::string> antes = Filas(t);
  Marca({0, 3});
  marco_->Copiar();
  // The table is as before and both rows are still marked, so another command can act on the same
  // selection.
  EXPECT_EQ(Filas(t), antes);
  EXPECT_EQ(marco_->GridActual->selectedList().size(), 2u);
  EXPECT_EQ(FilasDeposito(), 2u);
  EXPECT_EQ(Estados({"MPegar", "MRecuperarLinea"}), "MPegar=1 MRecuperarLinea=0 ");
}

TEST_F(EdicionLineasTest, SuprimirYRecuperarDosVecesDaDosCopias) {
  Table& t = Pagina(TMarcoDatos::kAsig);
  const int filas = t.recordCount();
  t.goToRow(2);
  const int id = t.record().asInteger("ID");
  const std::string asig = t.record().asString("ASIG");
  // The whole row is kept as text now, because after the deletion there is nothing left in the
  // table to compare with.
  const std::map<std::string, std::string> suprimida = Campos(t.record());
  const int copiasAntes = Copias(t, asig);
  EXPECT_EQ(copiasAntes, 4);  // the small school teaches each subject to its four groups
  marco_->SuprimirLinea(1);
  EXPECT_EQ(t.recordCount(), filas - 1);
  EXPECT_EQ(DameLinea(id)->ID, kVacio);
  EXPECT_TRUE(Encendida("MRecuperarLinea"));
  // The flag is cleared between the deletion and the recoveries, so that finding it set at the end
  // is due to RecuperarLinea. Reading the flags, changing one and putting them back leaves the
  // others as they were.
  BanderasDocumento banderas = gEstadoDocumento.Banderas();
  banderas.datosSinComprobar = false;
  gEstadoDocumento.Fija(banderas);
  marco_->RecuperarLinea();
  marco_->RecuperarLinea();
  EXPECT_EQ(t.recordCount(), filas + 1);
  // Four copies less the deleted one plus two recovered make five. The table likewise ends one row
  // above its starting count.
  EXPECT_EQ(Copias(t, asig), copiasAntes + 1);
  // Both rows that came back hold every field of the deleted line but its
  // ID and its place in the numbering (N).
  int recuperadas = 0;
  // ID and N are overwritten with the deleted line's values before comparing, so a row matches
  // only if all its other fields are equal. Rows of the same subject that differ elsewhere are not
  // counted.
  for (int i = 0; i < t.recordCount(); ++i) {
    std::map<std::string, std::string> fila = Campos(t.recordAt(i));
    fila["ID"] = suprimida.at("ID");
    fila["N"] = suprimida.at("N");
    recuperadas += fila == suprimida ? 1 : 0;
  }
  EXPECT_EQ(recuperadas, 2);
  EXPECT_EQ(gDatosSinComprobar, 1);
  LineasEnMemoria(t);
}

TEST_F(EdicionLineasTest, InsertarEnLaFilaConN5LeDaEseN) {
  Table& t = Pagina(TMarcoDatos::kAsig);
  t.goToRow(4);
  // Places count from 0 and N from 1, so the row at place 4 has N 5.
  ASSERT_EQ(t.record().asInteger("N"), 5);
  marco_->Insertar();
  // The new row is still being edited here, with the grid's cursor on N. It is stored by the
  // post() below, and then two rows have N 5.
  EXPECT_EQ(t.state(), Table::State::Insert);
  EXPECT_EQ(t.record().asInteger("N"), 5);
  EXPECT_EQ(t.indexName(), "N");
  EXPECT_EQ(marco_->GridActual->currentField(), "N");
  t.field("ASIG").setString("MAT");
  ASSERT_TRUE(t.post());
  EXPECT_EQ(IdsConN(t, 5).size(), 2u);
}

TEST_F(EdicionLineasTest, SuprimirUnNombreEnUsoPregunta) {
  Table& t = Pagina(TMarcoDatos::kNomAsg);
  const int filas = t.recordCount();
  // The search below compares each line's IdAsig with the row's ID, so the keys must be in place
  // before it runs.
  AsignaClav();  // as every page change leaves the keys
  auto usada = [](int id) {
    for (int i = 0; i < gNumLineas; ++i)
      if (DameLinea(i)->IdAsig == id) return true;
    return false;
  };
  int fila = 0;
  while (fila < filas && !usada(t.recordAt(fila).asInteger("ID"))) ++fila;
  // Stops the test when no name is in use, before goToRow is given a place past the last row.
  ASSERT_LT(fila, filas) << "a subject name with lines";
  t.goToRow(fila);
  const int id = t.record().asInteger("ID");
  ui.clear();
  // The answer is queued before the command, which asks its question while it runs. With No, both
  // the row and its record must survive.
  ui.queueAnswer(platform::Answer::No);
  marco_->SuprimirLinea(1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(database::test::utf8(ui.messages()[0].caption), "Atención");
  EXPECT_NE(database::test::utf8(ui.messages()[0].text).find("usan este nombre"), std::string::npos);
  EXPECT_EQ(t.recordCount(), filas);
  EXPECT_EQ(gNomAsig[id].ID, id);

  // The same command answered with Yes removes the row and frees the name's record, even though
  // lines use it.
  ui.queueAnswer(platform::Answer::Yes);
  marco_->SuprimirLinea(1);
  EXPECT_EQ(t.recordCount(), filas - 1);
  EXPECT_EQ(gNomAsig[id].ID, kVacio);
  EXPECT_FALSE(Encendida("MRecuperarLinea"));  // never for subject names
}

// The allocation grid starts empty in the small school: suppressing its
// only row leaves Recover on; suppressing on the empty table turns it off.
TEST_F(EdicionLineasTest, SuprimirLaUltimaFilaYLuegoEnTablaVacia) {
  Table& t = Pagina(TMarcoDatos::kAsigProf);
  // The empty start matters: the row appended next is then the only one, and deleting it leaves
  // the table without rows.
  ASSERT_EQ(t.recordCount(), 0);
  ASSERT_TRUE(t.append());
  t.field("ASIG").setString(TextoCampo(gNomAsig[0].ABREV));
  ASSERT_TRUE(t.post());
  marco_->SuprimirLinea(1);
  EXPECT_EQ(t.recordCount(), 0);
  EXPECT_TRUE(Encendida("MRecuperarLinea"));
  marco_->SuprimirLinea(1);
  // With no row to work on, even Insert and Paste are off.
  EXPECT_EQ(Estados({"MRecuperarLinea", "MSuprimirLinea", "MInsertar", "MDuplicarLinea", "MPegar"}),
            "MRecuperarLinea=0 MSuprimirLinea=0 MInsertar=0 MDuplicarLinea=0 MPegar=0 ");
}

// Allocation rows without a subject are never read into their records: each
// recovered copy still holds a slot of its own.
TEST_F(EdicionLineasTest, RecuperarFilasSinAsignaturaDaIdsDistintos) {
  Table& t = Pagina(TMarcoDatos::kAsigProf);
  ASSERT_TRUE(t.append());
  // This gives the row some content without a subject, the case in which its memory record is not
  // filled in.
  t.field("NIVEL").setString("ESO");  // the subject stays "."
  ASSERT_TRUE(t.post());
  marco_->SuprimirLinea(1);
  marco_->RecuperarLinea();
  marco_->RecuperarLinea();
  marco_->RecuperarLinea();
  ASSERT_EQ(t.recordCount(), 3);
  // Filas is keyed by ID, so three entries for three rows prove that no two recovered copies share
  // a slot.
  EXPECT_EQ(Filas(t).size(), 3u);
}

TEST_F(EdicionLineasTest, BorrarDosVecesSinNuevaSeleccionNoCambiaNada) {
  Table& t = Pagina(TMarcoDatos::kAsig);
  const int filas = t.recordCount();
  const int id = t.recordAt(1).asInteger("ID");
  Marca({1, 2});
  marco_->Copiar();
  // Copy left rows 1 and 2 marked, so Delete acts on them without marking them again.
  marco_->Borrar();
  EXPECT_EQ(t.recordCount(), filas - 2);
  EXPECT_EQ(DameLinea(id)->ID, kVacio);
  // The two records in the file are those that Copy put there. They stay, yet Paste is off after
  // Delete.
  EXPECT_EQ(FilasDeposito(), 2u);  // Delete keeps no copy
  EXPECT_EQ(Estados({"MCortar", "MCopiar", "MPegar", "MRecuperarLinea"}),
            "MCortar=0 MCopiar=0 MPegar=0 MRecuperarLinea=0 ");
  const std::map<int, std::string> despues = Filas(t);
  // Nothing is marked now, and the command must not fall back on the row under the cursor.
  marco_->Borrar();
  EXPECT_EQ(Filas(t), despues);
}

TEST_F(EdicionLineasTest, DuplicarDaDosIdsNuevosYLiberaElViejo) {
  Table& t = Pagina(TMarcoDatos::kAsig);
  const int filas = t.recordCount();
  t.goToRow(3);
  const int id = t.record().asInteger("ID");
  const std::map<int, std::string> antes = Filas(t);
  marco_->MDuplicarLineaClick();
  // The source row is replaced by two new ones, a net gain of one, and its old record is freed.
  EXPECT_EQ(t.recordCount(), filas + 1);
  EXPECT_EQ(DameLinea(id)->ID, kVacio);
  std::vector<int> nuevas;
  for (const auto& [i, a] : Filas(t)) {
    // Here i is an ID, not a place: IDs known before the command are skipped, which leaves the two
    // new rows.
    if (antes.count(i)) continue;
    nuevas.push_back(i);
    EXPECT_EQ(a, antes.at(id));
  }
  EXPECT_EQ(nuevas.size(), 2u);
  EXPECT_EQ(std::count(nuevas.begin(), nuevas.end(), id), 0);
  LineasEnMemoria(t);
}

TEST_F(EdicionLineasTest, ReplicarEnTodosLosProfesoresSaltaElHuecoLibre) {
  Table& t = Pagina(TMarcoDatos::kAsig);
  const int filas = t.recordCount();
  gNumProfes = 4;
  CopiaTexto(gProfes[0].ABREV, "AB");
  // Four entries are counted but number 1 is free, so the teachers to replicate to are AB, CD and
  // EF.
  gProfes[1].ID = kVacio;
  CopiaTexto(gProfes[2].ABREV, "CD");
  CopiaTexto(gProfes[3].ABREV, "EF");
  t.goToRow(0);
  Edita(t, "PROF", "AB");
  const int n = t.record().asInteger("N");
  marco_->ReplicarLinea(1);
  // The source row already has AB, so only CD and EF get a copy: two more rows, not three.
  EXPECT_EQ(t.recordCount(), filas + 2);
  std::multiset<std::string> profes;
  for (int i = 0; i < t.recordCount(); ++i)
    if (t.recordAt(i).asInteger("N") == n) profes.insert(t.recordAt(i).asString("PROF"));
  // The copies keep the source row's N. A multiset would also show a teacher given two rows.
  EXPECT_EQ(profes, (std::multiset<std::string>{"AB", "CD", "EF"}));
  EXPECT_EQ(t.record().asString("PROF"), "AB");  // back on the source row
  LineasEnMemoria(t);
}

TEST_F(EdicionLineasTest, PegarConLaMemoriaLlenaNoCambiaNada) {
  Table& t = Pagina(TMarcoDatos::kAsig);
  Marca({0, 1});
  marco_->Copiar();
  // Runs after Copy and takes the free slots directly in memory, except the last one.
  for (int i = 0; i < gMaxLineas; ++i)
    if (gLineas[i].ID == kVacio && i != gMaxLineas - 1) gLineas[i].ID = i;  // one slot left for two rows
  const std::map<int, std::string> antes = Filas(t);
  ui.clear();
  marco_->Pegar();
  EXPECT_EQ(Filas(t), antes);
  // The first of the two rows would have fitted, but the paste is all or nothing: the last slot is
  // still free and one message tells the planner why.
  EXPECT_EQ(gLineas[gMaxLineas - 1].ID, kVacio);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(database::test::utf8(ui.messages()[0].text).find("No caben"), std::string::npos);
}

TEST_F(EdicionLineasTest, FilasDeAsigDeProfNoSePeganEnAsignaturas) {
  Table& asignaciones = Pagina(TMarcoDatos::kAsigProf);
  ASSERT_TRUE(asignaciones.append());
  asignaciones.field("ASIG").setString(TextoCampo(gNomAsig[0].ABREV));
  ASSERT_TRUE(asignaciones.post());
  Marca({0});
  marco_->Copiar();
  Pulsa(TMarcoDatos::kAsig);
  Table& lineas = *marco_->TablaActual;
  ASSERT_EQ(&lineas, &datos->TablaAsig);
  const std::map<int, std::string> antes = Filas(lineas);
  // The held row has the structure of the other page's table, so neither Paste nor Recover may
  // bring it in here.
  marco_->Pegar();
  marco_->RecuperarLinea();
  EXPECT_EQ(Filas(lineas), antes);
}

TEST_F(EdicionLineasTest, LosMenusLlevanSusNombresYAtajos) {
  Pagina(TMarcoDatos::kAsig);
  const std::pair<const char*, const char*> atajos[] = {
      {"MCortar", "Ctrl+X"},   {"MCopiar", "Ctrl+C"},        {"MPegar", "Ctrl+V"},
      {"MBorrar", "Ctrl+Del"}, {"MInsertar", "Ins"},         {"MSuprimirLinea", "Ctrl+S"},
      {"MRecuperarLinea", "Ctrl+R"}, {"MDuplicarLinea", "Ctrl+D"}};
  auto* menu = marco_->findChild<QMenu*>("PopupMenu1");
  for (const auto& [nombre, atajo] : atajos) {
    auto* accion = menu->findChild<QAction*>(nombre);
    ASSERT_NE(accion, nullptr) << nombre;
    EXPECT_EQ(accion->shortcut(), QKeySequence(QString::fromLatin1(atajo))) << nombre;
  }
  EXPECT_EQ(menu->findChild<QAction*>("MReplicarLineaProfes")->text(), "En todos los profesores");
  EXPECT_EQ(menu->findChild<QAction*>("MReplicarLineaGrupos")->text(), "En todos los grupos");
  // This second menu has actions of its own, with a 0 after the name. Only their presence is
  // checked, not their shortcuts.
  auto* celdas = marco_->findChild<QMenu*>("PopupMenu2");
  for (const char* nombre : {"MCortar0", "MCopiar0", "MPegar0", "MBorrar0"})
    EXPECT_NE(celdas->findChild<QAction*>(nombre), nullptr) << nombre;
  // Nothing is marked on the page just opened; these commands work on the current row and are on
  // without a selection.
  EXPECT_EQ(Estados({"MSuprimirLinea", "MInsertar", "MDuplicarLinea", "MReplicarLinea"}),
            "MSuprimirLinea=1 MInsertar=1 MDuplicarLinea=1 MReplicarLinea=1 ");
}

}  // namespace
}  // namespace dataentry

namespace dataentry {
namespace {

// The department lines are edited on their page: a row cut there comes
// back with Paste, in a slot of its own and in memory.
TEST_F(EdicionLineasTest, LaRejillaDeDepartamentosCortaYPegaSinPerderFilas) {
  Table& t = Pagina(TMarcoDatos::kDepart);
  ASSERT_EQ(marco_->GridActual, &Rejilla("DBGridAsigDepart"));
  for (const char* asig : {"MAT", "LEN"}) {
    ASSERT_TRUE(t.append());
    t.field("ASIG").setString(asig);
    ASSERT_TRUE(t.post());
  }
  const int filas = t.recordCount();
  ASSERT_EQ(filas, 2);
  // Puts the cursor on place 0, the row that Marca({0}) marks below, so that cortada is the
  // subject of the row that gets cut.
  t.first();
  const std::string cortada = t.record().asString("ASIG");
  Marca({0});
  marco_->Cortar();
  EXPECT_EQ(t.recordCount(), filas - 1) << "cut";
  EXPECT_EQ(FilasDeposito(), 1u);
  // Paste works from the current row, so the cursor is put on the one row that is left.
  t.first();
  marco_->Pegar();
  ASSERT_EQ(t.recordCount(), filas) << "pasted";
  std::set<int> ids;
  for (int i = 0; i < t.recordCount(); ++i) {
    const int id = t.recordAt(i).asInteger("ID");
    ids.insert(id);
    // Department lines have their records in gAsigDepart, so LineasEnMemoria, which looks in the
    // subject lines through DameLinea, does not serve here.
    EXPECT_EQ(gAsigDepart[id].ID, id);
    EXPECT_EQ(TextoCampo(gAsigDepart[id].ASIG), t.recordAt(i).asString("ASIG"));
  }
  EXPECT_EQ(ids.size(), 2u);
  const std::map<int, std::string> despues = Filas(t);
  // The row may come back under another ID, so it is looked for by its subject.
  EXPECT_TRUE(std::any_of(despues.begin(), despues.end(), [&](const auto& f) { return f.second == cortada; }));
}

}  // namespace
}  // namespace dataentry
