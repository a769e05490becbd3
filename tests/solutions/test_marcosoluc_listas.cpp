// The list pages of a solution frame as Palvex builds them, over the working
// tables of the small example school, offscreen: each page refills its
// table when shown (read back with dbfread), the session panel follows the
// row, titles sort and turn red, columns come and go with the options, and
// the popup items follow the solution and the errors.
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/cableado.h"
#include "database/datamod.h"
#include "database/errores.h"
#include "dataentry/marcodatos.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "engine/ocupacion.h"
#include "engine/pruebas.h"
#include "engine/regenera.h"
#include "engine/validacion_enlaces.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "marco_escuela.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/wwdbgrid.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/config/configuracion.h"
#include "solutions/datos/listas_sesiones.h"
#include "solutions/datos/resumen_vista.h"
#include "solutions/datos/totales_entidad.h"
#include "solutions/marcosoluc.h"
#include "solutions/servicios.h"
#include "support.h"
#include "test_ventana_comun.h"

namespace {

using platform::dbase::Table;
using platform::widgets::wwDBGrid;


class ListasMarcoTest : public VentanaTest {
 protected:
  ListasMarcoTest() : datos_(carpeta_), tablas_(datos_) {
    DataMod = &datos_;
    EnlazaTablasValidacion(&tablas_);
    Ganchos g = GanchosPalvex();
    g.LanzaGeneracion = [this](const char* modo) { generadas_.emplace_back(modo, gSesionActual); };
    FijaGanchos(std::move(g));
    gServiciosSoluc.MuestraPanelSesion = [this](TMarcoSoluc&, int sesion, int) { panel_.push_back(sesion); };
    AbreEscuelaEnMarcos(Ventana());
  }

  ~ListasMarcoTest() override {
    Destruye();
    FijaVentanaValidacion(nullptr);
    EnlazaTablasValidacion(nullptr);
    DataMod = nullptr;
    gServiciosSoluc = {};
    gCompruebaPrefSesion = nullptr;
    gOrdenInforme.clear();
  }

  static TMarcoSoluc& Marco() { return *qobject_cast<TMarcoSoluc*>(ListaMarcoSoluc[0]); }

  // The planner goes to a page by its objectName: one of the main page
  // control or one of "Otros informes".
  static void Muestra(const char* pagina) { MuestraPaginaInforme(Marco(), pagina); }

  static wwDBGrid& Rejilla(const char* nombre) { return *Marco().findChild<wwDBGrid*>(nombre); }

  // The visible column of a grid showing field, or -1.
  static int Columna(wwDBGrid& rejilla, const char* campo) { return rejilla.tableModel()->columnOf(campo); }
  static QString Titulo(wwDBGrid& rejilla, const char* campo) {
    return rejilla.tableModel()->headerData(Columna(rejilla, campo), Qt::Horizontal).toString();
  }
  // Red, or black where the grid shows its own colour.
  static QColor ColorTitulo(wwDBGrid& rejilla, const char* campo) {
    const QVariant color =
        rejilla.tableModel()->headerData(Columna(rejilla, campo), Qt::Horizontal, Qt::ForegroundRole);
    return color.isValid() ? color.value<QBrush>().color() : QColor(Qt::black);
  }
  // The planner clicks the title of field's column.
  static void PulsaTitulo(wwDBGrid& rejilla, const char* campo) {
    QHeaderView* cabecera = rejilla.horizontalHeader();
    const int columna = Columna(rejilla, campo);
    ASSERT_GE(columna, 0) << campo;
    if (rejilla.model()->rowCount() > 0) rejilla.scrollTo(rejilla.model()->index(0, columna));
    QApplication::processEvents();
    const int x = cabecera->sectionViewportPosition(columna) + cabecera->sectionSize(columna) / 2;
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, QPoint(x, cabecera->height() / 2));
  }

  static std::vector<std::string> Campo(const Table& t, const char* campo) {
    std::vector<std::string> valores;
    for (int i = 0; i < t.recordCount(); ++i) valores.push_back(t.recordAt(i).asString(campo));
    return valores;
  }

  platform::dbase::test::ReaderView Lee(const char* archivo) {
    return platform::dbase::test::readWithDbfread(carpeta_ / archivo);
  }

  TDataMod datos_;
  TablasValidacion tablas_;
  std::vector<int> panel_;
  std::vector<std::pair<std::string, int>> generadas_;
};

