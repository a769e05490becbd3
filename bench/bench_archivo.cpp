// The timetable data file on the example schools: composing, parsing,
// saving and reading a whole placed timetable; and saving and reading a
// model filled to every capacity. The undo history built on that writer and
// reader: what recording adds to a drag, and an undo and a redo at capacity
// (the model's part: the frames' rebuild is the window's).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "engine/textoslibres.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/escritura_horario.h"
#include "shell/archivos/lectura_horario.h"
#include "shell/deshacer.h"

namespace {

namespace fs = std::filesystem;

// The model lives for the whole run, as in the program.
struct Modelo {
  Modelo() { ReservaModelo(); }
  ~Modelo() { LiberaModelo(); }
};

// A folder of its own, removed at the end.
struct Carpeta {
  Carpeta() : ruta(fs::temp_directory_path() / ("velmarin-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(ruta);
  }
  ~Carpeta() { fs::remove_all(ruta); }
  std::string Archivo() const { return (ruta / "escuela.dat").native(); }
  fs::path ruta;
};

// The school with every ring at the first slot it takes.
bool EscuelaColocada(fixtures::Escuela escuela) {
  fixtures::LlenaEscuela(escuela);
  if (!fixtures::ConstruyeSesiones()) return false;
  const int ranuras = 2 * gNumDias * gHorasDia;
  for (int asa : fixtures::Anillos())
    for (int s = 0; s < ranuras && gSesiones[asa].posicion < 0; s += Paso()) ColocaAnillo(asa, s);
  return true;
}

// ---- a model filled to every capacity ----

constexpr int kDiasLlena = 5, kHorasLlena = 6;
constexpr int kFilasConexionLlena = 3, kColumnasUsadasLlena = 10;

std::string Nombre(const char* prefijo, int i) { return prefijo + std::to_string(i); }

void LlenaEntidades(TEntidad* array, int& cuenta, int capacidad, const char* prefijo) {
  for (int i = 0; i < capacidad; ++i) {
    TEntidad& e = array[i];
    e.ID = i;
    e.N = i + 1;
    CopiaTexto(e.ABREV, Nombre(prefijo, i));
    CopiaTexto(e.NOMBRE, Nombre("Nombre ", i));
    CopiaTexto(e.DESCRIP, Nombre("Departamento ", i % 40));
  }
  cuenta = capacidad;
}

void LlenaLineasYFilas() {
  for (int i = 0; i < gMaxNomAsig; ++i) {
    gNomAsig[i].ID = i;
    CopiaTexto(gNomAsig[i].ABREV, Nombre("S", i));
    CopiaTexto(gNomAsig[i].NOMBRE, Nombre("Asignatura ", i));
  }
  gNumNomAsig = gMaxNomAsig;
  for (int i = 0; i < gMaxLineas; ++i) {
    TLineaAsig& l = gLineas[i];
    l.ID = i;
    CopiaTexto(l.ASIG, Nombre("S", i % gMaxNomAsig));
    CopiaTexto(l.GRUP, Nombre("G", i % gMaxGrupos));
    CopiaTexto(l.PROF, Nombre("P", i % gMaxProfes));
    CopiaTexto(l.AULA[0], Nombre("A", i % gMaxAulas));
    CopiaTexto(l.SESI, "11");
  }
  gNumLineas = gMaxLineas;
  for (int i = 0; i < gMaxAsigProf; ++i) {
    gAsigProf[i].ID = i;
    CopiaTexto(gAsigProf[i].ASIG, Nombre("S", i));
  }
  gNumAsigProf = gMaxAsigProf;
  for (int i = 0; i < gMaxAsigDepart; ++i) {
    gAsigDepart[i].ID = i;
    CopiaTexto(gAsigDepart[i].DEPART, Nombre("Departamento ", i % 40));
  }
  gNumAsigDepart = gMaxAsigDepart;
}

// Every connection with a matrix of the week's stride and its first columns used.
bool LlenaConexiones() {
  const int paso = kDiasLlena * kHorasLlena * 2;
  for (int n = 0; n < gMaxConexiones; ++n) {
    TConexion& c = gConexiones[n];
    const std::size_t celdas = static_cast<std::size_t>(kFilasConexionLlena + 1) * paso + 1;
    c.matriz = static_cast<TCeldaConex*>(ReservaMemoriaModelo(celdas * sizeof(TCeldaConex)));
    if (!c.matriz) return false;
    for (std::size_t i = 0; i < celdas; ++i) IniciaCeldaConex(c.matriz + i);
    c.filas = kFilasConexionLlena;
    c.columnas = paso;
    for (int k = 0; k < kFilasConexionLlena; ++k)
      for (int j = 0; j < kColumnasUsadasLlena; ++j) c.matriz[k * paso + j].linea = (n + k) % gMaxLineas;
  }
  return true;
}

// One-segment rings, each group, teacher and room with as many sessions as
// the week has whole hours at distinct slots.
void LlenaSesiones() {
  for (int i = 0; i < gMaxSesiones; ++i) {
    TSesion& s = gSesiones[i];
    s.linea = i % gMaxLineas;
    s.grupo = i % gMaxGrupos;
    s.profe = (i * 7) % gMaxProfes;
    s.aula = (i * 13) % gMaxAulas;
    s.siguiente = i;
    s.longitud = 2;
    s.marco = 0;
    s.posicion = 2 * (i / gMaxGrupos);
  }
  gUltimaSesion = gMaxSesiones - 1;
  gHaySolucion = 1;
}

void LlenaTextosYComentarios() {
  for (int k = 0; k < gMaxTextosLibres; ++k) {
    gTextosLibres[k].posicion = static_cast<std::int16_t>(k % (2 * kDiasLlena * kHorasLlena));
    gTextosLibres[k].profe = k % gMaxProfes;
    CopiaTexto(gTextosLibres[k].lineas[0], Nombre("Texto ", k));
  }
  TextosLibresCambiados();
  for (int k = 0; k < gMaxProfes + gMaxGrupos + gMaxAulas; ++k) {
    gComentarios[k].tipo = 'P';
    gComentarios[k].entidad = k % gMaxProfes;
    CopiaTexto(gComentarios[k].texto, Nombre("Comentario ", k));
  }
}

bool ModeloLleno() {
  VaciaModelo();
  VaciaSesiones(1);
  gNumDias = kDiasLlena;
  gHorasDia = kHorasLlena;
  gMediasHoras = 1;
  LlenaEntidades(gGrupos, gNumGrupos, gMaxGrupos, "G");
  LlenaEntidades(gProfes, gNumProfes, gMaxProfes, "P");
  LlenaEntidades(gAulas, gNumAulas, gMaxAulas, "A");
  LlenaLineasYFilas();
  LlenaSesiones();
  LlenaTextosYComentarios();
  return LlenaConexiones();
}

fixtures::Escuela EscuelaDe(const benchmark::State& state) {
  return static_cast<fixtures::Escuela>(state.range(0));
}

void Etiqueta(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  state.SetLabel(fixtures::NombreEscuela(EscuelaDe(state)));
}

void BM_ComponeArchivo(benchmark::State& state) {
  const Modelo modelo;
  if (!EscuelaColocada(EscuelaDe(state))) return state.SkipWithError("no session list");
  std::size_t bytes = 0;
  for (auto _ : state) bytes = ComponeArchivoHorario().size();
  Etiqueta(state, bytes);
}

void BM_LeeContenido(benchmark::State& state) {
  const Modelo modelo;
  if (!EscuelaColocada(EscuelaDe(state))) return state.SkipWithError("no session list");
  const std::string datos = ComponeArchivoHorario();
  for (auto _ : state) {
    auto contenido = std::make_unique<ContenidoHorario>();
    benchmark::DoNotOptimize(LeeContenidoHorario(datos, *contenido));
  }
  Etiqueta(state, datos.size());
}

// Saving includes the temporary file, its sync to disk and the rename.
void BM_SalvarArchivoHorario(benchmark::State& state) {
  const Modelo modelo;
  const Carpeta carpeta;
  if (!EscuelaColocada(EscuelaDe(state))) return state.SkipWithError("no session list");
  const std::string ruta = carpeta.Archivo();
  for (auto _ : state) benchmark::DoNotOptimize(SalvarArchivoHorario(ruta.c_str()));
  Etiqueta(state, fs::file_size(ruta));
}

// Reading replaces the whole model: checks, install and occupancy.
void BM_Leer(benchmark::State& state) {
  const Modelo modelo;
  const Carpeta carpeta;
  if (!EscuelaColocada(EscuelaDe(state))) return state.SkipWithError("no session list");
  const std::string ruta = carpeta.Archivo();
  if (!SalvarArchivoHorario(ruta.c_str())) return state.SkipWithError("cannot save");
  for (auto _ : state)
    if (!Leer(ruta.c_str())) return state.SkipWithError("cannot read");
  Etiqueta(state, fs::file_size(ruta));
}

void BM_ComponeModeloLleno(benchmark::State& state) {
  const Modelo modelo;
  if (!ModeloLleno()) return state.SkipWithError("no memory");
  std::size_t bytes = 0;
  for (auto _ : state) bytes = ComponeArchivoHorario().size();
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

void BM_SalvarModeloLleno(benchmark::State& state) {
  const Modelo modelo;
  const Carpeta carpeta;
  if (!ModeloLleno()) return state.SkipWithError("no memory");
  const std::string ruta = carpeta.Archivo();
  for (auto _ : state) benchmark::DoNotOptimize(SalvarArchivoHorario(ruta.c_str()));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(ruta)));
}

void BM_LeerModeloLleno(benchmark::State& state) {
  const Modelo modelo;
  const Carpeta carpeta;
  if (!ModeloLleno()) return state.SkipWithError("no memory");
  const std::string ruta = carpeta.Archivo();
  if (!SalvarArchivoHorario(ruta.c_str())) return state.SkipWithError("cannot save");
  for (auto _ : state)
    if (!Leer(ruta.c_str())) return state.SkipWithError("cannot read");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(ruta)));
}

