/*
 * Parses an XML file into a libxml2 tree and answers path and attribute queries on it. Lee reads
 * the bytes, parses them with its own handlers, which leave their findings in a Vigia hung on the
 * parser context, and gives either a document or a refusal built by Rechazo. The document owns the
 * tree; an Elemento just points into it, so it must not be used after the document is gone.
 * libxml2 holds text as UTF-8, and Atributo converts it to CP1252 on the way out.
 */
#include "itaca/nucleo/documento.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xpath.h>
#include <sys/stat.h>

#include <array>
#include <cstring>
#include <optional>

#include "itaca/nucleo/textos.h"
#include "platform/files/files.h"
#include "platform/text/cp1252.h"
#include "platform/text/literal_cp1252.h"

namespace itaca {
namespace {

constexpr char kRaiz[] = "centro";
// No network, no DTD loaded, no entity substituted, no limit lifted: the
// options libxml2 is given are only these.
constexpr int kOpciones = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// What the parse found out beside libxml2's own errors.
struct Vigia {
  bool entidad = false;
  int linea = 0;
  int columna = 0;
  // The first error the parser met: the later ones follow from it.
  bool error = false;
  int codigo = 0;
  int lineaError = 0;
  int columnaError = 0;
  // A copy, as the message belongs to libxml2 and may be replaced by a later error.
  std::string texto;
};

// libxml2 passes the parser context as datos, and _private leads from there to the Vigia. Warnings
// are skipped, and for parser errors int2 holds the column.
void AnotaError(void* datos, xmlError* error) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(datos);
  auto* vigia = ctxt ? static_cast<Vigia*>(ctxt->_private) : nullptr;
  if (!vigia || vigia->error || !error || error->level < XML_ERR_ERROR) return;
  vigia->error = true;
  vigia->codigo = error->code;
  vigia->lineaError = error->line;
  vigia->columnaError = error->int2;
  vigia->texto = error->message ? error->message : "";
}

// An entity declaration ends the parse where it stands: nothing it names is
// ever stored, expanded or fetched.
void ParaEnEntidad(void* contexto) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(contexto);
  auto* vigia = static_cast<Vigia*>(ctxt->_private);
  if (!vigia->entidad) {
    vigia->entidad = true;
    vigia->linea = xmlSAX2GetLineNumber(contexto);
    vigia->columna = xmlSAX2GetColumnNumber(contexto);
  }
  xmlStopParser(ctxt);
}

void AlDeclararEntidad(void* contexto, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
  ParaEnEntidad(contexto);
}

// Entities declared with NDATA come through a callback of their own, so both handlers are needed.
void AlDeclararEntidadSinAnalizar(void* contexto, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*) {
  ParaEnEntidad(contexto);
}

// An external entity or DTD is never read, whatever asks for it.
xmlParserInputPtr SinEntidadesExternas(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

// Must run before the first parse. The static makes it happen once, and the loader it sets holds
// for the whole process, so other libxml2 users in it lose external entities too.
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
struct LibreCtxt {
  void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
};

constexpr std::array kErroresCodificacion = {
    XML_ERR_UNKNOWN_ENCODING, XML_ERR_UNSUPPORTED_ENCODING, XML_ERR_ENCODING_NAME, XML_ERR_INVALID_ENCODING,
    XML_ERR_MISSING_ENCODING, XML_I18N_NO_HANDLER,          XML_I18N_CONV_FAILED,
};

bool EsDeCodificacion(const Vigia& vigia) {
  for (const int codigo : kErroresCodificacion) {
    if (vigia.codigo == codigo) return true;
  }
  // Bytes that are no UTF-8 where UTF-8 is declared (or assumed) come as a
  // bad character whose text says so.
  return vigia.codigo == XML_ERR_INVALID_CHAR && vigia.texto.find("UTF-8") != std::string::npos;
}

struct TextoMotivo {
  MotivoRechazo motivo;
  const char* texto;
};
// Each text ends the sentence Rechazo begins. A new MotivoRechazo needs an entry here, else the
// message stops after the colon; the 32 MiB is written out by hand and must follow kTopeXml.
constexpr std::array kTextosMotivo = {
    TextoMotivo{MotivoRechazo::Malformado, platform::cp1252("no es un XML bien formado o está cortado")},
    TextoMotivo{MotivoRechazo::Codificacion,
                platform::cp1252("sus bytes no corresponden a la codificación que declara, o esta es desconocida")},
    TextoMotivo{MotivoRechazo::Entidades, "declara entidades, que no se admiten"},
    TextoMotivo{MotivoRechazo::Tamano, "pasa de 32 MiB"},
    TextoMotivo{MotivoRechazo::NoArchivo, "no es un archivo normal que se pueda leer"},
    TextoMotivo{MotivoRechazo::Raiz, platform::cp1252("su elemento raíz no es centro")},
};

const char* TextoDe(MotivoRechazo motivo) {
  for (const TextoMotivo& t : kTextosMotivo) {
    if (t.motivo == motivo) return t.texto;
  }
  return "";
}

RechazoXml Rechazo(const std::filesystem::path& archivo, MotivoRechazo motivo, int linea = 0, int columna = 0) {
  RechazoXml r{motivo, linea, columna, {}};
  r.mensaje = "No se puede convertir el archivo XML \"" + platform::cp1252FromPath(archivo) + "\": " + TextoDe(motivo);
  if (linea > 0) r.mensaje += platform::cp1252(" (línea ") + std::to_string(linea);
  if (linea > 0 && columna > 0) r.mensaje += ", columna " + std::to_string(columna);
  if (linea > 0) r.mensaje += ")";
  r.mensaje += ".";
  return r;
}

// Why the bytes could not be read; the folder, FIFO or device is never opened.
MotivoRechazo MotivoSinBytes(const std::filesystem::path& archivo) {
  // stat looks at the file without opening it. A regular file above the limit gives Tamano; a
  // missing one, a folder, or a file of allowed size that still could not be read gives NoArchivo.
  struct stat datos {};
  if (::stat(archivo.c_str(), &datos) == 0 && S_ISREG(datos.st_mode) &&
      static_cast<std::size_t>(datos.st_size) > kTopeXml) {
    return MotivoRechazo::Tamano;
  }
  return MotivoRechazo::NoArchivo;
}

// The entity comes first, since stopping the parse there can leave errors of its own. Next comes
// the first error noted in vigia, and the context's last error is used when vigia has none.
RechazoXml RechazoDelAnalisis(const std::filesystem::path& archivo, xmlParserCtxt& ctxt, const Vigia& vigia) {
  if (vigia.entidad) return Rechazo(archivo, MotivoRechazo::Entidades, vigia.linea, vigia.columna);
  if (!vigia.error) {
    const xmlError* error = xmlCtxtGetLastError(&ctxt);
    return error ? Rechazo(archivo, MotivoRechazo::Malformado, error->line, error->int2)
                 : Rechazo(archivo, MotivoRechazo::Malformado);
  }
  const MotivoRechazo motivo = EsDeCodificacion(vigia) ? MotivoRechazo::Codificacion : MotivoRechazo::Malformado;
  return Rechazo(archivo, motivo, vigia.lineaError, vigia.columnaError);
}

struct LibreTexto {
  void operator()(xmlChar* texto) const { xmlFree(texto); }
};
struct LibreContextoXPath {
  void operator()(xmlXPathContext* c) const { xmlXPathFreeContext(c); }
};
struct LibreObjetoXPath {
  void operator()(xmlXPathObject* o) const { xmlXPathFreeObject(o); }
};

}  // namespace

