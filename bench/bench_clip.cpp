// The copy of timetables to the clipboard on the large school with every
// ring placed: every teacher's, group's and room's single timetable (with
// markers and headings), and the all-teachers, all-groups and all-rooms
// grids, each handed to the clipboard as the frame hands it. The planner
// waits for it after OK: it should take well under a second.
#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QGuiApplication>
#include <string>
#include <vector>

#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "platform/qt/texto_qt.h"
#include "shell/config/configuracion.h"
#include "solutions/datos/copia_clip.h"

namespace {

int Colocadas() {
  int n = 0;
  for (int s = 0; s <= gUltimaSesion; ++s) n += gSesiones[s].posicion >= 0;
  return n;
}

struct Vista {
  TTipoVista vista;
  TipoFormato formato;
};
constexpr Vista kVistas[] = {
    {kVistaProfe, kFormatoProfesor}, {kVistaGrupo, kFormatoGrupo}, {kVistaAula, kFormatoAula},
    {kVistaProfes, kFormatoProfesores}, {kVistaGrupos, kFormatoGrupos}, {kVistaAulas, kFormatoAulas},
};

// The large school placed, with the layouts of a new settings file showing
// every hour of the day.
class Escuela {
 public:
  Escuela() {
    ReservaModelo();
    LeerConfiguracion(kConfigDefectos);
    fixtures::LlenaEscuela(fixtures::Escuela::Grande);
    valida_ = fixtures::ConstruyeSesiones();
    fixtures::ColocaSinChoques();
    for (TFormatoHorario& f : gFormatosHorario) f.HoraHasta = gHorasDia;
  }
  ~Escuela() { LiberaModelo(); }
  Escuela(const Escuela&) = delete;
  Escuela& operator=(const Escuela&) = delete;

  bool Valida() const { return valida_; }

  // Every record of the kind, in index order, as the data frame lists them.
  static std::vector<int> Ids(TTipoVista vista) {
    std::vector<int> ids;
    for (int i = 0; i < NumEntidadesVista(vista); ++i) ids.push_back(ArrayVista(vista)[i].ID);
    return ids;
  }

 private:
  bool valida_ = false;
};

void BM_CopiaClipTodos(benchmark::State& state) {
  const Escuela escuela;
  if (!escuela.Valida()) {
    state.SkipWithError("the large school has no session list");
    return;
  }
  std::vector<std::vector<int>> ids;
  for (const Vista& v : kVistas) ids.push_back(Escuela::Ids(v.vista));
  const TOpcionesClip opciones{.marcas = true, .dias = true, .horas = true};
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (std::size_t i = 0; i < std::size(kVistas); ++i) {
      const std::string texto =
          TextoClipHorarios(kVistas[i].vista, gFormatosHorario[kVistas[i].formato], ids[i], 0, opciones);
      QGuiApplication::clipboard()->setText(DeCp1252(texto));
      bytes += texto.size();
    }
  }
  state.SetLabel(std::to_string(Colocadas()) + " sessions placed; " + std::to_string(ids[0].size()) + " teachers, " + std::to_string(ids[1].size()) + " groups, " +
                 std::to_string(ids[2].size()) + " rooms, twice each: " + std::to_string(bytes) + " bytes");
}
BENCHMARK(BM_CopiaClipTodos)->Unit(benchmark::kMillisecond);

}  // namespace
