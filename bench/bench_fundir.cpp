// Merging two copies of the large school, placed, as "Combinar horarios"
// does it once both files are chosen: both files parsed whole, merged into a
// third timetable after the first's hours, and the merge installed in the
// model.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/modelo.h"
#include "exchange/fundir/fundir_horarios.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "shell/archivos/escritura_horario.h"
#include "shell/archivos/lectura_horario.h"

namespace {

struct Modelo {
  Modelo() { ReservaModelo(); }
  ~Modelo() { LiberaModelo(); }
};

// The large school with every ring placed, as its file holds it.
std::string ArchivoGrande() {
  fixtures::LlenaEscuela(fixtures::Escuela::Grande);
  if (!fixtures::ConstruyeSesiones()) return {};
  fixtures::ColocaSinChoques();
  return ComponeArchivoHorario();
}

void BM_FundirDosEscuelasGrandes(benchmark::State& state) {
  const Modelo modelo;
  const std::string datos = ArchivoGrande();
  int sesiones = 0, horas = 0;
  for (auto _ : state) {
    auto uno = std::make_unique<ContenidoHorario>();
    auto dos = std::make_unique<ContenidoHorario>();
    auto fundido = std::make_unique<ContenidoHorario>();
    if (LeeContenidoHorario(datos, *uno) != FalloLectura::Ninguno ||
        LeeContenidoHorario(datos, *dos) != FalloLectura::Ninguno) {
      state.SkipWithError("the large school does not read back");
      return;
    }
    const int comienzo2 = uno->cabecera.campos[kCabHorasDia] + 1;
    if (exchange::FundeHorarios(*uno, *dos, {1, comienzo2}, *fundido).fallo != FalloLectura::Ninguno) {
      state.SkipWithError("the merge was refused");
      return;
    }
    InstalaContenido(*fundido, nullptr);
    sesiones = gUltimaSesion + 1;
    horas = gHorasDia;
  }
  state.SetLabel(std::string("merging two copies of the large fixture school (") +
                 fixtures::NombreEscuela(fixtures::Escuela::Grande) + "): " + std::to_string(datos.size()) + " bytes each, " + std::to_string(sesiones) +
                 " sessions in a day of " + std::to_string(horas) + " hours");
}
BENCHMARK(BM_FundirDosEscuelasGrandes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
