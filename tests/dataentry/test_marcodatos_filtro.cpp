// The quick filter of the Asignaturas grid, the column visibility of the
// lines grids and the cell-change rules, on the real frame over the small
// school.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <functional>
#include <string>

#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "marco_soporte.h"

namespace dataentry {
namespace {

using platform::dbase::RecordView;
using platform::dbase::Table;

class MarcoFiltroTest : public MarcoDatosTest {
 protected:
  Table& Asignaturas() {
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    gOrdenAsig = "N";
    Crea();
    Pulsa(TMarcoDatos::kAsig);
    return datos->TablaAsig;
  }

  void PonCombo(const char* nombre, const std::string& texto) {
    marco_->findChild<QComboBox*>(nombre)->setCurrentText(QString::fromLatin1(texto.c_str()));
  }

  // The planner sets the five combos and confirms.
  void Filtra(const std::string& asig, const std::string& prof, const std::string& grup, const std::string& aula,
              const std::string& conex) {
    PonCombo("CBAsigFiltro", asig);
    PonCombo("CBProfFiltro", prof);
    PonCombo("CBGrupFiltro", grup);
    PonCombo("CBAulaFiltro", aula);
    PonCombo("CBConexFiltro", conex);
    marco_->CBFiltroChange();
  }

  // The rows of asig.dbf that pass, counted on a table of our own.
  int Cuenta(const std::function<bool(const RecordView&)>& pasa) {
    Table t(datos->Sesion());
    t.setDatabaseName(datos->TablaAsig.databaseName());
    t.setTableName(datos->TablaAsig.tableName());
    t.open();
    int n = 0;
    for (int i = 0; i < t.recordCount(); ++i) n += pasa(t.recordAt(i)) ? 1 : 0;
    return n;
  }

