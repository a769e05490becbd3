#pragma once
// What the exchange tests share: a program folder with its exchange folder
// (PALVEX_PTEMP) and its working tables, an allocated engine model, a
// recording UI, exchange tables written in one line and the working tables
// read back by dbfread.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../database/soporte.h"
#include "database/tablas.h"
#include "engine/modelo.h"
#include "exchange/tablas/tablas_intercambio.h"
#include "platform/dbase/dbase.h"

namespace exchange::test {

namespace fs = std::filesystem;
using database::test::cp;
using database::test::readWithDbfread;
using database::test::ReaderView;
using database::test::TempFolder;
using database::test::utf8;
using database::test::VariableEntorno;

// A row given as field name -> value as typed (UTF-8).
using Fila = std::vector<std::pair<std::string, std::string>>;

// A working table as dbfread reads it: each row as field name -> token.
using FilasLeidas = std::vector<std::map<std::string, std::string>>;

inline FilasLeidas LeeConDbfread(const fs::path& archivo) {
  const ReaderView vista = readWithDbfread(archivo);
  FilasLeidas filas;
  for (const auto& registro : vista.records) {
    std::map<std::string, std::string> fila;
    for (std::size_t i = 0; i < vista.fields.size() && i < registro.size(); ++i)
      fila[vista.fields[i].name] = registro[i];
    filas.push_back(std::move(fila));
  }
  return filas;
}

class IntercambioTest : public ModeloInicialTest {
 protected:
  void SetUp() override {
    ModeloInicialTest::SetUp();
    ASSERT_EQ(ReservaModelo(), 1);
    fs::create_directories(Ptemp());
    fs::create_directories(dir / "Import");
    platform::setProgramFolder(dir.path());
    sesion.setAlias("Palvex", dir.path());
    for (database::Tabla t : {database::Tabla::NomAsg, database::Tabla::Asig, database::Tabla::Prof,
                              database::Tabla::Grup, database::Tabla::Aula}) {
      const database::DefTabla& def = database::Definicion(t);
      platform::dbase::Table tabla(sesion);
      tabla.setDatabaseName("Palvex");
      tabla.setTableName(def.nombre);
      tabla.createTable(def.campos, def.indices);
    }
  }

  void TearDown() override {
    LiberaModelo();
    ModeloInicialTest::TearDown();
  }

  fs::path Ptemp() const { return dir / "PTEMP"; }

  // An exchange table of its full layout, or of only the fields kept, in a
  // folder, with these rows.
  void Escribe(const fs::path& carpeta, const std::string& nombre,
               const std::vector<platform::dbase::FieldDef>& campos, const std::vector<Fila>& filas) {
    platform::dbase::Session propia;
    platform::dbase::Table t(propia);
    t.setDatabaseName(platform::cp1252FromPath(carpeta));
    t.setTableName(nombre);
    t.createTable(campos, {});
    t.open();
    for (const Fila& fila : filas) {
      ASSERT_TRUE(t.append());
      for (const auto& [campo, valor] : fila) t.field(campo).setString(cp(valor));
      ASSERT_TRUE(t.post());
    }
  }

  void Escribe(TablaIntercambio tabla, const std::vector<Fila>& filas) {
    const database::DefTabla& def = Definicion(tabla);
    Escribe(Ptemp(), def.nombre, def.campos, filas);
  }

  // The layout of an exchange table without some of its fields.
  static std::vector<platform::dbase::FieldDef> Sin(TablaIntercambio tabla, std::vector<std::string> quitar) {
    std::vector<platform::dbase::FieldDef> campos;
    for (const auto& f : Definicion(tabla).campos)
      if (std::find(quitar.begin(), quitar.end(), f.name) == quitar.end()) campos.push_back(f);
    return campos;
  }

  // A working table as dbfread reads it.
  FilasLeidas Trabajo(database::Tabla tabla) const {
    platform::dbase::Session propia;
    return LeeConDbfread(propia.dataFilePath(platform::cp1252FromPath(dir.path()), database::Definicion(tabla).nombre));
  }

  std::string Mensajes() const {
    std::string todos;
    for (const auto& m : ui.messages()) todos += utf8(m.text) + "\n";
    return todos;
  }

  TempFolder dir;
  VariableEntorno ptemp{"PALVEX_PTEMP", (dir / "PTEMP").native()};
  platform::RecordingUi ui;
  platform::ScopedUi scopedUi{ui};
  platform::dbase::Session sesion;
};

}  // namespace exchange::test
