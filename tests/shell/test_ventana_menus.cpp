// The two menus item by item, the commands behind them and the slots of the
// solution frames.
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <cstring>
#include <set>

#include "atajos_menu.h"
#include "engine/modelo.h"
#include "engine/regenera.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/paneles.h"
#include "test_ventana_comun.h"

namespace {

using velmarin::test::Acelerador;
using velmarin::test::AtajosRepetidos;
using velmarin::test::AtajosDeTeclado;
using velmarin::test::AtajosRepetidosDeLaBarra;
using velmarin::test::TeclasRepetidas;

// One expected menu entry. The four strings are compared as they stand, so the ampersand of a
// caption counts, and an empty atajo or pista means that the item must have no shortcut or no
// status tip.
struct Item {
  const char* nombre;
  const char* titulo;
  const char* atajo;
  const char* pista;
};

// The rows hold the titles of the menus and submenus as well as their commands, because a title is
// an action with a name of its own and is looked up in the same way.
const Item kInicio[] = {
    {"MArchivos0", "&Archivos", "", ""},
    {"MNuevosdatos0", "&Nuevo horario", "", "Habilita espacio para un nuevo horario."},
    {"MAbrirDatos0", "&Abrir horario...", "", "Carga un horario existente."},
    {"MAbrirhorariodesdelanube0", "Abrir horario desde la nube...", "", "Carga un horario desde la nube"},
    {"MHistoria0", "Historia", "", ""},
    {"MHist01", "1", "", ""}, {"MHist02", "2", "", ""}, {"MHist03", "3", "", ""},
    {"MHist04", "4", "", ""}, {"MHist05", "5", "", ""},
    {"MAsistentes1", "Asistentes", "", ""},
    {"MAsistenteEntrarDatos1", "Entrada de datos", "", "Organiza la entrada de datos"},
    {"MAsistenteCombinarHorarios1", "Combinar horarios", "", "Combina dos horarios en uno"},
    {"MImprimir0", "&Imprimir", "", "Imprime contenido de ventana actual."},
    {"MImportarDatos0", "Importar horarios", "", "Importa horarios desde programas de gestión de centros."},
    {"MSalir", "Sa&lir", "", "Salir del programa"},
    {"MUtilidades0", "&Utilidades", "", ""},
    {"MFuente0", "&Fuente", "", "Cambia fuentes de letra"},
    {"MCopiaSeguridad0", "Copia de &Seguridad", "", ""},
    {"MCambioIdioma0", "Cambio de &idioma", "", ""},
    {"MCambioTextosImpHorarios0", "Cambio de textos en impresión de &horarios", "", ""},
    {"MConfigurarplantillas0", "&Configurar plantillas", "", ""},
    {"MConfigurarNube0", "Configurar la &nube...", "", "Servidores, usuario y contraseña de la nube"},
    {"MAyuda0", "A&yuda", "", ""},
    {"MContenidos0", "&Contenidos", "", "Ventana de contenidos de la ayuda"},
    {"MComoUsarAyuda0", "Como usar la ayuda", "", "Como usar la ayuda del sistema"},
    {"MAcercaDe0", "&Acerca de...", "", "Información acerca del programa"},
};

// The check runs from this table to the menu, so an entry of the bar without a row here goes
// unnoticed by it. Deshacer and Rehacer have no row; their keys are covered in
// NingunaBarraRepiteUnaTecla. A changed caption, key or tip has to be changed here too, and a
// changed key in that test's table as well.
const Item kDatos[] = {
    {"MArchivos", "&Archivos", "", ""},
    {"MNuevosDatos", "&Nuevo horario", "", "Habilita espacio para un nuevo horario."},
    {"MAbrirDatos", "&Abrir horario...", "", "Carga un horario existente."},
    {"MAbrirhorariodesdelanube", "Abrir horario desde la nube...", "", "Abrir horario desde la nube"},
    {"MHistoria", "Historia", "", ""},
    {"MHist1", "1", "", ""}, {"MHist2", "2", "", ""}, {"MHist3", "3", "", ""},
    {"MHist4", "4", "", ""}, {"MHist5", "5", "", ""},
    {"MSalvarDatos", "&Salvar horario", "Ctrl+G", "Salva horario actual"},
    {"MSalvarDatosComo", "Salvar horario &como...", "", "Salva horario actual en otro archivo."},
    {"MSalvarhorarioenlanube", "Salvar horario en la nube...", "", "Salvar horario en la nube"},
    {"MAsistentes2", "Asistentes", "", ""},
    {"MAsistenteEntrarDatos2", "Entrada de datos", "", ""},
    {"MAsistenteCombinarHorarios2", "Combinar horarios", "", ""},
    {"MNuevaSol", "N&ueva Solución", "", "Habilita espacio para una nueva solución."},
    {"MSalvarestadoactual", "Salvar &estado actual", "", ""},
    {"MRecuperarEstadosAnteriores", "Recuperar es&tados anteriores", "", ""},
    {"MImprimir", "&Imprimir", "", "Imprime contenido de ventana actual."},
    {"MImportarDatos", "Importar horarios", "", ""},
    {"MSalir1", "Sa&lir", "", "Salir del programa"},
    {"MEditar", "&Editar", "", ""},
    {"MCortar", "Cor&tar", "Ctrl+X", "Cortar"},
    {"MCopiar", "&Copiar", "Ctrl+C", "Copiar"},
    {"MPegar", "&Pegar", "Ctrl+V", "Pegar"},
    {"MBorrar", "&Borrar", "Ctrl+Del", "Borrar"},
    {"MInsertar", "&Inserta línea", "Ins", "Insertar línea"},
    {"MSuprimirLinea", "&Suprimir línea", "Ctrl+S", "Suprimir línea"},
    {"MRecuperarLinea", "&Recuperar línea", "Ctrl+R", ""},
    {"MDuplicarLinea", "Duplicar línea", "", ""},
    {"MFiltro", "&Filtro", "Ctrl+F", "Fitrar asignaturas"},
    {"MBuscar", "B&uscar", "Ctrl+U", "Buscar y/o reemplazar"},
    {"MEnviaraDepart", "&Enviar selección a Departamentos", "", ""},
    {"MDatos", "&Datos", "", ""},
    {"MParametrosGenerales", "&Parámetros generales", "", "Parámetros generales del horario"},
    {"MMarcoDatos", "&Datos", "", "Marco de datos"},
    {"MGenerar", "&Generar", "", ""},
    {"MAsistenteGenerar", "Asistente", "", ""},
    {"MPoner", "&Poner", "", "Poner sesiones no colocadas"},
    {"MPonerTodas", "&Todas las sesiones", "", "Construye una solución desde el principio"},
    {"MPonerNoColocadas", "Sesiones &no colocadas", "", "Construye solución respetando sesiones colocadas"},
    {"MPonerEditada", "Sesión &editada", "", "Coloca la sesión editada"},
    {"MPonerActual", "Sesión &actual (de lista de no colocadas)", "", "Pone la sesión actual de la lista de no colocadas"},
    {"MMover", "&Mover", "", "Mover sesiones ya colocadas"},
    {"MMoverNoCondic", "Sesiones que no cumplen las &condiciones", "", "Mueve sesiones que no cumplen condiciones"},
    {"MMoverMarcadas", "Sesiones &marcadas", "", "Mueve las sesiones marcadas"},
    {"MMoverEditada", "Sesión &editada", "", "Mueve la sesión editada"},
    {"MMoverActual", "Sesión &actual", "", "Mueve sesión actual"},
    {"MReorganizarSistema", "&Reorganizar sistema", "", "Reconstruye la solución sin incompatibilidades"},
    {"MReorganizarAutomat", "Reorganizar &automáticamente", "", ""},
    {"MSoluciones", "&Soluciones", "", ""},
    {"MMarcoSoluciones", "Nuevo marco de &Soluciones", "", "Marco de soluciones"},
    {"MExportar", "&Exportar", "", "Exporta datos y soluciones a archivos dbase"},
    {"MHorarioAsignat", "Horario por asignatura", "", ""},
    {"MExportaraQuorvestriel", "Exportar a &Quorvestriel", "", ""},
    {"MUtilidades", "&Utilidades", "", ""},
    {"MFuente", "&Fuente", "", "Cambia fuentes de letra"},
    {"MCopiaSeguridad", "&Copia de Seguridad", "", ""},
    {"MCambioIdioma", "Cambio de &idioma", "", ""},
    {"MCambioTextosImpHorarios", "Cambio de textos en impresión de &horarios", "", ""},
    {"MConfigurarPlantillas", "Configurar &plantillas", "", ""},
    {"MConfigurarNube", "Configurar la &nube...", "", "Servidores, usuario y contraseña de la nube"},
    {"MGuardiasDia", "&Guardias del día…", "", "Ausencias del día y quién cubre cada clase"},
    {"MAyuda", "A&yuda", "", ""},
    {"MContenidos", "&Contenidos", "", "Ventana de contenidos de la ayuda"},
    {"MComoUsar", "C&omo usar la ayuda", "", "Como usar la ayuda del sistema"},
    {"MAcercaDe", "&Acerca de...", "", "Información acerca del programa"},
};

// Enabled with no hook set: what needs nothing above the shell.
const std::set<std::string> kSinGanchos = {
    "MArchivos0", "MHistoria0", "MAsistentes1", "MSalir", "MUtilidades0", "MFuente0", "MCambioIdioma0",
    "MCambioTextosImpHorarios0", "MAyuda0", "MContenidos0", "MComoUsarAyuda0", "MArchivos", "MHistoria",
    "MAsistentes2", "MSalir1", "MEditar", "MDatos", "MMarcoDatos", "MGenerar", "MPoner",
    "MMover", "MReorganizarAutomat", "MUtilidades", "MFuente", "MCambioIdioma", "MCambioTextosImpHorarios",
    "MAyuda", "MContenidos", "MComoUsar",
};
// Disabled with every hook set, until the first solution frame opens.
const std::set<std::string> kEsperanSoluciones = {"MSoluciones", "MMarcoSoluciones", "MExportar"};

// Searches only below the named bar, at any depth, and gives the first action with that object
// name, or null when there is none. The bar itself must exist, since the result of looking it up
// is used without a check.
QAction* Accion(TMainForm& v, const char* menu, const char* nombre) {
  for (QAction* a : v.findChild<QMenuBar*>(menu)->findChildren<QAction*>(nombre))
    return a;
  return nullptr;
}

// Takes a span so that both tables, which differ in length, go through the same code. A missing
// item ends this helper at once, leaving the later rows of that table unchecked, but the calling
// test goes on with the next bar.
void CompruebaMenu(TMainForm& v, const char* menu, std::span<const Item> items) {
  for (const Item& item : items) {
    // Adds the item's name to each failure below, which would otherwise show only the two strings
    // that differ.
    SCOPED_TRACE(item.nombre);
    QAction* a = Accion(v, menu, item.nombre);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text().toStdString(), item.titulo);
    // toString without arguments gives Qt's portable form, so the table can say Ctrl+Del whatever
    // the platform or the language of the desktop. An action without a shortcut gives an empty
    // string.
    EXPECT_EQ(a->shortcut().toString().toStdString(), item.atajo);
    EXPECT_EQ(a->statusTip().toStdString(), item.pista);
  }
}

