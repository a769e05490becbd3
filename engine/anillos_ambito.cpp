#include "engine/anillos_ambito.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/anillos.h"

namespace anillos_ambito {

constinit thread_local Vigencia gVigencia;
std::uint64_t gOlvidos = 0;

namespace {

constexpr AnilloGuardado kNoGuardadoAnillosAmbito{-1, -1, 0, 0, 0, 0, 0, 0, 0, 0};

// A member's line and length as one sortable word.
std::uint64_t Clave(const TSesion& m) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(m.linea)) << 8 | m.longitud;
}

// The bit of a pair in a ring's signature.
std::uint64_t BitDe(std::uint64_t clave) {
  constexpr std::uint64_t kMezcla = 0x9E3779B97F4A7C15ull;
  constexpr int kBitsIndice = 6;
  return std::uint64_t{1} << ((clave * kMezcla) >> (64 - kBitsIndice));
}

// Sorts the tail of a pool from inicio and drops its repeats; its new length.
template <typename T>
int OrdenaSinRepetir(std::vector<T>& pool, int inicio) {
  const auto desde = pool.begin() + inicio;
  std::sort(desde, pool.end());
  pool.erase(std::unique(desde, pool.end()), pool.end());
  return static_cast<int>(pool.size()) - inicio;
}

class Guardados {
 public:
  const AnilloGuardado* De(int a) {
    if (!Vigente() || a < 0 || a >= gMaxSesiones) return nullptr;
    const std::size_t i = static_cast<std::size_t>(a);
    if (sello_[i] != generacion_) Clasifica(a);
    Publica();
    return datos_[i].id < 0 ? nullptr : &datos_[i];
  }

 private:
  // True when a scope is open; what was kept for another scope, another
  // list or before a rewrite is dropped first.
  bool Vigente() {
    const std::uint64_t ambito = AmbitoAbierto();
    if (ambito == 0 || !gSesiones) return false;
    if (ambito != gVigencia.ambito || gSesiones != gVigencia.sesiones) Renueva(ambito);
    return true;
  }

  void Renueva(std::uint64_t ambito) {
    ++generacion_;
    const std::size_t n = static_cast<std::size_t>(gMaxSesiones);
    sello_.resize(n);
    datos_.resize(n);
    claves_.clear();
    aulas_.clear();
    asignaturas_.clear();
    gVigencia.ambito = ambito;
    gVigencia.sesiones = gSesiones;
    // The inline questions read the new arrays from now on, also when the
    // question that opened them names no session of the list.
    Publica();
  }

  // The inline questions read the arrays through gVigencia; the pools may
  // have moved.
  void Publica() {
    gVigencia.generacion = generacion_;
    gVigencia.sello = sello_.data();
    gVigencia.datos = datos_.data();
    gVigencia.claves = claves_.data();
    gVigencia.aulas = aulas_.data();
    gVigencia.asignaturas = asignaturas_.data();
  }

  // Walks from a as RecorreAnillo does; a is kept only when the walk comes
  // back to it. Meeting a session already worked out in this generation
  // means a lies outside that ring and its links never come back.
  void Clasifica(int a) {
    camino_.clear();
    int s = a;
    bool cerrado = false;
    for (int pasos = 0; pasos < gMaxSesiones && !cerrado; ++pasos) {
      const TSesion* m = DameSesion(s);
      if (!m || (s != a && sello_[static_cast<std::size_t>(s)] == generacion_)) break;
      camino_.push_back(s);
      s = m->siguiente;
      cerrado = s == a;
    }
    if (!cerrado) {
      Anota(a, kNoGuardadoAnillosAmbito);
      return;
    }
    GuardaAnillo(a);
  }

