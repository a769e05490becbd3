// The undo history of the open timetable: every committed change is a step
// that "Deshacer" takes back and "Rehacer" makes again.
//
// A step is a memento built on the timetable file's own writer and reader:
// the states before and after the change, each the bytes
// ComponeArchivoHorario gives, whether the session list was up to date
// (gSesionesAlDia), whether there was a solution (gHaySolucion) and the file
// the timetable is named after (a merge names it anew), shared with the
// neighbouring steps. Undo and redo read the state wanted with
// LeeContenidoHorario and install it as an open does (model, working tables,
// frames); the frames then show the pages they showed, over whole days when
// the state's day has another length. A rebuild of the session list
// (ReconstruccionCambios) changes the bytes but not the timetable: the state
// the history stands at takes it.
//
// Guarantees: the history looks at the model only after the planner's input
// has been handled (a click, a key, a command, the end of a search) and only
// when gVersionCambios moved since it last looked; a look that finds the
// same bytes records nothing. Nothing is recorded while a PausaCambios lives,
// while a step is being applied or while no timetable is open. A step is
// named by the change (NombraCambio), else by the command running
// (RegistraOrden, only while it runs), else by the data page that committed
// it, else "cambio". The modified flags follow the history: at the state last
// saved both are clear; elsewhere they are raised as the steps between raised
// them. A save names every state kept after the file saved. Memory is
// bounded: at most kPasosMaximos steps, and the oldest go as soon as the
// states kept pass LimiteBytes (kBytesHistoria by default); the last step
// stays whatever its size.
// Expects: one instance, owned by the main window; GUI thread only.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QEvent;
struct ContenidoHorario;

// A field the planner wrote on a data page: the caption the page shows for
// it ("Departamento", "Nº Hor") and the key of its row ("JPR"; empty when
// the row has none to show).
struct CampoEscrito {
  QString titulo;
  QString clave;
};

class THistoriaCambios : public QObject {
  Q_OBJECT
 public:
  static constexpr int kPasosMaximos = 100;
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
  // Runs a command; what it changed while it ran is a step named after it.
  // A command may change the timetable without raising a modified flag (a
  // new solution lowers them), so the model is compared after it.
  void RegistraOrden(const QString& nombre, const std::function<void()>& orden);
  // Looks at the model after a data page committed what it held: a step
  // found takes the page's name and the fields the planner wrote there
  // (NombreCambioEnPagina) when neither the change nor a command named it.
  // True when it recorded a step.
  bool RegistraCommit(const QString& tituloPestana, const std::vector<CampoEscrito>& campos = {});

  void Deshacer();
  void Rehacer();

  QUndoStack& Pila() { return pila_; }
  const QUndoStack& Pila() const { return pila_; }
  int PasosMaximos() const { return pila_.undoLimit(); }
  // The bytes of the states kept past which the oldest steps go.
  std::size_t LimiteBytes() const { return limiteBytes_; }
  void FijaLimiteBytes(std::size_t limite);
  // The bytes of every state the history keeps, each counted once.
  std::size_t BytesGuardados() const;

  // One state of the timetable.
  struct Estado {
    std::string bytes;
    bool sesionesAlDia = false;
    bool haySolucion = false;  // gHaySolucion, which the file does not hold
    std::filesystem::path archivo;  // RutaArchivoActual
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
  QString NombreDelPaso(bool porDefecto);
  void Recorta();
  void QuitaPrimerPaso();
  void RenombraArchivo();
  static EstadoCompartido EstadoDelModelo();

  Instalador instala_;
  QUndoStack pila_;
  EstadoCompartido actual_;
  std::uint64_t version_ = 0;
  QString nombrePorDefecto_;
  QString nombrePagina_;
  std::size_t limiteBytes_ = kBytesHistoria;
  bool activa_ = false;
  bool programada_ = false;
  bool aplicando_ = false;
  bool asentada_ = false;  // the model stood at the current state when a rebuild began
};

// The history of the main window; null before it exists.
THistoriaCambios* HistoriaCambios();

// How a change made on a data page is named, from the tab caption
// ("&Profes.") and the fields written there, in order: "Departamento de JPR
// en Profes." when every field is of one row with a key; "cambio de Nº Hor
// en Grupos" otherwise ("Nombre y Departamento", "Abrev., Nombre y
// Departamento" for several captions); "cambio en Profes." with none.
QString NombreCambioEnPagina(QString tituloPestana, const std::vector<CampoEscrito>& campos = {});

// A command's caption as the history names the change it makes: the menu's
// "&Todas las sesiones..." is "Todas las sesiones".
QString NombreDeOrden(QString caption);
