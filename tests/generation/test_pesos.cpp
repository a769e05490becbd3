// The weights dialog over "confgen.DBF": the row it opens on, what OK, the
// navigator and closing do to the file (read back by an independent reader),
// and the weights the generation dialog takes after it.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "generation/dialogos/formpesos.h"
#include "platform/qt/texto_qt.h"
#include "test_asistente_soporte.h"

namespace dialogo_prueba {
namespace {

constexpr char kConfGen[] = "confgen.DBF";

// Rows of confgen.DBF: description, then HUECOS, PROHIB, PREFER, ALTER,
// PONDER, as the file orders its fields.
Valores Fila(const char* descripcion, int h, int pr, int pf, int al, int po) {
  return {{"DESCRIP", descripcion},
          {"HUECOS", std::to_string(h)},
          {"PROHIB", std::to_string(pr)},
          {"PREFER", std::to_string(pf)},
          {"ALTER", std::to_string(al)},
          {"PONDER", std::to_string(po)}};
}

// An independent reader's tokens of one row: "s" text, "i" integers.
std::vector<std::string> Tokens(const char* descripcion, int h, int pr, int pf, int al, int po) {
  std::vector<std::string> r{std::string("s") + descripcion};
  for (int v : {h, pr, pf, al, po}) r.push_back("i" + std::to_string(v));
  return r;
}

class PesosTest : public DatosTest {
 protected:
  void SetUp() override {
    DatosTest::SetUp();
    // The weight sets of these cases alone, without the shipped one.
    datos_->TablaConfGen.open();
    datos_->TablaConfGen.emptyTable();
    datos_->TablaConfGen.close();
    // D swaps the alternation and weighting of A.
    Escribe(kConfGen, {Fila("A", 1, 2, 3, 4, 5), Fila("B", 10, 20, 30, 40, 50), Fila("C", 10, 20, 30, 40, 50),
                       Fila("D", 1, 2, 3, 5, 4)});
    std::fill(gPesosGen, gPesosGen + kNumPesosGen, -1);  // no row: the dialog opens on the first
    datos_->TablaConfGen.open();  // as the generation dialog leaves it
  }

  std::unique_ptr<TFormConfGenAv2> Abre() {
    auto d = std::make_unique<TFormConfGenAv2>(nullptr, datos_->TablaConfGen);
    d->show();
    return d;
  }
  static QSpinBox* Peso(QDialog& d, const char* nombre) { return d.findChild<QSpinBox*>(nombre); }
  static QPlainTextEdit* Descripcion(QDialog& d) { return d.findChild<QPlainTextEdit*>("wwDBEditDescrip"); }
  static void Pulsa(QDialog& d, const char* boton) { d.findChild<QAbstractButton*>(boton)->click(); }
  std::string Bytes() { return platform::test_support::readRaw(carpeta_ / kConfGen); }
};

TEST_F(PesosTest, AbreEnLaPrimeraFilaConLosPesosEnUsoOEnLaPrimera) {
  struct Caso {
    std::vector<int> pesos;  // gaps, prohibitions, preferences, weighting, alternation
    int fila;
    const char* descripcion;
  };
  const Caso casos[] = {
      {{1, 2, 3, 5, 4}, 0, "A"},      // weighting is PONDER, alternation ALTER
      {{1, 2, 3, 4, 5}, 3, "D"},
      {{10, 20, 30, 50, 40}, 1, "B"},  // two equal rows: the first
      {{9, 9, 9, 9, 9}, 0, "A"},       // none: the first row
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.descripcion);
    std::copy(c.pesos.begin(), c.pesos.end(), gPesosGen);
    datos_->TablaConfGen.last();  // wherever the table stood before
    auto d = Abre();
    EXPECT_EQ(datos_->TablaConfGen.currentRow(), c.fila);
    EXPECT_EQ(Descripcion(*d)->toPlainText(), QString::fromLatin1(c.descripcion));
    EXPECT_EQ(Peso(*d, "wwDBSpinEditHuecos")->value(), c.fila == 1 ? 10 : 1);
  }
}

TEST_F(PesosTest, OkGrabaLoEditadoSinSaltosDeLinea) {
  const int pesos[kNumPesosGen] = {10, 20, 30, 50, 40};
  std::copy(std::begin(pesos), std::end(pesos), gPesosGen);
  const std::string antes = Bytes();
  auto d = Abre();
  Descripcion(*d)->setFocus();
  Descripcion(*d)->selectAll();
  Descripcion(*d)->insertPlainText(QStringLiteral("Año"));
  QTest::keyClick(Descripcion(*d), Qt::Key_Return);
  QTest::keyClicks(Descripcion(*d), QStringLiteral("uno"));
  Peso(*d, "wwDBSpinEditHuecos")->setValue(77);
  Peso(*d, "wwDBSpinEditPonder")->setValue(100);
  EXPECT_EQ(Bytes(), antes);  // nothing reaches the file before it is posted
  Pulsa(*d, "BOK");
  EXPECT_EQ(d->result(), QDialog::Accepted);
  const auto vista = Lee(kConfGen);
  ASSERT_EQ(vista.records.size(), 4u);
  EXPECT_EQ(vista.records[0], Tokens("A", 1, 2, 3, 4, 5));
  EXPECT_EQ(vista.records[1], Tokens("Añouno", 77, 20, 30, 40, 100));
  EXPECT_EQ(vista.records[2], Tokens("C", 10, 20, 30, 40, 50));
}

TEST_F(PesosTest, UnTextoPegadoConSaltosSeGrabaEnUnaLinea) {
  auto d = Abre();
  Descripcion(*d)->setPlainText(QStringLiteral("primera\nsegunda\ntercera"));
  Pulsa(*d, "BOK");
  EXPECT_EQ(Lee(kConfGen).records[0][0], "sprimera segunda tercera");
}

TEST_F(PesosTest, OkSinCambiosNoTocaElArchivo) {
  const std::string antes = Bytes();
  auto d = Abre();
  Pulsa(*d, "BOK");
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(Bytes(), antes);
}

// Closing without OK: the file keeps its row, and the row left current reads
// as the file does, since that is what the generation dialog takes.
TEST_F(PesosTest, CerrarSinOkDejaElArchivoYLaFilaComoEstaban) {
  const std::string antes = Bytes();
  auto d = Abre();
  Peso(*d, "wwDBSpinEditHuecos")->setValue(99);
  d->close();
  EXPECT_EQ(Bytes(), antes);
  EXPECT_EQ(datos_->TablaConfGen.state(), platform::dbase::Table::State::Browse);
  EXPECT_EQ(datos_->TablaConfGen.field("HUECOS").asInteger(), 1);
}

TEST_F(PesosTest, ElNavegadorGrabaAlMoverseInsertaYBorra) {
  auto d = Abre();
  Peso(*d, "wwDBSpinEditPrefer")->setValue(33);
  Pulsa(*d, "wwDBNavigator1Next");  // moving posts the change
  EXPECT_EQ(Lee(kConfGen).records[0], Tokens("A", 1, 2, 33, 4, 5));
  EXPECT_EQ(Descripcion(*d)->toPlainText(), QStringLiteral("B"));

  Pulsa(*d, "wwDBNavigator1Insert");
  EXPECT_EQ(Descripcion(*d)->toPlainText(), QString());
  EXPECT_EQ(Peso(*d, "wwDBSpinEditHuecos")->value(), 0);
  Descripcion(*d)->setPlainText(QStringLiteral("Nuevo"));
  Peso(*d, "wwDBSpinEditAlter")->setValue(60);
  Pulsa(*d, "BOK");
  auto vista = Lee(kConfGen);
  ASSERT_EQ(vista.records.size(), 5u);
  // Weights left untouched stay empty, and read as 0.
  EXPECT_EQ(vista.records[4], (std::vector<std::string>{"sNuevo", "n", "n", "n", "i60", "n"}));

  Pulsa(*d, "wwDBNavigator1First");
  ui_.queueAnswer(platform::Answer::No);
  Pulsa(*d, "wwDBNavigator1Delete");
  EXPECT_EQ(Lee(kConfGen).records.size(), 5u);
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].text, platform::dbase::test::cp("¿Borrar registro actual?"));
  ui_.queueAnswer(platform::Answer::Yes);
  Pulsa(*d, "wwDBNavigator1Delete");
  vista = Lee(kConfGen);
  ASSERT_EQ(vista.records.size(), 4u);
  EXPECT_EQ(vista.records[0], Tokens("B", 10, 20, 30, 40, 50));
  EXPECT_EQ(Descripcion(*d)->toPlainText(), QStringLiteral("B"));
}

