#pragma once
// The codes one step has given, compared without regard to case, and the
// first free code of a numbered series.
//
// Guarantees: Numerado tries base + desde, base + (desde + 1), ... and
// returns the first that is not taken; it does not record it. Codes are
// only ever added, so a series goes on from where its last search stopped:
// n codes of one series cost n steps in all, not n x n. Expects CP1252
// texts. Never throws but for memory.

#include <map>
#include <string>
#include <unordered_set>
#include <utility>

namespace itaca {

class CodigosDados {
 public:
  bool Tiene(const std::string& codigo) const;
  void Anota(const std::string& codigo);
  std::string Numerado(const std::string& base, int desde) const;

 private:
  std::unordered_set<std::string> dados_;  // in upper case
  // By series (base in upper case, first number): the number its next
  // search starts from; every number of the series before it is taken.
  mutable std::map<std::pair<std::string, int>, int> libreDesde_;
};

}  // namespace itaca
