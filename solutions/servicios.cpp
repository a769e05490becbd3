/*
 * Defines the one shared service table, whose functions all start empty.
 */
#include "solutions/servicios.h"

ServiciosSoluc gServiciosSoluc;
