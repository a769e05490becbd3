// The "Ordenar por:" rows and the addition buttons of the entity pages,
// offscreen over the small example school: the tables take the order of the
// pressed button, the display numbers follow it, the files keep their N, and
// an addition marks the data changed whatever its dialog did.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "database/soporte.h"
#include "dialogs/formanadir.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "marco_soporte.h"
#include "platform/widgets/wwsearchdialog.h"
#include "shell/marcos.h"

namespace dataentry {
namespace {

using platform::dbase::Table;

// A solution frame that only notes the orders it is given.
class SolucionFalsa : public TMarcoSolucBase {
 public:
  void OrdenaTablaEntidad(EntidadSincro entidad, const std::string& indice) override {
    ordenes.emplace_back(static_cast<int>(entidad), indice);
  }
  std::vector<std::pair<int, std::string>> ordenes;
};

class OrdenTest : public MarcoDatosTest {
 protected:
  void SetUp() override {
    MarcoDatosTest::SetUp();
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  }
  void TearDown() override {
    MarcoSoluc = nullptr;
    MarcoDatosTest::TearDown();
  }

  void Pulsa(const char* boton) {
    auto* b = marco_->findChild<QRadioButton*>(boton);
    ASSERT_NE(b, nullptr) << boton;
    b->click();
  }

  // The N column of a file as dbfread reads it, in file order.
  std::vector<std::string> NumerosDelArchivo(const char* archivo) {
    const auto vista = database::test::readWithDbfread(dir.path() / archivo);
    std::size_t n = 0;
    while (vista.fields[n].name != "N") ++n;
    std::vector<std::string> numeros;
    for (const auto& r : vista.records) numeros.push_back(r[n]);
    return numeros;
  }

  // The display numbers count the rows the table shows, from 1, the '*' row
  // (no record) left out; the rows stand in the order of campo.
  static void NumerosSiguenElOrden(const Table& t, const char* campo, const int* numeros) {
    int numero = 0;
    for (int i = 0; i < t.recordCount(); ++i) {
      const int id = t.recordAt(i).asInteger("ID");
      if (id < 0 || id >= kVacio - 1) continue;
      EXPECT_EQ(numeros[id], ++numero) << campo << " fila " << i;
      if (i == 0) continue;
      EXPECT_LE(t.recordAt(i - 1).asString(campo), t.recordAt(i).asString(campo)) << campo << " fila " << i;
    }
  }
};

TEST_F(OrdenTest, NombreOrdenaLosProfesoresEnElMarcoLasListasYLaSolucion) {
  SolucionFalsa solucion;
  MarcoSoluc = &solucion;
  Crea();
  MarcoDatosTest::Pulsa(TMarcoDatos::kProfes);
  const std::vector<std::string> antes = NumerosDelArchivo("prof.dbf");
  Pulsa("BNombreProf");
  for (Table* t : {&datos->TablaProf, &datos->TablaProfList, &datos->TablaProfTemp})
    EXPECT_EQ(t->indexName(), "NOMBRE");
  EXPECT_EQ(solucion.ordenes, (std::vector<std::pair<int, std::string>>{{0, "NOMBRE"}}));
  NumerosSiguenElOrden(datos->TablaProf, "NOMBRE", gNumeroProfe);
  EXPECT_EQ(NumerosDelArchivo("prof.dbf"), antes);
  EXPECT_TRUE(ui.messages().empty()) << Mensajes();
}

// In number order the teachers' search still finds by the abbreviation
// typed, and the page goes to that teacher; the list keeps its order.
TEST_F(OrdenTest, EnOtroOrdenLaBusquedaEncuentraPorAbreviatura) {
  Crea();
  MarcoDatosTest::Pulsa(TMarcoDatos::kProfes);
  Pulsa("BNumProf");
  std::string buscada = gProfes[0].ABREV;
  for (int p = 0; p < gNumProfes; ++p) buscada = std::min(buscada, std::string(gProfes[p].ABREV));
  ASSERT_NE(buscada, std::string(gProfes[0].ABREV));  // not the first row in number order
  auto* busqueda = marco_->findChild<platform::widgets::wwSearchDialog*>("wwSearchDialogProf");
  ASSERT_NE(busqueda, nullptr);
  bool visto = false;
  QTimer::singleShot(0, [&] {
    QTest::keyClicks(busqueda->searchEdit(), QString::fromLatin1(buscada.c_str()));
    EXPECT_EQ(busqueda->findChild<QLabel*>("LabelAviso")->text(), QString());
    EXPECT_EQ(datos->TablaProfList.record().asString("ABREV"), buscada);
    visto = true;
    busqueda->accept();
  });
  marco_->findChild<QToolButton*>("wwNavButtonBuscarProf")->click();
  EXPECT_TRUE(visto);
  EXPECT_EQ(datos->TablaProf.record().asString("ABREV"), buscada);
  EXPECT_EQ(datos->TablaProfList.indexName(), "N");
  EXPECT_TRUE(ui.messages().empty()) << Mensajes();
}

// Each button of the rooms and groups pages by its Tag; on the rooms page 2
// is the name and 3 the abbreviation.
TEST_F(OrdenTest, CadaBotonDaSuIndice) {
  struct Caso {
    TMarcoDatos::Pagina pagina;
    const char* boton;
    Table TDataMod::*tabla;
    const char* indice;
    const char* campo;  // what the rows are ordered by; null: the expression
  };
  const Caso casos[] = {
      {TMarcoDatos::kAulas, "BNomAula", &TDataMod::TablaAula, "NOMBRE", "NOMBRE"},
      {TMarcoDatos::kAulas, "BAbrevAula", &TDataMod::TablaAula, "ABREV", "ABREV"},
      {TMarcoDatos::kAulas, "BEdifAula", &TDataMod::TablaAula, "EDIFICIO", "EDIFICIO"},
      {TMarcoDatos::kGrupos, "BGrupGrup", &TDataMod::TablaGrup, "TNCG", nullptr},
      {TMarcoDatos::kGrupos, "BAbrevGrup", &TDataMod::TablaGrup, "ABREV", "ABREV"},
  };
  Crea();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.boton);
    MarcoDatosTest::Pulsa(c.pagina);
    Pulsa(c.boton);
    Table& t = (*datos).*c.tabla;
    EXPECT_EQ(t.indexName(), c.indice);
    const int* numeros = c.pagina == TMarcoDatos::kAulas ? gNumeroAula : gNumeroGrupo;
    if (c.campo) {
      NumerosSiguenElOrden(t, c.campo, numeros);
      continue;
    }
    auto clave = [&](int fila) {
      const auto r = t.recordAt(fila);
      return r.asString("TURNO") + "|" + r.asString("NIVEL") + "|" + r.asString("CURSO") + "|" + r.asString("GRUPO");
    };
    for (int i = 0; i < t.recordCount(); ++i) {
      if (i > 0) {
        EXPECT_LE(clave(i - 1), clave(i));
      }
      EXPECT_EQ(numeros[t.recordAt(i).asInteger("ID")], i + 1);
    }
  }
  EXPECT_TRUE(ui.messages().empty()) << Mensajes();
}

