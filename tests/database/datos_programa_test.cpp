// The tables that ship in data/ (the generation weights and the curriculum
// templates) are the ones the table layer makes from their layouts.
//
// After a change of those layouts, write them again with
//   VELMARIN_ESCRIBE_DATOS=1 <build>/tests/database/database_tests --gtest_filter='DatosPrograma*'

#include <cstdlib>
#include <string>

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
  EXPECT_EQ(confgen.fields, (std::vector<ReaderField>{{"DESCRIP", "C", 100, 0},
                                                      {"HUECOS", "N", 11, 0},
                                                      {"PROHIB", "N", 11, 0},
                                                      {"PREFER", "N", 11, 0},
                                                      {"ALTER", "N", 11, 0},
                                                      {"PONDER", "N", 11, 0}}));
}

// A program folder holding a copy of data/: the components of the weights
// and of the template "general" open their files there on their indexes.
class DatosProgramaCarpeta : public BaseDatosTest {};

TEST_F(DatosProgramaCarpeta, LosComponentesDePlantillasYPesosAbrenLosArchivosDeData) {
  fs::copy(VELMARIN_DATA_DIR, dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  datos = std::make_unique<TDataMod>(dir.path());
  for (const DefComponente& c : Componentes()) {
    const std::string nombre = c.nombre;
    if (c.base != Base::PalvexPl && nombre != "TablaConfGen") continue;
    SCOPED_TRACE(nombre);
    ASSERT_NO_THROW((datos.get()->*c.tabla).open());
    EXPECT_TRUE((datos.get()->*c.tabla).isEmpty());
  }
}

}  // namespace
}  // namespace database::test
