#pragma once
// TMarcoSoluc: a solution frame. Its pages show the current solution as the
// timetable of one teacher, group or room, or of all of them, as lists of
// sessions, and as the solution's comment; up to ten frames show the same
// solution, the first docked in the main window, the others floating above.
// The frame holds the grid pages; the list pages (PaginasInformes) and the
// comment page (PaginaComent) are classes of their own that it owns, and it
// hands them the shell's commands that belong to them.
//
// Guarantees:
// - The page shown decides the view kind (TTipoVista), the layout (Formato),
//   the grid (Rejilla) and the entity array; a list or comment page leaves
//   the last grid page's kind, layout and grid as they were.
// - The frame's own teachers, groups and rooms tables (the working files
//   prof.dbf, grup.DBF, aula.DBF under the alias Palvex) choose the entity of
//   the single views; their "*" row is never shown. The rows of an
//   all-entities view are the frame's own (EntidadesVista): two frames on
//   different views never share them; the frame that becomes current
//   publishes a copy of its rows (vista.h).
// - Becoming current (activation, or its pages taking the focus) regenerates
//   the session list once when automatic reorganisation is on and the list
//   is out of date, and hands the main window the solution toolbar and the
//   generation commands; with errors listed in the data the focus goes back
//   to the data frame instead.
// - Closing describes no session; the main window frees the slot and forgets
//   the frame when it is destroyed, which closing asks for.
// Expects: the data module outlives the frame; an allocated engine model;
// the main window (MainForm), the data frame and the session services may
// be absent. GUI thread only.

#include <QPointer>
#include <optional>
#include <QString>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/dbase/datasource.h"
#include "shell/config/formato_impresion.h"
#include "shell/marcos.h"
#include "solutions/datos/rejilla.h"
#include "solutions/datos/vista.h"
#include "solutions/pintura.h"

enum class MarcaPermutacion;  // solutions/edicion/permutar.h

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QTabWidget;
class TDataMod;
class TDrawGrid;
class PaginaComent;
class PaginasInformes;

class TMarcoSoluc : public TMarcoSolucBase {
  Q_OBJECT
 public:
  // One of the six grid pages, as data.
  struct PaginaHorario;
  static std::span<const PaginaHorario> PaginasHorario();

  TMarcoSoluc(QWidget* owner, TDataMod& datos);
  ~TMarcoSoluc() override;  // FormDestroy
  TMarcoSoluc(const TMarcoSoluc&) = delete;
  TMarcoSoluc& operator=(const TMarcoSoluc&) = delete;

  // --- The view ------------------------------------------------------------------------
  // Kind of the last grid page shown.
  ::TTipoVista Vista = kVistaProfe;
  TFormatoHorario* Formato = nullptr;
  TDrawGrid* Rejilla = nullptr;  // none until creation ends
  TEntidad* ArrayEntidades = nullptr;
  int EntidadActual = 0;
  // 0 none, 1 a cell is pressed, -1 just after a double click.
  int EstadoRaton = 0;
  // The list the list pages filled last.
  std::string ClaveInforme;
  // The entities of the all-entities view, in row order.
  const std::vector<int>& EntidadesVista() const { return entidadesVista_; }
  // A grid page's kind again, with the entity of that kind's own table row
  // (the data frame posts rows to the same files).
  void TomaEntidadDeVista();

  // --- What the shell asks of the frame ---------------------------------------------
  QString PaginaActual() const override;
  QString PaginaOtros() const override;
  int TTipoVista() const override;
  QList<QWidget*> ControlesFuente() const override;
  void LocalizaEntidad(EntidadSincro entidad, const std::string& abrev) override;
  void OrdenaTablaEntidad(EntidadSincro entidad, const std::string& indice) override;
  void ActualizarVista() override;
  // The copy of timetables to the clipboard (marcosoluc_clip.cpp): the
  // single views, the all-entities views.
  void CopiaClipHorario() override;
  void CopiaClipHorarios() override;

  // --- Handlers ------------------------------------------------------------------------
  void FormCreate();
  void FormActivate();
  void FormDeactivate();
  void PageControlEnter();
  void PageControlExit();
  void PageControlChange();
  void DrawGridsTopLeftChanged();
  void CBVerMarcoAulaClick();
  // What the grid paints besides its layout (pintura.h).
  TEstadoVista EstadoVista() const;
  void MostrarPanelSesion(int sesion, int texto);
  void DataSourceProfDataChange();
  void DataSourceGrupDataChange();
  void DataSourceAulaDataChange();
  // The grids' popup menu.
  void PopupMenuSolPopup();
  // The cell layout dialog on the layout of the grid page shown, then the
  // grid laid out again; nothing on a list page.
  void ConfigurarCelda() override;
  void MConfCeldaClick(QObject* Sender);
  // "Ajustar a la ventana": the grid page's cells fill the window (on) or
  // take the layout's size again (off), remembered in that view's layout
  // and stored with the timetable's settings; nothing on a list page.
  void MAjustarVentanaClick(bool ajustar);

