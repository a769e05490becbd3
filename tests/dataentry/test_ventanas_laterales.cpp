// The data frame's side windows, offscreen, over real working tables: the
// preferences window loaded from the row under the cursor and typed into,
// the colour picker from the subject-names page, the distribution window's
// flexible controls, and the preference summary page.

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <string>

#include "dialogs/datos/distribucion.h"
#include "dialogs/formcolor.h"
#include "dialogs/formdistriconex.h"
#include "dialogs/formpref.h"
#include "engine/cadenas.h"
#include "engine/condiciones.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "fixtures/escuelas.h"
#include "marco_soporte.h"
#include "shell/mainform.h"

namespace dataentry {
namespace {

using platform::dbase::Table;

// '.' is the code of a free cell. Both the typed grid and the conditions are emptied, since a
// condition left behind would still decide what a cell shows.
void Limpia(TEntidad& e) {
  std::memset(e.condiciones, 0, sizeof e.condiciones);
  std::fill(std::begin(e.cuadro), std::end(e.cuadro), '.');
}

// Moves the table's cursor to the row whose ABREV matches exactly. The side windows follow that
// cursor, so the tests use this to change what they show as well as to find a row. False means
// there was no such row.
bool Localiza(Table& t, const std::string& abrev) {
  return t.locate([&](const platform::dbase::RecordView& f) { return f.asString("ABREV") == abrev; });
}

// The conditions in their written form, so that a test can compare them with the macro text a
// planner would read.
std::string Condiciones(const TEntidad& e) {
  char texto[kLongTextoCondiciones];
  CondicionesATexto(e.condiciones, texto);
  return texto;
}

// SetUp fills the school in memory but does not make the frame. Each test first changes the global
// records it needs and then calls Crea, directly or through a helper, so that the frame starts
// from the changed data.
class VentanasLateralesTest : public MarcoDatosTest {
 protected:
  void SetUp() override {
    MarcoDatosTest::SetUp();
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    gMacrosPref = 1;
  }

  // Null when the window does not exist or is of another class; tests check it before the first
  // use where that matters.
  TFormPref* Pref() { return qobject_cast<TFormPref*>(FormPref.data()); }
  template <typename W>
  W* En(QPointer<QWidget>& ventana, const char* nombre) {
    // Null in two cases: the window is gone, or it has no descendant with both this name and the
    // type W.
    return ventana ? ventana->findChild<W*>(QString::fromLatin1(nombre)) : nullptr;
  }

  // The first teacher, without conditions, under the cursor of Profes.
  TEntidad& MuestraProfesorLibre() {
    // A reference to the record in memory, not to a table row. Tests read p.cuadro after typing to
    // see what the window wrote there. It is emptied before Crea so that the window loads a free
    // grid.
    TEntidad& p = gProfes[0];
    Limpia(p);
    Crea();
    Pulsa(TMarcoDatos::kProfes);
    EXPECT_TRUE(Localiza(datos->TablaProf, std::string(TextoCampo(p.ABREV))));
    return p;
  }

