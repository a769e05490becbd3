// The data frame driven by its widgets' names, offscreen, over real working
// tables in a temporary program folder: the first transfer both ways, the
// page commits into the errors list, the lines of each entity, the errors
// pane and the rows typed into the tables.

#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cuenta_muestras.h"
#include "database/errores.h"
#include "database/filas_modelo.h"
#include "dataentry/datos/ordenes.h"
#include "dataentry/marcodatos.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/regenera.h"
#include "engine/validacion.h"
#include "fixtures/escuelas.h"
#include "marco_soporte.h"
#include "platform/widgets/wwdbgrid.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/estado_archivo.h"

namespace dataentry {
namespace {

using platform::dbase::Table;
using platform::widgets::TableModel;

int Usados(const TEntidad* array, int cuenta) {
  int usados = 0;
  for (int i = 0; i < cuenta; ++i) usados += array[i].ID != kVacio;
  return usados;
}

// The small school's departments: one a subject, named after it, in
// alphabetical order.
const std::vector<std::string> kDepartamentosPequena = {
    "Biología y geología", "Educación física", "Física y química", "Geografía e historia", "Inglés",
    "Lengua castellana",   "Matemáticas",      "Música",           "Plástica",             "Religión",
    "Tecnología",          "Tutoría",          "Valores éticos"};

std::vector<std::string> Elementos(const QComboBox& lista) {
  std::vector<std::string> elementos;
  for (int i = 0; i < lista.count(); ++i) elementos.push_back(lista.itemText(i).toStdString());
  return elementos;
}

// Text and table of every row of the errors list, CP1252.
std::vector<std::pair<std::string, std::string>> FilasDeErrores(const Table& errores) {
  std::vector<std::pair<std::string, std::string>> filas;
  for (int i = 0; i < errores.recordCount(); ++i)
    filas.emplace_back(errores.recordAt(i).asString("TEXTO"), errores.recordAt(i).asString("TABLA"));
  return filas;
}

TEST_F(MarcoDatosTest, CrearDesdeElModeloEscribeCadaTablaSinAvisarDeNada) {
  fixtures::LlenaEscuela(fixtures::Escuela::Mediana);
  gProfIndet = 1;
  TMarcoDatos& m = Crea();

  EXPECT_EQ(datos->TablaNomAsg.recordCount(), gNumNomAsig);
  EXPECT_EQ(datos->TablaProf.recordCount(), Usados(gProfes, gNumProfes) + 1);  // and the '*' row
  EXPECT_EQ(datos->TablaGrup.recordCount(), Usados(gGrupos, gNumGrupos));
  EXPECT_EQ(datos->TablaAula.recordCount(), Usados(gAulas, gNumAulas) + (gAulaIndet || gAulasAlter ? 1 : 0));
  EXPECT_TRUE(TablasConErrores().empty());
  EXPECT_EQ(gHayErrores, 0);
  EXPECT_TRUE(ui.messages().empty()) << Mensajes();
  EXPECT_EQ(m.PaginaActual().toStdString(), "TabNomAsg");
  EXPECT_EQ(m.GridActual, &Rejilla("DBGridNomAsg"));
  EXPECT_EQ(m.TablaActual, &datos->TablaNomAsg);
  EXPECT_EQ(gValidarDatos, 1);
  EXPECT_FALSE(Paginas().isTabVisible(TMarcoDatos::kPGA) && !gVistaPrGrAs);
  EXPECT_TRUE(Paginas().isTabVisible(TMarcoDatos::kAsigProf));
}

// After an import the tables are the truth: the model becomes what they
// hold, and no validator speaks before the end.
TEST_F(MarcoDatosTest, CrearTrasImportarLeeLasTablasAlModelo) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  ASSERT_EQ(GrabarTablaNomAsg(*datos), 1);
  ASSERT_EQ(GrabarTablaProf(*datos), 1);
  ASSERT_EQ(GrabarTablaGrup(*datos), 1);
  ASSERT_EQ(GrabarTablaAula(*datos), 1);
  std::map<std::string, int> esperado;
  for (int i = 0; i < gNumProfes; ++i)
    if (gProfes[i].ID != kVacio) esperado[std::string(TextoCampo(gProfes[i].ABREV))] = gProfes[i].N;
  const int asignaturas = gNumNomAsig;
  VaciaModelo();

  Crea(1);

