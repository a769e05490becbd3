// The timetable reports of the large school, whose groups keep two time
// frames, with every ring placed: the report of all teachers, its pages laid
// out, and written to PDF as the preview's "Guardar como" writes them; and
// the report of one timetable per teacher, over the teachers' working
// table, laid out and written to PDF in one go. The planner waits for the
// layout in front of the preview: a few seconds at most.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include "carpeta_bench.h"
#include "database/datamod.h"
#include "database/filas_comun.h"
#include "database/filas_modelo.h"
#include "database/tablas_trabajo.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "platform/dbase/table.h"
#include "platform/ui/recordingui.h"
#include "printing/horarios/informe_horario.h"
#include "printing/horarios/informe_horarios.h"
#include "printing/report/painting.h"
#include "shell/config/configuracion.h"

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

// One timetable per teacher of the large school, every teacher, with the
// single teacher layout of a new settings file: pages, bytes of the PDF.
void BM_HorarioCadaProfesor(benchmark::State& state) {
  const Escuela escuela;
  if (!escuela.Valida()) return state.SkipWithError("the large school has no session list");
  const bench::Carpeta carpeta;
  platform::RecordingUi ui;
  const platform::ScopedUi activa(ui);
  TDataMod datos(carpeta.ruta());
  if (CrearTablasTrabajo(datos) != 1 || GrabarTablaProf(datos) != 1)
    return state.SkipWithError("the working tables could not be written");
  platform::dbase::Table tabla(datos.Sesion());
  tabla.setIndexName(datos.TablaProf.indexName());
  database::AbreComo(tabla, datos.TablaProf);
  TOpcionesHorario opciones;
  static_cast<TOpcionesHorarios&>(opciones) = escuela.Opciones();
  const QTemporaryDir salida;
  const QString pdf = salida.filePath(QStringLiteral("horario_profesores.pdf"));
  std::size_t paginas = 0;
  for (auto _ : state) {
    const auto lista = PaginasHorario(kVistaProfe, tabla, opciones);
    if (!lista || !report::writePdf(*lista, pdf)) return state.SkipWithError("no single report of the large school");
    paginas = lista->pages.size();
  }
  state.counters["paginas"] = static_cast<double>(paginas);
  state.counters["bytes"] = static_cast<double>(QFileInfo(pdf).size());
}
BENCHMARK(BM_HorarioCadaProfesor)->Unit(benchmark::kMillisecond);

}  // namespace