  // The planner puts the cursor on a cell of a preferences grid and types.
  void Teclea(const char* rejilla, int fila, int columna, Qt::Key tecla) {
    auto* t = En<QTableView>(FormPref, rejilla);
    // A failed ASSERT here leaves Teclea but not the test that called it, which goes on to its own
    // checks.
    ASSERT_NE(t, nullptr) << rejilla;
    // The key acts on the current cell, so the cursor has to be placed before typing.
    t->setCurrentIndex(t->model()->index(fila, columna));
    QTest::keyClick(t, tecla);
  }
};

// Follows typed keys from the preferences grid to the teacher's record in memory, first through
// the grid itself and then through the cell editor.
TEST_F(VentanasLateralesTest, LasTeclasDeUnProfesorLleganASuRegistro) {
  TEntidad& p = MuestraProfesorLibre();
  const std::string abrev(TextoCampo(p.ABREV));
  ASSERT_NE(Pref(), nullptr);
  EXPECT_TRUE(Pref()->isVisible());
  EXPECT_TRUE(En<QWidget>(FormPref, "Draw3DProf2")->isVisible());
  EXPECT_FALSE(En<QWidget>(FormPref, "Draw3DAsig2")->isVisible());
  EXPECT_NE(En<QLabel>(FormPref, "LProf")->text().toStdString().find(abrev), std::string::npos);

  // Whole hours: one typed key writes both halves of the hour.
  struct Caso {
    int fila, columna;
    Qt::Key tecla;
    char codigo;
  } casos[] = {
      {0, 0, Qt::Key_Space, 'p'},  // Space cycles and the cursor stays
      {0, 0, Qt::Key_Space, 'x'},
      {1, 2, Qt::Key_X, 'x'},      // upper case becomes lower
      {2, 4, Qt::Key_Q, '.'},      // not a code: free
      {3, 0, Qt::Key_O, 'o'},
  };
  // The cases share one record and run in order. The first two hit the same cell: Space takes it
  // from '.' to 'p', and the second Space from 'p' to 'x'. Swapping or removing one changes what
  // the other must expect.
  for (const Caso& c : casos) {
    Teclea("gridPrefProf", c.fila, c.columna, c.tecla);
    // IndiceCelda gives the first half of the hour; the second half is the next position of
    // cuadro.
    const int i = IndiceCelda(c.fila, c.columna);
    EXPECT_EQ(p.cuadro[i], c.codigo) << c.fila << ',' << c.columna;
    EXPECT_EQ(p.cuadro[i + 1], c.codigo) << "second half of " << c.fila << ',' << c.columna;
  }
  // This cell has not been touched yet, so '.' shows that the 9 was not stored.
  Teclea("gridPrefProf", 4, 0, Qt::Key_9);
  EXPECT_EQ(p.cuadro[IndiceCelda(4, 0)], '.') << "digits are room codes";

  // F2 opens the cell's editor; a key typed there follows the same rules.
  auto* t = En<QTableView>(FormPref, "gridPrefProf");
  t->setCurrentIndex(t->model()->index(5, 2));
  QTest::keyClick(t, Qt::Key_F2);
  auto* editor = t->findChild<QLineEdit*>("OvcTCSimpleFieldProf");
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Z);
  EXPECT_EQ(p.cuadro[IndiceCelda(5, 2)], 'z');
  // A widget closed with deleteLater goes away when an event loop handles its deferred delete, and
  // the test does not return to one. The events are delivered by hand, or findChild could still
  // find the closed editor. The pointer editor must not be used after this.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(t->findChild<QLineEdit*>("OvcTCSimpleFieldProf"), nullptr) << "the editor closes";
}

// The macro text is written to the record's conditions and shown again in its normal form. From
// then on it takes precedence over keys typed in the cells it covers.
TEST_F(VentanasLateralesTest, LaMacroDeUnProfesorGanaYSeNormaliza) {
  TEntidad& p = MuestraProfesorLibre();
  auto* macro = En<QPlainTextEdit>(FormPref, "EditPrefProf");
  ASSERT_NE(macro, nullptr);
  // The test calls EditPrefExit itself instead of moving the focus, so it also sets by hand which
  // panel is active.
  Pref()->datos.PanelActivo = kPanelProf;
  macro->setPlainText(QStringLiteral("Lx(1,3),Alt"));
  Pref()->EditPrefExit();
  // "Lx(1,3),Alt" loses its last part: the record and the edit box both end with "Lx(1,3)".
  EXPECT_EQ(Condiciones(p), "Lx(1,3)");
  EXPECT_EQ(macro->toPlainText(), QStringLiteral("Lx(1,3)"));
  // The sign has to land at the end of the text for the endsWith check below.
  macro->moveCursor(QTextCursor::End);
  QTest::keyClick(macro, '"');
  EXPECT_TRUE(macro->toPlainText().endsWith(QChar(0xBD))) << "a typed double quote is the half-hour sign";
  // A cell the macro covers (Monday, hour 2) keeps the macro's code.
  Teclea("gridPrefProf", 1, 0, Qt::Key_A);
  // The stored grid and the shown grid differ here. Row 1 is hour 2, inside the hours 1 to 3 of
  // "Lx(1,3)", so cuadro keeps '.' while the model shows the macro's 'x'.
  EXPECT_EQ(p.cuadro[IndiceCelda(1, 0)], '.');
  auto* t = En<QTableView>(FormPref, "gridPrefProf");
  EXPECT_EQ(t->model()->index(1, 0).data().toString(), QStringLiteral("x"));
}

// With alternative rooms a line has several room fields, and the window must show the room of the
// field the cursor is on. On a column that is not a room, such as ASIG, it shows the room of
// AULA0.
TEST_F(VentanasLateralesTest, ConAulasAlternativasLaAulaEsLaDelCampoDelCursor) {
  gAulasAlter = 1;
  TLineaAsig& l = *DameLinea(0);
  // a2 is named after the field it goes to, AULA2; the room itself is the second of the school.
  const std::string a0(TextoCampo(gAulas[0].ABREV)), a2(TextoCampo(gAulas[1].ABREV));
  CopiaTexto(l.AULA[0], a0);
  CopiaTexto(l.AULA[2], a2);
  Crea();
  Pulsa(TMarcoDatos::kAsig);
  wwDBGrid& rejilla = Rejilla("DBGridAsig");
  ASSERT_TRUE(datos->TablaAsig.locate([&](const auto& f) { return f.asInteger("ID") == 0; }));
  const int fila = datos->TablaAsig.currentRow();
  // AULA2 comes first on purpose: moving on to ASIG then shows that the room goes back to a0 and
  // does not stay at the last one seen.
  for (auto [campo, aula] : {std::pair{"AULA2", a2}, std::pair{"ASIG", a0}, std::pair{"AULA0", a0}}) {
    const int columna = rejilla.tableModel()->columnOf(campo);
    ASSERT_GE(columna, 0) << campo;
    rejilla.setCurrentIndex(rejilla.model()->index(fila, columna));
    EXPECT_EQ(std::string(Pref()->datos.AbrevAula), aula) << campo;
    EXPECT_EQ(std::string(Pref()->datos.AbrevAsig), TextoCampo(l.ASIG));
  }
}

// The row "*" keeps the window alive but hidden, and its edit controls disabled. Moving to an
// ordinary teacher brings both back.
TEST_F(VentanasLateralesTest, ElProfesorAsteriscoOcultaLaVentanaYSusControles) {
  // Set before Crea, so that the frame is made with the "*" teacher among its rows.
  gProfIndet = 1;
  Crea();
  Pulsa(TMarcoDatos::kProfes);
  ASSERT_TRUE(Localiza(datos->TablaProf, "*"));
  ASSERT_NE(Pref(), nullptr);
  EXPECT_FALSE(Pref()->isVisible());
  for (const char* nombre : {"wwDBEditAbrevProf", "wwDBEditNumProf", "wwDBEditNomProf", "wwDBEditMaxHProf",
                             "wwDBEditMinHProf", "wwDBLookupDepartProf"})
    EXPECT_FALSE(marco_->findChild<QWidget*>(nombre)->isEnabled()) << nombre;
  ASSERT_TRUE(Localiza(datos->TablaProf, std::string(TextoCampo(gProfes[0].ABREV))));
  EXPECT_TRUE(Pref()->isVisible());
  EXPECT_TRUE(marco_->findChild<QWidget*>("wwDBEditNomProf")->isEnabled());
}

// The picker run by the subject colour window's button; hacer acts on it
// once it shows, then closes it with OK or Cancelar.
void ConElSelector(const std::function<void(TFormColor&)>& hacer, const char* boton) {
  // The picker holds the click that opens it until it closes, so this must be queued before that
  // click and runs inside the picker's own event loop. hacer and boton are captured by value
  // because ConElSelector has returned by then, and a reference to its parameter would dangle.
  QTimer::singleShot(0, [hacer, boton] {
    ASSERT_NE(FormColor.data(), nullptr);
    hacer(*FormColor);
    // Closing the picker here is what lets the caller's click() return.
    FormColor->findChild<QPushButton*>(QString::fromLatin1(boton))->click();
  });
}

void DobleClic(QListWidget* lista, int fila) {
  // visualItemRect gives viewport coordinates, so the mouse events go to the viewport and not to
  // the list itself.
  QListWidgetItem* elemento = lista->item(fila);
  const QPoint centro = lista->visualItemRect(elemento).center();
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, centro);
  QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, centro);
}

