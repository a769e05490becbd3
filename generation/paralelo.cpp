#include "generation/paralelo.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <tuple>
#include <utility>

#include "generation/adelanto.h"
#include "generation/azar.h"
#include "generation/dialogo.h"
#include "platform/ui/uihooks.h"
#include "platform/text/literal_cp1252.h"

namespace {

using Reloj = std::chrono::steady_clock;

// The exit statuses of a child that could not send its result.
constexpr int kSalidaHuerfano = 70;
constexpr int kSalidaEscritura = 71;
constexpr int kSalidaExcepcion = 72;

constexpr std::size_t kTamLectura = 64 * 1024;

// ---- the result as it crosses the pipe ----

// A result travels as a header and its bytes. The header repeats the seed,
// so that bytes of one search are never taken for another's, and carries
// the length and a checksum of the bytes, so that a truncated or damaged
// result is refused before its bytes are read as a timetable.
constexpr char kMarcaParalelo[4] = {'V', 'L', 'M', 'B'};

struct Cabecera {
  char marca[4];
  std::int32_t sinColocar;
  std::int64_t avance;  // the last the search published
  std::uint64_t semilla;
  std::uint64_t longitud;
  std::uint64_t suma;
};

// FNV-1a over 64 bits.
std::uint64_t Suma(std::string_view datos) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : datos) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string Trama(std::uint64_t semilla, int sinColocar, std::int64_t avance, std::string_view datos) {
  Cabecera c{};
  std::memcpy(c.marca, kMarcaParalelo, sizeof kMarcaParalelo);
  c.sinColocar = sinColocar;
  c.avance = avance;
  c.semilla = semilla;
  c.longitud = datos.size();
  c.suma = Suma(datos);
  std::string trama(reinterpret_cast<const char*>(&c), sizeof c);
  trama.append(datos);
  return trama;
}

struct Recibido {
  int sinColocar = 0;
  std::int64_t avance = 0;
  std::string datos;
};

// What a child sent, or the reason it cannot be taken.
std::optional<FalloBusqueda> LeeTrama(std::string_view trama, std::uint64_t semilla, Recibido& r) {
  if (trama.size() < sizeof(Cabecera)) return FalloBusqueda::Incompleto;
  Cabecera c;
  std::memcpy(&c, trama.data(), sizeof c);
  const std::string_view datos = trama.substr(sizeof c);
  if (std::memcmp(c.marca, kMarcaParalelo, sizeof kMarcaParalelo) != 0 || c.semilla != semilla || c.sinColocar < 0 ||
      c.longitud != datos.size() || c.suma != Suma(datos))
    return FalloBusqueda::Danado;
  r.sinColocar = c.sinColocar;
  r.avance = c.avance;
  r.datos.assign(datos);
  return std::nullopt;
}

// ---- what the searches publish as they go ----

// A search's counts, in memory the parent shares with its children: each
// child writes its own, the parent reads them all.
using Avance = std::atomic<std::int64_t>;
using SinColocar = std::atomic<std::int32_t>;
static_assert(Avance::is_always_lock_free && SinColocar::is_always_lock_free);

// Nothing published yet.
constexpr std::int32_t kSinPublicar = -1;

struct Publicado {
  Avance avance{0};
  SinColocar sinColocar{kSinPublicar};
};

class AvancesCompartidos {
 public:
  AvancesCompartidos()
      : publicados_(static_cast<Publicado*>(
            ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))) {
    if (publicados_ == MAP_FAILED) {
      publicados_ = nullptr;
      return;
    }
    for (int i = 0; i < kMaxBusquedas; ++i) new (&publicados_[i]) Publicado;
  }
  ~AvancesCompartidos() {
    if (publicados_) ::munmap(publicados_, kBytes);
  }
  AvancesCompartidos(const AvancesCompartidos&) = delete;
  AvancesCompartidos& operator=(const AvancesCompartidos&) = delete;

  // Null when the memory could not be had: nothing is published then.
  Publicado* De(int busqueda) const { return publicados_ ? &publicados_[busqueda] : nullptr; }
  std::int64_t Lee(int busqueda) const {
    return publicados_ ? publicados_[busqueda].avance.load(std::memory_order_relaxed) : 0;
  }
  // The fewest unplaced sessions any of the first k searches has published;
  // kSinPublicar when none has.
  std::int32_t MenorSinColocar(int k) const {
    std::int32_t menor = kSinPublicar;
    for (int i = 0; publicados_ && i < k; ++i) {
      const std::int32_t v = publicados_[i].sinColocar.load(std::memory_order_relaxed);
      if (v >= 0 && (menor < 0 || v < menor)) menor = v;
    }
    return menor;
  }

 private:
  static constexpr std::size_t kBytes = sizeof(Publicado) * kMaxBusquedas;
  Publicado* publicados_;
};

