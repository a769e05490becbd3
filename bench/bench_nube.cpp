// The cloud store on the large example school, every ring placed: a cloud
// save (the copy, its archive and the upload under a temporary name) plus an
// open (download, checks, extraction) through local FTP-over-TLS and HTTPS
// servers on 127.0.0.1 (tests/servidores_nube.py). Reports the archive's size.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "exchange/nube/nube.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "servidores_nube.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/config/configuracion.h"

namespace {

namespace fs = std::filesystem;
constexpr char kCentro[] = "centro-bench";

// Frees the model on each way out of the benchmark, the skipped runs included.
struct Modelo {
  Modelo() { ReservaModelo(); }
  ~Modelo() { LiberaModelo(); }
};

// Tries each ring at slot 0, then every Paso() slots, until its posicion is no longer negative. A
// ring refused at every slot stays unplaced and the result is still true; only a missing session
// list gives false.
bool EscuelaColocada() {
  fixtures::LlenaEscuela(fixtures::Escuela::Grande);
  if (!fixtures::ConstruyeSesiones()) return false;
  // Two slots an hour: 5 days of 6 hours give 60, numbered 0 to 59.
  const int ranuras = 2 * gNumDias * gHorasDia;
  for (int asa : fixtures::Anillos())
    for (int s = 0; s < ranuras && gSesiones[asa].posicion < 0; s += Paso()) ColocaAnillo(asa, s);
  return true;
}

// The settings are written only once the timetable has been saved.
bool EscribeCopia(const fs::path& dat, const fs::path& cfg) {
  return SalvarArchivoHorario(dat.c_str()) == 1 && SalvarConfiguracionEn(cfg);
}

bool Comprueba(const fs::path& dat) { return CompruebaArchivoHorario(dat.c_str()) == 1; }

void BM_SalvarYAbrirEnLaNube(benchmark::State& state) {
  const Modelo modelo;
  if (!EscuelaColocada()) return state.SkipWithError("no session list");
  // The process id keeps runs going on at the same time in separate folders.
  const fs::path dir = fs::temp_directory_path() / ("velmarin-bench-nube-" + std::to_string(::getpid()));
  fs::create_directories(dir / "raiz" / kCentro);
  ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  {
    const velmarin::test::Certificado cert(dir / "cert");
    // Declared after the certificate, so destroyed before it, and both are gone before the folder
    // is removed below.
    velmarin::test::ServidoresNube servidores(dir / "raiz", cert, dir / "registros");
    velmarin::test::EscribeRegistro(dir / "config", servidores.ftp, servidores.https, cert, kCentro);
    const std::optional<ConfigServidores> config = LeeConfigServidores("Nube");
    for (auto _ : state) {
      // A new session each time, so its setup is timed too.
      SesionNube sesion(*config, kCentro, dir / "nube");
      fs::path dat;
      // Stops at the first step that fails. The name saved, "Escuela Grande", is opened as
      // "escuela_grande", after a fresh listing.
      if (sesion.Lista() != FalloNube::Ninguno || sesion.Salva("Escuela Grande", EscribeCopia) != FalloNube::Ninguno ||
          sesion.Lista() != FalloNube::Ninguno || sesion.Abre("escuela_grande", Comprueba, dat) != FalloNube::Ninguno)
        return state.SkipWithError("the cloud save or open failed");
    }
    // The archive is measured in the servers' root, the extracted timetable in the session's local
    // folder.
    state.counters["archivo_bytes"] = static_cast<double>(fs::file_size(dir / "raiz" / kCentro / "escuela_grande.zip"));
    state.counters["dat_bytes"] = static_cast<double>(fs::file_size(dir / "nube" / "escuela_grande.dat"));
  }
  ::unsetenv("XDG_CONFIG_HOME");
  fs::remove_all(dir);
}
// Wall time, since CPU time would leave out the waits on the servers.
BENCHMARK(BM_SalvarYAbrirEnLaNube)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
