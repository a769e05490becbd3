// The preferences window's button bar, offscreen over real working tables:
// the buttons' states, "Copiar" and "Pegar en" through the teachers' list,
// and the wizard opened on the panel's macro.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>
#include <string>

#include "database/datamod.h"
#include "dialogs/datos/portapapeles_pref.h"
#include "dialogs/formpref.h"
#include "dialogs/formprefasist.h"
#include "engine/cadenas.h"
#include "engine/condiciones.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "marco_soporte.h"
#include "platform/ui/recordingui.h"

namespace dataentry {
namespace {

// Drives the preferences panel as a user would, with real clicks and keys, and checks the result
// in the condition text and grid of gProfes rather than in the widgets alone. The fixture opens
// the teachers' page on teacher 0; entering the grid then enables the buttons. Copying and "Pegar
// en" share a held copy, and the wizard edits a sample that reaches the record on accepting. Both
// dialogs are modal, so the steps to run inside them must be queued before the click that opens
// them.
std::string CondicionesTexto(const TEntidad& e) {
  char texto[kLongTextoCondiciones];
  CondicionesATexto(e.condiciones, texto);
  return texto;
}

// Two cells for each hour of the week; whatever lies beyond the used part of the grid is left out
// of the comparison.
std::string CuadroUsado(const TEntidad& e) { return std::string(e.cuadro, e.cuadro + gNumDias * gHorasDia * 2); }

// Runs `hacer` on the modal dialog named `nombre` once it shows.
void AlAbrirseDialogo(const char* nombre, std::function<void(QWidget*)> hacer) {
  // The click that opens a modal dialog does not return until it closes, so this timer fires
  // inside the dialog's own event loop. The callback must therefore close the dialog, and may
  // capture the test's locals by reference.
  QTimer::singleShot(0, [nombre, hacer = std::move(hacer)] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->objectName().toStdString(), nombre);
    hacer(d);
  });
}

class PortapapelesPrefQtTest : public MarcoDatosTest {
 protected:
  void SetUp() override {
    MarcoDatosTest::SetUp();
    // DataMod borrows the fixture's data module without owning it, so TearDown clears it before
    // the base class finishes.
    DataMod = datos.get();  // the lists "Pegar en" offers
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    gMacrosPref = 1;
    // The three teachers start equal, with no conditions and a blank grid, so any later match
    // between them comes from the paste.
    for (int i = 0; i < 3; ++i) {
      std::memset(gProfes[i].condiciones, 0, sizeof gProfes[i].condiciones);
      std::fill(std::begin(gProfes[i].cuadro), std::end(gProfes[i].cuadro), '.');
    }
    Crea();
    Pulsa(TMarcoDatos::kProfes);
    // The panel works on the table's current row; placing it here is what makes gProfes[0] the
    // teacher edited in the tests.
    ASSERT_TRUE(datos->TablaProf.locate(
        [](const platform::dbase::RecordView& f) { return f.asString("ABREV") == TextoCampo(gProfes[0].ABREV); }));
    ASSERT_NE(FormPref, nullptr);
  }
  void TearDown() override {
    DataMod = nullptr;
    MarcoDatosTest::TearDown();
  }
  template <typename W>
  W* En(const char* nombre) {
    // A function that returns a value cannot use ASSERT, so a missing widget is reported by name
    // and null is still returned.
    W* w = FormPref->findChild<W*>(QString::fromLatin1(nombre));
    EXPECT_NE(w, nullptr) << nombre;
    return w;
  }
  QPushButton* Boton(const char* nombre) { return En<QPushButton>(nombre); }
  // The planner clicks into the teacher's grid.
  QTableView* EntraEnRejilla() {
    auto* t = En<QTableView>("gridPrefProf");
    // Sent directly, the event is handled before the call returns and does not depend on the
    // window really being active.
    QFocusEvent entra(QEvent::FocusIn);
    QApplication::sendEvent(t, &entra);
    return t;
  }
  std::string Estado() {
    std::string s;
    // One digit per button in this order, so "11001" means cut, copy and wizard enabled and both
    // paste buttons disabled.
    for (const char* b : {"BCortar", "BCopiar", "BPegar", "BPegarEn", "BAsistente"}) s += Boton(b)->isEnabled() ? '1' : '0';
    return s;
  }
};