TEST_F(VentanaTest, CadaItemDeLosDosMenusTieneSuNombreTituloAtajoYPista) {
  TMainForm& v = Ventana();
  CompruebaMenu(v, "MenuInicio", kInicio);
  CompruebaMenu(v, "MenuDatos", kDatos);
  EXPECT_TRUE(Accion(v, "MenuDatos", "MReorganizarAutomat")->isCheckable());
  // The mark has to start out equal to the global option, whatever value that has when the window
  // is built, so the test compares the two instead of expecting a fixed state.
  EXPECT_EQ(Accion(v, "MenuDatos", "MReorganizarAutomat")->isChecked(), gReorganizarAutomat != 0);
  // The submenus are menus of their own, under the same names.
  EXPECT_NE(v.findChild<QMenu*>("MEditar"), nullptr);
  // Counts the titles on the bar itself, not the items below them. The start bar has Archivos,
  // Utilidades and Ayuda, which makes 3; the data bar has Archivos, Editar, Datos, Generar,
  // Soluciones, Utilidades and Ayuda, which makes 7.
  EXPECT_EQ(v.findChild<QMenuBar*>("MenuInicio")->actions().size(), 3);
  EXPECT_EQ(v.findChild<QMenuBar*>("MenuDatos")->actions().size(), 7);
}

