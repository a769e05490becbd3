// The repaint of the all-teachers grid of the large school, whose groups keep
// two time frames, with every ring placed: one screenful and the whole grid,
// into offscreen images, as a frame repaints them.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <string_view>
#include <vector>

#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "shell/config/configuracion.h"
#include "solutions/pintura.h"

namespace {

constexpr int kAnchoPantalla = 1280, kAltoPantalla = 800;

int Colocadas() {
  int n = 0;
  for (int s = 0; s <= gUltimaSesion; ++s) n += gSesiones[s].posicion >= 0;
  return n;
}

int Mide(std::string_view texto) { return 7 * static_cast<int>(texto.size()); }

// The large school placed, and the all-teachers layout of a new settings
// file laid out over all its hours.
class Escuela {
 public:
  Escuela() {
    ReservaModelo();
    LeerConfiguracion(kConfigDefectos);
    fixtures::LlenaEscuela(fixtures::Escuela::Grande);
    valida_ = fixtures::ConstruyeSesiones() && gMarcosUsados[0] && gMarcosUsados[1];
    fixtures::ColocaSinChoques();
    // A new settings file shows the hours of its own default day.
    formato_ = gFormatosHorario[kFormatoProfesores];
    formato_.HoraHasta = gHorasDia;
    rejilla_ = DisponerRejilla(formato_, kVistaProfes, fixtures::FilasProfesores(), Mide);
  }
  ~Escuela() { LiberaModelo(); }
  Escuela(const Escuela&) = delete;
  Escuela& operator=(const Escuela&) = delete;

  bool Valida() const { return valida_; }
  const TGeometriaRejilla& Rejilla() const { return rejilla_; }
  const TFormatoHorario& Formato() const { return formato_; }

  // The size of the whole grid with its lines.
  QSize Entera() const {
    int ancho = 0, alto = 0;
    for (int w : rejilla_.AnchoColumnas) ancho += w + 1;
    for (int h : rejilla_.AltoFilas) alto += h + 1;
    return {ancho, alto};
  }

  std::string Etiqueta(const QSize& imagen) const {
    return std::to_string(rejilla_.Entidades.size()) + " teachers, " + std::to_string(Colocadas()) +
           " sessions placed, " + std::to_string(rejilla_.Columnas()) + " columns, " +
           std::to_string(imagen.width()) + "x" + std::to_string(imagen.height());
  }

 private:
  bool valida_ = false;
  TFormatoHorario formato_;
  TGeometriaRejilla rejilla_;
};

// One repaint of an image of the size chosen: the client cleared, the
// painting state built, every cell on it asked for.
void Repinta(benchmark::State& state, QSize (*tam)(const Escuela&)) {
  const Escuela escuela;
  if (!escuela.Valida()) {
    state.SkipWithError("the large school does not use both time frames");
    return;
  }
  const QSize medida = tam(escuela);
  QImage imagen(medida, QImage::Format_RGB32);
  const TVentanaRejilla ventana{1, 1, medida.width(), medida.height()};
  const TEstadoVista estado;
  for (auto _ : state) {
    imagen.fill(Qt::white);
    QPainter canvas(&imagen);
    PintarRejilla(canvas, TPinturaVista(escuela.Rejilla(), escuela.Formato(), ventana, estado));
  }
  state.SetLabel(escuela.Etiqueta(medida));
}

QSize Pantalla(const Escuela&) { return {kAnchoPantalla, kAltoPantalla}; }
QSize Entera(const Escuela& escuela) { return escuela.Entera(); }

void BM_PintarPantallaProfesores(benchmark::State& state) { Repinta(state, Pantalla); }
BENCHMARK(BM_PintarPantallaProfesores)->Unit(benchmark::kMillisecond);

void BM_PintarRejillaProfesoresEntera(benchmark::State& state) { Repinta(state, Entera); }
BENCHMARK(BM_PintarRejillaProfesoresEntera)->Unit(benchmark::kMillisecond);

}  // namespace
