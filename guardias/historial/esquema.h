// The schema of the cover history and the ordered steps that build it.
//
// What each table holds:
//   profesores        a teacher by abbreviation, with the timetable's teacher
//                     record ID beside it, so that a teacher renamed in the
//                     timetable is followed (renombres.h) and the history
//                     stays with the person; every other table points here.
//   ausencias         who is absent on a date (ISO yyyy-mm-dd): the whole day,
//                     or the half-slot rows of ausencia_franjas; a reason.
//   ausencia_franjas  the rows of the day a part-day absence covers.
//   coberturas        one session of an absent teacher on a date: the row of
//                     the day it starts at and its length (both in the
//                     engine's half-slots: hour h of the day is row 2h), the
//                     groups and subject as they were written that day, and
//                     the choice: covered by a teacher (a proposal accepted
//                     or a teacher picked by hand) or left uncovered.
//   dias              the revision of each stored day: a save carries the
//                     revision it read, and is refused when another window
//                     saved the day in between (no lost update).
//   tareas            the work an absent teacher leaves for one group.
//   ajustes           settings as key and value; the proposals' half reads
//                     them.
//
// A session is keyed by its line ID and its segment (which session of that
// line), never by the engine's session index: the index is renumbered every
// time the timetable is generated again, while the line and its segment name
// the same lesson all year, so the history keeps meaning across timetables.
//
// Versions: PRAGMA user_version holds the number of steps applied. Step 1 is
// the first file this program wrote (teachers, absences, covers); step 2 adds
// the day revisions, the work left and the settings. A new step goes at the
// end of the table in esquema.cpp and never changes an earlier one.
#pragma once

namespace guardias::sql {
class Conexion;
}

namespace guardias {

// The version this program writes: the number of steps it knows.
int VersionEsquemaActual();

// Applies, in order, every step after the file's user_version up to hasta,
// each in one transaction that also sets user_version. Throws ErrorSqlite.
void AplicaMigraciones(sql::Conexion& conexion, int hasta);

}  // namespace guardias
