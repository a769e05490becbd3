#include "generation/adelanto.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstring>
#include <thread>
#include <vector>

#include "generation/acceso_modelo.h"
#include "generation/bucles.h"
#include "generation/evaluacion.h"

int gHilosBusqueda = 1;
int gMiembrosParaAdelantar = kMiembrosParaAdelantar;
bool gAdelantarSiempre = false;

namespace {

// The answer of one candidate slot evaluated ahead.
struct alignas(64) Respuesta {
  int r = 0;
  EfectosDiferidos efectos;
  std::array<int, kMaxDesplazados> lista{};
  std::atomic<bool> hecha{false};
};

// The candidate slots of one ring being evaluated ahead.
struct Lote {
  int sesion = -1;
  const int* candidatos = nullptr;
  int fin = 0;
  std::int8_t niveles[4] = {};
  Alcance alcance = Alcance::Completo;
  std::atomic<int> siguiente{0};
  std::atomic<bool> cancelado{false};
  std::array<Respuesta, gRanurasMax> respuestas;
};

// Evaluates candidate i of the batch on this thread and publishes it.
void EvaluaUna(Lote& l, int i) {
  Respuesta& a = l.respuestas[static_cast<std::size_t>(i)];
  a.efectos = {};
  a.efectos.abandonada = &l.cancelado;
  const int s = l.candidatos[i];
  if (s >= 0) {
    DifiereEfectos(&a.efectos);
    a.r = EvaluaCasilla(l.sesion, s, l.niveles[0], l.niveles[1], l.niveles[2], l.niveles[3], a.lista.data(),
                        l.alcance);
    DifiereEfectos(nullptr);
  }
  a.hecha.store(true, std::memory_order_release);
}

// Takes the batch's next candidate; false when none is left or the batch
// was stopped.
bool EvaluaSiguiente(Lote& l) {
  if (l.cancelado.load(std::memory_order_relaxed)) return false;
  const int i = l.siguiente.fetch_add(1, std::memory_order_relaxed);
  if (i >= l.fin) return false;
  EvaluaUna(l, i);
  return true;
}

// Waits a little while for something to change: a pause of the processor.
inline void Pausa() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

// The threads that evaluate ahead besides the GUI thread, and the one batch
// they work on. A batch lasts tens of microseconds and the next one follows
// soon, so while every thread has a processor of its own, a thread that
// finds no batch watches for one a while before it sleeps, and waiting
// threads keep their processor. With more threads than processors they give
// it up at once. They end with the process.
class Equipo {
 public:
  // The team, with at least obreros threads, of which the next batch uses
  // obreros.
  static Equipo& Con(int obreros) {
    static Equipo equipo;
    equipo.Asegura(obreros);
    return equipo;
  }

  ~Equipo() {
    lote_.cancelado.store(true, std::memory_order_relaxed);
    estado_.store(kParar);
    estado_.notify_all();
    obreros_.clear();  // joins them
  }

  Lote& lote() { return lote_; }

  // Hands the batch, filled in by the caller, to the threads.
  void Empieza() {
    lote_.cancelado.store(false, std::memory_order_relaxed);
    numero_ += 2;
    estado_.store(numero_ | kActivo);
    estado_.notify_all();
  }

  // Stops the batch and waits until no thread works on it.
  void Termina() {
    lote_.cancelado.store(true, std::memory_order_relaxed);
    estado_.store(numero_);
    while (trabajando_.load() != 0) Espera();
  }

  // Lets a little time pass while another thread works.
  void Espera() const {
    if (holgado_.load(std::memory_order_relaxed))
      Pausa();
    else
      std::this_thread::yield();
  }

 private:
  // estado_: the batch number (even), with kActivo while threads may join
  // it; kParar when the team ends.
  static constexpr std::uint64_t kActivo = 1;
  static constexpr std::uint64_t kParar = ~std::uint64_t{0};
  // Checks of estado_ before a thread sleeps: some tens of microseconds.
  static constexpr int kVueltasAntesDeDormir = 20000;

  Equipo() = default;

  void Asegura(int obreros) {
    if (obreros <= 0) return;
    usados_.store(obreros, std::memory_order_relaxed);
    holgado_.store(static_cast<unsigned>(obreros) + 1 <= std::thread::hardware_concurrency(),
                   std::memory_order_relaxed);
    for (int k = static_cast<int>(obreros_.size()); k < obreros; ++k)
      obreros_.emplace_back([this, k] { Trabaja(k); });
  }

  // The next batch other than visto that a thread may join, or kParar.
  std::uint64_t EsperaLote(std::uint64_t visto) {
    for (int vuelta = 0;; ++vuelta) {
      const std::uint64_t e = estado_.load();
      if (e == kParar || ((e & kActivo) != 0 && e != visto)) return e;
      if (holgado_.load(std::memory_order_relaxed) && vuelta < kVueltasAntesDeDormir)
        Pausa();
      else
        estado_.wait(e);
    }
  }

  // The loop of thread k of the team.
  void Trabaja(int k) {
    std::uint64_t visto = 0;
    for (;;) {
      const std::uint64_t e = EsperaLote(visto);
      if (e == kParar) return;
      visto = e;
      if (k >= usados_.load(std::memory_order_relaxed)) continue;
      // Joining counts first and checks after, as Termina stops first and
      // counts after: either it waits for this thread or this thread sees
      // the batch stopped.
      trabajando_.fetch_add(1);
      if (estado_.load() == e) {
        PreparaHiloEvaluacion();
        while (EvaluaSiguiente(lote_)) {
        }
      }
      trabajando_.fetch_sub(1);
    }
  }

