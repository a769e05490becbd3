// The search aids of the data frame on the Asignaturas page: the find and
// replace window over the subject column, and the advanced filter.

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <set>
#include <string>
#include <vector>

#include "database/filas_modelo.h"
#include "dataentry/buscar.h"
#include "dataentry/datos/busqueda.h"
#include "engine/cadenas.h"
#include "fixtures/escuelas.h"
#include "marco_soporte.h"
#include "platform/widgets/wwfilterdialog.h"

namespace dataentry {
namespace {

using platform::dbase::Table;

// The first five rows: MAT1, Matem. and MAT2 contain "mat" in some mix of cases, and LEN and FIS
// sit between them as rows a search has to skip.
constexpr const char* kAsignaturas[] = {"MAT1", "LEN", "Matem.", "FIS", "MAT2"};

class BusquedaMarcoTest : public MarcoDatosTest {
 protected:
  void SetUp() override {
    MarcoDatosTest::SetUp();
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    // Lines from the sixth on become "OTRA", which holds no "mat", so the matches stay at rows 0,
    // 2 and 4 whatever the size of the school.
    for (int i = 0; i < gNumLineas; ++i) CopiaTexto(DameLinea(i)->ASIG, i < 5 ? kAsignaturas[i] : "OTRA");
    // Set before Crea so that the rows come in line order and Columna()[i] can be compared with
    // kAsignaturas[i].
    gOrdenAsig = "N";
    Crea();
    Pulsa(TMarcoDatos::kAsig);
    marco_->GridActual->setCurrentField("ASIG");
  }

  void TearDown() override {
    // Closing the window only hides it, so it would outlive the test with its texts and options.
    // Tests that never opened it delete a null pointer, which does nothing.
    delete FormBuscar.data();
    MarcoDatosTest::TearDown();
  }

  TFormBuscar& Ventana() {
    marco_->MBuscarClick(nullptr);
    return *FormBuscar;
  }

  // Fills in the window without searching. The options are set on each call because the same
  // window keeps those of the call before.
  void Busca(const char* texto, bool palabraCompleta = false, bool atras = false) {
    TFormBuscar& v = Ventana();
    v.findChild<QLineEdit*>("TextoBuscar")->setText(QString::fromUtf8(texto));
    v.findChild<QCheckBox*>("CBPalabraCompleta")->setChecked(palabraCompleta);
    v.findChild<QRadioButton*>(atras ? "RBDireccion1" : "RBDireccion0")->setChecked(true);
  }

  // Writes the replacement first, since the click acts at once. This overload hides the base
  // class's Pulsa for tabs, which the using-declaration below brings back.
  void Pulsa(const char* boton, const char* reemplazo = "") {
    TFormBuscar& v = Ventana();
    v.findChild<QLineEdit*>("TextoReemplazar")->setText(QString::fromUtf8(reemplazo));
    v.findChild<QPushButton*>(boton)->click();
  }
  using MarcoDatosTest::Pulsa;

  std::string Actual() { return TextoCelda(datos->TablaAsig.record(), "ASIG"); }

  std::vector<std::string> Columna() {
    std::vector<std::string> asig;
    const Table& t = datos->TablaAsig;
    for (int i = 0; i < t.recordCount(); ++i) asig.push_back(TextoCelda(t.recordAt(i), "ASIG"));
    return asig;
  }

  // Looks at the messages gathered since the last ui.clear(), so a test expecting a second warning
  // has to clear them first.
  bool AvisoFinal() {
    for (const auto& m : ui.messages())
      if (m.text == "Se ha llegado al final de la lista") return true;
    return false;
  }
};

TEST_F(BusquedaMarcoTest, LaVentanaTomaElTituloDeLaColumnaYSoloSeOculta) {
  TFormBuscar& v = Ventana();
  EXPECT_TRUE(v.isVisible());
  EXPECT_EQ(v.windowTitle().toStdString(), "Buscar Asig.");
  v.close();
  EXPECT_FALSE(v.isVisible());
  EXPECT_EQ(FormBuscar.data(), &v);
}

// The search starts after the current row: from row 0, itself a match, the first press lands on
// row 2 and the second on row 4.
TEST_F(BusquedaMarcoTest, BuscarRecorreLasCoincidenciasYAvisaAlFinal) {
  Busca("mat");
  Pulsa("BBusca");
  EXPECT_EQ(Actual(), "Matem.");
  Pulsa("BBusca");
  EXPECT_EQ(Actual(), "MAT2");
  EXPECT_FALSE(AvisoFinal());
  // Nothing follows the last row, so the next press has to warn.
  datos->TablaAsig.last();
  Pulsa("BBusca");
  EXPECT_TRUE(AvisoFinal());
  EXPECT_EQ(marco_->GridActual->currentField(), "ASIG");

  // Without this the forward warning would still be in the list and satisfy the backward check.
  ui.clear();
  Busca("mat", false, true);
  datos->TablaAsig.first();
  Pulsa("BBusca");
  EXPECT_TRUE(AvisoFinal());
  EXPECT_EQ(datos->TablaAsig.currentRow(), 0);
}

// The current row does not match: the next matching one is replaced, the
// current one keeps its value.
TEST_F(BusquedaMarcoTest, ReemplazarNoTocaUnaFilaQueNoCoincide) {
  datos->TablaAsig.goToRow(1);  // LEN
  Busca("MAT");
  Pulsa("BReemplazar", "FIS");
  datos->TablaAsig.checkBrowseMode();
  EXPECT_EQ(Columna()[1], "LEN");
  // Only the matched letters change, whatever their case: "Mat" gives way to "FIS" and "em."
  // stays.
  EXPECT_EQ(Columna()[2], "FISem.");
}

// The replaced column is also the sort key, so a changed row moves: MAT1 becomes ZMAT1 and goes
// towards the end, where a forward scan could meet it again. As ZMAT1 still contains MAT, a second
// visit could turn it into ZZMAT1 or never finish.
TEST_F(BusquedaMarcoTest, ReemplazarTodoEnLaColumnaDelOrdenTerminaYTocaCadaFilaUnaVez) {
  Table& t = datos->TablaAsig;
  t.setIndexName("ASIG");
  t.first();  // FIS
  marco_->GridActual->setCurrentField("ASIG");
  Busca("MAT");
  Pulsa("BReemplazaTodo", "ZMAT");
  t.checkBrowseMode();
  // Counts values regardless of position, because the replacement has reordered the rows.
  std::multiset<std::string> valores;
  for (const std::string& a : Columna()) valores.insert(a);
  EXPECT_EQ(valores.count("ZMAT1"), 1u);
  EXPECT_EQ(valores.count("ZMAT2"), 1u);
  EXPECT_EQ(valores.count("ZMATem."), 1u);
  EXPECT_EQ(valores.count("FIS"), 1u);
  EXPECT_TRUE(ui.messages().empty());
}

// Putting 14 letters in place of the 3 in MAT1 would need 15 characters. One message is expected
// for the whole command, not one for each match.
TEST_F(BusquedaMarcoTest, UnReemplazoQueNoCabeSeRechazaSinEscribirNada) {
  Busca("MAT");
  Pulsa("BReemplazaTodo", "DEMASIADOLARGO");
  datos->TablaAsig.checkBrowseMode();
  EXPECT_EQ(Columna()[0], "MAT1");
  EXPECT_EQ(Columna()[4], "MAT2");
  EXPECT_EQ(ui.messages().size(), 1u);
}

// ---- the advanced filter ----

class FiltroAvanzadoTest : public BusquedaMarcoTest {
 protected:
  // Runs the filter command; while its dialog shows, acts on it.
  void Filtra(const std::function<void(platform::widgets::wwFilterDialog&)>& accion) {
    // Queued before the command because FiltrarAsig blocks in its modal dialog, whose event loop
    // then runs this. Capturing by reference works since the dialog closes before Filtra returns.
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<platform::widgets::wwFilterDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      accion(*d);
      d->accept();
    });
    marco_->FiltrarAsig();
  }

