// The span of one placement search, during which the data it never writes
// stand still.
//
// Inside a search only placements, the occupancy, the sessions' flags and
// their chosen rooms and teachers change. The lines, subjects, groups,
// teachers and rooms, the shape of the week and, of every session, its line,
// subject, group, type, length, offsets and ring link stay as they are. The
// search opens a scope for that time; what is worked out from those still
// data may be kept, tagged with the scope's number, until it closes. Outside
// a scope nothing is kept and every question reads the model as it is.
// Scopes do not nest: opening one inside another keeps the outer one.
//
// Inside a scope the occupancy changes only through the placement
// primitives (ocupacion.h), which call CambiaOcupacion at every change, and
// through whatever else the search writes, which calls it too. What is
// worked out from the occupancy may then be kept while EstadoOcupacion()
// stays the same (RecuerdoOcupacion).
//
// Scopes open and close, and the occupancy changes, on the GUI thread only.
// What is kept is per thread (thread_local): a thread that evaluates slots
// ahead of the search keeps its own, checked against the same numbers, which
// never change while other threads evaluate.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class AmbitoBusqueda {
 public:
  AmbitoBusqueda();
  ~AmbitoBusqueda();
  AmbitoBusqueda(const AmbitoBusqueda&) = delete;
  AmbitoBusqueda& operator=(const AmbitoBusqueda&) = delete;

 private:
  bool abierto_;  // this object opened the scope
};

// The number of the open scope, never the same twice in a process; 0 when
// no scope is open. Read through AmbitoAbierto.
extern std::uint64_t gAmbitoBusqueda;
inline std::uint64_t AmbitoAbierto() { return gAmbitoBusqueda; }

// The span of a generation run's walk over the session list: from ring to
// ring, as inside each search, only the search writes (placements, flags,
// chosen rooms and teachers, the ring links of a flexible retry). The lines,
// the entities, their grids and conditions and the shape of the week stand
// still, so the grids worked out from them may be kept for the whole walk
// rather than one search (AmbitoCuadros). Spans do not nest either.
class AmbitoDatos {
 public:
  AmbitoDatos();
  ~AmbitoDatos();
  AmbitoDatos(const AmbitoDatos&) = delete;
  AmbitoDatos& operator=(const AmbitoDatos&) = delete;

 private:
  bool abierto_;
};

// The number of the open data span (never one a search scope had), 0 when
// none is open.
extern std::uint64_t gAmbitoDatos;

// The number grids worked out from the still data are kept under: the open
// data span's, else the open search scope's; 0 when neither is open, and
// nothing is kept.
inline std::uint64_t AmbitoCuadros() { return gAmbitoDatos != 0 ? gAmbitoDatos : gAmbitoBusqueda; }

// A number that changes whenever a scope opens and whenever the occupancy
// changes. Read through EstadoOcupacion.
extern std::uint64_t gEstadoOcupacion;
inline std::uint64_t EstadoOcupacion() { return gEstadoOcupacion; }
inline void CambiaOcupacion() { ++gEstadoOcupacion; }

// The place of a key's hash in a table of n places (a power of two). The
// hash is mixed first: hashes made of addresses or indices that step by a
// power of two would otherwise share a few places.
inline std::size_t CasillaDe(std::uint64_t hash, std::size_t n) {
  constexpr std::uint64_t kMezcla = 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>((hash * kMezcla) >> 32) & (n - 1);
}

// How many keys the tables of a scope hold: more than the members of the
// longest ring, whose members are asked about slot after slot.
inline constexpr std::size_t kRecordadosPorAmbito = 256;

// A few values worked out from the occupancy, kept inside a scope while the
// occupancy stays as it was. Each key has one place (CasillaDe its hash): a
// key that takes the place of another pushes it out.
template <typename Clave, typename Valor, std::size_t N = kRecordadosPorAmbito>
class RecuerdoOcupacion {
  static_assert((N & (N - 1)) == 0, "CasillaDe needs a power of two");

 public:
  // The value kept for clave, Valor{} when it is new (the occupancy or the
  // scope changed since, or another key held the place); null outside a
  // scope, where nothing is kept.
  Valor* Para(const Clave& clave, std::size_t hash) {
    if (AmbitoAbierto() == 0) return nullptr;
    Entrada& e = entradas_[CasillaDe(hash, N)];
    if (e.estado != EstadoOcupacion() || !(e.clave == clave)) {
      e.estado = EstadoOcupacion();
      e.clave = clave;
      e.valor = Valor{};
    }
    return &e.valor;
  }

 private:
  struct Entrada {
    std::uint64_t estado = 0;
    Clave clave{};
    Valor valor{};
  };
  std::array<Entrada, N> entradas_{};
};
