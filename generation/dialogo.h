// What the search and its run loops need of the generation dialog.
//
// The Qt-free search never touches a widget: it talks to the dialog through
// this narrow interface, which the generation dialog implements while it is
// open and installs with InstalaDialogoGeneracion. Tests and benchmarks
// install a recorder or nothing at all: until a dialog is installed (and after
// InstalaDialogoGeneracion(nullptr)) DialogoGeneracionActual() answers with
// DialogoSinVentana, which shows nothing, reads no conditions (the settings
// stay as they are), keeps no incidences and applies the best combination.
//
// Members, each what the dialog does when the search asks:
//   LeeCondiciones      reads the dialog's controls into the search settings
//                       (ajustes.h); asked before every ring's search, so a
//                       change made during a run counts from the next ring.
//   MuestraEtiqueta     shows a text in one label (progress counters and text,
//                       level and depth labels, memory, failure text) and
//                       repaints it at once.
//   MuestraBotones      lays the buttons out for a failure pause or a stop
//                       (Parar and Saltar hidden, Generar and Salir shown),
//                       for a review pass (only Parar shown) or for the end
//                       of a run (only Salir shown).
//   RelojSesion         starts the clock of the current session from zero
//                       (true) or stops it (false); the dialog's timer skips
//                       a session whose clock passes the time limit.
//   RelojTotal          the reading of the run's total clock, as a date-time
//                       (days; one second is 1/86400), for the failure pause.
//   MuestraCambios      the change review of the advanced search's
//                       combinations; its result: 0 or -r to apply
//                       combination r, 2 not to apply any, 3 to stop the run,
//                       6 to place the displaced sessions.
//   RepintaCuadritos    asks for a repaint of the progress grid (when shown).
//   EscribeCopiaFinal   end of a run: writes the whole timetable as the
//                       end-of-run copy in the current folder; the open file
//                       and its modified flags stay as they are.
//   ProcesaMensajes     pumps pending events, so that Parar, Saltar and the
//                       timer run; they only change the run state.
//   TieneIncidencia,    the incidences table: whether a row names the line
//   AnadeIncidencia     already, and appending (and posting) one.
// Texts are CP1252. Everything runs on the GUI thread; a member may re-enter
// nothing but the run state and the settings.
#pragma once

#include <string_view>

class DialogoGeneracion {
 public:
  // The labels of the dialog that the search writes, by component name.
  enum class Etiqueta {
    labTextoGen,
    labMemDisp,
    labTotSes,
    labActSes,
    labSinColSes,
    labCombEncontradas,
    labPond,
    labAlter,
    labContig,
    labPrefer,
    labProhib,
    labPot,
  };
  enum class Botones { Pausa, Repaso, Fin };

  virtual ~DialogoGeneracion() = default;
  virtual void LeeCondiciones() = 0;
  virtual void MuestraEtiqueta(Etiqueta etiqueta, std::string_view texto) = 0;
  virtual void MuestraBotones(Botones botones) = 0;
  virtual void RelojSesion(bool enMarcha) = 0;
  virtual double RelojTotal() = 0;
  virtual int MuestraCambios() = 0;
  virtual void RepintaCuadritos() = 0;
  virtual void EscribeCopiaFinal() = 0;
  virtual void ProcesaMensajes() = 0;
  virtual bool TieneIncidencia(int linea) = 0;
  virtual void AnadeIncidencia(int linea, std::string_view texto) = 0;
};

// The headless dialog: does nothing, keeps nothing.
class DialogoSinVentana : public DialogoGeneracion {
 public:
  void LeeCondiciones() override {}
  void MuestraEtiqueta(Etiqueta, std::string_view) override {}
  void MuestraBotones(Botones) override {}
  void RelojSesion(bool) override {}
  double RelojTotal() override { return 0; }
  int MuestraCambios() override { return 0; }
  void RepintaCuadritos() override {}
  void EscribeCopiaFinal() override {}
  void ProcesaMensajes() override {}
  bool TieneIncidencia(int) override { return false; }
  void AnadeIncidencia(int, std::string_view) override {}
};

// nullptr restores the headless dialog; the caller keeps ownership and keeps
// the dialog alive while it is installed.
void InstalaDialogoGeneracion(DialogoGeneracion* dialogo);
// The installed dialog, or the headless one.
DialogoGeneracion& DialogoGeneracionActual();

// Installs a dialog for its lifetime, then restores the one installed before.
class DialogoInstalado {
 public:
  explicit DialogoInstalado(DialogoGeneracion& dialogo);
  ~DialogoInstalado();
  DialogoInstalado(const DialogoInstalado&) = delete;
  DialogoInstalado& operator=(const DialogoInstalado&) = delete;

 private:
  DialogoGeneracion* anterior_;
};
