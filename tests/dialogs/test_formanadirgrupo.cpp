// The group dialog offscreen over a template written by the tests and the
// working tables: the proposal, the arrows, an existing group taken up, the
// creation with its slots and numbers, the re-creation that keeps lines, and
// the removal, read back with dbfread and in the model.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "dialogs/formanadirgrupo.h"
#include "dialogs/grupo_plantilla.h"
#include "engine/modelo.h"
#include "engine/registros.h"
#include "platform/widgets/wwdbgrid.h"
#include "soporte_plantillas.h"

namespace {

using namespace plantillas_prueba;

// A row for Lineas. The id serves both as the ID written to asig.dbf and as the slot number passed
// to DameLinea, so it must be a valid slot. The group goes by its abbreviation, not by its number.
struct Linea {
  int id;
  const char* asig;
  const char* grup;
};

// Tests set up tables, model and template first and then call Abre, because the dialog is built
// only at that point. Typing and clicking go through the real widgets; results are read from
// datos, the g globals and the files.
class AnadirGrupoTest : public PlantillasTest {
 protected:
  void SetUp() override {
    PlantillasTest::SetUp();
    CreaTablas();
    // ESO 2's French comes first in the table: a move must still take ESO 1's.
    EscribePlantilla("general",
                     {{"MAT", "Matemáticas"}, {"LEN", "Lengua"}, {"FRA", "Francés"}, {"ALE", "Alemán"},
                      {"MUS", "Música"}},
                     {{"ESO", "1"}, {"ESO", "2"}},
                     {{"ESO2", "FRA", "O", "3", "111"},
                      {"ESO1", "MAT", "C", "4", "1111"},
                      {"ESO1", "LEN", "C", "3", "111"},
                      {"ESO1", "FRA", "O", "2", "11"},
                      {"ESO1", "ALE", "O", "2", "11"},
                      {"ESO2", "MUS", "C", "2", "2"}});
    // Names the template before a dialog exists. A test that wants another one overwrites this
    // name before it calls Abre.
    std::strcpy(gPlantillaActual, "general");
  }
  // The dialog is destroyed before the base fixture cleans up, so that it does not outlive the
  // tables it works on.
  void TearDown() override {
    form.reset();
    PlantillasTest::TearDown();
  }
  // Each call builds a new dialog and lets queued events run, so the assertions that follow see it
  // settled. The returned reference lasts until the next Abre or form.reset.
  TFormAnadirGrupo& Abre() {
    form = std::make_unique<TFormAnadirGrupo>(nullptr);
    QCoreApplication::processEvents();
    return *form;
  }
  // setText emits textChanged, not textEdited, and emits nothing when the text is unchanged. A
  // test that needs a reaction must therefore write a different value.
  void Escribe(const char* caja, const QString& texto) { En<QLineEdit>(form.get(), caja)->setText(texto); }

  // The right list as "ASIG NHORAS SESI" rows.
  std::vector<std::string> Derecha() {
    // Rows keep the order in which the table lists them, so comparisons check order too. An empty
    // field still leaves its space: MUS without hours gives "MUS  " and a fully blank row gives "
    // ".
    std::vector<std::string> filas;
    Table& t = datos->TablaAsigTemp;
    for (int r = 0; r < t.recordCount(); ++r) {
      const auto v = t.recordAt(r);
      filas.push_back(v.asString("ASIG") + " " + v.asString("NHORAS") + " " + v.asString("SESI"));
    }
    return filas;
  }
  std::vector<std::string> Izquierda() {
    std::vector<std::string> filas;
    // Takes the list held by the dialog, not the grid cells. Names are turned into UTF-8 to
    // compare with the literals here, and an empty name leaves a trailing space, as in "XYZ ".
    for (const auto& o : form->Optativas()) filas.push_back(o.abrev + " " + database::test::utf8(o.nombre));
    return filas;
  }
  void SeleccionaOptativa(int fila) { En<QTableWidget>(form.get(), "SGOptativas")->setCurrentCell(fila, 0); }
  // Looks up QAbstractButton so that it serves any kind of button. A failed ASSERT leaves only
  // this helper, so the calling test would go on; click has no effect on a disabled button.
  void Pulsa(const char* boton) {
    auto* b = form->findChild<QAbstractButton*>(QString::fromLatin1(boton));
    ASSERT_NE(b, nullptr) << boton;
    b->click();
  }

