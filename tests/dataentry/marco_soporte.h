#pragma once
// What the data-frame tests share: the working tables of a temporary
// program folder with the validators' tables installed, a main window as
// the validators see it, and the frame built, shown and reached by the
// names of its widgets.

#include <QTabWidget>
#include <memory>
#include <string>
#include <vector>

#include "database/errores.h"
#include "database/soporte.h"
#include "dataentry/marcodatos.h"
#include "dataentry/ordenes.h"
#include "engine/validacion.h"
#include "platform/widgets/dbgrid.h"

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
    gValidarDatos = 1;
    gHayErrores = gErroresAsig = 0;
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

  std::unique_ptr<TablasValidacion> tablas_;
  VentanaFalsa ventana_;
  std::unique_ptr<TMarcoDatos> marco_;
};

}  // namespace dataentry
