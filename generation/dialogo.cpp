/*
 * Keeps the current dialog in one unowned pointer, read afresh at each lookup.
 */
#include "generation/dialogo.h"

namespace {

DialogoGeneracion* gDialogo = nullptr;

}  // namespace

void InstalaDialogoGeneracion(DialogoGeneracion* dialogo) { gDialogo = dialogo; }

DialogoGeneracion& DialogoGeneracionActual() {
  static DialogoSinVentana sinVentana;
  return gDialogo ? *gDialogo : sinVentana;
}

DialogoInstalado::DialogoInstalado(DialogoGeneracion& dialogo) : anterior_(gDialogo) {
  gDialogo = &dialogo;
}

// Nested installs must end in reverse order, or an outdated pointer comes back.
DialogoInstalado::~DialogoInstalado() { gDialogo = anterior_; }
