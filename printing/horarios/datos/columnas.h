// The columns of the all-entities timetable report and how they are split
// into horizontal pages, and which rows the report prints.
//
// A column is one shown period of one day in one time frame. Its place
// follows the clock: a whole hour is one cell width wide, days follow each
// other with a gap of ten minutes, and a gap of an hour or more inside a day
// is shortened by its whole hours. The pages take the columns in order, each
// page as many as fit whole in the usable width.
// Guarantees: every column index is checked against the columns in use
// (the day count times the shown half-slots) before it is read; the shown
// hours are clamped to the day (first 1..last, last 1..gHorasDia) in the
// layout itself; paging always advances (a column wider than the usable width
// is placed alone on its page) and never makes more than kMaxPaginasInforme
// pages.
// Reads the engine's hour tables and day settings; never includes a GUI
// toolkit.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "shell/config/formato_impresion.h"

inline constexpr int kMaxColumnasInforme = kDiasSemana * kFilasHoras;
inline constexpr int kMaxPaginasInforme = 100;
inline constexpr int kSinColumna = -1;

inline constexpr int kMinutosHora = 60;

// Report pixels are whole: every conversion truncates toward zero.
inline int Trunca(double v) { return static_cast<int>(v); }

// The half-slots of a day a timetable report shows, and its frames.
struct TFranjasInforme {
  int numMarcos = 1;      // frames in use: 1 or 2
  int primeraFranja = 0;  // first shown half-slot of a day
  int ultimaFranja = 0;   // last shown half-slot of a day
  int paso = 2;           // 1 in half-hour mode
};

// The frames in use and the shown half-slots of a layout, whose shown hours
// are clamped to the day first.
TFranjasInforme FranjasInforme(TFormatoHorario& formato);

struct TColumnasInforme : TFranjasInforme {
  int numColumnas = 0;    // gNumDias x shown half-slots
  // [frame][column]: left edge from the first shown period, and width, in
  // report pixels; kSinColumna where the column does not exist.
  std::array<std::array<int, kMaxColumnasInforme>, gCapasOcupacion> x{}, ancho{};

  int Columna(int dia, int franja) const { return dia * (ultimaFranja - primeraFranja + 1) + (franja - primeraFranja); }
  bool Existe(int marco, int columna) const;
  // Positions of the report's columns in order: every shown half-slot of
  // every day.
  template <class F>
  void ParaCada(F visita) const;
};

// Lays the columns out for a cell W pixels wide (an hour of clock time is W
// pixels, 2W in half-hour mode). Clamps the layout's shown hours.
TColumnasInforme DisponerColumnas(TFormatoHorario& formato, double anchoCelda);

// One horizontal page: the x where it starts and, per frame, the first and
// last column it holds (kSinColumna: none of that frame).
struct TPaginaColumnas {
  int inicio = 0;
  std::array<int, gCapasOcupacion> desde{kSinColumna, kSinColumna};
  std::array<int, gCapasOcupacion> hasta{kSinColumna, kSinColumna};
  bool Contiene(int marco, int columna) const {
    return desde[marco] != kSinColumna && columna >= desde[marco] && columna <= hasta[marco];
  }
};

// The horizontal pages for a usable width (page width less the names
// column); none when there is no column or the usable width is not positive.
std::vector<TPaginaColumnas> PaginarColumnas(const TColumnasInforme& columnas, int anchoUtil);

// The rows the report prints: a range of rows counted from 1 on each page,
// else a list of abbreviations, else (teachers) a department.
struct TFiltroFilas {
  int desde = 0, hasta = 0;
  std::string abreviaturas;  // as typed: "A,B"
  std::string departamento;  // teachers only
};

// Whether the row-th row (from 1) of the page prints entity e.
bool FilaImprimible(const TFiltroFilas& filtro, int fila, const TEntidad& e, bool profesores);

template <class F>
void TColumnasInforme::ParaCada(F visita) const {
  for (int d = 0; d < gNumDias; ++d)
    for (int h = primeraFranja; h <= ultimaFranja; h += paso)
      for (int f = 0; f < numMarcos; ++f) visita(f, d, h, Columna(d, h));
}
