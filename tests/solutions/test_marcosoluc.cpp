// The solution frames as Palvex builds them: through the main window's
// "Nuevo marco de &Soluciones" and the real hooks, over the working tables
// of the small example school, offscreen, the focus moved as the planner
// moves it.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/cableado.h"
#include "database/datamod.h"
#include "database/errores.h"
#include "dataentry/marcodatos.h"
#include "engine/modelo.h"
#include "engine/pruebas.h"
#include "engine/regenera.h"
#include "engine/validacion_enlaces.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "marco_escuela.h"
#include "platform/qt/color_qt.h"
#include "platform/widgets/wwdbgrid.h"
#include "shell/config/configuracion.h"
#include "shell/paneles.h"
#include "solutions/datos/rejilla.h"
#include "solutions/datos/vista.h"
#include "solutions/drawgrid.h"
#include "solutions/marcosoluc.h"
#include "solutions/pintura.h"
#include "solutions/servicios.h"
#include "test_ventana_comun.h"

namespace {

// A colour as a pixel of a grabbed image holds it: eight bits a component.
QColor EnImagen(std::uint32_t guardado) { return QColor::fromRgb(ColorDelphi(guardado).rgb()); }
// The caption cells' colour of the teachers' format.
constexpr std::uint32_t kColorCabecera = 0xCDEFFF;

constexpr char kComodin[] = "*";

// Counts the paint events of a widget.
class ContadorPintadas : public QObject {
 public:
  explicit ContadorPintadas(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == QEvent::Paint) ++pintadas;
    return false;
  }
  int pintadas = 0;
};

class MarcoSolucTest : public VentanaTest {
 protected:
  MarcoSolucTest() : datos_(carpeta_), tablas_(datos_) {
    DataMod = &datos_;
    EnlazaTablasValidacion(&tablas_);
    Ganchos g = GanchosPalvex();
    // A print command, so that the pages' own say on it shows.
    g.orden(Orden::FilePrint) = [] {};
    FijaGanchos(std::move(g));
    gServiciosSoluc.MostrarSesion = [this](int sesion) { descritas_.push_back(sesion); };
    // The model is allocated with the window.
    AbreEscuelaEnMarcos(Ventana(), {.profIndet = true});
  }

  ~MarcoSolucTest() override {
    Destruye();
    FijaVentanaValidacion(nullptr);
    EnlazaTablasValidacion(nullptr);
    DataMod = nullptr;
    gServiciosSoluc = {};
    gProfIndet = 0;
  }

  static TMarcoSoluc& Marco(int slot) {
    auto* marco = qobject_cast<TMarcoSoluc*>(ListaMarcoSoluc[slot]);
    EXPECT_NE(marco, nullptr) << slot;
    return *marco;
  }
  static QTabWidget& Paginas(TMarcoSoluc& marco) { return *marco.findChild<QTabWidget*>("PageControl"); }
  static QWidget& Rejilla(TMarcoSoluc& marco, const char* nombre) { return *marco.findChild<QWidget*>(nombre); }

  // The planner clicks into a widget.
  static void Enfoca(QWidget& w) {
    w.setFocus();
    QApplication::processEvents();
  }
  // The planner goes to a page of a frame's page control.
  static void Muestra(TMarcoSoluc& marco, const char* pagina) {
    QTabWidget& paginas = Paginas(marco);
    paginas.setCurrentWidget(paginas.findChild<QWidget*>(pagina));
  }
  // Back into the data frame's subject names.
  void AlMarcoDeDatos() { Enfoca(*MarcoDatos->findChild<QWidget*>("DBGridNomAsg")); }
  // Into the grid of the single-teacher page of the docked frame.
  void AlMarcoSoluc() { Enfoca(Rejilla(Marco(0), "DrawGridProf")); }

  // The paint events of a grid that a refresh asked of marco brings.
  static int PintadasAlActualizar(TMarcoSoluc& marco, ContadorPintadas& contador) {
    QApplication::processEvents();
    contador.pintadas = 0;
    marco.ActualizarVista();
    QApplication::processEvents();
    return contador.pintadas;
  }

  int Regeneraciones() const {
    return static_cast<int>(std::count_if(ui_.events().begin(), ui_.events().end(), [](const auto& e) {
      return e.kind == platform::RecordingUi::Event::Status && e.text.find(" 4/4") != std::string::npos;
    }));
  }