  EXPECT_EQ(gNumNomAsig, asignaturas);
  std::map<std::string, int> leido;
  for (int i = 0; i < gNumProfes; ++i)
    if (gProfes[i].ID != kVacio) leido[std::string(TextoCampo(gProfes[i].ABREV))] = gProfes[i].N;
  EXPECT_EQ(leido, esperado);
  EXPECT_TRUE(TablasConErrores().empty());
  EXPECT_TRUE(ui.messages().empty()) << Mensajes();
}

// One defect on a page; leaving the page lists it, with a heading, and
// opens the errors pane; mending it and leaving again empties the list.
TEST_F(MarcoDatosTest, DejarUnaPaginaConUnDefectoLoListaYArreglarloLoQuita) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  struct Caso {
    TMarcoDatos::Pagina pagina;
    Table TDataMod::*tabla;
    const char* tablaErrores;
  };
  const Caso casos[] = {
      {TMarcoDatos::kNomAsg, &TDataMod::TablaNomAsg, "NOMASG"},
      {TMarcoDatos::kProfes, &TDataMod::TablaProf, "PROFES"},
      {TMarcoDatos::kGrupos, &TDataMod::TablaGrup, "GRUPOS"},
      {TMarcoDatos::kAulas, &TDataMod::TablaAula, "AULAS"},
  };
  Crea();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tablaErrores);
    Pulsa(c.pagina);
    Table& t = datos.get()->*c.tabla;
    ASSERT_TRUE(t.locate([](const auto& fila) { return fila.asInteger("ID") == 0; }));
    const std::string abrev = t.record().asString("ABREV");
    Edita(t, "ABREV", "");
    const int ajustes = ventana_.ajustes;
    Pulsa(TMarcoDatos::kComent);
    const std::vector<std::string> tablas = TablasConErrores();
    ASSERT_FALSE(tablas.empty());
    EXPECT_EQ(tablas.front(), c.tablaErrores);  // then the lines that named it
    EXPECT_EQ(gHayErrores, 1);
    EXPECT_GT(ventana_.ajustes, ajustes);  // the pane opens

    Pulsa(c.pagina);
    ASSERT_TRUE(t.locate([](const auto& fila) { return fila.asInteger("ID") == 0; }));
    Edita(t, "ABREV", abrev);
    gEstadoDocumento.RestauraModificados(false, gSolucionModificada);
    Pulsa(TMarcoDatos::kComent);
    EXPECT_TRUE(TablasConErrores().empty());
    EXPECT_EQ(gHayErrores, 0);
    EXPECT_EQ(gDatosModificados, 1);  // a clean commit after a change marks the timetable changed
  }
}

// A typed change goes through the document state, action by action: a
// commit with nothing changed changes nothing, the edit leaves the data
// unsaved, unchecked and the tables changed, the clean commit of its page
// leaves them unsaved only, and saving the open timetable leaves nothing.
TEST_F(MarcoDatosTest, UnCambioTecleadoYGuardadoPasaPorElEstadoDelDocumento) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  Crea();
  const BanderasDocumento abajo{false, false, false, false, false, false};
  gEstadoDocumento.Fija(abajo);
  const std::uint64_t version = gVersionCambios;

  Pulsa(TMarcoDatos::kProfes);
  EXPECT_EQ(gEstadoDocumento.Banderas(), abajo);  // the commit of the first page found nothing changed
  ASSERT_TRUE(datos->TablaProf.locate([](const auto& fila) { return fila.asInteger("ID") == 0; }));
  Edita(datos->TablaProf, "NOMBRE", "Otro nombre");
  EXPECT_EQ(gEstadoDocumento.Banderas(), (BanderasDocumento{true, false, true, true, false, false}));
  EXPECT_GT(gVersionCambios, version);

  Pulsa(TMarcoDatos::kComent);
  EXPECT_EQ(gHayErrores, 0) << TablasConErrores().size();
  EXPECT_EQ(gEstadoDocumento.Banderas(), (BanderasDocumento{true, false, false, false, false, false}));

  std::strcpy(gArchivoActual, (dir / "escuela.dat").c_str());
  ASSERT_EQ(SalvarArchivoHorario(), 1) << Mensajes();
  EXPECT_EQ(gEstadoDocumento.Banderas(), abajo);
}

