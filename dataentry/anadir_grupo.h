#pragma once
// Where the Grupos page's "Añadir Grupo (desde plantilla)" reaches the
// dialog that builds a group and its lines from a curriculum template.
//
// Guarantees: the call runs that dialog modally, owned by the data frame,
// and returns when it closes; the caller disables and re-enables the group
// table's controls, raises the change flags and re-reads the subject names,
// lines and groups afterwards, whatever the dialog did. Expects: the working
// tables exist. GUI thread.

class QWidget;
class TDataMod;

namespace dataentry {

void EjecutaAnadirGrupo(QWidget* marco, TDataMod& datos);

}  // namespace dataentry