  // Groups and lines already in the tables and in the model, as the data
  // frame leaves them.
  void Grupo(int id, const char* abrev, int n) {
    // Writes through a table object of its own, so the cursors of the tables the dialog uses are
    // not moved by the preparation.
    auto g = grupo_plantilla::TablaPropia(*datos, kAliasPalvex, "grup.DBF");
    g->append();
    g->field("N").setInteger(n);
    g->field("ID").setInteger(id);
    g->field("ABREV").setString(abrev);
    g->post();
    // The slot is marked as used to match the row just posted. Without it the model would offer
    // this slot as free and a new group could take the same ID.
    gGrupos[id].ID = id;
  }
  void Lineas(const std::vector<Linea>& lineas) {
    auto a = grupo_plantilla::TablaPropia(*datos, kAliasPalvex, "asig.dbf");
    for (const Linea& l : lineas) {
      a->append();
      // N follows the number of rows in the table, so it grows by one per line and a second call
      // carries on from where the first ended.
      a->field("N").setInteger(a->recordCount() + 1);
      a->field("ID").setInteger(l.id);
      a->field("ASIG").setString(l.asig);
      a->field("GRUP").setString(l.grup);
      a->post();
      DameLinea(l.id)->ID = l.id;
    }
  }
  // Reads the file from disk with dbfread, an independent reader, so a mistake shared by the
  // program's own reading and writing cannot hide.
  ReaderView Lee(const char* archivo) { return readWithDbfread(dir / archivo); }