  // PrimeraSesionAnillo from each member is the first real member, in walk
  // order from that member, of the least offset in the ring; the member
  // itself when the ring has no real member.
  void GuardaAnillo(int id) {
    AnilloGuardado d{id, -1, 0, static_cast<int>(claves_.size()), 0, static_cast<int>(aulas_.size()), 0,
                     static_cast<int>(asignaturas_.size()), 0, static_cast<int>(camino_.size())};
    int menor = 0;
    int primerMinimo = -1;
    for (std::size_t i = 0; i < camino_.size(); ++i) {
      const TSesion& m = gSesiones[camino_[i]];
      claves_.push_back(Clave(m));
      d.firmaClaves |= BitDe(Clave(m));
      asignaturas_.push_back({m.asig, m.grupo, m.tipo});
      if (!EsMiembroReal(m)) continue;
      if (m.aula == kIndeterminado) aulas_.push_back(camino_[i]);
      if (primerMinimo < 0 || DesplazamientoEnAnillo(m) < menor) {
        menor = DesplazamientoEnAnillo(m);
        primerMinimo = static_cast<int>(i);
      }
    }
    d.cuentaClaves = OrdenaSinRepetir(claves_, d.inicioClaves);
    d.cuentaAsig = OrdenaSinRepetir(asignaturas_, d.inicioAsig);
    d.cuentaAulas = static_cast<int>(aulas_.size()) - d.inicioAulas;
    // Walking back, the next least member from i on: past the last one the
    // walk wraps round to the first.
    int siguiente = primerMinimo;
    for (std::size_t i = camino_.size(); i-- > 0;) {
      const int m = camino_[i];
      const TSesion& s = gSesiones[m];
      if (primerMinimo >= 0 && EsMiembroReal(s) && DesplazamientoEnAnillo(s) == menor)
        siguiente = static_cast<int>(i);
      d.primera = siguiente >= 0 ? camino_[static_cast<std::size_t>(siguiente)] : m;
      Anota(m, d);
    }
  }

 public:
  int Incluidos(const AnilloGuardado& x, const AnilloGuardado& y) {
    Respuesta& r = respuestas_[Casilla(x.id, y.id)];
    if (r.generacion == generacion_ && r.a == x.id && r.b == y.id) return r.incluidos;
    const std::uint64_t* ka = claves_.data() + x.inicioClaves;
    const std::uint64_t* kb = claves_.data() + y.inicioClaves;
    const int incluidos = std::includes(kb, kb + y.cuentaClaves, ka, ka + x.cuentaClaves) ? 1 : 0;
    r = {generacion_, x.id, y.id, incluidos};
    return incluidos;
  }

 private:
  // One answer of Incluidos, for the rings a and b.
  struct Respuesta {
    std::uint64_t generacion = 0;
    int a = 0, b = 0, incluidos = 0;
  };
  static constexpr int kBitsRespuestas = 12;

  static std::size_t Casilla(int a, int b) {
    constexpr std::uint64_t kMezcla = 0x9E3779B97F4A7C15ull;
    const std::uint64_t clave = static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32 |
                                static_cast<std::uint32_t>(b);
    return static_cast<std::size_t>((clave * kMezcla) >> (64 - kBitsRespuestas));
  }

  void Anota(int m, const AnilloGuardado& d) {
    sello_[static_cast<std::size_t>(m)] = generacion_;
    datos_[static_cast<std::size_t>(m)] = d;
  }

  std::uint64_t generacion_ = 0;
  std::vector<std::uint64_t> sello_;
  std::vector<AnilloGuardado> datos_;
  std::vector<std::uint64_t> claves_;
  std::vector<int> aulas_;
  std::vector<AsignaturaGrupo> asignaturas_;
  std::vector<int> camino_;
  std::vector<Respuesta> respuestas_ = std::vector<Respuesta>(std::size_t{1} << kBitsRespuestas);
};

Guardados& LosGuardados() {
  thread_local Guardados g;
  return g;
}

}  // namespace

const AnilloGuardado* Clasifica(int a) { return LosGuardados().De(a); }

int ParesIncluidos(const AnilloGuardado& x, const AnilloGuardado& y) { return LosGuardados().Incluidos(x, y); }

}  // namespace anillos_ambito

void AnillosGuardadosAlDia() {
  thread_local std::uint64_t visto = 0;
  if (visto == anillos_ambito::gOlvidos) return;
  anillos_ambito::gVigencia.ambito = 0;
  visto = anillos_ambito::gOlvidos;
}
