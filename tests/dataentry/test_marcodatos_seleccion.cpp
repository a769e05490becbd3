// Marked rows of the data frame's grids by Ctrl+click and Shift+click, and
// the colours of marked, subject and connection cells, on the real frame
// over the small school's working tables.

#include <gtest/gtest.h>

#include <QBrush>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "marco_soporte.h"
#include "engine/busqueda.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/validacion_comun.h"
#include "fixtures/escuelas.h"

namespace dataentry {
namespace {

using platform::dbase::Bookmark;
using platform::dbase::Table;

class MarcoSeleccionTest : public MarcoDatosTest {
 protected:
  wwDBGrid& Asignaturas() {
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    gOrdenAsig = "ASIG";
    Crea();
    Pulsa(TMarcoDatos::kAsig);
    return Rejilla("DBGridAsig");
  }

  // The user clicks the building cell of a row (0 = the first shown).
  static void PulsaFila(wwDBGrid& rejilla, int fila, Qt::KeyboardModifiers teclas) {
    const QModelIndex celda = rejilla.tableModel()->index(fila, rejilla.tableModel()->columnOf("EDIFICIO"));
    rejilla.scrollTo(celda);
    QTest::mouseClick(rejilla.viewport(), Qt::LeftButton, teclas, rejilla.visualRect(celda).center());
  }

  // The rows the grid has marked, as their places in the order shown.
  static std::vector<int> Marcadas(wwDBGrid& rejilla) {
    const Table& t = rejilla.tableModel()->table();
    std::vector<int> filas;
    for (int i = 0; i < t.recordCount(); ++i)
      if (rejilla.isSelected(t.bookmarkAt(i))) filas.push_back(i);
    return filas;
  }

