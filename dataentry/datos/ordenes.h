#pragma once
// The data frame's globals: the sort key (an index tag name) of each of its
// grids, set by the title clicks and applied by the page handlers and the
// page commit, and the subject catalogue of the exchange folder.
//
// The flag of "something changed since the last page commit" is the working
// database's gTablasModificadas (database/estado.h).

#include <memory>
#include <string>

#include "platform/dbase/table.h"

extern std::string gOrdenNomAsg;    // Nomasg.dbf, "ABREV"
extern std::string gOrdenAsigProf;  // AsigProf.DBF, "ASIG"
extern std::string gOrdenAsig;      // asig.dbf on the Asignaturas and Pr/Gr/As pages, "ASIG"
extern std::string gOrdenProfes;    // the lines grids of the entity and connection pages, "ASIG"
extern std::string gOrdenGrupos;
extern std::string gOrdenAulas;
extern std::string gOrdenConex;
extern std::string gOrdenDepart;  // AsigDepart.DBF, "ASIG"

// MATIB.DBF of the exchange folder, open while the data frame lives and the
// file exists; null otherwise.
extern std::unique_ptr<platform::dbase::Table> gTablaMatIB;
