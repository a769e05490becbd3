#pragma once
// An ITACA XML file, read once and whole, with the reading rules of every
// step of the converter.
//
// Guarantees: the file is read by platform::readWholeFile under kTopeXml
// (FIFOs, devices and folders are refused unread) and parsed by libxml2 from
// memory without network access, without loading any DTD and without
// substituting entities: the first entity declaration stops the parse, so
// nothing is expanded or fetched. Any declared encoding libxml2 knows is
// decoded; bytes that do not match it are refused. A document is returned
// only when it is well formed to its end and its root is `centro`; else a
// refusal telling why, where (line and column when the parser knows them)
// and a Spanish message naming the file. Elements of an absolute path come
// in document order; an attribute is read by name as CP1252 text with its
// blanks cut, a missing one as empty. The parsed tree, its encoding and its
// prolog stay in the document for a writer that saves it back.
// Expects: one thread at a time. Never: writes anything, or reaches the
// network or another file than the one named.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

typedef struct _xmlDoc xmlDoc;
typedef struct _xmlNode xmlNode;

namespace itaca {

// The most an ITACA file may weigh: a large school's file is a few MiB.
inline constexpr std::size_t kTopeXml = std::size_t{32} << 20;

// One element of the file.
class Elemento {
 public:
  explicit Elemento(xmlNode* nodo) : nodo_(nodo) {}
  // The attribute's value in CP1252, its blanks cut; "" when missing.
  std::string Atributo(std::string_view nombre) const;
  xmlNode* Nodo() const { return nodo_; }

 private:
  xmlNode* nodo_;
};

enum class MotivoRechazo { Malformado, Codificacion, Entidades, Tamano, NoArchivo, Raiz };

struct RechazoXml {
  MotivoRechazo motivo = MotivoRechazo::Malformado;
  int linea = 0;        // 0 when unknown
  int columna = 0;      // 0 when unknown
  std::string mensaje;  // CP1252, for the user: file, reason, place
};

class DocumentoItaca;
using LecturaXml = std::variant<std::unique_ptr<DocumentoItaca>, RechazoXml>;

class DocumentoItaca {
 public:
  static LecturaXml Lee(const std::filesystem::path& archivo);
  ~DocumentoItaca();
  DocumentoItaca(const DocumentoItaca&) = delete;
  DocumentoItaca& operator=(const DocumentoItaca&) = delete;

  // The elements of an absolute path such as "/centro/docentes/docente",
  // in document order.
  std::vector<Elemento> Elementos(const char* ruta) const;
  bool Tiene(const char* ruta) const;
  // The encoding the file declared ("" for none, that is UTF-8).
  std::string Codificacion() const;
  xmlDoc* Arbol() const { return doc_; }
  const std::filesystem::path& Archivo() const { return archivo_; }

 private:
  DocumentoItaca(xmlDoc* doc, std::filesystem::path archivo) : doc_(doc), archivo_(std::move(archivo)) {}
  xmlDoc* doc_;
  std::filesystem::path archivo_;
};

}  // namespace itaca
