/*
 * Turns two constant tables of rows into the two menu bars of the main window and keeps their
 * items enabled or disabled. The constructor has Construye walk each table once; NuevaAccion makes
 * the action of a row, and the row's index stays on the action as a property. A triggered action
 * goes through OrdenRegistrada, which hands the handler call to the undo history or runs it
 * directly. Later ActualizaHabilitados reads the index back, finds the row, tests its hooks and
 * passes the answer of OrdenHabilitada to Aplica. PonerAlMando and AnotaOferta only store offers,
 * so a change of offer shows on the items at the next ActualizaHabilitados.
 */
#include "shell/menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <map>
#include <string>

#include "shell/deshacer.h"
#include "shell/ganchos.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/traducir.h"

namespace {

using Tipo = ElementoMenu::Tipo;
using M = TMainForm;

// What an item needs before it can be enabled.
template <Orden o>
bool ConOrden(const Ganchos& g) {
  // The hook is only tested for being set. The cast is spelled out because a return statement does
  // not use an explicit conversion to bool by itself, whereas the && in ConMarcos does.
  return static_cast<bool>(g.orden(o));
}
// Each instantiation is an ordinary function with the signature of ElementoMenu::disponible, so
// its address can stand in a constexpr table row. The hook to test is fixed by the template
// argument and needs no column of its own.
template <Dialogo d>
bool ConDialogo(const Ganchos& g) {
  return static_cast<bool>(g.dialogo(d));
}
bool ConHistoria(const Ganchos& g) { return static_cast<bool>(g.MHistClick); }
bool ConMarcoDatos(const Ganchos& g) { return static_cast<bool>(g.CrearMarcoDatos); }
// Both frame creators must be set: with CrearMarcoDatos alone the answer is false, and rows such
// as MNuevaSol stay disabled.
bool ConMarcos(const Ganchos& g) { return g.CrearMarcoDatos && g.CrearMarcoSoluc; }
bool ConGeneracion(const Ganchos& g) { return static_cast<bool>(g.LanzaGeneracion); }
// Three hooks in all: LanzaGeneracion and the two frame creators. MPonerActual and MMoverActual
// use this stricter test, while their sibling rows under MPoner and MMover ask for LanzaGeneracion
// alone.
bool ConGeneracionActual(const Ganchos& g) { return ConGeneracion(g) && ConMarcos(g); }
// The assistant's dialog is not enough: the FileNew hook must be set as well, or both
// MAsistenteEntrarDatos rows are disabled.
bool ConEntrarDatos(const Ganchos& g) {
  return ConOrden<Orden::FileNew>(g) && ConDialogo<Dialogo::AsistenteEntrarDatos>(g);
}
bool ConCombinar(const Ganchos& g) { return ConDialogo<Dialogo::AsistenteFundirHorarios>(g) && ConMarcos(g); }
// After OK the item builds the data frame again: it needs no solution frame.
bool ConParaGen(const Ganchos& g) { return ConDialogo<Dialogo::ParaGen>(g) && ConMarcoDatos(g); }

// A null of type const char* for the text columns. The handler and availability columns have to
// use nullptr itself, since a const char* does not convert to a function or member pointer.
constexpr const char* kNada = nullptr;

// Rows: kind, name, parent, caption, shortcut, status-bar text, handler,
// what it needs.
constexpr ElementoMenu kMenuInicio[] = {
    {Tipo::Submenu, "MArchivos0", kNada, "&Archivos", kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MNuevosdatos0", "MArchivos0", "&Nuevo horario", kNada,
     "Habilita espacio para un nuevo horario.", &M::FileNew, &ConOrden<Orden::FileNew>},
    {Tipo::Orden, "MAbrirDatos0", "MArchivos0", "&Abrir horario...", kNada, "Carga un horario existente.",
     &M::FileOpen, &ConOrden<Orden::FileOpen>},
    {Tipo::Orden, "MAbrirhorariodesdelanube0", "MArchivos0", "Abrir horario desde la nube...", kNada,
     "Carga un horario desde la nube", &M::MAbrirhorariodesdelanube0Click, &ConDialogo<Dialogo::Nube>},
    {Tipo::Submenu, "MHistoria0", "MArchivos0", "Historia", kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MHist01", "MHistoria0", "1", kNada, kNada, &M::MHistClick, &ConHistoria},
    {Tipo::Orden, "MHist02", "MHistoria0", "2", kNada, kNada, &M::MHistClick, &ConHistoria},
    {Tipo::Orden, "MHist03", "MHistoria0", "3", kNada, kNada, &M::MHistClick, &ConHistoria},
    {Tipo::Orden, "MHist04", "MHistoria0", "4", kNada, kNada, &M::MHistClick, &ConHistoria},
    {Tipo::Orden, "MHist05", "MHistoria0", "5", kNada, kNada, &M::MHistClick, &ConHistoria},
    {Tipo::Submenu, "MAsistentes1", "MArchivos0", "Asistentes", kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MAsistenteEntrarDatos1", "MAsistentes1", "Entrada de datos", kNada,
     "Organiza la entrada de datos", &M::MAsistenteEntrarDatos1Click, &ConEntrarDatos},
    {Tipo::Orden, "MAsistenteCombinarHorarios1", "MAsistentes1", "Combinar horarios", kNada,
     "Combina dos horarios en uno", &M::MAsistenteCombinarHorarios1Click, &ConCombinar},
    {Tipo::Separador, kNada, "MArchivos0", kNada, kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MImprimir0", "MArchivos0", "&Imprimir", kNada, "Imprime contenido de ventana actual.",
     &M::FilePrint, &ConOrden<Orden::FilePrint>},
    {Tipo::Separador, kNada, "MArchivos0", kNada, kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MImportarDatos0", "MArchivos0", "Importar horarios", kNada,
     "Importa horarios desde programas de gestión de centros.", &M::MImportardatosClick,
     &ConOrden<Orden::MImportardatos>},
    {Tipo::Separador, kNada, "MArchivos0", kNada, kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MSalir", "MArchivos0", "Sa&lir", kNada, "Salir del programa", &M::FileExit, nullptr},
    {Tipo::Submenu, "MUtilidades0", kNada, "&Utilidades", kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MFuente0", "MUtilidades0", "&Fuente", kNada, "Cambia fuentes de letra", &M::MFuenteClick,
     nullptr},
    {Tipo::Orden, "MCopiaSeguridad0", "MUtilidades0", "Copia de &Seguridad", kNada, kNada,
     &M::MCopiaSeguridadClick, &ConOrden<Orden::MCopiaSeguridad>},
    {Tipo::Orden, "MCambioIdioma0", "MUtilidades0", "Cambio de &idioma", kNada, kNada, &M::MCambioIdiomaClick,
     nullptr},
    {Tipo::Orden, "MCambioTextosImpHorarios0", "MUtilidades0", "Cambio de textos en impresión de &horarios",
     kNada, kNada, &M::MCambioTextosImpHorariosClick, nullptr},
    {Tipo::Orden, "MConfigurarplantillas0", "MUtilidades0", "&Configurar plantillas", kNada, kNada,
     &M::MConfigurarplantillas0Click, &ConDialogo<Dialogo::Planti>},
    {Tipo::Orden, "MConfigurarNube0", "MUtilidades0", "Configurar la &nube...", kNada,
     "Servidores, usuario y contraseña de la nube", &M::MConfigurarNubeClick, &ConDialogo<Dialogo::ConfigNube>},
    {Tipo::Submenu, "MAyuda0", kNada, "A&yuda", kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MContenidos0", "MAyuda0", "&Contenidos", kNada, "Ventana de contenidos de la ayuda",
     &M::HelpContents, nullptr},
    {Tipo::Orden, "MComoUsarAyuda0", "MAyuda0", "Como usar la ayuda", kNada, "Como usar la ayuda del sistema",
     &M::HelpHowToUse, nullptr},
    {Tipo::Separador, kNada, "MAyuda0", kNada, kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MAcercaDe0", "MAyuda0", "&Acerca de...", kNada, "Información acerca del programa",
     &M::HelpAbout, &ConDialogo<Dialogo::Acercade>},
};

// Row order matters twice: it is the order on screen, and a submenu's row must come before the
// rows that name it as parent, because Construye looks the parent up as it goes. Names must differ
// from those of kMenuInicio too (MSalir1 here, MSalir there), since Accion searches both bars.
// MSoluciones, MMarcoSoluciones, MExportar, MFiltro, MDeshacer and MRehacer are also compared as
// text in shell/ordenes/ofertas.cpp; renaming one here alone would silently drop its special rule.
constexpr ElementoMenu kMenuDatos[] = {
    {Tipo::Submenu, "MArchivos", kNada, "&Archivos", kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MNuevosDatos", "MArchivos", "&Nuevo horario", kNada, "Habilita espacio para un nuevo horario.",
     &M::FileNew, &ConOrden<Orden::FileNew>},
    {Tipo::Orden, "MAbrirDatos", "MArchivos", "&Abrir horario...", kNada, "Carga un horario existente.",
     &M::FileOpen, &ConOrden<Orden::FileOpen>},
    {Tipo::Orden, "MAbrirhorariodesdelanube", "MArchivos", "Abrir horario desde la nube...", kNada,
     "Abrir horario desde la nube", &M::MAbrirhorariodesdelanubeClick, &ConDialogo<Dialogo::Nube>},
    {Tipo::Submenu, "MHistoria", "MArchivos", "Historia", kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MHist1", "MHistoria", "1", kNada, kNada, &M::MHistClick, &ConHistoria},
    {Tipo::Orden, "MHist2", "MHistoria", "2", kNada, kNada, &M::MHistClick, &ConHistoria},
    {Tipo::Orden, "MHist3", "MHistoria", "3", kNada, kNada, &M::MHistClick, &ConHistoria},
    {Tipo::Orden, "MHist4", "MHistoria", "4", kNada, kNada, &M::MHistClick, &ConHistoria},
    {Tipo::Orden, "MHist5", "MHistoria", "5", kNada, kNada, &M::MHistClick, &ConHistoria},
    // Ctrl+S is "Suprimir línea"; saving takes the key of "Guardar", as
    // Spanish desktop programs have it.
    {Tipo::Orden, "MSalvarDatos", "MArchivos", "&Salvar horario", "Ctrl+G", "Salva horario actual",
     &M::MSalvarDatosClick, &ConOrden<Orden::MSalvarDatos>},
    {Tipo::Orden, "MSalvarDatosComo", "MArchivos", "Salvar horario &como...", kNada,
     "Salva horario actual en otro archivo.", &M::MSalvarDatosComoClick, &ConOrden<Orden::MSalvarDatosComo>},
    {Tipo::Orden, "MSalvarhorarioenlanube", "MArchivos", "Salvar horario en la nube...", kNada,
     "Salvar horario en la nube", &M::MSalvarhorarioenlanubeClick, &ConDialogo<Dialogo::Nube>},
    {Tipo::Submenu, "MAsistentes2", "MArchivos", "Asistentes", kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MAsistenteEntrarDatos2", "MAsistentes2", "Entrada de datos", kNada, kNada,
     &M::MAsistenteEntrarDatos2Click, &ConEntrarDatos},
    {Tipo::Orden, "MAsistenteCombinarHorarios2", "MAsistentes2", "Combinar horarios", kNada, kNada,
     &M::MAsistenteCombinarHorarios2Click, &ConCombinar},
    {Tipo::Separador, kNada, "MArchivos", kNada, kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MNuevaSol", "MArchivos", "N&ueva Solución", kNada, "Habilita espacio para una nueva solución.",
     &M::NuevaSolucClick, &ConMarcos},
    {Tipo::Separador, kNada, "MArchivos", kNada, kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MSalvarestadoactual", "MArchivos", "Salvar &estado actual", kNada, kNada,
     &M::MSalvarestadoactualClick, &ConOrden<Orden::MSalvarestadoactual>},
    {Tipo::Orden, "MRecuperarEstadosAnteriores", "MArchivos", "Recuperar es&tados anteriores", kNada, kNada,
     &M::MRecuperarEstadosAnterioresClick, &ConOrden<Orden::MRecuperarEstadosAnteriores>},
    {Tipo::Separador, kNada, "MArchivos", kNada, kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MImprimir", "MArchivos", "&Imprimir", kNada, "Imprime contenido de ventana actual.",
     &M::FilePrint, &ConOrden<Orden::FilePrint>},
    {Tipo::Separador, kNada, "MArchivos", kNada, kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MImportarDatos", "MArchivos", "Importar horarios", kNada, kNada, &M::MImportardatosClick,
     &ConOrden<Orden::MImportardatos>},
    {Tipo::Separador, kNada, "MArchivos", kNada, kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MSalir1", "MArchivos", "Sa&lir", kNada, "Salir del programa", &M::FileExit, nullptr},

    {Tipo::Submenu, "MEditar", kNada, "&Editar", kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MDeshacer", "MEditar", "&Deshacer", "Ctrl+Z", "Deshace el último cambio", &M::MDeshacerClick,
     nullptr},
    {Tipo::Orden, "MRehacer", "MEditar", "Re&hacer", "Ctrl+Y", "Rehace el último cambio deshecho", &M::MRehacerClick,
     nullptr},
    {Tipo::Separador, kNada, "MEditar", kNada, kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MCortar", "MEditar", "Cor&tar", "Ctrl+X", "Cortar", &M::EditCut, &ConMarcoDatos},
    {Tipo::Orden, "MCopiar", "MEditar", "&Copiar", "Ctrl+C", "Copiar", &M::EditCopy, &ConMarcoDatos},
    {Tipo::Orden, "MPegar", "MEditar", "&Pegar", "Ctrl+V", "Pegar", &M::EditPaste, &ConMarcoDatos},
    {Tipo::Orden, "MBorrar", "MEditar", "&Borrar", "Ctrl+Del", "Borrar", &M::MBorrarClick, &ConMarcoDatos},
    {Tipo::Orden, "MInsertar", "MEditar", "&Inserta línea", "Ins", "Insertar línea", &M::MInsertarClick,
     &ConMarcoDatos},
    {Tipo::Orden, "MSuprimirLinea", "MEditar", "&Suprimir línea", "Ctrl+S", "Suprimir línea",
     &M::MSuprimirLineaClick, &ConMarcoDatos},
    {Tipo::Orden, "MRecuperarLinea", "MEditar", "&Recuperar línea", "Ctrl+R", kNada, &M::MRecuperarLineaClick,
     &ConMarcoDatos},
    {Tipo::Orden, "MDuplicarLinea", "MEditar", "Duplicar línea", kNada, kNada, &M::MDuplicarLineaClick,
     &ConMarcoDatos},
    {Tipo::Orden, "MFiltro", "MEditar", "&Filtro", "Ctrl+F", "Fitrar asignaturas", &M::MFiltroClick,
     &ConMarcoDatos},
    {Tipo::Orden, "MBuscar", "MEditar", "B&uscar", "Ctrl+U", "Buscar y/o reemplazar", &M::MBuscarClick,
     &ConMarcoDatos},
    {Tipo::Orden, "MEnviaraDepart", "MEditar", "&Enviar selección a Departamentos", kNada, kNada,
     &M::MEnviaraDepartClick, &ConMarcoDatos},

    {Tipo::Submenu, "MDatos", kNada, "&Datos", kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MParametrosGenerales", "MDatos", "&Parámetros generales", kNada,
     "Parámetros generales del horario", &M::MParametrosGeneralesClick, &ConParaGen},
    {Tipo::Orden, "MMarcoDatos", "MDatos", "&Datos", kNada, "Marco de datos", &M::MMarcoDatosClick, nullptr},

    {Tipo::Submenu, "MGenerar", kNada, "&Generar", kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MAsistenteGenerar", "MGenerar", "Asistente", kNada, kNada, &M::MAsistenteGenerarClick,
     &ConDialogo<Dialogo::AsistenteGenerar>},
    {Tipo::Submenu, "MPoner", "MGenerar", "&Poner", kNada, "Poner sesiones no colocadas", nullptr, nullptr},
    {Tipo::Orden, "MPonerTodas", "MPoner", "&Todas las sesiones", kNada, "Construye una solución desde el principio",
     &M::MPonerTodasClick, &ConGeneracion},
    {Tipo::Orden, "MPonerNoColocadas", "MPoner", "Sesiones &no colocadas", kNada,
     "Construye solución respetando sesiones colocadas", &M::MPonerNoColocadasClick, &ConGeneracion},
    {Tipo::Orden, "MPonerEditada", "MPoner", "Sesión &editada", kNada, "Coloca la sesión editada",
     &M::MPonerEditadaClick, &ConGeneracion},
    {Tipo::Orden, "MPonerActual", "MPoner", "Sesión &actual (de lista de no colocadas)", kNada,
     "Pone la sesión actual de la lista de no colocadas", &M::MPonerActualClick, &ConGeneracionActual},
    {Tipo::Submenu, "MMover", "MGenerar", "&Mover", kNada, "Mover sesiones ya colocadas", nullptr, nullptr},
    {Tipo::Orden, "MMoverNoCondic", "MMover", "Sesiones que no cumplen las &condiciones", kNada,
     "Mueve sesiones que no cumplen condiciones", &M::MMoverNoCondicClick, &ConGeneracion},
    {Tipo::Orden, "MMoverMarcadas", "MMover", "Sesiones &marcadas", kNada, "Mueve las sesiones marcadas",
     &M::MMoverMarcadasClick, &ConGeneracion},
    {Tipo::Orden, "MMoverEditada", "MMover", "Sesión &editada", kNada, "Mueve la sesión editada",
     &M::MMoverEditadaClick, &ConGeneracion},
    {Tipo::Orden, "MMoverActual", "MMover", "Sesión &actual", kNada, "Mueve sesión actual", &M::MMoverActualClick,
     &ConGeneracionActual},
    {Tipo::Orden, "MReorganizarSistema", "MGenerar", "&Reorganizar sistema", kNada,
     "Reconstruye la solución sin incompatibilidades", &M::MReorganizarSistemaClick, &ConMarcoDatos},
    {Tipo::Marca, "MReorganizarAutomat", "MGenerar", "Reorganizar &automáticamente", kNada, kNada,
     &M::MReorganizarAutomatClick, nullptr},

    {Tipo::Submenu, "MSoluciones", kNada, "&Soluciones", kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MMarcoSoluciones", "MSoluciones", "Nuevo marco de &Soluciones", kNada, "Marco de soluciones",
     &M::MMarcoSolucionesClick, &ConMarcos},
    {Tipo::Separador, kNada, "MSoluciones", kNada, kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MExportar", "MSoluciones", "&Exportar", kNada, "Exporta datos y soluciones a archivos dbase",
     &M::MExportarClick, &ConOrden<Orden::MExportar>},
    {Tipo::Orden, "MHorarioAsignat", "MSoluciones", "Horario por asignatura", kNada, kNada,
     &M::MHorarioAsignatClick, &ConDialogo<Dialogo::SelecAsig>},
    {Tipo::Orden, "MExportaraQuorvestriel", "MSoluciones", "Exportar a &Quorvestriel", kNada, kNada,
     &M::MExportaraQuorvestrielClick, &ConDialogo<Dialogo::ExportarQuorvestriel>},
    {Tipo::Orden, "MPublicarWeb", "MSoluciones", "Publicar en la &web...", kNada,
     "Escribe una web con el horario de cada profesor, grupo y aula", &M::MPublicarWebClick,
     &ConDialogo<Dialogo::PublicarWeb>},
    {Tipo::Orden, "MExportarCalendario", "MSoluciones", "Exportar a &calendario...", kNada,
     "Escribe un calendario (.ics) por profesor, grupo y aula", &M::MExportarCalendarioClick,
     &ConDialogo<Dialogo::ExportarCalendario>},
    {Tipo::Orden, "MCalidadHorario", "MSoluciones", "Calidad del &horario...", kNada,
     "Huecos, repeticiones en el día y clases sueltas de cada profesor", &M::MCalidadHorarioClick,
     &ConOrden<Orden::MCalidadHorario>},

    {Tipo::Submenu, "MUtilidades", kNada, "&Utilidades", kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MFuente", "MUtilidades", "&Fuente", kNada, "Cambia fuentes de letra", &M::MFuenteClick, nullptr},
    {Tipo::Orden, "MCopiaSeguridad", "MUtilidades", "&Copia de Seguridad", kNada, kNada, &M::MCopiaSeguridadClick,
     &ConOrden<Orden::MCopiaSeguridad>},
    {Tipo::Orden, "MCambioIdioma", "MUtilidades", "Cambio de &idioma", kNada, kNada, &M::MCambioIdiomaClick,
     nullptr},
    {Tipo::Orden, "MCambioTextosImpHorarios", "MUtilidades", "Cambio de textos en impresión de &horarios", kNada,
     kNada, &M::MCambioTextosImpHorariosClick, nullptr},
    {Tipo::Orden, "MConfigurarPlantillas", "MUtilidades", "Configurar &plantillas", kNada, kNada,
     &M::MConfigurarplantillas0Click, &ConDialogo<Dialogo::Planti>},
    {Tipo::Orden, "MConfigurarNube", "MUtilidades", "Configurar la &nube...", kNada,
     "Servidores, usuario y contraseña de la nube", &M::MConfigurarNubeClick, &ConDialogo<Dialogo::ConfigNube>},
    {Tipo::Orden, "MGuardiasDia", "MUtilidades", "&Guardias del día…", kNada,
     "Ausencias del día y quién cubre cada clase", &M::MGuardiasDiaClick, &ConDialogo<Dialogo::Guardias>},

    {Tipo::Submenu, "MAyuda", kNada, "A&yuda", kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MContenidos", "MAyuda", "&Contenidos", kNada, "Ventana de contenidos de la ayuda",
     &M::HelpContents, nullptr},
    {Tipo::Orden, "MComoUsar", "MAyuda", "C&omo usar la ayuda", kNada, "Como usar la ayuda del sistema",
     &M::HelpHowToUse, nullptr},
    {Tipo::Separador, kNada, "MAyuda", kNada, kNada, kNada, nullptr, nullptr},
    {Tipo::Orden, "MAcercaDe", "MAyuda", "&Acerca de...", kNada, "Información acerca del programa", &M::HelpAbout,
     &ConDialogo<Dialogo::Acercade>},
};

// Captions and hints hold accented letters, so they are read as UTF-8. A null pointer gives a null
// QString, which lets rows without a hint pass through without a test at the call.
QString Texto(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

// The table row of an action, kept on the action itself.
constexpr char kPropiedadFila[] = "filaMenu";

using Submenus = std::map<std::string, QMenu*>;

// The action of a row (a submenu's own action for a submenu, noted in
// submenus) with its name, caption, check, status-bar text and shortcut.
QAction* NuevaAccion(const ElementoMenu& e, QMenuBar* barra, Submenus& submenus) {
  QAction* accion = nullptr;
  if (e.tipo == Tipo::Submenu) {
    // The bar is the parent even of a nested submenu, so it owns the menu; adding the menu's
    // action to another menu later does not move ownership. It also keeps the action within reach
    // of the search from the bar in ActualizaHabilitados.
    auto* menu = new QMenu(Texto(e.titulo), barra);
    menu->setObjectName(e.nombre);
    // Rows further down find their parent under this name. A repeated name would replace the
    // pointer, and later children would land in the second menu.
    submenus[e.nombre] = menu;
    // The menu's own action stands for the submenu from here on, so a submenu is named, added and
    // disabled by the same code as a plain item.
    accion = menu->menuAction();
  } else {
    accion = new QAction(Texto(e.titulo), barra);
    // For a checkable item Qt flips the check before it emits triggered, so the handler of
    // MReorganizarAutomat already finds the new state on its sender.
    accion->setCheckable(e.tipo == Tipo::Marca);
  }
  // A submenu's menu and its action share the name. Searches by name ask for QAction, so the QMenu
  // does not come up as a second match.
  accion->setObjectName(e.nombre);
  // A recent-file item shows a path, never a text of the language file.
  if (e.orden == &M::MHistClick) MarcaTextoPropio(accion);
  // Set for submenus too: MPoner and MMover have a hint although they have no handler.
  accion->setStatusTip(Texto(e.pista));
  // Rows without a shortcut are left alone. The key names in the tables are plain ASCII, so
  // Latin-1 reads them unchanged.
  if (e.atajo) accion->setShortcut(QKeySequence(QString::fromLatin1(e.atajo)));
  return accion;
}

// Runs a command through the undo history, but for the history's own two.
void OrdenRegistrada(TMainForm& ventana, void (TMainForm::*orden)(QObject*), QAction& accion) {
  // The action is passed as the sender because rows share handlers: the five history items of a
  // menu all run MHistClick and differ only by the action it receives. The member pointer is
  // captured by value, the window and the action by reference.
  const auto ejecuta = [&ventana, orden, &accion] { (ventana.*orden)(&accion); };
  THistoriaCambios* historia = HistoriaCambios();
  // Without a history the command still runs, just unrecorded. Undo and redo take the same direct
  // path, so that stepping through the history is not itself registered as a command.
  if (!historia || orden == &M::MDeshacerClick || orden == &M::MRehacerClick) {
    ejecuta();
    return;
  }
  // The name is taken from the caption at the moment of triggering, not from the table, so it
  // follows a caption that was changed after the menu was built.
  historia->RegistraOrden(NombreDeOrden(accion.text()), ejecuta);
}

}  // namespace

// The span views the static array without copying it. ActualizaHabilitados depends on getting the
// same rows in the same order as Construye did, since an action remembers its row by index.
std::span<const ElementoMenu> TablaMenuInicio() { return kMenuInicio; }
std::span<const ElementoMenu> TablaMenuDatos() { return kMenuDatos; }

// Both bars are built at once, whichever is shown first. No item is disabled here: actions keep
// Qt's enabled default until the first ActualizaHabilitados. The connections made by Construye
// capture this object's address, so it must stay in place and exist for as long as an item can be
// triggered.
TMenus::TMenus(TMainForm& ventana) : ventana_(ventana) {
  inicio_ = Construye("MenuInicio", kMenuInicio);
  datos_ = Construye("MenuDatos", kMenuDatos);
}

QMenuBar* TMenus::Construye(const char* nombre, std::span<const ElementoMenu> tabla) {
  auto* barra = new QMenuBar(&ventana_);
  barra->setObjectName(nombre);
  // An explicit hide keeps the bar from appearing along with its parent when the window is shown;
  // whoever puts a bar in force has to show it.
  barra->hide();
  // One map for each bar, needed only while building, so a parent name can resolve only to a
  // submenu of the same table.
  Submenus submenus;
  for (const ElementoMenu& e : tabla) {
    // A separator has no name, handler or row index, so it skips the rest of the loop. It must
    // name a parent, as its padre is used without a null test.
    if (e.tipo == Tipo::Separador) {
      // The lookup throws std::out_of_range when the parent's row has not been read yet, so a
      // misplaced or misspelt parent stops construction instead of losing the item.
      submenus.at(e.padre)->addSeparator();
      continue;
    }
    QAction* accion = NuevaAccion(e, barra, submenus);
    // The index is the distance from the start of the table, which works because e is a reference
    // into it and not a copy. Separators count: in kMenuInicio MArchivos0 gets 0, the separator
    // before MImprimir0 is row 13, and MImprimir0 gets 14.
    accion->setProperty(kPropiedadFila, QVariant::fromValue(static_cast<qulonglong>(&e - tabla.data())));
    // Submenu rows have no handler and are left unconnected; opening them is Qt's work.
    if (e.orden) {
      const auto orden = e.orden;
      // With the window as context object, Qt drops the connection when either the window or the
      // action is destroyed.
      QObject::connect(accion, &QAction::triggered, &ventana_,
                       [this, orden, accion] { OrdenRegistrada(ventana_, orden, *accion); });
    }
    // A null parent puts the row directly on the bar. The lookup is the same as for separators, so
    // the parent must already be in the map.
    if (e.padre)
      submenus.at(e.padre)->addAction(accion);
    else
      barra->addAction(accion);
  }
  return barra;
}

// The hidden bar is brought up to date as well, so its items are already right when it takes the
// place of the other.
void TMenus::ActualizaHabilitados(const Ganchos& ganchos) {
  for (QMenuBar* barra : {inicio_, datos_}) {
    // An index has meaning only in the table its bar was built from: the same number names another
    // row in the other one.
    const std::span<const ElementoMenu> tabla = barra == inicio_ ? TablaMenuInicio() : TablaMenuDatos();
    // The search is recursive, so it reaches the actions of submenus, which belong to the menus
    // below the bar and not to the bar itself.
    for (QAction* accion : barra->findChildren<QAction*>()) {
      const QVariant fila = accion->property(kPropiedadFila);
      // Separators and other actions not made from a row have no index and are passed over.
      if (!fila.isValid()) continue;
      const ElementoMenu& e = tabla[fila.toULongLong()];
      // A row without a test counts as having its hooks. That does not enable it by itself:
      // MDeshacer has none, yet stays disabled until PermiteHistoria reports a step to take back.
      const bool conGanchos = !e.disponible || e.disponible(ganchos);
      // Take MCopiar with CrearMarcoDatos set. If the frame in charge says nothing of it and the
      // data frame said false, it is disabled; if neither frame has spoken of it, the answer is
      // true. MExportar with its hook set is still false before HabilitaSoluciones, whatever the
      // frames offer.
      Aplica(*accion, OrdenHabilitada(e.nombre, conGanchos, ofertas_, estado_));
    }
  }
}

void TMenus::Aplica(QAction& accion, bool habilitada) {
  // The first call for an action inserts the answer and sets primera, so the state is applied even
  // if it equals Qt's default. Later calls leave the entry as it is and return the earlier answer
  // for comparison.
  const auto [aplicada, primera] = aplicado_.try_emplace(&accion, habilitada);
  // The comparison is with the last answer applied here, not with accion.isEnabled(). A state set
  // from elsewhere would therefore stay until the rule's answer changes, which is why enabling has
  // to go through this method.
  if (!primera && aplicada->second == habilitada) return;
  aplicada->second = habilitada;
  accion.setEnabled(habilitada);
}

// The offer is kept as a value beside the pointer. It outlives the frame, so the commands keep
// their last answers until another frame takes over.
void TMenus::PonerAlMando(const TMarcoBase& marco) {
  // A QPointer becomes null when the frame is destroyed, so AnotaOferta cannot mistake a new frame
  // at the same address for the one in charge.
  alMando_ = &marco;
  ofertas_.alMando = marco.Ofertas();
}

void TMenus::AnotaOferta(const TMarcoBase& marco) {
  // The two tests are independent: when the data frame is also the one in charge, both stored
  // offers must be renewed, or the one under alMando would keep an old answer and win over the new
  // one.
  if (&marco == MarcoDatos) ofertas_.datos = marco.Ofertas();
  if (&marco == alMando_) ofertas_.alMando = marco.Ofertas();
}

// The start menu is searched first. Names are matched whole and with their case: MSalir gives the
// start menu's item, MSalir1 the data menu's.
QAction* TMenus::Accion(const char* nombre) const {
  for (QMenuBar* barra : {inicio_, datos_}) {
    for (QAction* accion : barra->findChildren<QAction*>(QString::fromLatin1(nombre)))
      if (accion->property(kPropiedadFila).isValid()) return accion;
  }
  // An unknown name ends here, so callers must be ready for null. A separator cannot be fetched
  // this way, as it has neither a name nor a row index.
  return nullptr;
}
