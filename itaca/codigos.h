#pragma once
// The codes one step has given, compared without regard to case, and the
// first free code of a numbered series.
//
// Guarantees: Numerado tries base + desde, base + (desde + 1), ... and
// returns the first that is not taken; it does not record it. Expects
// CP1252 texts. Never throws.

#include <set>
#include <string>

namespace itaca {

class CodigosDados {
 public:
  bool Tiene(const std::string& codigo) const;
  void Anota(const std::string& codigo);
  std::string Numerado(const std::string& base, int desde) const;

 private:
  std::set<std::string> dados_;  // in upper case
};

}  // namespace itaca
