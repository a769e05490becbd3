/*
 * Converts between periods counted from 1 and half-slot rows counted from 0, one value or a whole
 * list at a time.
 */
#include "app/guardias/franjas.h"

#include <algorithm>

namespace cobertura {

namespace {

// unique drops only neighbouring repeats, hence the sort first.
std::vector<int> Ordenadas(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

}  // namespace

int FranjaDePeriodo(int periodo, int paso) { return (periodo - 1) * paso; }

// The division rounds down, so with paso 2 rows 4 and 5 both give period 3.
int PeriodoDeFranja(int franja, int paso) { return franja / paso + 1; }

int MediasDePeriodos(int periodos, int paso) { return periodos * paso; }

std::vector<int> FranjasDePeriodos(const std::vector<int>& periodos, int paso) {
  std::vector<int> franjas;
  for (const int p : periodos)
    for (int media = 0; media < paso; ++media) franjas.push_back(FranjaDePeriodo(p, paso) + media);
  return Ordenadas(std::move(franjas));
}

std::vector<int> PeriodosDeFranjas(const std::vector<int>& franjas, int paso) {
  std::vector<int> periodos;
  for (const int f : franjas) periodos.push_back(PeriodoDeFranja(f, paso));
  return Ordenadas(std::move(periodos));
}

}  // namespace cobertura