  bool Visible(const char* boton) { return Ventana().Paneles().Boton(boton)->isVisibleTo(&Ventana()); }

  // The IDs of the rows of a data-module table, the "*" one left out.
  static std::vector<int> IdsSinComodin(const platform::dbase::Table& t) {
    std::vector<int> ids;
    for (int i = 0; i < t.recordCount(); ++i)
      if (t.recordAt(i).asString("ABREV") != kComodin) ids.push_back(t.recordAt(i).asInteger("ID"));
    return ids;
  }

  TDataMod datos_;
  TablasValidacion tablas_;
  std::vector<int> descritas_;
};

// ---- slots ----

TEST_F(MarcoSolucTest, ElSegundoMarcoFlotaEncimaYCerrarloLiberaSuRanura) {
  TMainForm& v = Ventana();
  EXPECT_EQ(Marco(0).parentWidget(), v.Paneles().PanelSol);
  EXPECT_FALSE(Marco(0).isWindow());
  v.NuevoMarcoSoluciones();
  TMarcoSoluc& flotante = Marco(1);
  EXPECT_TRUE(flotante.isWindow());
  EXPECT_TRUE(flotante.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(flotante.parentWidget(), &v);
  EXPECT_EQ(MarcoSoluc, &flotante);
  EXPECT_EQ(flotante.property(kPropiedadSlot).toInt(), 1);

  flotante.close();
  Vacia();
  EXPECT_EQ(v.MarcoSolucAbierto[1], 0);
  EXPECT_EQ(ListaMarcoSoluc[1], nullptr);
  EXPECT_EQ(MarcoSoluc, nullptr);
  // The cell texts stay open for the frame still there.
  EXPECT_TRUE(datos_.TablaTextosCelda.active());
  ASSERT_FALSE(descritas_.empty());
  EXPECT_EQ(descritas_.back(), -1);  // closing describes no session

  v.NuevoMarcoSoluciones();
  EXPECT_NE(ListaMarcoSoluc[1], nullptr);
  EXPECT_EQ(ListaMarcoSoluc[2], nullptr);
}

TEST_F(MarcoSolucTest, CerrarElMarcoActivoDejaMarcoSolucNulo) {
  AlMarcoSoluc();
  ASSERT_EQ(MarcoSoluc, ListaMarcoSoluc[0]);
  Marco(0).close();
  Vacia();
  EXPECT_EQ(MarcoSoluc, nullptr);
  EXPECT_EQ(Ventana().MarcoSolucAbierto[0], 0);
  EXPECT_FALSE(datos_.TablaTextosCelda.active());  // closed with the last frame
  // The toolbar's commands find no frame and do nothing.
  Ventana().Paneles().SpeedButtonFijarClick();
  Ventana().Accion("MPonerActual")->trigger();
}

// ---- what the page decides ----

TEST_F(MarcoSolucTest, CadaPaginaDecideVistaFormatoYHerramientas) {
  struct Caso {
    const char* pagina;
    const char* otros;  // the further lists' page, when it matters
    int tipoVista;      // TTipoVista: 0 on a page without a grid
    int vista;          // the last grid page's kind
    TipoFormato formato;
    bool botonesHorario, botonesSesion, imprimir;
  };
  const Caso casos[] = {
      {"TabProfe", nullptr, 1, 1, kFormatoProfesor, true, true, true},
      {"TabGrupos", nullptr, 5, 5, kFormatoGrupos, true, true, true},
      {"TabSinColocar", nullptr, 0, 5, kFormatoGrupos, false, true, true},
      {"TabAula", nullptr, 3, 3, kFormatoAula, true, true, true},
      {"TabComent", nullptr, 0, 3, kFormatoAula, false, false, false},
      {"TabProfes", nullptr, 4, 4, kFormatoProfesores, true, true, true},
      {"TabOtros", "TabInfHorProf", 0, 4, kFormatoProfesores, false, false, true},
      {"TabGrupo", nullptr, 2, 2, kFormatoGrupo, true, true, true},
      {"TabOtros", "TabFijas", 0, 2, kFormatoGrupo, false, true, true},
      {"TabColocadas", nullptr, 0, 2, kFormatoGrupo, false, true, true},
      {"TabAulas", nullptr, 6, 6, kFormatoAulas, true, true, true},
      {"TabOtros", "TabProfDisp", 0, 6, kFormatoAulas, false, false, true},
  };
  AlMarcoSoluc();
  TMarcoSoluc& marco = Marco(0);
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.pagina) + (c.otros ? std::string("/") + c.otros : std::string()));
    if (c.otros) {
      auto* otros = marco.findChild<QTabWidget*>("PageControlOtros");
      otros->setCurrentWidget(otros->findChild<QWidget*>(c.otros));
    }
    Muestra(marco, c.pagina);
    EXPECT_EQ(marco.PaginaActual().toStdString(), c.pagina);
    EXPECT_EQ(marco.TTipoVista(), c.tipoVista);
    EXPECT_EQ(marco.Vista, c.vista);
    EXPECT_EQ(marco.Formato, &gFormatosHorario[c.formato]);
    EXPECT_EQ(Visible("SpeedButtonFijar"), c.botonesHorario);
    EXPECT_EQ(Visible("SpeedButtonCopiaClip"), c.botonesHorario);
    EXPECT_EQ(Visible("SpeedButtonEditar"), c.botonesSesion);
    EXPECT_EQ(Visible("SpeedButtonCopiar"), c.botonesSesion);
    EXPECT_EQ(Ventana().Accion("MImprimir")->isEnabled(), c.imprimir);
    EXPECT_EQ(Ventana().Paneles().Boton("SpeedButton9")->isEnabled(), c.imprimir);
  }
}

