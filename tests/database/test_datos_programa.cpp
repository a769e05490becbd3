// The tables that ship in data/ (the generation weights and the curriculum
// templates) are the ones the table layer makes from their layouts.
//
// After a change of those layouts, write them again with
//   VELMARIN_ESCRIBE_DATOS=1 <build>/tests/database/database_tests --gtest_filter='DatosPrograma*'

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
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

// The field descriptors of a .DBF header, from its record length to the
// end of the header: what the layout makes, whatever the rows.
std::string Descriptores(const std::string& bytes) {
  constexpr std::size_t kLargoCabecera = 8;
  constexpr std::size_t kDescriptores = 10;
  if (bytes.size() < kDescriptores) return {};
  const std::size_t largo = static_cast<unsigned char>(bytes[kLargoCabecera]) |
                            static_cast<std::size_t>(static_cast<unsigned char>(bytes[kLargoCabecera + 1])) << 8;
  return bytes.substr(kDescriptores, largo - kDescriptores);
}

// The shipped template "general" holds rows (scripts/plantillas writes
// them); its tables keep the layout the layer makes. The other tables are
// the layer's own, byte for byte.
TEST(DatosPrograma, LasTablasDeDataSonLasQueHaceLaCapaConSusFormatos) {
  const fs::path data = VELMARIN_DATA_DIR;
  if (std::getenv("VELMARIN_ESCRIBE_DATOS")) EscribeTablasPrograma(data);
  TempFolder hechos;
  for (const fs::path& archivo : EscribeTablasPrograma(hechos.path())) {
    SCOPED_TRACE(archivo.string());
    ASSERT_TRUE(fs::exists(data / archivo)) << "falta en data/";
    if (archivo.parent_path() == fs::path("plantillas/general"))
      EXPECT_EQ(Descriptores(readRaw(data / archivo)), Descriptores(readRaw(hechos / archivo)));
    else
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
  const std::map<std::string, long> filas = {{"TablaConfGen", 1},      {"TablaNomAsgPl", 56},
                                             {"TablaNomAsgPlList", 56}, {"TablaNivCurPl", 6},
                                             {"TablaNivCurPlList", 6},  {"TablaAsigCurPl", 17}};
  // AsigCurPl follows the first course in NIVCUR order, BACH1, and shows its
  // 17 subjects of the 99 rows.
  for (const DefComponente& c : Componentes()) {
    const std::string nombre = c.nombre;
    if (c.base != Base::PalvexPl && nombre != "TablaConfGen") continue;
    SCOPED_TRACE(nombre);
    ASSERT_EQ(filas.count(nombre), 1u);
    ASSERT_NO_THROW((datos.get()->*c.tabla).open());
    EXPECT_EQ((datos.get()->*c.tabla).recordCount(), filas.at(nombre));
  }
}

// The template "general" as an independent reader sees it: the six courses
// of a secondary school, each course's subjects with a name, and the first
// course of ESO row by row (thirty hours a week with one subject to choose).
TEST(DatosPrograma, LaPlantillaGeneralTraeLosCursosDeEsoYBachillerato) {
  const fs::path general = fs::path(VELMARIN_DATA_DIR) / "plantillas" / "general";
  const ReaderView cursos = readWithDbfread(general / "NivCurPl.dbf");
  std::vector<std::string> claves;
  for (const auto& fila : cursos.records) claves.push_back(fila.at(0));
  EXPECT_EQ(claves, (std::vector<std::string>{"sESO1", "sESO2", "sESO3", "sESO4", "sBACH1", "sBACH2"}));

  std::set<std::string> nombradas;
  for (const auto& fila : readWithDbfread(general / "NomAsgpl.dbf").records) {
    EXPECT_TRUE(nombradas.insert(fila.at(1)).second) << fila.at(1);
    EXPECT_GT(fila.at(3).size(), 1u) << fila.at(1);
  }
  std::vector<std::string> eso1;
  std::map<std::string, int> horasComunes;
  for (const auto& fila : readWithDbfread(general / "AsigCurPl.DBF").records) {
    EXPECT_EQ(nombradas.count(fila.at(2)), 1u) << fila.at(1) << " " << fila.at(2);
    EXPECT_EQ(fila.at(5), "s" + std::string(static_cast<std::size_t>(std::stoi(fila.at(4).substr(1))), '1'));
    if (fila.at(3) == "sC") horasComunes[fila.at(1)] += std::stoi(fila.at(4).substr(1));
    if (fila.at(1) == "sESO1") eso1.push_back(fila.at(2).substr(1) + " " + fila.at(3).substr(1) + fila.at(4).substr(1));
  }
  EXPECT_EQ(eso1, (std::vector<std::string>{"LCL C4", "MAT C4", "ING C4", "GH C3", "BG C3", "EPVA C2", "MUS C2",
                                            "TYD C2", "EF C2", "TUT C1", "REL O1", "AE O1", "FRA O2", "ALE O2"}));
  EXPECT_EQ(horasComunes, (std::map<std::string, int>{{"sESO1", 27}, {"sESO2", 27}, {"sESO3", 27},
                                                      {"sESO4", 14}, {"sBACH1", 12}, {"sBACH2", 13}}));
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
