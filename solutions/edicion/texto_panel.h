// The session panel's texts: what its "Sesión" page shows of a session, and
// writing a free text from its "Texto libre" page.
//
// The session's texts are CP1252, for the labels to convert; an entity
// index out of its array shows as an empty text. Free-text lines are cut to
// what the record holds: lines 1 to 4 to 25 characters, line 5 to 24 (its
// last byte keeps the time frame). A box that names no teacher, group or
// room refuses the whole write with a message. GUI thread.
#pragma once

#include <array>
#include <string>

#include "engine/registros.h"

struct TextoPanel {
  std::array<std::string, kLineasTextoLibre> lineas;  // CP1252
  std::string prof, grup, aula;                       // abbreviations
  int marco = 0;
};

// What the "Sesión" page's labels and reassignment boxes show of a session.
struct TextosSesionPanel {
  // Subject, teacher, group and room: for a '*' teacher the one chosen, for
  // a choice of rooms the room chosen.
  std::string asig, prof, grup, aula;
  std::string profVar;  // "*" beside a '*' teacher
  std::string aulaVar;  // a choice of rooms: the line's room patterns, each with a blank after it
  std::string conex, conexFlex;  // the connection numbers, empty when none
  std::string marco;             // the time frame, 0 or 1
  std::string diaHora;           // "Día: d, Hora: h" or "Sin colocar"
  std::string duracion;          // "Sesión actual - Duración : 1½", "... disgregada ..."
  std::string profReasig, grupReasig, aulaReasig;  // the boxes of the reassignment
};

TextosSesionPanel TextosPanelSesion(const TSesion& s);

// Longest text line k (0-based) can hold.
int LongitudLineaTexto(int k);

// Writes record t at slot q from the panel's boxes; with all three entity
// boxes empty the record is cleared instead. false (after "SProfDesc",
// "SGrupDesc" or "SAulaDesc") leaves the record as it was.
bool EscribeTextoLibre(int t, int q, const TextoPanel& panel);
