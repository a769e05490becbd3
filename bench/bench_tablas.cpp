// The working tables: re-creating them all, and filling them from the large
// example school, as opening a timetable does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "bench/carpeta_bench.h"
#include "database/datamod.h"
#include "database/filas_modelo.h"
#include "database/tablas_trabajo.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"

namespace fs = std::filesystem;
using platform::dbase::Table;

namespace {

// Ties the engine model to a scope. Declared first in a benchmark, it is destroyed last, after the
// tables and their folder.
struct Modelo {
  Modelo() { ReservaModelo(); }
  ~Modelo() { LiberaModelo(); }
};

void Texto(Table& t, const char* campo, std::string_view valor) { t.field(campo).setString(valor); }

// The entity rows as the data frame writes them from memory.
void LlenaEntidades(Table& t, const TEntidad* array, int cuenta, void (*resto)(Table&, const TEntidad&)) {
  t.open();
  for (int i = 0; i < cuenta; ++i) {
    const TEntidad& e = array[i];
    // Only a slot whose ID equals its own index becomes a row: slot 3 is written when its ID is 3
    // and skipped otherwise.
    if (e.ID != i) continue;
    t.append();
    t.field("N").setInteger(e.N);
    t.field("ID").setInteger(e.ID);
    Texto(t, "ABREV", TextoCampo(e.ABREV));
    // Runs between append and post, so the fields that differ from table to table land in the same
    // row as the shared ones.
    resto(t, e);
    t.post();
  }
}

void LlenaNomAsig(Table& t) {
  t.open();
  for (int i = 0; i < gNumNomAsig; ++i) {
    const TNomAsig& a = gNomAsig[i];
    if (a.ID != i) continue;
    t.append();
    // N counts from 1 and ID from 0, so index 0 gives N 1 and ID 0. Skipped slots leave gaps in
    // both.
    t.field("N").setInteger(i + 1);
    t.field("ID").setInteger(i);
    Texto(t, "ABREV", TextoCampo(a.ABREV));
    Texto(t, "NOMBRE", TextoCampo(a.NOMBRE));
    t.field("POND").setInteger(a.POND);
    t.post();
  }
}

void LlenaTablas(TDataMod& datos) {
  {
    // The inner block ends the bulk load before the two Grabar calls below.
    const CargaMasiva carga(datos);
    LlenaNomAsig(datos.TablaNomAsg);
    LlenaEntidades(datos.TablaProf, gProfes, gNumProfes, [](Table& t, const TEntidad& e) {
      Texto(t, "NOMBRE", TextoCampo(e.NOMBRE));
      // The same member, MAXALUM, feeds MAXHDIA for teachers but the MAXALUM field for groups and
      // rooms.
      t.field("MAXHDIA").setInteger(e.MAXALUM);
    });
    LlenaEntidades(datos.TablaGrup, gGrupos, gNumGrupos, [](Table& t, const TEntidad& e) {
      Texto(t, "DESCRIP", TextoCampo(e.DESCRIP));
      t.field("MAXALUM").setInteger(e.MAXALUM);
    });
    LlenaEntidades(datos.TablaAula, gAulas, gNumAulas, [](Table& t, const TEntidad& e) {
      Texto(t, "NOMBRE", TextoCampo(e.NOMBRE));
      t.field("MAXALUM").setInteger(e.MAXALUM);
    });
  }
  GrabarTablaAsig(datos);
  GrabarTablaAsigProf(datos);
}

void BM_CrearTablasTrabajo(benchmark::State& state) {
  // Comes before datos: it sets PALVEX_PTEMP and makes the folder datos is given, and is removed
  // only after datos is destroyed.
  const bench::Carpeta carpeta;
  TDataMod datos(carpeta.ruta());
  for (auto _ : state) benchmark::DoNotOptimize(CrearTablasTrabajo(datos));
}
BENCHMARK(BM_CrearTablasTrabajo)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CrearYLlenarTablas(benchmark::State& state) {
  const Modelo modelo;
  const fixtures::DatosEscuela escuela = fixtures::LlenaEscuela(fixtures::Escuela::Grande);
  const bench::Carpeta carpeta;
  TDataMod datos(carpeta.ruta());
  for (auto _ : state) {
    // LlenaTablas only appends, so creating the tables is part of each timed pass.
    CrearTablasTrabajo(datos);
    LlenaTablas(datos);
  }
  state.SetLabel(std::string(fixtures::NombreEscuela(fixtures::Escuela::Grande)) + ": " +
                 std::to_string(escuela.lineas) + " lines");
}
BENCHMARK(BM_CrearYLlenarTablas)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