TEST_F(PesosTest, SinFilasLosControlesQuedanACeroYEscribirEmpiezaUnaFila) {
  datos_->TablaConfGen.emptyTable();
  auto d = Abre();
  EXPECT_EQ(Descripcion(*d)->toPlainText(), QString());
  EXPECT_EQ(Peso(*d, "wwDBSpinEditHuecos")->value(), 0);
  Peso(*d, "wwDBSpinEditHuecos")->setValue(8);
  Pulsa(*d, "BOK");
  const auto vista = Lee(kConfGen);
  ASSERT_EQ(vista.records.size(), 1u);
  EXPECT_EQ(vista.records[0][1], "i8");
}

TEST_F(PesosTest, SinArchivoUnAvisoYElDialogoSeCierraSinNada) {
  datos_->TablaConfGen.close();
  fs::remove(carpeta_ / kConfGen);
  auto d = CreaFormConfGenAv2(nullptr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(ui_.messages().size(), 1u);
  Pulsa(*d, "wwDBNavigator1Insert");
  Peso(*d, "wwDBSpinEditHuecos")->setValue(5);
  Pulsa(*d, "BOK");
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(ui_.messages().size(), 1u);
  EXPECT_FALSE(fs::exists(carpeta_ / kConfGen));
}

// From the generation dialog: the weights dialog is translated and shown
// modally, and the dialog then takes the five weights of the row left current.
TEST_F(PesosTest, ElDialogoDeGeneracionTomaLosPesosDeLaFilaElegida) {
  int traducidos = 0;
  gGanchosGenerar.TraducirForm = [&](QWidget& w) { traducidos += w.objectName() == "FormConfGenAv2" ? 1 : 0; };
  gGanchosGenerar.ConfGenAv = EjecutaConfGenAv2;
  auto g = Dialogo();
  QTimer::singleShot(0, [] {
    ASSERT_NE(FormConfGenAv2, nullptr);
    ASSERT_TRUE(FormConfGenAv2->isModal());
    FormConfGenAv2->findChild<QAbstractButton*>("wwDBNavigator1Last")->click();
    FormConfGenAv2->BOKClick();
  });
  g->findChild<QAbstractButton*>("BConfGenAv")->click();
  EXPECT_EQ(FormConfGenAv2, nullptr);
  EXPECT_EQ(traducidos, 1);
  EXPECT_EQ(std::vector<int>(gPesosGen, gPesosGen + kNumPesosGen), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(g->findChild<QLineEdit*>("wwDBEditConfGen")->text(), QStringLiteral("D"));
}

}  // namespace
}  // namespace dialogo_prueba
