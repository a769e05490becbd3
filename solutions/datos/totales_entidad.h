// What the information pages and the summary line tell of one teacher,
// group or room of the current solution, without a screen: the totals of
// its timetable, its free hours, and the rows of the teacher information
// and availability tables.
//
// Guarantees: all counts are in half-slots; an entity slot not in use, or an
// index outside its array's count, has every total 0. An hour is free only
// when no occupancy layer holds a session at that time: with two time frames
// a session of the other frame takes the hours of this one it overlaps in
// clock time. A teacher's daily load counts every session of the day once,
// in either time frame. Texts are CP1252, cut to their table fields.
// Expects: an allocated engine model whose occupancy matches the sessions.
// Never: changes the model. GUI thread only.
#pragma once

#include <array>
#include <string>

#include "engine/registros.h"

// The totals of one entity, in half-slots.
struct TTotalesEntidad {
  int permanencia = 0;  // first to last occupied half-slot of every band, summed
  int huecos = 0;       // the free half-slots inside those spans
  int sinColocar = 0;   // class load not placed, never below 0
  int colocadas = 0;    // occupied half-slots over every layer
};

// array: gGrupos, gProfes or gAulas. A band of a day runs from the day's
// start, or a break hour c (split before half-slot 2c), to the next break or
// the day's end.
TTotalesEntidad TotalesEntidad(const TEntidad* array, int indice);

// Whether the entity is free in hour hora (from 0) of day dia, as time frame
// 0 counts its hours.
bool HoraLibre(const TEntidad* array, int indice, int dia, int hora);

// The largest and smallest load of a day of the week (days without sessions
// count 0), in half-slots; sessions of type 'G' add nothing.
struct TCargasDia {
  int mayor = 0;
  int menor = 0;
};
TCargasDia CargasDiaProfesor(int profe);

inline constexpr int kAnchoNombreInfo = 80;
inline constexpr int kAnchoMaxMin = 10;

// A row of the teacher information table.
struct TFilaInfoProf {
  int NUM = 0;  // index + 1
  std::string PROF, NOMPROF;
  double PUESTAS = 0, SINPONER = 0, HUECOS = 0, PERMANEN = 0;
  int HDISPEXT = 0;  // whole hours of the week outside the permanence
  std::string MAXMIN;  // "Si" or "No" for the daily maximum, " / ", then for the minimum
};
TFilaInfoProf FilaInfoProf(int profe);

// A row of the teacher or room availability table: "D" in each free hour.
inline constexpr int kDiasDisp = 7;
inline constexpr int kHorasDisp = 20;
struct TFilaDisp {
  int NUM = 0;
  std::string ABREV, NOMBRE;
  std::array<std::array<bool, kHorasDisp>, kDiasDisp> libre{};
};
TFilaDisp FilaDisp(const TEntidad* array, int indice);
// "L1" .. "D20": the field of day dia (from 0) and hora (from 1).
std::string CampoDiaHora(int dia, int hora);
