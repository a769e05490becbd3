// What a text of a timetable grid shows in the width it is given: the whole
// text whenever it fits, and otherwise a shorter form chosen on purpose,
// never a text cut inside a letter.
//
// - A day's name: FormaDeDia (engine/nombresdias.h).
// - An hour caption "hh:mm-hh:mm": whole, else its start "hh:mm", else
//   nothing.
// - A cell's element (a subject's or a teacher's abbreviation, a room's
//   name): whole, else whole but condensed across, down to kEstrechoMinimo
//   of its width, else the longest beginning that fits condensed that much
//   followed by "…", else nothing.
// - A name in the names column: whole, else its longest beginning that fits
//   followed by "…".
//
// Texts are CP1252 bytes, as the model holds them; the caller measures them
// in its font (the condensed measure in the font narrowed to a stretch in
// percent of its normal width). Guarantees: every text returned measures no
// more than the width given (0 or less: nothing fits), as the caller's
// measure says. Never: includes a GUI toolkit, or reads the model.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/nombresdias.h"
#include "solutions/datos/rejilla.h"

// The narrowest a cell's element is condensed to: a tenth of its width may
// go before a letter is left out, what a reader still reads at a glance.
inline constexpr int kEstrechoNormal = 100;
inline constexpr int kEstrechoMinimo = 80;

// The width of a text in the font narrowed to estrecho percent across.
using MedidaEstrecha = std::function<int(std::string_view texto, int estrecho)>;

struct TextoAjustado {
  std::string texto;
  int estrecho = kEstrechoNormal;  // percent of the font's normal width

  bool operator==(const TextoAjustado&) const = default;
};

std::string FormaDeLeyenda(std::string_view leyenda, int ancho, const MedidaTexto& medir);
TextoAjustado FormaDeElemento(std::string_view texto, int ancho, const MedidaEstrecha& medir);
std::string FormaDeNombre(std::string_view nombre, int ancho, const MedidaTexto& medir);