  std::unique_ptr<TFormAnadirGrupo> form;
};

// For ESO1 the rows marked C (MAT, LEN) go right with their hours and those marked O (FRA, ALE) go
// left with their names. MUS is also C but belongs to ESO2, so it must not appear.
TEST_F(AnadirGrupoTest, LaLetraProponeLasComunesALaDerechaYLasOptativasALaIzquierda) {
  Abre();
  EXPECT_EQ(En<QComboBox>(form.get(), "wwDBLookupComboNivCur")->currentText(), "ESO1");
  EXPECT_EQ(En<QLabel>(form.get(), "lnivelcur")->text(), "ESO 1");
  // With no letter yet the abbreviation is E from ESO plus 1 from the course; typing A completes
  // it to E1A.
  EXPECT_EQ(En<QLineEdit>(form.get(), "EdAbrev")->text(), "E1");
  Escribe("EdGrupo", "A");
  EXPECT_EQ(En<QLineEdit>(form.get(), "EdAbrev")->text(), "E1A");
  EXPECT_EQ(gGrupoAnadir, "E1A");
  EXPECT_EQ(gNivCurAnadir, "ESO1");
  EXPECT_EQ(Derecha(), (std::vector<std::string>{"MAT 4 1111", "LEN 3 111"}));
  EXPECT_EQ(Izquierda(), (std::vector<std::string>{"FRA Francés", "ALE Alemán"}));
  EXPECT_EQ(En<QTableWidget>(form.get(), "SGOptativas")->item(1, 1)->text(), "Alemán");

  // The turno alone changes nothing until the letter does.
  Escribe("EdTurno", "M");
  EXPECT_EQ(En<QLineEdit>(form.get(), "EdAbrev")->text(), "E1A");
  Escribe("EdGrupo", "B");
  // The turno typed earlier enters now: M, E, 1 and B give ME1B.
  EXPECT_EQ(En<QLineEdit>(form.get(), "EdAbrev")->text(), "ME1B");
  // Clearing the abbreviation by hand empties both lists, since there is no group left to propose
  // subjects for.
  Escribe("EdAbrev", "");
  EXPECT_TRUE(Derecha().empty());
  EXPECT_TRUE(Izquierda().empty());
}

TEST_F(AnadirGrupoTest, LasFlechasMuevenCadaFilaUnaVez) {
  Abre();
  Escribe("EdGrupo", "A");
  // French moved right takes the selected course's hours.
  SeleccionaOptativa(0);
  Pulsa("SBDer");
  EXPECT_EQ(Izquierda(), std::vector<std::string>{"ALE Alemán"});
  // The left grid had two rows and now has one entry, so the old second row must hold no leftover
  // item.
  EXPECT_EQ(En<QTableWidget>(form.get(), "SGOptativas")->item(1, 0), nullptr);
  // Two hours and "11" are the ESO1 values; the ESO2 row would have given "FRA 3 111".
  EXPECT_EQ(Derecha(), (std::vector<std::string>{"MAT 4 1111", "LEN 3 111", "FRA 2 11"}));

  // Back left, with its template name; a subject in no table gets none.
  Table& derecha = datos->TablaAsigTemp;
  derecha.goToRow(0);
  Pulsa("SBIzq");
  derecha.append();
  derecha.field("ASIG").setString("XYZ");
  ASSERT_TRUE(derecha.post());
  derecha.append();
  ASSERT_TRUE(derecha.post());  // a row without a subject
  // The cursor was left on the blank row just posted, and the left arrow acts on the current row,
  // so it is brought back to XYZ first.
  derecha.locate([](const auto& v) { return v.asString("ASIG") == "XYZ"; });
  Pulsa("SBIzq");
  EXPECT_EQ(Izquierda(), (std::vector<std::string>{"ALE Alemán", "MAT Matemáticas", "XYZ "}));

  // "All left" ends on the row without a subject, which stays.
  Pulsa("SIzqTodo");
  EXPECT_EQ(Derecha(), std::vector<std::string>{"  "});
  // Moved subjects join the end of the left list in the order they had on the right: LEN, then
  // FRA.
  EXPECT_EQ(Izquierda(), (std::vector<std::string>{"ALE Alemán", "MAT Matemáticas", "XYZ ", "LEN Lengua",
                                                   "FRA Francés"}));
  // "All right" tries each once: the subject the template lacks stays.
  Pulsa("SBDerTodo");
  EXPECT_EQ(Izquierda(), std::vector<std::string>{"XYZ "});
  // The moved rows follow the order of the left list, with XYZ skipped because it has no hours to
  // take. The blank row was there first and stays on top.
  EXPECT_EQ(Derecha(), (std::vector<std::string>{"  ", "ALE 2 11", "MAT 4 1111", "LEN 3 111", "FRA 2 11"}));
}

TEST_F(AnadirGrupoTest, UnaLineaPropuestaNoSeEscribeEncimaYUnaNuevaSi) {
  Abre();
  Escribe("EdGrupo", "A");
  auto* rejilla = En<platform::widgets::wwDBGrid>(form.get(), "DBGridAsigGrup");
  rejilla->show();
  const auto celda = [&](int fila, const char* campo) {
    // Cells are addressed by field name, so the test does not depend on the position of the
    // columns.
    return rejilla->model()->index(fila, rejilla->tableModel()->columnOf(campo));
  };
  const auto editor = [&](int fila, const char* campo) {
    // Gives null when no editor is open in that cell, which is how the test tells a locked cell
    // from an editable one.
    return qobject_cast<QLineEdit*>(rejilla->indexWidget(celda(fila, campo)));
  };
  // Row 0 is a proposed line. Neither typing a digit nor pressing F2 may open an editor or take
  // the table out of Browse, so its 4 hours remain.
  rejilla->setCurrentIndex(celda(0, "NHORAS"));
  QTest::keyClick(rejilla, Qt::Key_9);
  QTest::keyClick(rejilla, Qt::Key_F2);
  EXPECT_EQ(editor(0, "NHORAS"), nullptr);
  EXPECT_EQ(datos->TablaAsigTemp.state(), Table::State::Browse);
  EXPECT_EQ(Derecha(), (std::vector<std::string>{"MAT 4 1111", "LEN 3 111"}));

  QTest::keyClick(rejilla, Qt::Key_Insert);
  // Two rows are proposed, 0 and 1, so the inserted one is row 2.
  rejilla->setCurrentIndex(celda(2, "ASIG"));
  QTest::keyClick(rejilla, Qt::Key_F2);
  QLineEdit* nueva = editor(2, "ASIG");
  ASSERT_NE(nueva, nullptr);
  QTest::keyClicks(nueva, "MUS");
  QTest::keyClick(nueva, Qt::Key_Return);
  QCoreApplication::processEvents();
  // Moving off the new row is what posts it: the state goes back to Browse without an explicit
  // post.
  QTest::keyClick(rejilla, Qt::Key_Up);
  EXPECT_EQ(datos->TablaAsigTemp.state(), Table::State::Browse);
  // A typed row has no number yet: it is listed first.
  EXPECT_EQ(Derecha(), (std::vector<std::string>{"MUS  ", "MAT 4 1111", "LEN 3 111"}));
}

TEST_F(AnadirGrupoTest, LaIzquierdaGuardaMasDeCienOptativas) {
  std::vector<AsigPl> nombres;
  std::vector<AsigCurso> porCurso;
  std::vector<std::string> abrevs;
  // The names are completed before the next loop takes pointers into them. Filling both vectors in
  // one loop would leave dangling pointers when abrevs grows and moves its strings.
  for (int i = 0; i < 105; ++i) abrevs.push_back("O" + std::to_string(i));
  for (const std::string& a : abrevs) porCurso.push_back({"BAC1", a.c_str(), "O", "1", "1"});
  EscribePlantilla("Bach", nombres, {{"BAC", "1"}}, porCurso);
  std::strcpy(gPlantillaActual, "Bach");
  Abre();
  Escribe("EdGrupo", "A");
  EXPECT_EQ(form->Optativas().size(), 105u);
  EXPECT_EQ(En<QTableWidget>(form.get(), "SGOptativas")->rowCount(), 105);
  Pulsa("SBDerTodo");
  // Each of the 105 subjects has hours in BAC1, so none is left behind and the right table
  // receives the same number.
  EXPECT_TRUE(form->Optativas().empty());
  EXPECT_EQ(datos->TablaAsigTemp.recordCount(), 105);
}

TEST_F(AnadirGrupoTest, OtraPlantillaElegidaSeApuntaYReconstruye) {
  EscribePlantilla("Bach", {{"FIL", "Filosofía"}}, {{"BAC", "1"}}, {{"BAC1", "FIL", "C", "3", "111"}});
  Abre();
  auto* cb = En<QComboBox>(form.get(), "cbPlantillas");
  cb->setCurrentText("Bach");
  // The handler is called directly because setCurrentText does not emit the signals Qt reserves
  // for a choice made by the user.
  form->cbPlantillasChange();
  EXPECT_EQ(datos->DatabasePlanti.Path(), Plantillas() / "Bach");
  EXPECT_EQ(En<QComboBox>(form.get(), "wwDBLookupComboNivCur")->currentText(), "BAC1");
  Escribe("EdGrupo", "A");
  EXPECT_EQ(Derecha(), std::vector<std::string>{"FIL 3 111"});
  // Choosing a template here redirects the database and rebuilds the lists, but the current
  // template name stays as it was.
  EXPECT_STREQ(gPlantillaActual, "general");
}

TEST_F(AnadirGrupoTest, UnGrupoExistenteCargaSusLineasYLasAsignaturasQueLeFaltan) {
  Grupo(1, "E2A", 5);
  Grupo(3, "E1C", 10);
  Lineas({{4, "MAT", "E1C"}, {5, "ALE", "E1C"}, {6, "MAT", "E2A"}});
  Abre();
  Escribe("EdAbrev", "E1C");
  // Only the two lines of E1C are loaded, listed by abbreviation although MAT was written first;
  // the MAT of E2A stays out. Hours are blank because Lineas does not write them.
  EXPECT_EQ(Derecha(), (std::vector<std::string>{"ALE  ", "MAT  "}));
  // For an existing group the left side offers what it lacks from the course, common subjects
  // included: LEN is marked C and still appears here.
  EXPECT_EQ(Izquierda(), (std::vector<std::string>{"LEN Lengua", "FRA Francés"}));
  // The loaded row keeps the ID of its line in asig.dbf, which is what lets a later re-creation
  // recognise it.
  EXPECT_EQ(datos->TablaAsigTemp.recordAt(1).asInteger("ID"), 4);

  // Picked in the created-groups list, the same.
  Escribe("EdAbrev", "");
  // The list starts on E2A because its N is 5 and that of E1C is 10. The abbreviation was cleared
  // first so that what loads next comes from the move in the list.
  ASSERT_EQ(form->TablaGrup2().record().asString("ABREV"), "E2A");
  form->TablaGrup2().next();
  QCoreApplication::processEvents();
  EXPECT_EQ(gGrupoAnadir, "E1C");
  EXPECT_EQ(Derecha(), (std::vector<std::string>{"ALE  ", "MAT  "}));
}

TEST_F(AnadirGrupoTest, CrearEscribeGrupoLineasYNombresConSusNumeros) {
  // G0 to G3 take slots 0 to 3 with N 10, 20, 30 and 40, so the next group is due slot 4 and N 50.
  for (int i = 0; i < 4; ++i) Grupo(i, ("G" + std::to_string(i)).c_str(), 10 * i + 10);
  std::vector<Linea> lineas;
  for (int i = 0; i < 120; ++i) lineas.push_back({i, "LEN", "G0"});
  Lineas(lineas);
  // Thirty subject names in use: the next one takes slot 30.
  {
    auto n = grupo_plantilla::TablaPropia(*datos, kAliasPalvex, "Nomasg.dbf");
    for (int i = 0; i < 30; ++i) {
      n->append();
      // N runs downwards from 30 while the IDs rise, so the numbering by abbreviation checked at
      // the end cannot come out right by chance.
      n->field("N").setInteger(30 - i);
      n->field("ID").setInteger(i);
      // LEN already has a name row, so of the two proposed subjects only MAT needs a new one and
      // the file should grow from 30 rows to 31.
      n->field("ABREV").setString(i == 0 ? std::string("LEN") : "Z" + std::to_string(i));
      n->post();
      gNomAsig[i].ID = i;
    }
  }
  Abre();
  Escribe("EdTurno", "T");
  Escribe("EdGrupo", "A");
  ASSERT_EQ(Derecha(), (std::vector<std::string>{"MAT 4 1111", "LEN 3 111"}));
  Pulsa("BCrearGrupo");
  EXPECT_TRUE(ui.messages().empty()) << Mensajes();

  const ReaderView g = Lee("grup.DBF");
  // Columna puts a type letter before each value: s for text and i for an integer. Comparing
  // "sTE1A" thus checks the field type as well.
  EXPECT_EQ(Columna(g, "ABREV").back(), "sTE1A");
  EXPECT_EQ(Columna(g, "N").back(), "i50");
  EXPECT_EQ(Columna(g, "ID").back(), "i4");
  EXPECT_EQ(Columna(g, "TURNO").back(), "sT");
  EXPECT_EQ(Columna(g, "NIVEL").back(), "sESO");
  EXPECT_EQ(Columna(g, "CURSO").back(), "s1");
  EXPECT_EQ(Columna(g, "GRUPO").back(), "sA");
  EXPECT_EQ(Columna(g, "CUAD1").back(), "s" + std::string(200, '.'));

  const ReaderView a = Lee("asig.dbf");
  const auto n = Columna(a, "N"), asig = Columna(a, "ASIG"), grup = Columna(a, "GRUP"), ids = Columna(a, "ID");
  ASSERT_EQ(n.size(), 122u);
  // The 120 lines written before used N 1 to 120 and slots 0 to 119, so the two new ones follow
  // with N 121 and 122 and IDs 120 and 121, in the order of the right list.
  EXPECT_EQ(std::vector<std::string>(n.end() - 2, n.end()), (std::vector<std::string>{"i121", "i122"}));
  EXPECT_EQ(std::vector<std::string>(asig.end() - 2, asig.end()), (std::vector<std::string>{"sMAT", "sLEN"}));
  EXPECT_EQ(std::vector<std::string>(grup.end() - 2, grup.end()), (std::vector<std::string>{"sTE1A", "sTE1A"}));
  EXPECT_EQ(std::vector<std::string>(ids.end() - 2, ids.end()), (std::vector<std::string>{"i120", "i121"}));

  // MAT came from the template, in slot 30: palette entry 7; N 1..n by ABREV.
  const ReaderView nom = Lee("Nomasg.dbf");
  const auto abrevs = Columna(nom, "ABREV");
  ASSERT_EQ(abrevs.size(), 31u);
  EXPECT_EQ(abrevs.back(), "sMAT");
  EXPECT_EQ(Columna(nom, "ID").back(), "i30");
  EXPECT_EQ(Columna(nom, "NOMBRE").back(), "sMatemáticas");
  EXPECT_EQ(Columna(nom, "POND").back(), "i2");
  EXPECT_EQ(Columna(nom, "COLORFONDO").back(), "s" + std::to_string(gPaleta[7]));
  EXPECT_EQ(Columna(nom, "ESTILOFOND").back(), "i4");
  EXPECT_EQ(Columna(nom, "COLORFUENT").back(), "s0");
  std::vector<std::pair<std::string, std::string>> porAbrev;
  for (std::size_t i = 0; i < abrevs.size(); ++i) porAbrev.emplace_back(abrevs[i], Columna(nom, "N")[i]);
  // File order is creation order, so pairs are sorted by abbreviation before N is checked. LEN
  // must have 1, MAT 2 although it was written last, and Z1 3.
  std::sort(porAbrev.begin(), porAbrev.end());
  for (std::size_t i = 0; i < porAbrev.size(); ++i) EXPECT_EQ(porAbrev[i].second, "i" + std::to_string(i + 1));

  // The next group, in the same opening, takes other slots; an empty list
  // still makes the group row.
  Escribe("EdGrupo", "B");
  Pulsa("SIzqTodo");
  Pulsa("BCrearGrupo");
  const ReaderView g2 = Lee("grup.DBF");
  EXPECT_EQ(Columna(g2, "ABREV").back(), "sTE1B");
  // N goes up by ten again, from 50 to 60, and slot 5 follows 4. With nothing on the right,
  // asig.dbf keeps its 122 rows.
  EXPECT_EQ(Columna(g2, "N").back(), "i60");
  EXPECT_EQ(Columna(g2, "ID").back(), "i5");
  EXPECT_EQ(Lee("asig.dbf").records.size(), 122u);
}

TEST_F(AnadirGrupoTest, SinHuecosNoSeEscribeNadaYSeDice) {
  // llena fills one part of the model just before the dialog opens. The tables stay empty, so a
  // row found afterwards could only come from a half-done creation.
  struct Caso {
    const char* nombre;
    std::function<void()> llena;
    const char* mensaje;
  };
  // The lines case leaves one slot free while the group needs two, for MAT and LEN. Room must be
  // counted for the whole group before writing, not found missing at the second line.
  const Caso casos[] = {
      {"grupos", [] { for (int i = 0; i < gMaxGrupos; ++i) gGrupos[i].ID = i; },
       "No queda sitio para otro grupo: no se ha creado nada."},
      {"líneas", [] { for (int i = 0; i < gMaxLineas - 1; ++i) DameLinea(i)->ID = i; },
       "No queda sitio para las líneas del grupo: no se ha creado nada."},
      {"nombres", [] { for (int i = 0; i < gMaxNomAsig; ++i) gNomAsig[i].ID = i; },
       "No queda sitio para los nombres de asignatura: no se ha creado nada."},
  };
  for (const Caso& c : casos) {
    // Empties what the previous case filled, so that a single limit is reached at a time and the
    // message can be matched to it.
    VaciaModelo();
    c.llena();
    ui.clear();
    Abre();
    Escribe("EdGrupo", "A");
    Pulsa("BCrearGrupo");
    ASSERT_EQ(ui.messages().size(), 1u) << c.nombre;
    EXPECT_EQ(database::test::utf8(ui.messages()[0].text), c.mensaje) << c.nombre;
    EXPECT_TRUE(Lee("grup.DBF").records.empty()) << c.nombre;
    EXPECT_TRUE(Lee("asig.dbf").records.empty()) << c.nombre;
    EXPECT_TRUE(Lee("Nomasg.dbf").records.empty()) << c.nombre;
    form.reset();
  }
}

TEST_F(AnadirGrupoTest, RecrearGuardaLasLineasQueQuedanYBorraLasQuitadas) {
  Grupo(2, "E1A", 10);
  Lineas({{7, "MAT", "E1A"}, {8, "LEN", "E1A"}, {9, "MAT", "E2A"}});
  {
    auto a = grupo_plantilla::TablaPropia(*datos, kAliasPalvex, "asig.dbf");
    ASSERT_TRUE(a->locate([](const auto& v) { return v.asInteger("ID") == 7; }));
    a->edit();
    // Classroom, activity, grid and preferences are filled in so that a re-creation which deleted
    // the line and wrote it anew would lose them and be noticed.
    a->field("AULA1").setString("LAB");
    a->field("ACTIV").setString("GUA");
    a->field("CUAD1").setString(std::string(200, 'p'));
    a->field("PREF").setString("D1");
    a->field("NHORAS").setString("2");
    a->post();
  }
  Abre();
  Escribe("EdAbrev", "E1A");
  ASSERT_EQ(Derecha(), (std::vector<std::string>{"LEN  ", "MAT 2 "}));
  // Row 0 is LEN because the list goes by abbreviation. Once it is out, MAT is the only row and
  // first() lands on it for the edit.
  datos->TablaAsigTemp.goToRow(0);
  Pulsa("SBIzq");  // LEN out
  Table& derecha = datos->TablaAsigTemp;
  derecha.first();
  derecha.edit();
  derecha.field("NHORAS").setString("5");
  derecha.post();
  SeleccionaOptativa(0);  // FRA in
  ASSERT_EQ(Izquierda().front(), "FRA Francés");
  Pulsa("SBDer");
  Pulsa("BCrearGrupo");
  EXPECT_TRUE(ui.messages().empty()) << Mensajes();

  const ReaderView a = Lee("asig.dbf");
  const auto ids = Columna(a, "ID");
  const auto asig = Columna(a, "ASIG");
  const auto grup = Columna(a, "GRUP");
  std::vector<std::string> e1a;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (grup[i] == "sE1A") e1a.push_back(ids[i] + asig[i]);
  }
  std::sort(e1a.begin(), e1a.end());
  // MAT keeps ID 7, LEN is gone, and FRA takes slot 0, the lowest free one, since only 7, 8 and 9
  // were in use.
  EXPECT_EQ(e1a, (std::vector<std::string>{"i0sFRA", "i7sMAT"}));
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] != "i7") continue;
    EXPECT_EQ(Columna(a, "AULA1")[i], "sLAB");
    EXPECT_EQ(Columna(a, "ACTIV")[i], "sGUA");
    EXPECT_EQ(Columna(a, "CUAD1")[i], "s" + std::string(200, 'p'));
    EXPECT_EQ(Columna(a, "PREF")[i], "sD1");
    // The hours come from the right list, so the edited 5 replaces the 2 while the other fields of
    // the line survive.
    EXPECT_EQ(Columna(a, "NHORAS")[i], "s5");
  }
  EXPECT_EQ(DameLinea(8)->ID, kVacio);
  EXPECT_EQ(DameLinea(7)->ID, 7);
  // Re-creating takes up the existing group row instead of adding a second E1A.
  EXPECT_EQ(Lee("grup.DBF").records.size(), 1u);
}

