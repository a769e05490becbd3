// The quality of a placed timetable: the figures a planner judges a complete
// timetable by, beyond every session being placed.
//
// MideCalidadHorario reads the session list's positions, the lines' grids and
// the structure (days, hours per day, half-hour mode) once, and changes
// nothing: no model global, no occupancy layer (which it never reads, so a
// timetable read from a file measures the same as the one the search left).
// It takes the sessions of the timetable as every count does
// (sesiones_horario.h): a session is its first piece, spanning the whole of
// its length (duracion_sesion.h); an unplaced session and a filler cell of a
// connection block count nowhere. A session occupies the teacher and group
// in force (entidades_sesion.h); one that names none counts only where no
// teacher or group is asked for.
//
// The figures of time count whole hours, whatever the grid's step: in a
// timetable of half hours two free half hours are one gap, and a half hour
// left over in a week is dropped. The figures:
// - Break: a half-slot of a day that every line with a placed session has
//   absolutely prohibited ('z') in the grid that constrains it (its own, its
//   teacher's, group's and room's, with their conditions: CuadroLinea), as a
//   break imported from another program is. The cuts between bands
//   (gCortes) take no period, so they never stand between two lessons.
// - Gap ("hueco") of a teacher or group: a half-slot of a day, between its
//   first and its last occupied half-slot of that day, that it does not
//   occupy and that is no break.
// - Teachers above the threshold: teachers whose gaps of the week are more
//   than umbralHuecos.
// - Lesson: what a group or a teacher lives as one class. For a group, the
//   sessions of one subject at one time are one lesson: the option classes of
//   a split group sit at the same time in one block. For a teacher, its
//   sessions at one time are one lesson: groups joined under it.
// - Repeats in the day ("repeticiones"): for each group, day and subject,
//   the lessons of that subject the group has that day beyond the first;
//   a session of two periods is one lesson, and Mathematics three times on
//   a Monday counts 2.
// - Days with one lesson: a teacher's days on which it has exactly one
//   lesson, however long.
// - Last period: group lessons that cover the last period of their day (in
//   a teacher's row, its own lessons there).
// - Soft conditions: the periods of placed sessions on cells that the grid
//   constraining their line codes 'p' (not preferred) or 'x' (prohibited,
//   but the search may relax it; 'z', which only a hand placement can
//   break, counts with it), as the advanced search weighs them.
// - Spreading over days (preferencias.h): a session whose line wishes its
//   sessions on different days (its own weight, else its subject's) breaks
//   the wish when another lesson of the same line that day came first; for
//   a subject's wish, another lesson of that subject for the same group.
//   Each breaking lesson counts once and adds its weight (in %) to the
//   penalty: Mathematics three times on a Monday under a wish of 50 % counts
//   2 sessions and 100.
// - Gap wishes of teachers (preferencias.h), the teacher's own or the one for
//   all: a teacher is over its weekly wish when its gaps of the week are more
//   than the limit, over its daily wish when some day's gaps (whole hours of
//   that day) are more than the limit. A weighed wish adds its weight (in %)
//   for each hour above a limit, of the week and of each day; a hard one
//   adds nothing to the penalty and counts one violation for the week and
//   one for each day above its limit.
// With two time frames, the half-slots of both frames count as the same rows.
#pragma once

#include <memory>
#include <string>
#include <vector>

// Teachers with more weekly gaps than this are the ones a school worries
// about.
inline constexpr int kUmbralHuecosProfe = 3;

// One teacher that has at least one placed session.
struct CalidadProfe {
  int profe = 0;          // its index in gProfes
  int huecos = 0;         // gaps of the week, in hours
  int diasUnaClase = 0;   // days with exactly one session
  int ultimaHora = 0;     // its sessions in the last period of a day
  int excesoSemana = 0;   // gaps of the week above its wish, in hours
  int diasSobreDeseo = 0; // days with more gaps than its wish
  int incumplidos = 0;    // under a hard wish: the week and the days above it
  bool operator==(const CalidadProfe&) const = default;
};

struct CalidadHorario {
  int umbralHuecos = kUmbralHuecosProfe;
  int profesConClase = 0;      // teachers with a placed session: the rows below
  int huecosProfes = 0;        // every teacher's gaps
  int profesSobreUmbral = 0;   // teachers with more gaps than umbralHuecos
  int huecosGrupos = 0;        // every group's gaps
  int repeticionesDia = 0;     // the same subject again on a day for a group
  int diasUnaClase = 0;        // teacher days with exactly one session
  int ultimaHora = 0;          // sessions in the last period of a day
  int horasNoPreferidas = 0;   // periods on cells coded 'p'
  int horasProhibidas = 0;     // periods on cells coded 'x' or 'z'
  int sesionesMismoDia = 0;    // sessions against a wish to spread them over days
  int penalizacionReparto = 0; // their weights, in %
  int profesSobreDeseoSemana = 0;  // teachers with more gaps in the week than they wish
  int profesSobreDeseoDia = 0;     // teachers with a day of more gaps than they wish
  int penalizacionHuecos = 0;      // weights of the hours above weighed wishes, in %
  int deseosHuecosIncumplidos = 0; // hard wishes broken: weeks and days
  bool conDeseos = false;          // a placed session or teacher is under a wish
  std::vector<CalidadProfe> profes;  // by teacher index
  bool operator==(const CalidadHorario&) const = default;
};

// The figures of the timetable in the model; all 0 without a session list.
CalidadHorario MideCalidadHorario(int umbralHuecos = kUmbralHuecosProfe);

// Measures one timetable again and again while only its positions change,
// as an improvement search does: what the figures read of the data alone
// (each line's grid, the breaks) is made once, when it is built. Every
// session placed then must stay placed, and no data may change, while it is
// used; then each Mide() equals MideCalidadHorario(). What it reads of each
// session besides its position and its teacher (line, subject, group,
// length) is read when it is built too, so one measure goes once through
// the timetable's sessions; one measurer is used by one thread at a time.
class MedidorCalidad {
 public:
  explicit MedidorCalidad(int umbralHuecos = kUmbralHuecosProfe);
  ~MedidorCalidad();
  MedidorCalidad(const MedidorCalidad&) = delete;
  MedidorCalidad& operator=(const MedidorCalidad&) = delete;

  CalidadHorario Mide() const;

  // What the last Mide() saw, for a search that aims its moves at repeats:
  // the sessions that repeat their subject in their group's day (the first
  // session of each lesson beyond the first of the day), and how many
  // lessons of a session's group and subject a day held (0 for a session
  // not measured).
  const std::vector<int>& Repetidas() const;
  int LeccionesDelDia(int sesion, int dia) const;

 private:
  struct Datos;
  int umbralHuecos_;
  std::unique_ptr<Datos> datos_;
};

// The abbreviations of the teachers that break a hard gap wish (CP1252), in
// teacher order, joined by ", ".
std::string ProfesConDeseoIncumplido(const CalidadHorario& calidad);

// The figures as one short line for the planner (CP1252, through the
// language file), e.g. "Huecos de profesores: 55 (6 con más de 3) · ...";
// the figures of the wishes follow only when some wish is in force.
std::string TextoCalidadHorario(const CalidadHorario& calidad);
