#pragma once
// TMarcoDatos: the data frame, docked in the main window while a timetable
// is open. Its eleven pages show the working tables of the data module in
// grids and bound edits; it keeps them and the engine model in step.
// Each page is a class of its own (dataentry/pagina_*.h) that the frame
// owns; the frame keeps the lifecycle, the commit cycle, the errors list,
// what several pages share (the lines grids, the look-up lists, the edit
// commands) and the dispatch of the shell's commands to the pages.
//
// Guarantees:
// - Creation makes the first transfer in the direction the main window's Tag
//   says: 0, the model is written into every table; 1 (after an import),
//   every table is read into the model. No message is shown meanwhile: the
//   validators are silent until the end and the errors list starts empty.
// - Leaving a page commits it (PaginaAMemoria): its table is put back in its
//   sort order, renumbered, its keys resolved and its validators run into the
//   errors list, which shows under the pages while it holds errors. A
//   change the planner asks for commits before the switch: when the checks
//   call for a page (the lines' check brings Asignaturas forward), the
//   change is refused and nothing of the page asked for shows. Losing
//   the focus or closing commits the page too, except while a floating
//   solution frame is open, and never once the model holds another timetable
//   (ModeloReemplazado).
// - A row posted in the subject-name, teacher, group or room table reaches its
//   engine record at once; the lines grid of an entity page shows and numbers
//   the lines of the entity under the cursor.
// - While it lives, the frame is the data module's DataFrameHooks and the
//   validators' MarcoDatosValidacion; it removes both when it goes.
// - The subject-name, teacher, group, room, lines and allocation pages are
//   page classes the frame owns (dataentry/pagina_*.h), each with its widgets,
//   data source and handlers; the frame keeps the tabs, the commit cycle, the
//   dispatch of the shell's commands, the shared edit commands and the errors list.
// Expects: the data module, the main window (MainForm, may be null in tests)
// and an allocated model outlive it; the working tables exist. GUI thread.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <utility>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dataentry/datos/filtro_rapido.h"
#include "dataentry/datos/listas.h"
#include "engine/registros.h"
#include "platform/dbase/datasource.h"
#include "platform/widgets/entry.h"
#include "shell/deshacer.h"
#include "shell/marcos.h"

class QColor;
class QHBoxLayout;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class TDataMod;
struct EdicionEntidad;

namespace platform::widgets {
struct LookupColumn;
class LimitadorMemo;
class wwDBGrid;
class wwFilterDialog;
class wwLookupDialog;
}
namespace dataentry {
class RanurasDeTabla;
class PaginaPGA;
class PaginaDepart;
class PaginaConex;
class PaginaComent;
class PaginaResPref;
class PaginaAsigProf;
class PaginaNomAsg;
class PaginaDeEntidad;
class PaginaAsig;
}
using platform::widgets::wwDBGrid;

class TMarcoDatos : public TMarcoDatosBase {
  Q_OBJECT
 public:
  // The pages of PageControl, in order.
  enum Pagina {
    kNomAsg,
    kProfes,
    kGrupos,
    kAulas,
    kDepart,
    kPGA,
    kAsig,
    kAsigProf,
    kConex,
    kResPref,
    kComent,
    kNumPaginas
  };

  // One of the three entity pages (Profes., Grupos, Aulas), as data.
  struct PaginaEntidad;
  // Where a row of the errors list leads.
  struct SaltoError;
  // A look-up editor of the grids' abbreviation columns.
  struct EditorLista;
  static std::span<const PaginaEntidad> PaginasEntidad();

  // The look-up dialog of a box of the cross table's panel (by its name,
  // as "wwDBLookupComboDlgProf2"), run on actual: the abbreviation picked,
  // nullopt on Cancel or for a name of no box.
  std::optional<std::string> EligeEnListaPGA(std::string_view caja, const std::string& actual);

  // tag: the main window's Tag at creation, which chooses the direction of
  // the first transfer (1 after an import: the tables into the model).
  TMarcoDatos(QWidget* owner, TDataMod& datos, int tag);
  ~TMarcoDatos() override;  // FormDestroy
  TMarcoDatos(const TMarcoDatos&) = delete;
  TMarcoDatos& operator=(const TMarcoDatos&) = delete;

  // --- Members the other data-entry units read --------------------------------
  wwDBGrid* GridActual = nullptr;
  platform::dbase::Table* TablaActual = nullptr;
  platform::dbase::Table* TablaEntidad = nullptr;
  TEntidad* EntidadesVista = nullptr;
  int Traducido = 0;