// A teacher's abbreviation removed leaves lines naming nobody: their check
// brings the Asignaturas page forward, which then works on its own table.
TEST_F(MarcoDatosTest, UnaPaginaQueLosErroresTraenDelanteQuedaEnUso) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  gProfIndet = 0;  // the small school has no '*' teacher, whatever a test before left
  for (const int tag : {0, 1}) {
    SCOPED_TRACE(tag);
    if (tag == 1) {
      ASSERT_EQ(GrabarTablaProf(*datos), 1);  // the tables an import left
      ASSERT_EQ(GrabarTablaAsig(*datos), 1);
    }
    TMarcoDatos& m = Crea(tag);
    EXPECT_TRUE(datos->TablaErrores.active());
    auto* departamentos = m.findChild<QComboBox*>("wwDBLookupDepartProf");
    departamentos->showPopup();  // the list is read as it opens
    EXPECT_EQ(Elementos(*departamentos), kDepartamentosPequena);
    departamentos->hidePopup();
    Pulsa(TMarcoDatos::kProfes);
    ASSERT_TRUE(datos->TablaProf.locate([](const auto& fila) { return fila.asInteger("ID") == 0; }));
    const std::string abrev = datos->TablaProf.record().asString("ABREV");
    Edita(datos->TablaProf, "ABREV", "");
    Pulsa(TMarcoDatos::kGrupos);
    EXPECT_EQ(m.PaginaActiva(), TMarcoDatos::kAsig);
    EXPECT_EQ(m.GridActual, &Rejilla("DBGridAsig"));
    EXPECT_EQ(m.TablaActual, &datos->TablaAsig);
    // The teacher without an abbreviation, then his four MAT lines, 25 to 28
    // in subject order (BIO, EF, FQ, HIS, ING and LEN come first, four each).
    EXPECT_EQ(FilasDeErrores(datos->TablaErrores), (std::vector<std::pair<std::string, std::string>>{
                                    {"EN PROFESORES:", "PROFES"},
                                    {"N\xBA 1 sin abreviatura", "PROFES"},
                                    {"EN ASIGNATURAS", "ASIG"},
                                    {"Profesor desconocido en l\xEDnea n\xBA 25", "ASIG"},
                                    {"Profesor desconocido en l\xEDnea n\xBA 26", "ASIG"},
                                    {"Profesor desconocido en l\xEDnea n\xBA 27", "ASIG"},
                                    {"Profesor desconocido en l\xEDnea n\xBA 28", "ASIG"},
                                }));
    Pulsa(TMarcoDatos::kProfes);
    ASSERT_TRUE(datos->TablaProf.locate([](const auto& fila) { return fila.asInteger("ID") == 0; }));
    Edita(datos->TablaProf, "ABREV", abrev);
  }
}

// A change the planner asks for, by a tab's click or Ctrl+Tab, that the
// commit's checks refuse: the planner stays on the page they bring forward
// and nothing of the page asked for is ever shown, not even for a moment.
// Once the fault is mended the same click changes the page.
TEST_F(MarcoDatosTest, UnCambioRechazadoNoMuestraNadaDeLaPaginaPedida) {
  using P = TMarcoDatos::Pagina;
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  gProfIndet = 0;  // Asig. de prof. hidden: Ctrl+Tab from Asignaturas asks for Conex.
  TMarcoDatos& m = Crea();
  marco_->resize(1600, 600);  // every tab in sight
  QApplication::processEvents();
  QTabBar* barra = Paginas().tabBar();
  const auto clic = [&](P pagina) { QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pagina).center()); };
  const auto ctrlTab = [&](P) { QTest::keyClick(&Paginas(), Qt::Key_Tab, Qt::ControlModifier); };
  clic(TMarcoDatos::kProfes);
  ASSERT_EQ(m.PaginaActiva(), TMarcoDatos::kProfes);
  ASSERT_TRUE(datos->TablaProf.locate([](const auto& fila) { return fila.asInteger("ID") == 0; }));
  const std::string abrev = datos->TablaProf.record().asString("ABREV");
  Edita(datos->TablaProf, "ABREV", "");  // four lines now name nobody

  struct Paso {
    const char* como;
    std::function<void(P)> pide;
    P pedida, queda;
    std::vector<std::string> errores;  // the tables the errors list names, row by row
  };
  const std::vector<std::string> lineas(4, "ASIG");
  std::vector<std::string> profesYLineas = {"PROFES"};
  profesYLineas.insert(profesYLineas.end(), lineas.begin(), lineas.end());
  const Paso pasos[] = {
      {"Profes. to Grupos by a click", clic, TMarcoDatos::kGrupos, TMarcoDatos::kAsig, profesYLineas},
      {"Asignaturas to Profes. by a click", clic, TMarcoDatos::kProfes, TMarcoDatos::kAsig, lineas},
      {"Asignaturas onwards by Ctrl+Tab", ctrlTab, TMarcoDatos::kConex, TMarcoDatos::kAsig, lineas},
  };
  for (const Paso& p : pasos) {
    SCOPED_TRACE(p.como);
    QWidget* pedida = Paginas().widget(p.pedida);
    const velmarin::test::CuentaMuestras muestras(pedida);
    p.pide(p.pedida);
    QApplication::processEvents();
    EXPECT_EQ(m.PaginaActiva(), p.queda);
    EXPECT_EQ(barra->currentIndex(), p.queda);
    EXPECT_TRUE(Paginas().widget(p.queda)->isVisible());
    EXPECT_FALSE(pedida->isVisible());
    EXPECT_EQ(muestras.veces, 0) << "the page asked for showed during the commit";
    EXPECT_EQ(m.GridActual, &Rejilla("DBGridAsig"));
    EXPECT_EQ(m.TablaActual, &datos->TablaAsig);
    EXPECT_EQ(TablasConErrores(), p.errores);
    EXPECT_EQ(gHayErrores, 1);
  }

  ASSERT_TRUE(datos->TablaProf.locate([](const auto& fila) { return fila.asInteger("ID") == 0; }));
  Edita(datos->TablaProf, "ABREV", abrev);
  QWidget* profes = Paginas().widget(TMarcoDatos::kProfes);
  const velmarin::test::CuentaMuestras muestras(profes);
  clic(TMarcoDatos::kProfes);
  QApplication::processEvents();
  EXPECT_EQ(m.PaginaActiva(), TMarcoDatos::kProfes);
  EXPECT_TRUE(profes->isVisible());
  EXPECT_FALSE(Paginas().widget(TMarcoDatos::kAsig)->isVisible());
  EXPECT_EQ(muestras.veces, 1);
  EXPECT_TRUE(TablasConErrores().empty());
  EXPECT_EQ(gHayErrores, 0);
}

