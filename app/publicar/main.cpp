// palvex-publicar ARCHIVO.DAT [--web CARPETA] [--calendario CARPETA]: see publicar.h, and --ayuda.
#include <string_view>
#include <vector>

#include "app/publicar/publicar.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> argumentos(argv + 1, argv + argc);
  return PublicarDesdeLinea(argumentos);
}
