#include "dataentry/anadir_grupo.h"

#include "dialogs/formanadirgrupo.h"

namespace dataentry {

// The dialog works on the data module's tables itself; the caller re-reads
// them whatever it did, so its answer is not needed here.
void EjecutaAnadirGrupo(QWidget* marco, TDataMod& /*datos*/) { AnadirGrupo(marco); }

}  // namespace dataentry