TEST_F(MarcoDatosTest, DejarNombresDeAsigLosRenumeraEnSuOrden) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  Crea();
  Table& t = datos->TablaNomAsg;
  t.last();
  Edita(t, "N", "99");
  gOrdenNomAsg = "ABREV";
  Pulsa(TMarcoDatos::kComent);
  Table lista(datos->Sesion());
  lista.setDatabaseName(t.databaseName());
  lista.setTableName(t.tableName());
  lista.setIndexName("ABREV");
  lista.open();
  int n = 1;
  for (lista.first(); !lista.eof(); lista.next()) EXPECT_EQ(lista.record().asInteger("N"), n++);
}

TEST_F(MarcoDatosTest, UnaComprobacionConSoloUnErrorDeGrupoDevuelveUno) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  TMarcoDatos& m = Crea();
  Pulsa(TMarcoDatos::kGrupos);
  datos->TablaGrup.first();
  Edita(datos->TablaGrup, "NIVEL", "");  // the lines still find the group
  Pulsa(TMarcoDatos::kComent);
  m.TablasAMemoria();
  EXPECT_EQ(m.ComprobarDatos(), 1);
  EXPECT_EQ(gHayErrores, 1);
  EXPECT_EQ(TablasConErrores(), std::vector<std::string>{"GRUPOS"});
}

// The lines of a room are those that name it alone; '*' lists the lines
// of indeterminate or alternative rooms; a quote in an abbreviation is
// just a character.
// Renames an entity and every line text that named it.
template <std::size_t N>
void Renombra(TEntidad& e, const char* nueva, char (TLineaAsig::*texto)[N]) {
  const std::string vieja(TextoCampo(e.ABREV));
  CopiaTexto(e.ABREV, nueva);
  for (int i = 0; i < gNumLineas; ++i) {
    TLineaAsig* l = DameLinea(i);
    if (TextoCampo(l->*texto) == vieja) CopiaTexto(l->*texto, nueva);
  }
}

TEST_F(MarcoDatosTest, CadaEntidadMuestraSusLineasNumeradas) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  gAulasAlter = 1;
  Renombra(gProfes[0], "O'N", &TLineaAsig::PROF);
  const std::string a1(TextoCampo(gAulas[0].ABREV));
  const std::string a2(TextoCampo(gAulas[1].ABREV));
  TLineaAsig& sola = *DameLinea(0);
  CopiaTexto(sola.AULA[0], a1);
  std::memset(sola.AULA[1], 0, sizeof sola.AULA[1]);
  TLineaAsig& doble = *DameLinea(1);
  CopiaTexto(doble.AULA[0], a1);
  CopiaTexto(doble.AULA[1], a2);
  int lineasProf0 = 0;
  for (int i = 0; i < gNumLineas; ++i) lineasProf0 += TextoCampo(DameLinea(i)->PROF) == "O'N";
  TMarcoDatos& m = Crea();

  Pulsa(TMarcoDatos::kAulas);
  const auto aula = [](std::string abrev) { return [abrev](const auto& fila) { return fila.asString("ABREV") == abrev; }; };
  ASSERT_TRUE(datos->TablaAula.locate(aula(a1)));
  Table& lineas = datos->TablaAsigEstruct;
  // A1 is 1A's own room: its lines but LEN (given A2 too) and the subjects
  // taught elsewhere (BIO, FQ, EF, TEC, MUS, VAL).
  std::multiset<std::string> asignaturas;
  for (int i = 0; i < lineas.recordCount(); ++i) asignaturas.insert(lineas.recordAt(i).asString("ASIG"));
  EXPECT_EQ(asignaturas, (std::multiset<std::string>{"HIS", "ING", "MAT", "PLA", "REL", "TUT"}));
  for (int i = 0; i < lineas.recordCount(); ++i) {
    EXPECT_EQ(lineas.recordAt(i).asString("AULA0"), a1);
    EXPECT_EQ(lineas.recordAt(i).asString("AULA1"), "");  // the line with a second room is no room's own
  }
  ASSERT_TRUE(datos->TablaAula.locate(aula("*")));
  std::vector<std::string> segundas;
  for (int i = 0; i < lineas.recordCount(); ++i) segundas.push_back(lineas.recordAt(i).asString("AULA1"));
  EXPECT_NE(std::find(segundas.begin(), segundas.end(), a2), segundas.end());

  Pulsa(TMarcoDatos::kProfes);
  ASSERT_EQ(m.PaginaActiva(), TMarcoDatos::kProfes);
  ASSERT_TRUE(datos->TablaProf.locate(aula("O'N")));
  EXPECT_EQ(lineas.recordCount(), lineasProf0);
  EXPECT_GT(lineasProf0, 0);
  for (int i = 0; i < lineas.recordCount(); ++i) EXPECT_EQ(lineas.recordAt(i).asInteger("N"), i + 1);
  EXPECT_EQ(m.GridActual, &Rejilla("DBGridAsigProf"));
  EXPECT_EQ(m.TablaEntidad, &datos->TablaProf);
}

