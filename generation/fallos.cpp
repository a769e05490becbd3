/*
 * Tells the user that a session could not be placed or moved, and notes an incidence for a line
 * whose teachers need checking. A failure goes to the dialog's label and to gTextoGeneracion,
 * while incidences are kept by the dialog under their line. Both kinds of text are built through
 * the shared buffer gMensaje, which each new message overwrites, so they are copied into strings
 * at once.
 */
#include "generation/fallos.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "generation/ajustes.h"
#include "generation/descripcion.h"
#include "generation/dialogo.h"
#include "platform/ui/uihooks.h"
#include "platform/text/literal_cp1252.h"

namespace {

const TSesion* SesionDeLaLista(int s) {
  if (s < 0 || s > gUltimaSesion) return nullptr;
  return DameSesion(s);
}

std::string Descripcion(const TSesion& s) {
  char texto[kTamDescripcion];
  return DescribeSesion(s, texto);
}

// "*\n* NO PUEDO COLOCAR *\n* " or its moving twin, the description, the close.
std::string TextoNoPuedo(const TSesion& s) {
  if (gModoPoner)
    TextoClave("SNoPuedoColoc", "*\n* NO PUEDO COLOCAR *\n* ", gMensaje);
  else
    TextoClave("SNoPuedoMover", "*\n* NO PUEDO MOVER *\n* ", gMensaje);
  return std::string(gMensaje) + " " + Descripcion(s) + " *\n*";
}

void GuardaTextoGeneracion(std::string_view texto) {
  // Longer texts are cut to leave room for the terminator.
  const std::size_t n = std::min(texto.size(), sizeof gTextoGeneracion - 1);
  std::memcpy(gTextoGeneracion, texto.data(), n);
  gTextoGeneracion[n] = '\0';
}

bool LineaValida(int linea) { return linea >= 0 && linea < gMaxLineas; }

}  // namespace

void MuestraNoPuedo(int sesion) {
  const TSesion* s = SesionDeLaLista(sesion);
  if (!s) return;
  platform::ui().playSound(kSonidoNoPuedo);
  // During this pass a failure only sounds; the failure time, the label and the buttons stay as
  // they were.
  if (gPasadaRepaso) return;
  DialogoGeneracion& dialogo = DialogoGeneracionActual();
  gTiempoFallo = dialogo.RelojTotal();
  const std::string texto = TextoNoPuedo(*s);
  dialogo.MuestraEtiqueta(DialogoGeneracion::Etiqueta::labTextoGen, texto);
  GuardaTextoGeneracion(texto);
  dialogo.MuestraBotones(DialogoGeneracion::Botones::Pausa);
}

std::string TextoIncidencia(const TSesion& s) {
  // Without a connection number the teacher is the thing to check.
  if (s.NCON == kVacio)
    return "Compruebe si el profesor de la asignatura " + Descripcion(s) + " es correcto.";
  TextoClave("SNoSufProfes", platform::cp1252("No hay suficientes profesores para la conexión"), gMensaje);
  return std::string(gMensaje) + " " + std::to_string(s.NCON) + ".";
}

void AnotaIncidencia(const TSesion& s) {
  if (!LineaValida(s.linea)) return;
  DialogoGeneracion& dialogo = DialogoGeneracionActual();
  // One incidence per line: the first text stays and repeated failures add nothing.
  if (dialogo.TieneIncidencia(s.linea)) return;
  dialogo.AnadeIncidencia(s.linea, TextoIncidencia(s));
}
