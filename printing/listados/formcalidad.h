#pragma once
// The quality of the timetable on paper ("Calidad del horario"): the
// week's figures of the whole timetable on the first page, then one row per
// teacher with a placed session (its gaps, its days with one lesson, its
// lessons in the last period) and a row of totals. When some wish on the
// shape of the week is in force (engine/preferencias.h), its figures join
// the summary and each row tells the hours above the teacher's weekly wish
// and its days above its daily one.
//
// Guarantees: every figure is the one the measure gives
// (engine/calidad_horario.h), never counted again here; the teachers come in
// index order, named by their abbreviation and name as the model holds them
// when the form is made. Columns that do not fit go on further horizontal
// pages that repeat the teacher.
// Expects: the GUI thread; the engine model with its session list, unchanged
// while the form lives.
#include <vector>

#include "engine/calidad_horario.h"
#include "printing/listados/informe_lista.h"

class QWidget;

class TFormCalidad : public TInformeLista {
 public:
  // FormCreate: the paper step (owned by `owner`), header and rows of the
  // figures given.
  TFormCalidad(QWidget* owner, const CalidadHorario& calidad);

 private:
  void Resumen(const QFont& fuente, double alto);
  void BandaDetalleBeforePrint();

  const CalidadHorario calidad_;
  int fila_ = -1;  // the row counter, from 0; the last row is the totals
  std::vector<report::Label*> celdas_;
};

extern TFormCalidad* FormCalidad;
