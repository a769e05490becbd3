#include "engine/anillos_ambito.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ambito.h"
#include "engine/anillos.h"
#include "engine/modelo.h"

namespace {

constexpr int kNoGuardado = -1;  // the id of a session whose links do not come back to it

// Where one ring's list lies in a pool, and in which generation it was made.
struct Lista {
  std::uint64_t generacion = 0;
  int inicio = 0;
  int cuenta = 0;
};

// A member's line and length as one sortable word.
std::uint64_t Clave(const TSesion& m) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(m.linea)) << 8 | m.longitud;
}

class Guardados {
 public:
  const AnilloGuardado* De(int a) {
    if (!Vigente() || a < 0 || a >= gMaxSesiones) return nullptr;
    const std::size_t i = static_cast<std::size_t>(a);
    if (sello_[i] != generacion_) Clasifica(a);
    return datos_[i].id == kNoGuardado ? nullptr : &datos_[i];
  }

  std::optional<int> Incluidas(int a, int b) {
    const AnilloGuardado* x = De(a);
    const AnilloGuardado* y = De(b);
    if (!x || !y) return std::nullopt;
    if (x->id == y->id) return 1;
    const Lista la = Claves(x->id);
    const Lista lb = Claves(y->id);
    const auto ka = Trozo(claves_, la);
    const auto kb = Trozo(claves_, lb);
    return std::includes(kb.begin(), kb.end(), ka.begin(), ka.end()) ? 1 : 0;
  }

  std::optional<std::span<const int>> AulaAElegir(int a) {
    const AnilloGuardado* x = De(a);
    if (!x) return std::nullopt;
    Lista& l = listaAulas_[static_cast<std::size_t>(x->id)];
    if (l.generacion != generacion_) {
      l = {generacion_, static_cast<int>(aulas_.size()), 0};
      RecorreAnillo(x->id, [&](int m, const TSesion& s) {
        if (EsMiembroReal(s) && s.aula == kIndeterminado) aulas_.push_back(m);
        return true;
      });
      l.cuenta = static_cast<int>(aulas_.size()) - l.inicio;
    }
    return Trozo(aulas_, l);
  }

  void Olvida() { ++version_; }

 private:
  template <typename T>
  static std::span<const T> Trozo(const std::vector<T>& pool, const Lista& l) {
    return {pool.data() + l.inicio, static_cast<std::size_t>(l.cuenta)};
  }

  // True when a scope is open; what was kept for another scope, another
  // list or before a rewrite is dropped first.
  bool Vigente() {
    const std::uint64_t ambito = AmbitoAbierto();
    if (ambito == 0 || !gSesiones) return false;
    if (ambito != ambito_ || version_ != versionVista_ || gSesiones != sesiones_) Renueva(ambito);
    return true;
  }

  void Renueva(std::uint64_t ambito) {
    ambito_ = ambito;
    versionVista_ = version_;
    sesiones_ = gSesiones;
    ++generacion_;
    const std::size_t n = static_cast<std::size_t>(gMaxSesiones);
    sello_.resize(n);
    datos_.resize(n);
    listaClaves_.resize(n);
    listaAulas_.resize(n);
    claves_.clear();
    aulas_.clear();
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
      Anota(a, {kNoGuardado, kNoGuardado});
      return;
    }
    GuardaAnillo(a);
  }

  // PrimeraSesionAnillo from each member: the first real member, in walk
  // order from that member, of the least offset in the ring; the member
  // itself when the ring has no real member.
  void GuardaAnillo(int id) {
    const auto esReal = [](int m) { return EsMiembroReal(gSesiones[m]); };
    const auto despl = [](int m) { return DesplazamientoEnAnillo(gSesiones[m]); };
    int menor = 0;
    int primerMinimo = -1;
    for (std::size_t i = 0; i < camino_.size(); ++i)
      if (esReal(camino_[i]) && (primerMinimo < 0 || despl(camino_[i]) < menor)) {
        menor = despl(camino_[i]);
        primerMinimo = static_cast<int>(i);
      }
    // Walking back, the next least member from i on: past the last one the
    // walk wraps round to the first.
    int siguiente = primerMinimo;
    for (std::size_t i = camino_.size(); i-- > 0;) {
      const int m = camino_[i];
      if (primerMinimo >= 0 && esReal(m) && despl(m) == menor) siguiente = static_cast<int>(i);
      Anota(m, {id, siguiente >= 0 ? camino_[static_cast<std::size_t>(siguiente)] : m});
    }
  }

  void Anota(int m, AnilloGuardado d) {
    sello_[static_cast<std::size_t>(m)] = generacion_;
    datos_[static_cast<std::size_t>(m)] = d;
  }

  // The ring's (line, length) pairs, sorted and without repeats.
  Lista Claves(int id) {
    Lista& l = listaClaves_[static_cast<std::size_t>(id)];
    if (l.generacion == generacion_) return l;
    const auto inicio = claves_.size();
    RecorreAnillo(id, [&](int, const TSesion& s) {
      claves_.push_back(Clave(s));
      return true;
    });
    std::sort(claves_.begin() + static_cast<std::ptrdiff_t>(inicio), claves_.end());
    claves_.erase(std::unique(claves_.begin() + static_cast<std::ptrdiff_t>(inicio), claves_.end()),
                  claves_.end());
    l = {generacion_, static_cast<int>(inicio), static_cast<int>(claves_.size() - inicio)};
    return l;
  }

  std::uint64_t ambito_ = 0;
  std::uint64_t version_ = 0;
  std::uint64_t versionVista_ = 0;
  const TSesion* sesiones_ = nullptr;
  std::uint64_t generacion_ = 0;
  std::vector<std::uint64_t> sello_;  // the generation a session was worked out in
  std::vector<AnilloGuardado> datos_;
  std::vector<Lista> listaClaves_;  // by ring id
  std::vector<Lista> listaAulas_;   // by ring id
  std::vector<std::uint64_t> claves_;
  std::vector<int> aulas_;
  std::vector<int> camino_;
};

Guardados& LosGuardados() {
  static Guardados g;
  return g;
}

}  // namespace

const AnilloGuardado* AnilloEnAmbito(int a) { return LosGuardados().De(a); }

std::optional<int> LineasIncluidasEnAmbito(int a, int b) { return LosGuardados().Incluidas(a, b); }

std::optional<std::span<const int>> MiembrosConAulaAElegir(int a) { return LosGuardados().AulaAElegir(a); }

void OlvidaAnillosGuardados() { LosGuardados().Olvida(); }