TEST_F(MarcoSolucTest, VerMarcosSoloEnLaPaginaDeUnAulaConDosMarcos) {
  struct Caso {
    int dosMarcos;
    const char* pagina;
    bool visible;
  };
  const Caso casos[] = {{1, "TabAula", true}, {1, "TabAulas", false}, {0, "TabAula", false}};
  AlMarcoSoluc();
  TMarcoSoluc& marco = Marco(0);
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.pagina) + " " + std::to_string(c.dosMarcos));
    gDosMarcos = c.dosMarcos;
    Muestra(marco, "TabProfe");
    Muestra(marco, c.pagina);
    for (const char* nombre : {"LVerMarcosAula", "CBVerMarco0Aula", "CBVerMarco1Aula"})
      EXPECT_EQ(marco.findChild<QWidget*>(nombre)->isVisibleTo(&marco), c.visible) << nombre;
  }
  EXPECT_TRUE(marco.findChild<QCheckBox*>("CBVerMarco0Aula")->isChecked());
  EXPECT_TRUE(marco.findChild<QCheckBox*>("CBVerMarco1Aula")->isChecked());
}

// ---- entities ----

TEST_F(MarcoSolucTest, TodosLosProfesoresSinComodinEnElOrdenDelMarcoDeDatos) {
  platform::dbase::Table& profes = datos_.TablaProf;
  const std::vector<int> porNumero = IdsSinComodin(profes);
  ASSERT_EQ(static_cast<int>(porNumero.size()), gNumProfes);
  ASSERT_LT(static_cast<int>(porNumero.size()), profes.recordCount()) << "the \"*\" row is there";
  AlMarcoSoluc();
  TMarcoSoluc& marco = Marco(0);
  Muestra(marco, "TabProfes");
  EXPECT_EQ(marco.EntidadesVista(), porNumero);
  EXPECT_EQ(std::vector<int>(gEntidadesVista.begin(), gEntidadesVista.begin() + gNumEntidadesVista), porNumero);
  EXPECT_EQ(gEntidadesVista[gNumEntidadesVista], -1);

  // The data frame sorts its teachers; the frame, entered again, follows.
  AlMarcoDeDatos();
  profes.setIndexName("NOMBRE");
  const std::vector<int> porNombre = IdsSinComodin(profes);
  ASSERT_NE(porNombre, porNumero);
  AlMarcoSoluc();
  Muestra(marco, "TabProfes");
  EXPECT_EQ(marco.EntidadesVista(), porNombre);
}

