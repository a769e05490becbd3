// The settings files: the global one of the program folder and the one
// beside each timetable.
//
// A settings file keeps what is not timetable data: the six timetable
// layouts with their fonts, the autosave name and interval, the structure,
// the data folder, the printed title words, the language, the day names,
// the hour tables, the grid font, some window sizes, the generation weights
// and, in the global file only, the recent files. Both are little-endian
// records of fixed size, read and written field by field.
// Guarantees: a file is read and checked whole before anything changes; a
// missing file changes nothing (in mode 1 the defaults stay in force); a
// damaged one (foreign tag, other size, a text without its end, a structure
// beyond the engine's capacities, a language that is no plain name) or one
// that exists but cannot be read changes nothing but what mode 1 resets to
// its defaults, is reported once through platform::ui() and is left on disk
// as it is: no save writes over it until a later read takes it. The autosave interval and the
// values of the layouts are brought into range instead. A timetable's file never
// takes the data folder, the language, the recent files or the sizes of the
// main window's panels, which the global file keeps from one exit to the
// next start: gAnchoPanelInfo, and as the solution panel's height the one
// the user chose (gAltoPanelSolUsuario), which reading the global file gives
// to gAltoPanelSol too. Writing goes
// through a temporary file renamed over the target, so the target is either
// the new settings or untouched; a failed write is reported. A path that
// does not fit its stored field is stored empty, never cut.
// Expects: texts are CP1252; gCarpetaPrograma and gArchivoActual are full
// Linux paths; files are looked up without regard to case.
// Never: touches a window. The main window sizes its panels and shows the
// synchronisation switch after reading, and sets gSincro from that switch
// before writing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/claves.h"
#include "engine/nombresdias.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/config/formato_impresion.h"

inline constexpr char kEtiquetaConfig[] = "PALVEX-VR.00E";
inline constexpr std::size_t kTamConfigHorario = 30466;  // beside a timetable
inline constexpr std::size_t kTamConfigGlobal = 32026;   // with the recent files
inline constexpr std::size_t kTamConfigMaximo = std::max(kTamConfigHorario, kTamConfigGlobal);
inline constexpr char kNombreConfigGlobal[] = "VELMARIN.CFG";
inline constexpr char kExtensionConfig[] = ".CFG";

// Modes of LeerConfiguracion and SalvarConfiguracion.
enum ModoConfig : int { kConfigDefectos = 0, kConfigGlobal = 1, kConfigHorario = 2 };

inline constexpr std::size_t kLongNombreRespaldo = 256;
inline constexpr std::size_t kLongCarpetaGuardada = 81;  // the data folder as a file stores it
inline constexpr std::size_t kLongTituloImpreso = 21;
inline constexpr std::size_t kLongPlantilla = 41;
inline constexpr std::size_t kLongTextoDiaHora = 21;
inline constexpr int kRanurasHistoria = 6;
inline constexpr std::size_t kLongHistoriaGuardada = 260;  // a recent file as a file stores it
inline constexpr double kMinIntervaloRespaldo = 1;
inline constexpr double kMaxIntervaloRespaldo = 100000;

// Autosave: the base name of the copies and the minutes between them.
extern char gNombreRespaldo[kLongNombreRespaldo];
extern double gIntervaloRespaldo;
// The words printed before the names on the timetables.
extern char gTituloHorario[kLongTituloImpreso];
extern char gTituloProfesor[kLongTituloImpreso];
extern char gTituloGrupo[kLongTituloImpreso];
extern char gTituloAula[kLongTituloImpreso];
// The name of the curriculum template in use.
extern char gPlantillaActual[kLongPlantilla];
// The text of each day and hour, per time frame.
extern char gTextosDiaHora[gCapasOcupacion][kDiasSemana][kFilasHoras][kLongTextoDiaHora];
// The font of the data and solution grids.
extern Fuente gFuente;
// Window sizes the main window applies and remembers.
extern int gAnchoPanelInfo;
extern int gAltoPanelSol;
extern int gAltoPanelSolUsuario;
extern int gPosSplitNomAsgPl;
extern int gPosSplitCursosPl;
// "Sincronizar": the views follow each other.
extern std::uint8_t gSincro;
// The recent files, most recent first; empty slots are "".
extern char gHistoria[kRanurasHistoria][kLongRuta];

// The settings file of a mode: the global one in gCarpetaPrograma, or the
// one beside gArchivoActual (its name with the extension ".CFG"); empty when
// there is no timetable.
std::string RutaConfiguracion(int modo);
// The same file as the system names it: beside RutaArchivoActual() in mode
// 2, so that a timetable whose name has no CP1252 form keeps its own.
std::filesystem::path ArchivoConfiguracion(int modo);

// The title words, day names, hour tables and day-and-hour texts of a new
// timetable.
void TextosHorarioPorDefecto();

// What a timetable opened without settings of its own shows: the texts and
// hour tables of a new timetable, and every layout over the whole day of the
// structure in force. Nothing of the timetable open before stays.
void ConfiguracionDeHorarioNuevo();

// Whether the hour table holds no clock times of this timetable: every row
// the grids show (each step of the day, in each time frame the week uses)
// still has the start and length a new timetable starts with (00:00, 00:30,
// 01:00…), as after reading a timetable without its settings file. Nobody
// typed such times, so what shows clock times must not take them for real.
bool TablaHorasPorDefecto();

// 0: the defaults only. 1: the defaults, then the global file. 2: the file
// of the open timetable, over what is in force. See the top of this file for
// what a missing or damaged file does.
void LeerConfiguracion(int modo);

// 1: the global file; 2: the file of the open timetable. False when nothing
// was written: after a message, unless there is no timetable in mode 2 or
// the file was refused at its last read, which said so then.
bool SalvarConfiguracion(int modo);
// The timetable's settings (as mode 2 writes them) into the file given, a
// copy beside a copy of the data file; the open timetable's own settings
// file is not touched. False after a message when nothing was written.
bool SalvarConfiguracionEn(const std::filesystem::path& archivo);
// The timetable's settings (as mode 2 writes them) as the file beside the
// data file destino, for a save that writes both as one
// (archivo_horario.h). nullopt when that file was refused at its last read,
// which said so then: the data file then goes alone and it stays as it is.
std::optional<ArchivoJunto> ConfiguracionJunto(const std::filesystem::path& destino);
