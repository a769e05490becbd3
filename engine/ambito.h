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
// Everything runs on the GUI thread.
#pragma once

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
