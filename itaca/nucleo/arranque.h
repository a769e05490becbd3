#pragma once
// How the converter was started: by hand, or by a wizard of the main
// program that hands it a verb and the window to live in.
//
// Guarantees: embedded only for exactly two arguments, the verb "exportar"
// or "importar" in any case and a window id written as the wizard writes it
// (8 to 16 upper-case hexadecimal digits, not all zero); anything else is
// the standalone window with both panels. Expects nothing. Never throws.

#include <cstdint>
#include <string>
#include <vector>

namespace itaca {

enum class Panel { Ambos, DesdeItaca, HaciaItaca };

struct Arranque {
  bool embebido = false;      // gLanzadoPorAsistente is 2
  std::uint64_t ventana = 0;  // the wizard's container
  Panel panel = Panel::Ambos;
};

// argumentos: the command line without the program's name.
Arranque LeeArranque(const std::vector<std::string>& argumentos);

}  // namespace itaca