TEST_F(PortapapelesPrefQtTest, CopiarUnProfesorYPegarEnOtrosDos) {
  EXPECT_EQ(Estado(), "00000") << "at creation";
  QTableView* t = EntraEnRejilla();
  EXPECT_EQ(Estado(), "11001") << "in a grid with nothing held";
  t->setCurrentIndex(t->model()->index(1, 2));
  QTest::keyClick(t, Qt::Key_X);
  auto* macro = En<QPlainTextEdit>("EditPrefProf");
  // Changes the editor only; the record has to receive the text when the copy button is pressed.
  macro->setPlainText(QStringLiteral("Lz(0,2)"));
  Boton("BCopiar")->click();
  EXPECT_EQ(Estado(), "11111");
  const std::string cuadro = CuadroUsado(gProfes[0]);
  EXPECT_EQ(CondicionesTexto(gProfes[0]), "Lz(0,2)") << "the typed macro is committed before copying";

  const std::string otros[] = {std::string(TextoCampo(gProfes[2].ABREV)), std::string(TextoCampo(gProfes[1].ABREV))};
  AlAbrirseDialogo("wwLookupDialogProfes", [&](QWidget* d) {
    auto* filas = d->findChild<QTableWidget*>("ListaBusqueda");
    ASSERT_NE(filas, nullptr);
    // Typing a name only moves to its row; the rows are picked by hand.
    QTest::keyClicks(d->findChild<QLineEdit*>("EditBuscar"), QString::fromStdString(otros[0]));
    EXPECT_TRUE(filas->selectionModel()->selectedRows().isEmpty());
    // Both rows must remain selected together, which relies on the list adding to the selection
    // instead of replacing it.
    for (const std::string& abrev : otros)
      for (int f = 0; f < filas->rowCount(); ++f)
        if (filas->item(f, 0)->text().toStdString() == abrev) filas->selectRow(f);
    static_cast<QDialog*>(d)->accept();
  });
  Boton("BPegarEn")->click();
  for (int i : {1, 2}) {
    EXPECT_EQ(CuadroUsado(gProfes[i]), cuadro) << i;
    EXPECT_EQ(CondicionesTexto(gProfes[i]), "Lz(0,2)") << i;
  }

  QFocusEvent sale(QEvent::FocusOut);
  QApplication::sendEvent(t, &sale);
  // What was copied is still held, so the two paste buttons stay enabled while cut, copy and the
  // wizard need the grid.
  EXPECT_EQ(Estado(), "00110") << "leaving the grid";
}

TEST_F(PortapapelesPrefQtTest, ElAsistenteAnadeAlMacroYCancelarLoDeja) {
  En<QPlainTextEdit>("EditPrefProf")->setPlainText(QStringLiteral("x(0,2)"));
  EntraEnRejilla();
  AlAbrirseDialogo("FormPrefAsist", [](QWidget* d) {
    EXPECT_EQ(d->findChild<QPlainTextEdit*>("EdMuestra")->toPlainText(), QStringLiteral("x(0,2)"));
    EXPECT_FALSE(d->findChild<QLineEdit*>("EdNumDias")->isEnabled());
    EXPECT_FALSE(d->findChild<QCheckBox*>("CBDomingo")->isVisibleTo(d)) << "beyond the week";
    // Clearing the sample and then cancelling must leave the macro as it was.
    d->findChild<QPushButton*>("BBorrar")->click();
    d->findChild<QPushButton*>("BCancelar")->click();
  });
  Boton("BAsistente")->click();
  EXPECT_EQ(CondicionesTexto(gProfes[0]), "x(0,2)");
  EXPECT_EQ(FormPrefAsist, nullptr);

  EntraEnRejilla();  // the focus comes back to the grid when the wizard closes
  platform::RecordingUi avisos;
  // Declared after the recorder it points to, so it is undone first when the test ends.
  const platform::ScopedUi instalado(avisos);
  AlAbrirseDialogo("FormPrefAsist", [](QWidget* d) {
    d->findChild<QCheckBox*>("CBMartes")->click();
    EXPECT_FALSE(d->findChild<QCheckBox*>("CBTodosDias")->isChecked());
    d->findChild<QLineEdit*>("EdDesde")->setText(QStringLiteral("1"));
    // The hour 25 is refused with one warning and adds nothing; the second try with 3 appends
    // "Mx(1,3)" after a comma.
    d->findChild<QLineEdit*>("EdHasta")->setText(QStringLiteral("25"));
    d->findChild<QPushButton*>("BAnadir")->click();
    d->findChild<QLineEdit*>("EdHasta")->setText(QStringLiteral("3"));
    d->findChild<QPushButton*>("BAnadir")->click();
    d->findChild<QPushButton*>("BOK")->click();
  });
  Boton("BAsistente")->click();
  EXPECT_EQ(avisos.messages().size(), 1u) << "Hasta 25 refused";
  EXPECT_EQ(CondicionesTexto(gProfes[0]), "x(0,2),Mx(1,3)");
  EXPECT_EQ(En<QPlainTextEdit>("EditPrefProf")->toPlainText(), QStringLiteral("x(0,2),Mx(1,3)"));
}

// A fourth item goes on a line of its own in the sample and in the macro
// edit, and still reaches the record whole.
TEST_F(PortapapelesPrefQtTest, UnCuartoItemPasaALaLineaSiguienteYLlegaAlRegistro) {
  En<QPlainTextEdit>("EditPrefProf")->setPlainText(QStringLiteral("x(0,2),Lx(1,2),Mx(1,2)"));
  EntraEnRejilla();
  AlAbrirseDialogo("FormPrefAsist", [](QWidget* d) {
    d->findChild<QRadioButton*>("RBTipoZ")->click();
    d->findChild<QPushButton*>("BAnadir")->click();
    // With no day ticked the item has no day letter, and its range runs from 0 to the hours of the
    // day. The editor shows a bare "\n", whereas the record checked below holds "\r\n".
    EXPECT_EQ(d->findChild<QPlainTextEdit*>("EdMuestra")->toPlainText(),
              QStringLiteral("x(0,2),Lx(1,2),Mx(1,2)\nz(0,%1)").arg(gHorasDia));
    d->findChild<QPushButton*>("BOK")->click();
  });
  Boton("BAsistente")->click();
  EXPECT_EQ(CondicionesTexto(gProfes[0]), "x(0,2),Lx(1,2),Mx(1,2)\r\nz(0," + std::to_string(gHorasDia) + ")");
}

}  // namespace
}  // namespace dataentry