// A sort empties the errors list and the teachers' check fills it again:
// what it listed before is gone, a repeated abbreviation is listed anew.
TEST_F(OrdenTest, OrdenarVaciaLosErroresYLosVuelveALlenar) {
  Crea();
  MarcoDatosTest::Pulsa(TMarcoDatos::kProfes);
  tablas_->AnadeFila("una fila vieja", "ASIG", 3, 0);
  Table& profes = datos->TablaProf;
  profes.first();
  if (profes.record().asString("ABREV") == "*") profes.next();
  const std::string repetida = profes.record().asString("ABREV");
  profes.next();
  Edita(profes, "ABREV", repetida);
  Pulsa("BNombreProf");
  EXPECT_EQ(TablasConErrores(), (std::vector<std::string>{"PROFES", "PROFES"}));
}

// The buttons name what they add; while names are locked they are off.
TEST_F(OrdenTest, LosBotonesDeAnadirDicenQueAnadenYSeApaganConLosNombresBloqueados) {
  const std::pair<const char*, const char*> botones[] = {
      {"BAnadirProfes", "Añadir profesores (desde plantilla)"},
      {"BAnadirGrupo", "Añadir Grupo (desde plantilla)"},
      {"BAnadirAulas", "Añadir aulas (desde plantilla)"},
  };
  for (int bloqueados : {0, 1}) {
    SCOPED_TRACE(bloqueados);
    gNoNuevosNomasgProfGrupAula = bloqueados;
    Crea();
    for (const auto& [nombre, texto] : botones) {
      auto* b = marco_->findChild<QPushButton*>(nombre);
      ASSERT_NE(b, nullptr) << nombre;
      EXPECT_EQ(b->text(), QString::fromUtf8(texto));
      EXPECT_EQ(b->isEnabled(), bloqueados == 0) << nombre;
    }
  }
  gNoNuevosNomasgProfGrupAula = 0;
}

// Cancelled, the dialog still leaves the data marked changed and the table
// read back.
TEST_F(OrdenTest, UnaAdicionCanceladaMarcaLosDatosComoModificados) {
  struct Caso {
    const char* boton;
    std::function<QDialog*()> dialogo;
  };
  const Caso casos[] = {
      {"BAnadirProfes", [] { return static_cast<QDialog*>(FormAnadirProfes.data()); }},
      {"BAnadirAulas", [] { return static_cast<QDialog*>(FormAnadirAulas.data()); }},
  };
  Crea();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.boton);
    BanderasDocumento banderas = gEstadoDocumento.Banderas();
    banderas.datosModificados = banderas.tablasModificadas = banderas.datosSinComprobar = false;
    gEstadoDocumento.Fija(banderas);
    bool visto = false;
    QTimer::singleShot(0, [&] {
      QDialog* d = c.dialogo();
      visto = d != nullptr;
      if (d) d->reject();
    });
    marco_->findChild<QPushButton*>(c.boton)->click();
    EXPECT_TRUE(visto);
    EXPECT_EQ(gDatosModificados, 1);
    EXPECT_EQ(gTablasModificadas, 1);
    EXPECT_EQ(gDatosSinComprobar, 1);
  }
  EXPECT_EQ(FormAnadirProfes.data(), nullptr);
  EXPECT_TRUE(ui.messages().empty()) << Mensajes();
}

}  // namespace
}  // namespace dataentry
