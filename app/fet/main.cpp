// palvex-fet importar ESCUELA.fet | exportar ARCHIVO.DAT [--salida ...] [--fijar]: see fet.h, and --ayuda.
#include <string_view>
#include <vector>

#include "app/fet/fet.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> argumentos(argv + 1, argv + argc);
  return FetDesdeLinea(argumentos);
}