// ---- the child ----

volatile std::sig_atomic_t gParadaPedida = 0;
Publicado* gPublicadoPropio = nullptr;  // in a child: its counts, when shared

extern "C" void AlPedirParada(int) { gParadaPedida = 1; }

bool EscribeTodo(int fd, std::string_view datos) {
  while (!datos.empty()) {
    const ssize_t n = ::write(fd, datos.data(), datos.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    datos.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The child's stop request arrives as SIGTERM, whatever the parent had
// blocked or set for it.
void AtiendeParada() {
  struct sigaction accion{};
  accion.sa_handler = AlPedirParada;
  sigemptyset(&accion.sa_mask);
  sigaction(SIGTERM, &accion, nullptr);
  sigset_t senales;
  sigemptyset(&senales);
  sigaddset(&senales, SIGTERM);
  sigprocmask(SIG_UNBLOCK, &senales, nullptr);
}

[[noreturn]] void CorreHijo(int escritura, const std::vector<int>& ajenos, pid_t padre, std::uint64_t semilla,
                            Publicado* publicado, const Busqueda& busca, const ComponeResultado& compone) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  gPublicadoPropio = publicado;
  if (getppid() != padre) _exit(kSalidaHuerfano);
  for (int fd : ajenos) ::close(fd);
  AtiendeParada();
  int estado = kSalidaExcepcion;
  try {
    platform::installUi(nullptr);
    InstalaDialogoGeneracion(nullptr);
    gHilosBusqueda = 1;
    const int sinColocar = busca(semilla);
    const std::int64_t avance = publicado ? publicado->avance.load(std::memory_order_relaxed) : 0;
    estado = EscribeTodo(escritura, Trama(semilla, sinColocar, avance, compone())) ? 0 : kSalidaEscritura;
  } catch (...) {
    estado = kSalidaExcepcion;
  }
  std::fflush(nullptr);
  _exit(estado);
}

// ---- the parent ----

struct Hijo {
  pid_t pid = -1;
  int fd = -1;  // the read end; -1 once it has ended
  int indice = 0;  // its place among the searches, and of its count
  std::uint64_t semilla = 0;
  std::string leido;
};

struct Candidato {
  std::uint64_t semilla;
  Recibido recibido;
};

class Busquedas {
 public:
  Busquedas(const OpcionesBusquedas& opciones, const InstalaResultado& instala)
      : opciones_(opciones), instala_(instala), inicio_(Reloj::now()) {}

  ~Busquedas() { MataTodos(); }
  Busquedas(const Busquedas&) = delete;
  Busquedas& operator=(const Busquedas&) = delete;

  void Lanza(int k, const Busqueda& busca, const ComponeResultado& compone) {
    for (int i = 0; i < k; ++i) LanzaUna(i, busca, compone);
    resultado_.busquedas = k;
  }

  ResultadoBusquedas Espera() {
    while (Abiertos() > 0 && !resultado_.hay) {
      AvisaSiBaja();
      if (!parando_ && (Vencido() || !Sigue())) PideParada();
      if (parando_ && Reloj::now() >= finGracia_) break;
      EsperaDatos();
      if (opciones_.esperaATodas) DescartaLosQueNoPuedenGanar();
    }
    AvisaSiBaja();
    const bool parados = Abiertos() > 0;
    MataTodos();
    if (!resultado_.hay) TomaElMejor(parados);
    return std::move(resultado_);
  }

 private:
  void LanzaUna(int indice, const Busqueda& busca, const ComponeResultado& compone) {
    const std::uint64_t semilla = opciones_.semilla + static_cast<std::uint64_t>(indice);
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) {
      Falla(semilla, FalloBusqueda::NoEmpezo, errno);
      return;
    }
    std::fflush(nullptr);  // nothing buffered before the fork is written twice
    const pid_t padre = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
      std::vector<int> ajenos{tubo[0]};
      for (const Hijo& h : hijos_)
        if (h.fd >= 0) ajenos.push_back(h.fd);
      CorreHijo(tubo[1], ajenos, padre, semilla, avances_.De(indice), busca, compone);
    }
    ::close(tubo[1]);
    if (pid < 0) {
      ::close(tubo[0]);
      Falla(semilla, FalloBusqueda::NoEmpezo, errno);
      return;
    }
    ::fcntl(tubo[0], F_SETFL, ::fcntl(tubo[0], F_GETFL) | O_NONBLOCK);
    hijos_.push_back({pid, tubo[0], indice, semilla, {}});
  }

  int Abiertos() const {
    return static_cast<int>(std::count_if(hijos_.begin(), hijos_.end(), [](const Hijo& h) { return h.fd >= 0; }));
  }

  bool Vencido() const {
    return opciones_.limiteSegundos > 0 &&
           Reloj::now() - inicio_ >= std::chrono::duration<double>(opciones_.limiteSegundos) + kMargenLimite;
  }

  bool Sigue() const { return !opciones_.sigue || opciones_.sigue(); }

  void AvisaSiBaja() {
    if (!opciones_.alBajar) return;
    const std::int32_t menor = avances_.MenorSinColocar(resultado_.busquedas);
    if (menor < 0 || (menorAvisado_ >= 0 && menor >= menorAvisado_)) return;
    menorAvisado_ = menor;
    opciones_.alBajar(menor);
  }

  // Each child still running is asked to stop and to send what it has.
  void PideParada() {
    parando_ = true;
    finGracia_ = Reloj::now() + kMsGracia;
    for (const Hijo& h : hijos_)
      if (h.fd >= 0) ::kill(h.pid, SIGTERM);
  }

  void EsperaDatos() {
    std::vector<pollfd> fds;
    std::vector<Hijo*> de;
    for (Hijo& h : hijos_)
      if (h.fd >= 0) {
        fds.push_back({h.fd, POLLIN, 0});
        de.push_back(&h);
      }
    const int espera = static_cast<int>(kMsEntreBombeos);
    if (::poll(fds.data(), fds.size(), espera) <= 0) return;
    for (std::size_t i = 0; i < fds.size() && !resultado_.hay; ++i)
      if (fds[i].revents != 0 && de[i]->fd >= 0) Lee(*de[i]);  // not ended by a result read before
  }

  void Lee(Hijo& h) {
    char trozo[kTamLectura];
    for (;;) {
      const ssize_t n = ::read(h.fd, trozo, sizeof trozo);
      if (n > 0 && h.leido.size() + static_cast<std::size_t>(n) <= kMaxBytesResultado + sizeof(Cabecera)) {
        h.leido.append(trozo, static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == EAGAIN) return;
      if (n > 0) ::kill(h.pid, SIGKILL);  // more than any result: it never ends well
      Termina(h);
      return;
    }
  }

  // The child has closed its pipe: it has ended, or is ending.
  void Termina(Hijo& h) {
    ::close(h.fd);
    h.fd = -1;
    int estado = 0;
    while (::waitpid(h.pid, &estado, 0) < 0 && errno == EINTR) {
    }
    h.pid = -1;
    if (WIFSIGNALED(estado)) return Falla(h.semilla, FalloBusqueda::Senal, WTERMSIG(estado));
    if (WEXITSTATUS(estado) != 0) return Falla(h.semilla, FalloBusqueda::Salida, WEXITSTATUS(estado));
    Candidato c{h.semilla, {}};
    if (const std::optional<FalloBusqueda> fallo = LeeTrama(h.leido, h.semilla, c.recibido))
      return Falla(h.semilla, *fallo, 0);
    h.leido.clear();
    ++resultado_.terminadas;
    if (c.recibido.sinColocar == 0 && !opciones_.esperaATodas) {
      Toma(c);
      return;
    }
    candidatos_.push_back(std::move(c));
  }

  // The order of the results: fewest unplaced sessions; of complete ones,
  // the least count published; then the lowest seed.
  static auto Clave(const Candidato& c) {
    return std::tuple(c.recibido.sinColocar, c.recibido.sinColocar == 0 ? c.recibido.avance : 0, c.semilla);
  }

  // Once a complete result is in, a running search whose count has passed
  // its count (or reached it, with a higher seed) can no longer come before
  // it, whatever it sends: it is ended at once, and not listed as failed.
  // The others may still, and run on. Counts never fall, so what the parent
  // reads is never more than the search has done.
  void DescartaLosQueNoPuedenGanar() {
    const Candidato* mejor = nullptr;
    for (const Candidato& c : candidatos_)
      if (c.recibido.sinColocar == 0 && (!mejor || Clave(c) < Clave(*mejor))) mejor = &c;
    if (!mejor) return;
    for (Hijo& h : hijos_) {
      if (h.fd < 0) continue;
      const std::int64_t avance = avances_.Lee(h.indice);
      if (std::pair(avance, h.semilla) > std::pair(mejor->recibido.avance, mejor->semilla)) Mata(h);
    }
  }

  // True when the result was installed.
  bool Toma(const Candidato& c) {
    if (!instala_(c.recibido.datos)) {
      Falla(c.semilla, FalloBusqueda::Rechazado, 0);
      return false;
    }
    resultado_.hay = true;
    resultado_.semilla = c.semilla;
    resultado_.sinColocar = c.recibido.sinColocar;
    return true;
  }

  void TomaElMejor(bool parados) {
    if (parados)
      for (const Hijo& h : muertos_) Falla(h.semilla, FalloBusqueda::Parada, 0);
    std::sort(candidatos_.begin(), candidatos_.end(),
              [](const Candidato& a, const Candidato& b) { return Clave(a) < Clave(b); });
    for (const Candidato& c : candidatos_)
      if (Toma(c)) return;
  }

  void MataTodos() {
    for (Hijo& h : hijos_) {
      if (h.fd < 0) continue;
      muertos_.push_back(h);
      Mata(h);
    }
  }

  // Kills a running child and reaps it.
  static void Mata(Hijo& h) {
    ::kill(h.pid, SIGKILL);
    ::close(h.fd);
    h.fd = -1;
    while (::waitpid(h.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    h.pid = -1;
  }

  void Falla(std::uint64_t semilla, FalloBusqueda fallo, int detalle) {
    resultado_.fallidas.push_back({semilla, fallo, detalle});
  }

  const OpcionesBusquedas& opciones_;
  const InstalaResultado& instala_;
  Reloj::time_point inicio_;
  AvancesCompartidos avances_;
  bool parando_ = false;
  std::int32_t menorAvisado_ = kSinPublicar;
  Reloj::time_point finGracia_{};
  std::vector<Hijo> hijos_;
  std::vector<Hijo> muertos_;  // killed while running
  std::vector<Candidato> candidatos_;
  ResultadoBusquedas resultado_;
};

struct TextoFallo {
  FalloBusqueda fallo;
  const char* formato;  // the seed, then the detail
};

constexpr TextoFallo kTextosFallo[] = {
    {FalloBusqueda::Senal, platform::cp1252("La búsqueda de semilla %llu terminó por la señal %d sin dar resultado.")},
    {FalloBusqueda::Salida, platform::cp1252("La búsqueda de semilla %llu terminó con el estado %d sin dar resultado.")},
    {FalloBusqueda::Incompleto, platform::cp1252("La búsqueda de semilla %llu terminó sin enviar su resultado entero.")},
    {FalloBusqueda::Danado, platform::cp1252("La búsqueda de semilla %llu envió un resultado dañado; no se usa.")},
    {FalloBusqueda::Rechazado, platform::cp1252("El resultado de la búsqueda de semilla %llu no es un horario válido; no se usa.")},
    {FalloBusqueda::Parada, platform::cp1252("La búsqueda de semilla %llu no envió su resultado a tiempo al pedirle parar.")},
    {FalloBusqueda::NoEmpezo, platform::cp1252("La búsqueda de semilla %llu no pudo empezar (error del sistema %d).")},
};

}  // namespace

int BusquedasPorDefecto() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  long n = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : sysconf(_SC_NPROCESSORS_ONLN);
  return static_cast<int>(std::clamp(n, 1L, static_cast<long>(kMaxBusquedas)));
}

ResultadoBusquedas EjecutaBusquedas(const OpcionesBusquedas& opciones, const Busqueda& busca,
                                    const ComponeResultado& compone, const InstalaResultado& instala) {
  const int k = std::clamp(opciones.busquedas > 0 ? opciones.busquedas : BusquedasPorDefecto(), 1, kMaxBusquedas);
  Busquedas busquedas(opciones, instala);
  busquedas.Lanza(k, busca, compone);
  return busquedas.Espera();
}

bool BusquedaParadaPedida() { return gParadaPedida != 0; }

void PublicaAvance(std::int64_t avance) {
  if (gPublicadoPropio) gPublicadoPropio->avance.store(avance, std::memory_order_relaxed);
}

void PublicaSinColocar(int sinColocar) {
  if (gPublicadoPropio) gPublicadoPropio->sinColocar.store(sinColocar, std::memory_order_relaxed);
}

std::string DescribeFallo(const BusquedaFallida& fallida) {
  const char* formato = "";
  for (const TextoFallo& t : kTextosFallo)
    if (t.fallo == fallida.fallo) formato = t.formato;
  char texto[256];
  std::snprintf(texto, sizeof texto, formato, static_cast<unsigned long long>(fallida.semilla), fallida.detalle);
  return texto;
}
