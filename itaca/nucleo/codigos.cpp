#include "itaca/nucleo/codigos.h"

#include "platform/text/ansi.h"

namespace itaca {

bool CodigosDados::Tiene(const std::string& codigo) const { return dados_.contains(platform::ansiUpper(codigo)); }

void CodigosDados::Anota(const std::string& codigo) { dados_.insert(platform::ansiUpper(codigo)); }

// Upper case leaves the digits as they are, so the series of a base is the
// series of its upper case.
std::string CodigosDados::Numerado(const std::string& base, int desde) const {
  const std::string serie = platform::ansiUpper(base);
  int& n = libreDesde_.try_emplace({serie, desde}, desde).first->second;
  while (dados_.contains(serie + std::to_string(n))) ++n;
  return base + std::to_string(n);
}

}  // namespace itaca
