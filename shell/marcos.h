// The frames of the main window, as the shell sees them.
//
// The data frame (data entry) and the solution frames (solution views) are
// built by subsystems above the shell. The main window creates them through
// factories that the Palvex executable installs at start-up, docks them, and
// calls them only through these two bases; a frame's own subsystem derives
// from them and fills in the operations. Each operation the shell needs is a
// virtual here, with a harmless default so that a test can dock a bare frame.
// A frame never enables the main window's commands itself: it states through
// its base which of them it offers now, and the main window enables them
// (shell/ordenes/ofertas.h). GUI thread only.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <span>
#include <string>

#include "shell/ordenes/ofertas.h"

inline constexpr int kMaxMarcosSoluc = 10;  // slot 0 docked, 1..9 floating

// The entities whose current row "Sincro" carries from the data frame to a
// solution frame.
enum class EntidadSincro { Profe, Grupo, Aula };
// A solution frame's slot 0..9 is its int property "Tag", set by its creator.
inline constexpr char kPropiedadSlot[] = "Tag";

class QObject;

// What both kinds of frame share: the offer of the main window's commands.
class TMarcoBase : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  ~TMarcoBase() override = default;

  // The main window's commands (by item name) the frame has said it offers
  // or withholds now; a command it never named it leaves to the others.
  const OfertaOrdenes& Ofertas() const { return ofertas_; }
  // The frame offers these commands now (true) or withholds them (false).
  // The main window hears of a change at once and enables its commands
  // again; until a frame takes it over (TMainForm::PonerMarcoAlMando) only
  // the data frame's offer counts.
  void Ofrece(std::span<const char* const> ordenes, bool ofrecida);
  void Ofrece(std::initializer_list<const char*> ordenes, bool ofrecida) {
    Ofrece(std::span<const char* const>(ordenes.begin(), ordenes.size()), ofrecida);
  }

 private:
  OfertaOrdenes ofertas_;
};

class TMarcoDatosBase : public TMarcoBase {
  Q_OBJECT
 public:
  using TMarcoBase::TMarcoBase;
  ~TMarcoDatosBase() override = default;

  // --- What the toolbars, the panels and "Sincro" ask of the data frame ---
  // Renumbers N from 1 in the current order of the frame's current table.
  virtual void Renumerar() {}
  // Empties the errors list and runs every check; non-zero when errors were
  // found (they then show under the pages).
  virtual int ComprobarDatos() { return 0; }
  // The splitter SplitErrores between the pages and the errors list: its
  // position in pixels from the frame's top.
  virtual int PosicionSplitErrores() const { return 0; }
  virtual void FijaPosicionSplitErrores(int /*posicion*/) {}
  // While errors are listed, a pane narrower than kHolguraErrores opens to
  // AltoPanelErrores: kAltoErrores at first, then as tall as the planner
  // last dragged it.
  static constexpr int kAltoErrores = 150;
  static constexpr int kHolguraErrores = 50;
  virtual int AltoPanelErrores() const { return kAltoErrores; }
  // The grids (DBGridNomAsg, DBGridAsigProf, ...) and the memo MemoComent
  // that take the grid font; empty while the subject-names grid does not exist.
  virtual QList<QWidget*> ControlesFuente() const { return {}; }
  // The objectName of the page its PageControl shows ("TabProfes"); empty
  // while there is no page control.
  virtual QString PaginaActual() const { return {}; }
  // A change the page shown made, named for the undo history by the page
  // and the fields written there since its last step ("Departamento de JPR
  // en Profes."), which it then forgets; empty without a page control.
  virtual QString TomaNombreDeCambio() { return {}; }
  // Whether the errors list under the pages has the keyboard focus.
  virtual bool ErroresConFoco() const { return false; }
  // The side window of the page shown (preferences, colours, connections)
  // comes back beside it.
  virtual void MostrarVentanaPref() {}
  // The abbreviation (CP1252) in the current row of the teachers, groups or
  // rooms table.
  virtual std::string AbrevActual(EntidadSincro /*entidad*/) const { return {}; }

  // The edit commands of the main window's "&Editar" menu.
  virtual void Cortar() {}
  virtual void Copiar() {}
  virtual void Pegar() {}
  virtual void Borrar() {}
  virtual void Insertar() {}
  // preguntar 1: ask before a subject name in use is suppressed.
  virtual void SuprimirLinea(int /*preguntar*/) {}
  virtual void RecuperarLinea() {}
  // The current row replaced by two copies of it, each in a new slot.
  virtual void MDuplicarLineaClick() {}
  virtual void FiltrarAsig() {}
  virtual void MBuscarClick(QObject* /*sender*/) {}
  virtual void MEnviaraDepartClick(QObject* /*sender*/) {}
  // Hides the find-and-replace window when it shows.
  virtual void OcultarBuscar() {}
  // Copies every working table of the frame into the engine model.
  virtual void TablasAMemoria() {}
  // Shows the subject-names page TabNomAsg.
  virtual void MostrarTabNomAsg() {}
  // Puts the input focus on the subject-names grid DBGridNomAsg.
  virtual void FocoRejillaNomAsg() {}
  // Sets the grid column titles and other texts from the language file.
  virtual void TraducirMarco() {}
  // A timetable is about to be read over the model: the pending edit of the
  // frame's tables is posted now (dropped when it cannot be), while the
  // model it belongs to is still there.
  virtual void TerminaEdicion() {}
  // The model now holds another timetable: the frame, about to close,
  // commits nothing more into it.
  virtual void ModeloReemplazado() {}
  // The pending edit is posted and the page shown commits what it holds
  // into the model, as leaving the page does.
  virtual void ConfirmaPagina() {}

