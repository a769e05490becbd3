// fet-cl as the judge of an exported file, and the file read back with
// libxml2, for the tests of the FET export.
//
// JuzgaConFet runs fet-cl on a .fet file with its output in a folder of its
// own and tells how it ended, from what fet-cl writes: "Simulation
// successful" when it built a timetable (then the day, hour and room of each
// activity, from <name>/<name>_activities.xml), "Impossible" when the locked
// or required activities leave one without a slot (verbose: "no possible time
// slot for activity with id==N"), and "Cannot precompute - data is wrong"
// (exit status 1) when it refuses the data before searching. fet-cl may
// also stay retrying one placement far beyond its time limit: it is killed
// then, and the activity it was trying to place is the one it could not.
#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace fet::prueba {

struct ColocacionFet {
  std::string dia, hora, aula;
  bool operator==(const ColocacionFet&) const = default;
};

inline void PrintTo(const ColocacionFet& c, std::ostream* os) { *os << c.dia << " " << c.hora << " " << c.aula; }

enum class FinFet { Aceptado, Imposible, Rechazado };

struct VeredictoFet {
  FinFet fin = FinFet::Rechazado;
  int estado = -1;             // fet-cl's exit status
  std::string salida;          // its standard output and errors
  std::map<int, ColocacionFet> colocadas;  // by activity id, when accepted
  int sinHueco = 0;   // the activity fet-cl says has no possible slot, 0 none
  int ultima = 0;     // the last activity it tried to place (verbose), 0 none
};

// segundos: fet-cl's own time limit. Its default is enough for the schools
// of the tests; a locked school of thousands of activities spends much of
// it precomputing, the more so under the sanitizers' load.
inline constexpr int kSegundosFet = 10;
inline constexpr int kSegundosFetEscuelaGrande = 60;
VeredictoFet JuzgaConFet(const std::filesystem::path& archivo, const std::filesystem::path& carpeta,
                         int segundos = kSegundosFet);

// The whole file; "" when it cannot be read.
std::string Lee(const std::filesystem::path& archivo);

// The texts of the nodes an XPath expression selects in an XML file, in
// document order.
std::vector<std::string> Textos(const std::filesystem::path& archivo, const std::string& xpath);

}  // namespace fet::prueba
