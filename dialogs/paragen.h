// The general parameters of the timetable as one value, and the rules that
// check and store them.
//
// The parameters dialog edits a ParametrosGenerales and a TablasHorario,
// copies taken from the model when it opens; nothing reaches the model until
// every check has passed, and then everything at once (Guarda). A refused
// check or a cancelled dialog leaves the model as it was.
// Guarantees: the checks change nothing in the model (the time-frame check
// borrows the globals it reads and gives them back); Guarda reads no record
// past its array. Qt-free; texts are CP1252.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "shell/config/configuracion.h"

struct ParametrosGenerales {
  int dias = kDiasPorDefecto;
  int horas = kHorasDiaPorDefecto;
  std::array<int, kNumCortes> cortes{};
  int maxHoras = 0, minHoras = 0;
  int mediasHoras = 0, vistaPrGrAs = 0, profIndet = 0, aulaIndet = 0, aulasAlter = 0, conexFlex = 0,
      macrosPref = 0, dosMarcos = 0, noNuevos = 0;

  // The values in force in the model.
  static ParametrosGenerales DelModelo();
};

// The hour tables and the day-and-hour texts of both time frames.
struct TablasHorario {
  TFilaHoras horas[gCapasOcupacion][kFilasHoras];
  char textos[gCapasOcupacion][kDiasSemana][kFilasHoras][kLongTextoDiaHora];

  static TablasHorario DelModelo();
  void AlModelo() const;
};

// What is wrong with the cuts for a day of `horas` hours.
enum class FalloCortes {
  Ninguno,
  NoAcumulados,  // a cut after an empty one
  Desordenados,  // a cut not after the one before it
  FueraDelDia,   // a cut at or beyond the end of the day
};
FalloCortes CompruebaCortes(const std::array<int, kNumCortes>& cortes, int horas);

// The rows the time-frame check writes for these parameters and tables
// (heading first), or none when it finds no error. The model's hour tables,
// frames and errors list are as they were afterwards.
std::vector<std::string> ErroresMarcos(const ParametrosGenerales& p, const TablasHorario& t);

// Whether a placed session falls outside a week of dias x horas.
bool HaySesionesFuera(int dias, int horas);

// The options the data need switched on whatever the boxes say: two or more
// rooms on a line (alternative rooms, indeterminate room), a '*' teacher or
// room, a flexible connection, a condition text anywhere. Recomputes every
// line's resolved room on the way.
void FuerzaOpciones(ParametrosGenerales& p);

// Stores everything: the options and cuts, the tables, and a new shape of the
// week with the sessions that fall outside it unplaced, every per-slot grid
// re-laid and the six layouts showing the whole day. Then rebuilds the bands
// of the day, empties the errors list, resolves the keys and runs the
// time-frame check.
void Guarda(const ParametrosGenerales& p, const TablasHorario& t);
