/*
 * Chooses between pasting the edited session at the selected cell and trying it again at its own
 * slot under a new reassignment. The second path takes the ring off the grid, reassigns it,
 * revalues the state and hands it to PonerSesionMano; on a refusal the session's saved
 * reassignment is written back and the ring returns to its old position. The work goes through
 * engine globals: gSesionActual or gSesionPoner is set to gSesionEditada just before the placing
 * call.
 */
#include "solutions/edicion/poner_panel.h"

#include <cstring>

#include "engine/anillos.h"
#include "engine/busqueda.h"
#include "engine/cambios.h"
#include "engine/grupos_usados.h"
#include "engine/ocupacion.h"
#include "engine/regenera.h"
#include "generation/avanzada.h"
#include "generation/combinaciones.h"
#include "generation/explica.h"
#include "solutions/edicion/edicion_comun.h"

namespace {

// The smallest position among the placed members of s's ring, -1 none.
int PrimeraPosicion(int s) {
  int menor = -1;
  RecorreAnillo(s, [&](int, const TSesion& m) {
    // A negative position marks an unplaced member, so it must not win the minimum.
    if (m.posicion >= 0 && (menor < 0 || m.posicion < menor)) menor = m.posicion;
    return true;
  });
  return menor;
}

int Pega(const VistaEdicion& vista, int dia, int franja, PreguntasEdicion& preguntas) {
  gSesionActual = gSesionEditada;
  return PegarEnCelda(vista, dia, franja, preguntas);
}

}  // namespace

bool ReasignacionAplicada(int sesion, const TextosReasignacion& cajas) {
  const TSesion* s = edicion::SesionEnUso(sesion);
  return s && s->profeReasig == edicion::BuscaAbrev(gProfes, gNumProfes, cajas.prof) &&
         s->grupoReasig == edicion::BuscaAbrev(gGrupos, gNumGrupos, cajas.grup) &&
         s->aulaReasig == edicion::BuscaAbrev(gAulas, gNumAulas, cajas.aula);
}

int PonerDesdePanel(const VistaEdicion& vista, int dia, int franja, const TextosReasignacion& cajas,
                    const TextosReasignacion& etiquetas, PreguntasEdicion& preguntas) {
  // From the ring taken off to the ring put back, reassigned, the placement
  // is one change: the review's event loop must not record it half made.
  const PausaCambios enCurso;
  const int e = gSesionEditada;
  TSesion* s = edicion::SesionEnUso(e);
  if (!s) return kNadaQuePoner;
  // Read before SacaAnillo, because ColocaAnillo needs the old position to put the ring back.
  const int p = PrimeraPosicion(e);
  if (ReasignacionAplicada(e, cajas) || p < 0) {
    Reasignar(e, cajas, etiquetas);
    return Pega(vista, dia, franja, preguntas);
  }
  const int profe = s->profeReasig, grupo = s->grupoReasig, aula = s->aulaReasig;
  SacaAnillo(e);
  Reasignar(e, cajas, etiquetas);
  ValoraEstadoActual();
  LimpiaCombinaciones(1);
  gSesionPoner = e;
  if (const TTextoLibre* texto = DameTextoLibre(gTextoActual); texto && texto->posicion >= 0) gTextoPoner = *texto;
  // The position splits into day and slot: with 20 half-slots a day, p = 45 is day 2, slot 5.
  const int respuesta = PonerSesionMano(p / edicion::FranjasDia(), p % edicion::FranjasDia(), vista, preguntas);
  if (respuesta != kRespuestaNoPoner && respuesta != kNadaQuePoner) return respuesta;
  s->profeReasig = profe;
  s->grupoReasig = grupo;
  s->aulaReasig = aula;
  if (ColocaAnillo(e, p)) AnotaGruposAnillo(e);
  return kRespuestaNoPoner;
}
