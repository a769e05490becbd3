// Saving and opening a timetable data file (".DAT"), and the question that
// every command replacing the open timetable asks first.
//
// Guarantees: nothing is lost on bad input. Leer reads and checks the whole
// file before it changes anything: an unreadable, foreign, too large,
// truncated or damaged file gives one clear message and leaves the open
// timetable, its name and its flags as they were. SalvarArchivoHorario
// writes through a temporary file renamed over the target, so the target
// is either the new timetable or untouched; with a file to write together
// (the settings file beside it), both are written or neither. A failed
// write is reported and keeps the modified flags. Messages go through platform::ui() with the
// captions gTituloAtencion and gTituloAdvertencia; the status bar shows the
// work, the hourglass is on while it runs, and events are never pumped.
// Expects: an allocated engine model (ReservaModelo). Paths are CP1252 and
// are looked up without regard to case.
// Never: reads the settings file, touches the recent-files list or the
// window title; the main window does those around these calls (see each).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <system_error>

#include "platform/ui/uihooks.h"

// Where reading sends the rows of the working tables it fills: the
// department names of the teachers (TablaDepart) and the lines of the free
// texts (TablaTextosCelda). The working database implements it; tests
// record the calls.
class DestinoFilasArchivo {
 public:
  virtual ~DestinoFilasArchivo() = default;
  // One text per teacher in use, in teacher order, trimmed, "-" for none,
  // repeats included: each is appended as a DEP row unless the DEP index
  // holds it already; afterwards, when the table has no row at all, one row
  // "-" is appended. Called once per read, also with no teachers.
  virtual void Departamentos(std::span<const std::string> departamentos) = 0;
  // Every non-empty line of every free text in use, in slot order, repeats
  // included: each is appended as a TEXTO row unless the TEXTO index holds
  // it already. Called once per read, also with no texts.
  virtual void TextosCelda(std::span<const std::string> textos) = 0;
};

// The destination of the rows; null (the default) sends them nowhere. The
// caller keeps ownership; installed at start-up.
void FijaDestinoFilasArchivo(DestinoFilasArchivo* destino);
DestinoFilasArchivo* DestinoFilas();

// A file that a save writes together with the data file, both or neither:
// the timetable's settings file beside it.
struct ArchivoJunto {
  std::filesystem::path ruta;
  std::string bytes;
};
// Composes that file for the data file at destino, once the windows have
// put their values in the model; nullopt: the data file goes alone.
using ComponeJunto = std::function<std::optional<ArchivoJunto>(const std::filesystem::path& destino)>;

// Writes the model as a data file at ruta (a copy: autosave, snapshot, end of
// generation) or, with no path, at the open timetable (RutaArchivoActual),
// which then clears gSolucionModificada and gDatosModificados. A target named "anonimo.dat"
// asks first. Counts the free texts in use into gNumTextosLibres and clears
// the search's marks of the sessions. 1 written; 0 declined or failed: a
// failed write says that the file could not be saved, names it and gives the
// system's reason when there is one. The main window then refreshes the recent files and writes
// the timetable's settings file.
// Before it writes, the hook set by FijaAntesDeSalvar runs: the windows put
// what they hold typed and not yet stored into the model. With junto, the
// file it composes is written with the data file, as one: when either
// cannot be written, neither is, and the message names the one that failed.
int SalvarArchivoHorario(const char* ruta = nullptr, const ComponeJunto& junto = {});
// SalvarArchivoHorario(ruta) for a path as the system names it, which need
// have no CP1252 form: a copy, which leaves the flags as they are.
int SalvarArchivoHorarioEn(const std::filesystem::path& ruta, const ComponeJunto& junto = {});
// The hook every SalvarArchivoHorario runs first; an empty one (the
// default) runs nothing. Set by the main window.
void FijaAntesDeSalvar(std::function<void()> antes);
// The hook a save of the open timetable (not a copy) runs once written and
// its flags cleared; an empty one runs nothing. Set by the main window.
void FijaTrasSalvar(std::function<void()> tras);

// Reads the data file at ruta (which then becomes the open timetable) or at
// the open timetable into the model, replacing it only when the whole file is
// good. Sets gEtiquetaArchivo, gCarpetaDatos and the loaded, solution and
// modified flags. Every version from '2' on is read; those before 'H' hold
// no solution (gHaySolucion 0), which the legacy solution files give. 1
// read; 0 after its message. The main window reads the timetable's settings
// file before and refreshes its title, recent files and menus after.
int Leer(const char* ruta = nullptr);
// Leer for a path as the system names it, which need have no CP1252 form;
// it becomes the open timetable through FijaArchivoActual.
int LeerDe(const std::filesystem::path& ruta);

// Reads and checks the whole data file at ruta as Leer would, without
// changing the model, its name or its flags: 1 when Leer would take it; 0
// after the message Leer would show.
int CompruebaArchivoHorario(const char* ruta);

// The save question, "Archivo actual (%s) ha sido modificado. ¿Salvar?",
// with the open timetable's name as the planner typed it.
platform::Answer PreguntaArchivoModificado(platform::Buttons botones);

// When the data have unsaved changes, asks whether to save them first.
// true: the command goes on (saved, or not wanted); false: the user
// cancelled, or the save he asked for did not happen.
bool PreguntaSalvarArchivo();

// ---- for the readers of the legacy files ----

enum class FalloLectura;
// The message of a read that failed, as Leer shows it.
void AvisaFalloLectura(FalloLectura fallo);
// "Imposible abrir archivo." as Leer shows it.
void AvisaImposibleAbrir();
// A write of destino that failed, as SalvarArchivoHorario reports it: the
// file could not be saved, its name, and the reason of error when it has one.
void AvisaNoSalvado(const std::filesystem::path& destino, const std::error_code& error);
// The reason of a failed write as the planner reads it (UTF-8): the
// program's own sentence for the usual ones, else the system's text.
std::string MotivoNoSalvado(const std::error_code& error);
// The whole file at ruta, found without regard to case; nullopt when it
// cannot be read.
std::optional<std::string> LeeArchivoEntero(const std::string& ruta);
