// Regeneration: the session list rebuilt after the data changed, keeping as
// much of the timetable as still fits.
//
// Regenera orders the lines and builds the session list afresh (numerar.h,
// apila.h), then carries every old ring that has a counterpart in the new list
// back to its old slots with its choices and marks, removes the rings that the
// changes made clash, and warns when placed sessions were lost.
// Guarantees: when the ordering or the session list fails, the old session
// list, its occupancy and the allocation rows' used-group counters are put
// back exactly as they were; every index read from the data (ring links,
// entities, connection cells, layers) is checked against its array before
// use; all scratch memory is taken once per call, before anything changes,
// and freed on return. Progress goes to the status bar and the progress
// meter; the message queue is not pumped.
// Expects: an allocated engine model whose tables have been copied to memory;
// the line ordering's generator tables installed as for generation.
#pragma once

#include <cstdint>

#include "engine/estado_documento.h"
#include "engine/registros.h"

// gSesionesAlDia, the session list matches the data, is part of the document
// state (estado_documento.h): made stale by data changes and every read of a
// timetable, up to date again after Regenera.
// The version letter of the timetable file the data came from. Files before
// kVersionSegmentos kept a session as one record of its full length.
extern char gVersionArchivo;
inline constexpr char kVersionSegmentos = 'E';
inline constexpr char kVersionRegenerada = 'K';
// The session being placed by hand (-1: none).
extern int gSesionPoner;
// Called after every rebuild of the session list, so that the lists of
// session indices kept above the engine (the permutation marks) forget
// them: the indices now name other sessions. Unset: nothing is called.
extern void (*gAlRehacerSesiones)();
// "Reorganizar automáticamente": a solution frame regenerates when it gains
// activation while the session list is out of date.
extern std::uint8_t gReorganizarAutomat;

// 1 when the session list was rebuilt (also when sessions were dropped); 0
// when memory ran out, or the ordering or the session list failed (each has
// shown or written its own report, and the old list is back in place).
int Regenera();

// ---- Matching an old ring with a new one ----

// Scores of a new session n against an old session o: 0 no match; for real
// sessions 1 (subject) + 2 (group) + 4 (teacher) + 8 (room).
inline constexpr int kCoincidenciaTotal = 15;
int ComparaSesionRegenera(const TSesion& n, const TSesion& o);
int ComparaSesionLegado(const TSesion& n, const TSesion& o);
int ComparaSesionDisgregada(const TSesion& n, const TSesion& o);

// The most members a matched ring may have.
inline constexpr int kMaxMiembrosRegenera = 1000;

// One new member and the old member it takes its placement from.
struct ParejaRegenera {
  int nueva;
  int vieja;
};

// The old session list as it was before the rebuild, and the new sessions
// sorted by subject (then index) so the strict pass need not scan them all;
// porAsignatura may be null, which scans.
struct ListaVieja {
  const TSesion* sesiones = nullptr;
  int ultima = -1;
  char version = kVersionRegenerada;
  const int* porAsignatura = nullptr;
  int numPorAsignatura = 0;
};

// A found ring: the lowest score of its pairs (0: none found) and its pairs,
// one per new member.
struct AnilloHallado {
  int puntuacion = 0;
  int miembros = 0;
  ParejaRegenera parejas[kMaxMiembrosRegenera];
};

// Finds in the new list (gSesiones, 0..gUltimaSesion) the ring for the old
// ring of `longitud` members from `primera`; pasada 1 takes full agreement
// only, pasada 2 any. Dispatches to the split and the legacy matchers.
void BuscaAnilloNuevo(const ListaVieja& viejas, int primera, int longitud, int pasada,
                      AnilloHallado& hallado);
void BuscaAnilloNuevoLegado(const ListaVieja& viejas, int primera, int longitud, int pasada,
                            AnilloHallado& hallado);
void BuscaAnilloDisgregado(const ListaVieja& viejas, int primera, int longitud, int pasada,
                           AnilloHallado& hallado);