// Each grid page lays its grid out for its own view: the all-teachers grid
// has a row per teacher shown and a column per period; the one-teacher grid
// a column per day; and its caption row and empty periods are painted in
// their colours.
TEST_F(MarcoSolucTest, CadaPaginaDisponeSuRejillaYLaPinta) {
  AlMarcoSoluc();
  TMarcoSoluc& marco = Marco(0);
  Muestra(marco, "TabProfes");
  auto* todos = marco.findChild<TDrawGrid*>("DrawGridProfes");
  ASSERT_NE(todos, nullptr);
  EXPECT_EQ(todos->Geometria().Vista, kVistaProfes);
  EXPECT_EQ(todos->Geometria().Filas(), static_cast<int>(marco.EntidadesVista().size()) + 1);
  EXPECT_GT(todos->Geometria().Columnas(), gNumDias);
  // The known cells, sampled where the painting tests sample them: the
  // caption row in the header colour, and the first teacher's first period,
  // nothing placed, white inside its shadow outline.
  const QImage imagen = todos->viewport()->grab().toImage();
  const auto pixel = [&imagen](int x, int y) { return QColor::fromRgb(imagen.pixel(x, y)); };
  const TGeometriaRejilla& g = todos->Geometria();
  const TVentanaRejilla& v = todos->Ventana();
  const QRect cabecera = RectCeldaRejilla(g, v, 1, 0);
  EXPECT_EQ(pixel(cabecera.left() + 1, cabecera.bottom() - 1), EnImagen(kColorCabecera));
  const QRect fila = RectCeldaRejilla(g, v, 1, 1);
  const int primera = -g.K;  // the first period's column in the row
  const int izquierda = fila.left() + g.Pos(0, primera) - OffsetRejilla(g, v);
  const int abajo = fila.top() + fila.height();
  EXPECT_EQ(pixel(izquierda + 6, abajo - 6), QColor(Qt::white));
  EXPECT_EQ(pixel(izquierda, (fila.top() + abajo) / 2), EnImagen(kClBtnShadow));

  Muestra(marco, "TabProfe");
  auto* uno = marco.findChild<TDrawGrid*>("DrawGridProf");
  ASSERT_NE(uno, nullptr);
  EXPECT_EQ(uno->Geometria().Vista, kVistaProfe);
  EXPECT_EQ(uno->Geometria().Columnas(), gNumDias + 1);
}

// "Ajustar a la ventana" in the grids' popup fits the group page's cells to
// its grid, is ticked there and only there, is kept when the planner goes
// to another page and back and in a frame opened afterwards, and gives the
// layout's cells back when it is taken off.
TEST_F(MarcoSolucTest, AjustarALaVentanaSeRecuerdaEnSuVista) {
  Ventana().resize(1600, 1200);
  Ventana().show();
  AlMarcoSoluc();
  TMarcoSoluc& marco = Marco(0);
  auto* menu = marco.findChild<QMenu*>("PopupMenuSol");
  auto* ajustar = marco.findChild<QAction*>("MAjustarVentana");
  ASSERT_TRUE(menu && ajustar);
  EXPECT_TRUE(menu->actions().contains(ajustar));
  EXPECT_EQ(ajustar->text(), "Ajustar a la &ventana");
  EXPECT_TRUE(ajustar->isCheckable());
  const TFormatoHorario comoEstaba = gFormatosHorario[kFormatoGrupo];
  const int anchoFormato = comoEstaba.AnchoCelda + 20 - 1;

  Muestra(marco, "TabGrupo");
  QApplication::processEvents();
  auto* grupo = marco.findChild<TDrawGrid*>("DrawGridGrup");
  ASSERT_NE(grupo, nullptr);
  ASSERT_LT(AnchoTotal(grupo->Geometria()), grupo->viewport()->width() - 100) << "room to grow";
  emit menu->aboutToShow();
  EXPECT_FALSE(ajustar->isChecked());
  ajustar->trigger();
  QApplication::processEvents();
  EXPECT_EQ(gFormatosHorario[kFormatoGrupo].AjustarVentana, 1);
  const auto llena = [](const TDrawGrid& rejilla) {
    const int ancho = rejilla.viewport()->width(), total = AnchoTotal(rejilla.Geometria());
    return total <= ancho && total > ancho - rejilla.Geometria().Columnas();
  };
  EXPECT_TRUE(llena(*grupo)) << AnchoTotal(grupo->Geometria()) << " of " << grupo->viewport()->width();
  EXPECT_GT(grupo->Geometria().AnchoColumnas.at(1), anchoFormato);

  Muestra(marco, "TabProfe");
  QApplication::processEvents();
  emit menu->aboutToShow();
  EXPECT_FALSE(ajustar->isChecked()) << "the teacher page keeps its own layout";
  EXPECT_EQ(marco.findChild<TDrawGrid*>("DrawGridProf")->Geometria().AnchoColumnas.at(1),
            gFormatosHorario[kFormatoProfesor].AnchoCelda + 20 - 1);
  EXPECT_EQ(gFormatosHorario[kFormatoProfesor].AjustarVentana, 0);

  Muestra(marco, "TabGrupo");
  QApplication::processEvents();
  emit menu->aboutToShow();
  EXPECT_TRUE(ajustar->isChecked());
  EXPECT_TRUE(llena(*grupo));

  // A frame opened afterwards shows the group fitted; taken off in the
  // first frame, both grids take the layout's cells again.
  Ventana().NuevoMarcoSoluciones();
  TMarcoSoluc& otro = Marco(1);
  otro.resize(1200, 900);
  otro.show();
  Muestra(otro, "TabGrupo");
  QApplication::processEvents();
  const TDrawGrid& suyo = *otro.findChild<TDrawGrid*>("DrawGridGrup");
  EXPECT_TRUE(llena(suyo)) << AnchoTotal(suyo.Geometria()) << " of " << suyo.viewport()->width();

  emit menu->aboutToShow();
  ajustar->trigger();
  QApplication::processEvents();
  EXPECT_EQ(gFormatosHorario[kFormatoGrupo].AjustarVentana, 0);
  EXPECT_EQ(grupo->Geometria().AnchoColumnas.at(1), anchoFormato);
  EXPECT_EQ(suyo.Geometria().AnchoColumnas.at(1), anchoFormato) << "the other frame's grid too";
  otro.close();
  Vacia();
  gFormatosHorario[kFormatoGrupo] = comoEstaba;
}