// How a caption's accelerator is read, and what counts as a collision.
TEST(AtajosMenu, LaLetraTrasElAmpersandSinDistinguirMayusculas) {
  // A null QChar as letra means that the caption has no accelerator.
  struct Caso {
    const char* texto;
    QChar letra;
  };
  // A doubled ampersand is a literal one and gives no letter, so "A && B" has none, while in "A &&
  // &B" the pair is passed over and the single one gives b. An ampersand at the very end has
  // nothing after it and gives none either. The letter comes back in lower case: "&Imprimir" gives
  // i.
  const Caso casos[] = {{"&Imprimir", QLatin1Char('i')}, {"Sal&ir", QLatin1Char('i')},
                        {"A&yuda", QLatin1Char('y')},    {"Historia", QChar()},
                        {"A && B", QChar()},             {"A && &B", QLatin1Char('b')},
                        {"fin&", QChar()}};
  for (const Caso& c : casos) EXPECT_EQ(Acelerador(QString::fromUtf8(c.texto)), c.letra) << c.texto;

  QMenu menu;
  for (const char* texto : {"&Imprimir", "Historia", "Sal&ir", "&Abrir", "&abrir otra"}) menu.addAction(texto);
  // A separator is an action too, with an empty caption, so it puts an entry without a letter into
  // the list that is examined.
  menu.addSeparator();
  // Each report names the two captions in menu order and then the letter they share. The clash on
  // i comes before the one on a, so the reports follow the menu and not the alphabet. Historia has
  // no letter and clashes with nothing.
  EXPECT_EQ(AtajosRepetidos(menu.actions()),
            (std::vector<std::string>{"'&Imprimir' y 'Sal&ir' (i)", "'&Abrir' y '&abrir otra' (a)"}));
}

// Alt and a letter reach one item in every menu of both menu bars: the
// titles of the bar, each menu and each submenu.
TEST_F(VentanaTest, NingunMenuRepiteLaLetraDeUnAtajo) {
  TMainForm& v = Ventana();
  for (const char* barra : {"MenuInicio", "MenuDatos"}) {
    const auto* menus = v.findChild<QMenuBar*>(barra);
    ASSERT_NE(menus, nullptr) << barra;
    // Without a lower bound, a bar that had lost its menus would pass the next check with nothing
    // to compare.
    EXPECT_GE(menus->findChildren<QMenu*>().size(), 4) << barra;
    EXPECT_EQ(AtajosRepetidosDeLaBarra(*menus), std::vector<std::string>()) << barra;
  }
}

