// A group made from a template in a large school: 20 subjects written, with
// their slots counted first, into a timetable of 10,000 lines.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/carpeta_bench.h"
#include "database/datamod.h"
#include "database/tablas.h"
#include "database/tablas_trabajo.h"
#include "dialogs/grupo_plantilla.h"
#include "engine/modelo.h"
#include "platform/files/files.h"

using platform::dbase::Table;

namespace {

constexpr int kAsignaturas = 20;

struct Modelo {
  Modelo() { ReservaModelo(); }
  ~Modelo() { LiberaModelo(); }
};

void CreaPlantilla(const std::filesystem::path& carpeta) {
  std::filesystem::create_directories(carpeta);
  platform::dbase::Session sesion;
  for (database::Tabla t : database::kTablasPlantilla) {
    const database::DefTabla& def = database::Definicion(t);
    Table tabla(sesion);
    tabla.setDatabaseName(platform::cp1252FromPath(carpeta));
    tabla.setTableName(def.nombre);
    tabla.createTable(def.campos, def.indices);
  }
}

// The lines of a school of 20 lines a group, their records in the model.
void LlenaEscuela(TDataMod& datos, int lineas) {
  auto asig = grupo_plantilla::TablaPropia(datos, kAliasPalvex, "asig.dbf");
  for (int i = 0; i < lineas; ++i) {
    asig->append();
    asig->field("N").setInteger(i + 1);
    asig->field("ID").setInteger(i);
    asig->field("ASIG").setString("A" + std::to_string(i % 40));
    asig->field("GRUP").setString("G" + std::to_string(i / 20));
    asig->post();
    DameLinea(i)->ID = i;
  }
}

void BM_GrupoDesdePlantilla(benchmark::State& state) {
  bench::Carpeta carpeta;
  Modelo modelo;
  CreaPlantilla(carpeta.ruta() / "plantillas" / "general");
  TDataMod datos(carpeta.ruta());
  CrearTablasTrabajo(datos);
  Table& derecha = datos.TablaAsigTemp;
  derecha.open();
  for (int i = 0; i < kAsignaturas; ++i) {
    derecha.append();
    derecha.field("ASIG").setString("S" + std::to_string(i));
    derecha.field("NHORAS").setString("3");
    derecha.field("SESI").setString("111");
    derecha.post();
  }
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each round starts from the same school: full once the group's 20 lines are in.
    datos.LineasReservadas.clear();
    CrearTablaAsig(datos);
    VaciaModelo();
    LlenaEscuela(datos, gMaxLineas - kAsignaturas);
    state.ResumeTiming();
    grupo_plantilla::Reservas reservas;
    const grupo_plantilla::DatosGrupo g{"N" + std::to_string(n++), "", "ESO", "1", "A"};
    benchmark::DoNotOptimize(grupo_plantilla::CreaGrupo(datos, g, derecha, reservas));
  }
}
BENCHMARK(BM_GrupoDesdePlantilla)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
