// What the two language dialogs share: the calls they make on the main
// window and the texts they read again after a change.
#pragma once

#include <functional>

#include "shell/archivos/idioma.h"

// The main window fills these when it opens a dialog; the dialogs live
// below its unit and reach it only through them. An unset call is skipped.
struct AccionesIdioma {
  // Translates the main window and the open frames (the data frame with its
  // grid titles, the current solution frame with its list titles when there
  // is a solution) into the current language, and titles the main window.
  std::function<void()> TraducirVentanas;
  // Writes a settings file: 1 the global one with the language, 2 the open
  // timetable's.
  std::function<void(int modo)> SalvarConfiguracion;
  // Applies the grid font and texts to the open frames.
  std::function<void()> AplicarFuente;
};

// The four words printed on the timetables, in the order gTituloHorario,
// gTituloProfesor, gTituloGrupo, gTituloAula.
inline constexpr int kNumTitulosImpresos = 4;
extern const TextoIdioma kTextosTitulosImpresos[kNumTitulosImpresos];
// The buffer of printed word i (kLongTituloImpreso bytes).
char* TituloImpreso(int i);
// The printed words from the language file.
void LeeTitulosImpresos();
// After a change of language or of its texts: the message captions, the day
// names and the printed words, read again.
void RecargaTextosIdioma();