  static void Criterio(platform::widgets::wwFilterDialog& d, const char* campo, const std::string& valor) {
    // Listed by its label, chosen by its name.
    auto* campos = d.findChild<QListWidget*>("ListaCampos");
    QListWidgetItem* item = nullptr;
    for (int i = 0; i < campos->count(); ++i)
      if (campos->item(i)->data(Qt::UserRole).toString() == QString::fromLatin1(campo)) item = campos->item(i);
    ASSERT_NE(item, nullptr) << campo;
    // The field is selected before typing because the single EditValor serves whichever field is
    // current, which lets two calls set two criteria.
    campos->setCurrentItem(item);
    d.findChild<QLineEdit*>("EditValor")->setText(QString::fromLatin1(valor.c_str()));
  }

  QToolButton* Boton() { return marco_->findChild<QToolButton*>("DBGridAsigIButton"); }
};

TEST_F(FiltroAvanzadoTest, DosCriteriosFiltranNumeranYSobrevivenAReabrirYLeerLasLineas) {
  // Taken from the MAT1 row before filtering, so at least that row meets both criteria.
  const std::string profe = datos->TablaAsig.recordAt(0).asString("PROF");
  Filtra([&](platform::widgets::wwFilterDialog& d) {
    Criterio(d, "ASIG", "mat");
    Criterio(d, "PROF", profe);
  });
  Table& t = datos->TablaAsig;
  ASSERT_GT(t.recordCount(), 0);
  for (int i = 0; i < t.recordCount(); ++i) {
    EXPECT_EQ(TextoCelda(t.recordAt(i), "ASIG").substr(0, 3), "MAT");
    EXPECT_EQ(t.recordAt(i).asString("PROF"), profe);
    // N is renumbered from 1 within the filtered rows.
    EXPECT_EQ(t.recordAt(i).asInteger("N"), i + 1);
  }
  EXPECT_TRUE(Boton()->isEnabled());
  EXPECT_FALSE(marco_->findChild<QWidget*>("Draw3D8")->isVisible());
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().text, "Filtro activado");

  const int filas = t.recordCount();
  // Accepting the reopened dialog untouched must keep the earlier criteria.
  Filtra([](platform::widgets::wwFilterDialog&) {});
  EXPECT_EQ(t.recordCount(), filas);
  // Reading the lines again refills the table, and the filter has to hold over the new rows.
  LeerTablaAsig(*datos);
  EXPECT_EQ(t.recordCount(), filas);
}

TEST_F(FiltroAvanzadoTest, SinCriteriosVuelveElFiltroRapido) {
  Filtra([](platform::widgets::wwFilterDialog& d) { Criterio(d, "ASIG", "LEN"); });
  ASSERT_EQ(datos->TablaAsig.recordCount(), 1);
  // The button empties the criteria, and accepting none lifts the filter, so all gNumLineas lines
  // return.
  Filtra([](platform::widgets::wwFilterDialog& d) { d.findChild<QPushButton*>("BOtraBusqueda")->click(); });
  EXPECT_EQ(datos->TablaAsig.recordCount(), gNumLineas);
  EXPECT_FALSE(Boton()->isEnabled());
  EXPECT_TRUE(marco_->findChild<QWidget*>("Draw3D8")->isVisible());
  EXPECT_EQ(ui.messages().back().text, "Filtro desactivado");
}

}  // namespace
}  // namespace dataentry
