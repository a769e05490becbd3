#include "engine/cadenas.h"

#include <algorithm>
#include <cstring>

void CopiaTexto(char* destino, std::size_t tam, std::string_view origen) {
  if (tam == 0) return;
  const std::size_t n = std::min(tam - 1, origen.size());
  std::memcpy(destino, origen.data(), n);
  destino[n] = '\0';
}