std::string Elemento::Atributo(std::string_view nombre) const {
  // The string_view need not end in a NUL, which xmlGetProp requires. What that call returns is a
  // new string the caller must free, or null when the attribute is missing.
  const std::string clave(nombre);
  const std::unique_ptr<xmlChar, LibreTexto> valor(xmlGetProp(nodo_, reinterpret_cast<const xmlChar*>(clave.c_str())));
  if (!valor) return {};
  return RecortarAmbos(platform::utf8ToCp1252(reinterpret_cast<const char*>(valor.get())));
}

LecturaXml DocumentoItaca::Lee(const std::filesystem::path& archivo) {
  Inicia();
  const std::optional<std::string> bytes = platform::readWholeFile(archivo, kTopeXml);
  if (!bytes) return Rechazo(archivo, MotivoSinBytes(archivo));
  std::unique_ptr<xmlParserCtxt, LibreCtxt> ctxt(
      xmlCreateMemoryParserCtxt(bytes->data(), static_cast<int>(bytes->size())));
  if (!ctxt) return Rechazo(archivo, MotivoRechazo::Malformado);
  Vigia vigia;
  ctxt->_private = &vigia;
  ctxt->sax->entityDecl = AlDeclararEntidad;
  ctxt->sax->unparsedEntityDecl = AlDeclararEntidadSinAnalizar;
  xmlCtxtUseOptions(ctxt.get(), kOpciones);
  // The NOERROR option silences printed errors but not this structured handler.
  ctxt->sax->serror = AnotaError;
  xmlParseDocument(ctxt.get());
  // Freeing the parser context does not free its tree, so doc takes it, even a partial one from a
  // failed parse; clearing myDoc leaves a single owner.
  std::unique_ptr<xmlDoc, LibreDoc> doc(ctxt->myDoc);
  ctxt->myDoc = nullptr;
  if (!ctxt->wellFormed || vigia.entidad || !doc) return RechazoDelAnalisis(archivo, *ctxt, vigia);
  const xmlNode* raiz = xmlDocGetRootElement(doc.get());
  if (!raiz || std::strcmp(reinterpret_cast<const char*>(raiz->name), kRaiz) != 0) {
    return Rechazo(archivo, MotivoRechazo::Raiz, raiz ? static_cast<int>(xmlGetLineNo(raiz)) : 0);
  }
  return std::unique_ptr<DocumentoItaca>(new DocumentoItaca(doc.release(), archivo));
}

DocumentoItaca::~DocumentoItaca() { xmlFreeDoc(doc_); }

std::vector<Elemento> DocumentoItaca::Elementos(const char* ruta) const {
  std::vector<Elemento> elementos;
  const std::unique_ptr<xmlXPathContext, LibreContextoXPath> contexto(xmlXPathNewContext(doc_));
  if (!contexto) return elementos;
  const std::unique_ptr<xmlXPathObject, LibreObjetoXPath> hallados(
      xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(ruta), contexto.get()));
  // A path that cannot be evaluated and one that matches nothing both give an empty list, so
  // callers cannot tell them apart.
  if (!hallados || !hallados->nodesetval) return elementos;
  const xmlNodeSet& nodos = *hallados->nodesetval;
  elementos.reserve(static_cast<std::size_t>(nodos.nodeNr));
  for (int i = 0; i < nodos.nodeNr; ++i) elementos.emplace_back(nodos.nodeTab[i]);
  return elementos;
}

// Builds the full list just to see whether it is empty, so it costs as much as Elementos itself.
bool DocumentoItaca::Tiene(const char* ruta) const { return !Elementos(ruta).empty(); }

std::string DocumentoItaca::Codificacion() const {
  return doc_->encoding ? reinterpret_cast<const char*>(doc_->encoding) : "";
}

}  // namespace itaca