TEST_F(MarcoSolucTest, CadaMarcoGuardaSusFilasYElActualLasPublica) {
  AlMarcoSoluc();
  TMarcoSoluc& docked = Marco(0);
  Muestra(docked, "TabProfes");
  const std::vector<int> profes = docked.EntidadesVista();
  Ventana().NuevoMarcoSoluciones();
  TMarcoSoluc& flotante = Marco(1);
  flotante.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&flotante));
  Muestra(flotante, "TabGrupos");
  ASSERT_EQ(static_cast<int>(flotante.EntidadesVista().size()), gNumGrupos);
  EXPECT_EQ(docked.EntidadesVista(), profes);
  EXPECT_EQ(gNumEntidadesVista, gNumGrupos);

  Ventana().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Ventana()));
  AlMarcoDeDatos();
  AlMarcoSoluc();
  EXPECT_EQ(MarcoSoluc, &docked);
  EXPECT_EQ(std::vector<int>(gEntidadesVista.begin(), gEntidadesVista.begin() + gNumEntidadesVista), profes);
}

TEST_F(MarcoSolucTest, ElNavegadorDeProfesoresNuncaMuestraElComodin) {
  AlMarcoSoluc();
  TMarcoSoluc& marco = Marco(0);
  auto* abrev = marco.findChild<QLineEdit*>("wwDBEditAbrevProf");
  const std::string primero = gProfes[0].ABREV;
  EXPECT_EQ(abrev->text().toStdString(), primero);
  EXPECT_EQ(marco.EntidadActual, 0);
  for (const char* boton : {"wwDBNavigatorProfNext", "wwDBNavigatorProfPrior", "wwDBNavigatorProfFirst"}) {
    QTest::mouseClick(marco.findChild<QToolButton*>(boton), Qt::LeftButton);
    EXPECT_NE(abrev->text().toStdString(), kComodin) << boton;
  }
  EXPECT_EQ(abrev->text().toStdString(), primero);
  QTest::mouseClick(marco.findChild<QToolButton*>("wwDBNavigatorProfNext"), Qt::LeftButton);
  EXPECT_EQ(abrev->text().toStdString(), gProfes[1].ABREV);
  EXPECT_EQ(marco.EntidadActual, 1);
}