// Every lines grid opens on its first column, scrolled to the left, so that
// the subject and the group show; the next teacher's lines too.
TEST_F(MarcoDatosTest, LasRejillasDeLineasAbrenEnSuPrimeraColumna) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  gProfIndet = gAulaIndet = gAulasAlter = 0;  // no '*' row first, which has no lines
  TMarcoDatos& m = Crea();
  m.resize(500, 600);  // narrower than the lines' columns
  const struct {
    TMarcoDatos::Pagina pagina;
    const char* rejilla;
  } paginas[] = {
      {TMarcoDatos::kProfes, "DBGridAsigProf"}, {TMarcoDatos::kGrupos, "DBGridAsigGrup"},
      {TMarcoDatos::kAulas, "DBGridAsigAula"},  {TMarcoDatos::kAsig, "DBGridAsig"},
      {TMarcoDatos::kConex, "DBGridConex"},
  };
  const auto alInicio = [](wwDBGrid& rejilla) {
    EXPECT_EQ(rejilla.currentField(), "N");
    EXPECT_EQ(rejilla.horizontalScrollBar()->value(), rejilla.horizontalScrollBar()->minimum());
    EXPECT_LT(rejilla.horizontalScrollBar()->minimum(), rejilla.horizontalScrollBar()->maximum());  // it can scroll
    EXPECT_EQ(rejilla.columnViewportPosition(rejilla.tableModel()->columnOf("ASIG")) >= 0, true);
  };
  for (const auto& p : paginas) {
    SCOPED_TRACE(p.rejilla);
    Pulsa(TMarcoDatos::kComent);
    Pulsa(p.pagina);
    QApplication::processEvents();
    wwDBGrid& rejilla = Rejilla(p.rejilla);
    ASSERT_EQ(m.GridActual, &rejilla);
    ASSERT_GT(rejilla.model()->rowCount(), 0);
    alInicio(rejilla);
  }
  Pulsa(TMarcoDatos::kProfes);
  datos->TablaProf.next();
  QApplication::processEvents();
  alInicio(Rejilla("DBGridAsigProf"));
}

TEST_F(MarcoDatosTest, LosTitulosDeLasLineasDicenSuOrden) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  const struct {
    int aulasAlter;
    const char* orden;
    const char* titulo;
  } casos[] = {{0, "AULAN", "Aula~(num)"}, {0, "AULA0", "Aula~(abr)"}, {1, "AULAN", "Aula1~(num)"}, {0, "ASIG", "Aula"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.orden);
    gAulasAlter = c.aulasAlter;
    gOrdenAulas = c.orden;
    Crea();
    Pulsa(TMarcoDatos::kAulas);
    EXPECT_EQ(Titulo(Rejilla("DBGridAsigAula"), "AULA0"), c.titulo);
  }
}

// Clicks on the Asignaturas titles, one after the other: a second click on
// the teacher column orders by number, another column in between starts
// the teacher column over from its abbreviation, N is no order.
TEST_F(MarcoDatosTest, PulsarTitulosDeAsignaturasAlternaAbreviaturaYNumero) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  gOrdenAsig = "ASIG";
  Crea();
  Pulsa(TMarcoDatos::kAsig);
  wwDBGrid& rejilla = Rejilla("DBGridAsig");
  ASSERT_EQ(TitulosEnRojo(rejilla), std::vector<std::string>{"ASIG"});
  const int lineas = gNumLineas;
  const struct {
    const char* pulsado;
    const char* orden;
    bool numerico;
    const char* prof;
    const char* grupo;
    const char* rojo;
  } pasos[] = {
      {"PROF", "PROF", false, "Prof~(abr)", "Grupo", "PROF"},
      {"PROF", "PROFN", true, "Prof~(num)", "Grupo", "PROF"},
      {"PROF", "PROF", false, "Prof~(abr)", "Grupo", "PROF"},
      {"PROF", "PROFN", true, "Prof~(num)", "Grupo", "PROF"},
      {"GRUP", "GRUP", false, "Prof", "Grupo~(abr)", "GRUP"},
      {"PROF", "PROF", false, "Prof~(abr)", "Grupo", "PROF"},
      {"N", "PROF", false, "Prof~(abr)", "Grupo", "PROF"},
      {"GRUP", "GRUP", false, "Prof", "Grupo~(abr)", "GRUP"},
      {"GRUP", "GRUPN", true, "Prof", "Grupo~(num)", "GRUP"},
      {"ASIG", "ASIG", false, "Prof", "Grupo", "ASIG"},
  };
  for (const auto& p : pasos) {
    SCOPED_TRACE(std::string(p.pulsado) + " -> " + p.orden);
    gEstadoDocumento.SesionesRehechas();
    PulsaTitulo(rejilla, p.pulsado);
    EXPECT_EQ(gOrdenAsig, p.orden);
    EXPECT_EQ(Titulo(rejilla, "PROF"), p.prof);
    EXPECT_EQ(Titulo(rejilla, "GRUP"), p.grupo);
    EXPECT_EQ(TitulosEnRojo(rejilla), std::vector<std::string>{p.rojo});
    EXPECT_EQ(gSesionesAlDia, std::string_view(p.pulsado) == "N" ? 1 : 0);
    EnOrden(datos->TablaAsig, p.orden, p.numerico);
    EXPECT_EQ(gNumLineas, lineas);
  }
}