// Runs the picker twice over the same row: first closed with Cancelar, which must leave the row
// alone, then with OK, whose colours are followed to the row, the file on disk and the memory.
TEST_F(VentanasLateralesTest, ElSelectorDeColorSoloTomaLoElegido) {
  Crea();
  Pulsa(TMarcoDatos::kNomAsg);
  ASSERT_NE(FormColorNomAsg.data(), nullptr);
  EXPECT_TRUE(FormColorNomAsg->isVisible());
  Table& nomasg = datos->TablaNomAsg;
  nomasg.first();
  const std::string abrev = nomasg.record().asString("ABREV");
  const int id = nomasg.record().asInteger("ID");
  auto boton = En<QPushButton>(FormColorNomAsg, "BColorAsig");

  // Single clicks change nothing; "Otros Colores" then Cancelar leaves the row.
  const std::string fondoAntes = nomasg.record().asString("COLORFONDO");
  ConElSelector(
      [](TFormColor& f) {
        auto* lista = f.findChild<QListWidget*>("fcColorListFondo");
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(3)).center());
        EXPECT_NE(f.ColorFondo, ColorDeLista(3));
        // A second modal dialog inside the first. As before, the timer has to be queued before the
        // click on "BOtrosColores", which does not return until the colour dialog is closed.
        QTimer::singleShot(0, [] {
          auto* dialogo = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
          ASSERT_NE(dialogo, nullptr);
          dialogo->setCurrentColor(QColor(10, 20, 30));
          dialogo->accept();
        });
        f.findChild<QPushButton*>("BOtrosColores")->click();
        // Colours are kept with blue in the high byte and red in the low one: red 10, green 20,
        // blue 30 gives 1E 14 0A.
        EXPECT_EQ(f.ColorFondo, 0x1E140A);
      },
      "BCancelar");
  boton->click();
  EXPECT_EQ(nomasg.record().asString("COLORFONDO"), fondoAntes);

  // A double click takes the colour; the style stores its index.
  ConElSelector(
      [](TFormColor& f) {
        DobleClic(f.findChild<QListWidget*>("fcColorListFondo"), 3);
        DobleClic(f.findChild<QListWidget*>("fcColorListLetra"), 1);
        auto* estilo = f.findChild<QComboBox*>("ComboBoxEstilo");
        estilo->setCurrentIndex(6);
        // setCurrentIndex from code does not emit activated, which Qt keeps for a choice made by
        // the user, so the test emits it.
        emit estilo->activated(6);
      },
      "BOK");
  boton->click();
  // Found again by abbreviation, so the checks do not depend on where the cursor is after the
  // picker.
  ASSERT_TRUE(Localiza(nomasg, abrev));
  EXPECT_EQ(nomasg.record().asInteger("COLORFONDO"), ColorDeLista(3));
  EXPECT_EQ(nomasg.record().asInteger("ESTILOFOND"), 6);
  EXPECT_EQ(nomasg.record().asInteger("COLORFUENT"), 0);

  // The next step reads the file with another reader, so pending writes must reach the disk first.
  nomasg.flushBuffers();
  const auto r = database::test::readWithDbfread(dir / "Nomasg.dbf");
  bool visto = false;
  for (const auto& fila : r.records) {
    // The reader marks each value with its type: "s" for text, "i" for an integer. The colour is a
    // number stored as text, hence the "s" before it below.
    const auto pos = std::find(fila.begin(), fila.end(), "s" + abrev);
    if (pos == fila.end()) continue;
    visto = true;
    EXPECT_NE(std::find(fila.begin(), fila.end(), "s" + std::to_string(ColorDeLista(3))), fila.end());
  }
  EXPECT_TRUE(visto);
  // The subject's record in memory is checked after this copy from the tables; id was read from
  // the row earlier and is its position in gNomAsig.
  marco_->TablasAMemoria();
  EXPECT_EQ(gNomAsig[id].COLORFONDO, ColorDeLista(3));
  EXPECT_EQ(gNomAsig[id].ESTILOFOND, 6);
  EXPECT_EQ(gNomAsig[id].COLORFUENT, 0);
}