  Lote lote_;
  std::uint64_t numero_ = 0;  // written by the GUI thread only
  std::atomic<std::uint64_t> estado_{0};
  std::atomic<int> trabajando_{0};
  std::atomic<int> usados_{0};        // threads the batches use
  std::atomic<bool> holgado_{true};  // each of them has a processor of its own
  std::vector<std::jthread> obreros_;
};

// A ring evaluated ahead must write nothing but scratch; small rings are not
// worth it.
bool Adelantable(int sesion) {
  int miembros = 0;
  gen::RecorreAnillo(sesion, [&](int, const TSesion&) {
    ++miembros;
    return miembros < gMiembrosParaAdelantar;
  });
  return miembros >= gMiembrosParaAdelantar && EvaluacionSinEfectos(sesion);
}

// Whether evaluating ahead has paid lately. A batch costs a wake-up and a
// wait for answers nobody reads; it pays only where the search reads many of
// its answers, and most batches end after one or two, at the first slot the
// search acts on. The search keeps the mean of the answers it read per batch
// and, while that is low, evaluates on its own thread, trying a batch again
// now and then, as rings differ. GUI thread only.
class Rentabilidad {
 public:
  bool Conviene() { return gAdelantarSiempre || media_ >= kMinimoLeidas || ++omitidos_ % kProbarCada == 0; }
  void Anota(int leidas) { media_ += (leidas - media_) * kPeso; }

 private:
  static constexpr double kMinimoLeidas = 4;
  static constexpr double kPeso = 1.0 / 16;       // of the newest batch in the mean
  static constexpr std::uint32_t kProbarCada = 64;  // chances left out between two tries
  double media_ = kMinimoLeidas;
  std::uint32_t omitidos_ = 0;  // wraps round, which only moves the next try
};

Rentabilidad gRentabilidad;

}  // namespace

int HilosBusquedaDe(const char* texto) {
  if (!texto) return 1;
  const char* fin = texto + std::strlen(texto);
  int n = 0;
  const auto [p, error] = std::from_chars(texto, fin, n);
  if (error != std::errc{} || p != fin || n < 1 || n > kMaxHilosBusqueda) return 1;
  return n;
}

EvaluacionAdelantada::EvaluacionAdelantada(int sesion, const int* candidatos, int total, std::int8_t ponderacion,
                                           std::int8_t alternancia, std::int8_t contiguidad,
                                           std::int8_t preferencias, Alcance alcance)
    : sesion_(sesion),
      candidatos_(candidatos),
      total_(std::min(total, gRanurasMax)),
      niveles_{ponderacion, alternancia, contiguidad, preferencias},
      alcance_(alcance) {}

EvaluacionAdelantada::~EvaluacionAdelantada() { Detiene(); }

void EvaluacionAdelantada::Detiene() {
  if (!enCurso_) return;
  Equipo::Con(0).Termina();
  gRentabilidad.Anota(leidas_);
  enCurso_ = false;
}

// Only whole evaluations take long enough to share: one that asks only
// whether a slot is free stops at the first ring to displace. A ring found
// unfit is not looked at again along its candidates: not handing a ring out
// is always safe.
bool EvaluacionAdelantada::ConvieneAdelantar(int c, int obreros) {
  if (obreros <= 0 || alcance_ != Alcance::Completo || total_ - c < 2 || descartada_) return false;
  if (!Adelantable(sesion_)) {
    descartada_ = true;
    return false;
  }
  return gRentabilidad.Conviene();
}

void EvaluacionAdelantada::Adelanta(int c, int obreros) {
  Equipo& equipo = Equipo::Con(obreros);
  Lote& l = equipo.lote();
  l.sesion = sesion_;
  l.candidatos = candidatos_;
  l.fin = total_;
  std::copy(std::begin(niveles_), std::end(niveles_), std::begin(l.niveles));
  l.alcance = alcance_;
  for (int i = c; i < total_; ++i)
    l.respuestas[static_cast<std::size_t>(i)].hecha.store(false, std::memory_order_relaxed);
  l.siguiente.store(c, std::memory_order_relaxed);
  equipo.Empieza();
  enCurso_ = true;
  desde_ = c;
  leidas_ = 0;
}

int EvaluacionAdelantada::Evalua(int c, int* lista) {
  const int obreros = std::clamp(gHilosBusqueda, 1, kMaxHilosBusqueda) - 1;
  if (!enCurso_ && ConvieneAdelantar(c, obreros)) Adelanta(c, obreros);
  if (!enCurso_ || c < desde_ || c >= total_)
    return EvaluaCasilla(sesion_, candidatos_[c], niveles_[0], niveles_[1], niveles_[2], niveles_[3], lista,
                         alcance_);
  return LeeRespuesta(c, lista);
}

int EvaluacionAdelantada::LeeRespuesta(int c, int* lista) {
  Equipo& equipo = Equipo::Con(0);
  Lote& l = equipo.lote();
  Respuesta& a = l.respuestas[static_cast<std::size_t>(c)];
  // The GUI thread evaluates the candidate itself when no thread has taken
  // it yet; it takes no other, which would keep it from this answer.
  int siguiente = l.siguiente.load(std::memory_order_relaxed);
  while (siguiente <= c && !l.siguiente.compare_exchange_weak(siguiente, c + 1, std::memory_order_relaxed)) {
  }
  if (siguiente <= c) EvaluaUna(l, c);
  while (!a.hecha.load(std::memory_order_acquire)) equipo.Espera();
  ++leidas_;
  ++gEvaluacionesCasilla;
  if (candidatos_[c] < 0) return kImposible;
  if (a.efectos.bombea) MuestraMemoria();
  std::copy(a.lista.begin(), a.lista.end(), lista);
  return a.r;
}
