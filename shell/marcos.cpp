#include "shell/marcos.h"

TMarcoDatosBase* MarcoDatos = nullptr;
TMarcoSolucBase* MarcoSoluc = nullptr;
TMarcoSolucBase* ListaMarcoSoluc[kMaxMarcosSoluc] = {};
