#pragma once
// The preference wizard without a screen: one "Añadir" turns the choices
// (kind of condition, hours, days) into macro items appended to the sample
// text, normalised as a record would store it.
//
// Guarantees: bad choices (an hour that is not a number or lies outside
// 0..gHorasDia, a number of days outside 1..gNumDias) add nothing and say
// why in Spanish (CP1252); the result holds at most ten items, with a line
// break before the 4th, 7th and 10th. Reads gNumDias and gHorasDia.

#include <array>
#include <string>

// Codes of the kinds of condition, in the order the choices list them.
inline constexpr std::array<char, 6> kCodigosAsistente{'z', 'x', 'p', 'a', 'd', 'o'};
// Letters of the day boxes, Monday to Sunday.
inline constexpr std::array<char, 7> kLetrasDiaAsistente{'L', 'M', 'X', 'J', 'V', 'S', 'D'};

struct EleccionAsistente {
  enum class Dias { Todos, Numero, Lista };
  int tipo = 1;  // index into kCodigosAsistente
  std::string desde = "0", hasta;  // as typed
  Dias dias = Dias::Todos;
  std::array<bool, 7> marcados{};  // Dias::Lista
  std::string numDias = "6";       // Dias::Numero, as typed
};

struct ResultadoAsistente {
  bool anadido = false;
  std::string texto;  // the new sample; the old one when nothing was added
  std::string error;  // why nothing was added; empty when nothing was wrong
};

ResultadoAsistente AnadeAsistente(const std::string& muestra, const EleccionAsistente& e);
