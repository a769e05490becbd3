// The modal session editor over a real solution frame of Palvex, offscreen,
// on the small example school placed whole: opened from a grid cell and from
// a session list, on placed and unplaced sessions of plain lines and of
// connections; its controls are found by objectName and the independent
// checker runs after every change.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "database/datamod.h"
#include "engine/anillos.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "engine/textoslibres.h"
#include "fixtures/verificador.h"
#include "marco_escuela.h"
#include "platform/widgets/wwdbgrid.h"
#include "solutions/combo_lista.h"
#include "solutions/dgconex.h"
#include "solutions/editarsesion.h"
#include "solutions/marcosoluc.h"
#include "solutions/pintura.h"

namespace {

using platform::widgets::wwDBGrid;

// The tests share one pattern: Sesion picks a ring from the global model, QuitaAnillo takes it off
// the timetable where an unplaced one is needed, Abre opens the editor on it, the test works the
// controls, and Comprueba or Estado judges the model afterwards. The model lives in globals such
// as gSesiones and gLineas, so a test reads the effect of the editor there and not from a return
// value.
class EditarSesionTest : public MarcoColocadoTest {
 protected:
  EditarSesionTest() : MarcoColocadoTest({1200, 1000}) {}

  // The lookup goes by objectName and type W through the whole widget tree, so a test depends on
  // the control's name and class but not on which page or panel holds it. A name that is not found
  // is reported with its text.
  template <typename W>
  static W* Hijo(QWidget& editor, const char* nombre) {
    W* w = editor.findChild<W*>(QString::fromLatin1(nombre));
    EXPECT_NE(w, nullptr) << nombre;
    return w;
  }
  static QString Texto(QWidget& e, const char* etiqueta) { return Hijo<QLabel>(e, etiqueta)->text(); }
  // click() runs the button's slots before it returns; the events those slots post are delivered
  // by processEvents, so the caller can read labels, rows and globals straight away.
  static void Pulsa(QWidget& e, const char* boton) {
    Hijo<QPushButton>(e, boton)->click();
    QApplication::processEvents();
  }
  static wwDBLookupComboDlg& CajaDe(QWidget& e, const char* nombre) { return *Hijo<wwDBLookupComboDlg>(e, nombre); }
  // This is the table behind the grid, not a copy: moving its current row with goToRow is how a
  // test selects a line in the editor. The reference is good only while the editor exists.
  static platform::dbase::Table& Lineas(QWidget& e) { return Hijo<wwDBGrid>(e, "DBGridAsig")->tableModel()->table(); }

  // The editor shown (not modally) on the stored session s, from a cell of
  // the teacher view or from a list.
  std::unique_ptr<TFormEditarSesion1> Abre(int s, bool desdeCelda = true) {
    // The constructor receives only the frame, so the session travels through gSesionActual, which
    // has to be set before the editor is built. gTextoActual goes to -1, which is no index, so
    // that a free text selected earlier does not carry over.
    gSesionActual = s;
    gTextoActual = -1;
    auto editor = std::make_unique<TFormEditarSesion1>(&Marco());
    // The cell is day 1, slot 2, both counted from 0, whatever place the session itself has. The
    // free text test relies on these two numbers to work out where its text must land.
    if (desdeCelda) editor->FijaCelda(gProfes, gSesiones[s].profe, 1, 2);
    else editor->FijaSinCelda(gProfes, gSesiones[s].profe);
    editor->show();
    QApplication::processEvents();
    return editor;
  }

  // Violations of the kinds Prohibida and Relajable are dropped first; a single one of another
  // kind left in the list fails the test and is described in the message.
  static void Comprueba() {
    auto v = fixtures::VerificaHorario();
    std::erase_if(v, [](const fixtures::Violacion& x) {
      return x.falta == fixtures::Falta::Prohibida || x.falta == fixtures::Falta::Relajable;
    });
    EXPECT_TRUE(v.empty()) << fixtures::Describe(v);
  }

  // Every session's place and reassignments, to compare before and after.
  static std::vector<std::array<int, 5>> Estado() {
    // Entry i belongs to session i, so comparing two results with == compares session by session.
    // The other fields of a session, its flags for instance, are not covered.
    std::vector<std::array<int, 5>> e;
    for (int i = 0; i <= gUltimaSesion; ++i) {
      const TSesion& s = gSesiones[i];
      e.push_back({s.posicion, s.profeReasig, s.grupoReasig, s.aulaReasig, s.profeElegido});
    }
    return e;
  }