TEST_F(MarcoSolucTest, SincroLlevaElGrupoDelMarcoDeDatos) {
  AlMarcoSoluc();
  TMarcoSoluc& marco = Marco(0);
  Muestra(marco, "TabGrupo");
  const int grupo = gNumGrupos - 1;
  marco.LocalizaEntidad(EntidadSincro::Grupo, gGrupos[grupo].ABREV);
  EXPECT_EQ(marco.findChild<QLineEdit*>("wwDBEditAbrevGrup")->text().toStdString(), gGrupos[grupo].ABREV);
  EXPECT_EQ(marco.ArrayEntidades, gGrupos);
  EXPECT_EQ(marco.EntidadActual, grupo);
}

// The order the data frame chose for the teachers' list outlives the next
// Sincro: from the teacher found, the navigator goes on by number, not by
// abbreviation.
TEST_F(MarcoSolucTest, SincroDejaLaListaEnElOrdenElegido) {
  AlMarcoSoluc();
  TMarcoSoluc& marco = Marco(0);
  std::vector<std::string> porNumero;
  for (int p = 0; p < gNumProfes; ++p)
    if (std::string(gProfes[p].ABREV) != kComodin) porNumero.emplace_back(gProfes[p].ABREV);
  std::vector<std::string> porAbrev = porNumero;
  std::sort(porAbrev.begin(), porAbrev.end());
  ASSERT_NE(porNumero, porAbrev);  // else the two orders could not be told apart

  marco.OrdenaTablaEntidad(EntidadSincro::Profe, "N");
  marco.LocalizaEntidad(EntidadSincro::Profe, porNumero.front());
  auto* abrev = marco.findChild<QLineEdit*>("wwDBEditAbrevProf");
  std::vector<std::string> recorridos = {abrev->text().toStdString()};
  for (std::size_t i = 1; i < porNumero.size(); ++i) {
    QTest::mouseClick(marco.findChild<QToolButton*>("wwDBNavigatorProfNext"), Qt::LeftButton);
    recorridos.push_back(abrev->text().toStdString());
  }
  EXPECT_EQ(recorridos, porNumero);
}

// ---- becoming the current frame ----

TEST_F(MarcoSolucTest, AlEntrarTomaLaVentanaPrincipalYLaSesionActualQuedaHabilitada) {
  gSesionActual = 7;
  AlMarcoSoluc();
  TMainForm& v = Ventana();
  EXPECT_EQ(MarcoSoluc, ListaMarcoSoluc[0]);
  EXPECT_TRUE(v.Paneles().PanelSBSoluc->isVisibleTo(&v));
  EXPECT_FALSE(v.Paneles().PanelSBDatos->isVisibleTo(&v));
  // "&Editar" keeps only undo and redo: the data commands are the data frame's.
  EXPECT_TRUE(v.Accion("MEditar")->isVisible());
  EXPECT_TRUE(v.Accion("MDeshacer")->isVisible());
  EXPECT_TRUE(v.Accion("MRehacer")->isVisible());
  for (const char* nombre : {"MCortar", "MPegar", "MSuprimirLinea", "MEnviaraDepart"})
    EXPECT_FALSE(v.Accion(nombre)->isVisible()) << nombre;
  ASSERT_FALSE(descritas_.empty());
  EXPECT_EQ(descritas_.back(), 7);
  for (const char* nombre : {"MSoluciones", "MMarcoSoluciones", "MNuevaSol", "MPonerActual", "MMoverActual"})
    EXPECT_TRUE(v.Accion(nombre)->isEnabled()) << nombre;
  EXPECT_TRUE(v.Paneles().Boton("SpeedButton5")->isEnabled());
  // "Sesión &actual" does nothing until the session lists exist.
  ui_.clear();
  v.Accion("MPonerActual")->trigger();
  v.Accion("MMoverActual")->trigger();
  EXPECT_TRUE(ui_.messages().empty());
  EXPECT_EQ(Regeneraciones(), 0);

  AlMarcoDeDatos();
  EXPECT_TRUE(v.Paneles().PanelSBDatos->isVisibleTo(&v));
  EXPECT_FALSE(v.Paneles().PanelSBSoluc->isVisibleTo(&v));
}

