// The undo history of the open timetable: every committed change is a step
// that "Deshacer" takes back and "Rehacer" makes again.
//
// A step is a memento built on the timetable file's own writer and reader:
// the states before and after the change, each the bytes
// ComponeArchivoHorario gives, whether the session list was up to date
// (gSesionesAlDia) and whether there was a solution (gHaySolucion), shared
// with the neighbouring steps. Undo and redo read
// the state wanted with LeeContenidoHorario and install it as an open does
// (model, working tables, frames); the frames then show the pages they
// showed. A rebuild of the session list (ReconstruccionCambios) changes the
// bytes but not the timetable: the state the history stands at takes it.
//
// Guarantees: the history looks at the model only after the planner's input
// has been handled (a click, a key, a command, the end of a search) and only
// when gVersionCambios moved since it last looked; a look that finds the
// same bytes records nothing. Nothing is recorded while a PausaCambios lives,
// while a step is being applied or while no timetable is open. A step is
// named by the change (NombraCambio), else by the command that made it, else
// "cambio". The modified flags follow the history: at the state last saved
// both are clear; elsewhere they are raised as the steps between raised them.
// Memory is bounded: the number of steps kept is fixed when a timetable is
// opened, so that kBytesHistoria holds one whole file a step (at most
// kPasosMaximos, at least kPasosMinimos); the oldest go first.
// Expects: one instance, owned by the main window; GUI thread only.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QEvent;
struct ContenidoHorario;

class THistoriaCambios : public QObject {
  Q_OBJECT
 public:
  static constexpr int kPasosMaximos = 100;
  static constexpr int kPasosMinimos = 10;
  static constexpr std::size_t kBytesHistoria = std::size_t{256} << 20;

  // How a state read back is put in place: by default as an open puts a
  // timetable (comandos_archivo::RestauraContenido) with the frames shown
  // again on their pages; a benchmark or a test without windows installs
  // the model alone. sesionesAlDia: the state's session list was up to date.
  using Instalador = std::function<void(ContenidoHorario& contenido, bool sesionesAlDia)>;

  explicit THistoriaCambios(Instalador instala = {}, QObject* padre = nullptr);
  ~THistoriaCambios() override;

  // A timetable was opened or made new: no steps, and its state is the saved one.
  void Reinicia();
  // No timetable is open: no steps, and nothing is recorded until Reinicia.
  void Olvida();
  // Looks at the model now and records a step when it changed. Without
  // porDefecto the step takes no command's caption: a look before a search
  // leaves that caption to the search's result.
  void Registra(bool porDefecto = true);
  // Looks at the model once the input being handled is done.
  void Programa();
  // The open timetable was saved: its state is the saved one.
  void MarcaSalvado();
  // The name the next step takes when no change names itself (a command's
  // caption).
  void NombrePorDefecto(const QString& nombre);
  // Runs a command of the main window; what it changed is a step named after
  // it. A command may change the timetable without raising a modified flag
  // (a new solution lowers them), so the model is compared after it.
  void RegistraOrden(const QString& nombre, const std::function<void()>& orden);

  void Deshacer();
  void Rehacer();

  QUndoStack& Pila() { return pila_; }
  const QUndoStack& Pila() const { return pila_; }
  // The steps kept, as set by the last Reinicia.
  int PasosMaximos() const { return pila_.undoLimit(); }

  // One state of the timetable.
  struct Estado {
    std::string bytes;
    bool sesionesAlDia = false;
    bool haySolucion = false;  // gHaySolucion, which the file does not hold
  };
  using EstadoCompartido = std::shared_ptr<Estado>;

  // Installs a state (a step's before or after); only the steps use it.
  void Aplica(const EstadoCompartido& estado);
  // The current state's bytes.
  const std::string& Bytes() const { return actual_->bytes; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void AjustaBanderas();
  // The model after a rebuild of its session list becomes the current state
  // when the model stood at it before.
  void AntesDeReconstruir();
  void Reasienta();
  static EstadoCompartido EstadoDelModelo();

  Instalador instala_;
  QUndoStack pila_;
  EstadoCompartido actual_;
  std::uint64_t version_ = 0;
  QString nombrePorDefecto_;
  bool activa_ = false;
  bool programada_ = false;
  bool aplicando_ = false;
  bool asentada_ = false;  // the model stood at the current state when a rebuild began
};

// The history of the main window; null before it exists.
THistoriaCambios* HistoriaCambios();

// How a change made on a data page is named: "cambio en Profes." for the
// tab caption "&Profes.".
QString NombreCambioEnPagina(QString tituloPestana);