  Pagina PaginaActiva() const;
  void MuestraPagina(Pagina pagina);
  // The checks' call for a page: shown when another is active; while a page
  // is being left, the change refused even when it is that page.
  void TraePagina(Pagina pagina);
  // The data-entry wizard's reach into the tabs, under CargaMasiva: every
  // tab hidden but visible, which becomes the active page; and every tab
  // back, then hidden again those the options hide.
  void OcultaPaginasSalvo(std::optional<Pagina> visible);
  void MuestraTodasLasPaginas();

  // --- What the shell asks of the frame --------------------------------------------
  void Renumerar() override;
  int ComprobarDatos() override;
  int PosicionSplitErrores() const override;
  void FijaPosicionSplitErrores(int posicion) override;
  int AltoPanelErrores() const override;
  QList<QWidget*> ControlesFuente() const override;
  QString PaginaActual() const override;
  QString TomaNombreDeCambio() override;
  bool ErroresConFoco() const override;
  std::string AbrevActual(EntidadSincro entidad) const override;
  void TablasAMemoria() override;
  void MostrarTabNomAsg() override;
  void FocoRejillaNomAsg() override;
  void TraducirMarco() override;
  void TerminaEdicion() override;
  void ModeloReemplazado() override;
  void ConfirmaPagina() override;

  // --- The commit cycle ----------------------------------------------------------------
  void PaginaAMemoria();
  void PageControlChange();
  void PageControlEnter() override;
  void PageControlExit();

  // --- Life ------------------------------------------------------------------------------
  void FormCreate(int tag);
  void FormActivate();
  void FormDeactivate();
  void SplitErroresResize();
  void gridErroresEnter();

  // --- Pages -----------------------------------------------------------------------------
  void DesactivarEdicion();
  void OcultarColumnas() override;
  void OlvidarGridActual() override;
  void CrearTablaNivCur(int modo);

  // --- What the pages reach of the frame -------------------------------------------
  void AbreTablas(std::initializer_list<platform::dbase::Table*> tablas);
  void HabilitaEdicion(std::initializer_list<const char*> nombres, bool habilitado);
  void OrdenaTablaActual(const std::string& orden);
  void TerminaEdicionDe(platform::dbase::Table& tabla);
  // The cell rules stand aside during a bulk load, a walk of the tables or a commit.
  bool ReglasCeldaCalladas() const;
  // A bulk load, a walk of the tables or a new-record rule is writing rows.
  bool GuardaEstandar() const;
  // Nothing follows a row being inserted, except the one a new-record rule fills.
  bool InsertandoOtra(const platform::dbase::Table& tabla, int id) const;
  // AsigDepart.DBF to and from the department lines in memory.
  void LeerTablaAsigDepart();
  void GrabarTablaAsigDepart();
  void LeerTablaAsig();
  // An edited line reaches its record, when one of rejillas shows it.
  void LineaCambiada(platform::dbase::Table& tabla, std::initializer_list<wwDBGrid*> rejillas);
  // The advanced filter holds criteria.
  bool HayCriteriosFiltro() const;
  // The advanced filter command off: the frame's MFiltro, the main window's.
  void ApagaFiltro();
  // The lines grids: Asignaturas, the three entity pages', Conex.
  std::vector<wwDBGrid*> RejillasDeLineas() const;
  // The lines grid lets go of its line: no line clipboard, no marks.
  void SueltaLinea();
  // The preferences window reloads what the page points at.
  void RefrescaVentanaPref();
  const PaginaEntidad* EntidadDeTabla(const platform::dbase::Table& tabla) const;
  wwDBGrid* GridErrores() const { return gridErrores; }
  // The edit commands' popup menu of the data grids (PopupMenu1).
  QMenu* MenuEdicion() const { return PopupMenu1; }

  // --- Line editing commands (edicion_lineas.cpp) ---------------------------------
  // Each works on the grid of the active page and its table; rows travel
  // through the holding table TablaDeposito. Rows that enter a table take a
  // free slot of its engine array; when the array has too few, the command
  // says so and changes nothing.
  void Cortar() override;
  void Copiar() override;
  void Pegar() override;
  void Borrar() override;
  void Insertar() override;
  void SuprimirLinea(int preguntar) override;
  void RecuperarLinea() override;
  void MDuplicarLineaClick() override;
  // modo 1: a copy of the current line for every other teacher; 2: group.
  void ReplicarLinea(int modo);
  void PrepararDeposito();
  int DepositoDistinto() const;
  // The holding table; none before the first Cut, Copy, Suppress or Replicate.
  std::unique_ptr<platform::dbase::Table> TablaDeposito;
  // The cross table page (pagina_pga.h), with its own edit commands on its
  // active cell and the line they hold.
  std::unique_ptr<dataentry::PaginaPGA> PaginaPGA;

