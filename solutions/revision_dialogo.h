// The change review of a hand placement shown in its dialog, for the
// solution frames and the session panel.
#pragma once

#include <QWidget>

#include "generation/dialogos/formvercambios.h"
#include "solutions/edicion/poner_mano.h"

// The change review of a hand placement in TFormVerCambios, owned by the frame.
class RevisionDialogo : public RevisionManual {
 public:
  explicit RevisionDialogo(QWidget* propietario) : propietario_(propietario) {}
  int Revisa(const TRevisionCambios& revision) override {
    FormVerCambios = new TFormVerCambios(propietario_);
    FormVerCambios->revision = revision;
    constexpr int kModoManual = 1;
    const int r = MuestraCambios(kModoManual);
    // "&Poner" answers the manual row's index; the placement reads it as 0.
    return r == kRespuestaNoPoner || r == kRespuestaAlto || r == kRespuestaDesplazadas ? r : kRespuestaPoner;
  }

 private:
  QWidget* propietario_;
};
