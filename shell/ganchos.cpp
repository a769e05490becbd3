/*
 * Keeps the single Ganchos set in a function-local static; replacing it refreshes the main
 * window's commands.
 */
#include "shell/ganchos.h"

#include <utility>

#include "shell/mainform.h"

namespace {
Ganchos& EnVigor() {
  static Ganchos ganchos;
  return ganchos;
}
}  // namespace

const Ganchos& GanchosVentana() { return EnVigor(); }

void FijaGanchos(Ganchos ganchos) {
  EnVigor() = std::move(ganchos);
  if (MainForm) MainForm->ActualizarComandos();
}
