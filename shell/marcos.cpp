/*
 * Keeps the shared frame pointers and relays changed offers to the main window.
 */
#include "shell/marcos.h"

#include "shell/mainform.h"

TMarcoDatosBase* MarcoDatos = nullptr;
TMarcoSolucBase* MarcoSoluc = nullptr;
TMarcoSolucBase* ListaMarcoSoluc[kMaxMarcosSoluc] = {};

void GuardarComentariosMarcos() {
  for (TMarcoSolucBase* marco : ListaMarcoSoluc)
    if (marco) marco->GuardarComentarios();
}

// Fija stands left of || so every command is recorded, even after an earlier one changed.
void TMarcoBase::Ofrece(std::span<const char* const> ordenes, bool ofrecida) {
  bool cambiada = false;
  for (const char* orden : ordenes) cambiada = ofertas_.Fija(orden, ofrecida) || cambiada;
  if (cambiada && MainForm) MainForm->AlCambiarOferta(*this);
}
