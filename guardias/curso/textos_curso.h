// The history window's texts, by key and Spanish default, as QString: the
// daily cover's texts are UTF-8 through the language file.
#pragma once

#include <QString>

#include "guardias/propuestas/textos.h"

namespace guardias_curso {

inline QString TextoCurso(const char* clave, const char* defecto) {
  return QString::fromStdString(TextoGuardias(clave, defecto));
}

}  // namespace guardias_curso