// The lines grid of a teacher shows some lines only: sorting it reads those
// back into memory and leaves every other line counted, checked and saved,
// whether or not the data are checked as they are typed.
TEST_F(MarcoDatosTest, OrdenarLasLineasDeUnProfesorNoPierdeLasDeOtros) {
  for (const int validar : {1, 0}) {
    SCOPED_TRACE(validar);
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    gOrdenProfes = "ASIG";
    const std::string ultimo(TextoCampo(DameLinea(gNumLineas - 1)->PROF));
    std::string profe;
    for (int i = 0; i < gNumLineas && profe.empty(); ++i) {
      const std::string p(TextoCampo(DameLinea(i)->PROF));
      if (!p.empty() && p != "*" && p != ultimo) profe = p;
    }
    ASSERT_FALSE(profe.empty());
    Crea();
    gValidarDatos = validar;
    Pulsa(TMarcoDatos::kProfes);
    ASSERT_TRUE(datos->TablaProf.locate([&](const auto& fila) { return fila.asString("ABREV") == profe; }));
    Table& lineas = datos->TablaAsigEstruct;
    ASSERT_GT(lineas.recordCount(), 0);
    const int cuenta = gNumLineas;
    // A line of the teacher whose subject in memory went astray: the sort reads it again.
    const int id = lineas.recordAt(0).asInteger("ID");
    CopiaTexto(DameLinea(id)->ASIG, "??");

    wwDBGrid& rejilla = Rejilla("DBGridAsigProf");
    PulsaTitulo(rejilla, "GRUP");
    EXPECT_EQ(gOrdenProfes, "GRUP");
    EXPECT_EQ(Titulo(rejilla, "GRUP"), "Grupo~(abr)");
    EXPECT_EQ(TitulosEnRojo(rejilla), std::vector<std::string>{"GRUP"});
    EnOrden(lineas, "GRUP", false);
    EXPECT_EQ(gNumLineas, cuenta);
    EXPECT_EQ(DameLinea(cuenta - 1)->ID, cuenta - 1);
    for (int i = 0; i < lineas.recordCount(); ++i) {
      EXPECT_EQ(lineas.recordAt(i).asString("PROF"), profe);
      const int r = lineas.recordAt(i).asInteger("ID");
      EXPECT_EQ(TextoCampo(DameLinea(r)->ASIG), lineas.recordAt(i).asString("ASIG"));
    }
    EXPECT_EQ(lineas.bookmark(), lineas.bookmarkAt(0));
    EXPECT_EQ(gOrdenAsig, "ASIG");  // each page keeps its own
  }
}

// A quick filter shows some lines only: a sort of the Asignaturas grid
// reads those back and keeps the others counted, in memory and checked.
TEST_F(MarcoDatosTest, OrdenarAsignaturasFiltradasNoPierdeLasLineasOcultas) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  gOrdenAsig = "ASIG";
  Crea();
  Pulsa(TMarcoDatos::kAsig);
  Table& lineas = datos->TablaAsig;
  const std::string ultima(TextoCampo(DameLinea(gNumLineas - 1)->ASIG));
  lineas.setFilter([&](const platform::dbase::RecordView& fila) { return fila.asString("ASIG") != ultima; });
  ASSERT_GT(lineas.recordCount(), 0);
  const int cuenta = gNumLineas;
  const TLineaAsig oculta = *DameLinea(cuenta - 1);

  PulsaTitulo(Rejilla("DBGridAsig"), "GRUP");
  EXPECT_EQ(gOrdenAsig, "GRUP");
  EXPECT_EQ(gNumLineas, cuenta);
  EXPECT_EQ(DameLinea(cuenta - 1)->ID, oculta.ID);
  EXPECT_STREQ(DameLinea(cuenta - 1)->ASIG, oculta.ASIG);
  EXPECT_STREQ(DameLinea(cuenta - 1)->PROF, oculta.PROF);
  EXPECT_TRUE(TablasConErrores().empty());
}

