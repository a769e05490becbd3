// The template editor offscreen, over templates written by the tests: the
// list and the one that opens, the making of a template and the names
// refused, the sort by a title, the courses and their subjects, the
// half-hour key and the colours, each read back with dbfread.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <optional>

#include "dialogs/formcolor.h"
#include "dialogs/marcoplanti.h"
#include "platform/widgets/wwdbedits.h"
#include "platform/widgets/wwdbgrid.h"
#include "platform/widgets/wwdbnavigator.h"
#include "platform/widgets/wwsearchdialog.h"
#include "soporte_plantillas.h"

namespace {

using namespace plantillas_prueba;
using platform::widgets::wwDBEdit;
using platform::widgets::wwDBGrid;
using platform::widgets::wwDBNavigator;
using platform::widgets::wwSearchDialog;

// Tests act on the editor, then usually destroy it with marco.reset before reading a file, so that
// what it writes on closing is included in the check.
class MarcoPlantiTest : public PlantillasTest {
 protected:
  // The editor goes first, while the tables still exist. PideNombre is static and outlives the
  // test, so it is put back or the next test would get this one's answer.
  void TearDown() override {
    marco.reset();
    TMarcoPlanti::PideNombre = pideOriginal;
    PlantillasTest::TearDown();
  }
  TMarcoPlanti& Abre() {
    marco = std::make_unique<TMarcoPlanti>(nullptr);
    QCoreApplication::processEvents();
    return *marco;
  }
  // The name box answers nombre.
  void Responde(const QString& nombre) {
    // Replaces the name box, which would otherwise wait for a user. The name is captured by value
    // because the function runs later, after Responde has returned, and it keeps giving the same
    // answer until replaced.
    TMarcoPlanti::PideNombre = [nombre](QWidget*, const QString& titulo) -> std::optional<QString> {
      EXPECT_EQ(titulo, QStringLiteral("Nombre"));
      return nombre;
    };
  }
  // Keeps the order shown in the combo, so comparisons also check where a new template is placed.
  QStringList Lista() const {
    QStringList items;
    auto* cb = marco->findChild<QComboBox*>("cbPlantillas");
    for (int i = 0; i < cb->count(); ++i) items << cb->itemText(i);
    return items;
  }
  std::vector<std::string> Carpetas() const {
    std::vector<std::string> c;
    for (const auto& d : fs::directory_iterator(Plantillas())) c.push_back(d.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted to make two snapshots
    // comparable.
    std::sort(c.begin(), c.end());
    return c;
  }

  std::unique_ptr<TMarcoPlanti> marco;
  // Taken when the fixture is built, before a test can call Responde, so it holds the real name
  // box.
  decltype(TMarcoPlanti::PideNombre) pideOriginal = TMarcoPlanti::PideNombre;
};

TEST_F(MarcoPlantiTest, CrearUnaPlantillaCopiaLosModelosYLaHaceActual) {
  Abre();
  Responde("ESO");
  En<QPushButton>(marco.get(), "BCrearPlantilla")->click();
  const fs::path eso = Plantillas() / "ESO";
  for (const char* archivo : {"NomAsgpl.dbf", "NivCurPl.dbf", "AsigCurPl.DBF"}) EXPECT_TRUE(fs::exists(eso / archivo));
  // The new template is added at the end of the open list, after "general", even though it would
  // sort before it.
  EXPECT_EQ(Lista(), QStringList({"general", "ESO"}));
  EXPECT_EQ(marco->findChild<QComboBox*>("cbPlantillas")->currentText(), "ESO");
  EXPECT_STREQ(gPlantillaActual, "ESO");
  EXPECT_EQ(datos->DatabasePlanti.Path(), eso);
  EXPECT_TRUE(datos->TablaNomAsgPl.active());
  // The editor shows its first page, so the current table is that of subjects.
  EXPECT_EQ(marco->TablaActual(), &datos->TablaNomAsgPl);

  // A subject typed into it survives a second creation, which copies
  // nothing and only selects the template.
  datos->NActual = 1;
  ASSERT_TRUE(datos->TablaNomAsgPl.insert());
  datos->TablaNomAsgPl.field("ABREV").setString("MAT");
  ASSERT_TRUE(datos->TablaNomAsgPl.post());
  // Leaves ESO before asking for it again, so that its return as the current template can only
  // come from the second creation.
  marco->findChild<QComboBox*>("cbPlantillas")->setCurrentText("general");
  marco->cbPlantillasChange();
  EXPECT_STREQ(gPlantillaActual, "general");
  // Responde still answers "ESO", a folder that now exists. Copying the models again would replace
  // the file and lose MAT.
  En<QPushButton>(marco.get(), "BCrearPlantilla")->click();
  EXPECT_EQ(Lista(), QStringList({"general", "ESO"}));
  EXPECT_STREQ(gPlantillaActual, "ESO");
  marco.reset();
  EXPECT_EQ(Columna(readWithDbfread(eso / "NomAsgpl.dbf"), "ABREV"), std::vector<std::string>{"sMAT"});
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(MarcoPlantiTest, LosNombresQueSalenDePlantillasOSonLargosSeRechazan) {
  struct Caso {
    QString nombre;
    const char* mensaje;
  };
  // "..\x" also begins with a dot but gets the message about slashes, so the separators are
  // checked before the first character. The 41 letters are one more than the limit.
  const Caso casos[] = {
      {"a/b", "El nombre de la plantilla no puede contener \"/\" ni \"\\\"."},
      {"..\\x", "El nombre de la plantilla no puede contener \"/\" ni \"\\\"."},
      {"..", "El nombre de la plantilla no puede empezar por un punto."},
      {".", "El nombre de la plantilla no puede empezar por un punto."},
      {".oculta", "El nombre de la plantilla no puede empezar por un punto."},
      {QString(41, 'x'), "El nombre de la plantilla no puede pasar de 40 caracteres."},
      {"a\tb", "El nombre de la plantilla no puede contener caracteres de control."},
  };
  Abre();
  // The list of folders before the first attempt; each refused name must leave it exactly the
  // same.
  const auto antes = Carpetas();
  for (const Caso& c : casos) {
    ui.clear();
    Responde(c.nombre);
    En<QPushButton>(marco.get(), "BCrearPlantilla")->click();
    ASSERT_EQ(ui.messages().size(), 1u) << c.nombre.toStdString();
    EXPECT_EQ(database::test::utf8(ui.messages()[0].text), c.mensaje) << c.nombre.toStdString();
    EXPECT_EQ(Carpetas(), antes) << c.nombre.toStdString();
    EXPECT_EQ(Lista(), QStringList({"general"}));
    // Still empty: opening the editor on the only template does not record it as the current one,
    // and a refused name does not either.
    EXPECT_STREQ(gPlantillaActual, "");
  }
  EXPECT_FALSE(fs::exists(dir / "a"));
  // Forty characters fit.
  ui.clear();
  // The limit itself is accepted, so a template of 40 letters is created and its name fits whole
  // in gPlantillaActual.
  Responde(QString(40, 'x'));
  En<QPushButton>(marco.get(), "BCrearPlantilla")->click();
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_STREQ(gPlantillaActual, std::string(40, 'x').c_str());
}

TEST_F(MarcoPlantiTest, SinPlantillaSoloSeOfreceCrearla) {
  fs::remove_all(Plantillas() / "general");
  // The path before opening is kept to check that, with no template to show, the editor leaves the
  // database where it was.
  const fs::path antes = datos->DatabasePlanti.Path();
  Abre();
  EXPECT_FALSE(marco->findChild<QComboBox*>("cbPlantillas")->isEnabled());
  EXPECT_FALSE(marco->findChild<QTabWidget*>("PageControl")->isEnabled());
  EXPECT_TRUE(En<QPushButton>(marco.get(), "BCrearPlantilla")->isEnabled());
  // The window is not shown, so isVisible would be false for every widget. isHidden tells whether
  // the label itself was hidden.
  EXPECT_FALSE(En<QLabel>(marco.get(), "LSinPlantilla")->isHidden());
  EXPECT_EQ(datos->DatabasePlanti.Path(), antes);
  EXPECT_FALSE(datos->TablaNomAsgPl.active());
  // With no template there is no current table, so callers of TablaActual must expect null.
  EXPECT_EQ(marco->TablaActual(), nullptr);

  Responde("FP");
  En<QPushButton>(marco.get(), "BCrearPlantilla")->click();
  // Creating the first template brings the same window to life: pages enabled, notice hidden and
  // tables open, without reopening the editor.
  EXPECT_TRUE(marco->findChild<QTabWidget*>("PageControl")->isEnabled());
  EXPECT_TRUE(En<QLabel>(marco.get(), "LSinPlantilla")->isHidden());
  EXPECT_EQ(datos->DatabasePlanti.Path(), Plantillas() / "FP");
  EXPECT_EQ(marco->TablaActual(), &datos->TablaNomAsgPl);
}

TEST_F(MarcoPlantiTest, UnaPlantillaActualBorradaAbreLaPrimera) {
  EscribePlantilla("Bach", {}, {}, {});
  // Names a template that has no folder. The editor falls back on the first of the list, which is
  // in alphabetical order when opened.
  std::strcpy(gPlantillaActual, "borrada");
  Abre();
  EXPECT_EQ(Lista(), QStringList({"Bach", "general"}));
  EXPECT_EQ(marco->findChild<QComboBox*>("cbPlantillas")->currentText(), "Bach");
  EXPECT_EQ(datos->DatabasePlanti.Path(), Plantillas() / "Bach");
  // The fallback is just for display: the recorded name is left alone until the user picks or
  // creates a template.
  EXPECT_STREQ(gPlantillaActual, "borrada");
  marco.reset();
  std::strcpy(gPlantillaActual, "general");
  Abre();
  // "general" is second in the list, so opening it shows that a valid recorded name wins over the
  // first position.
  EXPECT_EQ(datos->DatabasePlanti.Path(), Plantillas() / "general");
}

TEST_F(MarcoPlantiTest, ElTituloNombreReescribeNPorNombreYSePoneRojo) {
  EscribePlantilla("general", {{"MAT", "Matemáticas"}, {"ING", "Inglés"}, {"FIS", "Física"}}, {}, {});
  Abre();
  auto* rejilla = En<wwDBGrid>(marco.get(), "DBGridNomAsgPl");
  QColor color;
  rejilla->onTitleButtonClick("N");
  // The title of N does not count as a sort, so the key stays empty.
  EXPECT_EQ(marco->ClaveOrden(), "");
  rejilla->onTitleButtonClick("NOMBRE");
  // The key joins the table's file name and the field, which tells apart fields of the same name
  // in different tables.
  EXPECT_EQ(marco->ClaveOrden(), "NOMASGPL.DBFNOMBRE");
  rejilla->onCalcTitleColor("NOMBRE", color);
  EXPECT_EQ(color, QColor(Qt::red));
  rejilla->onCalcTitleColor("ABREV", color);
  EXPECT_EQ(color, QColor(Qt::black));
  // Sorting does not switch the index: it rewrites N in order of name, and the table goes on being
  // listed by N. FIS becomes 1, ING 2 and MAT 3.
  EXPECT_EQ(datos->TablaNomAsgPl.indexName(), "N");

  // A row inserted on the row with N 2 takes N 2; renumbering makes 1..n.
  datos->TablaNomAsgPl.goToRow(1);
  ASSERT_EQ(datos->TablaNomAsgPl.record().asString("ABREV"), "ING");
  // Called by hand after the cursor is moved through the table, so that the editor takes note of
  // the row on which the insertion is made.
  marco->DBGridPlCellChanged();
  marco->MInsertarClick();
  EXPECT_EQ(datos->TablaNomAsgPl.field("N").asInteger(), 2);
  datos->TablaNomAsgPl.field("ABREV").setString("ALE");
  datos->TablaNomAsgPl.field("NOMBRE").setString("Alemán");
  ASSERT_TRUE(datos->TablaNomAsgPl.post());
  // ALE and ING both hold N 2 at this point. The tie is settled with the inserted row first, and
  // MAT moves from 3 to 4.
  marco->RenumerarPl();
  marco.reset();
  const ReaderView v = readWithDbfread(Plantillas() / "general" / "NomAsgpl.dbf");
  // The file keeps the order in which rows were written, so ALE is last here although it is second
  // by N.
  EXPECT_EQ(Columna(v, "ABREV"), (std::vector<std::string>{"sMAT", "sING", "sFIS", "sALE"}));
  // Física 1, Inglés 2 (Alemán went before it), Matemáticas 4.
  EXPECT_EQ(Columna(v, "N"), (std::vector<std::string>{"i4", "i3", "i1", "i2"}));
}

TEST_F(MarcoPlantiTest, UnCursoSeFormaDeNivelYCursoYNoSeRepite) {
  Abre();
  auto* paginas = En<QTabWidget>(marco.get(), "PageControl");
  paginas->setCurrentIndex(1);
  // The current table follows the page, so commands that use it act on the courses' subjects once
  // this page is open.
  EXPECT_EQ(marco->TablaActual(), &datos->TablaAsigCurPl);
  auto* navegador = En<wwDBNavigator>(marco.get(), "wwDBNavigatorNivCur");
  const auto nuevoCurso = [&](const char* nivel, const char* curso) {
    navegador->button(wwDBNavigator::Button::Insert)->click();
    ASSERT_EQ(datos->TablaNivCurPl.state(), Table::State::Insert);
    auto* n = En<wwDBEdit>(marco.get(), "EditNivel");
    auto* c = En<wwDBEdit>(marco.get(), "EditCurso");
    QTest::keyClicks(n, nivel);
    QTest::keyClicks(c, curso);
    // Entering the subjects grid is what posts the course typed above it. The handler is called
    // directly, with no need for real focus changes.
    marco->DBGridAsigCurPlEnter();
  };
  nuevoCurso("1ESO", "A");
  EXPECT_EQ(datos->TablaNivCurPl.state(), Table::State::Browse);
  EXPECT_TRUE(ui.messages().empty());
  nuevoCurso("1ESO", "A");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Este curso ya existe.");
  // The repeated course is refused but not thrown away: the row stays in Insert for the user to
  // correct.
  EXPECT_EQ(datos->TablaNivCurPl.state(), Table::State::Insert);
  // Drops the refused row before the editor is destroyed, so the file check deals only with the
  // course that was accepted.
  datos->TablaNivCurPl.cancel();
  marco.reset();
  const ReaderView v = readWithDbfread(Plantillas() / "general" / "NivCurPl.dbf");
  EXPECT_EQ(Columna(v, "NIVCUR"), std::vector<std::string>{"s1ESOA"});
}

TEST_F(MarcoPlantiTest, LasComillasEntranMediaHora) {
  EscribePlantilla("general", {{"MAT", "Matemáticas"}}, {{"ESO", "1"}}, {{"ESO1", "MAT", "C", "3", "111"}});
  Abre();
  En<QTabWidget>(marco.get(), "PageControl")->setCurrentIndex(1);
  auto* rejilla = En<wwDBGrid>(marco.get(), "DBGridAsigCurPl");
  ASSERT_EQ(datos->TablaAsigCurPl.recordCount(), 1);
  marco->show();
  rejilla->setFocus();
  rejilla->setCurrentField("SESIONES");
  // The first key opens the cell's editor with that character in it; the quote must then be typed
  // into the editor, which is where it is replaced.
  QTest::keyClick(rejilla, Qt::Key_2, Qt::NoModifier);
  auto* editor = rejilla->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, '"');
  QTest::keyClick(editor, Qt::Key_Return);
  // Return closes the cell but the row may still be in edit; this posts it before the value is
  // read.
  datos->TablaAsigCurPl.checkBrowseMode();
  // The quote has become byte BD, the one-half sign in the Windows code page, so "2 and a half" is
  // stored in two characters.
  EXPECT_EQ(datos->TablaAsigCurPl.record().asString("SESIONES"), "2\xBD");
}

TEST_F(MarcoPlantiTest, TrasCambiarDePlantillaLosCursosBuscanYNombranEnLaNueva) {
  EscribePlantilla("general", {{"MAT", "Matemáticas"}}, {{"ESO", "1"}}, {{"ESO1", "MAT", "C", "4", "1111"}});
  // MAT is in both templates with different names. A lookup still tied to the old template would
  // show "Matemáticas" instead of "Matemáticas II".
  EscribePlantilla("Bach", {{"MAT", "Matemáticas II"}, {"FIL", "Filosofía"}}, {{"BAC", "1"}, {"BAC", "2"}},
                   {{"BAC1", "FIL", "C", "3", "111"}, {"BAC2", "MAT", "C", "4", "1111"}});
  std::strcpy(gPlantillaActual, "general");
  Abre();
  auto* cb = En<QComboBox>(marco.get(), "cbPlantillas");
  cb->setCurrentText("Bach");
  marco->cbPlantillasChange();
  auto* paginas = En<QTabWidget>(marco.get(), "PageControl");
  // The change of template returns to the first page, so the test has to open the courses page
  // again.
  EXPECT_EQ(paginas->currentIndex(), 0);
  paginas->setCurrentIndex(1);
  auto* busqueda = En<wwSearchDialog>(marco.get(), "wwSearchDialogNivCur");
  EXPECT_EQ(busqueda->windowTitle(), "Curso");
  busqueda->searchFor("BAC2");
  QCoreApplication::processEvents();
  EXPECT_EQ(datos->TablaNivCurPl.record().asString("NIVCUR"), "BAC2");
  // Moving the course also narrows the subjects: Bach has two rows in all, and only the one for
  // BAC2 is listed.
  ASSERT_EQ(datos->TablaAsigCurPl.recordCount(), 1);
  auto* modelo = En<wwDBGrid>(marco.get(), "DBGridAsigCurPl")->tableModel();
  const int nombre = modelo->columnOf("NOMBRE");
  EXPECT_EQ(modelo->data(modelo->index(0, nombre)).toString(), "Matemáticas II");
  EXPECT_EQ(modelo->headerData(modelo->columnOf("NHORAS"), Qt::Horizontal).toString(), "Nº\nHor");
}

TEST_F(MarcoPlantiTest, ElColorSeGuardaComoTextoDecimal) {
  EscribePlantilla("general", {{"MAT", "Matemáticas"}}, {}, {});
  Abre();
  // Queued before the button is clicked because that click does not return until the colour dialog
  // closes. The function runs inside the dialog's own event loop, and its last line, on BOK, ends
  // it.
  QTimer::singleShot(0, [] {
    ASSERT_NE(FormColor.data(), nullptr);
    EXPECT_EQ(FormColor->windowTitle(), "Color de la asignatura en el horario");
    auto* lista = FormColor->findChild<QListWidget*>("fcColorListFondo");
    const QPoint centro = lista->visualItemRect(lista->item(3)).center();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, centro);
    FormColor->findChild<QPushButton*>("BOK")->click();
  });
  En<QPushButton>(marco.get(), "BColorAsig")->click();
  marco.reset();
  const ReaderView v = readWithDbfread(Plantillas() / "general" / "NomAsgpl.dbf");
  // The colour is kept as text with its decimal number, hence the s before the digits. The font
  // colour was not touched and is stored as "0".
  EXPECT_EQ(Columna(v, "COLORFONDO"), std::vector<std::string>{"s" + std::to_string(ColorDeLista(3))});
  EXPECT_EQ(Columna(v, "COLORFUENT"), std::vector<std::string>{"s0"});
}

TEST_F(MarcoPlantiTest, LosDivisoresAbrenEnSuSitioYSeGuardanAlCerrar) {
  gPosSplitNomAsgPl = 120;  // below 200: the default
  gPosSplitCursosPl = 400;
  Abre();
  // A splitter gets real sizes once it is laid out, so the window must be shown and its events
  // processed before sizes are read. The same goes for the second page after it is opened.
  marco->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(En<QSplitter>(marco.get(), "SplitNomAsgPl")->sizes().value(0), 450);
  En<QTabWidget>(marco.get(), "PageControl")->setCurrentIndex(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(En<QSplitter>(marco.get(), "SplitCursosPl")->sizes().value(0), 400);
  En<QSplitter>(marco.get(), "SplitCursosPl")->setSizes({420, 500});
  marco.reset();
  // Closing saves the positions in use, not those read at the start: the rejected 120 is replaced
  // by the default 450, and the 400 by the 420 set by hand.
  EXPECT_EQ(gPosSplitNomAsgPl, 450);
  EXPECT_EQ(gPosSplitCursosPl, 420);
}

// ---- rows typed and not yet posted ----

class FilasPendientesTest : public MarcoPlantiTest {
 protected:
  // Prepara is kept apart from SetUp so that a test can rebuild the template and the editor in the
  // middle of its cases.
  void SetUp() override {
    MarcoPlantiTest::SetUp();
    Prepara();
  }

  // The template with MAT and FIS, and the editor open on it, active.
  void Prepara() {
    // Rewrites the template with its two rows, which undoes what an earlier case may have saved.
    EscribePlantilla("general", {{"MAT", "Matemáticas"}, {"FIS", "Física"}}, {}, {});
    Abre();
    marco->show();
    QApplication::setActiveWindow(marco.get());
    // Focus is given to a widget only in an active window. Celda finds the open editor through
    // focusWidget, so without this wait it would get null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(marco.get()));
    rejilla = En<wwDBGrid>(marco.get(), "DBGridNomAsgPl");
  }

  // The planner stands on FIS, presses Insert and types an abbreviation
  // and a name; with intro, Return ends the name (else its editor stays open).
  void TecleaFila(const std::string& abrev, const std::string& nombre, bool intro) {
    datos->TablaNomAsgPl.goToRow(1);
    rejilla->setFocus();
    QTest::keyClick(rejilla, Qt::Key_Insert);
    ASSERT_EQ(datos->TablaNomAsgPl.state(), Table::State::Insert);
    // A fatal failure in Celda ends just that function. The macro passes it on, so typing does not
    // go on in the wrong widget.
    ASSERT_NO_FATAL_FAILURE(Celda("ABREV", abrev, true));
    ASSERT_NO_FATAL_FAILURE(Celda("NOMBRE", nombre, intro));
  }

  void Celda(const char* campo, const std::string& texto, bool intro) {
    // A closed editor is deleted later, not at once. Flushing those deletions keeps the previous
    // cell's editor from being taken for the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the editor closed before
    rejilla->setCurrentField(campo);
    // The first letter opens the editor and the rest are typed into it: for ALE, A opens and LE
    // follows. The text must therefore not be empty and must begin with a plain ASCII letter.
    QTest::keyClick(rejilla, texto[0]);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << campo;
    ASSERT_EQ(editor->text(), QString(QChar::fromLatin1(texto[0]))) << campo;
    QTest::keyClicks(editor, QString::fromUtf8(texto.substr(1).c_str()));
    if (intro) QTest::keyClick(editor, Qt::Key_Return);
  }

  std::vector<std::string> Abreviaturas() {
    // Reads from disk while the editor may still be open, so a row shows up only after it has been
    // posted.
    return Columna(readWithDbfread(Plantillas() / "general" / "NomAsgpl.dbf"), "ABREV");
  }

  wwDBGrid* rejilla = nullptr;
};

TEST_F(FilasPendientesTest, UnaFilaTecleadaSeGuardaAlPasarAOtra) {
  ASSERT_NO_FATAL_FAILURE(TecleaFila("ALE", "Aleman", false));
  // The planner clicks the first row, the name's cell still open.
  const QModelIndex primera = rejilla->tableModel()->index(0, rejilla->tableModel()->columnOf("ABREV"));
  // Item positions are relative to the viewport, so the click is sent there. It must close the
  // open cell, take its text and post the row, in that order, or "Aleman" would be lost.
  QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {}, rejilla->visualRect(primera).center());
  QApplication::processEvents();
  EXPECT_EQ(datos->TablaNomAsgPl.state(), Table::State::Browse);
  // ALE was inserted at the place of FIS in the list but is written at the end of the file.
  EXPECT_EQ(Abreviaturas(), (std::vector<std::string>{"sMAT", "sFIS", "sALE"}));
  EXPECT_TRUE(ui.messages().empty());
  // Leaving then asks nothing: nothing is pending.
  QTest::mouseClick(En<QPushButton>(marco.get(), "BSalir"), Qt::LeftButton);
  EXPECT_FALSE(marco->isVisible());
  EXPECT_TRUE(ui.messages().empty());
  marco.reset();
  EXPECT_EQ(Columna(readWithDbfread(Plantillas() / "general" / "NomAsgpl.dbf"), "NOMBRE"),
            (std::vector<std::string>{"sMatemáticas", "sFísica", "sAleman"}));
}

// "Salir" with a row typed and not posted asks first: Yes keeps it, No drops
// it, Cancel goes back to it; a row its rules refuse keeps the editor open.
TEST_F(FilasPendientesTest, SalirConUnaFilaSinGuardarPreguntaAntes) {
  // cierra says whether the editor should close. A case that keeps it open must have an abrev,
  // since the row is then compared with it.
  struct Caso {
    const char* nombre;
    const char* abrev;  // null: Insert pressed and nothing typed
    bool intro;
    platform::Answer respuesta;
    bool cierra;
    std::vector<std::string> enArchivo;
    const char* despues;  // the message after the question; null: none
  };
  const std::vector<std::string> antes = {"sMAT", "sFIS"};
  const std::vector<std::string> conAle = {"sMAT", "sFIS", "sALE"};
  // In the second case the text is still in an open cell and must be taken before saving. In the
  // repeated case Yes leads to a failed post, so a second message follows and the window stays. An
  // untouched row is dropped without asking.
  const Caso casos[] = {
      {"si", "ALE", true, platform::Answer::Yes, true, conAle, nullptr},
      {"si con la celda abierta", "ALE", false, platform::Answer::Yes, true, conAle, nullptr},
      {"no", "ALE", true, platform::Answer::No, true, antes, nullptr},
      {"cancelar", "ALE", true, platform::Answer::Cancel, false, antes, nullptr},
      {"si pero repetida", "MAT", true, platform::Answer::Yes, false, antes, "Esta asignatura ya existe."},
      {"nada tecleado", nullptr, true, platform::Answer::Yes, true, antes, nullptr},
  };
  // Messages are held in the program's code page, so the expected text is converted once and
  // compared directly.
  const std::string pregunta = cp("La fila que ha escrito no se ha guardado. ¿Guardarla antes de salir?");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // The first case uses the editor opened by SetUp; later ones find it gone, because each case
    // ends by destroying it.
    if (!marco) {
      ASSERT_NO_FATAL_FAILURE(Prepara());
    }
    ui.clear();
    if (caso.abrev) {
      ASSERT_NO_FATAL_FAILURE(TecleaFila(caso.abrev, "Nueva", caso.intro));
    } else {
      datos->TablaNomAsgPl.goToRow(1);
      QTest::keyClick(rejilla, Qt::Key_Insert);
    }
    ui.queueAnswer(caso.respuesta);
    QTest::mouseClick(En<QPushButton>(marco.get(), "BSalir"), Qt::LeftButton);
    const auto mensajes = ui.messages();
    // Counts the question and the message after it: 2 for the repeated subject, 0 when nothing was
    // typed and 1 otherwise. Checking the count first makes the indexes below valid.
    const std::size_t esperados = (caso.abrev ? 1u : 0u) + (caso.despues ? 1u : 0u);
    ASSERT_EQ(mensajes.size(), esperados) << Mensajes();
    if (caso.abrev) {
      EXPECT_EQ(mensajes[0].text, pregunta);
      EXPECT_EQ(mensajes[0].icon, platform::Icon::Question);
      EXPECT_EQ(mensajes[0].buttons, platform::Buttons::YesNoCancel);
    }
    if (caso.despues) {
      EXPECT_EQ(mensajes[1].text, caso.despues);
    }
    EXPECT_EQ(marco->isVisible(), !caso.cierra);
    if (!caso.cierra) {
      // Still there to be mended: the row as typed.
      EXPECT_EQ(datos->TablaNomAsgPl.state(), Table::State::Insert);
      EXPECT_EQ(datos->TablaNomAsgPl.record().asString("ABREV"), caso.abrev);
      // The kept row is cancelled so that the editor is not destroyed with it pending, and the
      // file check sees just what "Salir" did.
      datos->TablaNomAsgPl.cancel();
    }
    marco.reset();
    // Checked after the editor is gone, so a row written late, during its destruction, would also
    // be noticed.
    EXPECT_EQ(Abreviaturas(), caso.enArchivo);
  }
}

}  // namespace
