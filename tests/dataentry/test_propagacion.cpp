// A renamed teacher, room or subject name carried everywhere it is named
// while the planner types, the lines and side windows following the row
// under the cursor, and an edited line arranging only its own connections.

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "database/marcodatos_hooks.h"
#include "dataentry/datos/propagacion.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "columna_dbf.h"
#include "marco_soporte.h"
#include "shell/mainform.h"
#include "shell/paneles.h"

namespace dataentry {
namespace {

using platform::dbase::Table;

using test::ColumnaDbf;

long Cuenta(const std::vector<std::string>& textos, const std::string& texto) {
  return std::count(textos.begin(), textos.end(), texto);
}

std::vector<int> LineasCon(const char* campo, const std::string& abrev) {
  std::vector<int> lineas;
  for (int i = 0; i < gNumLineas; ++i) {
    const TLineaAsig& l = *DameLinea(i);
    const std::string_view valor = std::strcmp(campo, "PROF") == 0   ? TextoCampo(l.PROF)
                                   : std::strcmp(campo, "ACTIV") == 0 ? TextoCampo(l.ACTIV)
                                                                      : TextoCampo(l.AULA[1]);
    if (valor == abrev) lineas.push_back(i);
  }
  return lineas;
}

class PropagacionTest : public MarcoDatosTest {
 protected:
  void SetUp() override {
    MarcoDatosTest::SetUp();
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    ASSERT_EQ(AsignaClav(), 1);
    gUltimoRegProf = gUltimoRegGrup = gUltimoRegAula = -1;
  }

  // Teacher 0 teaches exactly lines 0, 1 and 2, holds the first slot of
  // one allocation row and the third of one department line.
  void TresLineasUnaAsignacionUnDepartamento() {
    const std::string viejo(TextoCampo(gProfes[0].ABREV));
    const std::string otro(TextoCampo(gProfes[1].ABREV));
    for (int i = 0; i < gNumLineas; ++i) CopiaTexto(DameLinea(i)->PROF, i < 3 ? viejo : otro);
    TAsigProf& a = gAsigProf[0];
    a.ID = 0;
    CopiaTexto(a.ASIG, TextoCampo(DameLinea(0)->ASIG));
    CopiaTexto(a.NIVEL, "ESO");
    CopiaTexto(a.CURSO, "1");
    CopiaTexto(a.PR[0], viejo);
    a.IdProfes[0] = 0;
    a.NGR[0] = 1;
    gNumAsigProf = 1;
    TAsigDepart& d = gAsigDepart[0];
    d.ID = 0;
    CopiaTexto(d.PR[2], viejo);
    d.IdProfes[2] = 0;
    gNumAsigDepart = 1;
    ASSERT_EQ(AsignaClav(), 1);
  }

  // The planner types a new abbreviation into an entity's header and
  // presses Enter; the row stays in edit.
  void Teclea(const char* edicion, const char* texto) {
    auto* e = marco_->findChild<QLineEdit*>(edicion);
    ASSERT_NE(e, nullptr) << edicion;
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
  }