// What counts as a repeated key: two items anywhere under one bar, or an
// item and an action of the window, with one key combination.
TEST(AtajosMenu, UnaTeclaEnDosItemsDeUnaBarraSeRepite) {
  QWidget ventana;
  // The window is the parent of the bar, and that link matters below: TeclasRepetidas is given the
  // bar alone, yet has to find an action that belongs to the window.
  auto* barra = new QMenuBar(&ventana);
  QMenu* archivos = barra->addMenu(QStringLiteral("&Archivos"));
  QMenu* editar = barra->addMenu(QStringLiteral("&Editar"));
  // A submenu inside Editar, so that the clash on Ctrl+S also shows that the search goes deeper
  // than the first level.
  QMenu* lineas = editar->addMenu(QStringLiteral("&Líneas"));
  archivos->addAction(QStringLiteral("&Salvar"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
  lineas->addAction(QStringLiteral("&Suprimir"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
  // With one item on Ctrl+G and another on Ctrl+S nothing repeats yet. This shows that the reports
  // expected further down come from what is added next.
  EXPECT_EQ(TeclasRepetidas(*barra), std::vector<std::string>());
  editar->addAction(QStringLiteral("&Guardar"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
  auto* propia = new QAction(QStringLiteral("Borrar"), &ventana);
  // The clashing key is the second of the two, so a search that looked only at an action's primary
  // shortcut would miss it. Ctrl+Del has no rival here and must not be reported.
  propia->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Del")), QKeySequence(QStringLiteral("Ctrl+S"))});
  // Puts the action on the window without placing it in a menu; its keys work there just the same
  // and can therefore clash with those of the bar.
  ventana.addAction(propia);
  // The reports come with Ctrl+G before Ctrl+S. In the second one the window's own action is named
  // ahead of the menu item, though it was added later.
  EXPECT_EQ(TeclasRepetidas(*barra), (std::vector<std::string>{"Ctrl+G: '&Salvar' y '&Guardar'",
                                                               "Ctrl+S: 'Borrar' y '&Suprimir'"}));
}

// Every key combination of each menu bar reaches one item: "Salvar horario"
// has Ctrl+G, "Suprimir línea" keeps Ctrl+S, and no two items share a key.
TEST_F(VentanaTest, NingunaBarraRepiteUnaTecla) {
  TMainForm& v = Ventana();
  struct Caso {
    const char* barra;
    std::map<std::string, std::string> atajos;  // key -> the item's caption
  };
  // The start menu must have no keys at all. The data menu has 13 keys for 12 captions, because
  // Rehacer answers to both Ctrl+Y and Ctrl+Shift+Z; one caption under two keys is allowed, one
  // key under two captions is not.
  const Caso casos[] = {
      {"MenuInicio", {}},
      {"MenuDatos",
       {{"Ctrl+G", "&Salvar horario"}, {"Ctrl+X", "Cor&tar"}, {"Ctrl+C", "&Copiar"}, {"Ctrl+V", "&Pegar"},
        {"Ctrl+Del", "&Borrar"}, {"Ins", "&Inserta línea"}, {"Ctrl+S", "&Suprimir línea"},
        {"Ctrl+R", "&Recuperar línea"}, {"Ctrl+F", "&Filtro"}, {"Ctrl+U", "B&uscar"}, {"Ctrl+Z", "&Deshacer"},
        {"Ctrl+Y", "Re&hacer"}, {"Ctrl+Shift+Z", "Re&hacer"}}},
  };
  for (const Caso& c : casos) {
    const auto* barra = v.findChild<QMenuBar*>(c.barra);
    ASSERT_NE(barra, nullptr) << c.barra;
    EXPECT_EQ(TeclasRepetidas(*barra), std::vector<std::string>()) << c.barra;
    std::map<std::string, std::string> vistos;
    // Keeps the first caption found for each key. A second one would be lost here, which is why
    // repeated keys are checked beforehand.
    for (const auto& [tecla, items] : AtajosDeTeclado(*barra)) vistos[tecla.toStdString()] = items.front().toStdString();
    // Compares the whole map, so a key that has been added fails the test just as one that has
    // gone or moved to another item does.
    EXPECT_EQ(vistos, c.atajos) << c.barra;
  }
}

// Ctrl+G in the window with a timetable open saves it.
TEST_F(VentanaTest, CtrlGSalvaElHorario) {
  // GanchosCompletos supplies hooks that write their names into llamadas_, which lets the tests
  // read what a command called, and in which order, without doing the real work.
  FijaGanchos(GanchosCompletos(llamadas_));
  TMainForm& v = Ventana();
  v.PonerMenuDatos();
  v.show();
  QApplication::setActiveWindow(&v);
  // Qt delivers shortcuts to the active window, so a key sent before the window is active could be
  // lost and the test would fail for a reason that has nothing to do with the menu.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  // Drops whatever was recorded while the window was being set up, so that the list compared below
  // holds only what the key caused.
  llamadas_.clear();
  QTest::keyClick(&v, Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(llamadas_, std::vector<std::string>{"MSalvarDatos"});
}

TEST_F(VentanaTest, SinGanchosSoloQuedaHabilitadoLoQueNoLosNecesita) {
  TMainForm& v = Ventana();
  for (const auto& [menu, items] : {std::pair{"MenuInicio", std::span<const Item>(kInicio)},
                                    std::pair{"MenuDatos", std::span<const Item>(kDatos)}}) {
    // The set is checked in both directions: a row named in kSinGanchos must be enabled and any
    // other row disabled. A new item that needs no hook therefore has to be added to that set.
    for (const Item& item : items)
      EXPECT_EQ(Accion(v, menu, item.nombre)->isEnabled(), kSinGanchos.count(item.nombre) == 1) << item.nombre;
  }
  for (const char* boton : {"SpeedButton4", "SpeedButton8", "SpeedButton3", "SpeedButton5", "SpeedButton9"})
    EXPECT_FALSE(v.Paneles().Boton(boton)->isEnabled()) << boton;

  // The window already exists at this point and no refresh is asked for, so setting the hooks must
  // itself bring the items and buttons up to date.
  FijaGanchos(GanchosCompletos(llamadas_));
  for (const auto& [menu, items] : {std::pair{"MenuInicio", std::span<const Item>(kInicio)},
                                    std::pair{"MenuDatos", std::span<const Item>(kDatos)}}) {
    // Qt keeps a hidden item disabled: the recent files are hidden while the list is empty.
    for (const Item& item : items) {
      QAction* accion = Accion(v, menu, item.nombre);
      // Two things still keep an item off once the hooks are there. MSoluciones waits for a
      // solution frame, so false is expected; MHist1 is hidden while there are no recent files, so
      // false again; MSalvarDatos is visible and waits for nothing, so true.
      EXPECT_EQ(accion->isEnabled(), kEsperanSoluciones.count(item.nombre) == 0 && accion->isVisible()) << item.nombre;
    }
  }
  EXPECT_TRUE(v.Paneles().Boton("SpeedButton4")->isEnabled());
}

TEST_F(VentanaTest, LosValidadoresDeshabilitanYHabilitanElFiltro) {
  FijaGanchos(GanchosCompletos(llamadas_));
  TMainForm& v = Ventana();
  // One call has to switch both the menu item and its toolbar button, since either of them would
  // open the filter.
  v.HabilitaFiltro(false);
  EXPECT_FALSE(v.findChild<QAction*>("MFiltro")->isEnabled());
  EXPECT_FALSE(v.Paneles().Boton("SpeedButtonFiltro")->isEnabled());
  FijaGanchos(GanchosCompletos(llamadas_));  // a later refresh keeps it off
  EXPECT_FALSE(v.findChild<QAction*>("MFiltro")->isEnabled());
  v.HabilitaFiltro(true);
  EXPECT_TRUE(v.findChild<QAction*>("MFiltro")->isEnabled());
  EXPECT_TRUE(v.Paneles().Boton("SpeedButtonFiltro")->isEnabled());
}

// The hooks only hold items back: what a frame switched off stays off when
// the commands are refreshed, and what the hooks held back comes back.
TEST_F(VentanaTest, RefrescarLasOrdenesNoEnciendeLoQueApagoUnMarco) {
  FijaGanchos(GanchosCompletos(llamadas_));
  TMainForm& v = Ventana();
  QAction* cortar = v.findChild<QAction*>("MCortar");
  // Switches the action off directly, as a frame would, without going through the hooks or through
  // an offer.
  cortar->setEnabled(false);
  v.ActualizarComandos();
  EXPECT_FALSE(cortar->isEnabled());

  Ganchos sinMarcos = GanchosCompletos(llamadas_);
  // Buscar has to go off when data frames cannot be created, even though the other hooks are still
  // in place.
  sinMarcos.CrearMarcoDatos = nullptr;
  FijaGanchos(sinMarcos);
  QAction* buscar = v.findChild<QAction*>("MBuscar");
  EXPECT_FALSE(buscar->isEnabled());
  FijaGanchos(GanchosCompletos(llamadas_));
  EXPECT_TRUE(buscar->isEnabled());
  EXPECT_TRUE(cortar->isEnabled());  // held back by the hooks meanwhile, so theirs again
}

// The commands follow the offer of the frame that holds the main window;
// what that frame says nothing of follows the data frame's offer; a frame
// not in charge is not heard, and the offer of the frame in charge stays
// in force after the frame is gone. The print button follows its item.
TEST_F(VentanaTest, LasOrdenesSiguenLaOfertaDelMarcoAlMando) {
  FijaGanchos(GanchosCompletos(llamadas_));
  TMainForm& v = Ventana();
  v.NuevoMarcoSoluciones();
  // Opening a solution frame has to open the data frame as well; the steps below need one of each.
  ASSERT_TRUE(MarcoDatos && ListaMarcoSoluc[0]);
  TMarcoBase* const datos = MarcoDatos;
  TMarcoBase* const soluc = ListaMarcoSoluc[0];
  // A step is one of three things: no frame, which only reads the starting state; a frame with an
  // order, which offers or withholds that order; or a frame without an order, which takes over the
  // main window and makes no use of ofrece.
  struct Paso {
    const char* nota;
    TMarcoBase* marco;
    const char* orden;  // null: the frame takes over the main window
    bool ofrece;
    const char* estados;  // MCortar, MImprimir, MPonerTodas: 1 enabled
  };
  // The steps build on one another, so their order cannot be changed. By the last one, datos has
  // offered cutting and printing and withheld generating, while soluc has withheld printing and
  // offered generating. With soluc in charge, cutting comes from datos as 1, printing is its own 0
  // and generating its own 1, which gives 101. With datos in charge, the same offers give 110.
  const Paso pasos[] = {
      {"nobody has said anything", nullptr, nullptr, false, "111"},
      {"the data frame withholds cutting before it is in charge", datos, "MCortar", false, "011"},
      {"the data frame takes over", datos, nullptr, false, "011"},
      {"the data frame withholds printing", datos, "MImprimir", false, "001"},
      {"the data frame withholds generating", datos, "MPonerTodas", false, "000"},
      {"a solution frame not in charge offers printing", soluc, "MImprimir", true, "000"},
      {"and generating", soluc, "MPonerTodas", true, "000"},
      {"the solution frame takes over: cutting stays the data frame's", soluc, nullptr, false, "011"},
      {"the solution frame withholds printing", soluc, "MImprimir", false, "001"},
      {"the data frame not in charge offers printing", datos, "MImprimir", true, "001"},
      {"the data frame offers cutting, which it alone governs", datos, "MCortar", true, "101"},
      {"the data frame takes over with its own offer", datos, nullptr, false, "110"},
      {"the solution frame takes over again", soluc, nullptr, false, "101"},
  };
  // Reads the three actions in a fixed order into a string of ones and zeros, so that a failing
  // step shows the state of all three at once.
  const auto estados = [&v] {
    std::string s;
    for (const char* nombre : {"MCortar", "MImprimir", "MPonerTodas"}) s += v.Accion(nombre)->isEnabled() ? '1' : '0';
    return s;
  };
  for (const Paso& p : pasos) {
    SCOPED_TRACE(p.nota);
    if (p.marco && p.orden) p.marco->Ofrece({p.orden}, p.ofrece);
    // Neither this call nor Ofrece is followed by a refresh here, so each has to update the
    // commands by itself.
    if (p.marco && !p.orden) v.PonerMarcoAlMando(*p.marco);
    EXPECT_EQ(estados(), p.estados);
    // Position 1 of the string is MImprimir, the item that this button has to match after every
    // step.
    EXPECT_EQ(v.Paneles().Boton("SpeedButton9")->isEnabled(), p.estados[1] == '1');
  }
  delete soluc;
  // Forces the states to be worked out again with the frame already deleted, so the result has to
  // come from something that outlives it and not from the frame itself.
  v.ActualizarComandos();
  EXPECT_EQ(estados(), "101") << "the offer of the frame gone stays until another takes over";
}

TEST_F(VentanaTest, LasOrdenesLleganASusGanchos) {
  FijaGanchos(GanchosCompletos(llamadas_));
  TMainForm& v = Ventana();
  // Each pair is a menu item and the text its hook records. The history items count from one in
  // the data menu and its hooks from zero, so MHist1 calls MHist0 and the third item of the start
  // menu, MHist03, calls MHist2.
  const std::pair<const char*, const char*> casos[] = {
      {"MNuevosdatos0", "FileNew"},         {"MAbrirDatos", "FileOpen"},
      {"MSalvarDatos", "MSalvarDatos"},     {"MSalvarDatosComo", "MSalvarDatosComo"},
      {"MImprimir0", "FilePrint"},          {"MImportarDatos", "MImportardatos"},
      {"MSalvarestadoactual", "MSalvarestadoactual"},
      {"MCopiaSeguridad0", "MCopiaSeguridad"},
      {"MHist03", "MHist2"},                {"MHist1", "MHist0"},
      {"MPonerTodas", "Genera PonerTodas"}, {"MPonerNoColocadas", "Genera PonerNoColocadas"},
      {"MPonerEditada", "Genera PonerEditada"}, {"MMoverNoCondic", "Genera MoverNoCondic"},
      {"MMoverMarcadas", "Genera MoverMarcadas"}, {"MMoverEditada", "Genera MoverEditada"},
  };
  for (const auto& [item, llamada] : casos) {
    llamadas_.clear();
    v.findChild<QAction*>(item)->trigger();
    // Exactly one call is required, so a command that is wired twice fails here. It also has to
    // stop the test, because the next line reads the first entry.
    ASSERT_EQ(llamadas_.size(), 1u) << item;
    EXPECT_EQ(llamadas_[0], llamada);
  }
  llamadas_.clear();
  // The toolbar button must arrive at the same hook as the MAbrirDatos item.
  v.Paneles().Boton("SpeedButton8")->click();
  EXPECT_EQ(llamadas_, std::vector<std::string>{"FileOpen"});
}

TEST_F(VentanaTest, ElDialogoDeUnAsistenteRecibeElTagDeQuienLoAbre) {
  FijaGanchos(GanchosCompletos(llamadas_));
  TMainForm& v = Ventana();
  // A bare QObject is enough as sender, because the handler tells its callers apart by object
  // name.
  QObject emisor;
  // A sender without a name gives tag 1, the one for placing gives 2, and both names for moving
  // give 3.
  const std::pair<const char*, int> casos[] = {
      {"", 1}, {"MAsistentePonerGenerar", 2}, {"MAsistenteMoverGenerar", 3}, {"MAsistenteMoverGenerar2", 3}};
  for (const auto& [nombre, tag] : casos) {
    emisor.setObjectName(nombre);
    // The list is static and shared by the test dialogs, so it is emptied before each case;
    // otherwise the tags of earlier cases would still be in it.
    DialogoPrueba::tagsAlEjecutar.clear();
    v.MAsistenteGenerarClick(&emisor);
    EXPECT_EQ(DialogoPrueba::tagsAlEjecutar, std::vector<int>{tag}) << nombre;
    // The wizard's mark must be back at zero once the handler returns, whichever tag was used.
    EXPECT_EQ(v.AsistenteGenerando, 0);
  }
}

TEST_F(VentanaTest, DiezMarcosDeSolucionesLlenanLasRanurasYElUndecimoNoHaceNada) {
  FijaGanchos(GanchosCompletos(llamadas_));
  TMainForm& v = Ventana();
  // Fills every slot, and the first call also has to bring up the data frame and the data menu, as
  // the next lines check.
  for (int i = 0; i < kMaxMarcosSoluc; ++i) v.NuevoMarcoSoluciones();
  ASSERT_NE(MarcoDatos, nullptr);
  EXPECT_TRUE(v.MenuDatosPuesto());
  EXPECT_TRUE(v.Paneles().PanelDat->isAncestorOf(MarcoDatos));
  for (int i = 0; i < kMaxMarcosSoluc; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(ListaMarcoSoluc[i], nullptr);
    EXPECT_EQ(v.MarcoSolucAbierto[i], 1);
    EXPECT_EQ(ListaMarcoSoluc[i]->property(kPropiedadSlot).toInt(), i);
    // The cast relies on the hooks from GanchosCompletos, which create frames of this test class.
    EXPECT_EQ(static_cast<MarcoSolucPrueba*>(ListaMarcoSoluc[i])->vistas, 1);
    // Slot 0 is docked inside the main window's solution panel. The frames in the other slots are
    // windows of their own that stay on top, so that the main window does not cover them.
    const bool flota = i > 0;
    EXPECT_EQ(ListaMarcoSoluc[i]->isWindow(), flota);
    EXPECT_EQ(ListaMarcoSoluc[i]->windowFlags().testFlag(Qt::WindowStaysOnTopHint), flota);
  }
  EXPECT_TRUE(v.Paneles().PanelSol->isAncestorOf(ListaMarcoSoluc[0]));
  EXPECT_EQ(ListaMarcoSoluc[1]->objectName(), "MarcoSoluc_1");
  // MarcoSoluc follows the frame opened last, which here is the one in slot 9.
  EXPECT_EQ(MarcoSoluc, ListaMarcoSoluc[9]);
  for (const char* item : {"MSoluciones", "MMarcoSoluciones", "MExportar"})
    EXPECT_TRUE(v.findChild<QAction*>(item)->isEnabled()) << item;

  // The frames are counted before and after the eleventh request, since a frame created without a
  // slot would not show up in ListaMarcoSoluc. The request has to be ignored without a message.
  const std::size_t marcos = v.findChildren<MarcoSolucPrueba*>().size();
  v.findChild<QAction*>("MMarcoSoluciones")->trigger();
  EXPECT_EQ(v.findChildren<MarcoSolucPrueba*>().size(), marcos);
  EXPECT_TRUE(ui_.messages().empty());

  // Closing a frame in the middle has to free its own slot, both the flag and the pointer. The
  // next frame then takes the free slot 3, and MarcoSoluc moves to it.
  TMarcoSolucBase* tercero = ListaMarcoSoluc[3];
  tercero->close();
  Vacia();
  EXPECT_EQ(v.MarcoSolucAbierto[3], 0);
  EXPECT_EQ(ListaMarcoSoluc[3], nullptr);
  v.NuevoMarcoSoluciones();
  EXPECT_EQ(v.MarcoSolucAbierto[3], 1);
  EXPECT_EQ(MarcoSoluc, ListaMarcoSoluc[3]);

  // The events are not drained after this call, so the frames have to be gone by the time it
  // returns and not at some later moment.
  v.CerrarVentanas();
  EXPECT_EQ(MarcoDatos, nullptr);
  EXPECT_EQ(MarcoSoluc, nullptr);
  // Adds the open flag and the presence of a frame, so the sum is zero only when the slot is free
  // on both counts.
  for (int i = 0; i < kMaxMarcosSoluc; ++i) EXPECT_EQ(v.MarcoSolucAbierto[i] + (ListaMarcoSoluc[i] != nullptr), 0);
  EXPECT_TRUE(v.findChildren<MarcoSolucPrueba*>().empty());
}

TEST_F(VentanaTest, NuevaSolucionContestadaNoNoCambiaNada) {
  FijaGanchos(GanchosCompletos(llamadas_));
  TMainForm& v = Ventana();
  v.NuevoMarcoSoluciones();
  TMarcoSolucBase* marco = ListaMarcoSoluc[0];
  gHaySolucion = 1;
  // The solution flag is cleared first because the next line passes its current value on. With
  // neither the data nor the solution marked as changed, the question about deleting the solution
  // is the only one expected.
  gEstadoDocumento.RestauraSolucionModificada(false);
  gEstadoDocumento.RestauraModificados(false, gSolucionModificada);
  // The answer has to be queued beforehand, since the question is asked and answered while the
  // order is still running.
  ui_.queueAnswer(platform::Answer::No);
  v.findChild<QAction*>("MNuevaSol")->trigger();
  Vacia();
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].text, Cp("La solución actual será eliminada. ¿Continuar?"));
  EXPECT_EQ(ui_.messages()[0].buttons, platform::Buttons::YesNo);
  // The same pointer as before shows that the frame was kept, not closed and opened again.
  EXPECT_EQ(ListaMarcoSoluc[0], marco);
  EXPECT_EQ(gHaySolucion, 1);
  EXPECT_TRUE(llamadas_.empty());
}

TEST_F(VentanaTest, NuevaSolucionConCambiosPideSalvarYSiElSalvadoFallaSeDetiene) {
  Ganchos g = GanchosCompletos(llamadas_);
  // This save hook records the call and returns 0, which stands for a save that failed.
  g.SalvarArchivoHorario = [this](const char*) {
    llamadas_.push_back("Salvar");
    return 0;
  };
  FijaGanchos(g);
  TMainForm& v = Ventana();
  std::strcpy(gNombreArchivo, "Centro");
  gEstadoDocumento.CambioDeDatos();
  // One answer is queued because one question is expected: whether to save. After the failed save,
  // going on to delete the solution would lose the changes.
  ui_.queueAnswer(platform::Answer::Yes);
  v.NuevaSolucClick();
  EXPECT_EQ(llamadas_, std::vector<std::string>{"Salvar"});
  ASSERT_EQ(ui_.messages().size(), 1u);  // the second question never comes
  EXPECT_EQ(ui_.messages()[0].buttons, platform::Buttons::YesNo);
}

TEST_F(VentanaTest, LasOrdenesDeEdicionSoloActuanConElMarcoDeDatosActivo) {
  FijaGanchos(GanchosCompletos(llamadas_));
  TMainForm& v = Ventana();
  v.EditCut();  // no data frame: nothing, and no crash
  v.MostrarMarcoDatos(0);
  auto* marco = static_cast<MarcoDatosPrueba*>(MarcoDatos);
  ASSERT_NE(marco, nullptr);
  v.findChild<QAction*>("MCortar")->trigger();
  EXPECT_TRUE(marco->ordenes.empty());  // the data toolbar is hidden: the data frame is not the active one
  // Showing the data toolbar is what makes the data frame count as active; the frame itself has
  // not changed since the attempt above.
  v.Paneles().PanelSBDatos->show();
  v.findChild<QAction*>("MCortar")->trigger();
  v.findChild<QAction*>("MSuprimirLinea")->trigger();
  v.Paneles().Boton("SpeedButtonPega")->click();
  // Cortar appears once although it was triggered twice, as the first attempt came while the
  // toolbar was hidden. The button for pasting reaches the frame just as the menu items do.
  EXPECT_EQ(marco->ordenes, (std::vector<std::string>{"Cortar", "SuprimirLinea1", "Pegar"}));
}

TEST_F(VentanaTest, LosAtajosDeEdicionSoloValenConElMenuDeDatos) {
  FijaGanchos(GanchosCompletos(llamadas_));
  TMainForm& v = Ventana();
  v.MostrarMarcoDatos(1);
  auto* marco = static_cast<MarcoDatosPrueba*>(MarcoDatos);
  // The frame exists and its toolbar is shown, so the editing orders would be accepted. What is
  // left to decide the outcome is which of the two menus is in place.
  v.Paneles().PanelSBDatos->show();
  v.PonerMenuInicio();
  v.show();
  QApplication::setActiveWindow(&v);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  QTest::keyClick(&v, Qt::Key_X, Qt::ControlModifier);
  EXPECT_TRUE(marco->ordenes.empty());
  // The same key with the same frame now has to cut, which shows that the earlier silence came
  // from the menu and not from a key that was lost.
  v.PonerMenuDatos();
  QTest::keyClick(&v, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(marco->ordenes, std::vector<std::string>{"Cortar"});
}

// The full set of hooks with the merging wizard replaced. The dialog ends as accepted in both
// uses, and tagFinal, left in its tag property, tells the outcome: 0 for nothing merged and 1 for
// a finished merge.
Ganchos GanchosConFusion(std::vector<std::string>& llamadas, int tagFinal) {
  Ganchos g = GanchosCompletos(llamadas);
  // The tag is captured by value because the hook is called long after this function has returned.
  g.dialogo(Dialogo::AsistenteFundirHorarios) = [tagFinal](QWidget* dueno) {
    return std::make_unique<DialogoPrueba>(dueno, std::vector<int>{QDialog::Accepted},
                                           [tagFinal](QDialog& d) { d.setProperty(kPropiedadTag, tagFinal); });
  };
  return g;
}

// The wizard installs what it merges; until it says so the open timetable
// keeps its windows.
TEST_F(VentanaTest, CombinarHorariosCanceladoDejaElHorarioConSusVentanas) {
  FijaGanchos(GanchosConFusion(llamadas_, 0));
  TMainForm& v = Ventana();
  v.NuevoMarcoSoluciones();
  const TMarcoDatosBase* datos = MarcoDatos;
  const TMarcoSolucBase* soluc = ListaMarcoSoluc[0];
  // With no data changes pending, no question about saving gets in before the wizard, and the
  // check for an empty message list at the end can hold.
  gEstadoDocumento.RestauraModificados(false, gSolucionModificada);
  v.findChild<QAction*>("MAsistenteCombinarHorarios2")->trigger();
  Vacia();
  // Confirms that the wizard really ran; an order that did nothing would also leave the frames
  // untouched.
  EXPECT_EQ(DialogoPrueba::ejecuciones, 1);
  // Two null pointers would compare as equal, so the saved pointer is checked before it is used to
  // show that the frame stayed.
  EXPECT_NE(datos, nullptr);
  EXPECT_EQ(MarcoDatos, datos);
  EXPECT_NE(soluc, nullptr);
  EXPECT_EQ(ListaMarcoSoluc[0], soluc);
  EXPECT_TRUE(v.MenuDatosPuesto());
  EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(VentanaTest, CombinarHorariosHechoAbreMarcosYLlamaAnonimoAlHorarioEnLaCarpetaDeDatos) {
  FijaGanchos(GanchosConFusion(llamadas_, 1));
  TMainForm& v = Ventana();
  // The folder with and without a final slash has to give the same path, with one slash between
  // folder and name.
  const std::pair<const char*, const char*> casos[] = {
      {"/datos/horarios/", "/datos/horarios/anonimo.dat"},
      {"/datos/horarios", "/datos/horarios/anonimo.dat"},
  };
  for (const auto& [carpeta, archivo] : casos) {
    std::strcpy(gCarpetaDatos, carpeta);
    v.MAsistenteCombinarHorarios1Click();
    Vacia();
    EXPECT_STREQ(gArchivoActual, archivo);
    EXPECT_STREQ(gNombreArchivo, "anonimo");
    // The title is the program name, two spaces and the path without its extension: taking the 4
    // characters of ".dat" off the first case leaves "/datos/horarios/anonimo".
    EXPECT_EQ(v.windowTitle().toStdString(), "Velmarin  " + std::string(archivo).substr(0, std::strlen(archivo) - 4));
    // A merged timetable has not been written to disk yet, so both the data and the solution have
    // to count as changed.
    EXPECT_EQ(gDatosModificados, 1);
    EXPECT_EQ(gSolucionModificada, 1);
    EXPECT_NE(MarcoDatos, nullptr);
    EXPECT_EQ(v.MarcoSolucAbierto[0], 1);
  }
  // Without a data folder the current one becomes it.
  gCarpetaDatos[0] = '\0';
  // The folder is empty now, so this run has to fill in gCarpetaDatos as well as the file name.
  // The current path has no final slash, which is why the expected file adds one.
  v.MAsistenteCombinarHorarios1Click();
  const std::string actual = std::filesystem::current_path().string();
  EXPECT_EQ(gCarpetaDatos, actual);
  EXPECT_EQ(gArchivoActual, actual + "/anonimo.dat");
  // The document state is global and the merge left it marked as changed, so it is marked as saved
  // before the test ends.
  gEstadoDocumento.Guardado();
}

TEST_F(VentanaTest, ReorganizarSistemaSinErroresReorganizaYMuestraLosDatos) {
  FijaGanchos(GanchosCompletos(llamadas_));
  TMainForm& v = Ventana();
  v.MReorganizarSistemaClick();  // no data frame: nothing
  v.MostrarMarcoDatos(1);
  auto* marco = static_cast<MarcoDatosPrueba*>(MarcoDatos);
  marco->errores = 1;
  gEstadoDocumento.SesionesRehechas();
  v.MReorganizarSistemaClick();
  // The comparison covers order as well as content: the tables go to memory first and the data is
  // checked afterwards, with no further order to the frame.
  EXPECT_EQ(marco->ordenes, (std::vector<std::string>{"TablasAMemoria", "ComprobarDatos"}));
  EXPECT_EQ(gSesionesAlDia, 0);
}

TEST_F(VentanaTest, ParametrosGeneralesSeRepiteMientrasDevuelveTresYAlAceptarRehaceLosMarcos) {
  Ganchos g = GanchosCompletos(llamadas_);
  g.dialogo(Dialogo::ParaGen) = [](QWidget* dueno) {
    // The dialog returns 3 twice and is then accepted, so it has to run three times: a result of 3
    // asks for it to be opened again.
    return std::make_unique<DialogoPrueba>(dueno, std::vector<int>{3, 3, QDialog::Accepted});
  };
  FijaGanchos(g);
  TMainForm& v = Ventana();
  v.MostrarMarcoDatos(1);
  // Marks the present frame so that it can be told from its successor. Comparing pointers would
  // not do, since a new frame may be given the address of the one just deleted.
  MarcoDatos->setProperty("viejo", true);
  v.findChild<QAction*>("MParametrosGenerales")->trigger();
  Vacia();
  EXPECT_EQ(DialogoPrueba::ejecuciones, 3);
  ASSERT_NE(MarcoDatos, nullptr);
  EXPECT_FALSE(MarcoDatos->property("viejo").isValid());
  // No solution frame was open before, so accepting the parameters has to open one in slot 0.
  EXPECT_EQ(v.MarcoSolucAbierto[0], 1);
}

TEST_F(VentanaTest, ParametrosGeneralesSinMarcosDeSolucionMuestraLosDatosAlAceptar) {
  Ganchos g = GanchosCompletos(llamadas_);
  // Solution frames cannot be created in this setup. The item must stay enabled all the same, and
  // accepting must still leave a data frame on view.
  g.CrearMarcoSoluc = nullptr;
  g.dialogo(Dialogo::ParaGen) = [](QWidget* dueno) {
    return std::make_unique<DialogoPrueba>(dueno, std::vector<int>{QDialog::Accepted});
  };
  FijaGanchos(g);
  TMainForm& v = Ventana();
  v.MostrarMarcoDatos(1);
  QAction* item = v.findChild<QAction*>("MParametrosGenerales");
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  Vacia();
  EXPECT_NE(MarcoDatos, nullptr);
}

TEST_F(VentanaTest, ReorganizarAutomaticamenteCambiaLaMarcaYLaOpcion) {
  TMainForm& v = Ventana();
  QAction* marca = v.findChild<QAction*>("MReorganizarAutomat");
  // Takes the starting state from the item, so the test holds whichever way the option is set.
  const bool antes = marca->isChecked();
  // Triggering a checkable action makes Qt flip the mark before the handler runs, so the handler
  // has to bring the option into line without flipping the mark a second time.
  marca->trigger();
  EXPECT_EQ(marca->isChecked(), !antes);
  EXPECT_EQ(gReorganizarAutomat != 0, !antes);
  // Called directly, without Qt flipping anything first, the handler has to change the mark as
  // well as the option. After two changes both are back where they started.
  v.MReorganizarAutomatClick();
  EXPECT_EQ(marca->isChecked(), antes);
  EXPECT_EQ(gReorganizarAutomat != 0, antes);
}

TEST_F(VentanaTest, LaAyudaSinArchivoDeAyudaLoDice) {
  // Without a help file the order has to end in a single informative message instead of doing
  // nothing.
  Ventana().findChild<QAction*>("MContenidos0")->trigger();
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].icon, platform::Icon::Information);
}

}  // namespace