  // --- The list pages (PaginasInformes) -------------------------------------------------
  // The shell's commands and the names tests call, handed to the pages.
  void TitulosInformes() override;
  void PopupMenuSinColocarPopup();
  void PopupMenuOtrosInformesPopup();
  void MCopiar1Click(QObject* Sender) override;
  void MEditar2Click(QObject* Sender) override;
  void MPonerGenerarClick(QObject* sender) override;
  void MMoverGenerarClick(QObject* sender) override;
  // The list pages themselves, whose refills the benchmarks time.
  PaginasInformes& Informes() { return *informes_; }
  // The data module, whose tables the list pages fill.
  TDataMod& Datos() { return datos_; }

  // --- The comment page (PaginaComent) ------------------------------------------------
  // What it shows or was typed there since it was last stored, stored.
  void GuardarComentarios() override;

  // --- Editing by hand (marcosoluc_edicion.cpp) --------------------------------------------
  void MEditarClick(QObject* Sender) override;
  void MCopiarClick(QObject* Sender) override;
  void MQuitarClick(QObject* Sender) override;
  void MPonerClick(QObject* Sender) override;
  void MFijarClick(QObject* Sender) override;
  void MFijartodoClick(QObject* Sender) override;
  void MFijarhorarioClick(QObject* Sender) override;
  void MMarcarClick(QObject* Sender) override;
  void MMarcartodoClick(QObject* Sender) override;
  void MPermutarClick(QObject* Sender) override;
  void MIntercambiarClick(QObject* Sender) override;
  // The grids' mouse and keys, at grid viewport pixels.
  void DrawGridMouseDown(int X, int Y);
  void DrawGridMouseUp(int X, int Y);
  void DrawGridMouseMove(int X, int Y);
  void DrawGridDblClick();
  void DrawGridKeyUp(int dx, int dy);
  // The selected cell of the grid shown: day, half-slot and entity.
  std::optional<TCeldaVista> CeldaSeleccionada() const;

 protected:
  bool event(QEvent* evento) override;             // activation of a floating frame
  void closeEvent(QCloseEvent* evento) override;  // FormClose

 private:
  void DisponeRejillasIndividuales();
  // Layout.
  void Construye();
  QWidget* ConstruyePaginaHorario(const PaginaHorario& p);
  QWidget* ConstruyeBanda(const PaginaHorario& p, QWidget* pagina);
  void EnlazaTablas();
  void ConectaSenales();

  // Creation.
  void AbreTablas();
  void CierraTablas();

  // Becoming the current frame.
  void TomaVentanaPrincipal();
  void RegeneraConMarcador();
  void DevuelveFocoADatos();
  void CopiaOrdenDeDatos();
  void AlCambiarFoco(QWidget* antes, QWidget* ahora);

  // Pages.
  const PaginaHorario* PaginaHorarioActual() const;
  void MuestraHorario(const PaginaHorario& p);
  void ListaEntidades(const PaginaHorario& p);
  void BotonesDePagina();
  void EntidadCambiada(const PaginaHorario& p);
  bool SaltaComodin(platform::dbase::Table& tabla);
  void RepintaVista();
  // The clipboard: the copy dialog, then the timetables of the view in the
  // order of the data frame's table of the kind.
  void CopiaClip();
  std::vector<int> IdsEnOrdenDeDatos();
  // Editing by hand.
  void ConstruyeMenuEdicion();
  void ConstruyeMenuVista();
  void ConectaRejillaEdicion(TDrawGrid& rejilla);
  void EjecutaOrden(QAction& accion, void (TMarcoSoluc::*orden)(QObject*));
  template <typename F>
  void ConCelda(F orden);
  int PistaMarco() const;
  bool HitTest(int X, int Y, int pista);
  void Suelta(const TCeldaVista& destino);
  void TrasEdicion(int respuesta);
  // The permutation window: whether this frame's is open, the session a
  // cell gives it, a cell's session marked or unmarked, a button pressed.
  bool PermutandoAqui() const;
  int SesionParaPermutar(const TCeldaVista& c) const;
  MarcaPermutacion MarcaParaPermutar(const TCeldaVista& c);
  void MarcarConBoton(const TCeldaVista& c);
  void OrdenPermutar(int codigo);
  void PermutarClick(QObject*);
  void Permutar();
  // The session the last click into the grid marked for the permutation,
  // until another mark or button: "&Marcar" on its cell keeps that mark.
  int sesionMarcadaConClic_ = -1;
  void PintaMarcador(int X, int Y);
  // The summary line of the entity shown, in the session panel.
  void EscribeResumen();
  // The comment page, or the further lists showing the teacher information
  // or availability: pages without a session to show or edit.
  bool PaginaSinSesiones() const;

  TDataMod& datos_;
  platform::dbase::Table TablaProf;
  platform::dbase::Table TablaGrup;
  platform::dbase::Table TablaAula;
  platform::dbase::DataSource DataSourceProf;
  platform::dbase::DataSource DataSourceGrup;
  platform::dbase::DataSource DataSourceAula;

  QTabWidget* PageControl = nullptr;
  QLabel* LVerMarcosAula = nullptr;
  QCheckBox* CBVerMarco0Aula = nullptr;
  QCheckBox* CBVerMarco1Aula = nullptr;
  QMenu* PopupMenuSol = nullptr;

  std::vector<int> entidadesVista_;
  bool saltandoComodin_ = false;
  // The pages that are classes of their own.
  std::unique_ptr<PaginasInformes> informes_;
  std::unique_ptr<PaginaComent> coment_;
};
