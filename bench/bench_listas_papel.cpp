// The list reports of the large school, every session placed, as the
// preview waits for them: the assignment-line listing (its columns past the
// edge on further pages) and the "Colocadas" session list, each built
// (paper step answered), laid out and written to PDF. A few seconds at
// most; pages and PDF bytes as counters.
#include <benchmark/benchmark.h>

#include <QDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <utility>

#include "carpeta_bench.h"
#include "database/datamod.h"
#include "database/filas_modelo.h"
#include "database/tablas_trabajo.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "platform/dbase/table.h"
#include "platform/ui/recordingui.h"
#include "printing/dialogos/formconfimp.h"
#include "printing/listas/formlistados.h"
#include "printing/report/painting.h"
#include "shell/config/configuracion.h"
#include "solutions/datos/listas_sesiones.h"

namespace {

using platform::dbase::Table;

// The large school placed, its working tables written, the placed
// sessions in their list table; the paper step answered A4 landscape.
class Escuela {
 public:
  Escuela() : activa_(ui_), datos_(carpeta_.ruta()) {
    ReservaModelo();
    LeerConfiguracion(kConfigDefectos);
    fixtures::LlenaEscuela(fixtures::Escuela::Grande);
    valida_ = fixtures::ConstruyeSesiones();
    fixtures::ColocaSinChoques();
    valida_ = valida_ && CrearTablasTrabajo(datos_) == 1 && GrabarTablaAsig(datos_) == 1;
    if (!valida_) return;
    if (!datos_.TablaAsig.active()) datos_.TablaAsig.open();
    EscribeColocadas();
  }
  ~Escuela() {
    TFormConfImp::Ejecutor() = nullptr;
    LiberaModelo();
  }
  Escuela(const Escuela&) = delete;
  // The paper step answered at once: A4 landscape.
  static void Papel() {
    TFormConfImp::Ejecutor() = [](TFormConfImp& d) {
      d.FijaOrienta(1);
      return static_cast<int>(QDialog::Accepted);
    };
  }
  Escuela& operator=(const Escuela&) = delete;

  bool Valida() const { return valida_; }
  TDataMod& Datos() { return datos_; }

 private:
  // The rows the "Colocadas" page writes, field by field.
  void EscribeColocadas() {
    Table& t = datos_.TablaColocadas;
    if (!t.active()) t.open();
    const std::vector<int> sesiones = SesionesDeLista(ListaSesiones::Colocadas);
    for (std::size_t i = 0; i < sesiones.size(); ++i) {
      const TFilaListaSesiones f = FilaListaSesiones(sesiones[i], static_cast<int>(i));
      t.append();
      t.field("POSICION").setInteger(f.POSICION);
      t.field("NUM").setInteger(f.NUM);
      const std::pair<const char*, const std::string&> textos[] = {
          {"ASIG", f.ASIG},     {"ASIGL", f.ASIGL},   {"PROF", f.PROF},         {"PROFR", f.PROFR},
          {"GRUP", f.GRUP},     {"GRUPR", f.GRUPR},   {"AULA", f.AULA},         {"AULAR", f.AULAR},
          {"SESION", f.SESION}, {"TIPO", f.TIPO},     {"CON", f.CON},           {"CONFLEX", f.CONFLEX},
          {"NIVELCON", f.NIVELCON}, {"DIAHORA", f.DIAHORA}};
      for (const auto& [campo, valor] : textos) t.field(campo).setString(valor);
      t.post();
    }
  }

  bench::Carpeta carpeta_;
  platform::RecordingUi ui_;
  platform::ScopedUi activa_;
  TDataMod datos_;
  bool valida_ = false;
};

// Builds the report, lays it out and writes it; its pages and bytes.
template <class Crea>
void APdf(benchmark::State& state, Crea crea, const char* archivo) {
  const QTemporaryDir salida;
  const QString pdf = salida.filePath(QString::fromLatin1(archivo));
  std::size_t paginas = 0;
  for (auto _ : state) {
    auto form = crea();
    const report::PageList lista = form->Paginas();
    if (!report::writePdf(lista, pdf)) return state.SkipWithError("the PDF could not be written");
    paginas = lista.pages.size();
  }
  state.counters["paginas"] = static_cast<double>(paginas);
  state.counters["bytes"] = static_cast<double>(QFileInfo(pdf).size());
}

void BM_ListadoLineasPdf(benchmark::State& state) {
  Escuela escuela;
  if (!escuela.Valida()) return state.SkipWithError("the large school's tables could not be written");
  TDataMod& d = escuela.Datos();
  Escuela::Papel();
  gAulasAlter = 1;
  APdf(state, [&] {
    return std::make_unique<TFormListas>(nullptr, TablaListado::Asig, d.TablaAsig, d.Definicion(d.TablaAsig));
  }, "lineas.pdf");
}
BENCHMARK(BM_ListadoLineasPdf)->Unit(benchmark::kMillisecond);

void BM_ColocadasPdf(benchmark::State& state) {
  Escuela escuela;
  if (!escuela.Valida()) return state.SkipWithError("the large school's tables could not be written");
  TDataMod& d = escuela.Datos();
  Escuela::Papel();
  APdf(state, [&] { return std::make_unique<TFormListasd>(nullptr, ListadoDeClave("colocadas"), d); }, "colocadas.pdf");
}
BENCHMARK(BM_ColocadasPdf)->Unit(benchmark::kMillisecond);

}  // namespace