// Places every ring but the first few: both main lists then hold sessions.
void ColocaCasiTodo() {
  fixtures::ColocaSinChoques();
  const std::vector<int> anillos = fixtures::Anillos();
  for (std::size_t k = 0; k < 3 && k < anillos.size(); ++k) QuitaAnillo(anillos[k]);
}

// ---- refills ----

TEST_F(ListasMarcoTest, AlAbrirNadaColocadoSinColocarListaCadaSesion) {
  Muestra("TabSinColocar");
  EXPECT_EQ(Marco().ClaveInforme, "sincolocar");
  const std::vector<int> todas = SesionesDeLista(ListaSesiones::SinColocar);
  ASSERT_FALSE(todas.empty());
  EXPECT_EQ(datos_.TablaSinColocar.recordCount(), static_cast<int>(todas.size()));
  EXPECT_EQ(Rejilla("DBGridSinColocar").model()->rowCount(), static_cast<int>(todas.size()));
  // Every real session of the model, by its first piece.
  int primeras = 0;
  for (int i = 0; i <= gUltimaSesion; ++i) primeras += EsCandidataLista(i) ? 1 : 0;
  EXPECT_EQ(static_cast<int>(todas.size()), primeras);
  // The panel shows the first row's session, once, after the refill.
  ASSERT_FALSE(panel_.empty());
  EXPECT_EQ(panel_.back(), todas.front());
  Muestra("TabColocadas");
  EXPECT_EQ(datos_.TablaColocadas.recordCount(), 0);
}

// Each page, shown by its name, refills its own table with its own key.
TEST_F(ListasMarcoTest, CadaPaginaRellenaSuTablaConSuClave) {
  ColocaCasiTodo();
  const std::vector<int> anillos = fixtures::Anillos();
  gSesiones[anillos.back()].flags = TSesion::kFijada;
  gSesiones[anillos[anillos.size() - 2]].flags = TSesion::kMarcada;
  gSesiones[anillos[anillos.size() - 3]].grupoReasig = 0;
  gCompruebaPrefSesion = [](int sesion, int) { return sesion % 3 == 0 ? -2 : sesion % 3 == 1 ? -5 : 1; };
  struct Caso {
    const char* pagina;
    const char* clave;
    Table TDataMod::*tabla;
    int filas;
  };
  // The small school's session list: per group (31 records from 31 * g)
  // MAT 0-3, LEN 4-7, ING 8-10, HIS 11-13, BIO 14-16, FQ 17-19, EF 20-21,
  // TEC 22-23, MUS 24-25, PLA 26-27, TUT 28, REL and VAL 29-30; the second
  // hours of EF and PLA (21, 27) are no rows of their own: 116 rows over
  // 0..123. Placed first-fit ring by ring, the one laboratory is full before
  // 4A's BIO and FQ (107-112) find an hour; the first three rings (0, 1, 2)
  // are taken off. The check above: a placed row of index 0 mod 3 breaks a
  // ban (42 such indices, less 21, 27, 114, 120 and the unplaced 0, 108,
  // 111), 1 mod 3 a preference (41, less 52, 58 and the unplaced 1, 109,
  // 112).
  constexpr int kSinColocar = 9, kColocadas = 107, kNoProhib = 35, kNoPref = 36;
  constexpr int kProfes = 13, kAulas = 9;  // one teacher a subject; 4 classrooms, GIM TAL LAB MUS DES
  const Caso casos[] = {
      {"TabSinColocar", "sincolocar", &TDataMod::TablaSinColocar, kSinColocar},
      {"TabColocadas", "colocadas", &TDataMod::TablaColocadas, kColocadas},
      {"TabFijas", "fijas", &TDataMod::TablaFijas, 1},
      {"TabMarcadas", "marcadas", &TDataMod::TablaMarcadas, 1},
      {"TabLibres", "libres", &TDataMod::TablaReasig, 1},
      {"TabNoProhib", "noprohib", &TDataMod::TablaNoProhib, kNoProhib},
      {"TabNoPrefer", "nopref", &TDataMod::TablaNoPref, kNoPref},
      {"TabNoAlter", "noalter", &TDataMod::TablaNoAlter,
       static_cast<int>(SesionesDeLista(ListaSesiones::NoAlter).size())},
      {"TabInfHorProf", "infoprof", &TDataMod::TablaInfoProf, kProfes},
      {"TabProfDisp", "profdisp", &TDataMod::TablaProfDisp, kProfes},
      {"TabAulasDisp", "aulasdisp", &TDataMod::TablaAulasDisp, kAulas},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pagina);
    Muestra(c.pagina);
    EXPECT_EQ(Marco().ClaveInforme, c.clave);
    EXPECT_EQ((datos_.*c.tabla).recordCount(), c.filas);
    EXPECT_EQ((datos_.*c.tabla).indexName(), "NUM");
  }
}

