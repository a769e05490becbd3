#include "shell/marcos.h"

TMarcoDatosBase* MarcoDatos = nullptr;
TMarcoSolucBase* MarcoSoluc = nullptr;
TMarcoSolucBase* ListaMarcoSoluc[kMaxMarcosSoluc] = {};

void GuardarComentariosMarcos() {
  for (TMarcoSolucBase* marco : ListaMarcoSoluc)
    if (marco) marco->GuardarComentarios();
}
