// The list pages of a solution frame on the large school, with every ring
// placed, offscreen: the refill of "Colocadas", "No cumplen prohib." and
// "Info. prof" that showing each page does, and the refresh of the view
// with its summary line.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTabWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "database/datamod.h"
#include "database/filas_modelo.h"
#include "database/tablas_trabajo.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "shell/config/configuracion.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "solutions/datos/listas_sesiones.h"
#include "solutions/edicion/aulas_libres.h"
#include "solutions/infosesion.h"
#include "solutions/marcosoluc.h"
#include "solutions/pagina_otros.h"
#include "solutions/servicios_edicion.h"
#include "solutions/tabla_stocup.h"

namespace fs = std::filesystem;

namespace {

// Every placed session breaks a prohibition, the worst case of that list.
constexpr int kProhibidaGrupo = -1;

// A program folder with the working tables of the large school, placed, and
// one solution frame over them.
class Escuela {
 public:
  Escuela() {
    std::string patron = (fs::temp_directory_path() / "velmarin-bench-XXXXXX").native();
    if (::mkdtemp(patron.data()) == nullptr) std::abort();
    carpeta_ = patron;
    ::setenv("PALVEX_PTEMP", (carpeta_ / "PTEMP").c_str(), 1);
    ReservaModelo();
    LeerConfiguracion(kConfigDefectos);
    fixtures::LlenaEscuela(fixtures::Escuela::Grande);
    valida_ = fixtures::ConstruyeSesiones();
    fixtures::ColocaSinChoques();
    gHaySolucion = 1;
    datos_ = std::make_unique<TDataMod>(carpeta_);
    DataMod = datos_.get();
    CrearTablasTrabajo(*datos_);
    GrabarTablaProf(*datos_);
    GrabarTablaGrup(*datos_);
    GrabarTablaAula(*datos_);
    InstalaServiciosSoluc();
    gCompruebaPrefSesion = [](int, int) { return kProhibidaGrupo; };
    marco_ = std::make_unique<TMarcoSoluc>(nullptr, *datos_);
    marco_->resize(1280, 800);
    marco_->show();
    ListaMarcoSoluc[0] = marco_.get();
    panel_ = std::make_unique<QWidget>();
    panel_->setObjectName("FormInfoSesion");
    (new QLabel(panel_.get()))->setObjectName("labHoras");
    FormInfoSesion = panel_.get();
  }
  ~Escuela() {
    FormInfoSesion = nullptr;
    ListaMarcoSoluc[0] = nullptr;
    marco_.reset();
    DataMod = nullptr;
    datos_.reset();
    gCompruebaPrefSesion = nullptr;
    LiberaModelo();
    std::error_code ignorado;
    fs::remove_all(carpeta_, ignorado);
  }
  Escuela(const Escuela&) = delete;
  Escuela& operator=(const Escuela&) = delete;

  bool Valida() const { return valida_; }
  TMarcoSoluc& Marco() { return *marco_; }
  TDataMod& Datos() { return *datos_; }

 private:
  fs::path carpeta_;
  bool valida_ = false;
  std::unique_ptr<TDataMod> datos_;
  std::unique_ptr<TMarcoSoluc> marco_;
  std::unique_ptr<QWidget> panel_;
};

// Built on first use and freed while the application still exists.
Escuela* gEscuela = nullptr;

Escuela& LaEscuela() {
  if (!gEscuela) {
    gEscuela = new Escuela;
    qAddPostRoutine([] {
      delete gEscuela;
      gEscuela = nullptr;
    });
  }
  return *gEscuela;
}

void BM_Rellena(benchmark::State& state, void (PaginasInformes::*mostrar)(), platform::dbase::Table TDataMod::*tabla) {
  Escuela& e = LaEscuela();
  if (!e.Valida()) {
    state.SkipWithError("the large school did not build");
    return;
  }
  for (auto _ : state) (e.Marco().Informes().*mostrar)();
  state.SetLabel(std::to_string((e.Datos().*tabla).recordCount()) + " rows");
}
BENCHMARK_CAPTURE(BM_Rellena, Colocadas, &PaginasInformes::TabColocadasShow, &TDataMod::TablaColocadas)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Rellena, NoCumplenProhib, &PaginasInformes::TabNoProhibShow, &TDataMod::TablaNoProhib)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Rellena, InfoProf, &PaginasInformes::TabInfHorProfShow, &TDataMod::TablaInfoProf)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The single-teacher page: the grid asks for a repaint and the summary of
// its teacher is computed and written.
void BM_ActualizarVista(benchmark::State& state) {
  Escuela& e = LaEscuela();
  e.Marco().findChild<QTabWidget*>("PageControl")->setCurrentIndex(0);
  for (auto _ : state) e.Marco().ActualizarVista();
}
BENCHMARK(BM_ActualizarVista)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The first placed session of the list, or -1.
int SesionColocada() {
  for (int s = 0; s <= gUltimaSesion; ++s)
    if (gSesiones[s].posicion >= 0) return s;
  return -1;
}

// Entering the session panel's room box: the free rooms of a placed session
// and the room list rewritten.
void BM_AulasLibres(benchmark::State& state) {
  Escuela& e = LaEscuela();
  const int s = SesionColocada();
  if (s < 0) {
    state.SkipWithError("nothing placed");
    return;
  }
  std::vector<int> libres;
  for (auto _ : state) {
    AulasLibres(gSesiones[s], gSesiones[s].posicion, gSesiones[s].segmentos * Paso(), libres);
    RellenaSTOcup(e.Datos(), libres);
  }
  state.SetLabel(std::to_string(e.Datos().TablaSTOcup.recordCount()) + " rooms");
}
BENCHMARK(BM_AulasLibres)->Unit(benchmark::kMillisecond)->UseRealTime();

// The session panel's refresh after a click: labels, enabling and the
// connection grid of the session's line.
void BM_PanelMostrarSesion(benchmark::State& state) {
  LaEscuela();
  TFormInfoSesion panel(nullptr);
  gSesionEditada = gSesionActual = SesionColocada();
  for (auto _ : state) panel.MostrarSesion();
  gSesionEditada = gSesionActual = -1;
}
BENCHMARK(BM_PanelMostrarSesion)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
