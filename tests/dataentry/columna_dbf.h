#pragma once
// A column of a .DBF file as an independent reader (dbfread) sees it: the
// data-frame tests read back what the frame wrote.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dbase/support.h"

namespace dataentry::test {

// The texts of a column, in record order; a row without it, or not a text, gives "".
inline std::vector<std::string> ColumnaDbf(const std::filesystem::path& archivo, const std::string& campo) {
  const platform::dbase::test::ReaderView vista = platform::dbase::test::readWithDbfread(archivo);
  std::size_t columna = 0;
  while (columna < vista.fields.size() && vista.fields[columna].name != campo) ++columna;
  std::vector<std::string> textos;
  for (const auto& fila : vista.records) {
    if (columna >= fila.size()) continue;
    const std::string& valor = fila[columna];
    textos.push_back(valor.size() > 1 && valor[0] == 's' ? valor.substr(1) : std::string());
  }
  return textos;
}

}  // namespace dataentry::test