TEST_F(MarcoDatosTest, ElPanelDeErroresTomaSuAlturaSoloConErrores) {
  TMarcoDatos& m = Crea();
  m.resize(900, 600);
  const struct {
    int errores;
    int antes;
    int despues;
  } casos[] = {{1, 560, 450}, {1, 500, 500}};
  for (const auto& c : casos) {
    gEstadoDocumento.RestauraErrores(c.errores);
    m.FijaPosicionSplitErrores(c.antes);
    m.SplitErroresResize();
    EXPECT_EQ(m.PosicionSplitErrores(), c.despues) << c.antes;
  }
  gEstadoDocumento.ErroresVaciados();
  m.FijaPosicionSplitErrores(300);
  m.resize(900, 601);
  m.resize(900, 600);
  EXPECT_EQ(m.PosicionSplitErrores(), 600);
}

// The planner drags the errors pane taller: emptied and filled again (a page
// change, a check), it opens as tall as they left it, never past the pages'
// slack.
TEST_F(MarcoDatosTest, ElPanelDeErroresVuelveConLaAlturaQueLeDioElPlanificador) {
  TMarcoDatos& m = Crea();
  m.resize(900, 600);
  auto* division = m.findChild<QSplitter*>("SplitErrores");
  ASSERT_NE(division, nullptr);
  const struct {
    int arrastre;  // the pane's height as dragged
    int vuelve;    // its height when it opens again
  } casos[] = {{320, 320}, {100, 100}, {20, 100} /* nearly shut: the last height */, {590, 550}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.arrastre);
    gEstadoDocumento.ErrorAnotado();
    m.FijaPosicionSplitErrores(600 - c.arrastre);
    emit division->splitterMoved(600 - c.arrastre, 1);  // as the handle does
    gEstadoDocumento.ErroresVaciados();  // the list emptied: the pane shuts
    m.FijaPosicionSplitErrores(600);
    gEstadoDocumento.ErrorAnotado();
    m.SplitErroresResize();
    EXPECT_EQ(600 - m.PosicionSplitErrores(), c.vuelve);
  }
}

TEST_F(MarcoDatosTest, AsigDeProfSinAsignaturasOSinProfesoresLlevaAOtraPagina) {
  gProfIndet = 1;
  const struct {
    int asignaturas;
    int profesores;
    TMarcoDatos::Pagina destino;
  } casos[] = {{0, 0, TMarcoDatos::kNomAsg}, {1, 0, TMarcoDatos::kProfes}, {0, 1, TMarcoDatos::kNomAsg}};
  for (const auto& c : casos) {
    VaciaModelo();
    gProfIndet = 1;
    if (c.asignaturas) {
      gNomAsig[0].ID = 0;
      CopiaTexto(gNomAsig[0].ABREV, "MAT");
      gNumNomAsig = 1;
    }
    if (c.profesores) {
      gProfes[0].ID = 0;
      CopiaTexto(gProfes[0].ABREV, "P1");
      gNumProfes = 1;
    }
    TMarcoDatos& m = Crea();
    Pulsa(TMarcoDatos::kGrupos);
    Pulsa(TMarcoDatos::kAsigProf);
    EXPECT_EQ(m.PaginaActiva(), c.destino) << c.asignaturas << c.profesores;
  }
}

TEST_F(MarcoDatosTest, LaListaDeDepartamentosSeHaceConCadaMarcoSinRepetir) {
  gProfes[0].ID = 0;
  CopiaTexto(gProfes[0].ABREV, "P0");
  CopiaTexto(gProfes[0].DEPART(), kLongNombre, "Ciencias");
  gProfes[1].ID = 1;
  CopiaTexto(gProfes[1].ABREV, "P1");
  gNumProfes = 2;
  auto departamentos = [&] {
    const auto r = database::test::readWithDbfread(dir / "Depart.dbf");
    std::vector<std::string> nombres;
    for (const auto& fila : r.records) nombres.push_back(fila[0].substr(1));
    return nombres;
  };
  Crea(0);
  EXPECT_EQ(departamentos(), (std::vector<std::string>{"Ciencias", "-"}));
  EXPECT_EQ(TextoCampo(gProfes[1].DESCRIP), "-");
  Crea(0);
  EXPECT_EQ(departamentos(), (std::vector<std::string>{"Ciencias", "-"}));
  ASSERT_EQ(GrabarTablaProf(*datos), 1);
  Crea(1);
  EXPECT_EQ(departamentos(), (std::vector<std::string>{"Ciencias", "-"}));
}