// What the refill writes is what the rows hold, as an independent reader
// sees the file: the day names in CP1252 too.
TEST_F(ListasMarcoTest, LasTablasDeListasLeidasConDbfread) {
  ColocaCasiTodo();
  CopiaTexto(gNombresDias[2], Cp("MIÉRCOLES"));
  struct Caso {
    const char* pagina;
    ListaSesiones lista;
    const char* archivo;
  };
  const Caso casos[] = {{"TabSinColocar", ListaSesiones::SinColocar, "SinColoc.DBF"},
                        {"TabColocadas", ListaSesiones::Colocadas, "Coloc.DBF"},
                        {"TabLibres", ListaSesiones::Libres, "Reasig.DBF"}};
  gSesiones[fixtures::Anillos().back()].profeReasig = 0;
  bool miercoles = false;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pagina);
    Muestra(c.pagina);
    const std::vector<int> sesiones = SesionesDeLista(c.lista);
    const platform::dbase::test::ReaderView leida = Lee(c.archivo);
    ASSERT_EQ(leida.records.size(), sesiones.size());
    ASSERT_FALSE(sesiones.empty());
    const char* campos[] = {"POSICION", "NUM",  "ASIG",   "ASIGL", "PROF", "PROFR",    "GRUP",    "GRUPR",
                            "AULA",     "AULAR", "SESION", "TIPO",  "CON",  "CONFLEX", "NIVELCON", "DIAHORA"};
    for (std::size_t r = 0; r < sesiones.size(); ++r) {
      const TFilaListaSesiones f = FilaListaSesiones(sesiones[r], static_cast<int>(r));
      const std::string esperados[] = {"i" + std::to_string(f.POSICION), "i" + std::to_string(f.NUM), f.ASIG, f.ASIGL,
                                       f.PROF, f.PROFR, f.GRUP, f.GRUPR, f.AULA, f.AULAR, f.SESION, f.TIPO, f.CON,
                                       f.CONFLEX, f.NIVELCON, f.DIAHORA};
      for (std::size_t k = 0; k < std::size(campos); ++k) {
        std::string esperado = esperados[k];
        if (k >= 2) {
          while (!esperado.empty() && esperado.back() == ' ') esperado.pop_back();
          esperado = "s" + platform::dbase::test::utf8(esperado);
        }
        EXPECT_EQ(leida.records[r][k], esperado) << campos[k] << " row " << r;
      }
      miercoles = miercoles || f.DIAHORA.rfind(Cp("MIÉRCOLES"), 0) == 0;
    }
  }
  EXPECT_TRUE(miercoles) << "some placed session is on Wednesday";
  CopiaTexto(gNombresDias[2], "MIERCOLES");
}

TEST_F(ListasMarcoTest, LasPaginasDeInformacionLeidasConDbfread) {
  ColocaCasiTodo();
  ASSERT_GE(gNumProfes, 4);
  gProfes[2].ID = kVacio;  // a slot not in use: no row, a gap in NUM
  Muestra("TabInfHorProf");
  EXPECT_EQ(Marco().ClaveInforme, "infoprof");
  const auto info = Lee("infoprof.DBF");
  ASSERT_EQ(static_cast<int>(info.records.size()), gNumProfes - 1);
  EXPECT_EQ(info.records[0][0], "i1");
  EXPECT_EQ(info.records[1][0], "i2");
  EXPECT_EQ(info.records[2][0], "i4");
  const TFilaInfoProf f = FilaInfoProf(3);
  const std::vector<std::string>& fila = info.records[2];
  EXPECT_EQ(fila[1], "s" + platform::dbase::test::utf8(f.PROF));
  EXPECT_EQ(fila[3], "f" + std::to_string(f.PUESTAS).substr(0, std::to_string(f.PUESTAS).find('.') + 2));
  EXPECT_EQ(fila[8], "s" + f.MAXMIN);

  Muestra("TabAulasDisp");
  EXPECT_EQ(Marco().ClaveInforme, "aulasdisp");
  const auto aulas = Lee("aulasdisp.DBF");
  ASSERT_EQ(static_cast<int>(aulas.records.size()), gNumAulas);
  const TFilaDisp d = FilaDisp(gAulas, 0);
  for (int dia = 0; dia < 7; ++dia)
    for (int h = 0; h < 20; ++h) {
      const std::size_t campo = 3 + static_cast<std::size_t>(dia * 20 + h);
      EXPECT_EQ(aulas.records[0][campo], d.libre[dia][h] ? "sD" : "s") << CampoDiaHora(dia, h + 1);
    }
}