  // --- What a solution frame asks of the data frame --------------------------------
  // The pages take the focus: the frame takes over the main window (data
  // toolbars and menus) and shows what its page needs. A solution frame
  // calls it when it hands the focus back while errors are listed.
  virtual void PageControlEnter() {}
  // The grids hide the columns the general options leave out (alternative
  // rooms, flexible connections).
  virtual void OcultarColumnas() {}
  // A solution frame lost the activation: the page's grid, no longer taken
  // for the current one, shows again in full when the frame comes back.
  virtual void OlvidarGridActual() {}
};

class TMarcoSolucBase : public TMarcoBase {
  Q_OBJECT
 public:
  using TMarcoBase::TMarcoBase;
  ~TMarcoSolucBase() override = default;

  // --- What the toolbars, the panels and "Sincro" ask of a solution frame ---
  // The edit commands on the selected grid cell, or (MEditar2Click,
  // MCopiar1Click) on the current row of the list page shown.
  virtual void MEditarClick(QObject* /*Sender*/) {}
  virtual void MEditar2Click(QObject* /*Sender*/) {}
  virtual void MCopiarClick(QObject* /*Sender*/) {}
  virtual void MCopiar1Click(QObject* /*Sender*/) {}
  virtual void MQuitarClick(QObject* /*Sender*/) {}
  virtual void MPonerClick(QObject* /*Sender*/) {}
  virtual void MFijarClick(QObject* /*Sender*/) {}
  virtual void MFijartodoClick(QObject* /*Sender*/) {}
  virtual void MFijarhorarioClick(QObject* /*Sender*/) {}
  virtual void MMarcarClick(QObject* /*Sender*/) {}
  virtual void MMarcartodoClick(QObject* /*Sender*/) {}
  virtual void MPermutarClick(QObject* /*Sender*/) {}
  virtual void MIntercambiarClick(QObject* /*Sender*/) {}
  // The cell-layout dialog on the frame's current timetable format.
  virtual void ConfigurarCelda() {}
  // Copy the single timetables, or the all-entities grid, to the clipboard
  // after asking the copy options.
  virtual void CopiaClipHorario() {}
  virtual void CopiaClipHorarios() {}
  // The objectName of the page its PageControl shows ("TabProfe"); empty
  // while there is no page control.
  virtual QString PaginaActual() const { return {}; }
  // The objectName of the page its inner PageControlOtros shows ("TabFijas"),
  // whatever page PageControl shows; empty while there is none.
  virtual QString PaginaOtros() const { return {}; }
  // The view kind: 1 one teacher, 2 one group, 3 one room, 4 all teachers,
  // 5 all groups, 6 all rooms, 0 a list page.
  virtual int TTipoVista() const { return 0; }
  // The list grids (DBGridSinColocar, ...) that take the grid font; empty
  // while DBGridSinColocar does not exist.
  virtual QList<QWidget*> ControlesFuente() const { return {}; }
  // Moves the frame's teachers, groups or rooms table (ordered by ABREV) to
  // the row of that abbreviation (CP1252); the frame's own row-change handler
  // then shows that entity.
  virtual void LocalizaEntidad(EntidadSincro /*entidad*/, const std::string& /*abrev*/) {}
  // Puts the frame's teachers, groups or rooms table in the order of that
  // index tag, as the data frame's "Ordenar por:" does with its own.
  virtual void OrdenaTablaEntidad(EntidadSincro /*entidad*/, const std::string& /*indice*/) {}

  // Repaints the grid for the current entity and its summary line.
  virtual void ActualizarVista() {}
  // The unplaced list's "&Poner (Generar)" and "Mover (&Generar)" on its
  // current row.
  virtual void MPonerGenerarClick(QObject* /*sender*/) {}
  virtual void MMoverGenerarClick(QObject* /*sender*/) {}
  // Sets the translated column titles of the list pages.
  virtual void TitulosInformes() {}
  // Stores into the model what the comment page holds typed and not yet
  // stored; nothing when there is none. Called when the frame closes, before
  // every write of the timetable file and before another file is read.
  virtual void GuardarComentarios() {}
};

// GuardarComentarios of every solution frame that exists.
void GuardarComentariosMarcos();

// The frames that exist, each null when it does not. MarcoSoluc is the
// solution frame that last gained activation; ListaMarcoSoluc holds the ten
// slots. The main window owns the frames; these only point at them.
extern TMarcoDatosBase* MarcoDatos;
extern TMarcoSolucBase* MarcoSoluc;
extern TMarcoSolucBase* ListaMarcoSoluc[kMaxMarcosSoluc];
