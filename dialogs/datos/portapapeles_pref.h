#pragma once
// The preferences window's clipboard without a screen: a whole condition
// grid with its macro taken from the panel being edited ("Cortar",
// "Copiar") and written into that panel ("Pegar") or into any number of
// teachers, groups or rooms ("Pegar en"). What is held lives in
// TDatosPref::CuadroCopiado / MacroCopiada and survives reloading the
// window; gEstadoCopiaPref says whether anything is held.
//
// Guarantees: what is written into a record gets that record's kind of
// clean-up, whatever kind it was taken from: "Alt" only reaches lines, room
// digit items only rooms, and a room grid's digits 1..9 become '.' in any
// other grid. Only the used cells of a grid are written. A panel showing a
// record that "Pegar en" wrote is reloaded, so a later cell edit never
// writes the old grid back.
// Expects: an allocated model. Texts are CP1252.

#include <string>
#include <vector>

#include "dialogs/datos/preferencias.h"

// 0 nothing held, 1 something held.
extern int gEstadoCopiaPref;

// "Copiar": the active panel's grid and macro into the clipboard. False
// with no active panel.
bool CopiaPref(TDatosPref& d);
// "Cortar": as CopiaPref, then the panel's grid and macro cleared in the
// panel and its record. False when the record is gone (the caller reloads)
// or no panel is active.
bool CortaPref(TDatosPref& d);
// "Pegar": what is held into the active panel and its record. False as
// CortaPref.
bool PegaPref(TDatosPref& d);
// "Pegar en": what is held into the records of kind `letra` (teacher, group
// or room) named by `abrevs`, in that order. Names matching no record are
// skipped. Returns how many records were written.
int PegaEnPref(TDatosPref& d, char letra, const std::vector<std::string>& abrevs);

// The button bar's states while the panel `letra` is entered (0: none).
struct BotonesPref {
  bool cortar = false, copiar = false, pegar = false, pegarEn = false, asistente = false;
};
BotonesPref EstadoBotonesPref(char letra);