  static void VaA(Table& t, const std::string& abrev) {
    ASSERT_TRUE(t.locate([&](const platform::dbase::RecordView& r) { return r.asString("ABREV") == abrev; }))
        << abrev;
  }
};

TEST_F(PropagacionTest, UnProfesorRenombradoLlegaASusLineasAsignacionesYDepartamentosAntesDeGuardar) {
  TresLineasUnaAsignacionUnDepartamento();
  const std::string viejo(TextoCampo(gProfes[0].ABREV));
  Crea();
  Pulsa(TMarcoDatos::kProfes);
  VaA(datos->TablaProf, viejo);
  Teclea("wwDBEditAbrevProf", "NUEVO");

  EXPECT_EQ(datos->TablaProf.state(), Table::State::Edit);  // not posted yet
  EXPECT_EQ(LineasCon("PROF", "NUEVO"), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(TextoCampo(gAsigProf[0].PR[0]), "NUEVO");
  EXPECT_EQ(TextoCampo(gAsigDepart[0].PR[2]), "NUEVO");
  const std::vector<std::string> prof = ColumnaDbf(datos->TablaAsig.dataFilePath(), "PROF");
  EXPECT_EQ(Cuenta(prof, "NUEVO"), 3);
  EXPECT_EQ(Cuenta(prof, viejo), 0);
  EXPECT_EQ(ColumnaDbf(datos->TablaAsigProf.dataFilePath(), "PR1"), (std::vector<std::string>{"NUEVO"}));
  EXPECT_EQ(ColumnaDbf(datos->TablaAsigDepart.dataFilePath(), "PR3"), (std::vector<std::string>{"NUEVO"}));
  // The lines grid of the page now shows the three lines, numbered.
  const Table& lineas = datos->TablaAsigEstruct;
  ASSERT_EQ(lineas.recordCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lineas.recordAt(i).asInteger("N"), i + 1);
}

TEST_F(PropagacionTest, UnAulaRenombradaLlegaALaLineaQueLaTieneDeSegunda) {
  gAulasAlter = 1;
  const std::string primera(TextoCampo(gAulas[0].ABREV));
  const std::string segunda(TextoCampo(gAulas[1].ABREV));
  CopiaTexto(DameLinea(0)->AULA[0], primera);
  CopiaTexto(DameLinea(0)->AULA[1], segunda);
  ASSERT_EQ(AsignaClav(), 1);
  Crea();
  Pulsa(TMarcoDatos::kAulas);
  VaA(datos->TablaAula, segunda);
  Teclea("wwDBEditAbrevAula", "AULANUEVA");

  EXPECT_EQ(TextoCampo(DameLinea(0)->AULA[1]), "AULANUEVA");
  EXPECT_EQ(TextoCampo(DameLinea(0)->AULA[0]), primera);
  EXPECT_EQ(Cuenta(ColumnaDbf(datos->TablaAsig.dataFilePath(), "AULA1"), "AULANUEVA"), 1);
}

// The subject names are edited in their grid; a field set there is what
// the grid's editor does.
TEST_F(PropagacionTest, UnNombreDeAsignaturaRenombradoLlegaALaActividad) {
  const std::string actividad(TextoCampo(gNomAsig[1].ABREV));
  CopiaTexto(DameLinea(0)->ACTIV, actividad);
  DameLinea(0)->IdActiv = 1;  // as reading the line's row resolves it
  Crea();
  Table& nombres = datos->TablaNomAsg;
  VaA(nombres, actividad);
  ASSERT_TRUE(nombres.edit());
  nombres.field("ABREV").setString("ACTNUEVA");

  EXPECT_EQ(LineasCon("ACTIV", "ACTNUEVA"), std::vector<int>{0});
  EXPECT_EQ(Cuenta(ColumnaDbf(datos->TablaAsig.dataFilePath(), "ACTIV"), "ACTNUEVA"), 1);
}

// Key resolution rebuilds the derived line records: a mark left in one
// shows whether it ran.
TEST_F(PropagacionTest, UnNombreUsadoSoloPorLineasNoResuelveClavesNiReescribeAsignaciones) {
  gNumAsigProf = 0;
  const std::string asignatura(TextoCampo(DameLinea(0)->ASIG));
  Crea();
  // The small school teaches every subject to its four groups, one line each.
  constexpr long kLineasDeLaAsignatura = 4;
  EXPECT_EQ(Cuenta(ColumnaDbf(datos->TablaAsig.dataFilePath(), "ASIG"), asignatura), kLineasDeLaAsignatura);
  const auto asigProf = std::filesystem::last_write_time(datos->TablaAsigProf.dataFilePath());
  constexpr int kMarca = -77;
  gDatosLineas[0].sesiones = kMarca;
  Table& nombres = datos->TablaNomAsg;
  VaA(nombres, asignatura);
  ASSERT_TRUE(nombres.edit());
  nombres.field("ABREV").setString("ASNUEVA");

  EXPECT_EQ(TextoCampo(DameLinea(0)->ASIG), "ASNUEVA");
  const std::vector<std::string> asignaturas = ColumnaDbf(datos->TablaAsig.dataFilePath(), "ASIG");
  EXPECT_EQ(Cuenta(asignaturas, "ASNUEVA"), kLineasDeLaAsignatura);
  EXPECT_EQ(Cuenta(asignaturas, asignatura), 0);
  EXPECT_EQ(gDatosLineas[0].sesiones, kMarca);
  EXPECT_EQ(std::filesystem::last_write_time(datos->TablaAsigProf.dataFilePath()), asigProf);
}

TEST_F(PropagacionTest, UnaActividadUsadaNoSeDesmarca) {
  DameLinea(0)->IdActiv = 1;  // line 0 has subject name 1 as its activity
  CopiaTexto(DameLinea(0)->ACTIV, TextoCampo(gNomAsig[1].ABREV));
  Crea();
  Table& nombres = datos->TablaNomAsg;
  for (const int id : {1, 2}) {
    SCOPED_TRACE(id);
    ui.clear();
    ASSERT_TRUE(nombres.locate([&](const platform::dbase::RecordView& r) { return r.asInteger("ID") == id; }));
    ASSERT_TRUE(nombres.edit());
    nombres.field("ACTIV").setInteger(1);
    ASSERT_TRUE(nombres.post());
    ASSERT_TRUE(nombres.edit());
    nombres.field("ACTIV").setInteger(0);
    QApplication::processEvents();
    const bool usada = id == 1;
    EXPECT_EQ(nombres.record().asInteger("ACTIV"), usada ? 1 : 0);
    ASSERT_EQ(ui.messages().size(), usada ? 1u : 0u);
    if (usada) {
      EXPECT_EQ(ui.messages()[0].text, "Actividad usada, no se puede desactivar");
    }
    nombres.cancel();
  }
}

// ---- the row under the cursor ----

// The hooks of the data module, counting the side window's refreshes.
class GanchosContados : public database::DataFrameHooks {
 public:
  Pestana PestanaActiva() const override { return Pestana::Profes; }
  std::string TextoFiltro(Filtro) const override { return {}; }
  void ActualizarVentanaPref() override { ++refrescos; }
  int refrescos = 0;
};

TEST_F(PropagacionTest, LaVentanaLateralSeRefrescaUnaVezPorFila) {
  Crea();
  Pulsa(TMarcoDatos::kProfes);
  GanchosContados ganchos;
  database::DataFrameHooks* propios = datos->MarcoDatos();
  datos->FijaMarcoDatos(&ganchos);
  Table& profes = datos->TablaProf;
  profes.first();
  const int antes = ganchos.refrescos;
  profes.next();
  EXPECT_EQ(ganchos.refrescos, antes + 1);
  profes.prior();
  EXPECT_EQ(ganchos.refrescos, antes + 2);
  ASSERT_TRUE(profes.edit());
  profes.field("NOMBRE").setString("Otro nombre");  // the same record: no refresh
  profes.field("MAXHDIA").setInteger(5);
  EXPECT_EQ(ganchos.refrescos, antes + 2);
  profes.cancel();
  datos->FijaMarcoDatos(propios);
}

// The '*' teacher is no teacher of its own: no preferences, no header to
// edit; the navigator's moves show both again on a real teacher.
TEST_F(PropagacionTest, ElProfesorComodinOcultaLasPreferenciasYBloqueaLaCabecera) {
  gProfIndet = 1;
  Crea();
  Pulsa(TMarcoDatos::kProfes);
  QWidget* preferencias = FormPref;  // the frame's own, freed with it
  ASSERT_NE(preferencias, nullptr);
  auto pulsa = [&](const char* boton) {
    auto* b = marco_->findChild<QAbstractButton*>(QString::fromLatin1(boton));
    ASSERT_NE(b, nullptr) << boton;
    QTest::mouseClick(b, Qt::LeftButton);
  };
  auto* numero = marco_->findChild<QWidget*>("wwDBEditNumProf");
  pulsa("wwDBNavigator1Next");
  pulsa("wwDBNavigator1First");
  ASSERT_EQ(datos->TablaProf.record().asString("ABREV"), "*");
  EXPECT_FALSE(preferencias->isVisible());
  EXPECT_FALSE(numero->isEnabled());
  pulsa("wwDBNavigator1Next");
  EXPECT_TRUE(preferencias->isVisible());
  EXPECT_TRUE(numero->isEnabled());
}

// A solution frame that records where it was asked to go.
class MarcoSolucFalso : public TMarcoSolucBase {
 public:
  QString PaginaActual() const override { return QStringLiteral("TabProfe"); }
  void LocalizaEntidad(EntidadSincro entidad, const std::string& abrev) override {
    if (entidad == EntidadSincro::Profe) localizados.push_back(abrev);
  }
  std::vector<std::string> localizados;
};

// Puts a solution frame in MarcoSoluc for the length of a test.
class SolucionActiva {
 public:
  explicit SolucionActiva(TMarcoSolucBase& marco) { MarcoSoluc = &marco; }
  ~SolucionActiva() { MarcoSoluc = nullptr; }
  SolucionActiva(const SolucionActiva&) = delete;
  SolucionActiva& operator=(const SolucionActiva&) = delete;
};

TEST_F(PropagacionTest, ConSincroElMarcoDeSolucionSigueAlProfesorSalvoConUnMarcoFlotante) {
  TMainForm ventana;  // it may allocate the model afresh: the school comes after
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  ASSERT_EQ(AsignaClav(), 1);
  Crea();
  Pulsa(TMarcoDatos::kProfes);
  MarcoSolucFalso soluc;
  const SolucionActiva activa(soluc);
  ventana.Paneles().CBSincro->setChecked(true);
  const std::string segundo(TextoCampo(gProfes[1].ABREV));
  VaA(datos->TablaProf, segundo);
  ASSERT_EQ(soluc.localizados.size(), 1u);
  EXPECT_EQ(soluc.localizados.back(), segundo);
  EXPECT_EQ(datos->Sincronizando, 0);

  ventana.MarcoSolucAbierto[3] = 1;
  VaA(datos->TablaProf, std::string(TextoCampo(gProfes[2].ABREV)));
  EXPECT_EQ(soluc.localizados.size(), 1u);
  ventana.MarcoSolucAbierto[3] = 0;
  marco_.reset();
}

TEST_F(PropagacionTest, LaListaDeAsignacionesDelProfesorDiceGruposYHoras) {
  // Subject 0 has an indeterminate-teacher line of 3 hours in a group of
  // ESO 1; teacher 0 takes 2 such groups, and 1 group of subject 1.
  CopiaTexto(gGrupos[0].NIVEL(), TEntidad::kLongNivel, "ESO");
  CopiaTexto(gGrupos[0].CURSO(), TEntidad::kLongCurso, "1");
  TLineaAsig& l = *DameLinea(0);
  CopiaTexto(l.ASIG, TextoCampo(gNomAsig[0].ABREV));
  CopiaTexto(l.GRUP, TextoCampo(gGrupos[0].ABREV));
  CopiaTexto(l.PROF, "*");
  CopiaTexto(l.NHORAS, "3");
  const std::string profe(TextoCampo(gProfes[0].ABREV));
  for (int r = 0; r < 2; ++r) {
    TAsigProf& a = gAsigProf[r];
    a.ID = r;
    CopiaTexto(a.ASIG, TextoCampo(gNomAsig[r].ABREV));
    CopiaTexto(a.NIVEL, "ESO");
    CopiaTexto(a.CURSO, "1");
    CopiaTexto(a.PR[r], profe);
    a.NGR[r] = static_cast<std::int8_t>(2 - r);
  }
  gNumAsigProf = 2;
  gProfIndet = 1;
  ASSERT_EQ(AsignaClav(), 1);
  const std::string primera = std::to_string(2) + " grups de " + std::string(TextoCampo(gNomAsig[0].ABREV)) +
                              " niv ESO cur 1 (6.0 h)";
  const std::vector<std::string> items = ResumenAsigProf(profe);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], primera);

