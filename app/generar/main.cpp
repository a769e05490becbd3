// palvex-generar ARCHIVO.DAT [opciones]: see generar.h, and --ayuda.
#include <string_view>
#include <vector>

#include "app/generar/generar.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> argumentos(argv + 1, argv + argc);
  return GenerarDesdeLinea(argumentos);
}
