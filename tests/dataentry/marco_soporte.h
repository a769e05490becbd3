#pragma once
// What the data-frame tests share: the working tables of a temporary
// program folder with the validators' tables installed, a main window as
// the validators see it, and the frame built, shown and reached by the
// names of its widgets.

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QHeaderView>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/errores.h"
#include "database/soporte.h"
#include "dataentry/datos/ordenes.h"
#include "dataentry/marcodatos.h"
#include "engine/validacion.h"
#include "platform/widgets/wwdbgrid.h"
#include "platform/widgets/wwlookupdialog.h"

namespace dataentry {

using database::test::BaseDatosTest;

// The main window as the validators and the frame reach it.
class VentanaFalsa : public VentanaValidacion {
 public:
  void HabilitaFiltro(bool) override {}
  void AjustarPanelSol() override { ++ajustes; }
  int ajustes = 0;
};

class MarcoDatosTest : public BaseDatosTest {
 protected:
  void SetUp() override {
    BaseDatosTest::SetUp();
    CreaTablas();
    tablas_ = std::make_unique<TablasValidacion>(*datos);
    EnlazaTablasValidacion(tablas_.get());
    FijaVentanaValidacion(&ventana_);
    gEstadoDocumento.ErroresVaciados();
    gOrdenAulas = gOrdenProfes = gOrdenGrupos = "ASIG";
  }

  void TearDown() override {
    marco_.reset();
    FijaVentanaValidacion(nullptr);
    EnlazaTablasValidacion(nullptr);
    tablas_.reset();
    BaseDatosTest::TearDown();
  }

  TMarcoDatos& Crea(int tag = 0) {
    marco_.reset();
    marco_ = std::make_unique<TMarcoDatos>(nullptr, *datos, tag);
    marco_->resize(900, 600);
    marco_->show();
    return *marco_;
  }

  QTabWidget& Paginas() { return *marco_->findChild<QTabWidget*>("PageControl"); }
  // The user clicks a tab.
  void Pulsa(TMarcoDatos::Pagina pagina) { Paginas().setCurrentIndex(pagina); }
  wwDBGrid& Rejilla(const char* nombre) { return *marco_->findChild<wwDBGrid*>(nombre); }

  // TABLA of every row of the errors list that names a row, in order (each
  // check also writes a heading, with LINEA -1).
  std::vector<std::string> TablasConErrores() {
    std::vector<std::string> tablas;
    platform::dbase::Table t(datos->Sesion());
    t.setDatabaseName(datos->TablaErrores.databaseName());
    t.setTableName(datos->TablaErrores.tableName());
    t.open();
    for (t.first(); !t.eof(); t.next()) {
      if (t.record().asInteger("LINEA") >= 0) tablas.push_back(t.record().asString("TABLA"));
    }
    return tablas;
  }

  // A row of a component edited as the planner does, and posted.
  static void Edita(platform::dbase::Table& t, const char* campo, const std::string& valor) {
    ASSERT_TRUE(t.edit());
    t.field(campo).setString(valor);
    ASSERT_TRUE(t.post());
  }

  // Column title of a grid's field, as its model shows it ("~" a line break).
  static std::string Titulo(wwDBGrid& rejilla, const char* campo) {
    platform::widgets::TableModel* m = rejilla.tableModel();
    return m->headerData(m->columnOf(campo), Qt::Horizontal).toString().replace('\n', '~').toStdString();
  }

  // The fields whose titles the grid draws in red.
  static std::vector<std::string> TitulosEnRojo(wwDBGrid& rejilla) {
    platform::widgets::TableModel* m = rejilla.tableModel();
    std::vector<std::string> rojos;
    for (int c = 0; c < m->columnCount(); ++c) {
      const QVariant color = m->headerData(c, Qt::Horizontal, Qt::ForegroundRole);
      if (color.isValid() && color.value<QBrush>().color() == QColor(255, 0, 0)) rojos.push_back(m->column(c).field);
    }
    return rojos;
  }

  // The user clicks the title of a column, scrolled into sight first.
  static void PulsaTitulo(wwDBGrid& rejilla, const char* campo) {
    const int c = rejilla.tableModel()->columnOf(campo);
    ASSERT_GE(c, 0) << campo;
    rejilla.scrollTo(rejilla.tableModel()->index(0, c));
    QHeaderView* titulos = rejilla.horizontalHeader();
    const QPoint centro(titulos->sectionViewportPosition(c) + titulos->sectionSize(c) / 2, titulos->height() / 2);
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, centro);
  }

  // The planner opens the cell of the field in the first row of a grid and
  // presses its look-up button; while the dialog shows, mira acts on it.
  void AbreLista(const char* nombreRejilla, const char* campo,
                 const std::function<void(platform::widgets::wwLookupDialog&)>& mira) {
    wwDBGrid& rejilla = Rejilla(nombreRejilla);
    const int columna = rejilla.tableModel()->columnOf(campo);
    ASSERT_GE(columna, 0) << campo;
    const QModelIndex celda = rejilla.tableModel()->index(0, columna);
    rejilla.setCurrentIndex(celda);
    rejilla.edit(celda);
    auto* boton = rejilla.findChild<QAction*>("BotonLista");
    ASSERT_NE(boton, nullptr);
    bool visto = false;
    QTimer::singleShot(0, [&] {
      auto* dialogo = qobject_cast<platform::widgets::wwLookupDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialogo, nullptr);
      visto = true;
      mira(*dialogo);
    });
    boton->trigger();
    EXPECT_TRUE(visto);
  }

  // The rows of a table as shown are in the order of campo, numbered from 1.
  static void EnOrden(const platform::dbase::Table& t, const char* campo, bool numerico) {
    for (int i = 0; i < t.recordCount(); ++i) {
      EXPECT_EQ(t.recordAt(i).asInteger("N"), i + 1);
      if (i == 0) continue;
      if (numerico) {
        EXPECT_LE(t.recordAt(i - 1).asInteger(campo), t.recordAt(i).asInteger(campo)) << campo << " fila " << i;
      } else {
        EXPECT_LE(t.recordAt(i - 1).asString(campo), t.recordAt(i).asString(campo)) << campo << " fila " << i;
      }
    }
  }

  std::unique_ptr<TablasValidacion> tablas_;
  VentanaFalsa ventana_;
  std::unique_ptr<TMarcoDatos> marco_;
};

}  // namespace dataentry
