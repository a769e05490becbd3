// The report of all teachers of the large school, whose groups keep two time
// frames, with every ring placed: its pages laid out, and written to PDF as
// the preview's "Guardar como" writes them. The planner waits for the first
// in front of the preview.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "printing/horarios/informe_horarios.h"
#include "printing/report/painting.h"
#include "shell/configuracion.h"

namespace {

// The large school placed, its teachers the rows of the view, and the
// teachers' grid layout of a new settings file.
class Escuela {
 public:
  Escuela() {
    ReservaModelo();
    LeerConfiguracion(kConfigDefectos);
    fixtures::LlenaEscuela(fixtures::Escuela::Grande);
    valida_ = fixtures::ConstruyeSesiones();
    fixtures::ColocaSinChoques();
    const std::vector<int> filas = fixtures::FilasProfesores();
    gNumEntidadesVista = static_cast<int>(std::min(filas.size(), gEntidadesVista.size()));
    std::copy_n(filas.begin(), gNumEntidadesVista, gEntidadesVista.begin());
    opciones_.centro = "IES Velmarin";
  }
  ~Escuela() { LiberaModelo(); }
  Escuela(const Escuela&) = delete;
  Escuela& operator=(const Escuela&) = delete;

  bool Valida() const { return valida_; }
  const TOpcionesHorarios& Opciones() const { return opciones_; }

 private:
  bool valida_ = false;
  TOpcionesHorarios opciones_;
};

void BM_PaginasProfesores(benchmark::State& state) {
  const Escuela escuela;
  if (!escuela.Valida()) return state.SkipWithError("the large school has no session list");
  std::size_t paginas = 0;
  for (auto _ : state) {
    const auto lista = PaginasHorarios(kVistaProfes, escuela.Opciones());
    paginas = lista ? lista->pages.size() : 0;
  }
  state.counters["paginas"] = static_cast<double>(paginas);
}
BENCHMARK(BM_PaginasProfesores)->Unit(benchmark::kMillisecond);

void BM_PdfProfesores(benchmark::State& state) {
  const Escuela escuela;
  const auto lista = PaginasHorarios(kVistaProfes, escuela.Opciones());
  if (!escuela.Valida() || !lista) return state.SkipWithError("no report of the large school");
  const QTemporaryDir carpeta;
  const QString pdf = carpeta.filePath(QStringLiteral("profesores.pdf"));
  for (auto _ : state) benchmark::DoNotOptimize(report::writePdf(*lista, pdf));
  state.counters["paginas"] = static_cast<double>(lista->pages.size());
}
BENCHMARK(BM_PdfProfesores)->Unit(benchmark::kMillisecond);

}  // namespace