TEST_F(MarcoSolucTest, ConReorganizacionAutomaticaVolverTrasEditarRegeneraUnaVez) {
  gReorganizarAutomat = 1;
  AlMarcoSoluc();
  const auto editaYVuelve = [this](const char* nombre) {
    AlMarcoDeDatos();
    platform::dbase::Table& nombres = datos_.TablaNomAsg;
    nombres.first();
    ASSERT_TRUE(nombres.edit());
    nombres.field("NOMBRE").setString(nombre);
    ASSERT_TRUE(nombres.post());
    AlMarcoSoluc();
  };
  const auto vaYVuelve = [this] {
    Enfoca(*Ventana().Paneles().Boton("SpeedButtonCopiaClip"));
    AlMarcoSoluc();
  };
  vaYVuelve();
  ui_.clear();

  editaYVuelve("Otra asignatura");
  EXPECT_EQ(Regeneraciones(), 1);
  EXPECT_EQ(gSesionesAlDia, 1);
  EXPECT_EQ(MarcoSoluc, ListaMarcoSoluc[0]);
  vaYVuelve();
  EXPECT_EQ(Regeneraciones(), 1);

  // Without the option the list stays as it is.
  gReorganizarAutomat = 0;
  editaYVuelve("Otra más");
  EXPECT_EQ(Regeneraciones(), 1);
  EXPECT_EQ(gSesionesAlDia, 0);
}

TEST_F(MarcoSolucTest, ConErroresElFocoVuelveAlMarcoDeDatos) {
  AlMarcoDeDatos();
  platform::dbase::Table& profes = datos_.TablaProf;
  const std::string abrev = gProfes[0].ABREV;
  ASSERT_TRUE(profes.locate([&](const platform::dbase::RecordView& fila) { return fila.asString("ABREV") == abrev; }));
  ASSERT_TRUE(profes.edit());
  profes.field("ABREV").setString("");
  ASSERT_TRUE(profes.post());

  AlMarcoSoluc();
  EXPECT_NE(gHayErrores, 0);
  const QWidget* foco = QApplication::focusWidget();
  EXPECT_TRUE(foco && (foco == MarcoDatos || MarcoDatos->isAncestorOf(foco)));
  TMainForm& v = Ventana();
  EXPECT_TRUE(v.Paneles().PanelSBDatos->isVisibleTo(&v));
  EXPECT_FALSE(v.Paneles().PanelSBSoluc->isVisibleTo(&v));
}

// The data frame forgets the grid of its page when a solution frame loses
// the activation, so that the page shows again in full when the data frame
// comes back; never when the data frame has already taken the focus.
TEST_F(MarcoSolucTest, ElMarcoDeDatosOlvidaSuRejillaSoloSiNoTieneElFoco) {
  auto& datos = dynamic_cast<TMarcoDatos&>(*MarcoDatos);
  MarcoDatos->findChild<QTabWidget*>("PageControl")->setCurrentIndex(TMarcoDatos::kProfes);
  auto& lineas = *MarcoDatos->findChild<wwDBGrid*>("DBGridAsigProf");
  AlMarcoSoluc();
  Enfoca(lineas);
  EXPECT_EQ(datos.GridActual, &lineas);

  AlMarcoSoluc();
  Enfoca(*Ventana().Paneles().Boton("SpeedButtonCopiaClip"));
  EXPECT_EQ(datos.GridActual, nullptr);
  Enfoca(lineas);
  EXPECT_EQ(datos.GridActual, &lineas);
}

// ---- refresh ----

TEST_F(MarcoSolucTest, ActualizarVistaRepintaElMarcoEnPantalla) {
  AlMarcoSoluc();
  TMarcoSoluc& docked = Marco(0);
  ContadorPintadas enDocked(docked.Rejilla->viewport());
  EXPECT_GT(PintadasAlActualizar(docked, enDocked), 0);

  // A list page has nothing to repaint.
  Muestra(docked, "TabSinColocar");
  EXPECT_EQ(PintadasAlActualizar(docked, enDocked), 0);

  // The active floating frame is the one on screen, whichever frame asks.
  Muestra(docked, "TabProfe");
  Ventana().NuevoMarcoSoluciones();
  TMarcoSoluc& flotante = Marco(1);
  flotante.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&flotante));
  ContadorPintadas enFlotante(flotante.Rejilla->viewport());
  EXPECT_GT(PintadasAlActualizar(docked, enFlotante), 0);
}

}  // namespace