TEST_F(AnadirGrupoTest, QuitarUnGrupoNoDejaRastro) {
  Grupo(2, "E1A", 10);
  Grupo(3, "E1B", 20);
  Lineas({{7, "MAT", "E1A"}, {8, "LEN", "E1A"}, {9, "MAT", "E1B"}});
  TSesion* s = DameSesion(0);
  ASSERT_NE(s, nullptr);
  // The session refers to the group by slot number. If removal left the 2 here, a later group
  // placed in that slot would inherit the session.
  s->grupo = 2;
  gUltimaSesion = std::max(gUltimaSesion, 0);
  Abre();
  Table& grupos = form->TablaGrup2();
  ASSERT_TRUE(grupos.locate([](const auto& v) { return v.asString("ABREV") == "E1A"; }));
  // Deleting through the dialog's own table is enough: its lines, their slots and the session's
  // reference must go with the row, with no further call.
  ASSERT_TRUE(grupos.deleteRecord());
  EXPECT_TRUE(ui.messages().empty()) << Mensajes();
  EXPECT_EQ(Columna(Lee("grup.DBF"), "ABREV"), std::vector<std::string>{"sE1B"});
  EXPECT_EQ(Columna(Lee("asig.dbf"), "GRUP"), std::vector<std::string>{"sE1B"});
  EXPECT_EQ(gGrupos[2].ID, kVacio);
  EXPECT_EQ(gGrupos[3].ID, 3);
  EXPECT_EQ(DameLinea(7)->ID, kVacio);
  EXPECT_EQ(DameLinea(8)->ID, kVacio);
  // The neighbour group and its line stay in the model and in the files, which shows that the
  // removal is limited to the group deleted.
  EXPECT_EQ(DameLinea(9)->ID, 9);
  EXPECT_EQ(s->grupo, kVacio);
}