  // The grid lets the queued cell-change rule run.
  void MueveA(const char* campo) {
    marco_->GridActual->setCurrentField(campo);
    QCoreApplication::processEvents();
  }
};

TEST_F(MarcoFiltroTest, LosCombosFiltranLasLineas) {
  Table& t = Asignaturas();
  const int todas = t.recordCount();
  const RecordView primera = t.recordAt(0);
  const std::string asig = primera.asString("ASIG"), prof = primera.asString("PROF"), grup = primera.asString("GRUP");
  struct Caso {
    const char* nombre;
    std::string asig, prof, grup, aula, conex;
    int filas;
  };
  const Caso casos[] = {
      {"vacios", "", "", "", "", "", todas},
      {"blancos", "  ", " ", "", "   ", " ", todas},
      {"blanco delante", " " + asig, "", "", "", "", 0},
      {"asig prof grup", asig, prof, grup, "", "",
       Cuenta([&](const RecordView& f) {
         return f.asString("ASIG") == asig && f.asString("PROF") == prof && f.asString("GRUP") == grup;
       })},
      {"comilla", "O'X", "", "", "", "", 0},
      {"conexion no numero", "", "", "", "", "abc", todas},
      {"conexion 0", "", "", "", "", "0", todas},
      {"conexion 1000", "", "", "", "", "1000", todas},
  };
  for (const Caso& c : casos) {
    ui.clear();
    Filtra(c.asig, c.prof, c.grup, c.aula, c.conex);
    EXPECT_EQ(t.recordCount(), c.filas) << c.nombre;
    EXPECT_EQ(t.filtered(), c.filas != todas) << c.nombre;
    EXPECT_TRUE(ui.messages().empty()) << c.nombre << ": " << Mensajes();
    for (int i = 0; i < t.recordCount(); ++i) EXPECT_EQ(t.recordAt(i).asInteger("N"), i + 1) << c.nombre;
  }
}

// A flexible connection's lines are found through NCONFLEX.
TEST_F(MarcoFiltroTest, ConexionFlexiblePorNconflex) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  for (int i = 0; i < gNumLineas; ++i) DameLinea(i)->NCON = DameLinea(i)->NCONFLEX = kVacio;
  DameLinea(0)->NCONFLEX = 5;
  DameLinea(1)->NCONFLEX = 5;
  DameLinea(2)->NCON = 5 + 1;
  gConexFlex = 1;
  AsignaClav();
  gOrdenAsig = "N";
  Crea();
  gValidarDatos = 0;  // what the checks think of these connections is not the point here
  Pulsa(TMarcoDatos::kAsig);
  Filtra("", "", "", "", "005");
  EXPECT_EQ(datos->TablaAsig.recordCount(), 2);
  Filtra("", "", "", "", "006");
  EXPECT_EQ(datos->TablaAsig.recordCount(), 1);
}

// While lines have errors a change of combo only commits: the filter in
// force stays, and the combo shows its text again.
TEST_F(MarcoFiltroTest, ConErroresElComboVuelveAlTextoQueFiltra) {
  Table& t = Asignaturas();
  const std::string asig = t.recordAt(0).asString("ASIG");
  Filtra(asig, "", "", "", "");
  const int filtradas = t.recordCount();
  gErroresAsig = 1;
  gValidarDatos = 0;  // the commit finds what the model says, errors included
  PonCombo("CBProfFiltro", "ZZ");
  marco_->CBFiltroChange();
  EXPECT_EQ(marco_->findChild<QComboBox*>("CBProfFiltro")->currentText(), "");
  EXPECT_EQ(t.recordCount(), filtradas);
}

TEST_F(MarcoFiltroTest, LasColumnasSiguenALasOpcionesEnAmbosSentidos) {
  Asignaturas();
  wwDBGrid& rejilla = Rejilla("DBGridAsig");
  auto visible = [&](const char* campo) { return rejilla.tableModel()->columnOf(campo) >= 0; };
  for (int opcion : {0, 1, 0}) {
    gAulasAlter = gConexFlex = opcion;
    marco_->OcultarColumnas();
    for (const char* campo : {"AULA1", "AULA4", "NCONFLEX", "NIVELCON"})
      EXPECT_EQ(visible(campo), opcion == 1) << campo << " con la opcion " << opcion;
    EXPECT_TRUE(visible("AULA0"));
  }
}

TEST_F(MarcoFiltroTest, UnaFilaNuevaPasaDePuntoAGuionAlMoverse) {
  Table& t = Asignaturas();
  t.goToRow(0);
  ASSERT_TRUE(t.append());
  MueveA("NHORAS");
  EXPECT_EQ(t.record().asString("ASIG"), "-");
}

TEST_F(MarcoFiltroTest, LasHorasDanLasSesionesPorDefecto) {
  Table& t = Asignaturas();
  struct Caso {
    const char* horas;
    const char* sesionesAntes;
    const char* sesionesDespues;
  };
  const Caso casos[] = {{"3", "", "111"}, {"3", "21", "21"}, {"28\xBD", "", ""}, {"", "", ""}};
  for (const Caso& c : casos) {
    t.goToRow(1);
    MueveA("EDIFICIO");
    ASSERT_TRUE(t.edit());
    t.field("NHORAS").setString(c.horas);
    t.field("SESI").setString(c.sesionesAntes);
    MueveA("NHORAS");
    MueveA("SESI");
    EXPECT_EQ(t.record().asString("SESI"), c.sesionesDespues) << c.horas << " / " << c.sesionesAntes;
    t.cancel();
  }
}

// The N of the row last visited in the Asignaturas grid goes to the next new
// line of an entity page.
TEST_F(MarcoFiltroTest, ElNumeroDeFilaActualPasaALaSiguienteLineaNueva) {
  Table& t = Asignaturas();
  t.goToRow(6);
  MueveA("NHORAS");
  const int n = t.record().asInteger("N");
  EXPECT_EQ(datos->NActual, n);
  Pulsa(TMarcoDatos::kProfes);
  Table& lineas = datos->TablaAsigEstruct;
  ASSERT_EQ(marco_->TablaActual, &lineas);
  ASSERT_TRUE(lineas.append());
  EXPECT_EQ(lineas.record().asInteger("N"), n);
  lineas.cancel();
}

}  // namespace
}  // namespace dataentry
