// palvex-guardias ARCHIVO.DAT --fecha AAAA-MM-DD --ausente PROFESOR[:HORAS] ...: see orden.h, and --ayuda.
#include <string_view>
#include <vector>

#include "app/guardias/orden.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> argumentos(argv + 1, argv + argc);
  return GuardiasDesdeLinea(argumentos);
}
