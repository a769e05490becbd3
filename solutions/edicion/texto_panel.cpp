/*
 * Turns a session into the texts the session panel shows, and writes a free text typed in the
 * panel back into its record. TextosPanelSesion only reads the model. EscribeTextoLibre resolves
 * the teacher, group and room boxes first and touches the record only once all three are accepted,
 * then marks the solution as changed and calls TextosLibresCambiados.
 */
#include "solutions/edicion/texto_panel.h"

#include <cstring>

#include "engine/busqueda.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/textoslibres.h"
#include "platform/ui/uihooks.h"
#include "solutions/edicion/edicion_comun.h"
#include "solutions/edicion/sesion_escrita.h"
#include "platform/text/literal_cp1252.h"

namespace {

constexpr int kLongAbrevCaja = 10;

// What Entidad needs to resolve one box: the table to search, its count, and the key and default
// text of the message for an unknown name.
struct Caja {
  TEntidad* array;
  int* cuenta;
  const char* clave;
  const char* defecto;
};

// The entity a box names: kVacio for an empty one, -1 after a message when
// it names nothing.
int Entidad(const Caja& caja, std::string texto) {
  // The cut comes before the trimming, so leading blanks use up part of the ten characters: two
  // blanks and "ABCDEFGHIJ" leave "ABCDEFGH".
  texto = texto.substr(0, kLongAbrevCaja);
  char abrev[kLongAbrev] = {};
  std::strncpy(abrev, texto.c_str(), kLongAbrev - 1);
  QuitaBlancosDcha(QuitaBlancosIzq(abrev));
  if (!abrev[0]) return kVacio;
  const int id = BuscaEntidad(caja.array, *caja.cuenta, abrev, -1);
  if (id != kVacio) return id;
  platform::ui().messageBox(edicion::Clave("SAtencion", platform::cp1252("Atención")), edicion::Clave(caja.clave, caja.defecto),
                            platform::Icon::Error, platform::Buttons::Ok);
  // Differs from kVacio so that the caller can tell an unknown name, which stops the write, from
  // an empty box, which is allowed.
  return -1;
}

std::string AbrevPanel(const TEntidad* array, int i) { return edicion::Abrev(array, edicion::CapacidadDe(array), i); }

std::string NumeroConexion(int n) { return n == kVacio ? std::string() : std::to_string(n); }

void Limpia(TTextoLibre& t) {
  t = TTextoLibre{};
  t.profe = t.grupo = t.aula = kVacio;
  // Zero would be a real position, so the cleared text has to be marked as unplaced explicitly.
  t.posicion = kSinPosicion;
}

}  // namespace

TextosSesionPanel TextosPanelSesion(const TSesion& s) {
  TextosSesionPanel t;
  const TLineaAsig* linea = DameLinea(s.linea);
  t.asig = edicion::AbrevAsig(s.asig);
  t.prof = s.profe == kIndeterminado ? AbrevPanel(gProfes, s.profeElegido) : AbrevPanel(gProfes, s.profe);
  t.grup = AbrevPanel(gGrupos, s.grupo);
  t.aula = s.aula == kIndeterminado ? AbrevPanel(gAulas, s.aulaElegida) : AbrevPanel(gAulas, s.aula);
  t.conex = NumeroConexion(s.NCON);
  t.conexFlex = NumeroConexion(s.NCONFLEX);
  t.marco = std::to_string(s.marco);
  t.profReasig = AbrevPanel(gProfes, s.profeReasig);
  t.grupReasig = AbrevPanel(gGrupos, s.grupoReasig);
  t.aulaReasig = AbrevPanel(gAulas, s.aulaReasig);
  t.diaHora = TextoDiaHora(s.posicion);
  t.duracion = (s.disgregada ? edicion::Clave("SSesActDisg", platform::cp1252("Sesión actual disgregada - Duración :"))
                             : edicion::Clave("SSesAct", platform::cp1252("Sesión actual - Duración :"))) +
               ' ' + TextoHoras(s.segmentos * Paso());
  if (s.profe == kIndeterminado) t.profVar = "*";
  // An open room lists all the room fields of the line, each followed by a space.
  if (s.aula == kIndeterminado && linea)
    for (const auto& sala : linea->AULA) t.aulaVar += std::string(TextoCampo(sala)) + ' ';
  return t;
}

// The last line is one character shorter because its final byte holds the marco value. If
// kLongLineaTextoLibre were 40, it would take 38 characters and the others 39.
int LongitudLineaTexto(int k) { return k == kLineasTextoLibre - 1 ? kLongLineaTextoLibre - 2 : kLongLineaTextoLibre - 1; }

bool EscribeTextoLibre(int t, int q, const TextoPanel& panel) {
  TTextoLibre* texto = DameTextoLibre(t);
  if (!texto) return false;
  const Caja cajas[] = {{gProfes, &gNumProfes, "SProfDesc", "Profesor desconocido."},
                        {gGrupos, &gNumGrupos, "SGrupDesc", "Grupo desconocido."},
                        {gAulas, &gNumAulas, "SAulaDesc", "Aula desconocida."}};
  const std::string* textos[] = {&panel.prof, &panel.grup, &panel.aula};
  int ids[3];
  for (int k = 0; k < 3; ++k)
    if ((ids[k] = Entidad(cajas[k], *textos[k])) < 0) return false;
  // Three empty boxes clear the whole record, even if the panel still has text in its lines.
  if (ids[0] == kVacio && ids[1] == kVacio && ids[2] == kVacio) {
    Limpia(*texto);
  } else {
    texto->posicion = static_cast<std::int16_t>(q);
    for (int k = 0; k < kLineasTextoLibre; ++k) {
      // Zeroing the full width first ends the new line with NULs and leaves nothing of a longer
      // old one.
      std::memset(texto->lineas[k], 0, kLongLineaTextoLibre);
      const std::string linea = panel.lineas[k].substr(0, LongitudLineaTexto(k));
      std::memcpy(texto->lineas[k], linea.data(), linea.size());
    }
    texto->profe = ids[0];
    texto->grupo = ids[1];
    texto->aula = ids[2];
    // Has to follow the loop, whose memset would otherwise wipe this byte.
    texto->lineas[kLineasTextoLibre - 1][kLongLineaTextoLibre - 1] = static_cast<char>(panel.marco);
  }
  gEstadoDocumento.CambioDeSolucion();
  TextosLibresCambiados();
  return true;
}
