// The legacy solution files of timetables of versions before 'H': the
// sessions with their slots (".R01" and the like) and, beside them, the free
// texts (".T01"). This system reads them and never writes them; the next
// save keeps the solution in the data file.
//
// Guarantees: the solution file and its free-text file are read and checked
// whole before anything changes: every count against its capacity, every
// record against the bytes left, every session's time frame, its position
// and length inside its day, and its ring links. A file that fails gives one
// message and leaves the model, its session list and gEtiquetaArchivo as
// they were. Only then are the lines' keys resolved (AsignaClav, whose own
// failure is reported by it), the sessions matched to the lines and
// entities by their key texts, the session list emptied and refilled, and
// the sessions placed as a data file's are: a room with no layer left
// unplaces the ring that arrives.
// Expects: a timetable loaded into the model (the data file read before);
// gNombreArchivo set by the window title. Messages go through platform::ui()
// with the caption gTituloAtencion.
#pragma once

#include "shell/archivos/estado_archivo.h"

// The legacy solution file chosen last, upper-cased.
extern char gArchivoSolucion[kLongRuta];

// What the open command checks of the chosen file before reading it: the
// path, upper-cased, goes to gArchivoSolucion; its base name must be the
// timetable's and its extension must begin with 'R' (a message otherwise).
// Then LeerSolucionAntigua. 1 read; 0 refused or failed, after its message.
// The main window closes the solution frames and asks for the file before,
// and opens a solution frame after a 1.
int AbreSolucionAntigua(const char* elegida);

// Reads the solution file at ruta (gArchivoSolucion when null) and, when it
// exists, its free-text file: the first letter of the extension becomes
// 'L' for an 'S' and 'T' for any other. Sets gEtiquetaArchivo to the tag of
// the last of the two read, gHaySolucion, and clears gSesionesAlDia and
// gSolucionModificada. 1 read; 0 after its message.
int LeerSolucionAntigua(const char* ruta = nullptr);