// Two lines of the small school make flexible connection kFlexible; rows of
// conex.dbf for it and for one normal connection of the school.
constexpr int kFlexible = 40;

class ConexionesTest : public VentanasLateralesTest {
 protected:
  // The frame made over them; returns the normal connection.
  int PreparaConexiones() {
    for (int i : {0, 1}) {
      TLineaAsig& l = *DameLinea(i);
      l.NCON = kVacio;
      l.NCONFLEX = kFlexible;
      l.NIVELCON = static_cast<std::int16_t>(i + 1);
      CopiaTexto(l.SESICON, "1");
    }
    int normal = kVacio;
    // Starts at 2 because the first two lines have just lost their NCON. The result stays kVacio
    // if no other line has a connection, so a test that needs the normal one must check it.
    for (int i = 2; i < gNumLineas && normal == kVacio; ++i)
      if (DameLinea(i)->NCON != kVacio) normal = DameLinea(i)->NCON;
    Crea();
    Table& conex = datos->TablaConex;
    if (!conex.active()) conex.open();
    // The order counts: the normal connection is the first record of the file and kFlexible the
    // second, and the colour test reads them by position.
    for (int n : {normal, kFlexible}) {
      conex.append();
      conex.field("ABREV").setString(std::to_string(n));
      conex.post();
    }
    return normal;
  }
};

