#include "database/tablas_trabajo.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "database/avisos.h"
#include "database/datamod.h"
#include "database/tablas.h"
#include "platform/dbase/dbase.h"
#include "platform/dbase/dbfformat.h"
#include "platform/files/files.h"

namespace fs = std::filesystem;
using platform::dbase::Error;
using platform::dbase::IndexDef;
using platform::dbase::Session;
using platform::dbase::Table;

namespace {

using database::DefTabla;
using database::Tabla;

// The old exchange tables kept in "Import", data files first, then the index
// files older programs left beside them.
struct Importable {
  const char* archivo;
  Tabla tabla;  // its layout there
};
constexpr Importable kImportables[] = {
    {"nomasg.dbf", Tabla::NomAsg}, {"prof.dbf", Tabla::Prof}, {"grup.dbf", Tabla::Grup},
    {"aula.dbf", Tabla::Aula},     {"asig.dbf", Tabla::AsigImport},
};
constexpr const char* kIndicesImportables[] = {"nomasg.mdx", "prof.mdx", "grup.mdx", "aula.mdx", "asig.mdx"};
constexpr const char* kCampoFormatoImport = "TIPOCON";

// The database name of a folder used directly, as the layer takes it.
std::string BaseDeCarpeta(const fs::path& carpeta) { return platform::cp1252FromPath(carpeta); }

void PreparaTabla(Table& t, const std::string& base, const std::string& nombre) {
  t.setDatabaseName(base);
  t.setTableName(nombre);
}

// A file that cannot be deleted is left for the create to replace.
void BorraTabla(Session& sesion, const std::string& base, const std::string& nombre) {
  Table t(sesion);
  PreparaTabla(t, base, nombre);
  try {
    t.deleteTable();
  } catch (const Error&) {
  }
}

// The standard step: delete the table's files, then create it empty.
void RecreaTabla(Session& sesion, const std::string& base, const DefTabla& def) {
  BorraTabla(sesion, base, def.nombre);
  Table t(sesion);
  PreparaTabla(t, base, def.nombre);
  t.createTable(def.campos, def.indices);
}

fs::path ArchivoDeTabla(Session& sesion, const std::string& base, const std::string& nombre) {
  Table t(sesion);
  PreparaTabla(t, base, nombre);
  return t.dataFilePath();
}

bool EsCarpeta(const fs::path& carpeta) {
  std::error_code ec;
  return fs::is_directory(carpeta, ec);
}

// The folder, created when missing; false after a message when it cannot be.
bool AseguraCarpeta(const fs::path& carpeta) {
  if (EsCarpeta(carpeta)) return true;
  std::error_code ec;
  fs::create_directories(carpeta, ec);
  if (EsCarpeta(carpeta)) return true;
  database::AvisaError(database::TextoConValores("SErrorCrearCarpeta", "No se pudo crear la carpeta %s.",
                                                 {platform::cp1252FromPath(carpeta)}));
  return false;
}

// A Temp clone: the base table just made, copied under the clone's name into
// the exchange folder and from there back into the program folder, with the
// base's tags.
int CreaClon(TDataMod& datos, Tabla base, const std::string& clon) {
  Session& sesion = datos.Sesion();
  const DefTabla& def = database::Definicion(base);
  const fs::path intercambio = platform::resolveNoCase(platform::exchangeFolder());
  const std::string baseIntercambio = BaseDeCarpeta(intercambio);
  BorraTabla(sesion, kAliasPalvex, clon);
  if (!AseguraCarpeta(intercambio)) return 0;
  BorraTabla(sesion, baseIntercambio, clon);
  const fs::path origen = ArchivoDeTabla(sesion, kAliasPalvex, def.nombre);
  const fs::path enIntercambio = ArchivoDeTabla(sesion, baseIntercambio, clon);
  if (!CopiarArchivo(enIntercambio, origen)) return 0;
  if (!CopiarArchivo(ArchivoDeTabla(sesion, kAliasPalvex, clon), enIntercambio)) return 0;
  sesion.declareIndexes(baseIntercambio, clon, def.indices);
  sesion.declareIndexes(kAliasPalvex, clon, def.indices);
  return 1;
}

int CreaPaso(TDataMod& datos, const database::PasoCreacion& paso) {
  if (paso.clon) return CreaClon(datos, paso.tabla, paso.clon);
  const DefTabla& def = database::Definicion(paso.tabla);
  RecreaTabla(datos.Sesion(), kAliasPalvex, def);
  return 1;
}

// --- The folder "Import" -----------------------------------------------------------

fs::path CarpetaImport(const fs::path& programa) { return platform::resolveNoCase(programa / kCarpetaImport); }

// Copies the file of the program folder into "Import", keeping the name it
// has, unless "Import" holds one of that name already.
int CopiaSiFalta(const fs::path& programa, const fs::path& import, const char* archivo) {
  const std::optional<fs::path> origen = platform::findNoCase(programa / archivo);
  if (!origen || platform::findNoCase(import / archivo)) return 1;
  return CopiarArchivo(import / origen->filename(), *origen);
}

// Whether the table has every field a tag's key joins with '+'.
bool TieneCampos(const Table& t, std::string_view clave) {
  while (true) {
    const std::size_t mas = clave.find('+');
    if (!t.findField(clave.substr(0, mas))) return false;
    if (mas == std::string_view::npos) return true;
    clave.remove_prefix(mas + 1);
  }
}

// The tags of the layout whose fields the file has: the tables of "Import"
// may come from older versions.
std::vector<IndexDef> IndicesPresentes(const Table& t, const std::vector<IndexDef>& indices) {
  std::vector<IndexDef> presentes;
  std::copy_if(indices.begin(), indices.end(), std::back_inserter(presentes),
               [&](const IndexDef& indice) { return TieneCampos(t, indice.expression); });
  return presentes;
}

// Another program may have put any table there since the tags were last
// declared: the file is first opened without them.
void OlvidaIndices(Session& sesion, const std::string& base, const std::string& nombre) {
  sesion.declareIndexes(base, nombre, {});
}

// Declares the tags of one table of "Import"; a table that is missing or
// cannot be read is left to whoever reads it.
void DeclaraIndicesImport(Session& sesion, const std::string& base, const Importable& importable) {
  Table t(sesion);
  PreparaTabla(t, base, importable.archivo);
  if (!t.exists()) return;
  OlvidaIndices(sesion, base, importable.archivo);
  try {
    t.open();
  } catch (const Error&) {
    return;
  }
  std::vector<IndexDef> indices = IndicesPresentes(t, database::Definicion(importable.tabla).indices);
  t.close();
  sesion.declareIndexes(base, importable.archivo, std::move(indices));
}

// An asig.dbf without TIPOCON is a working table, which the import of old
// data cannot read: it gives way to an empty table in the old layout.
void AjustaAsigImport(Session& sesion, const std::string& base) {
  const DefTabla& antigua = database::Definicion(Tabla::AsigImport);
  Table t(sesion);
  PreparaTabla(t, base, antigua.nombre);
  if (t.exists()) {
    OlvidaIndices(sesion, base, antigua.nombre);
    t.open();
    const bool antiguoFormato = t.findField(kCampoFormatoImport).has_value();
    t.close();
    if (antiguoFormato) return;
  }
  t.createTable(antigua.campos, antigua.indices);
}

int PreparaImport(TDataMod& datos) {
  const fs::path programa = datos.CarpetaPrograma();
  const fs::path import = CarpetaImport(programa);
  std::error_code ignorado;
  fs::create_directory(import, ignorado);  // it usually exists already
  for (const Importable& i : kImportables) {
    if (!CopiaSiFalta(programa, import, i.archivo)) return 0;
  }
  for (const char* indice : kIndicesImportables) {
    if (!CopiaSiFalta(programa, import, indice)) return 0;
  }
  const std::string base = BaseDeCarpeta(import);
  AjustaAsigImport(datos.Sesion(), base);
  for (const Importable& i : kImportables) DeclaraIndicesImport(datos.Sesion(), base, i);
  return 1;
}

}  // namespace

