// The column titles of the list pages of a solution frame and which
// columns of them apply, without a screen.
//
// Guarantees: each title is made of translated texts (a '~' between two of
// them shows on two lines); the grids of the availability pages keep their
// own titles of the day and hour fields. Texts are CP1252. Never: changes
// the model. GUI thread only.
#pragma once

#include <string>
#include <string_view>

// The kinds of list grid: the eight session lists, the teacher information,
// the teacher and the room availability.
enum class ClaseInforme { Sesiones, InfoProf, ProfDisp, AulasDisp };

// The title of field campo in a grid of that kind; empty when the column
// keeps the title the data module gives it.
std::string TituloInforme(ClaseInforme clase, std::string_view campo);

// Whether the column of field campo is shown in a grid of that kind: the
// flexible-connection fields only while flexible connections are in use,
// the day and hour fields only within the week and its day.
bool CampoInformeVisible(ClaseInforme clase, std::string_view campo);

// A field of the availability tables' day and hour columns ("V8"): its day
// (0 to 6) and hour (from 1); false for any other field.
bool CampoDiaHoraInforme(std::string_view campo, int& dia, int& hora);

// Whether a title click on field campo may sort that kind's table: the day
// and hour fields of Saturday, Sunday and hours 9 to 20 have no index.
bool CampoInformeOrdenable(ClaseInforme clase, std::string_view campo);
