// The Pr/Gr/As page on the real frame, offscreen: a line dragged with the
// mouse keeps its slot and reaches asig.dbf when the page is left, the edit
// commands act on the active cell, and the axis buttons refuse a kind the
// other axis shows.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <functional>
#include <vector>
#include <string>

#include "dataentry/pagina_pga.h"
#include "dialogs/formpref.h"
#include "shell/mainform.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "marco_soporte.h"
#include "platform/widgets/wwlookupdialog.h"

namespace dataentry {
namespace {

// Opens the small school on the Pr/Gr/As page, with teachers as rows and groups as columns. Row 0
// and column 0 of the table are headers, so the cells with lines start at (1, 1). The tests act
// through the mouse, the frame's commands or the panel, and then compare the cell's line index
// with the line in gLineas.
class PaginaPgaTest : public MarcoDatosTest {
 protected:
  // The school and the page's setting have to be in place before Crea builds the frame, and the
  // page has to be shown before its table is used. A failed ASSERT here keeps the test body from
  // running with null pointers.
  void SetUp() override {
    MarcoDatosTest::SetUp();
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    gVistaPrGrAs = 1;
    AsignaClav();
    Crea();
    Pulsa(TMarcoDatos::kPGA);
    pagina_ = marco_->findChild<PaginaPGA*>("TabPGA");
    tabla_ = marco_->findChild<QTableView*>("OvcTablePGA");
    ASSERT_NE(pagina_, nullptr);
    ASSERT_NE(tabla_, nullptr);
  }

  // The cell is scrolled into view first, since visualRect answers in viewport coordinates and a
  // mouse event has to fall inside the viewport.
  QPoint Centro(int fila, int columna) {
    tabla_->scrollTo(tabla_->model()->index(fila, columna));
    return tabla_->visualRect(tabla_->model()->index(fila, columna)).center();
  }
  // The planner drags from one cell to another with the mouse.
  void Arrastra(int f0, int c0, int f1, int c1) {
    QTest::mouseClick(tabla_->viewport(), Qt::LeftButton, {}, Centro(f0, c0));  // the first release re-arms the mouse
    QTest::mousePress(tabla_->viewport(), Qt::LeftButton, {}, Centro(f0, c0));
    // No move event is sent in between; the cell under the released button is the target.
    QTest::mouseRelease(tabla_->viewport(), Qt::LeftButton, {}, Centro(f1, c1));
  }
  // Two cells with lines, in different rows and columns: the small school
  // gives every teacher a line with every group.
  std::pair<std::pair<int, int>, std::pair<int, int>> DosCeldas() {
    // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a value.
    EXPECT_NE(pagina_->LineaCeldaPGA(1, 1), kVacio);
    EXPECT_NE(pagina_->LineaCeldaPGA(2, 2), kVacio);
    return {{1, 1}, {2, 2}};
  }

