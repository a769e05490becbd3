// The ITACA converter on a large school: a generated ITACA file of about
// 150 teachers, 80 groups, 600 contenidos and 6000 horario_grupo entries
// read, checked and turned into the exchange tables, as the planner waits
// under the hourglass, and the way back of its timetable to ITACA XML. The
// counters give the file's size against the cap and the output's size.
// Then the teachers' codes when all of them share their initials: 15 000
// and 60 000 teachers, every one after the first numbered in the one
// series, through the code list alone and through the whole conversion; the
// time grows with the count, not with its square.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "carpeta_bench.h"
#include "exchange/tablas/tablas_intercambio.h"
#include "itaca/constructor_xml.h"
#include "itaca/nucleo/codigos.h"
#include "itaca/nucleo/conversion.h"
#include "itaca/nucleo/documento.h"
#include "itaca/nucleo/hacia_itaca.h"
#include "itaca/nucleo/plantillas.h"
#include "itaca/nucleo/respuestas.h"
#include "platform/dbase/session.h"
#include "platform/dbase/table.h"
#include "platform/files/files.h"
#include "platform/tempfolder.h"
#include "platform/ui/recordingui.h"

namespace {

constexpr int kProfesores = 150;
constexpr int kCursos = 8;
constexpr int kGruposPorCurso = 10;
constexpr int kContenidosPorCurso = 75;
constexpr int kHorasPorGrupo = 75;  // 80 groups: 6000 entries
constexpr int kSesionesDia = 8;

std::string Dni(int p) { return "D" + std::to_string(100000 + p); }

itaca::test::ConstructorItaca EscuelaGrande() {
  itaca::test::ConstructorItaca c;
  c.Ensenanza("E1", "ESO").Plantilla("P1", "M", "Mañana");
  for (int s = 1; s <= kSesionesDia; ++s) {
    c.Sesion("P1", "L", s, std::to_string(7 + s) + ":00", std::to_string(7 + s) + ":55");
  }
  for (int p = 0; p < kProfesores; ++p) {
    c.Docente("Apellido" + std::to_string(p), "Segundo" + std::to_string(p % 7), "Nombre", Dni(p));
  }
  for (int k = 1; k <= kCursos; ++k) {
    const std::string curso = "CURSO-" + std::to_string(k);
    c.Curso(curso, std::to_string(k) + "ESO", "E1");
    for (int t = 0; t < kContenidosPorCurso; ++t) {
      const std::string nombre = "Materia número " + std::to_string(k * 100 + t);
      c.Contenido("CONT-" + std::to_string(k) + "-" + std::to_string(t), curso, nombre, nombre);
    }
    for (int g = 0; g < kGruposPorCurso; ++g) {
      const std::string grupo = std::to_string(k) + "ESO-" + static_cast<char>('A' + g);
      c.Grupo(grupo, curso, "E1", Dni((k * kGruposPorCurso + g) % kProfesores));
      for (int h = 0; h < kHorasPorGrupo; ++h) {
        const int t = h % kContenidosPorCurso / 3;
        c.HorarioGrupo("P1", grupo, curso, "CONT-" + std::to_string(k) + "-" + std::to_string(t),
                       Dni((k * 31 + g * 7 + t) % kProfesores));
      }
    }
  }
  return c;
}

// Writes the file into the folder and converts it at each iteration, the
// questions answered in turn; false when a conversion did not end.
bool ConvierteCadaVuelta(benchmark::State& state, const std::filesystem::path& carpeta, const std::string& bytes,
                         const std::vector<platform::Answer>& respuestas) {
  const std::filesystem::path xml = carpeta / "centro.xml";
  platform::test_support::writeRaw(xml, bytes);
  platform::RecordingUi ui;
  const platform::ScopedUi alcance(ui);
  itaca::EleccionesRespuestas elecciones({{"archivo", xml.string()}});
  for (auto _ : state) {
    ui.clear();
    for (const platform::Answer respuesta : respuestas) ui.queueAnswer(respuesta);
    itaca::EstadoImportacion estado;
    if (itaca::ImportaDesdeItaca(estado, elecciones, carpeta / "PTEMP") != itaca::FinImportacion::Hecha) {
      state.SkipWithError("la conversión no terminó");
      return false;
    }
  }
  return true;
}

void Cifras(benchmark::State& state, const std::string& bytes) {
  state.counters["MiB"] = static_cast<double>(bytes.size()) / (1 << 20);
  state.counters["tope"] = static_cast<double>(bytes.size()) / static_cast<double>(itaca::kTopeXml);
}

void BM_ItacaATablas(benchmark::State& state) {
  bench::Carpeta carpeta;
  const std::string bytes = EscuelaGrande().Texto();
  if (!ConvierteCadaVuelta(state, carpeta.ruta(), bytes, {platform::Answer::No, platform::Answer::Yes})) return;
  Cifras(state, bytes);
}
BENCHMARK(BM_ItacaATablas)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first field's values of a table, in table order.
std::vector<std::string> Columna(const std::filesystem::path& ptemp, const std::string& tabla, const char* campo) {
  platform::dbase::Session sesion;
  platform::dbase::Table t(sesion);
  t.setDatabaseName(platform::cp1252FromPath(ptemp));
  t.setTableName(tabla);
  t.open();
  std::vector<std::string> valores;
  for (t.first(); !t.eof(); t.next()) valores.push_back(t.field(campo).asString());
  return valores;
}

// SOLUC as the export leaves it for the large school: one placed hour for
// each ITACA entry, over the groups, subjects and teachers the import made.
void SolucGrande(const std::filesystem::path& ptemp) {
  const auto grupos = Columna(ptemp, "GRUPOST", "ABREV");
  const auto asignaturas = Columna(ptemp, "ASIGNOMT", "COD");
  const auto profesores = Columna(ptemp, "PROFT", "ABREV");
  platform::dbase::Session sesion;
  platform::dbase::Table t(sesion);
  t.setDatabaseName(platform::cp1252FromPath(ptemp));
  t.setTableName("SOLUC");
  const auto& def = exchange::Definicion(exchange::TablaIntercambio::Soluc);
  t.createTable(def.campos, def.indices);
  t.open();
  for (int i = 0; i < kCursos * kGruposPorCurso * kHorasPorGrupo; ++i) {
    const auto u = static_cast<std::size_t>(i);
    t.append();
    t.field("ASIG").setString(asignaturas[u % asignaturas.size()]);
    t.field("PROF").setString(profesores[u % profesores.size()]);
    t.field("CODGRUPO").setString(grupos[u % grupos.size()]);
    t.field("DIA").setString(std::to_string(1 + i % 5));
    t.field("HORA").setString(std::to_string(1 + (i / 5) % kSesionesDia));
    t.field("SESIONES").setString("1");
    t.field("MARCO").setString("0");
    t.post();
  }
  t.close();
}

void BM_VueltaAItaca(benchmark::State& state) {
  bench::Carpeta carpeta;
  const std::filesystem::path xml = carpeta.ruta() / "centro.xml";
  const std::filesystem::path ptemp = carpeta.ruta() / "PTEMP";
  platform::test_support::writeRaw(xml, EscuelaGrande().Texto());
  platform::RecordingUi ui;
  const platform::ScopedUi alcance(ui);
  itaca::EleccionesRespuestas elecciones({{"archivo", xml.string()}, {"plantilla", "P1"}});
  ui.queueAnswer(platform::Answer::No);
  ui.queueAnswer(platform::Answer::Yes);
  itaca::EstadoImportacion estado;
  if (itaca::ImportaDesdeItaca(estado, elecciones, ptemp) != itaca::FinImportacion::Hecha) {
    state.SkipWithError("la conversión no terminó");
    return;
  }
  SolucGrande(ptemp);
  for (auto _ : state) {
    ui.clear();
    if (itaca::ExportaAItaca(estado, elecciones, ptemp) != itaca::FinImportacion::Hecha) {
      state.SkipWithError("la vuelta no terminó");
      break;
    }
  }
  state.counters["MiB"] = static_cast<double>(std::filesystem::file_size(itaca::ArchivoResultado(xml))) / (1 << 20);
}
BENCHMARK(BM_VueltaAItaca)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the teachers' step does with each code: the initials, numbered from
// 1 in their series when taken.
void BM_CodigosMismasIniciales(benchmark::State& state) {
  const int profesores = static_cast<int>(state.range(0));
  std::string ultimo;
  for (auto _ : state) {
    itaca::CodigosDados dados;
    for (int p = 0; p < profesores; ++p) {
      ultimo = dados.Tiene("GLA") ? dados.Numerado("GLA", 1) : "GLA";
      dados.Anota(ultimo);
    }
  }
  if (ultimo != "GLA" + std::to_string(profesores - 1)) state.SkipWithError(("último código " + ultimo).c_str());
}
BENCHMARK(BM_CodigosMismasIniciales)->Arg(15000)->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole conversion of a file of those teachers and one template.
void BM_ItacaMismasIniciales(benchmark::State& state) {
  const int profesores = static_cast<int>(state.range(0));
  itaca::test::ConstructorItaca c;
  c.Ensenanza("E1", "ESO").Plantilla("P1", "M", "Mañana").Sesion("P1", "L", 1, "08:00", "08:55");
  for (int p = 0; p < profesores; ++p) c.Docente("García", "López", "Ana", Dni(p));
  bench::Carpeta carpeta;
  const std::string bytes = c.Texto();
  if (!ConvierteCadaVuelta(state, carpeta.ruta(), bytes, {})) return;
  const auto codigos = Columna(carpeta.ruta() / "PTEMP", "PROFT", "ABREV");
  if (codigos.size() != static_cast<std::size_t>(profesores) || codigos.back() != "GLA" + std::to_string(profesores - 1))
    state.SkipWithError("los códigos no son GLA, GLA1, ...");
  Cifras(state, bytes);
}
BENCHMARK(BM_ItacaMismasIniciales)->Arg(15000)->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