// ---- the row and the panel ----

TEST_F(ListasMarcoTest, ElPanelSigueLaFilaActual) {
  Muestra("TabSinColocar");
  Table& t = datos_.TablaSinColocar;
  ASSERT_GE(t.recordCount(), 2);
  panel_.clear();
  t.next();
  ASSERT_FALSE(panel_.empty());
  EXPECT_EQ(panel_.back(), t.record().asInteger("POSICION"));
  // Muted while a refill writes the rows: one call, for the first row.
  panel_.clear();
  Muestra("TabColocadas");
  Muestra("TabSinColocar");
  EXPECT_EQ(panel_, std::vector<int>{SesionesDeLista(ListaSesiones::SinColocar).front()});
}

// ---- titles ----

TEST_F(ListasMarcoTest, UnClicEnElTituloOrdenaYLoPoneRojo) {
  ColocaCasiTodo();
  Muestra("TabSinColocar");
  wwDBGrid& sin = Rejilla("DBGridSinColocar");
  EXPECT_EQ(Titulo(sin, "ASIG"), "Asig.");
  EXPECT_EQ(Titulo(sin, "PROFR"), "Prof.\nReasig");
  EXPECT_EQ(Titulo(sin, "DIAHORA"), "Dia (Hora)");
  PulsaTitulo(sin, "ASIG");
  EXPECT_EQ(datos_.TablaSinColocar.indexName(), "ASIG");
  EXPECT_EQ(gOrdenInforme, "TablaSinColocarASIG");
  const std::vector<std::string> asig = Campo(datos_.TablaSinColocar, "ASIG");
  EXPECT_TRUE(std::is_sorted(asig.begin(), asig.end()));
  EXPECT_EQ(ColorTitulo(sin, "ASIG"), QColor(Qt::red));
  EXPECT_EQ(ColorTitulo(sin, "PROF"), QColor(Qt::black));

  Muestra("TabColocadas");
  wwDBGrid& col = Rejilla("DBGridColocadas");
  PulsaTitulo(col, "ASIG");
  EXPECT_EQ(ColorTitulo(col, "ASIG"), QColor(Qt::red));
  Muestra("TabSinColocar");  // refilled: back in NUM order, no red title
  EXPECT_EQ(datos_.TablaSinColocar.indexName(), "NUM");
  EXPECT_EQ(ColorTitulo(sin, "ASIG"), QColor(Qt::black));
}

TEST_F(ListasMarcoTest, EnDisponibilidadV9YS1NoOrdenan) {
  gNumDias = 7;
  gHorasDia = 10;
  Muestra("TabProfDisp");
  wwDBGrid& disp = Rejilla("DBGridProfDisp");
  Table& t = datos_.TablaProfDisp;
  for (const char* campo : {"V9", "S1"}) {
    PulsaTitulo(disp, campo);
    EXPECT_EQ(t.indexName(), "NUM") << campo;
  }
  PulsaTitulo(disp, "V8");
  EXPECT_EQ(t.indexName(), "V8");
  EXPECT_EQ(gOrdenInforme, "TablaProfDispV8");
  EXPECT_EQ(Titulo(disp, "V8"), "V\n8") << "the day and hour titles are the data module's";
}

// Columns that do not apply hide, and come back when they apply again.
TEST_F(ListasMarcoTest, ColumnasSegunConexionesFlexiblesYSemana) {
  Muestra("TabSinColocar");
  wwDBGrid& sin = Rejilla("DBGridSinColocar");
  EXPECT_EQ(Columna(sin, "CONFLEX"), -1);
  EXPECT_EQ(Columna(sin, "NIVELCON"), -1);
  gConexFlex = 1;
  Muestra("TabColocadas");
  Muestra("TabSinColocar");
  EXPECT_NE(Columna(sin, "CONFLEX"), -1);
  EXPECT_EQ(Titulo(sin, "NIVELCON"), "Nivel\nConexion");

  Muestra("TabAulasDisp");
  wwDBGrid& aulas = Rejilla("DBGridAulasDisp");
  EXPECT_EQ(aulas.tableModel()->columnCount(), 3 + gNumDias * gHorasDia);
  EXPECT_EQ(Columna(aulas, "S1"), -1);
  gNumDias = 6;
  Muestra("TabProfDisp");
  Muestra("TabAulasDisp");
  EXPECT_NE(Columna(aulas, "S1"), -1);
  EXPECT_EQ(Columna(aulas, "S7"), -1);
}

