// A protocol of the search library (generation/protocolo.h) in several
// searches at once (generation/paralelo.h), as palvex-generar runs it and
// the benchmarks time it.
//
// ProtocoloEnBusquedas forks `busquedas` searches (0: one per core) from
// the timetable in the model. Search i runs corre with the caller's
// protocol options, the seed opciones.semilla + i and the runner's stop
// request (BusquedaParadaPedida) as its stop; the runner's time limit is
// opciones.limiteSegundos, the protocol's own. The result taken comes back
// as the timetable file's bytes (resultado.h) and is installed in the model.
// A single search (busquedas 1) runs in this process instead, on one
// evaluation thread as a child would, and leaves its timetable in the model:
// the same timetable, byte for byte, that its child would have sent; it keeps
// the protocol's own time limit, and one that throws is left out as a child
// that sent nothing.
//
// Guarantees what paralelo.h guarantees: the first complete result wins,
// else the most complete; a search left out is listed with why; the model
// changes only by the result installed. With several searches corre runs in
// the children only.
// Expects: what paralelo.h and protocolo.h expect of the model; no
// progress of its own is shown (corre shows what it wants, on stderr).
#pragma once

#include <functional>

#include "app/generar/resultado.h"
#include "generation/paralelo.h"
#include "generation/protocolo.h"

struct ProtocoloEnBusquedasHecho {
  ResultadoBusquedas busquedas;
  FinDeBusqueda fin;    // of the result taken, when there is one
  double segundos = 0;  // wall time until the result was taken
};

// In a search's child: one protocol with these options.
using CorreProtocolo = std::function<ResultadoProtocolo(const OpcionesProtocolo&)>;

// esperaATodas: every search runs to its end and the best result is taken
// (paralelo.h), so that the seeds alone decide which.
ProtocoloEnBusquedasHecho ProtocoloEnBusquedas(int busquedas, const OpcionesProtocolo& opciones,
                                               const CorreProtocolo& corre, bool esperaATodas = false);
