// The tables that ship in data/ (the generation weights and the curriculum
// templates) are the ones the table layer makes from their layouts.
//
// After a change of those layouts, write them again with
//   VELMARIN_ESCRIBE_DATOS=1 <build>/tests/database/database_tests --gtest_filter='DatosPrograma*'

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "database/componentes.h"
#include "soporte.h"

namespace database::test {
namespace {

// Where a .DBF header keeps its last-update date: the only bytes that differ
// between two makings of the same table.
constexpr std::size_t kFechaDesde = 1;
constexpr std::size_t kFechaHasta = 4;

std::string SinFecha(std::string bytes) {
  if (bytes.size() >= kFechaHasta) bytes.replace(kFechaDesde, kFechaHasta - kFechaDesde, kFechaHasta - kFechaDesde, '\0');
  return bytes;
}

TEST(DatosPrograma, LasTablasDeDataSonLasQueHaceLaCapaConSusFormatos) {
  const fs::path data = VELMARIN_DATA_DIR;
  if (std::getenv("VELMARIN_ESCRIBE_DATOS")) EscribeTablasPrograma(data);
  TempFolder hechos;
  for (const fs::path& archivo : EscribeTablasPrograma(hechos.path())) {
    SCOPED_TRACE(archivo.string());
    ASSERT_TRUE(fs::exists(data / archivo)) << "falta en data/";
    EXPECT_EQ(SinFecha(readRaw(data / archivo)), SinFecha(readRaw(hechos / archivo)));
  }
  const ReaderView confgen = readWithDbfread(data / "confgen.DBF");
  EXPECT_EQ(confgen.fields, (std::vector<ReaderField>{{"DESCRIP", "C", 200, 0},
                                                      {"HUECOS", "N", 11, 0},
                                                      {"PROHIB", "N", 11, 0},
                                                      {"PREFER", "N", 11, 0},
                                                      {"ALTER", "N", 11, 0},
                                                      {"PONDER", "N", 11, 0}}));
}

// A program folder holding a copy of data/: the components of the weights
// and of the template "general" open their files there on their indexes;
// the templates are empty, the weights hold the set the program starts with.
class DatosProgramaCarpeta : public BaseDatosTest {};

TEST_F(DatosProgramaCarpeta, LosComponentesDePlantillasYPesosAbrenLosArchivosDeData) {
  fs::copy(VELMARIN_DATA_DIR, dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  datos = std::make_unique<TDataMod>(dir.path());
  for (const DefComponente& c : Componentes()) {
    const std::string nombre = c.nombre;
    const bool pesos = nombre == "TablaConfGen";
    if (c.base != Base::PalvexPl && !pesos) continue;
    SCOPED_TRACE(nombre);
    ASSERT_NO_THROW((datos.get()->*c.tabla).open());
    EXPECT_EQ((datos.get()->*c.tabla).recordCount(), pesos ? 1 : 0);
  }
}

// What reaches the shipped tables is kept whole: the weight sets the
// generation wizard appends, and template subjects, which become working
// subject names of up to ten characters.
TEST_F(DatosProgramaCarpeta, LasTablasDeDataGuardanEnteroLoQueRecibenDelPrograma) {
  fs::copy(VELMARIN_DATA_DIR, dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  datos = std::make_unique<TDataMod>(dir.path());
  const std::string descripcion = cp(
      "Mínimo de huecos intentando respetar las prohibiciones y teniendo en cuenta las preferencias con alternancia "
      "y ponderación (100,80,50,100,50)");
  const std::string abrev = cp("LENGUAÑ_10");
  const std::string nombre = cp("Lengua castellana y literatura, con un nombre tan largo como el de la tabla") +
                             "12345";
  struct Caso {
    platform::dbase::Table TDataMod::*tabla;
    fs::path archivo;
    std::vector<std::pair<const char*, std::string>> valores;
  };
  datos->NActual = 1;
  const Caso casos[] = {
      {&TDataMod::TablaConfGen, "confgen.DBF", {{"DESCRIP", descripcion}}},
      {&TDataMod::TablaNomAsgPl,
       "plantillas/general/NomAsgpl.dbf",
       {{"ABREV", abrev}, {"ABREV8", abrev}, {"NOMBRE", nombre}}},
      {&TDataMod::TablaAsigCurPl, "plantillas/general/AsigCurPl.DBF", {{"ABREV", abrev}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.archivo.string());
    platform::dbase::Table& t = datos.get()->*c.tabla;
    t.open();
    const std::size_t antes = static_cast<std::size_t>(t.recordCount());
    ASSERT_TRUE(t.append());
    for (const auto& [campo, valor] : c.valores) t.field(campo).setString(valor);
    ASSERT_TRUE(t.post());
    t.close();
    const ReaderView r = readWithDbfread(dir / c.archivo);
    ASSERT_EQ(r.records.size(), antes + 1);
    for (const auto& [campo, valor] : c.valores) {
      const auto f = std::find_if(r.fields.begin(), r.fields.end(), [&](const ReaderField& rf) { return rf.name == campo; });
      ASSERT_NE(f, r.fields.end()) << campo;
      EXPECT_EQ(r.records.back()[static_cast<std::size_t>(f - r.fields.begin())], "s" + utf8(valor)) << campo;
    }
  }
}

}  // namespace
}  // namespace database::test
