// The import of the exchange tables of the large school, as "Importar
// horarios" runs it while the planner waits: the working tables re-created,
// the exchange tables read into them, and the tables read into the model as
// the data frame does when it is created.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "bench/carpeta_bench.h"
#include "database/datamod.h"
#include "database/filas_modelo.h"
#include "database/tablas_trabajo.h"
#include "engine/modelo.h"
#include "exchange/tablas/lectores.h"
#include "fixtures/escuelas.h"
#include "fixtures/intercambio.h"

namespace fs = std::filesystem;

namespace {

struct Modelo {
  Modelo() { ReservaModelo(); }
  ~Modelo() { LiberaModelo(); }
};

void BM_ImportarTablasIntercambio(benchmark::State& state) {
  const Modelo modelo;
  const fixtures::DatosEscuela escuela = fixtures::LlenaEscuela(fixtures::Escuela::Grande);
  const bench::Carpeta carpeta;
  const fs::path ptemp = carpeta.ruta() / "PTEMP";
  fixtures::EscribeTablasIntercambio(ptemp);
  TDataMod datos(carpeta.ruta());
  for (auto _ : state) {
    CrearTablasTrabajo(datos);
    VaciaModelo();
    exchange::ImportardatosGestion(datos.Sesion(), ptemp);
    LeerTablaNomAsg(datos);
    LeerTablaProf(datos);
    LeerTablaGrup(datos);
    LeerTablaAula(datos);
    LeerTablaAsig(datos);
  }
  state.SetLabel(std::string(fixtures::NombreEscuela(fixtures::Escuela::Grande)) + ": " +
                 std::to_string(escuela.lineas) + " lines, " + std::to_string(gNumLineas) + " read");
}
BENCHMARK(BM_ImportarTablasIntercambio)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