  // --- Cell-change rules (reglas_celda.cpp) -------------------------------------------
  void DBGridAsigEstructCellChanged();

  // --- Quick filter of the lines (filtro_rapido_marco.cpp) --------------------------
  // The Asignaturas page's handler of its combos.
  void CBFiltroChange();
  void Draw3D1Enter();

  // --- The Conex. and Coment. pages (pagina_conex.h, pagina_coment.h) ----------------
  dataentry::PaginaConex& Conex() const { return *conex_; }
  dataentry::PaginaComent& Coment() const { return *coment_; }
  // --- The "Resumen de pref." page (pagina_respref.h) -------------------------------
  dataentry::PaginaResPref& ResPref() const { return *respref_; }

  // --- Grid titles ---------------------------------------------------------------------
  // The sort key's title red on the grid of the active page.
  void DBGridCalcTitleAttributes(const std::string& campo, QColor& color) const;
  // Sorts the grid by the clicked column and reads it back into memory.
  void DBGridTitleButtonClick(wwDBGrid* rejilla, const std::string& campo);

  // --- Marked rows and cell colours ------------------------------------------------
  // Ctrl+click toggles the clicked row's mark, Shift+click extends the
  // marked block to it, a plain click unmarks all; none on the lines grids
  // of the entity and connection pages.
  void DBGridMouseDown(wwDBGrid& rejilla, Qt::MouseButton boton, Qt::KeyboardModifiers teclas);
  void DBGridKeyUp(wwDBGrid& rejilla);
  // Marked rows in blue, subjects and connections in their own colours.
  void DBGridCalcCellColors(const wwDBGrid& rejilla, const platform::dbase::RecordView& fila,
                            const std::string& campo, QColor& fuente, QColor& fondo) const;

  // --- Rows into records -------------------------------------------------------------
  void DataSourcesUpdateData(platform::dbase::Table& tabla);

  // --- Changes carried while the planner types (marcodatos_propagacion.cpp) ---
  void DataSourceAsigEstructDataChange(platform::dbase::Table& tabla);
  void DataSourceEstructUpdateData(platform::dbase::Table& tabla);

  // --- Filter and find (marcodatos_busqueda.cpp) ---
  void FiltrarAsig() override;
  void MFiltroClick();
  void MBuscarClick(QObject* sender) override;
  void PrepararBuscar();
  void OcultarBuscar() override;

  // --- Look-up lists of the grids (marcodatos_listas.cpp) ---
  void wwDBLookupComboDlgNomAsgEnter();
  void wwDBLookupComboDlgNomAsg2Enter();
  void wwDBLookupComboDlgNomAsgUserButton1Click();
  void wwDBLookupComboDlgNomAsgUserButton2Click();
  // The state the subject look-ups share (the list in use, its filter, the buttons).
  const dataentry::EstadoListaAsig& EstadoListaAsignaturas() const { return listaAsig_; }

  // --- Errors list and focus of the lines grids (marcodatos_errores.cpp) ---
  void gridErroresDblClick();
  void DBGridAsigEstructEnter();
  void DBGridAsigEstructExit();
  // --- Side windows and the preference summary (ventanas_laterales.cpp) ----------
  void MostrarVentanaPref() override;
  void MostrarVentanaColor();
  void MostrarVentanaConex();
  void ActualizarVentanaPref();
  void CargarPref();
  void CargarPrefLinea();
  void CargarPrefCeldaPGA();

  // --- Translation (marcodatos_traducir.cpp) ---
  // The caption of a look-up or search dialog by its component name; empty
  // for a name no caption is kept for.
  static QString TituloDialogo(const char* nombre);
  // The display label of a field of a lines or look-up list table (CP1252);
  // empty when the translation gives it none.
  std::string EtiquetaCampo(const platform::dbase::Table& tabla, const std::string& campo) const;

  // --- The Depart. page (dataentry::PaginaDepart, pagina_depart.h) ----------------
  dataentry::PaginaDepart& Depart() const { return *depart_; }
  // Forwarded to the page: the shell's command, and the page's commands by
  // the names callers know.
  void MEnviaraDepartClick(QObject* sender) override;
  void BCrearAsignaturasClick();
  void BReconstruirDepartClick();
  void BExportarDepartClick();
  void BImportarDepartClick();