TEST_F(ConexionesTest, SoloUnaConexionFlexibleMuestraSusControles) {
  const int normal = PreparaConexiones();
  ASSERT_NE(normal, kVacio);
  Table& conex = datos->TablaConex;
  Pulsa(TMarcoDatos::kConex);
  auto* lflex = marco_->findChild<QLabel*>("LFlex");
  // The flexible connection goes first, so that the normal one has controls and a label to take
  // away.
  for (auto [n, flexible] : {std::pair{kFlexible, true}, std::pair{normal, false}}) {
    ASSERT_TRUE(Localiza(conex, std::to_string(n)));
    ASSERT_NE(FormDistriConex.data(), nullptr);
    EXPECT_EQ(lflex->text(), flexible ? QStringLiteral("Flexible") : QString()) << n;
    for (const char* nombre : {"BOtra", "BOtra2", "CBFijarConex"})
      EXPECT_EQ(En<QWidget>(FormDistriConex, nombre)->isVisible(), flexible) << nombre << ' ' << n;
    EXPECT_TRUE(En<QWidget>(FormDistriConex, "DGConex")->isVisible()) << n;
  }
  // A connection row naming no connection shows no distribution.
  ASSERT_TRUE(conex.append());
  conex.field("ABREV").setString("abc");
  ASSERT_TRUE(conex.post());
  EXPECT_FALSE(En<QWidget>(FormDistriConex, "DGConex")->isVisible());
  EXPECT_EQ(lflex->text(), QString());
}

TEST_F(VentanasLateralesTest, ElResumenCuentaLosProfesoresDelPatron) {
  const char* nombres[] = {"JUAN", "JOSE", "ANA"};
  for (int i = 0; i < 3; ++i) {
    Limpia(gProfes[i]);
    CopiaTexto(gProfes[i].ABREV, nombres[i]);
  }
  // The other teachers get names with Z, so the pattern "J*" picks just JUAN and JOSE, whatever
  // preferences the rest have.
  for (int i = 3; i < gNumProfes; ++i) CopiaTexto(gProfes[i].ABREV, "Z" + std::to_string(i));
  gProfes[0].cuadro[0] = gProfes[0].cuadro[1] = 'x';  // JUAN: Monday, hour 1
  gProfes[2].cuadro[0] = gProfes[2].cuadro[1] = 'z';  // ANA does not count
  Crea();
  Pulsa(TMarcoDatos::kResPref);
  QWidget* pagina = marco_->findChild<QWidget*>("TabResPref");
  pagina->findChild<QComboBox*>("wwDBLookupComboDlgProfes1")->setCurrentText(QStringLiteral("J*"));
  pagina->findChild<QPushButton*>("BPrefProf")->click();
  auto* rejilla = pagina->findChild<QTableWidget*>("SGResPref");
  // One column for the hour names and two halves for each day: Monday is columns 1 and 2, and
  // Tuesday starts at 3. Three rows stand above the first hour, so hour 1 is row 3.
  ASSERT_EQ(rejilla->columnCount(), 2 * gNumDias + 1);
  ASSERT_EQ(rejilla->rowCount(), gHorasDia + 3);
  // Free teachers, then those with 'x'. On Monday at hour 1 JOSE is free and JUAN is not, "1/1";
  // on Tuesday both are free, "2/0".
  EXPECT_EQ(rejilla->item(3, 1)->text(), QStringLiteral("1/1"));
  EXPECT_EQ(rejilla->item(3, 3)->text(), QStringLiteral("2/0"));
  EXPECT_EQ(rejilla->item(1, 0)->text(), QStringLiteral("Hora"));
  EXPECT_EQ(rejilla->item(4, 0)->text(), QStringLiteral(" 2"));
  // Whole hours: one column per day.
  EXPECT_TRUE(rejilla->isColumnHidden(2));
  EXPECT_FALSE(rejilla->isColumnHidden(1));
}