int CrearTablasTrabajo(TDataMod& datos) {
  datos.CierraTablas();
  try {
    for (const database::PasoCreacion& paso : database::CreationOrder()) {
      if (!CreaPaso(datos, paso)) return 0;
    }
    return PreparaImport(datos);
  } catch (const Error& e) {
    database::AvisaError(e.what());
    return 0;
  }
}

int CrearTablaAsig(TDataMod& datos) {
  try {
    const DefTabla& def = database::Definicion(Tabla::Asig);
    RecreaTabla(datos.Sesion(), kAliasPalvex, def);
    return 1;
  } catch (const Error& e) {
    database::AvisaError(e.what());
    return 0;
  }
}

namespace {

int AvisaCopiaFallida(const fs::path& destino, const fs::path& origen) {
  database::AvisaError(database::TextoConValores("SErrorCopiarArchivo", "No se pudo copiar el archivo %s en %s.",
                                                 {platform::cp1252FromPath(origen), platform::cp1252FromPath(destino)}));
  return 0;
}

// The bytes into a file that did not exist: "x" makes the open fail on any
// existing name, so nothing is ever replaced.
bool EscribeNuevo(const fs::path& destino, const std::string& bytes) {
  std::FILE* f = std::fopen(destino.c_str(), "wbx");
  if (!f) return false;
  const bool escrito = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const bool cerrado = std::fclose(f) == 0;
  if (escrito && cerrado) return true;
  std::error_code error;
  fs::remove(destino, error);
  return false;
}

}  // namespace

int CopiarArchivo(const fs::path& destino, const fs::path& origen) {
  const std::optional<std::string> bytes = platform::readWholeFile(origen, platform::dbase::kMaxFileSize);
  if (bytes && platform::writeFileAtomically(destino, *bytes)) return 1;
  return AvisaCopiaFallida(destino, origen);
}

int CopiarArchivoNuevo(const fs::path& destino, const fs::path& origen) {
  const std::optional<std::string> bytes = platform::readWholeFile(origen, platform::dbase::kMaxFileSize);
  if (bytes && EscribeNuevo(destino, *bytes)) return 1;
  return AvisaCopiaFallida(destino, origen);
}

int CopiarArchivo(const char* destino, const char* origen) {
  return CopiarArchivo(platform::pathFromCp1252(destino ? destino : ""), platform::pathFromCp1252(origen ? origen : ""));
}
