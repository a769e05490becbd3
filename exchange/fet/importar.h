// Import of a timetable of the free timetabler FET (.fet, versions 5 and 6)
// as an ordinary timetable file of ours.
//
// ImportaFet reads the .fet file whole and checks it before anything is
// written: a file above the size cap (32 MiB), one that is no well-formed
// XML, one that declares a DOCTYPE (so no entity is ever expanded and
// nothing is fetched), one of a mode our model does not have
// (mornings-afternoons, terms, block planning), one beyond the model's week
// (7 days, 20 hours, sessions of 9 hours), one that lacks a required element
// or whose activity names a teacher, subject or students set it never
// declares, and one with an activity that needs more lines than a
// connection holds, are refused with one Spanish sentence and nothing
// written. A constraint that names something undeclared is dropped and
// counted. Otherwise the engine model is replaced by the school, as far as
// the model's capacities let it hold (what is left out is named in the
// report), the sessions FET fixes are placed and fixed, and the data file,
// its settings file (written both or neither) and the report beside them
// are written.
// Expects: an allocated engine model (ReservaModelo). Never: touches a
// window, reads the network, or writes anything when it refuses the file.
#pragma once

#include <filesystem>
#include <string>

namespace fet {

struct ResultadoImportacion {
  bool escrito = false;   // the .DAT and its .CFG were written
  std::string error;      // UTF-8 Spanish sentence: why nothing was written; empty when written
  std::string informe;    // UTF-8 Spanish report, several lines (also written beside the .DAT)
};

// Reads the .fet file `origen` into the engine model (which must be allocated: ReservaModelo; its
// previous content is replaced) and writes the timetable file `destino` (.DAT) with its .CFG and the
// report `RutaInforme(destino)`. Nothing is written when the file is refused.
ResultadoImportacion ImportaFet(const std::filesystem::path& origen, const std::filesystem::path& destino);

// The report's file beside the timetable: "ESCUELA.DAT" -> "ESCUELA-fet.txt".
std::filesystem::path RutaInforme(const std::filesystem::path& destino);

}  // namespace fet