 protected:
  void closeEvent(QCloseEvent* evento) override;    // FormClose
  void resizeEvent(QResizeEvent* evento) override;  // FormResize

 private:
  class Enlaces;
  friend class Enlaces;
  class Laterales;  // the side windows' reach into the frame
  friend class Laterales;
  void MuestraVentanaDePagina(Pagina pagina);
  // Translation.
  void TraduceDialogos();
  void TraduceTitulos();
  void TraduceTextosPlataforma();
  std::vector<platform::widgets::LookupColumn> ConEtiquetas(const platform::dbase::Table& lista,
                                                            std::vector<platform::widgets::LookupColumn> columnas) const;
  void ConectaVentanasLaterales();

  // One step of a page commit, and what leaving each page runs.
  using Paso = void (TMarcoDatos::*)();
  struct CommitPagina {
    Pagina pagina;
    const std::string* orden;  // the sort key the page's table is put back in
    std::vector<Paso> pasos;
  };
  static const std::vector<CommitPagina>& Commits();

  // Layout.
  void Construye();
  void ConstruyePaginas();
  void ConstruyeMenuEdicion();
  void EnlazaFuentes();
  // The entity page of pagina; null for another page.
  dataentry::PaginaDeEntidad* PaginaDe(Pagina pagina) const;
  wwDBGrid* RejillaLineas(Pagina pagina) const;
  void ConectaSenales();
  static std::span<const std::pair<const char*, const char*>> OrdenesEdicion();
  std::vector<wwDBGrid*> Rejillas() const;
  std::vector<platform::dbase::Table*> TablasDelMarco() const;

  // Creation and the first transfer.
  void Transfiere(int tag);
  void LeeTablas();
  void GrabaTablas();
  void AbreCatalogoMatIB();
  void AplicaFuente();
  void LeeNombresYEntidades();
  void LeerTablaAsigProf();

  // The commit cycle.
  void PaginaAMemoria(Pagina pagina);
  void AnotaCommit(Pagina pagina);
  // A field the planner wrote in one of the frame's grids or edits.
  void AnotaEscrito(const platform::dbase::Table& tabla, int campo, const QString& titulo);
  QString ClaveDeFila(const platform::dbase::Table& tabla, int campo) const;
  // What was written on the page; taken, it is forgotten.
  std::vector<CampoEscrito> EscritosDe(int pagina) const;
  std::vector<CampoEscrito> TomaEscritos(int pagina);
  // After a check that found no error.
  void MarcaComprobados();
  void PageControlChanging(Pagina dejada);
  void AlCambiarPagina(int nueva);
  // Commits the page left; false, with the page the checks called for
  // shown, when the change is refused.
  bool DejaPagina(Pagina dejada);
  void PasoTablaNomAsg();
  void PasoTablaAsig();
  void PasoTablaAsigProf();
  void PasoTablaAsigDepart();
  void PasoPreludioLineas();
  void PasoOrdena();
  void PasoRenumera();
  void PasoRenumeraLineas();
  void PasoAsignaClav();
  void PasoCompruebaNomAsg();
  void PasoCompruebaProf();
  void PasoCompruebaGrup();
  void PasoCompruebaAula();
  void PasoCompletarAsigProf();
  void PasoCompruebaAsig();
  void PasoCompruebaAsigProf();
  void PasoGrabarConex();
  void PasoGrabarAsig();
  void PasoLeerAsigDepart();
  void PasoComentario();

  // Pages.
  void ShowDe(Pagina pagina);
  const PaginaEntidad* EntidadDePagina(Pagina pagina) const;
  std::string OrdenDePagina() const;
  // The remembered sort key of the active page's grid; null on a page without one.
  std::string* OrdenRecordado() const;
  bool TablaDeLineas() const;
  void TitulosLineas();
  void ReleeTablaOrdenada();
  void BloqueaNombres();
  // Cut, Copy, Delete and Send to departments follow the selection.
  void HabilitaSeleccion(bool habilitado);
  void ExtiendeSeleccion(wwDBGrid& rejilla);
  void MenusDeDatos(bool conErrores);

  // Line editing (edicion_lineas.cpp).
  enum class TrasOrden { Cortar, Copiar, Pegar, Borrar, Suprimir };
  void EstadoTras(TrasOrden orden);
  void ConstruyeOrdenesEdicion();
  void MSuprimirLineaClick();
  void GuardaFilaEnDeposito();
  // A copy of origen's current row inserted into TablaActual, in a slot of
  // its own and read into that record; campo, when given, takes valor.
  void InsertaCopia(const platform::dbase::Table& origen, dataentry::RanurasDeTabla& ranuras,
                    const char* campo = nullptr, const std::string& valor = {});
  void RecuperaPrimeraFila(dataentry::RanurasDeTabla& ranuras);
  bool CabenFilas(const dataentry::RanurasDeTabla& ranuras, int filas) const;
  bool EsTablaDeLineas(const platform::dbase::Table* tabla) const;

