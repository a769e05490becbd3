// "&Exportar" and the converter's way back on the large school, placed, as
// the planner waits under the hourglass: the copies of "Export" and the
// exchange tables of PTEMP written from the working tables and the
// sessions, then SOLUC translated into an ITACA file beside the one the
// school came from.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/carpeta_bench.h"
#include "database/datamod.h"
#include "database/filas_modelo.h"
#include "database/tablas_trabajo.h"
#include "engine/modelo.h"
#include "exchange/tablas/exportar.h"
#include "fixtures/escuelas.h"
#include "fixtures/intercambio.h"
#include "fixtures/sesiones.h"
#include "itaca/constructor_xml.h"
#include "itaca/nucleo/conversion.h"
#include "itaca/nucleo/hacia_itaca.h"
#include "itaca/nucleo/respuestas.h"
#include "platform/dbase/session.h"
#include "platform/dbase/table.h"
#include "platform/files/files.h"
#include "platform/tempfolder.h"
#include "platform/ui/recordingui.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDias[] = {"L", "M", "X", "J", "V", "S", "D"};

struct Modelo {
  Modelo() { ReservaModelo(); }
  ~Modelo() { LiberaModelo(); }
};

// The ITACA file the school came from, as far as the way back reads it:
// the root and the template of the week.
std::string Itaca() {
  itaca::test::ConstructorItaca c;
  c.Raiz({{"codigo", "46000001"}, {"denominacion", "IES"}, {"curso", "2024"}, {"version", "3"}})
      .Plantilla("P1", "M", "Mañana");
  for (int d = 0; d < gNumDias; ++d)
    for (int h = 0; h < gHorasDia; ++h)
      c.Sesion("P1", kDias[d], h + 1, std::to_string(8 + h) + ":00", std::to_string(8 + h) + ":55");
  return c.Texto();
}

// The ITACA keys an import from ITACA leaves beside the names: here each
// name's own abbreviation.
void DaClavesItaca(const fs::path& ptemp) {
  struct Clave {
    const char* tabla;
    const char* campo;
  };
  constexpr Clave kClaves[] = {{"GRUPOST", "CLAVE"}, {"GRUPOST", "CLAVECURSO"}, {"GRUPOST", "ENSENANZA"},
                               {"ASIGNOMT", "ABREV_ITAC"}, {"PROFT", "DNI"},     {"AULAT", "ABREV_ITAC"}};
  platform::dbase::Session sesion;
  for (const Clave& c : kClaves) {
    platform::dbase::Table t(sesion);
    t.setDatabaseName(platform::cp1252FromPath(ptemp));
    t.setTableName(c.tabla);
    t.open();
    const char* origen = t.findField("COD") ? "COD" : "ABREV";
    for (t.first(); !t.eof(); t.next()) {
      t.edit();
      t.field(c.campo).setString(t.field(origen).asString());
      t.post();
    }
  }
}

void BM_ExportarYVueltaAItaca(benchmark::State& state) {
  const Modelo modelo;
  fixtures::LlenaEscuela(fixtures::Escuela::Grande);
  if (!fixtures::ConstruyeSesiones()) {
    state.SkipWithError("sin sesiones");
    return;
  }
  fixtures::ColocaSinChoques();
  const bench::Carpeta carpeta;
  const fs::path ptemp = carpeta.ruta() / "PTEMP";
  platform::setProgramFolder(carpeta.ruta());
  platform::RecordingUi ui;
  const platform::ScopedUi alcance(ui);
  TDataMod datos(carpeta.ruta());
  CrearTablasTrabajo(datos);
  GrabarTablaNomAsg(datos);
  GrabarTablaProf(datos);
  GrabarTablaGrup(datos);
  GrabarTablaAula(datos);
  GrabarTablaAsig(datos);
  fixtures::EscribeTablasIntercambio(ptemp);
  DaClavesItaca(ptemp);
  const fs::path xml = carpeta.ruta() / "centro.xml";
  platform::test_support::writeRaw(xml, Itaca());
  itaca::EleccionesRespuestas elecciones({{"archivo", xml.string()}, {"plantilla", "P1"}});
  itaca::EstadoImportacion estado;
  itaca::OpcionesHaciaItaca opciones;
  opciones.mediasHoras = gMediasHoras != 0;
  for (auto _ : state) {
    ui.clear();
    if (!exchange::Exportar(datos) || !exchange::Exportar2(datos) ||
        itaca::ExportaAItaca(estado, elecciones, ptemp, opciones) != itaca::FinImportacion::Hecha) {
      state.SkipWithError("la exportación no terminó");
      break;
    }
  }
  state.counters["sesiones"] = gUltimaSesion + 1;
  state.counters["KiB"] = static_cast<double>(fs::file_size(itaca::ArchivoResultado(xml))) / 1024;
}
BENCHMARK(BM_ExportarYVueltaAItaca)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
