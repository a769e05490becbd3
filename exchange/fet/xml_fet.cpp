/*
 * Parses XML bytes with libxml2 and copies the result into NodoXml values that own their strings,
 * so no libxml2 object outlives LeeXmlFet. Two SAX callbacks stop the parse at a DOCTYPE or entity
 * declaration and report through a Vigia that the context's _private points to. They must be
 * hooked in before xmlParseDocument runs, and their flag is read before the parser's own verdict.
 */
#include "exchange/fet/xml_fet.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <memory>

namespace fet {
namespace {

// No network, no DTD loaded, no entity substituted, no limit lifted.
constexpr int kOpciones = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS;

struct Vigia {
  bool doctype = false;
  int linea = 0;
};

// A .fet file never declares a DOCTYPE: one that does is stopped at the
// declaration, so whatever entities it would declare are never stored.
void ParaEnDoctype(void* contexto, const xmlChar*, const xmlChar*, const xmlChar*) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(contexto);
  auto* vigia = static_cast<Vigia*>(ctxt->_private);
  vigia->doctype = true;
  vigia->linea = ctxt->input ? ctxt->input->line : 0;
  // Only parsing ends here: the context stays alive and control goes back through xmlParseDocument
  // to LeeXmlFet, which reads the flag.
  xmlStopParser(ctxt);
}

void ParaEnEntidad(void* contexto, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
  ParaEnDoctype(contexto, nullptr, nullptr, nullptr);
}

xmlParserInputPtr SinEntidadesExternas(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

// The static makes this run once, even with several threads calling. The loader it sets is global
// to the process, so other users of libxml2 in the program get it too.
void Inicia() {
  static const bool hecho = [] {
    xmlInitParser();
    xmlSetExternalEntityLoader(SinEntidadesExternas);
    return true;
  }();
  (void)hecho;
}

struct LibreDoc {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
// xmlFreeParserCtxt does not free the document in myDoc, hence the separate LibreDoc.
struct LibreCtxt {
  void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
};

std::string Recorta(std::string_view s) {
  constexpr std::string_view kBlancos = " \t\r\n";
  const std::size_t a = s.find_first_not_of(kBlancos);
  // A text of blanks alone ends here; substr at npos would throw. Otherwise " Lunes\r\n" has a = 1
  // and b = 5 and gives "Lunes".
  if (a == std::string_view::npos) return {};
  const std::size_t b = s.find_last_not_of(kBlancos);
  return std::string(s.substr(a, b - a + 1));
}

NodoXml Convierte(const xmlNode* nodo) {
  NodoXml n;
  n.nombre = reinterpret_cast<const char*>(nodo->name);
  n.linea = static_cast<int>(xmlGetLineNo(nodo));
  for (const xmlAttr* a = nodo->properties; a; a = a->next) {
    const xmlChar* valor = a->children ? a->children->content : nullptr;
    n.atributos.emplace_back(reinterpret_cast<const char*>(a->name), valor ? reinterpret_cast<const char*>(valor) : "");
  }
  // Text split by child elements or CDATA is joined in order and trimmed only at its outer ends:
  // "uno" and " dos" around a child give "uno dos".
  std::string texto;
  for (const xmlNode* h = nodo->children; h; h = h->next) {
    if (h->type == XML_ELEMENT_NODE) n.hijos.push_back(Convierte(h));
    else if ((h->type == XML_TEXT_NODE || h->type == XML_CDATA_SECTION_NODE) && h->content)
      texto += reinterpret_cast<const char*>(h->content);
  }
  n.texto = Recorta(texto);
  return n;
}

std::string ConLinea(std::string texto, int linea) {
  if (linea > 0) texto += " (línea " + std::to_string(linea) + ")";
  return texto + ".";
}

}  // namespace

// The pointer leads into hijos, so it holds only while this node lives and its children are not
// changed.
const NodoXml* NodoXml::Hijo(std::string_view n) const {
  for (const NodoXml& h : hijos)
    if (h.nombre == n) return &h;
  return nullptr;
}

std::string NodoXml::Atributo(std::string_view n) const {
  for (const auto& [nombre, valor] : atributos)
    if (nombre == n) return valor;
  return {};
}

std::string NodoXml::Texto(std::string_view n) const {
  const NodoXml* h = Hijo(n);
  return h ? h->texto : std::string();
}

std::vector<const NodoXml*> NodoXml::Hijos(std::string_view n) const {
  std::vector<const NodoXml*> r;
  for (const NodoXml& h : hijos)
    if (h.nombre == n) r.push_back(&h);
  return r;
}

LecturaXml LeeXmlFet(std::string_view bytes) {
  Inicia();
  LecturaXml r;
  std::unique_ptr<xmlParserCtxt, LibreCtxt> ctxt(
      xmlCreateMemoryParserCtxt(bytes.data(), static_cast<int>(bytes.size())));
  if (!ctxt) {
    r.error = "El archivo no es un XML bien formado.";
    return r;
  }
  Vigia vigia;
  ctxt->_private = &vigia;
  ctxt->sax->internalSubset = ParaEnDoctype;
  ctxt->sax->entityDecl = ParaEnEntidad;
  xmlCtxtUseOptions(ctxt.get(), kOpciones);
  xmlParseDocument(ctxt.get());
  // The document passes from the context to doc, which frees it on every return below.
  std::unique_ptr<xmlDoc, LibreDoc> doc(ctxt->myDoc);
  ctxt->myDoc = nullptr;
  if (vigia.doctype) {
    r.error = ConLinea("El archivo declara un DOCTYPE o entidades, que un archivo de FET no lleva y no se admiten",
                       vigia.linea);
    return r;
  }
  if (!ctxt->wellFormed || !doc) {
    const xmlError* error = xmlCtxtGetLastError(ctxt.get());
    r.error = ConLinea("El archivo no es un XML bien formado o está cortado", error ? error->line : 0);
    return r;
  }
  const xmlNode* raiz = xmlDocGetRootElement(doc.get());
  if (!raiz) {
    r.error = "El archivo XML no tiene elemento raíz.";
    return r;
  }
  r.raiz = Convierte(raiz);
  return r;
}

}  // namespace fet
