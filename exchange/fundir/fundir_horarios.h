#pragma once
// Merging two timetables (two shifts of one school) into one longer day.
//
// FundeHorarios builds a third content out of two timetable files already
// read whole (LeeContenidoHorario), the second file's hours placed after, or
// over, the first's. Subject names, groups, teachers and rooms with equal
// abbreviations become one record, the first file's; the rest is appended.
// Lines, sessions, free texts, teacher-allocation and department rows and
// the comments of teachers, groups and rooms are remapped to the new
// records; a connection number of the second file that the first file uses
// gets the lowest free one. Availability grids, condition hours, sessions and
// free texts move to their hours of the merged day; what falls past it is
// dropped from the grids and left unplaced, a ring whole. A group, teacher
// or room of both files (and, under overlap, a line taken as the first's)
// keeps what either file forbids: the second file's grid cells at their
// shifted place, the stricter code where both days cover a cell, and the
// second file's condition items after the first's (before them where one
// would weaken a stricter item of the first on the same cells), up to the
// ten a record holds (those left out are counted and their records named). When the two
// timetables' hours overlap, a line of the second file equal (subject, group,
// teacher and rooms) to a line of the first is taken as that line: its rings
// are left out, to be rebuilt by regeneration; a ring that would meet an
// earlier one of its group, teacher or room is left unplaced.
//
// Guarantees: touches no global of the model and never shows anything; the
// inputs are read only. The result has passed the reader's own checks (the
// header's ranges and capacities, closed rings, every slot inside the week),
// so InstalaContenido can take it; a merge that does not fit the model's
// capacities is refused as NoCabe, and so, with its RechazoFusion, is a start
// outside the hours 1 to kHorasFusionMax (before anything is laid out) and a
// second file whose connections find no free number (never a connection
// dropped); a refused merge leaves fundido empty. Expects: two contents of
// version 'M' or later, as the merge wizard checks.
#include <string>
#include <string_view>
#include <vector>

#include "shell/archivos/lectura_horario.h"

namespace exchange {

// The first version letter whose files the merge reads; page 2 of the wizard
// takes headers from this letter on.
inline constexpr char kVersionMinimaFusion = 'M';
inline constexpr char kVersionMinimaCabecera = 'I';
// Periods of the merged day past this one are dropped.
inline constexpr int kHorasFusionMax = 20;

// Whether a start is an hour of the merged day (1 to kHorasFusionMax): the
// only starts FundeHorarios takes.
constexpr bool ComienzoEnElDia(int comienzo) { return comienzo >= 1 && comienzo <= kHorasFusionMax; }

// Where each file's first hour lies in the merged day, from 1.
struct ComienzosFusion {
  int uno = 1;
  int dos = 1;
};

// The merged day: its first and last period, as page 2 shows them (from 1).
struct DiaFusionado {
  int primera = 0;
  int ultima = 0;
};
// The merged day of two files of horas1 and horas2 hours per day starting at
// comienzo1 and comienzo2; a start of 0 or less leaves that file out.
DiaFusionado DiaDeFusion(int comienzo1, int horas1, int comienzo2, int horas2);

// Why a merge was refused when the files themselves were sound; the
// refusal's fallo is then NoCabe.
enum class RechazoFusion {
  Ninguno,
  ComienzoFuera,       // a start outside the hours 1 to kHorasFusionMax
  SinNumeroConexion,   // the second file's connections find no free number
};

struct InformeFusion {
  FalloLectura fallo = FalloLectura::Ninguno;
  RechazoFusion rechazo = RechazoFusion::Ninguno;
  int cortesDescartados = 0;       // cuts beyond the six a timetable keeps
  int condicionesDescartadas = 0;  // condition items beyond the ten a record keeps
  std::vector<std::string> sinSitioCondiciones;  // the records that lost some, by name
};

// fundido is overwritten whole.
InformeFusion FundeHorarios(const ContenidoHorario& uno, const ContenidoHorario& dos,
                            const ComienzosFusion& comienzos, ContenidoHorario& fundido);

// Whether a header's tag names a timetable file of version desde or later.
bool EtiquetaDesde(std::string_view etiqueta, char desde);

}  // namespace exchange
