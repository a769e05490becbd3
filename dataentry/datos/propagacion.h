#pragma once
// A renamed subject name, teacher, group or room, carried into every place
// that names it; and the small summaries the entity pages show.
//
// Guarantees: the renames change only memory (Renombra...) or only the rows
// of the records they changed (GrabaCambios); a record is matched by its
// resolved index, a room field by the room's previous abbreviation (a line
// with several rooms resolves to none of them). A rename never merges two
// records' lines: it carries nothing when another record holds the new
// abbreviation, and leaves a line, slot or row whose text another record
// still holds with that record. Nothing is shown.
// Expects: an allocated model; the record of the renamed entity already
// holds its new abbreviation (rooms: the old one is passed in).

#include <string>
#include <string_view>
#include <vector>

#include "platform/dbase/table.h"

class TDataMod;

// The record numbers of prof.dbf, grup.DBF and aula.DBF at which the entity
// pages last refreshed what follows the row (-1: never), and whether a lines
// grid of an entity or connection page has the focus.
extern int gUltimoRegProf;
extern int gUltimoRegGrup;
extern int gUltimoRegAula;
extern int gLineasConFoco;

namespace dataentry {

// The kinds of record an abbreviation names.
enum class ClaseAbrev { NomAsig, Profe, Grupo, Aula };

// TitularDeAbrev's answers that name no record.
inline constexpr int kSinTitular = -1;
inline constexpr int kAbrevReservada = -2;  // "*": the indeterminate teacher's or room's

// The record of the kind, other than id, that holds abrev, compared as the
// errors pane compares abbreviations (CompruebaEntidades, CompruebaNomAsg):
// trailing blanks do not count, case and everything else do, and "*" is
// never a teacher's, group's or room's own (kAbrevReservada). kSinTitular
// when none does or the text is blank. Reads the model only.
int TitularDeAbrev(ClaseAbrev clase, std::string_view abrev, int id);

// The records a rename rewrote in memory, by index (their ID).
struct CambiosNombre {
  std::vector<int> lineas;
  std::vector<int> asignaciones;
  std::vector<int> departamentos;
  bool Vacio() const { return lineas.empty() && asignaciones.empty() && departamentos.empty(); }
};

// The subject name id: ASIG and ACTIV of lines, ASIG of allocation and
// department rows.
CambiosNombre RenombraNomAsig(int id);
// The teacher id: PROF of lines, PR1..PR10 of allocation and department rows.
CambiosNombre RenombraProfe(int id);
// The group id: GRUP of lines.
CambiosNombre RenombraGrupo(int id);
// The room id, which was called viejo: AULA0..AULA4 of lines that hold viejo.
CambiosNombre RenombraAula(int id, std::string_view viejo);

// Writes the changed lines into asig.dbf, the changed allocation rows into
// AsigProf.DBF and the changed department lines into AsigDepart.DBF, row by
// row, with the data module's CargaMasiva raised and the grids quiet
// meanwhile. 1, or 0 after a message.
int GrabaCambios(TDataMod& datos, const CambiosNombre& cambios);

// dataentry::PaginaDeEntidad::ListarAsigProf: one item per allocation slot of the teacher
// abrev (CP1252, compared exactly), "2 grups de MAT niv ESO cur 1 (6.0 h)".
std::vector<std::string> ResumenAsigProf(std::string_view abrev);

// Whether a line has the subject name id as its activity.
bool UsadaComoActividad(int id);

// The connections (1..999) a line belongs to, normal and flexible.
std::vector<int> ConexionesDeLinea(int id);
// Key resolution run once per connection, each rebuilt from scratch (its
// hand-made arrangement dropped); the others keep theirs.
void RehaceConexiones(const std::vector<int>& conexiones);

}  // namespace dataentry
