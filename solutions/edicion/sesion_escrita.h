// The description of the session or free text the user picked last, and the
// search of a session from a typed description.
//
// MostrarSesion and MostrarTexto fill gSesionEscrita, remember what a manual
// placement places next (gSesionPoner, gTextoPoner, gPosicionPoner) and hand
// two texts to the window: one for the status bar, one for the session
// panel. The same fields, typed by the user, are the input of the search.
//
// Guarantees: every field is NUL-terminated and cut to its width; every
// index read from a session or a text is checked against its array; the
// searches walk each session at most twice and never divide by a count of
// zero. Expects: an allocated engine model. Texts are CP1252. GUI thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/registros.h"

inline constexpr int kLongCampoEscrito = 11;
inline constexpr int kLongDiaHora = 40;

struct TSesionEscrita {
  char Asig[kLongCampoEscrito];
  char Prof[kLongCampoEscrito];
  char Grup[kLongCampoEscrito];
  char Aula[kLongCampoEscrito];
  char Ses[kLongCampoEscrito];
  char Tipo[kLongCampoEscrito];
  char DiaHora[kLongDiaHora];
  char ProfIndet[kLongCampoEscrito];
  char AulaIndet[kLongCampoEscrito];
  // The reassigned group, teacher and room as "(abbreviation)", or empty.
  char GrupReasig[kLongCampoEscrito + 2];
  char ProfReasig[kLongCampoEscrito + 2];
  char AulaReasig[kLongCampoEscrito + 2];
};

extern TSesionEscrita gSesionEscrita;
// The position of the session or text described last, or the destination
// under trial of a permutation or exchange; -1 none.
extern int gPosicionPoner;

// Where the two texts of a description go: the status bar's third panel and
// the session panel's label LSesEditada. Unset: nowhere.
extern std::function<void(const std::string& estado, const std::string& panel)> gMuestraDescripcion;

// Describes session n; -1 (or a filler session) describes none.
void MostrarSesion(int n);
// Describes free text t; an unplaced text is not described.
void MostrarTexto(int t);

// Whether no subject, group, teacher nor room is typed.
bool SesionEscritaVacia();
// Whether a line's subject, group, teacher and room (CP1252, as the lines
// grid holds them) are those typed: the subject and the group equal, the
// teacher and the room equal unless the line's holds a '*' pattern.
bool LineaEscrita(std::string_view asig, std::string_view grup, std::string_view prof, std::string_view aula);

// The day and hour of a position as a description shows them, "Día: 2,
// Hora: 3.5" (the hour 1.0 at a period's first half-slot, 1.5 at its
// second), or "Sin colocar" for none.
std::string TextoDiaHora(int posicion);
// A length of `franjas` half-slots in hours: whole hours, then the half
// sign ("1", "2½").
std::string TextoHoras(int franjas);

// The typed subject, group, teacher and room as indices (kVacio for an empty
// field, kIndeterminado for a field that only matches as a pattern). 0 when
// valid; 1 after a stop message naming the first field that names nothing.
int LeerSesionEscrita(int& asig, int& grupo, int& profe, int& aula);

// The session matching the typed fields from index a on, wrapping once;
// starting at 0 unplaced sessions are preferred. Also left in gSesionPoner;
// -1 after a message when nothing matches.
int BuscarSesionEscrita(int a);

// The next session after a (wrapping) with its subject, group and teacher
// that is a first piece; -1 when none. Also left in gSesionPoner.
int SiguienteSesionIgual(int a);