  // The entity headers' reach into the filter command (filtro_rapido_marco.cpp).
  void ConectaFiltroRapido();
  void ConectaReglasCelda();
  void AlEntrarCabecera(QWidget* antes, QWidget* ahora);
  // The errors list.
  void EnlazaErrores();
  void SaltaA(const SaltoError& salto, int linea, int item);
  void QuitaFiltrosAsig();
  void QuitaCriteriosFiltro();
  void RevisaMarcosHorarios();

  // Look-up lists.
  void EnlazaListas();
  void ConListas(wwDBGrid& rejilla, const std::vector<EditorLista>& editores);
  std::optional<std::string> EligeDeLista(const EditorLista& e, const std::string& actual);
  dataentry::ListasAsig ListasAsignatura();
  void PreparaListaAsignaturas(platform::widgets::wwLookupDialog& dialogo);

  // Filter and find.
  void EnlazaBusqueda();

  // Changes carried while the planner types.
  void EnlazaPropagacion();

  // Rows and focus.
  void AlCambiarEstado(platform::dbase::Table& tabla);
  void LeeRegistroActual(platform::dbase::Table& tabla);
  void NormalizaDespues(platform::dbase::Bookmark fila, int id);
  void AlCambiarFoco(QWidget* antes, QWidget* ahora);
  void AplicaAlturaErrores(bool alRedimensionar);

  TDataMod& datos_;
  std::unique_ptr<Enlaces> enlaces_;
  std::unique_ptr<Laterales> laterales_;
  std::unique_ptr<dataentry::PaginaNomAsg> paginaNomAsg_;
  std::unique_ptr<dataentry::PaginaAsig> paginaAsig_;
  std::unique_ptr<dataentry::PaginaAsigProf> paginaAsigProf_;
  std::vector<std::unique_ptr<dataentry::PaginaDeEntidad>> paginasEntidad_;  // Profes., Grupos, Aulas
  QSplitter* SplitErrores = nullptr;
  QTabWidget* PageControl = nullptr;
  wwDBGrid* gridErrores = nullptr;
  wwDBGrid* DBGridConex = nullptr;  // the Conex. page's, one of the lines grids
  wwDBGrid* DBGridAsigDepart = nullptr;  // the Depart. page's, for the shared grid commands
  std::unique_ptr<dataentry::PaginaDepart> depart_;
  std::unique_ptr<dataentry::PaginaConex> conex_;
  std::unique_ptr<dataentry::PaginaComent> coment_;
  std::unique_ptr<dataentry::PaginaResPref> respref_;
  QMenu* PopupMenu1 = nullptr;
  QMenu* PopupMenu2 = nullptr;
  platform::widgets::wwFilterDialog* wwFilterDialogAsig = nullptr;
  dataentry::EstadoListaAsig listaAsig_;

  platform::dbase::DataSource DataSourceAsigEstruct;
  platform::dbase::DataSource DataSourceErrores;

  const std::string* ordenPaso_ = nullptr;  // the sort key of the commit running
  std::map<const platform::dbase::Table*, bool> editando_;  // tables with a row in edit
  int paginaAnterior_ = kNomAsg;
  int altoErrores_ = kAltoErrores;  // the errors pane's height as the planner dragged it
  bool activo_ = false;
  bool modeloAjeno_ = false;  // the model holds another timetable now
  bool cambiandoPagina_ = false;
  bool enCommit_ = false;
  bool saliendo_ = false;                  // DejaPagina's commit is running
  std::optional<Pagina> paginaTraida_;     // the page its checks called for
  bool paginaDejada_ = false;              // committed before a switch still to come
  // The fields the planner wrote since the last commit, which name the
  // undo step the commit makes.
  struct EscritoEnPagina {
    int pagina;
    CampoEscrito campo;
  };
  std::vector<EscritoEnPagina> escritos_;
  platform::widgets::ScopedEntryWatch vigiaEscritos_{
      [this](const platform::dbase::Table& tabla, int campo, const QString& titulo) {
        AnotaEscrito(tabla, campo, titulo);
      }};
  // The display labels the translation gave, by table and field.
  std::map<std::pair<const platform::dbase::Table*, std::string>, std::string> etiquetas_;
};
