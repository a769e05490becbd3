// The change review and the room question answered by a script, for the
// headless tests of hand editing: the review records what it was shown and
// answers as told.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "solutions/edicion/poner_mano.h"

namespace edicion_prueba {

struct RevisionGuionada : RevisionManual {
  int respuesta = kRespuestaPoner;
  std::function<void()> alRevisar;  // runs while the review is shown
  std::vector<std::vector<std::string>> vistas;
  int Revisa(const TRevisionCambios& r) override {
    vistas.emplace_back();
    for (int i = 0; i < r.numMensajes; ++i) vistas.back().emplace_back(r.mensajes[i]);
    if (alRevisar) alRevisar();
    return respuesta;
  }
};

struct SinAulas : EleccionAula {
  RespuestaAula Elige(const PeticionAula&) override { return {}; }
};

}  // namespace edicion_prueba