// ---- popup items ----

TEST_F(ListasMarcoTest, ItemsDeLosMenusSegunSolucionYErrores) {
  struct Caso {
    int haySolucion, hayErrores;
    bool generar;
  };
  const Caso casos[] = {{1, 0, true}, {1, 1, false}, {0, 0, false}};
  TMarcoSoluc& marco = Marco();
  auto* sinColocar = marco.findChild<QMenu*>("PopupMenuSinColocar");
  auto* otros = marco.findChild<QMenu*>("PopupMenuOtrosInformes");
  auto* sol = marco.findChild<QMenu*>("PopupMenuSol");
  QAction* quitar = sol->addAction("Quitar");
  quitar->setObjectName("MQuitar");
  QAction* copiar = sol->addAction("Copiar");
  copiar->setObjectName("MCopiar");
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.haySolucion) + std::to_string(c.hayErrores));
    gHaySolucion = static_cast<std::uint8_t>(c.haySolucion);
    gEstadoDocumento.RestauraErrores(c.hayErrores);
    marco.PopupMenuSinColocarPopup();
    marco.PopupMenuOtrosInformesPopup();
    marco.PopupMenuSolPopup();
    EXPECT_EQ(sinColocar->findChild<QAction*>("MPonerGenerar")->isEnabled(), c.generar);
    EXPECT_EQ(otros->findChild<QAction*>("MMoverGenerar1")->isEnabled(), c.generar);
    EXPECT_EQ(quitar->isEnabled(), c.generar);
    for (const char* siempre : {"MCopiar1", "MAsistentePonerGenerar"})
      EXPECT_TRUE(sinColocar->findChild<QAction*>(siempre)->isEnabled()) << siempre;
    EXPECT_TRUE(copiar->isEnabled());
    EXPECT_EQ(sinColocar->findChild<QAction*>("MEditar2")->isEnabled(), c.generar);
    EXPECT_EQ(otros->findChild<QAction*>("MEditar1")->isEnabled(), c.generar);
  }
}

// ---- commands ----

TEST_F(ListasMarcoTest, PonerYMoverDesdeLasListas) {
  ColocaCasiTodo();
  Muestra("TabSinColocar");
  datos_.TablaSinColocar.last();
  const int sinColocar = datos_.TablaSinColocar.record().asInteger("POSICION");
  gEstadoDocumento.SesionesRehechas();  // the list is the one the run will see
  Ventana().Accion("MPonerActual")->trigger();
  ASSERT_EQ(generadas_.size(), 1u);
  EXPECT_EQ(generadas_[0], std::make_pair(std::string("PonerEditada"), sinColocar));

  Muestra("TabColocadas");
  Ventana().Accion("MPonerActual")->trigger();
  EXPECT_EQ(generadas_.size(), 1u) << "placing works only from \"Sin colocar\"";
  const int colocada = datos_.TablaColocadas.record().asInteger("POSICION");
  gEstadoDocumento.SesionesRehechas();
  Ventana().Accion("MMoverActual")->trigger();
  ASSERT_EQ(generadas_.size(), 2u);
  EXPECT_EQ(generadas_[1], std::make_pair(std::string("MoverEditada"), colocada));
  EXPECT_EQ(gSesionEditada, colocada);

  // "&Copiar" makes the row's session the current one.
  Muestra("TabFijas");
  ASSERT_TRUE(datos_.TablaFijas.isEmpty());
  gSesionActual = 5;
  Marco().MCopiar1Click(nullptr);
  EXPECT_EQ(gSesionActual, 5) << "an empty list copies nothing";
  Muestra("TabColocadas");
  Marco().MCopiar1Click(nullptr);
  EXPECT_EQ(gSesionActual, colocada);
  EXPECT_EQ(gTextoActual, -1);
}

