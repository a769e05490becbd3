/*
 * Defines the open timetable's global state, starting with no timetable loaded.
 */
#include "shell/estado_archivo.h"

char gArchivoActual[kLongRuta] = "";
char gNombreArchivo[kLongNombreArchivo] = "";
char gCarpetaDatos[kLongRuta] = "";

char gEtiquetaArchivo[kLongEtiquetaArchivo] = "PALVEX-VR.00E";

std::uint8_t gHorarioCargado = 0;