  Crea();
  Pulsa(TMarcoDatos::kProfes);
  VaA(datos->TablaProf, profe);
  auto* lista = marco_->findChild<QListWidget*>("LBAsigProf");
  ASSERT_EQ(lista->count(), 2);
  EXPECT_EQ(lista->item(0)->text().toStdString(), primera);
}

// ---- an edited line and the connections ----

// Two connections with lines: the arrangement of the one the edited line is
// not in stays as the planner left it.
TEST_F(PropagacionTest, EditarUnaLineaNoRehaceLaDistribucionDeOtraConexion) {
  std::vector<int> conexiones;
  for (int n = 1; n < gMaxConexiones && conexiones.size() < 2; ++n)
    if (gConexiones[n].matriz && gConexiones[n].columnas >= 2) conexiones.push_back(n);
  ASSERT_EQ(conexiones.size(), 2u) << "the school needs two connections";
  const int editada = conexiones[0], otra = conexiones[1];
  Crea();
  // The planner swaps two columns of the other connection by hand.
  TConexion& c = gConexiones[otra];
  for (int fila = 0; fila <= c.filas; ++fila)
    std::swap(c.matriz[fila * c.columnas], c.matriz[fila * c.columnas + 1]);
  auto filaUno = [&] {
    std::vector<int> celdas;
    const TConexion& actual = gConexiones[otra];
    for (int k = 0; k < actual.columnas; ++k) celdas.push_back(actual.matriz[actual.columnas + k].linea);
    return celdas;
  };
  const std::vector<int> antes = filaUno();
  int linea = -1;
  for (int i = 0; i < gNumLineas && linea < 0; ++i)
    if (DameLinea(i)->NCON == editada) linea = i;
  ASSERT_GE(linea, 0);
  Pulsa(TMarcoDatos::kAsig);
  Table& lineas = datos->TablaAsig;
  ASSERT_TRUE(lineas.locate([&](const platform::dbase::RecordView& r) { return r.asInteger("ID") == linea; }));
  ASSERT_TRUE(lineas.edit());
  lineas.field("NALUM").setString("21");

  EXPECT_EQ(DameLinea(linea)->NALUM, 21);
  EXPECT_EQ(filaUno(), antes);
}

}  // namespace
}  // namespace dataentry