// The day headings of the summary, in whole hours (one column a day): each
// shows the form of its name its column holds, whole when it fits, never
// cut by the grid with "…"; a long name of two words its first word or its
// first three letters.
TEST_F(VentanasLateralesTest, LosDiasDelResumenCabenEnSuColumna) {
  // The day names are global and outlive the test. The destructor puts the old name back even when
  // an ASSERT leaves early. The copy is taken here, before the name is overwritten.
  struct Devuelve {
    std::string nombre = gNombresDias[2];
    ~Devuelve() { CopiaTexto(gNombresDias[2], nombre); }
  } devuelve;
  CopiaTexto(gNombresDias[2], "MIERCOLES POR LA TARDE");
  Crea();
  Pulsa(TMarcoDatos::kResPref);
  QWidget* pagina = marco_->findChild<QWidget*>("TabResPref");
  pagina->findChild<QPushButton*>("BPrefProf")->click();
  auto* rejilla = pagina->findChild<QTableWidget*>("SGResPref");
  ASSERT_FALSE(gMediasHoras);
  const QFontMetrics medida(rejilla->font());
  // The margin Qt's common style leaves on both sides of an item's text. Without taking it off, a
  // heading could pass the check and still be cut.
  const int margenes = 2 * (rejilla->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, rejilla) + 1);
  for (int d = 0; d < gNumDias; ++d) {
    const QString nombre = QString::fromLatin1(gNombresDias[d]);
    // For a name of one word this is the whole name, so one that does not fit goes straight to its
    // first three letters.
    const QString palabra = nombre.section(QLatin1Char(' '), 0, 0);
    const int ancho = rejilla->columnWidth(2 * d + 1) - margenes;
    const QString mostrado = rejilla->item(0, 2 * d + 1)->text();
    SCOPED_TRACE(nombre.toStdString());
    EXPECT_EQ(rejilla->columnSpan(0, 2 * d + 1), 1);
    EXPECT_LE(medida.horizontalAdvance(mostrado), ancho);
    if (medida.horizontalAdvance(nombre) <= ancho)
      EXPECT_EQ(mostrado, nombre);
    else
      EXPECT_EQ(mostrado, medida.horizontalAdvance(palabra) <= ancho ? palabra : palabra.left(3));
  }
  // Day 2 is column 2 * 2 + 1 = 5. This proves that the loop did meet a name that had to be
  // shortened.
  EXPECT_NE(rejilla->item(0, 5)->text(), QStringLiteral("MIERCOLES POR LA TARDE")) << "too long for a column";
}

TEST_F(VentanasLateralesTest, ElResumenDeLineasCuentaCadaConexionUnaVez) {
  // Teachers, groups, rooms and lines are all left without preferences, so the second number of
  // the cell must be 0 and the first counts every object.
  for (int i = 0; i < gNumProfes; ++i) Limpia(gProfes[i]);
  for (int i = 0; i < gNumGrupos; ++i) Limpia(gGrupos[i]);
  for (int i = 0; i < gNumAulas; ++i) Limpia(gAulas[i]);
  int sueltas = 0;
  std::vector<int> conexiones;
  for (int i = 0; i < gNumLineas; ++i) {
    TLineaAsig& l = *DameLinea(i);
    if (l.ID == kVacio) continue;
    std::memset(l.condiciones, 0, sizeof l.condiciones);
    std::fill(std::begin(l.cuadro), std::end(l.cuadro), '.');
    // A line without connection counts by itself; lines that share one count together. Two loose
    // lines and three lines of the same connection make 2 + 1 = 3, shown as "3/0".
    if (l.NCON == kVacio)
      ++sueltas;
    else if (std::find(conexiones.begin(), conexiones.end(), l.NCON) == conexiones.end())
      conexiones.push_back(l.NCON);
  }
  // Without a connection in the school the test could not tell counting lines from counting
  // connections.
  ASSERT_FALSE(conexiones.empty());
  Crea();
  Pulsa(TMarcoDatos::kResPref);
  QWidget* pagina = marco_->findChild<QWidget*>("TabResPref");
  pagina->findChild<QPushButton*>("BPrefAsig")->click();
  auto* rejilla = pagina->findChild<QTableWidget*>("SGResPref");
  const int objetos = sueltas + static_cast<int>(conexiones.size());
  EXPECT_EQ(rejilla->item(3, 1)->text(), QStringLiteral("%1/0").arg(objetos));
}

