// The XML of a .fet file read into a small tree of plain values.
//
// LeeXmlFet parses bytes with libxml2 with no network, no DTD loaded and no
// entity substituted; a document that declares a DOCTYPE at all is refused
// at the declaration, before any entity it holds is stored, so neither an
// entity bomb nor an external entity can act. Texts stay UTF-8, trimmed of
// blanks at both ends. Never: reads a file or the network.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fet {

struct NodoXml {
  std::string nombre;
  std::string texto;  // the element's own text, trimmed
  std::vector<NodoXml> hijos;
  std::vector<std::pair<std::string, std::string>> atributos;
  int linea = 0;

  // The value of that attribute; "" when there is none.
  std::string Atributo(std::string_view n) const;

  // The first child of that name, or null.
  const NodoXml* Hijo(std::string_view n) const;
  // The text of the first child of that name; "" when there is none.
  std::string Texto(std::string_view n) const;
  // Every child of that name, in order.
  std::vector<const NodoXml*> Hijos(std::string_view n) const;
};

struct LecturaXml {
  NodoXml raiz;
  std::string error;  // UTF-8 Spanish; empty when read
};

LecturaXml LeeXmlFet(std::string_view bytes);

}  // namespace fet
