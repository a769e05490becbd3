#pragma once
// What the tests of validation over the working tables share: the model
// written into the working tables, the full check of the data frame run in
// its order, and the errors table read back by dbfread.
//
// The entity tables get the fields the check walks by (N, ID, ABREV and the
// group's level, course and letter), one row per record in use with N from 1
// in slot order; the lines and the allocation rows go through the database's
// own writers. Messages may be replaced by their keys through a language
// file, so that a row read back names the message it carries.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "../platform/dbase/support.h"
#include "database/datamod.h"
#include "database/errores.h"
#include "database/filas_modelo.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "engine/validacion.h"
#include "platform/ini/inifile.h"

namespace validacion_tablas {

using platform::dbase::Table;

// One row of errores.dbf as dbfread reads it.
struct FilaLeida {
  std::string texto;
  std::string tabla;
  int linea = 0;
  int item = 0;
  bool operator==(const FilaLeida&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FilaLeida& f) {
  return out << '{' << f.texto << ", " << f.tabla << ", " << f.linea << ", " << f.item << '}';
}

// A token of the dump: its kind letter, then its text ('n' alone is empty).
inline std::string Texto(const std::string& token) { return token.empty() ? "" : token.substr(1); }
inline int Numero(const std::string& token) { return token.size() > 1 ? std::stoi(token.substr(1)) : 0; }

// Every row of the errors table, in file order, through dbfread.
inline std::vector<FilaLeida> LeeErrores(const std::filesystem::path& carpeta) {
  const platform::dbase::test::ReaderView r = platform::dbase::test::readWithDbfread(carpeta / "errores.dbf");
  std::vector<FilaLeida> filas;
  for (const auto& registro : r.records)
    filas.push_back({Texto(registro.at(0)), Texto(registro.at(1)), Numero(registro.at(2)), Numero(registro.at(3))});
  return filas;
}

// Position of the row of each line in asig.dbf as its grid shows it (on the
// ASIG tag: by subject, rows of one subject in file order), through dbfread.
inline int FilaDeLinea(const std::filesystem::path& carpeta, int id) {
  const platform::dbase::test::ReaderView r = platform::dbase::test::readWithDbfread(carpeta / "asig.dbf");
  std::size_t campoId = 0, campoAsig = 0;
  for (std::size_t k = 0; k < r.fields.size(); ++k) {
    if (r.fields[k].name == "ID") campoId = k;
    if (r.fields[k].name == "ASIG") campoAsig = k;
  }
  std::string asig;
  std::size_t suya = r.records.size();
  for (std::size_t k = 0; k < r.records.size(); ++k) {
    if (Numero(r.records[k].at(campoId)) != id) continue;
    asig = Texto(r.records[k].at(campoAsig));
    suya = k;
  }
  if (suya == r.records.size()) return -1;
  int fila = 0;
  for (std::size_t k = 0; k < r.records.size(); ++k) {
    const std::string otra = Texto(r.records[k].at(campoAsig));
    if (otra < asig || (otra == asig && k < suya)) ++fila;
  }
  return fila;
}

// ---- the model into the working tables ----

inline void AbrePrivada(Table& t, const Table& componente) {
  t.setDatabaseName(componente.databaseName());
  t.setTableName(componente.tableName());
  t.open();
}

// A group's fields are stored one after the other with their terminators.
inline std::string Corto(const char* campo, int largo) { return std::string(campo, strnlen(campo, largo)); }

template <typename Rellena>
void EscribeRegistros(TDataMod& datos, Table& componente, int cuenta, int capacidad, int* numeros,
                      bool (*enUso)(int), Rellena rellena) {
  Table t(datos.Sesion());
  AbrePrivada(t, componente);
  int n = 0;
  for (int i = 0; i < std::min(cuenta, capacidad); ++i) {
    if (!enUso(i)) continue;
    numeros[i] = ++n;
    ASSERT_TRUE(t.append());
    t.field("N").setInteger(n);
    t.field("ID").setInteger(i);
    rellena(t, i);
    ASSERT_TRUE(t.post());
  }
}

// The data frame's tables written from memory: subject names, teachers,
// groups, rooms, lines and allocation rows.
inline void EscribeTablas(TDataMod& datos) {
  EscribeRegistros(datos, datos.TablaNomAsg, gNumNomAsig, gMaxNomAsig, gNumeroNomAsig,
                   [](int i) { return gNomAsig[i].ID != kVacio; }, [](Table& t, int i) {
                     t.field("ABREV").setString(TextoCampo(gNomAsig[i].ABREV));
                     t.field("POND").setInteger(gNomAsig[i].POND);
                   });
  const auto abrev = [](TEntidad* array) {
    return [array](Table& t, int i) { t.field("ABREV").setString(TextoCampo(array[i].ABREV)); };
  };
  EscribeRegistros(datos, datos.TablaProf, gNumProfes, gMaxProfes, gNumeroProfe,
                   [](int i) { return gProfes[i].ID != kVacio; }, abrev(gProfes));
  EscribeRegistros(datos, datos.TablaGrup, gNumGrupos, gMaxGrupos, gNumeroGrupo,
                   [](int i) { return gGrupos[i].ID != kVacio; }, [](Table& t, int i) {
                     TEntidad& g = gGrupos[i];
                     t.field("ABREV").setString(TextoCampo(g.ABREV));
                     t.field("NIVEL").setString(Corto(g.NIVEL(), TEntidad::kLongNivel));
                     t.field("CURSO").setString(Corto(g.CURSO(), TEntidad::kLongCurso));
                     t.field("GRUPO").setString(Corto(g.GRUPO(), TEntidad::kLongGrupo));
                   });
  EscribeRegistros(datos, datos.TablaAula, gNumAulas, gMaxAulas, gNumeroAula,
                   [](int i) { return gAulas[i].ID != kVacio; }, abrev(gAulas));
  ASSERT_EQ(GrabarTablaAsig(datos), 1);
  ASSERT_EQ(GrabarTablaAsigProf(datos), 1);
}

// TMarcoDatos::ComprobarDatos: the errors emptied, then every validator in
// its order, the keys resolved and the allocation rows completed (and
// written back) before theirs. Returns the errors found.
inline int ComprobarDatos(TDataMod& datos) {
  LimpiarErrores();
  int errores = 0;
  const auto suma = [&] { errores += gHayErrores; };
  CompruebaNomAsg();
  suma();
  for (const char* tipo : {"Prof", "Grup", "Aula"}) {
    CompruebaEntidades(tipo, -1);
    suma();
  }
  CompruebaAsig();
  suma();
  gResolverClaves = 1;
  AsignaClav();
  if (CompletarAsigProf() > 0) GrabarTablaAsigProf(datos);
  CompruebaAsigProf();
  suma();
  CompruebaMarcosHorarios();
  suma();
  gEstadoDocumento.RestauraErrores(errores);
  return errores;
}

// A language file whose texts are their keys, in force for its lifetime.
class TextosSonClaves {
 public:
  TextosSonClaves(const std::filesystem::path& carpeta, std::initializer_list<std::string_view> claves)
      : ruta_(carpeta / "claves.IDI") {
    {
      std::ofstream f(ruta_);
      f << "[Otros]\n";
      for (std::string_view c : claves) f << c << '=' << c << '\n';
    }
    ini_ = std::make_unique<platform::IniFile>(ruta_);
    FijaArchivoIdioma(ini_.get());
  }
  ~TextosSonClaves() { FijaArchivoIdioma(nullptr); }
  TextosSonClaves(const TextosSonClaves&) = delete;
  TextosSonClaves& operator=(const TextosSonClaves&) = delete;

 private:
  std::filesystem::path ruta_;
  std::unique_ptr<platform::IniFile> ini_;
};

// The validators write into this data module's tables while it lives.
class ValidacionEnTablas {
 public:
  explicit ValidacionEnTablas(TDataMod& datos) : tablas_(datos) { EnlazaTablasValidacion(&tablas_); }
  ~ValidacionEnTablas() { EnlazaTablasValidacion(nullptr); }
  ValidacionEnTablas(const ValidacionEnTablas&) = delete;
  ValidacionEnTablas& operator=(const ValidacionEnTablas&) = delete;

 private:
  TablasValidacion tablas_;
};

}  // namespace validacion_tablas
