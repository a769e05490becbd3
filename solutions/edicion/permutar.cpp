/*
 * Keeps a list of marked sessions and shifts their rings one place round a cycle. Marking toggles
 * entries in gPermutacion, and Permuta later reads the destinations from those entries, not from
 * where the rings stand by then. Permuta lifts the marked rings, lets MueveCiclo try and place
 * them one by one, and only then asks for the review, so the model already holds the new placement
 * while the user decides. A snapshot taken before the first removal is what undoes it.
 */
#include "solutions/edicion/permutar.h"

#include <algorithm>

#include "engine/grupos_usados.h"
#include "engine/ocupacion.h"
#include "generation/avanzada.h"
#include "generation/combinaciones.h"
#include "generation/explica.h"
#include "platform/ui/uihooks.h"
#include "solutions/edicion/edicion_comun.h"
#include "solutions/edicion/foto_colocacion.h"
#include "solutions/edicion/sesion_escrita.h"
#include "platform/text/literal_cp1252.h"

using namespace edicion;

TPermutacion gPermutacion;

void LimpiaPermutacion() { gPermutacion.fill({}); }

namespace {

bool Ocupada(const TEntradaPermutacion& e) { return e.sesion >= 0; }

// The highest entry in use (entries 1 up hold no gaps), 0 when none.
int UltimaMarca() {
  int n = 0;
  for (int k = kPrimeraMarca; k < kEntradasPermutacion && Ocupada(gPermutacion[k]); ++k) n = k;
  return n;
}

}  // namespace

MarcaPermutacion MarcaSesionPermutacion(int s, int dia, int franja) {
  for (int k = kPrimeraMarca; k < kEntradasPermutacion; ++k) {
    if (!Ocupada(gPermutacion[k]) || !MismoAnillo(gPermutacion[k].sesion, s)) continue;
    // With marks A, B, C, D, unmarking B moves C and D down to entries 2 and 3. The move leaves
    // the last entry of the array as it was, so it is emptied next; otherwise a full list would
    // hold its ninth mark twice.
    std::move(gPermutacion.begin() + k + 1, gPermutacion.end(), gPermutacion.begin() + k);
    gPermutacion.back() = {};
    return MarcaPermutacion::Quitada;
  }
  const int n = UltimaMarca();
  // Tested after the search above, so a listed session can still be unmarked when all nine entries
  // are taken.
  if (n + 1 >= kEntradasPermutacion) return MarcaPermutacion::Llena;
  // A later hour of a block marks where the block starts, where the ring
  // that takes its place must start too.
  gPermutacion[n + 1] = {s, dia * FranjasDia() + franja - RetrocesoBloque(s, franja)};
  return MarcaPermutacion::Anadida;
}

std::array<int, kEntradasPermutacion> SesionesPermutacion() {
  std::array<int, kEntradasPermutacion> sesiones;
  std::transform(gPermutacion.begin(), gPermutacion.end(), sesiones.begin(),
                 [](const TEntradaPermutacion& e) { return e.sesion; });
  sesiones[0] = -1;
  return sesiones;
}

namespace {

// Takes the rings of the displacement list off the grid for good.
void QuitaListadas(const std::array<int, kEntradasDesplazamiento>& lista) {
  for (int d : lista)
    if (SesionEnUso(d) && RanuraAnillo(d) >= 0) SacaAnillo(d);
}

// Each marked ring to the next mark's slot, the last to the first's; each
// move sees the ones made before it. False at the first impossible move.
bool MueveCiclo(int n, const FotoColocacion& foto, TRevisionCambios& revision, int& avisos,
                PreguntasEdicion& preguntas) {
  PruebaManual prueba(preguntas.aula);
  for (int f = kPrimeraMarca; f <= n; ++f) {
    const TEntradaPermutacion& e = gPermutacion[f];
    // With three marks, ring 1 goes to slot 2, ring 2 to slot 3 and ring 3 to slot 1.
    const int destino = gPermutacion[f == n ? kPrimeraMarca : f + 1].posicion;
    gPosicionPoner = destino;
    gSesionPoner = e.sesion;
    std::array<int, kEntradasDesplazamiento> lista;
    // Emptied for each move, so that QuitaListadas takes off only what this move displaces.
    lista.fill(kSinPosicion);
    int imposible = 0;
    ExplicaColocacion(revision, destino, imposible, avisos, lista.data(), prueba);
    if (imposible) return false;
    QuitaListadas(lista);
    if (!ColocaAnilloEntero(e.sesion, destino)) {
      AnadeMensaje(revision, Clave("SImposibleColocar", platform::cp1252("¡¡¡Imposible colocar la sesión!!!")) + " " +
                                 NombreAnillo(e.sesion));
      return false;
    }
    // ColocaAnilloEntero restores flags only when it fails; after a success they come from the
    // snapshot.
    foto.DevuelveBanderas(e.sesion);
  }
  return true;
}

}  // namespace

int Permuta(PreguntasEdicion& preguntas) {
  const int n = UltimaMarca();
  // A lone mark would have its own slot as destination.
  if (n < 2) return kNadaQuePoner;
  ValoraEstadoActual();
  LimpiaCombinaciones(1);
  const FotoColocacion foto;
  TRevisionCambios revision;
  int avisos = 0;
  bool posible = false;
  {
    platform::ui().setStatusText(Clave("STrabajando", " - Trabajando . . ."));
    platform::BusyCursor reloj;
    QuitaMarcasDePrueba();
    // All the marked rings leave before any is placed, or each would find the next one still in
    // its destination. A marked ring that is already unplaced is skipped here but still placed by
    // the cycle.
    for (int f = kPrimeraMarca; f <= n; ++f)
      if (RanuraAnillo(gPermutacion[f].sesion) >= 0) SacaAnillo(gPermutacion[f].sesion);
    posible = MueveCiclo(n, foto, revision, avisos, preguntas);
    if (!posible) AnadeMensaje(revision, Clave("SImposibleCambios", platform::cp1252("¡¡¡Imposible efectuar cambios!!!.")));
  }
  // An impossible cycle is reviewed too, to show its messages, but no answer can make it go ahead.
  // With no reviewer, a cycle with warnings counts as refused.
  const bool revisar = !posible || avisos;
  const int respuesta =
      revisar ? (preguntas.revision ? preguntas.revision->Revisa(revision) : kRespuestaNoPoner) : kRespuestaPoner;
  platform::ui().setStatusText({});
  if (!posible || respuesta == kRespuestaNoPoner) {
    foto.Repone();
    return kRespuestaNoPoner;
  }
  // The cycle does not call AnotaGruposAnillo ring by ring as PonerSesionMano does, so the groups
  // are recounted once here.
  RecuentaGruposUsados();
  gEstadoDocumento.CambioDeSolucion();
  LimpiaPermutacion();
  return respuesta;
}