// A new subject name holds its slot once posted, so the next one typed
// gets another.
TEST_F(MarcoDatosTest, DosNombresDeAsignaturaNuevosSonDosRegistros) {
  Crea();
  Table& t = datos->TablaNomAsg;
  for (const char* abrev : {"MAT", "LEN"}) {
    ASSERT_TRUE(t.append());
    t.field("ABREV").setString(abrev);
    ASSERT_TRUE(t.post());
  }
  std::vector<std::string> abrevs;
  for (int i = 0; i < gNumNomAsig; ++i)
    if (gNomAsig[i].ID != kVacio) abrevs.push_back(std::string(TextoCampo(gNomAsig[i].ABREV)));
  std::sort(abrevs.begin(), abrevs.end());
  EXPECT_EQ(abrevs, (std::vector<std::string>{"LEN", "MAT"}));
}

// Picking (1ESO, B) in the level look-up of a subject name writes 1ESO and
// its course B; the course look-up and the allocation grid's do the same.
TEST_F(MarcoDatosTest, ElegirUnNivelYCursoEscribeLosDos) {
  gProfIndet = 1;
  gGrupos[0].ID = 0;
  CopiaTexto(gGrupos[0].ABREV, "1B");
  CopiaTexto(gGrupos[0].NIVEL(), TEntidad::kLongNivel, "1ESO");
  CopiaTexto(gGrupos[0].CURSO(), TEntidad::kLongCurso, "B");
  gNumGrupos = 1;
  gNomAsig[0].ID = 0;
  CopiaTexto(gNomAsig[0].ABREV, "MAT");
  gNumNomAsig = 1;
  Crea();
  ASSERT_TRUE(datos->TablaNivCur.locate([](const auto& fila) { return fila.asString("CURSO") == "B"; }));
  const auto elegida = datos->TablaNivCur.record();
  const struct {
    const char* rejilla;
    Table TDataMod::*tabla;
    const char* campo;
    const char* otro;
    const char* valor;
  } casos[] = {{"DBGridNomAsg", &TDataMod::TablaNomAsg, "DENIVEL", "DECURSO", "B"},
               {"DBGridNomAsg", &TDataMod::TablaNomAsg, "DECURSO", "DENIVEL", "1ESO"},
               {"DBGridAsigDeProf", &TDataMod::TablaAsigProf, "NIVEL", "CURSO", "B"},
               {"DBGridAsigDeProf", &TDataMod::TablaAsigProf, "CURSO", "NIVEL", "1ESO"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    TableModel* modelo = Rejilla(c.rejilla).tableModel();
    const platform::widgets::Column& columna = modelo->column(modelo->columnOf(c.campo));
    EXPECT_EQ(columna.lookupTable, &datos->TablaNivCur);
    ASSERT_TRUE(columna.onCloseUp);
    Table& t = datos.get()->*c.tabla;
    if (t.isEmpty()) {
      ASSERT_TRUE(t.append());
    } else {
      ASSERT_TRUE(t.edit());
    }
    columna.onCloseUp(t, elegida);
    EXPECT_EQ(t.record().asString(c.otro), c.valor);
    t.cancel();
  }
}

TEST_F(MarcoDatosTest, LasOpcionesDecidenQuePaginasSeVen) {
  const struct {
    int vistaPGA, profIndet;
  } casos[] = {{0, 0}, {1, 1}};
  for (const auto& c : casos) {
    gVistaPrGrAs = c.vistaPGA;
    gProfIndet = c.profIndet;
    Crea();
    EXPECT_EQ(Paginas().isTabVisible(TMarcoDatos::kPGA), c.vistaPGA != 0);
    EXPECT_EQ(Paginas().isTabVisible(TMarcoDatos::kAsigProf), c.profIndet != 0);
  }
}

TEST_F(MarcoDatosTest, ElComentarioSeGuardaAlDejarSuPaginaHasta1190Caracteres) {
  Crea();
  Pulsa(TMarcoDatos::kComent);
  auto* memo = marco_->findChild<QPlainTextEdit*>("MemoComent");
  memo->setPlainText(QString(1500, QLatin1Char('x')));
  EXPECT_EQ(memo->toPlainText().size(), 1190);  // cut as it came, with a word
  ui.clear();
  Pulsa(TMarcoDatos::kNomAsg);
  EXPECT_EQ(strnlen(gComentarioGeneral, sizeof gComentarioGeneral), 1190u);

  // What the file cannot store is not stored as '?': the memo keeps it.
  Pulsa(TMarcoDatos::kComent);
  memo->setPlainText(QStringLiteral("Reunión 日本"));
  Pulsa(TMarcoDatos::kNomAsg);
  EXPECT_EQ(strnlen(gComentarioGeneral, sizeof gComentarioGeneral), 1190u);
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("Reunión 日本"));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(database::test::utf8(ui.messages()[0].text).find("no puede guardar"), std::string::npos);
}

}  // namespace
}  // namespace dataentry
