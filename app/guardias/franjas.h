// The one place where the two halves of the daily cover meet on time: the
// proposals count periods from 1 as the grid shows them (an hour, or a half
// hour in half-hour mode), the history counts rows of the day in half-slots
// from 0 (hour h, from 0, is row 2h). `paso` is the half-slots a period
// spans: 2 in whole-hour mode, 1 in half-hour mode (the engine's Paso()).
// Pure arithmetic; never touches the model.
#pragma once

#include <vector>

namespace cobertura {

// The row a period starts at.
int FranjaDePeriodo(int periodo, int paso);
// The period a row falls in.
int PeriodoDeFranja(int franja, int paso);
// The half-slots a length in periods spans.
int MediasDePeriodos(int periodos, int paso);
// Every row the periods span, ascending and once each.
std::vector<int> FranjasDePeriodos(const std::vector<int>& periodos, int paso);
// The periods the rows fall in, ascending and once each.
std::vector<int> PeriodosDeFranjas(const std::vector<int>& franjas, int paso);

}  // namespace cobertura