// Ctrl+G is "&Poner (Generar)" in the "Sin colocar" list, as its menu shows,
// and saves the timetable everywhere else in the window.
TEST_F(ListasMarcoTest, CtrlGEnSinColocarPoneYFueraSalva) {
  ColocaCasiTodo();
  Muestra("TabSinColocar");
  datos_.TablaSinColocar.last();
  gEstadoDocumento.SesionesRehechas();
  int salvadas = 0;
  QObject::connect(Ventana().Accion("MSalvarDatos"), &QAction::triggered, [&salvadas] { ++salvadas; });
  Ventana().Accion("MSalvarDatos")->setEnabled(true);
  Ventana().show();
  QApplication::setActiveWindow(&Ventana());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Ventana()));
  wwDBGrid& lista = Rejilla("DBGridSinColocar");
  lista.setFocus();
  QApplication::processEvents();
  QTest::keyClick(&lista, Qt::Key_G, Qt::ControlModifier);
  ASSERT_EQ(generadas_.size(), 1u) << "Ctrl+G in the list places its session";
  EXPECT_EQ(generadas_[0].first, "PonerEditada");
  EXPECT_EQ(salvadas, 0);
  Ventana().setFocus();
  QApplication::processEvents();
  QTest::keyClick(&Ventana(), Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(salvadas, 1);
  EXPECT_EQ(generadas_.size(), 1u);
}

// A session list still in the order it was read in is regenerated before a
// run, which orders it anew: the run gets the row's session at its new
// index, found by its line and its slot.
TEST_F(ListasMarcoTest, PonerYMoverTrasRegenerarLaLista) {
  ColocaCasiTodo();
  Muestra("TabSinColocar");
  datos_.TablaSinColocar.last();
  gEstadoDocumento.SesionesPorRehacer();
  const TSesion sinColocar = gSesiones[datos_.TablaSinColocar.record().asInteger("POSICION")];
  Ventana().Accion("MPonerActual")->trigger();
  ASSERT_EQ(generadas_.size(), 1u);
  EXPECT_EQ(gSesionesAlDia, 1);
  const TSesion& puesta = gSesiones[generadas_[0].second];
  EXPECT_EQ(puesta.linea, sinColocar.linea);
  EXPECT_EQ(puesta.posicion, kSinPosicion);
  EXPECT_EQ(puesta.desplSegmento, 0);

  Muestra("TabColocadas");
  datos_.TablaColocadas.goToRow(datos_.TablaColocadas.recordCount() / 2);
  const TSesion colocada = gSesiones[datos_.TablaColocadas.record().asInteger("POSICION")];
  gEstadoDocumento.SesionesPorRehacer();
  Ventana().Accion("MMoverActual")->trigger();
  ASSERT_EQ(generadas_.size(), 2u);
  const TSesion& movida = gSesiones[generadas_[1].second];
  EXPECT_EQ(movida.linea, colocada.linea);
  EXPECT_EQ(movida.posicion, colocada.posicion);
  // The list shown is the regenerated one.
  EXPECT_EQ(datos_.TablaColocadas.recordCount(), static_cast<int>(SesionesDeLista(ListaSesiones::Colocadas).size()));
  EXPECT_EQ(datos_.TablaColocadas.recordAt(0).asInteger("POSICION"), SesionesDeLista(ListaSesiones::Colocadas)[0]);
}

// ---- the summary line ----

TEST_F(ListasMarcoTest, ActualizarVistaEscribeElResumenEnElPanel) {
  ColocaCasiTodo();
  QWidget panel;
  panel.setObjectName("FormInfoSesion");
  auto* horas = new QLabel(&panel);
  horas->setObjectName("labHoras");
  FormInfoSesion = &panel;
  TMarcoSoluc& marco = Marco();
  Muestra("TabGrupo");
  marco.ActualizarVista();
  EXPECT_EQ(horas->text(), DeCp1252(ResumenVista(kVistaGrupo, marco.EntidadActual)));
  EXPECT_TRUE(horas->text().startsWith("Grupo: "));
  Muestra("TabProfes");
  marco.ActualizarVista();
  EXPECT_EQ(horas->text(), DeCp1252(ResumenVista(kVistaProfes, marco.EntidadActual)));
  // A list page leaves the summary as it was... but the row change empties it.
  horas->setText("antes");
  Muestra("TabComent");
  marco.ActualizarVista();
  EXPECT_EQ(horas->text(), "antes");
  FormInfoSesion = nullptr;
}

}  // namespace