TEST_F(ConexionesTest, ElColorDeUnaConexionVaASuFilaYASuMemoria) {
  PreparaConexiones();
  Pulsa(TMarcoDatos::kConex);
  Table& conex = datos->TablaConex;
  ASSERT_TRUE(Localiza(conex, std::to_string(kFlexible)));
  ConElSelector(
      [](TFormColor& f) {
        DobleClic(f.findChild<QListWidget*>("fcColorListFondo"), 10);
        auto* estilo = f.findChild<QComboBox*>("ComboBoxEstilo");
        estilo->setCurrentIndex(2);
        emit estilo->activated(2);
      },
      "BOK");
  En<QPushButton>(FormDistriConex, "BColorConex")->click();
  EXPECT_EQ(conex.record().asInteger("COLORFONDO"), ColorDeLista(10));
  EXPECT_EQ(conex.record().asInteger("ESTILOFOND"), 2);
  // Unlike the subject's colour, this one is in memory as soon as the picker closes, with no
  // TablasAMemoria in between.
  EXPECT_EQ(gConexiones[kFlexible].COLORFONDO, ColorDeLista(10));
  EXPECT_EQ(gConexiones[kFlexible].ESTILOFOND, 2);
  conex.flushBuffers();
  const auto r = database::test::readWithDbfread(dir / "Conex.dbf");
  ASSERT_EQ(r.records.size(), 2u);
  // The second record is kFlexible, appended last. Its colour is stored as text and its style as
  // an integer.
  EXPECT_EQ(r.records[1], (std::vector<std::string>{"s" + std::to_string(kFlexible), "s0",
                                                    "s" + std::to_string(ColorDeLista(10)), "i2"}));
}

// The matrix column where a line sits on a level.
int ColumnaDe(int n, int fila, int linea) {
  // fila counts levels from 0, so a line with NIVELCON 2 is looked for in row 1. The result is -1
  // when the line is not on that level.
  for (int k = 0; k < gConexiones[n].columnas; ++k)
    if (DameCeldaConex(n, fila, k)->linea == linea) return k;
  return -1;
}

TEST_F(ConexionesTest, UnBloqueArrastradoConElRatonCaeEnLaPrimeraColumnaLibre) {
  PreparaConexiones();
  Pulsa(TMarcoDatos::kConex);
  Table& conex = datos->TablaConex;
  ASSERT_TRUE(Localiza(conex, std::to_string(kFlexible)));
  auto* rejilla = En<QTableView>(FormDistriConex, "DGConex");
  ASSERT_NE(rejilla, nullptr);
  rejilla->resize(600, 200);
  const int desde = ColumnaDe(kFlexible, 1, 1);  // line 1 on the second level
  ASSERT_GE(desde, 0);
  // The grid has headings around the matrix: matrix column k is grid column k + 1, and the second
  // level is grid row 3.
  const QPoint origen = rejilla->visualRect(rejilla->model()->index(3, desde + 1)).center();
  // Dropped left of the first column: nothing moves.
  QTest::mousePress(rejilla->viewport(), Qt::LeftButton, {}, origen);
  QTest::mouseRelease(rejilla->viewport(), Qt::LeftButton, {}, QPoint(2, origen.y()));
  EXPECT_EQ(ColumnaDe(kFlexible, 1, 1), desde);
  // Dropped right of the last grid column: into the first free one.
  const int usadas = gColumnasUsadas;
  const int ultima = rejilla->model()->columnCount() - 1;
  // Five pixels past the right edge of the last column, where the viewport has no cell under the
  // mouse.
  const QPoint fuera(rejilla->columnViewportPosition(ultima) + rejilla->columnWidth(ultima) + 5, origen.y());
  QTest::mousePress(rejilla->viewport(), Qt::LeftButton, {}, origen);
  QTest::mouseRelease(rejilla->viewport(), Qt::LeftButton, {}, fuera);
  EXPECT_EQ(ColumnaDe(kFlexible, 1, 1), usadas);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the drag cursor goes with the drop";
}

}  // namespace
}  // namespace dataentry
