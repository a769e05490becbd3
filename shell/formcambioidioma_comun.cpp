/*
 * Gives indexed access to the four printed title buffers and reloads them, together with day names
 * and message captions, from the language texts.
 */
#include "shell/formcambioidioma_comun.h"

#include "engine/textoclave.h"
#include "shell/config/configuracion.h"

namespace {

// Pointers to whole arrays, so each buffer must have exactly kLongTituloImpreso bytes; same order
// as kTextosTitulosImpresos.
char (*const kTitulosImpresos[kNumTitulosImpresos])[kLongTituloImpreso] = {
    &gTituloHorario, &gTituloProfesor, &gTituloGrupo, &gTituloAula};

}  // namespace

const TextoIdioma kTextosTitulosImpresos[kNumTitulosImpresos] = {
    {"SHorario", "Horario"}, {"SProfe", "Profesor"}, {"SGrupo", "Grupo"}, {"SAula", "Aula"},
};

char* TituloImpreso(int i) { return *kTitulosImpresos[i]; }

void LeeTitulosImpresos() {
  for (int i = 0; i < kNumTitulosImpresos; ++i) {
    TextoClave(kTextosTitulosImpresos[i].clave, kTextosTitulosImpresos[i].defecto, TituloImpreso(i),
               kLongTituloImpreso);
  }
}

void RecargaTextosIdioma() {
  ActualizaTitulosMensajes();
  LeeNombresDias();
  LeeTitulosImpresos();
}
