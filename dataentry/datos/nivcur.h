#pragma once
// TMarcoDatos::CrearTablaNivCur: the list of levels and courses that the
// level and course look-ups offer, rebuilt from the groups.
//
// Guarantees: NivCur.dbf is deleted and made again: row 1 the empty choice,
// then, in the ABREV order of grup.DBF, each level (modo kConNiveles only)
// and each level and course the first time it appears (keys compared
// without regard to case), N numbering them from 1. TablaNivCur is left open
// on its first row. 1, or 0 after a message when a table is refused (the
// list is then empty or missing; nothing else changes).
// Expects: the data module's working tables exist.

class TDataMod;

namespace dataentry {

inline constexpr int kConNiveles = 1;  // also the rows of whole levels
inline constexpr int kSoloCursos = 2;

int CrearTablaNivCur(TDataMod& datos, int modo);

}  // namespace dataentry
