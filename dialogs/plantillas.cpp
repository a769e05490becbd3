/*
 * Lists the template folders, picks the one to open, vets a new name and makes its folder with
 * copies of the models. The folder's path comes from Carpeta, and template names are converted
 * between CP1252 and file system paths on the way in and out. Crea does not check its name, so
 * Rechazo has to accept it first. A folder that cannot be opened gives an empty list.
 */
#include "dialogs/plantillas.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace plantillas {

namespace {

// What gPlantillaActual holds, its terminator apart.
constexpr std::size_t kMaxNombre = 40;

struct Regla {
  bool (*rechaza)(const std::string& nombre);
  Motivo motivo;
};

bool TieneSeparador(const std::string& n) { return n.find_first_of("/\\") != std::string::npos; }
// front() needs a character: Rechazo turns empty names away before the rules run.
bool EmpiezaPorPunto(const std::string& n) { return n.front() == '.'; }
bool Largo(const std::string& n) { return n.size() > kMaxNombre; }
bool TieneControl(const std::string& n) {
  // Accented CP1252 letters are negative where char is signed, and would count as control
  // characters without the cast.
  return std::any_of(n.begin(), n.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// A folder name that stays inside "plantillas", is listed, and fits.
constexpr Regla kReglas[] = {
    {TieneSeparador, {"SPlantillaBarra", "El nombre de la plantilla no puede contener \"/\" ni \"\\\"."}},
    {EmpiezaPorPunto, {"SPlantillaPunto", "El nombre de la plantilla no puede empezar por un punto."}},
    {Largo, {"SPlantillaLarga", "El nombre de la plantilla no puede pasar de 40 caracteres."}},
    {TieneControl, {"SPlantillaControl", "El nombre de la plantilla no puede contener caracteres de control."}},
};

std::string Minusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The model files of one extension lying directly in the templates' folder.
std::vector<fs::path> Modelos(const fs::path& carpeta, const std::string& extension) {
  std::vector<fs::path> modelos;
  std::error_code e;
  for (const fs::directory_entry& d : fs::directory_iterator(carpeta, e)) {
    if (d.is_regular_file(e) && Minusculas(d.path().extension().string()) == extension) modelos.push_back(d.path());
  }
  std::sort(modelos.begin(), modelos.end());
  return modelos;
}

}  // namespace

fs::path Carpeta(const fs::path& carpetaPrograma) {
  const fs::path carpeta = carpetaPrograma / kCarpeta;
  // An existing folder keeps the spelling it has on disk; kCarpeta's own serves when none is
  // found.
  return platform::findNoCase(carpeta).value_or(carpeta);
}

std::vector<std::string> Lista(const fs::path& carpetaPrograma) {
  std::vector<std::string> lista;
  std::error_code e;
  for (const fs::directory_entry& d : fs::directory_iterator(Carpeta(carpetaPrograma), e)) {
    const std::string nombre = platform::cp1252FromPath(d.path().filename());
    if (d.is_directory(e) && !nombre.empty() && nombre.front() != '.') lista.push_back(nombre);
  }
  // Byte order: unaccented capitals come before small letters, and accented letters after both.
  std::sort(lista.begin(), lista.end());
  return lista;
}

std::optional<std::string> Inicial(const std::vector<std::string>& lista, const std::string& actual) {
  if (lista.empty()) return std::nullopt;
  if (std::find(lista.begin(), lista.end(), actual) != lista.end()) return actual;
  return lista.front();
}

std::optional<Motivo> Rechazo(const std::string& nombre) {
  // nullopt does not mean a usable name here; the caller has to test for the empty one.
  if (nombre.empty()) return std::nullopt;
  for (const Regla& r : kReglas) {
    if (r.rechaza(nombre)) return r.motivo;
  }
  return std::nullopt;
}

Creacion Crea(const fs::path& carpetaPrograma, const std::string& nombre) {
  Creacion c;
  const fs::path origen = Carpeta(carpetaPrograma);
  const fs::path destino = origen / platform::pathFromCp1252(nombre);
  std::error_code e;
  fs::create_directories(destino, e);
  // create_directories returns false for a folder that was already there, so the folder itself is
  // asked. An existing template is thus filled up with the models it lacks.
  c.creada = fs::is_directory(destino, e);
  if (!c.creada) return c;
  for (const char* extension : {".dbf", ".mdx"}) {
    for (const fs::path& modelo : Modelos(origen, extension)) {
      const fs::path copia = destino / modelo.filename();
      // A file whose name differs only in case counts as present, so ARCHIVO.DBF keeps archivo.dbf
      // out.
      if (fs::exists(copia, e) || platform::findNoCase(copia)) continue;
      // A copy that fails is left out of copiados, and the remaining models are still tried.
      if (fs::copy_file(modelo, copia, e)) c.copiados.push_back(modelo.filename().string());
    }
  }
  return c;
}

}  // namespace plantillas
