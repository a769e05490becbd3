/*
 * Measures the timetable, builds the quality form from the figures and hands it to the preview
 * protocol.
 */
#include "printing/orden/imprimir_calidad.h"

#include "engine/calidad_horario.h"
#include "printing/listados/formcalidad.h"
#include "printing/orden/protocolo_informe.h"
#include "shell/mainform.h"

void ImprimirCalidadHorario() {
  TFormCalidad form(MainForm, MideCalidadHorario());
  const EnGlobal global(FormCalidad, form);
  Previsualiza(form);
}
