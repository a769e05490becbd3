#include "dataentry/anadir_grupo.h"

namespace dataentry {

// The group-from-template dialog plugs in here: create it over marco, keep it
// in FormAnadirGrupo, translate it, run it modally and free it.
void EjecutaAnadirGrupo(QWidget* /*marco*/, TDataMod& /*datos*/) {}

}  // namespace dataentry
