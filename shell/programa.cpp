/*
 * Storage for two fixed-size, writable global strings, initialised before main runs.
 */
#include "shell/programa.h"

char gCarpetaPrograma[kLongRuta] = "";
char gIdioma[kLongIdioma] = "Castellano";