TEST_F(AnadirGrupoTest, ElGrupoProvisionalSeQuitaSoloCuandoSeCreaUnGrupo) {
  // A group in slot 0 with abbreviation "10" stands for the provisional one.
  Grupo(0, "10", 10);
  // Opening, or leaving without creating, keeps a new timetable's first group.
  Abre();
  EXPECT_EQ(Columna(Lee("grup.DBF"), "ABREV"), std::vector<std::string>{"s10"});
  Escribe("EdGrupo", "A");
  Pulsa("BCrearGrupo");
  EXPECT_TRUE(ui.messages().empty()) << Mensajes();
  EXPECT_EQ(Columna(Lee("grup.DBF"), "ABREV"), std::vector<std::string>{"sE1A"});
  // Slot 0 ends up empty, so the provisional group was still in place when E1A got its slot.
  EXPECT_EQ(gGrupos[0].ID, kVacio);
}

TEST_F(AnadirGrupoTest, SinPlantillaElDialogoNoSeAbre) {
  fs::remove_all(Plantillas() / "general");
  // The entry function reports the lack of a template and returns false without starting the
  // dialog, so the call comes back with no one to close a window.
  EXPECT_FALSE(AnadirGrupo(nullptr));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(database::test::utf8(ui.messages()[0].text),
            "No hay ninguna plantilla de currículo. Cree una en \"Configurar plantillas\".");
}

// Needs no fixture, as Abreviatura works on its four arguments alone. An empty part adds nothing:
// T, BAC, an empty course and B give TBB, and four empty parts give an empty text.
TEST(AbreviaturaGrupo, PrimerasLetrasDeLasPartesNoVacias) {
  struct Caso {
    const char *turno, *nivel, *curso, *grupo, *abrev;
  };
  const Caso casos[] = {
      {"", "ESO", "1", "A", "E1A"}, {"M", "ESO", "1", "A", "ME1A"}, {"", "", "", "", ""}, {"T", "BAC", "", "B", "TBB"}};
  for (const Caso& c : casos) EXPECT_EQ(grupo_plantilla::Abreviatura(c.turno, c.nivel, c.curso, c.grupo), c.abrev);
}

}  // namespace