  // The first piece of a ring of `piezas` pieces, placed or not, of a plain
  // line (conexion false) or of a connection.
  static int Sesion(bool conexion, int piezas = 1) {
    // The lowest matching index wins, and -1 means there is none, which callers assert against.
    // The place is not looked at, so a test that needs a placed or an unplaced session must check
    // or arrange that itself. An NCON outside 1 to gMaxConexiones - 1 counts as a plain line.
    for (int s = 0; s <= gUltimaSesion; ++s) {
      const TSesion& x = gSesiones[s];
      const bool enConexion = x.NCON >= 1 && x.NCON < gMaxConexiones;
      if (x.linea >= 0 && x.linea < gMaxLineas && enConexion == conexion && x.segmentos == piezas &&
          x.desplSegmento == 0 && PrimeraSesionAnillo(s) == s)
        return s;
    }
    return -1;
  }

  static std::string Abrev(const TEntidad* array, int i) { return std::string(TextoCampo(array[i].ABREV)); }

  // Looks at the editor once it is the modal window, then closes it with
  // "&Cerrar"; true once it was seen.
  static void AlAbrirse(std::function<void(TFormEditarSesion1&)> mira, bool& visto) {
    // Call this before the action that opens the editor: that action does not return while the
    // modal editor is open, and only a timer running inside its event loop can reach it. visto is
    // held by reference and must outlive the timer.
    auto* reloj = new QTimer(qApp);
    reloj->setInterval(20);
    QObject::connect(reloj, &QTimer::timeout, [reloj, mira, &visto] {
      auto* e = qobject_cast<TFormEditarSesion1*>(QApplication::activeModalWidget());
      // Until the editor is the visible modal window, the tick does nothing and the next one, 20
      // ms later, tries again.
      if (!e || !e->isVisible()) return;
      // The timer stops before mira and Pulsa run, because Pulsa processes events and another tick
      // could otherwise enter here again. It is deleted later since this code is running from its
      // own signal.
      reloj->stop();
      reloj->deleteLater();
      visto = true;
      mira(*e);
      Pulsa(*e, "BCerrar");
    });
    reloj->start();
  }
};

TEST_F(EditarSesionTest, OnAPlacedSessionTheBoxesAreOffAndCerrarChangesNothing) {
  const int s = Sesion(false);
  ASSERT_GE(s, 0);
  ASSERT_GE(gSesiones[s].posicion, 0);
  auto e = Abre(s);
  EXPECT_EQ(e->windowTitle(), QStringLiteral("Editar"));
  EXPECT_EQ(e->objectName(), QStringLiteral("FormEditarSesion1"));
  EXPECT_EQ(Texto(*e, "labNomAsg").toStdString(), std::string(TextoCampo(gNomAsig[gSesiones[s].asig].ABREV)));
  EXPECT_EQ(Texto(*e, "labProf").toStdString(), Abrev(gProfes, gSesiones[s].profe));
  EXPECT_EQ(Texto(*e, "labGrup").toStdString(), Abrev(gGrupos, gSesiones[s].grupo));
  EXPECT_TRUE(Texto(*e, "labses").startsWith(QStringLiteral("Sesión actual - Duración : ")));
  for (const char* caja : {"wwDBLookupComboDlgProfesLib", "wwDBLookupComboDlgGruposLib", "wwDBLookupComboDlgAulasLib"})
    EXPECT_FALSE(CajaDe(*e, caja).isEnabled()) << caja;
  // The line alone, as its own row.
  platform::dbase::Table& lineas = Lineas(*e);
  EXPECT_EQ(lineas.recordCount(), 1);
  EXPECT_EQ(lineas.record().asInteger("ID"), gLineas[gSesiones[s].linea].ID);
  EXPECT_TRUE(e->PageControl->isTabEnabled(e->PageControl->indexOf(e->TabTextoLibre)));
  // A teacher typed into the disabled box anyway is not applied.
  int otro = (gSesiones[s].profe + 1) % gNumProfes;
  CajaDe(*e, "wwDBLookupComboDlgProfesLib").setTexto(QString::fromStdString(Abrev(gProfes, otro)));
  // Taken after the text is set, so the comparison below measures only what closing does.
  const auto antes = Estado();
  Pulsa(*e, "BCerrar");
  EXPECT_FALSE(e->isVisible());
  EXPECT_EQ(e->result(), QDialog::Rejected);
  EXPECT_EQ(Estado(), antes);
  Comprueba();
}

TEST_F(EditarSesionTest, OnAnUnplacedSessionOfAConnectionEveryLineIsListedAndItsOwnSelected) {
  const int s = Sesion(true);
  ASSERT_GE(s, 0);
  // The boxes for teacher, group and room are enabled only for an unplaced session, so the whole
  // ring comes off before the editor opens.
  QuitaAnillo(s);
  const int n = gSesiones[s].NCON;
  // The expected IDs come straight from gLineas, independently of the editor. More than one is
  // required, or listing only the session's own line would pass too.
  std::set<int> ids;
  for (int l = 0; l < gNumLineas; ++l)
    if (gLineas[l].NCON == n) ids.insert(gLineas[l].ID);
  ASSERT_GT(ids.size(), 1u);
  auto e = Abre(s);
  platform::dbase::Table& lineas = Lineas(*e);
  std::set<int> listadas;
  for (int r = 0; r < lineas.recordCount(); ++r) listadas.insert(lineas.recordAt(r).asInteger("ID"));
  EXPECT_EQ(listadas, ids);
  EXPECT_EQ(lineas.record().asInteger("ID"), gLineas[gSesiones[s].linea].ID);
  EXPECT_EQ(e->SesionEditor, s);
  for (const char* caja : {"wwDBLookupComboDlgProfesLib", "wwDBLookupComboDlgGruposLib", "wwDBLookupComboDlgAulasLib"})
    EXPECT_TRUE(CajaDe(*e, caja).isEnabled()) << caja;
  auto* conex = Hijo<TDGConex>(*e, "DGConex");
  EXPECT_TRUE(conex->isVisible());
  EXPECT_EQ(conex->Filas(), gConexiones[n].filas + 1);
  Comprueba();
}

TEST_F(EditarSesionTest, MovingInTheGridSelectsTheFirstMatchingSession) {
  const int s = Sesion(true);
  ASSERT_GE(s, 0);
  QuitaAnillo(s);
  auto e = Abre(s);
  platform::dbase::Table& lineas = Lineas(*e);
  ASSERT_GT(lineas.recordCount(), 1);
  for (int r = 0; r < lineas.recordCount(); ++r) {
    lineas.goToRow(r);
    QApplication::processEvents();
    const int id = lineas.record().asInteger("ID");
    // The whole ring is unplaced: the first session of that line is the one.
    int primera = -1;
    // The search stops at the first hit because primera < 0 is part of the loop condition. The
    // test linea >= 0 comes first, as linea is used as an index into gLineas.
    for (int i = 0; i <= gUltimaSesion && primera < 0; ++i)
      if (gSesiones[i].linea >= 0 && gLineas[gSesiones[i].linea].ID == id && gSesiones[i].posicion < 0) primera = i;
    SCOPED_TRACE(r);
    EXPECT_EQ(e->SesionEditor, primera);
    EXPECT_EQ(gSesionActual, primera);
    EXPECT_EQ(Texto(*e, "labGrup").toStdString(), lineas.record().asString("GRUP"));
  }
}

TEST_F(EditarSesionTest, OtraSesionWalksTheSimilarSessionsAndWrapsRound) {
  // A plain line with several sessions.
  int s = -1, cuantas = 0;
  // Each candidate's line is counted afresh, and the loop ends once a line has two or more
  // sessions, leaving s on its first one. Only pieces with desplSegmento 0 count, so a block of
  // two pieces plus a single one makes 2, not 3.
  for (int i = 0; i <= gUltimaSesion && cuantas < 2; ++i) {
    const TSesion& x = gSesiones[i];
    if (x.linea < 0 || x.linea >= gMaxLineas || x.NCON != kVacio || x.desplSegmento != 0) continue;
    cuantas = 0;
    for (int j = 0; j <= gUltimaSesion; ++j) cuantas += gSesiones[j].linea == x.linea && gSesiones[j].desplSegmento == 0;
    s = i;
  }
  ASSERT_GE(cuantas, 2);
  std::set<int> esperadas;
  for (int j = 0; j <= gUltimaSesion; ++j)
    if (gSesiones[j].linea == gSesiones[s].linea && gSesiones[j].desplSegmento == 0) esperadas.insert(j);
  auto e = Abre(s);
  std::set<int> vistas{e->SesionEditor};
  // The session shown on opening is already in vistas, so one press fewer than the count visits
  // the rest: with 3 sessions, two presses see them all and the third, below, returns to s.
  for (int k = 1; k < cuantas; ++k) {
    Pulsa(*e, "BOtraSesion");
    vistas.insert(e->SesionEditor);
    EXPECT_EQ(gSesionActual, e->SesionEditor);
  }
  EXPECT_EQ(vistas, esperadas);
  Pulsa(*e, "BOtraSesion");
  EXPECT_EQ(e->SesionEditor, s) << "past the last similar session it wraps round to the first";
  Comprueba();
}

TEST_F(EditarSesionTest, AnEmptyRoomBoxClearsTheRoomOfTheBlock) {
  const int s = Sesion(false, 2);
  ASSERT_GE(s, 0);
  QuitaAnillo(s);
  // The pieces of a ring are linked through siguiente; in a ring of two, the next piece is the
  // other one.
  const int otra = gSesiones[s].siguiente;
  ASSERT_NE(otra, s);
  const int aula = (gSesiones[s].aula + 1) % gNumAulas;
  // The room is written into both pieces before the editor opens, so that the box has something to
  // show and the clearing can be seen on each piece.
  gSesiones[s].aulaReasig = gSesiones[otra].aulaReasig = aula;
  auto e = Abre(s);
  EXPECT_EQ(CajaDe(*e, "wwDBLookupComboDlgAulasLib").texto().toStdString(), Abrev(gAulas, aula));
  CajaDe(*e, "wwDBLookupComboDlgAulasLib").setTexto({});
  Pulsa(*e, "BCerrar");
  EXPECT_EQ(gSesiones[s].aulaReasig, kVacio);
  EXPECT_EQ(gSesiones[otra].aulaReasig, kVacio) << "the other piece of the block, same teacher";
  Comprueba();
}

TEST_F(EditarSesionTest, ATeacherTypedForAnUnplacedSessionIsReassigned) {
  const int s = Sesion(false, 2);
  ASSERT_GE(s, 0);
  QuitaAnillo(s);
  const int otro = (gSesiones[s].profe + 1) % gNumProfes;
  auto e = Abre(s);
  CajaDe(*e, "wwDBLookupComboDlgProfesLib").setTexto(QString::fromStdString(Abrev(gProfes, otro)));
  Pulsa(*e, "BCerrar");
  EXPECT_EQ(gSesiones[s].profeReasig, otro);
  // Closing applies the new teacher but does not place the session.
  EXPECT_EQ(gSesiones[s].posicion, kSinPosicion);
  Comprueba();
}

TEST_F(EditarSesionTest, FlexibleColumnsFollowTheOption) {
  const int s = Sesion(false);
  ASSERT_GE(s, 0);
  for (const int flex : {0, 1}) {
    SCOPED_TRACE(flex);
    // The option is set before each editor is built, and every round builds a new one.
    gConexFlex = flex;
    auto e = Abre(s);
    auto* rejilla = Hijo<wwDBGrid>(*e, "DBGridAsig");
    for (const char* campo : {"NCONFLEX", "NIVELCON"}) {
      const int c = rejilla->tableModel()->columnOf(campo);
      // A column missing from the table model counts as hidden too; testing c < 0 first keeps a
      // negative index from reaching isColumnHidden.
      const bool oculta = c < 0 || rejilla->isColumnHidden(c);
      EXPECT_EQ(oculta, flex == 0) << campo;
    }
    EXPECT_FALSE(rejilla->isColumnHidden(rejilla->tableModel()->columnOf("ASIG")));
    e->close();
  }
  // The option is a global that outlives the test, so it is left at 0 for whatever runs next.
  gConexFlex = 0;
}

TEST_F(EditarSesionTest, FromAListTheTextPageIsDisabled) {
  const int s = Sesion(false);
  ASSERT_GE(s, 0);
  auto e = Abre(s, false);
  EXPECT_FALSE(e->PageControl->isTabEnabled(e->PageControl->indexOf(e->TabTextoLibre)));
  EXPECT_EQ(e->PageControl->currentWidget(), e->TabSesion);
  // Entries with a position of 0 or more are the texts in use; one more after pressing the button
  // would mean a text had been written.
  const int textos = [] {
    int n = 0;
    for (int t = 0; t < gMaxTextosLibres; ++t) n += gTextosLibres[t].posicion >= 0;
    return n;
  }();
  Pulsa(*e, "BOKTextos");
  int despues = 0;
  for (int t = 0; t < gMaxTextosLibres; ++t) despues += gTextosLibres[t].posicion >= 0;
  EXPECT_EQ(despues, textos) << "no cell was chosen: nothing is written at the week's first slot";
}

TEST_F(EditarSesionTest, FromACellTheTextGoesToThatCellInTheFrameShown) {
  const int s = Sesion(false);
  ASSERT_GE(s, 0);
  auto e = Abre(s);
  e->PageControl->setCurrentWidget(e->TabTextoLibre);
  CajaDe(*e, "wwDBLookupComboDlgTexto1").setTexto(QStringLiteral("Guardia"));
  Pulsa(*e, "BOKTextos");
  const int profe = gSesiones[s].profe;
  // A day has gHorasDia * 2 slots, so day 1, slot 2, the cell given in Abre, is 16 when gHorasDia
  // is 7: 1 * 14 + 2.
  const int q = 1 * gHorasDia * 2 + 2;
  const int t = BuscaTextoLibreEn(q, gProfes, profe);
  ASSERT_GE(t, 0);
  EXPECT_STREQ(gTextosLibres[t].lineas[0], "Guardia");
  EXPECT_EQ(gTextosLibres[t].profe, profe);
  EXPECT_EQ(MarcoTextoLibre(gTextosLibres[t]), gMarcoVisto);
  EXPECT_EQ(gTextoActual, t);
}

TEST_F(EditarSesionTest, TheGridsEditarOpensItOnTheCellsSession) {
  const int s = Sesion(false);
  ASSERT_GE(s, 0);
  const int posicion = gSesiones[s].posicion;
  ASSERT_GE(posicion, 0);
  Marco().LocalizaEntidad(EntidadSincro::Profe, Abrev(gProfes, gSesiones[s].profe));
  QApplication::processEvents();
  const TGeometriaRejilla& g = rejilla_->Geometria();
  const int porDia = gHorasDia * 2;
  // The position is split into day and slot, and the slot is turned into a grid step. With 14
  // slots a day, K = 1 and Paso = 2, position 31 is day 2, slot 3, which gives 3 and (3 - 1) / 2 +
  // 1 = 2.
  const QRect celda = RectCeldaRejilla(g, rejilla_->Ventana(), posicion / porDia + 1, (posicion % porDia - g.K) / g.Paso + 1);
  QTest::mouseClick(rejilla_->viewport(), Qt::LeftButton, {}, {celda.center().x(), celda.top() + celda.height() / 4});
  QApplication::processEvents();
  ASSERT_TRUE(Marco().CeldaSeleccionada().has_value());
  EXPECT_EQ(Marco().EntidadActual, gSesiones[s].profe);
  bool visto = false, rejillaApagada = false;
  AlAbrirse(
      [&](TFormEditarSesion1& e) {
        // Noted while the editor is open, because the grid is enabled again by the time trigger()
        // returns.
        rejillaApagada = !rejilla_->isEnabled();
        EXPECT_EQ(e.SesionEditor, s);
        EXPECT_EQ(Texto(e, "labProf").toStdString(), Abrev(gProfes, gSesiones[s].profe));
      },
      visto);
  QAction* editar = Marco().findChild<QAction*>(QStringLiteral("MEditar"));
  ASSERT_NE(editar, nullptr);
  Marco().PopupMenuSolPopup();
  ASSERT_TRUE(editar->isEnabled());
  // This returns only after the timer's callback has closed the editor, so visto and
  // rejillaApagada are settled on the next lines.
  editar->trigger();
  EXPECT_TRUE(visto);
  EXPECT_TRUE(rejillaApagada) << "the grid takes no clicks while the editor is open";
  EXPECT_TRUE(rejilla_->isEnabled());
  Comprueba();
}

TEST_F(EditarSesionTest, TheListsEditarOpensItWithoutTheTextPage) {
  auto* paginas = Marco().findChild<QTabWidget*>("PageControl");
  paginas->setCurrentWidget(paginas->findChild<QWidget*>("TabColocadas"));
  QApplication::processEvents();
  platform::dbase::Table& lista = datos_.TablaColocadas;
  ASSERT_GT(lista.recordCount(), 3);
  lista.goToRow(3);
  // In this table the field POSICION holds the index of the session, not its slot in the week: it
  // is used below as an index into gSesiones.
  const int s = lista.record().asInteger("POSICION");
  ASSERT_GE(s, 0);
  bool visto = false;
  AlAbrirse(
      [&](TFormEditarSesion1& e) {
        EXPECT_EQ(e.SesionEditor, s);
        EXPECT_FALSE(e.PageControl->isTabEnabled(e.PageControl->indexOf(e.TabTextoLibre)));
        EXPECT_EQ(Texto(e, "labGrup").toStdString(), Abrev(gGrupos, gSesiones[s].grupo));
      },
      visto);
  auto* menu = Marco().findChild<QMenu*>("PopupMenuOtrosInformes");
  ASSERT_NE(menu, nullptr);
  Marco().PopupMenuOtrosInformesPopup();
  QAction* editar = menu->findChild<QAction*>("MEditar1");
  ASSERT_NE(editar, nullptr);
  ASSERT_TRUE(editar->isEnabled());
  const auto antes = Estado();
  editar->trigger();
  EXPECT_TRUE(visto);
  EXPECT_EQ(gSesionActual, s) << "the row's session is copied after the editor closes";
  EXPECT_EQ(Estado(), antes);
  Comprueba();
}

TEST_F(EditarSesionTest, CerrarGivesAStarSessionATeacher) {
  const int s = Sesion(false);
  ASSERT_GE(s, 0);
  const int linea = gSesiones[s].linea;
  // Kept now, because the loop below overwrites profe in every session of the line, and the final
  // check needs the old value.
  const int profe = gSesiones[s].profe;
  // The line's teacher becomes '*', its allocation row naming that teacher.
  for (int i = 0; i <= gUltimaSesion; ++i)
    if (gSesiones[i].linea == linea && gSesiones[i].posicion >= 0) QuitaAnillo(i);
  // Row 0 is rewritten with this teacher as its only entry, so there is just one teacher the
  // editor can choose from it and the result is predictable.
  TAsigProf& fila = gAsigProf[0];
  for (int k = 0; k < kColumnasAsigProf; ++k) fila.IdProfes[k] = kVacio;
  fila.IdProfes[0] = profe;
  fila.NGR[0] = 1;
  fila.gruposUsados[0] = 0;
  // Row 0 must lie within the rows in use: a count of 0 becomes 1, while a larger one stays as it
  // is.
  gNumAsigProf = std::max(gNumAsigProf, 1);
  gLineas[linea].IdProfe = kIndeterminado;
  // Clearing the whole field first leaves no letters of the old abbreviation after the '*'.
  std::memset(gLineas[linea].PROF, 0, sizeof gLineas[linea].PROF);
  gLineas[linea].PROF[0] = '*';
  // The sessions must agree with their line: each loses its teacher, has none chosen yet and
  // points to allocation row 0.
  for (int i = 0; i <= gUltimaSesion; ++i) {
    TSesion& x = gSesiones[i];
    if (x.linea != linea) continue;
    x.profe = kIndeterminado;
    x.profeElegido = kVacio;
    x.filaAsigProf = 0;
  }
  auto e = Abre(s);
  Pulsa(*e, "BCerrar");
  EXPECT_EQ(gSesiones[s].profeElegido, profe) << "the '*' session leaves the editor with a teacher";
  EXPECT_EQ(gSesiones[s].profeReasig, kVacio);
  Comprueba();
}

}  // namespace
