// The file commands of the main window: a new timetable, open, save, save
// as, the recent files and the legacy solution files of old timetables.
//
// Guarantees: a command that replaces the open timetable first asks to save
// unsaved changes; Cancel, or a save that did not happen, ends it. Opening
// changes nothing (windows, working tables, gArchivoActual, flags) until the
// chosen file has been read whole: a cancelled dialog, a name without
// ".DAT" or a file that cannot be read leave the open timetable, its name
// and its windows as they were, so a later save never writes over the
// refused file. A save as that fails keeps the previous name and data
// folder; the legacy comment file (".POM") follows the timetable to its new
// name only when the timetable was written and the name changed, and is
// deleted by nothing. The program's INI file keeps the folder of the last
// timetable opened or saved under a new name; the current directory becomes
// the folder of every file chosen in a dialog. Messages go through
// platform::ui().
// A chosen file keeps the name the system gives it from the dialog to the
// read and the write, whatever its characters, and is shown so in the
// questions, the dialogs, the title and the recent files (which keep a name
// with no CP1252 form in a form of their own, historia.h). Only texts stored
// as CP1252 alone take its CP1252 form: the data folder leaves out a folder
// that has none, and a legacy solution file, whose name is such a text, is
// refused with a message before it is read.
// Expects: the main window (MainForm) exists; GUI thread only. Paths kept as
// text are CP1252 full paths.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>

class QWidget;

// The file a new timetable is given until it is saved under a name.
inline constexpr char kArchivoAnonimo[] = "anonimo.dat";
// The general-parameters dialog's results: accepted, or asked to be shown
// again (TFormParaGen's kAceptado and kOtraVez; the dialog sits above the
// shell, which opens it through its hook).
inline constexpr int kParaGenAceptado = 1;
inline constexpr int kParaGenOtraVez = 3;
struct ContenidoHorario;
struct Ganchos;

// What a file dialog is asked for.
struct PeticionArchivo {
  enum class Modo { Abrir, Salvar };
  Modo modo = Modo::Abrir;
  QString carpeta;    // where the dialog starts
  QString filtro;     // Qt's form: "Description (*.dat)"
  QString archivo;    // the name proposed when saving
  QString extension;  // added to a name typed without one when saving
  QString titulo;     // the dialog's caption; empty: the system's
};

// Shows a file dialog; the chosen path, or empty when cancelled.
using ElegirArchivo = std::function<QString(QWidget* dueno, const PeticionArchivo& peticion)>;

// Replaces the Qt file dialogs (tests answer without showing anything); an
// empty function brings them back.
void FijaElegirArchivo(ElegirArchivo elegir);

// The file chosen through the installed chooser, else a Qt file dialog;
// empty when cancelled. Changes no folder.
QString EligeArchivo(QWidget* dueno, const PeticionArchivo& peticion);

// The filter with its patterns ("(*.dat)", the last brackets) matching
// names in any case: "*.[dD][aA][tT]". The file dialogs show files named as
// they were on a system that did not tell the case apart.
QString FiltroSinMayusculas(const QString& filtro);

namespace comandos_archivo {

// Fills the file commands' hooks: new, open, save, save as, the recent
// files and the save of the open timetable.
void Instala(Ganchos& ganchos);

void FileNew();
void FileOpen();
void MSalvarDatosClick();
void MSalvarDatosComoClick();
// The recent file shown by item 0..4 of either "Historia" menu.
void MHistClick(int elemento);
// Asks for the legacy solution file of a timetable older than 'H' and opens
// a solution frame on it.
void MAbrirSolClick();

// Reads the timetable at ruta as the open command does; only once it has
// been read whole are the windows closed, the working tables re-created and
// its settings file read. false: nothing has changed (the reader has shown
// why).
bool AbreArchivo(const std::filesystem::path& ruta);
// Installs a timetable built in memory as AbreArchivo installs one read:
// the windows are closed and the working tables re-created after the model
// holds it. The name, flags and settings are the caller's.
void AbreContenido(ContenidoHorario& contenido);
// Puts back a state of the open timetable (an undo or a redo): installed as
// AbreContenido does, keeping the file's name, tag, flags and settings.
void RestauraContenido(ContenidoHorario& contenido);
// A timetable named from outside the program (its command line, a double
// click in the file manager): refused with the open command's notice unless
// it is a data file, else read and shown as the open command does. false:
// nothing has changed.
bool AbreDeFuera(const std::filesystem::path& ruta);
// The frames of a timetable just installed: the data frame first, then a
// solution frame (an old timetable asks for its solution file).
void MuestraHorarioLeido();

// Writes the timetable (ruta null: the open file, with its settings file
// beside it, both or neither) and then refreshes the recent files; after a
// copy at ruta, writes the open timetable's settings file. 1 written.
int SalvarHorario(const char* ruta);

// Adds the open file to the recent files when it qualifies, shows the list
// in both "Historia" menus of ventana and sets the data folder.
void ActualizarHistoria(QWidget& ventana);

}  // namespace comandos_archivo
