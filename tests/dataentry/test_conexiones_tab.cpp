// The Conex. and Coment. pages on the real frame: conex.dbf written from the
// engine's connections and read back by an independent reader, the lines of
// the connection under the cursor, the search for a connection and the
// general comment.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <cstring>
#include <string>
#include <vector>

#include "engine/claves.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "marco_soporte.h"
#include "platform/widgets/wwsearchdialog.h"

namespace dataentry {
namespace {

using platform::dbase::Table;

class MarcoConexTest : public MarcoDatosTest {
 protected:
  // The small school with its lines in connections 3 and 12 only; n
  // flexible lines of 12 when given.
  void Escuela(bool flexible) {
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    for (int i = 0; i < gNumLineas; ++i) DameLinea(i)->NCON = DameLinea(i)->NCONFLEX = kVacio;
    DameLinea(0)->NCON = 3;
    DameLinea(1)->NCON = 3;
    DameLinea(2)->NCON = 3;
    (flexible ? DameLinea(4)->NCONFLEX : DameLinea(4)->NCON) = 12;
    (flexible ? DameLinea(5)->NCONFLEX : DameLinea(5)->NCON) = 12;
    gConexFlex = flexible ? 1 : 0;
    AsignaClav();
  }

  std::vector<std::vector<std::string>> Conex() {
    return database::test::readWithDbfread(datos->TablaConex.dataFilePath()).records;
  }
};

TEST_F(MarcoConexTest, ConexDbfTieneUnaFilaPorConexionConLineas) {
  Escuela(false);
  gConexiones[3].COLORFONDO = 16777215;  // white: the default colour of 3 instead
  gConexiones[3].COLORFUENT = 16777215;  // white: black instead
  gConexiones[3].ESTILOFOND = 9;
  gConexiones[12].COLORFONDO = 255;
  gConexiones[12].ESTILOFOND = 2;
  gConexiones[12].COLORFUENT = 65280;
  Crea();
  // ABREV, COLORFUENT, COLORFONDO, ESTILOFOND, as the schema orders them.
  const std::vector<std::vector<std::string>> esperadas = {
      {"s003", "s0", "s" + std::to_string(ColorConexion(3)), "i0"},
      {"s012", "s65280", "s255", "i2"},
  };
  EXPECT_EQ(Conex(), esperadas);
  EXPECT_EQ(gConexiones[3].COLORFONDO, ColorConexion(3));
  EXPECT_EQ(gConexiones[3].COLORFUENT, 0);
  EXPECT_EQ(gConexiones[3].ESTILOFOND, 0);
  EXPECT_FALSE(Rejilla("DBGridConex").isHidden());
}

TEST_F(MarcoConexTest, SinConexionesLaRejillaSeOcultaYSeDesactiva) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  for (int i = 0; i < gNumLineas; ++i) DameLinea(i)->NCON = DameLinea(i)->NCONFLEX = kVacio;
  AsignaClav();
  Crea();
  EXPECT_TRUE(Conex().empty());
  Pulsa(TMarcoDatos::kConex);
  EXPECT_TRUE(Rejilla("DBGridConex").isHidden());
  EXPECT_FALSE(Rejilla("DBGridConex").isEnabled());
}

// The lines of the connection under the cursor: a flexible one through
// NCONFLEX, a plain one through NCON; a row typed by hand with no number
// shows none.
TEST_F(MarcoConexTest, LasLineasDeLaConexionActual) {
  Escuela(true);
  Crea();
  Pulsa(TMarcoDatos::kConex);
  Table& conex = datos->TablaConex;
  Table& lineas = datos->TablaAsigEstruct;
  ASSERT_EQ(marco_->TablaActual, &lineas);
  EXPECT_EQ(lineas.recordCount(), 3);  // connection 3
  EXPECT_EQ(marco_->findChild<QLabel*>("DBTextConex")->text(), "003");
  EXPECT_EQ(marco_->findChild<QLabel*>("LFlex")->text(), "");
  conex.next();
  EXPECT_EQ(lineas.recordCount(), 2);  // connection 12, flexible
  EXPECT_EQ(marco_->findChild<QLabel*>("LFlex")->text(), "Flexible");
  for (int i = 0; i < lineas.recordCount(); ++i) EXPECT_EQ(lineas.recordAt(i).asString("NCONFLEX"), "012");
  for (const char* abrev : {"", "x1", "1000"}) {
    ASSERT_TRUE(conex.append());
    conex.field("ABREV").setString(abrev);
    ASSERT_TRUE(conex.post());
    EXPECT_EQ(lineas.recordCount(), 0) << abrev;
  }
}

TEST_F(MarcoConexTest, LaBusquedaLlevaALaConexionTecleada) {
  Escuela(false);
  Crea();
  Pulsa(TMarcoDatos::kConex);
  auto* dialogo = marco_->findChild<platform::widgets::wwSearchDialog*>("wwSearchDialogConex");
  ASSERT_NE(dialogo, nullptr);
  EXPECT_EQ(dialogo->windowTitle(), "Conexiones");
  dialogo->searchFor("01");
  EXPECT_EQ(datos->TablaConex.record().asString("ABREV"), "012");
  EXPECT_EQ(datos->TablaAsigEstruct.recordCount(), 2);
  dialogo->searchFor("0");
  EXPECT_EQ(datos->TablaConex.record().asString("ABREV"), "003");
}

TEST_F(MarcoConexTest, ElComentarioSeMuestraSinLineaVaciaFinal) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  std::memset(gComentarioGeneral, 0, sizeof gComentarioGeneral);
  std::strcpy(gComentarioGeneral, "Primera\nSegunda\n");
  Crea();
  Pulsa(TMarcoDatos::kComent);
  auto* memo = marco_->findChild<QPlainTextEdit*>("MemoComent");
  EXPECT_EQ(memo->toPlainText(), "Primera\nSegunda");
  EXPECT_EQ(memo->document()->blockCount(), 2);
  EXPECT_EQ(marco_->TablaActual, nullptr);
  EXPECT_EQ(marco_->GridActual, nullptr);
}

// The memo holds what the comment buffer keeps: a longer paste is cut, and
// the planner told; the text around the paste stays.
TEST_F(MarcoConexTest, UnPegadoLargoEnElComentarioSeCortaYSeDice) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  std::memset(gComentarioGeneral, 0, sizeof gComentarioGeneral);
  std::strcpy(gComentarioGeneral, "AB");
  Crea();
  Pulsa(TMarcoDatos::kComent);
  auto* memo = marco_->findChild<QPlainTextEdit*>("MemoComent");
  QTextCursor cursor = memo->textCursor();
  cursor.setPosition(1);
  memo->setTextCursor(cursor);
  ui.clear();
  memo->insertPlainText(QString(1500, QLatin1Char('x')));
  const QString texto = memo->toPlainText();
  EXPECT_EQ(texto.size(), 1190);
  EXPECT_EQ(texto.front(), QLatin1Char('A'));
  EXPECT_EQ(texto.back(), QLatin1Char('B'));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(database::test::utf8(ui.messages()[0].text).find("1190"), std::string::npos);
  memo->moveCursor(QTextCursor::End);
  memo->insertPlainText(QStringLiteral("y"));  // typing stops at the limit, silently
  EXPECT_EQ(memo->toPlainText().size(), 1190);
  EXPECT_EQ(ui.messages().size(), 1u);
}

}  // namespace
}  // namespace dataentry
