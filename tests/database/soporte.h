#pragma once
// What the working-database tests share: a program folder of their own with
// its exchange folder, the tables that ship with the program, an allocated
// engine model, a recording UI and a data module over that folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../platform/dbase/support.h"
#include "database/datamod.h"
#include "database/estado.h"
#include "database/tablas.h"
#include "database/tablas_trabajo.h"
#include "engine/modelo.h"
#include "../engine/modelo_fixture.h"
#include "platform/files/files.h"
#include "platform/ui/recordingui.h"

namespace database::test {

using platform::dbase::test::cp;
using platform::dbase::test::readRaw;
using platform::dbase::test::ReaderField;
using platform::dbase::test::ReaderView;
using platform::dbase::test::readWithDbfread;
using platform::dbase::test::TempFolder;
using platform::dbase::test::utf8;
using platform::dbase::test::writeRaw;
namespace fs = std::filesystem;

// A UTF-8 text in CP1252. The texts of this header are u8 literals, UTF-8
// whatever the charset of the unit that includes it: CP1252 test units include
// it too, and a plain literal there would reach cp() as CP1252 bytes already.
inline std::string CpDeUtf8(std::u8string_view utf8) {
  return cp(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

// Sets an environment variable for its lifetime and then puts back what was there.
class VariableEntorno {
 public:
  VariableEntorno(const char* nombre, const std::string& valor) : nombre_(nombre) {
    if (const char* antes = std::getenv(nombre)) antes_ = antes;
    ::setenv(nombre, valor.c_str(), 1);
  }
  ~VariableEntorno() {
    if (antes_) {
      ::setenv(nombre_, antes_->c_str(), 1);
    } else {
      ::unsetenv(nombre_);
    }
  }
  VariableEntorno(const VariableEntorno&) = delete;
  VariableEntorno& operator=(const VariableEntorno&) = delete;

 private:
  const char* nombre_;
  std::optional<std::string> antes_;
};

// The weight set the program starts with: the generation dialog takes the
// weights of the row it opens on, and they are those of a settings file's
// defaults (the generation's tests hold the two together).
inline void AnadePesosIniciales(platform::dbase::Table& t) {
  struct Peso {
    const char* campo;
    int valor;
  };
  static constexpr Peso kPesos[] = {{"HUECOS", 50}, {"PROHIB", 20}, {"PREFER", 10}, {"PONDER", 5}, {"ALTER", 50}};
  t.open();
  t.append();
  t.field("DESCRIP").setString(CpDeUtf8(u8"Configuración por defecto (50,20,10,50,5)"));
  for (const Peso& p : kPesos) t.field(p.campo).setInteger(p.valor);
  t.post();
  t.close();
}

// The tables the program ships (confgen.DBF with the weight set the program
// starts with, the model templates in "plantillas" and the template
// "general"), made by the layer from their layouts: the files of data/ are
// these.
inline std::vector<fs::path> EscribeTablasPrograma(const fs::path& carpeta) {
  struct Archivo {
    const char* carpeta;
    Tabla tabla;
  };
  const Archivo archivos[] = {
      {"", Tabla::ConfGen},
      {"plantillas", Tabla::NomAsgPl},
      {"plantillas", Tabla::NivCurPl},
      {"plantillas", Tabla::AsigCurPl},
      {"plantillas/general", Tabla::NomAsgPl},
      {"plantillas/general", Tabla::NivCurPl},
      {"plantillas/general", Tabla::AsigCurPl},
  };
  platform::dbase::Session sesion;
  std::vector<fs::path> hechos;
  for (const Archivo& a : archivos) {
    const fs::path destino = carpeta / a.carpeta;
    fs::create_directories(destino);
    const DefTabla& def = Definicion(a.tabla);
    platform::dbase::Table t(sesion);
    t.setDatabaseName(platform::cp1252FromPath(destino));
    t.setTableName(def.nombre);
    t.createTable(def.campos, def.indices);
    if (a.tabla == Tabla::ConfGen) AnadePesosIniciales(t);
    hechos.push_back(fs::relative(t.dataFilePath(), carpeta));
  }
  return hechos;
}

class BaseDatosTest : public ModeloInicialTest {
 protected:
  void SetUp() override {
    ModeloInicialTest::SetUp();
    ASSERT_EQ(ReservaModelo(), 1);
    BanderasDocumento banderas = gEstadoDocumento.Banderas();
    banderas.tablasModificadas = banderas.datosSinComprobar = false;
    gEstadoDocumento.Fija(banderas);
    EscribeTablasPrograma(dir.path());
    datos = std::make_unique<TDataMod>(dir.path());
  }

  void TearDown() override {
    datos.reset();
    LiberaModelo();
    ModeloInicialTest::TearDown();
  }

  // The working tables made, the messages of making them forgotten.
  void CreaTablas() {
    ASSERT_EQ(CrearTablasTrabajo(*datos), 1) << Mensajes();
    ui.clear();
  }

  std::string Mensajes() const {
    std::string todos;
    for (const auto& m : ui.messages()) todos += utf8(m.text) + "\n";
    return todos;
  }

  fs::path Ptemp() const { return dir / "PTEMP"; }

  TempFolder dir;
  VariableEntorno ptemp{"PALVEX_PTEMP", (dir / "PTEMP").native()};
  platform::RecordingUi ui;
  platform::ScopedUi scopedUi{ui};
  std::unique_ptr<TDataMod> datos;
};

// A value that fits the field, the same on every run: texts carry accents
// and the euro sign, numbers their sign and fractions.
inline std::string ValorDePrueba(const platform::dbase::FieldDef& f, int fila) {
  using platform::dbase::FieldType;
  if (f.type == FieldType::Logical) return fila % 2 ? "T" : "F";
  if (f.type == FieldType::Numeric && f.decimals > 0) return std::to_string(fila) + ".25";
  if (f.type == FieldType::Numeric) return std::to_string(fila % 2 ? -fila * 7 : fila * 1000);
  const std::string texto = CpDeUtf8(u8"Ñú€") + cp(f.name) + CpDeUtf8(u8"é") + std::to_string(fila);
  return texto.substr(0, static_cast<std::size_t>(f.length));
}

// How dbfread shows that value.
inline std::string ComoLoLeeDbfread(const platform::dbase::FieldDef& f, const std::string& valor) {
  using platform::dbase::FieldType;
  if (f.type == FieldType::Logical) return valor == "T" ? "b1" : "b0";
  if (f.type == FieldType::Numeric && f.decimals > 0) return "f" + valor;
  if (f.type == FieldType::Numeric) return "i" + valor;
  return "s" + utf8(valor);
}

}  // namespace database::test
