// The generation dialog TFormGenerar and the entry of every generation
// command, LanzaGeneracion.
//
// LanzaGeneracion commits the data, refuses silently when they have errors
// (and with a message when there is nothing to place), prepares the run and
// shows the dialog modally. When the checks a run begins with find errors
// and the run does not start, the data frame's errors list comes to the
// front and a message says why once the dialog has closed. The dialog holds the search settings (strength,
// condition tree, time limits, advanced generation and its weight set),
// starts the run loop of the mode on Generar and drives two timers: the
// per-session time limit, which skips the session, and the automatic
// resumption after a failure pause (gSegundosParada; 1 s in moving runs;
// never after Parar).
//
// A run happens inside the Generar handler: the search pumps the event
// queue, so Parar, Saltar, the timer, Esc and closing the window run nested
// inside it and only change the run state. While a run is in progress Esc
// and closing the window act as Parar, Generar is not entered again, and
// the dialog stays alive: it is freed only after the run has unwound.
//
// The field "Semilla" (EdSemilla) holds the seed of the search's random
// source: a fresh start of Generar seeds the source with it, or with a new
// seed from the clock when it is empty or 0, and then shows the seed the run
// started from, so that the planner can give it again to replay the run. A
// resumption goes on with the source as the run left it, so from the fresh
// start on the field can no longer be changed. The field opens empty, the
// seed of the process's last run as its grey hint. Only decimal digits that
// fit 64 bits can be typed.
//
// What belongs to higher parts of the program (the data frame, the solution
// frames, the main window's files and title, the language files, the weights,
// incidences and change-review dialogs, the wizard) is reached through the
// hooks of GanchosGenerar, which the program fills at start-up; an unset hook
// does nothing (a check reports no errors, a save fails). The weight sets and
// the incidences table are the working database's (DatosGen(); without it
// the weights stay and no incidence is kept).
//
// While a run waits after a session it could not place, the panel
// PanelPausa shows the seconds left before it goes on by itself (labPausa,
// counted down at every tick), "Seguir ya" (BSeguirYa), which resumes it at
// once as the timer would, and from the run's third wait on a line
// (labConsejoPausa) saying that "Completar", offered beside it, places the
// rest without waiting. A wait ends with its dialog: the next dialog
// resumes nothing by itself. A run is one change of the undo history however
// often it waits: the history looks at the model when the run ends or the
// dialog closes, not at every wait.
//
// "Completar" runs the end-game search (completar.h) on the timetable in
// memory, with the seed of SemillaDeLaEjecucion and the time limit of
// "Límite de Completar (en segundos):", in as many searches at once as
// "Búsquedas a la vez:" says (seeds from that one up; the end line names
// the seed of the one taken); a session list older than the data
// is rebuilt first (ReorganizaSistema), as a fresh run of the other modes
// does. It is offered (shown) whenever the session list has sessions
// unplaced and no run is in progress: when the dialog opens, at a pause and
// at the end of a run. While it runs only Parar shows; Parar, Esc and
// closing the window stop it, and it ends, whatever stopped it, through the
// end of any run (FinGeneracion: the counts, the sounds, the end-of-run copy,
// the modified flag, only Salir and, when sessions are still unplaced,
// Completar again). Its figures (sessions placed of those unplaced, the
// ejection chain, the restarts, the time) show in the line labCompletar.
// "Mejorar" runs the improvement search (mejorar.h) on a timetable with every
// session placed, with the same seed and "Límite de Mejorar (en segundos):";
// it is offered where Completar would be, when nothing is left unplaced. It
// shows the quality figures from its start to its best state in the line
// labMejorar, stops on Parar, and ends through FinGeneracion as the
// end-game does, named as one change "Mejorar".
// When the wizard's choice says so (PresetAsistente::completarAlFinal), a
// "PonerTodas" or "PonerNoColocadas" run that ends with sessions unplaced
// goes on with it at once; with the wizard's "Mejorar el horario al
// terminar." a run (or its Completar) that ends with every session placed
// goes on with Mejorar.
//
// Expects: a QApplication, the GUI thread, an allocated engine model.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/cambios.h"
#include "generation/asistente_presets.h"
#include "generation/completar.h"
#include "generation/mejorar.h"
#include "generation/dialogo.h"
#include "generation/ventana_completar.h"

class GrupoPesosMejorar;
class QCheckBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace platform::dbase {
class Table;
}
class RejillaCuadritos;
class RelojAnalogico;

