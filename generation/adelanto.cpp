#include "generation/adelanto.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "generation/acceso_modelo.h"
#include "generation/bucles.h"
#include "generation/evaluacion.h"
#include "generation/fallos.h"

int gHilosBusqueda = 1;

namespace {

// Rings smaller than this are evaluated on the GUI thread alone: their slots
// take less time than handing them to another thread.
constexpr int kMiembrosParaAdelantar = 8;

// The answer of one candidate slot evaluated ahead.
struct Respuesta {
  int r = 0;
  EfectosDiferidos efectos;
  std::array<int, kMaxDesplazados> lista{};
  std::atomic<bool> lista_hecha{false};
};

// The candidate slots of one ring being evaluated ahead.
struct Lote {
  int sesion = -1;
  const int* candidatos = nullptr;
  int fin = 0;
  std::int8_t niveles[4] = {};
  std::atomic<int> siguiente{0};
  std::atomic<bool> cancelado{false};
  std::array<Respuesta, gRanurasMax> respuestas;
};

// Evaluates candidate i of the batch on this thread and publishes it.
void EvaluaUna(Lote& l, int i) {
  Respuesta& a = l.respuestas[static_cast<std::size_t>(i)];
  a.efectos = {};
  const int s = l.candidatos[i];
  if (s >= 0) {
    DifiereEfectos(&a.efectos);
    a.r = EvaluaCasilla(l.sesion, s, l.niveles[0], l.niveles[1], l.niveles[2], l.niveles[3], a.lista.data());
    DifiereEfectos(nullptr);
  }
  a.lista_hecha.store(true, std::memory_order_release);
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

// The threads that evaluate ahead besides the GUI thread, and the one batch
// they work on. They sleep between batches and end with the process.
class Equipo {
 public:
  static Equipo& Con(int obreros) {
    static Equipo equipo;
    equipo.Asegura(obreros);
    return equipo;
  }

  ~Equipo() {
    {
      const std::lock_guard l(m_);
      parar_ = true;
    }
    hayLote_.notify_all();
    obreros_.clear();  // joins them
  }

  Lote& lote() { return lote_; }

  // Hands the batch, filled in by the caller, to the threads.
  void Empieza() {
    {
      const std::lock_guard l(m_);
      lote_.cancelado.store(false, std::memory_order_relaxed);
      activo_ = true;
      ++numero_;
    }
    hayLote_.notify_all();
  }

  // Stops the batch and waits until no thread works on it.
  void Termina() {
    lote_.cancelado.store(true, std::memory_order_relaxed);
    std::unique_lock l(m_);
    activo_ = false;
    libres_.wait(l, [this] { return trabajando_ == 0; });
  }

 private:
  Equipo() = default;

  void Asegura(int obreros) {
    while (static_cast<int>(obreros_.size()) < obreros) obreros_.emplace_back([this] { Trabaja(); });
  }

  void Trabaja() {
    PreparaHiloEvaluacion();
    std::uint64_t visto = 0;
    for (;;) {
      {
        std::unique_lock l(m_);
        hayLote_.wait(l, [&] { return parar_ || (activo_ && numero_ != visto); });
        if (parar_) return;
        visto = numero_;
        ++trabajando_;
      }
      PreparaHiloEvaluacion();
      while (EvaluaSiguiente(lote_)) {
      }
      const std::lock_guard l(m_);
      if (--trabajando_ == 0) libres_.notify_all();
    }
  }

  Lote lote_;
  std::mutex m_;
  std::condition_variable hayLote_, libres_;
  std::uint64_t numero_ = 0;
  bool activo_ = false;
  bool parar_ = false;
  int trabajando_ = 0;
  std::vector<std::jthread> obreros_;
};

// A ring evaluated ahead must leave the members' chosen rooms as they are:
// none has a room to choose and none holds a chosen room. Small rings are
// not worth it.
bool Adelantable(int sesion) {
  int miembros = 0;
  bool libre = true;
  gen::RecorreAnillo(sesion, [&](int, const TSesion& m) {
    ++miembros;
    if (gen::EsReal(m)) libre = m.aula != kIndeterminado && m.aulaElegida == kVacio;
    return libre;
  });
  return libre && miembros >= kMiembrosParaAdelantar;
}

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
                                           std::int8_t preferencias)
    : sesion_(sesion),
      candidatos_(candidatos),
      total_(std::min(total, gRanurasMax)),
      niveles_{ponderacion, alternancia, contiguidad, preferencias} {}

EvaluacionAdelantada::~EvaluacionAdelantada() { Detiene(); }

void EvaluacionAdelantada::Detiene() {
  if (!enCurso_) return;
  Equipo::Con(0).Termina();
  enCurso_ = false;
}

int EvaluacionAdelantada::Evalua(int c, int* lista) {
  const int obreros = std::clamp(gHilosBusqueda, 1, kMaxHilosBusqueda) - 1;
  if (!enCurso_ && obreros > 0 && total_ - c >= 2 && Adelantable(sesion_)) {
    Equipo& equipo = Equipo::Con(obreros);
    Lote& l = equipo.lote();
    l.sesion = sesion_;
    l.candidatos = candidatos_;
    l.fin = total_;
    std::copy(std::begin(niveles_), std::end(niveles_), std::begin(l.niveles));
    for (int i = c; i < total_; ++i)
      l.respuestas[static_cast<std::size_t>(i)].lista_hecha.store(false, std::memory_order_relaxed);
    l.siguiente.store(c, std::memory_order_relaxed);
    equipo.Empieza();
    enCurso_ = true;
    desde_ = c;
  }
  if (!enCurso_ || c < desde_ || c >= total_)
    return EvaluaCasilla(sesion_, candidatos_[c], niveles_[0], niveles_[1], niveles_[2], niveles_[3], lista);

  Lote& l = Equipo::Con(0).lote();
  Respuesta& a = l.respuestas[static_cast<std::size_t>(c)];
  // The GUI thread helps with the batch while its answer is not there.
  while (!a.lista_hecha.load(std::memory_order_acquire))
    if (!EvaluaSiguiente(l)) std::this_thread::yield();
  ++gEvaluacionesCasilla;
  if (candidatos_[c] < 0) return kImposible;
  if (a.efectos.bombea) MuestraMemoria();
  if (a.efectos.incidencia >= 0) AnotaIncidencia(gSesiones[a.efectos.incidencia]);
  std::copy(a.lista.begin(), a.lista.end(), lista);
  return a.r;
}
