/*
 * Codes are folded to upper case both when noted and when looked up, so "ab1" and "AB1" are one
 * entry.
 */
#include "itaca/codigos.h"

#include "platform/text/ansi.h"

namespace itaca {

bool CodigosDados::Tiene(const std::string& codigo) const { return dados_.contains(platform::ansiUpper(codigo)); }

void CodigosDados::Anota(const std::string& codigo) { dados_.insert(platform::ansiUpper(codigo)); }

// With A1 and a2 noted, "A" from 1 gives A3.
std::string CodigosDados::Numerado(const std::string& base, int desde) const {
  for (int n = desde;; ++n) {
    std::string codigo = base + std::to_string(n);
    if (!Tiene(codigo)) return codigo;
  }
}

}  // namespace itaca