// What the generation needs of the rest of the program.
struct GanchosGenerar {
  std::function<void()> TablasAMemoria;        // the data frame's tables into memory
  std::function<bool()> ComprobarDatos;        // runs the validators: true when there are errors
  std::function<void()> MuestraTabNomAsg;      // the data frame shows its subject-names tab
  std::function<void(QWidget&)> TraducirForm;  // the open language file onto a form
  // The wizard's choice while the wizard runs, else nullopt; and hiding it.
  std::function<std::optional<EleccionAsistente>()> Asistente;
  std::function<void()> OcultaAsistente;
  std::function<bool()> HayMarcoSoluciones;    // whether a solution frame slot is in use
  std::function<void()> NuevoMarcoSoluciones;
  std::function<void(QWidget*)> MuestraIncidencias;  // the incidences dialog, modal
  std::function<void()> ActualizarVista;       // the active solution frame repaints
  std::function<bool()> SalvarDatos;           // saves the timetable: true when saved
  std::function<void()> ActualizarTitulo;      // the main window's caption
  std::function<void()> MostrarMarcoDatos;
  std::function<void()> EscribeCopiaFinal;     // the end-of-run copy in the current folder
  std::function<int()> MuestraCambios;         // the change review (DialogoGeneracion)
  std::function<void(QWidget&)> ConfGenAv;     // the weights dialog, modal
  std::function<void()> Imprimir;              // the main window's print command
};
extern GanchosGenerar gGanchosGenerar;

// Elapsed time since activation, read from the generation clock (azar.h),
// so tests move it by hand.
class RelojGen {
 public:
  void Activa();
  void Para();
  // Runs again from the time it showed when stopped.
  void Sigue();
  bool EnMarcha() const { return enMarcha_; }
  std::int64_t Ms() const;

 private:
  std::int64_t inicio_ = 0, parado_ = 0;
  bool enMarcha_ = false;
};

// The end-game that "Completar" runs: Completa, unless a test has put a fake
// in its place. Null restores Completa.
using FuncionCompletar = std::function<ResultadoCompletar(const OpcionesCompletar&, const AvisoCompletar&)>;
void FijaCompletar(FuncionCompletar completar);

// The entry of every generation command; modo is one of the seven mode
// names ("PonerTodas", "PonerNoColocadas", "PonerEditada",
// "PonerDesplazadas", "MoverNoCondic", "MoverMarcadas", "MoverEditada").
void LanzaGeneracion(std::string_view modo, QWidget* propietario = nullptr);

class TFormGenerar : public QDialog, public DialogoGeneracion {
 public:
  // FormCreate. Installs itself as the search's dialog for its lifetime.
  explicit TFormGenerar(QWidget* propietario = nullptr);
  ~TFormGenerar() override;

  // ---- handlers ----
  void BGenerarClick();
  void BPararClick();
  void BSigSesClick();
  void BSalirClick();
  void BCompletarClick();
  void BSeguirYaClick();
  void BMejorarClick();
  void Timer1Timer();
  void CBGenAvanzadaClick();
  void BConfGenAvClick();
  void TreeCondicionesToggleCheckbox(QTreeWidgetItem* item);
  void LlenaCondiciones();
  // The wizard's choice onto the dialog.
  void AplicaAsistente(const EleccionAsistente& eleccion);
  // Whether a run is in progress inside Generar or Completar.
  bool EnCurso() const { return enCurso_ > 0; }
  // What the last end-game of this dialog returned; nullopt before one ran.
  const std::optional<ResultadoCompletar>& UltimoCompletar() const { return ultimoCompletar_; }
  // The colour of one cell of the progress grid; nullopt keeps the brush.
  static std::optional<std::uint32_t> DGCuadritosDrawCell(int columna, int fila);

  // ---- DialogoGeneracion ----
  void LeeCondiciones() override;
  void MuestraEtiqueta(Etiqueta etiqueta, std::string_view texto) override;
  void MuestraBotones(Botones botones) override;
  void RelojSesion(bool enMarcha) override;
  double RelojTotal() override;
  int MuestraCambios() override;
  void RepintaCuadritos() override;
  void EscribeCopiaFinal() override;
  void ProcesaMensajes() override;
  bool TieneIncidencia(int linea) override;
  void AnadeIncidencia(int linea, std::string_view texto) override;

