#pragma once
// The curriculum templates as folders: which templates there are, which one
// opens, whether a name may become one, and the making of a new one.
//
// A template is a visible sub-folder of "plantillas" in the program folder;
// the table files lying directly in "plantillas" are the models a new
// template starts from. Names are CP1252, as gPlantillaActual holds them.
// Guarantees: a name is refused before anything touches the file system
// when it could leave "plantillas", hide itself or not fit in
// gPlantillaActual (40 characters); the making of a template never overwrites a file of
// the template. Qt-free; shows nothing.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plantillas {

inline constexpr const char* kCarpeta = "plantillas";

// The folder of the templates in carpetaPrograma.
std::filesystem::path Carpeta(const std::filesystem::path& carpetaPrograma);

// The templates, by name in ascending order (readdir has no order of its
// own); hidden folders (a leading '.') are left out.
std::vector<std::string> Lista(const std::filesystem::path& carpetaPrograma);

// The template to open: actual when it is listed, else the first; nullopt
// without any template.
std::optional<std::string> Inicial(const std::vector<std::string>& lista, const std::string& actual);

// Why a name cannot name a template: the message's key and its Spanish
// default (UTF-8).
struct Motivo {
  const char* clave;
  const char* defecto;
};
// nullopt when nombre can name a template. An empty name is no name: the
// caller does nothing with it.
std::optional<Motivo> Rechazo(const std::string& nombre);

struct Creacion {
  bool creada = false;           // the folder exists now
  std::vector<std::string> copiados;  // model files copied, in order
};

// Makes the folder of the template nombre (a name Rechazo accepts) and
// copies into it every model table (".dbf", then ".mdx", any case) that is
// not there yet.
Creacion Crea(const std::filesystem::path& carpetaPrograma, const std::string& nombre);

}  // namespace plantillas