  // Both belong to the frame and are only looked up by name in SetUp.
  PaginaPGA* pagina_ = nullptr;
  QTableView* tabla_ = nullptr;
};

TEST_F(PaginaPgaTest, UnaLineaArrastradaConservaSuRanuraYLlegaAAsigDbf) {
  const auto [origen, destino] = DosCeldas();
  ASSERT_GE(origen.first, 1);
  ASSERT_GE(destino.first, 1);
  // The index, the subject and the target's headers are noted before the drag, because the drag
  // rewrites the teacher and group of this very line.
  const int linea = pagina_->LineaCeldaPGA(origen.first, origen.second);
  const std::string asig = gLineas[linea].ASIG;
  const std::string profe = pagina_->Cruce().CabeceraFila(destino.first);
  const std::string grupo = pagina_->Cruce().Cabecera(destino.second);
  Arrastra(origen.first, origen.second, destino.first, destino.second);
  // The same index in the new cell shows that the line was moved and not copied to another slot.
  // Teacher and group now come from the target's row and column, and the subject is unchanged.
  EXPECT_EQ(pagina_->LineaCeldaPGA(destino.first, destino.second), linea);
  EXPECT_EQ(gLineas[linea].PROF, profe);
  EXPECT_EQ(gLineas[linea].GRUP, grupo);
  EXPECT_EQ(gLineas[linea].ASIG, asig);
  // Leaving the page writes the lines to asig.dbf.
  Pulsa(TMarcoDatos::kAsig);
  const auto asigDbf = database::test::readWithDbfread(datos->TablaAsig.dataFilePath());
  int cPROF = -1, cGRUP = -1, cASIG = -1;
  // The columns are found by name, so the check does not depend on the order of the fields in
  // asig.dbf.
  for (int i = 0; i < static_cast<int>(asigDbf.fields.size()); ++i) {
    if (asigDbf.fields[i].name == "PROF") cPROF = i;
    if (asigDbf.fields[i].name == "GRUP") cGRUP = i;
    if (asigDbf.fields[i].name == "ASIG") cASIG = i;
  }
  bool hallada = false;
  // The reader marks a text value with a leading "s", hence the prefix on each value compared.
  for (const auto& fila : asigDbf.records)
    hallada |= fila[cPROF] == "s" + profe && fila[cGRUP] == "s" + grupo && fila[cASIG] == "s" + asig;
  EXPECT_TRUE(hallada) << profe << " " << grupo << " " << asig;
}

// Reading the tables into memory (as generation does) while the page is
// shown keeps what the page changed.
TEST_F(PaginaPgaTest, UnaLineaArrastradaSobreviveALaLecturaDeLasTablas) {
  const auto [origen, destino] = DosCeldas();
  const int linea = pagina_->LineaCeldaPGA(origen.first, origen.second);
  const std::string asig = gLineas[linea].ASIG;
  const std::string profe = pagina_->Cruce().CabeceraFila(destino.first);
  const std::string grupo = pagina_->Cruce().Cabecera(destino.second);
  Arrastra(origen.first, origen.second, destino.first, destino.second);
  // Reads the lines from the tables again without leaving the page, so a drag not yet written to
  // them would be lost here.
  marco_->TablasAMemoria();
  bool hallada = false;
  // The reading may number the lines afresh, so the moved one is sought by its contents and not by
  // its old index. An ID equal to the index marks a slot in use.
  for (int i = 0; i < gNumLineas; ++i)
    hallada |= gLineas[i].ID == i && gLineas[i].PROF == profe && gLineas[i].GRUP == grupo && gLineas[i].ASIG == asig;
  EXPECT_TRUE(hallada) << profe << " " << grupo << " " << asig;
}

// The preferences window beside the cross table shows the active cell's
// line with its own group, teacher and room; an empty cell loads nothing.
TEST_F(PaginaPgaTest, LaVentanaDePreferenciasMuestraLaLineaDeLaCelda) {
  auto* pref = qobject_cast<TFormPref*>(FormPref.data());
  ASSERT_NE(pref, nullptr) << "the page opens the preferences window";
  // Called only for its checks that both cells hold a line; the pair it returns is not needed.
  DosCeldas();
  // The table's own current cell is moved, so the change reaches the preferences window by the
  // same path as the planner's click.
  tabla_->setCurrentIndex(tabla_->model()->index(2, 2));
  const int linea = pagina_->LineaCeldaPGA(2, 2);
  ASSERT_NE(linea, kVacio);
  const TLineaAsig& l = gLineas[linea];
  EXPECT_EQ(pref->datos.LineaPref, linea);
  EXPECT_STREQ(pref->datos.AbrevAsig, l.ASIG);
  EXPECT_STREQ(pref->datos.AbrevGrup, l.GRUP);
  EXPECT_STREQ(pref->datos.AbrevProf, l.PROF);
  EXPECT_STREQ(pref->datos.AbrevAula, l.AULA[0]);
  // Cell (1, 1) is emptied while (2, 2) is still the current one, so the move that follows is a
  // real change of cell and makes the window load again.
  pagina_->PonerLineaCeldaPGA(kVacio, 1, 1);
  tabla_->setCurrentIndex(tabla_->model()->index(1, 1));
  EXPECT_EQ(pref->datos.LineaPref, kVacio);
}

TEST_F(PaginaPgaTest, SoltarEnUnaCabeceraNoHaceNada) {
  const auto [origen, destino] = DosCeldas();
  const int linea = pagina_->LineaCeldaPGA(origen.first, origen.second);
  // A copy of the whole line, so that the comparison at the end notices a change in any field and
  // not only in teacher or group.
  const TLineaAsig antes = gLineas[linea];
  // Row 0 holds the column headers, so the line is let go where there is no teacher to give it.
  Arrastra(origen.first, origen.second, 0, destino.second);
  EXPECT_EQ(pagina_->LineaCeldaPGA(origen.first, origen.second), linea);
  EXPECT_EQ(std::memcmp(&antes, &gLineas[linea], sizeof antes), 0);
}

TEST_F(PaginaPgaTest, CortarYPegarDesdeElMarcoMuevenLaLineaDeLaCeldaActiva) {
  const auto [origen, destino] = DosCeldas();
  // Cut, paste and delete take no cell; they act on the active one, which is set here by calling
  // the page's handler directly.
  pagina_->OvcTablePGAActiveCellChanged(origen.first, origen.second);
  const int linea = pagina_->LineaCeldaPGA(origen.first, origen.second);
  const std::string asig = gLineas[linea].ASIG;
  marco_->Cortar();
  // A cut line's slot is freed by setting its ID to kVacio, which is why the subject was copied
  // beforehand.
  EXPECT_EQ(gLineas[linea].ID, kVacio);
  pagina_->OvcTablePGAActiveCellChanged(destino.first, destino.second);
  marco_->Pegar();
  // Pasting may use another slot, so the index is read back from the target cell and not assumed
  // to be the old one.
  const int nueva = pagina_->LineaCeldaPGA(destino.first, destino.second);
  ASSERT_NE(nueva, kVacio);
  EXPECT_EQ(gLineas[nueva].ASIG, asig);
  EXPECT_EQ(gLineas[nueva].PROF, pagina_->Cruce().CabeceraFila(destino.first));
  // The target is still the active cell. Deleting has to clear both sides: the cell's index and
  // the ID of the line it pointed to.
  marco_->Borrar();
  EXPECT_EQ(pagina_->LineaCeldaPGA(destino.first, destino.second), kVacio);
  EXPECT_EQ(gLineas[nueva].ID, kVacio);
}

TEST_F(PaginaPgaTest, ElMenuDeLaTablaCopiaYPegaLaLineaDeLaCelda) {
  auto* menu = marco_->findChild<QMenu*>("PopupMenu2");
  ASSERT_NE(menu, nullptr);
  pagina_->OvcTablePGAActiveCellChanged(1, 1);
  const int linea = pagina_->LineaCeldaPGA(1, 1);
  const std::string asig = gLineas[linea].ASIG;
  menu->findChild<QAction*>("MCopiar0")->trigger();
  EXPECT_EQ(gLineas[linea].ID, linea);  // Copy leaves the line
  pagina_->OvcTablePGAActiveCellChanged(2, 2);
  menu->findChild<QAction*>("MPegar0")->trigger();
  const int nueva = pagina_->LineaCeldaPGA(2, 2);
  ASSERT_NE(nueva, kVacio);
  // After a copy both lines exist at once, so the pasted one needs a slot of its own. It keeps the
  // subject but takes the group of column 2.
  EXPECT_NE(nueva, linea);
  EXPECT_EQ(gLineas[nueva].ASIG, asig);
  EXPECT_EQ(gLineas[nueva].GRUP, pagina_->Cruce().Cabecera(2));
}

TEST_F(PaginaPgaTest, UnEjeRechazadoDejaElBotonAnterior) {
  auto* grupFilas = marco_->findChild<QPushButton*>("BGrupFilas");
  auto* profFilas = marco_->findChild<QPushButton*>("BProfFilas");
  // The columns already show the groups, so the rows may not. The click has checked this button by
  // itself, and the page has to give the mark back to the teachers' button.
  grupFilas->click();
  EXPECT_TRUE(profFilas->isChecked());
  EXPECT_FALSE(grupFilas->isChecked());
  EXPECT_EQ(pagina_->Cruce().Filas(), 'P');
  marco_->findChild<QPushButton*>("BAsigFilas")->click();
  EXPECT_EQ(pagina_->Cruce().Filas(), 'A');
  // One row for each subject name, plus the header row.
  EXPECT_EQ(tabla_->model()->rowCount(), gNumNomAsig + 1);
}

TEST_F(PaginaPgaTest, UnAulaSinAsignaturaNoGuardaNadaYConAsignaturaCreaLaLinea) {
  const std::pair<int, int> vacia{2, 3};
  pagina_->OvcTablePGAActiveCellChanged(vacia.first, vacia.second);
  // After this button the cell must be without a line; the rest of the test starts from there, and
  // the lines are counted only afterwards.
  marco_->findChild<QPushButton*>("BNuevaAsig")->click();
  ASSERT_EQ(pagina_->LineaCeldaPGA(vacia.first, vacia.second), kVacio);
  const int lineas = gNumLineas;
  auto* aula = marco_->findChild<QComboBox*>("wwDBLookupComboDlgAulas2");
  aula->setEditText(QString::fromLatin1(gAulas[0].ABREV));
  // Setting the text from code does not emit editingFinished, so the signal is sent by hand, as if
  // the planner had left the box.
  emit aula->lineEdit()->editingFinished();
  // A room alone is not enough for a line: neither the cell nor the number of lines changes.
  EXPECT_EQ(pagina_->LineaCeldaPGA(vacia.first, vacia.second), kVacio);
  EXPECT_EQ(gNumLineas, lineas);
  auto* asig = marco_->findChild<QComboBox*>("wwDBLookupComboDlgAsig2");
  asig->setEditText(QString::fromLatin1(gNomAsig[0].ABREV));
  emit asig->lineEdit()->editingFinished();
  const int nueva = pagina_->LineaCeldaPGA(vacia.first, vacia.second);
  ASSERT_NE(nueva, kVacio);
  EXPECT_STREQ(gLineas[nueva].ASIG, gNomAsig[0].ABREV);
  // The room typed earlier was kept in its box and goes into the line as soon as a subject creates
  // it.
  EXPECT_STREQ(gLineas[nueva].AULA[0], gAulas[0].ABREV);
}

// The panel's boxes drop down the look-up dialog of the grids: abbreviation
// and name, searched as typed; the row picked goes into the active cell's
// line. The rooms come in the room table's order.
class ListasPgaTest : public PaginaPgaTest {
 protected:
  // Drops the box down and hands its dialog to mira.
  void Despliega(const char* caja, const std::function<void(platform::widgets::wwLookupDialog&)>& mira) {
    auto* combo = marco_->findChild<QComboBox*>(caja);
    ASSERT_NE(combo, nullptr) << caja;
    bool visto = false;
    // showPopup does not return while the dialog is open, so the work on it is queued first. mira
    // has to accept or reject the dialog, or the test would never go on.
    QTimer::singleShot(0, [&] {
      auto* dialogo = qobject_cast<platform::widgets::wwLookupDialog*>(QApplication::activeModalWidget());
      // A failure here leaves only the lambda; visto then stays false and the check after
      // showPopup reports it too.
      ASSERT_NE(dialogo, nullptr) << caja;
      visto = true;
      mira(*dialogo);
    });
    combo->showPopup();
    EXPECT_TRUE(visto) << caja;
  }
  // Returns the titles from left to right, or an empty list if the dialog has no table.
  static std::vector<std::string> Columnas(const platform::widgets::wwLookupDialog& d) {
    std::vector<std::string> titulos;
    const auto* filas = d.findChild<QTableWidget*>();
    for (int c = 0; filas && c < filas->columnCount(); ++c)
      titulos.push_back(filas->horizontalHeaderItem(c)->text().toStdString());
    return titulos;
  }
};

TEST_F(ListasPgaTest, ElAulaSeEligeEnLaListaEnElOrdenDeLaTablaDeAulas) {
  const int linea = pagina_->LineaCeldaPGA(1, 1);
  ASSERT_NE(linea, kVacio);
  pagina_->OvcTablePGAActiveCellChanged(1, 1);
  const platform::dbase::Table& aulas = datos->TablaAula;
  ASSERT_TRUE(aulas.active());
  std::vector<std::string> orden;
  for (int fila = 0; fila < aulas.recordCount(); ++fila) orden.push_back(aulas.recordAt(fila).asString("ABREV"));
  ASSERT_GE(orden.size(), 2u);
  // Picks a room other than the line's own, so that the choice shows: the last one, or the first
  // if the line already has the last. With A1, A2 and A3, a line in A3 gets A1. This is why at
  // least two rooms are required above.
  const std::string otra = orden.back() != std::string(gLineas[linea].AULA[0]) ? orden.back() : orden.front();
  Despliega("wwDBLookupComboDlgAulas2", [&](platform::widgets::wwLookupDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Lista de aulas");
    EXPECT_EQ(Columnas(d), (std::vector<std::string>{"Abrev.", "Nombre"}));
    EXPECT_EQ(d.values(), orden);
    ASSERT_TRUE(d.selectValue(otra));
    d.accept();
  });
  // The index is asked of the cell again, in case the change gave the line another slot.
  EXPECT_EQ(std::string(gLineas[pagina_->LineaCeldaPGA(1, 1)].AULA[0]), otra);
  std::vector<std::string> enLaCaja;
  auto* combo = marco_->findChild<QComboBox*>("wwDBLookupComboDlgAulas2");
  for (int i = 0; i < combo->count(); ++i) enLaCaja.push_back(combo->itemText(i).toStdString());
  EXPECT_EQ(enLaCaja, orden) << "the box's own list in the same order";
}

TEST_F(ListasPgaTest, LaAsignaturaSeEligeEnSuListaYCancelarNoCambiaNada) {
  pagina_->OvcTablePGAActiveCellChanged(1, 1);
  const int linea = pagina_->LineaCeldaPGA(1, 1);
  ASSERT_NE(linea, kVacio);
  const std::string antes = gLineas[linea].ASIG;
  Despliega("wwDBLookupComboDlgAsig2", [](platform::widgets::wwLookupDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Lista de nombres de asignaturas");
    // Abbreviation, long abbreviation and name, titled as the grids title them.
    ASSERT_EQ(Columnas(d).size(), 3u);
    EXPECT_EQ(Columnas(d).front(), "Abrev");
    EXPECT_EQ(Columnas(d).back(), "Nombre");
    // Rejecting leaves the subject as it was, even though the list was opened on a cell that holds
    // a line.
    d.reject();
  });
  EXPECT_EQ(std::string(gLineas[pagina_->LineaCeldaPGA(1, 1)].ASIG), antes);
}

}  // namespace
}  // namespace dataentry