// ---- the undo history ----

// The history as the main window keeps it, the model installed alone.
struct HistoriaModelo {
  HistoriaModelo() {
    gHorarioCargado = 1;
    historia.Reinicia();
  }
  THistoriaCambios historia{[](ContenidoHorario& contenido, bool) { InstalaContenido(contenido, nullptr); }};
};

// A session moved to the next whole hour and back, as two drags would.
void MueveSesion(int s, bool ida) {
  gSesiones[s].posicion += ida ? 2 : -2;
  gEstadoDocumento.CambioDeSolucion();
}

// What recording adds to a drag: the look after it, which composes the
// file and keeps the part that changed.
void BM_RegistraArrastre(benchmark::State& state) {
  const Modelo modelo;
  if (!EscuelaColocada(EscuelaDe(state))) return state.SkipWithError("no session list");
  HistoriaModelo h;
  const int s = fixtures::Anillos().front();
  bool ida = true;
  for (auto _ : state) {
    MueveSesion(s, ida);
    ida = !ida;
    h.historia.Registra();
  }
  state.SetLabel(fixtures::NombreEscuela(EscuelaDe(state)));
}

// An undo, then (untimed) the redo that brings the state back; or the other
// way round.
void DeshacerORehacerLleno(benchmark::State& state, bool deshacer) {
  const Modelo modelo;
  if (!ModeloLleno()) return state.SkipWithError("no memory");
  HistoriaModelo h;
  MueveSesion(0, true);
  h.historia.Registra();
  if (!deshacer) h.historia.Deshacer();
  for (auto _ : state) {
    deshacer ? h.historia.Deshacer() : h.historia.Rehacer();
    state.PauseTiming();
    deshacer ? h.historia.Rehacer() : h.historia.Deshacer();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(h.historia.Bytes().size()));
}

void BM_DeshacerModeloLleno(benchmark::State& state) { DeshacerORehacerLleno(state, true); }
void BM_RehacerModeloLleno(benchmark::State& state) { DeshacerORehacerLleno(state, false); }

#define ESCUELAS                                            \
  ->Arg(static_cast<int>(fixtures::Escuela::Mediana))       \
      ->Arg(static_cast<int>(fixtures::Escuela::Grande))    \
      ->Unit(benchmark::kMillisecond)

BENCHMARK(BM_ComponeArchivo) ESCUELAS;
BENCHMARK(BM_LeeContenido) ESCUELAS;
BENCHMARK(BM_SalvarArchivoHorario) ESCUELAS;
BENCHMARK(BM_Leer) ESCUELAS;
BENCHMARK(BM_ComponeModeloLleno)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalvarModeloLleno)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeerModeloLleno)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistraArrastre) ESCUELAS;
BENCHMARK(BM_DeshacerModeloLleno)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RehacerModeloLleno)->Unit(benchmark::kMillisecond);

}  // namespace
