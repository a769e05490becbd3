// The cover history's bar chart: for each teacher, the periods covered this
// term beside the guard periods scheduled so far, as horizontal bars so
// that a staff of forty or more reads down the page.
//
// Guarantees: one category per row given, the first at the top; two bar
// sets, kSerieCubiertas and kSerieGuardias, whose values are the rows'
// cubiertasTrimestre and guardiasTrimestre; a value axis from 0; replaces
// whatever the chart held. GUI thread.
#pragma once

#include <vector>

#include "app/guardias/tabla_curso.h"

class QChart;

namespace guardias_curso {

// The bar sets' object names, by which tests find them.
inline constexpr char kSerieCubiertas[] = "SerieCubiertas";
inline constexpr char kSerieGuardias[] = "SerieGuardias";

void LlenaGraficoHistorial(QChart& grafico, const std::vector<cobertura::FilaCurso>& filas, int trimestre);

// The height the chart needs to give each teacher room for its two bars.
int AltoGraficoHistorial(int profesores);

}  // namespace guardias_curso