  static QColor Color(wwDBGrid& rejilla, int fila, const char* campo, Qt::ItemDataRole papel) {
    const QVariant v = rejilla.tableModel()->index(fila, rejilla.tableModel()->columnOf(campo)).data(papel);
    return v.isValid() ? v.value<QBrush>().color() : QColor();
  }
};

constexpr Qt::KeyboardModifiers kNada = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// One run of clicks on the Asignaturas grid, each with the rows marked after
// it: Ctrl toggles, Shift walks from the block to the clicked row (down
// from its first row, up from its last), a plain click clears, Shift with
// nothing marked marks nothing.
TEST_F(MarcoSeleccionTest, CtrlYMayusculasMarcanFilasDeAsignaturas) {
  wwDBGrid& rejilla = Asignaturas();
  ASSERT_GE(rejilla.tableModel()->rowCount(), 9);
  const struct {
    int fila;
    Qt::KeyboardModifiers teclas;
    std::vector<int> marcadas;
  } pasos[] = {
      {2, kCtrl, {2}},
      {4, kCtrl, {2, 4}},
      {2, kCtrl, {4}},
      {7, kShift, {4, 5, 6, 7}},
      {1, kShift, {1, 2, 3, 4, 5, 6, 7}},
      {3, kNada, {}},
      {5, kShift, {}},
      {6, kCtrl | kShift, {6}},
      {3, kCtrl, {3, 6}},
      {1, kShift, {1, 2, 3, 4, 5, 6}},
      {8, kShift, {1, 2, 3, 4, 5, 6, 7, 8}},
      {8, kCtrl, {1, 2, 3, 4, 5, 6, 7}},
      {0, kNada, {}},
  };
  for (const auto& p : pasos) {
    SCOPED_TRACE(std::to_string(p.fila) + " con " + std::to_string(p.teclas.toInt()));
    PulsaFila(rejilla, p.fila, p.teclas);
    EXPECT_EQ(Marcadas(rejilla), p.marcadas);
    // The walk ends on the clicked row.
    EXPECT_EQ(rejilla.tableModel()->currentRow(), p.fila);
  }
}

// The marks are kept by record: a sort by title keeps them on the same
// lines, wherever those go.
TEST_F(MarcoSeleccionTest, LasMarcasSiguenALasLineasTrasOrdenar) {
  wwDBGrid& rejilla = Asignaturas();
  PulsaFila(rejilla, 1, kCtrl);
  PulsaFila(rejilla, 5, kCtrl);
  const Table& t = datos->TablaAsig;
  const std::vector<int> ids = {t.recordAt(1).asInteger("ID"), t.recordAt(5).asInteger("ID")};
  PulsaTitulo(rejilla, "PROF");
  std::vector<int> marcadas;
  for (int fila : Marcadas(rejilla)) marcadas.push_back(t.recordAt(fila).asInteger("ID"));
  std::sort(marcadas.begin(), marcadas.end());
  std::vector<int> esperadas = ids;
  std::sort(esperadas.begin(), esperadas.end());
  EXPECT_EQ(marcadas, esperadas);
}

// The lines grid of a teacher marks nothing, whatever is held.
TEST_F(MarcoSeleccionTest, LasLineasDeUnProfesorNoSeMarcan) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  Crea();
  Pulsa(TMarcoDatos::kProfes);
  // A teacher with lines, wherever the teachers' order left the cursor.
  const std::string profe(TextoCampo(DameLinea(0)->PROF));
  ASSERT_TRUE(datos->TablaProf.locate([&](const auto& fila) { return fila.asString("ABREV") == profe; }));
  wwDBGrid& rejilla = Rejilla("DBGridAsigProf");
  ASSERT_GE(rejilla.tableModel()->rowCount(), 2);
  for (const Qt::KeyboardModifiers teclas : {kCtrl, kShift, kCtrl | kShift}) {
    PulsaFila(rejilla, 0, kCtrl);
    PulsaFila(rejilla, 1, teclas);
    EXPECT_TRUE(rejilla.selectedList().empty());
  }
}

// A marked row is blue with white letters but for its N and the cell with
// the focus; a known subject takes its own colours, a connection number
// its connection's, an unknown subject and no connection keep the grid's.
TEST_F(MarcoSeleccionTest, ColoresDeFilasMarcadasAsignaturasYConexiones) {
  wwDBGrid& rejilla = Asignaturas();
  const Table& t = datos->TablaAsig;
  int conConexion = -1;
  int sinConexion = -1;
  for (int i = 0; i < t.recordCount(); ++i) {
    (t.recordAt(i).asInteger("NCON") > 0 ? conConexion : sinConexion) = i;
  }
  ASSERT_GE(conConexion, 0);
  ASSERT_GE(sinConexion, 0);
  const int asig = BuscaAsig(t.recordAt(sinConexion).asString("ASIG"));
  ASSERT_TRUE(EsRegistro(asig));
  gNomAsig[asig].COLORFONDO = 0x00FF00;  // green, as stored (0x00BBGGRR)
  gNomAsig[asig].COLORFUENT = 0x0000FF;  // red
  const int conexion = t.recordAt(conConexion).asInteger("NCON");
  gConexiones[conexion].COLORFONDO = 0xFF0000;  // blue
  gConexiones[conexion].COLORFUENT = 0x00FFFF;  // yellow

  EXPECT_EQ(Color(rejilla, sinConexion, "ASIG", Qt::BackgroundRole), QColor(0, 255, 0));
  EXPECT_EQ(Color(rejilla, sinConexion, "ASIG", Qt::ForegroundRole), QColor(255, 0, 0));
  EXPECT_FALSE(Color(rejilla, sinConexion, "NCON", Qt::BackgroundRole).isValid());
  EXPECT_EQ(Color(rejilla, conConexion, "NCON", Qt::BackgroundRole), QColor(0, 0, 255));
  EXPECT_EQ(Color(rejilla, conConexion, "NCON", Qt::ForegroundRole), QColor(255, 255, 0));

  PulsaFila(rejilla, sinConexion, kCtrl);  // the focus is on its building cell
  EXPECT_EQ(Color(rejilla, sinConexion, "ASIG", Qt::BackgroundRole), QColor(Qt::blue));
  EXPECT_EQ(Color(rejilla, sinConexion, "ASIG", Qt::ForegroundRole), QColor(Qt::white));
  EXPECT_FALSE(Color(rejilla, sinConexion, "N", Qt::BackgroundRole).isValid());
  EXPECT_FALSE(Color(rejilla, sinConexion, "EDIFICIO", Qt::BackgroundRole).isValid());

  PulsaFila(rejilla, conConexion, kNada);  // clears the marks
  CopiaTexto(gNomAsig[asig].ABREV, "??");  // the row's subject is known no more
  EXPECT_FALSE(Color(rejilla, sinConexion, "ASIG", Qt::BackgroundRole).isValid());
}

}  // namespace
}  // namespace dataentry