  void done(int resultado) override;

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  enum class Disposicion { Inicio, Marcha, Pausa, Repaso, Fin, Completando };
  void Construye();
  QLayout* ConstruyeAjustes();
  QLayout* ConstruyeConfGen();
  QLayout* ConstruyeProgreso();
  QLayout* ConstruyeBotones();
  QWidget* ConstruyePausa();
  void Conecta();
  void FormCreate();
  void FormClose();
  void Disponer(Disposicion disposicion);
  void OrdenaGrupos();
  void DimensionaCuadritos();
  void AbreConfGen();
  void LeePesos();
  void MuestraConfGen();
  void MueveConfGen(void (platform::dbase::Table::*mover)());
  void MuestraRelojes();
  // ---- the wait after a failure ----
  // A wait the timer will end by itself: a failure, no Parar, no run.
  bool PausaPendiente() const;
  std::int64_t MsDeParada() const;
  std::int64_t MsEnPausa();
  // The run goes on from where it waited.
  void Reanuda();
  // The panel of the wait shown or hidden as the run state says.
  void MuestraPausa();
  // The run holds the undo history from its start to its end.
  void EmpiezaEjecucion();
  void TerminaEjecucion();
  // A fresh run's seed: the field's, or a new one from the clock, then shown.
  void AplicaSemilla();
  // The run of the mode; false when the dialog must close.
  bool Despacha(bool nuevo);
  bool IniciaPonerTodas();
  // The end-game after a run of the wizard's choice, when it applies.
  bool CompletaTrasAsistente() const;
  bool MejoraTrasAsistente() const;
  // The seed of an end-game run.
  std::uint64_t SemillaDeLaEjecucion();
  void MuestraInicioCompletar(int sinColocar);
  OpcionesCompletar OpcionesDeCompletar();
  ResultadoCompletar EjecutaCompletar();
  // The end-game in gBusquedasCompletar searches at once; the seed of the
  // one taken in *semilla.
  ResultadoCompletar CompletaEnVarias(const OpcionesCompletar& opciones, std::uint64_t* semilla);
  void MuestraProgresoCompletar(const ProgresoCompletar& progreso);
  // false, and the dialog closing, when a stale session list cannot be rebuilt.
  bool SesionesAlDia();
  ResultadoMejorar EjecutaMejorar();
  void ReparaDeseos();
  void MuestraProgresoMejorar(const ProgresoMejorar& progreso);
  platform::dbase::Table* Incidencias();
  QLabel* EtiquetaDe(Etiqueta etiqueta) const;

  DialogoInstalado instalado_{*this};
  QTreeWidget* TreeCondiciones = nullptr;
  QSlider* TrackBarPotencia = nullptr;
  QSpinBox* EdTiempoMaxSesion = nullptr;
  QSpinBox* EdTiempoParada = nullptr;
  QLineEdit* EdSemilla = nullptr;
  QSpinBox* EdLimiteCompletar = nullptr;
  QSpinBox* EdLimiteMejorar = nullptr;
  QSpinBox* EdBusquedas = nullptr;
  GrupoPesosMejorar* GBPesosMejorar = nullptr;
  QCheckBox* CBGenAvanzada = nullptr;
  QPushButton* BConfGenAv = nullptr;
  QLineEdit* wwDBEditConfGen = nullptr;
  QWidget* wwDBNavigatorConfGen = nullptr;
  QLabel* LCombEncontradas = nullptr;
  QPushButton *BGenerar = nullptr, *BParar = nullptr, *BSigSes = nullptr, *BSalir = nullptr,
              *BCompletar = nullptr, *BMejorar = nullptr;
  QLabel *labCompletar = nullptr, *labMejorar = nullptr;
  QWidget* PanelPausa = nullptr;
  QLabel *labPausa = nullptr, *labConsejoPausa = nullptr;
  QPushButton* BSeguirYa = nullptr;
  RelojAnalogico *OvcClockTotal = nullptr, *OvcClockSesion = nullptr;
  QTimer* Timer1 = nullptr;
  RejillaCuadritos* DGCuadritos = nullptr;
  RelojGen relojTotal_, relojSesion_;
  std::unique_ptr<platform::dbase::Table> incidencias_;
  int enCurso_ = 0;
  // Set by the end of a run (MuestraBotones Fin), cleared by Generar.
  bool finDeEjecucion_ = false;
  // The wizard asked for the end-game after its run, and it has not run yet.
  bool completarTrasAsistente_ = false;
  bool mejorarTrasAsistente_ = false;  // the wizard's "Mejorar el horario al terminar.
  std::optional<ResultadoCompletar> ultimoCompletar_;
  // The waits of the run in hand.
  int pausasDeLaEjecucion_ = 0;
  // Alive from a run's start to its end: the history records the run once.
  std::optional<PausaCambios> cambiosDeLaEjecucion_;
  // The end-game's figures in sessions of the timetable.
  CuentaCompletar cuentaCompletar_{0};
};

// The dialog while it exists, else null.
extern TFormGenerar* FormGenerar;
