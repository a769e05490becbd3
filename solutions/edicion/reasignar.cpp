/*
 * Applies the teacher, group and room typed in three boxes to a session and to the related members
 * of its ring. Reasignar gathers the ring, rejects unknown names before touching anything, saves
 * the current reassignments and runs the steps for teacher, group and room in that order. Each
 * step clears the session's own value, asks about conflicting members and then writes the new one.
 * A "No" at any step undoes the ring and the modified mark together.
 */
#include "solutions/edicion/reasignar.h"

#include <cstring>
#include <vector>

#include "engine/busqueda.h"
#include "engine/modelo.h"
#include "engine/validacion_comun.h"
#include "platform/ui/uihooks.h"
#include "solutions/edicion/edicion_comun.h"
#include "solutions/edicion/sesion_escrita.h"
#include "platform/text/literal_cp1252.h"

using edicion::EsEntidad;

namespace {

constexpr const char* kSinTexto = "----";

bool LineaReal(const TSesion& m) { return m.linea >= 0 && m.linea < gMaxLineas; }
bool Relleno(const TSesion& m) { return m.linea == kVacio; }

// The members of s's ring, s first; empty when the ring does not close.
std::vector<int> Anillo(int s) {
  std::vector<int> miembros;
  int i = s;
  do {
    const TSesion* m = edicion::SesionEnUso(i);
    // Indices run up to gUltimaSesion, so a longer chain is looping without coming back to s; the
    // size limit ends it.
    if (!m || static_cast<int>(miembros.size()) > gUltimaSesion) return {};
    miembros.push_back(i);
    i = m->siguiente;
  } while (i != s);
  return miembros;
}

std::string TextoGrupo(const TSesion& m) {
  if (EsEntidad(m.grupoReasig)) return edicion::AbrevGrupo(m.grupoReasig);
  if (EsEntidad(m.grupo)) return edicion::AbrevGrupo(m.grupo);
  return kSinTexto;
}

// The reassigned teacher comes first, then the one chosen for a '*' line, then the line's own.
std::string TextoProfe(const TSesion& m) {
  if (EsEntidad(m.profeReasig)) return edicion::AbrevProfe(m.profeReasig);
  if (m.profe == kIndeterminado && EsEntidad(m.profeElegido)) return edicion::AbrevProfe(m.profeElegido);
  if (EsEntidad(m.profe)) return edicion::AbrevProfe(m.profe);
  return kSinTexto;
}

int ProfeEfectivo(const TSesion& m) {
  if (EsEntidad(m.profeReasig)) return m.profeReasig;
  if (EsEntidad(m.profe)) return m.profe;
  if (EsEntidad(m.profeElegido)) return m.profeElegido;
  return kVacio;
}

bool Pregunta(const std::string& texto) {
  const std::string titulo = edicion::Clave("SAdvertencia", "Advertencia");
  return platform::ui().messageBox(titulo, texto, platform::Icon::Question, platform::Buttons::YesNo) ==
         platform::Answer::Yes;
}

// One question per conflicting member; false at the first "No".
template <typename Conflicto, typename Texto>
bool Confirma(const std::vector<int>& anillo, Conflicto conflicto, Texto texto) {
  for (int i : anillo) {
    const TSesion& m = gSesiones[i];
    // Members without a real line are passed over; they raise no question.
    if (LineaReal(m) && conflicto(i, m) && !Pregunta(texto(m))) return false;
  }
  return true;
}

struct Reasignacion {
  int profe, grupo, aula;
};

// The reassignments of the ring, to put back after a "No".
std::vector<Reasignacion> Guarda(const std::vector<int>& anillo) {
  std::vector<Reasignacion> guardadas;
  for (int i : anillo) guardadas.push_back({gSesiones[i].profeReasig, gSesiones[i].grupoReasig, gSesiones[i].aulaReasig});
  return guardadas;
}

void Restaura(const std::vector<int>& anillo, const std::vector<Reasignacion>& guardadas) {
  // guardadas was filled in ring order, so entry k belongs to member k of the same vector.
  for (std::size_t k = 0; k < anillo.size(); ++k) {
    TSesion& m = gSesiones[anillo[k]];
    m.profeReasig = guardadas[k].profe;
    m.grupoReasig = guardadas[k].grupo;
    m.aulaReasig = guardadas[k].aula;
  }
}

// The entity a box names: kVacio for an empty box, -1 when it names nothing.
int Nombrada(const TEntidad* array, int cuenta, const std::string& texto) {
  if (texto.empty()) return kVacio;
  const int id = edicion::BuscaAbrev(array, cuenta, texto);
  // BuscaAbrev answers kVacio for a name it does not find, the same value an empty box stands for;
  // -1 keeps the two cases apart.
  return id == kVacio ? -1 : id;
}

// Sessions without a block hold kVacio, and without the first test they would all count as one
// block.
bool MismoBloque(const TSesion& m, const TSesion& s) { return s.numBloque != kVacio && m.numBloque == s.numBloque; }

// The members that take a teacher or group: s's block, or s alone.
template <typename Campo>
void AplicaABloque(const std::vector<int>& anillo, int s, Campo campo, int valor) {
  const TSesion& ses = gSesiones[s];
  for (int i : anillo) {
    TSesion& m = gSesiones[i];
    // The session itself takes the value unconditionally; other members must not be fillers and
    // must share its block.
    if (i == s || (!Relleno(m) && MismoBloque(m, ses))) m.*campo = valor;
  }
  gEstadoDocumento.CambioDeSolucion();
}

bool PasoProfe(const std::vector<int>& anillo, int s, const std::string& caja, const std::string& etiqueta) {
  TSesion& ses = gSesiones[s];
  ses.profeReasig = kVacio;
  // A box that still shows its label asks for no reassignment: the session's own value stays
  // cleared and the rest of the block is left alone.
  if (caja == etiqueta) return true;
  const int t = edicion::BuscaAbrev(gProfes, gNumProfes, caja);
  // An empty box gives kVacio, which needs no confirmation and clears the reassignment across the
  // block.
  const bool ok = t == kVacio || Confirma(
      anillo,
      [&](int i, const TSesion& m) { return i != s && m.profeReasig != t && (m.profe == t || m.profeElegido == t); },
      [](const TSesion& m) {
        return Mensaje("SProfReasig",
                       platform::cp1252("El profesor reasignado tiene %s del grupo %s en esa misma sesión.\n ¿Efectuar el cambio?."),
                       {edicion::AbrevAsig(m.asig), TextoGrupo(m)});
      });
  if (ok) AplicaABloque(anillo, s, &TSesion::profeReasig, t);
  return ok;
}

bool PasoGrupo(const std::vector<int>& anillo, int s, const std::string& caja, const std::string& etiqueta) {
  TSesion& ses = gSesiones[s];
  ses.grupoReasig = kVacio;
  if (caja == etiqueta) return true;
  const int g = edicion::BuscaAbrev(gGrupos, gNumGrupos, caja);
  const bool ok = g == kVacio || Confirma(
      anillo, [&](int i, const TSesion& m) { return i != s && m.grupoReasig != g && m.grupo == g; },
      [](const TSesion& m) {
        return Mensaje("SGrupReasig",
                       platform::cp1252("El grupo reasignado tiene %s del profesor %s en esa misma sesión.\n ¿Efectuar el cambio?."),
                       {edicion::AbrevAsig(m.asig), TextoProfe(m)});
      });
  if (ok) AplicaABloque(anillo, s, &TSesion::grupoReasig, g);
  return ok;
}

void AplicaAula(const std::vector<int>& anillo, int s, int r) {
  const TSesion& ses = gSesiones[s];
  // PasoProfe has already run, so this is the newly assigned teacher, and members that share that
  // teacher follow into the room.
  const int p = ProfeEfectivo(ses);
  for (int i : anillo) {
    TSesion& m = gSesiones[i];
    if (Relleno(m)) continue;
    // Inside a connection the room reaches only members in the same matrix column; outside one,
    // the column does not matter.
    const bool columna = !EsConexion(m.NCONFLEX) || m.columnaMatriz == ses.columnaMatriz;
    // A member follows if it shares the effective teacher or the block; the kVacio test stops
    // members without a teacher from matching each other.
    const bool afin = (p != kVacio && ProfeEfectivo(m) == p) || MismoBloque(m, ses) || i == s;
    if (columna && afin) m.aulaReasig = r;
  }
  gEstadoDocumento.CambioDeSolucion();
}

bool PasoAula(const std::vector<int>& anillo, int s, const TextosReasignacion& cajas,
              const TextosReasignacion& etiquetas, const OpcionesReasignacion& opciones) {
  TSesion& ses = gSesiones[s];
  ses.aulaReasig = kVacio;
  const std::string& caja = cajas.aula;
  // An empty box ends the step here unless the option says it clears; in that case r becomes
  // kVacio and is applied to the related members.
  if ((caja.empty() && !opciones.aulaVaciaLimpia) || caja == etiquetas.aula) return true;
  const int r = caja.empty() ? kVacio : edicion::BuscaAbrev(gAulas, gNumAulas, caja);
  const bool ok = r == kVacio || Confirma(
      anillo,
      [&](int i, const TSesion& m) {
        // The option widens the search for conflicts to all columns; which members take the room
        // is still decided in AplicaAula.
        const bool columna = opciones.aulaEnCualquierColumna || m.columnaMatriz == ses.columnaMatriz;
        return i != s && m.aulaReasig != r && columna && (m.aula == r || m.aulaElegida == r);
      },
      [](const TSesion& m) {
        return Mensaje("SAulaReasig",
                       platform::cp1252("El aula reasignada tiene %s del profesor %s grupo %s en esa misma sesión.\n ¿Efectuar el cambio?."),
                       {edicion::AbrevAsig(m.asig), TextoProfe(m), TextoGrupo(m)});
      });
  if (ok) AplicaAula(anillo, s, r);
  return ok;
}

// The first box that names nothing, reported; true when all name something.
bool CajasConocidas(const TextosReasignacion& cajas) {
  struct Caja {
    TEntidad* array;
    int* cuenta;
    const std::string* texto;
    const char* clave;
    const char* defecto;
  };
  const Caja tabla[] = {{gProfes, &gNumProfes, &cajas.prof, "SProfDesc", "Profesor desconocido."},
                        {gGrupos, &gNumGrupos, &cajas.grup, "SGrupDesc", "Grupo desconocido."},
                        {gAulas, &gNumAulas, &cajas.aula, "SAulaDesc", "Aula desconocida."}};
  for (const Caja& c : tabla) {
    // An empty box yields kVacio and passes; only a typed name that is not found is reported.
    if (Nombrada(c.array, *c.cuenta, *c.texto) != -1) continue;
    platform::ui().messageBox(edicion::Clave("SAtencion", platform::cp1252("Atención")), edicion::Clave(c.clave, c.defecto),
                              platform::Icon::Error, platform::Buttons::Ok);
    return false;
  }
  return true;
}

constexpr std::size_t kLongTipoEscrito = 4;

void LimpiaSesionesEscritas(const OpcionesReasignacion& opciones) {
  if (std::strcmp(gSesionEscrita.Ses, ".") == 0) gSesionEscrita.Ses[0] = '\0';
  if (!opciones.tipo) return;
  // The cut comes before the trimming, so leading blanks use up part of the four characters: "
  // ABC" becomes "  AB" and then "AB". A text of blanks ends up empty.
  std::string tipo = opciones.tipo->substr(0, kLongTipoEscrito);
  tipo.erase(0, tipo.find_first_not_of(' '));
  tipo.erase(tipo.find_last_not_of(' ') + 1);
  edicion::Copia(gSesionEscrita.Tipo, tipo);
}

bool Reasignable(int s, const OpcionesReasignacion& opciones) {
  const TSesion* ses = edicion::SesionEnUso(s);
  return ses && !(opciones.soloSinColocar && ses->posicion >= 0);
}

}  // namespace

ResultadoReasignacion Reasignar(int s, const TextosReasignacion& cajas, const TextosReasignacion& etiquetas,
                                const OpcionesReasignacion& opciones) {
  ResultadoReasignacion resultado = ResultadoReasignacion::Hecha;
  // A session that may not be reassigned and a ring that does not close both give an empty vector;
  // nothing is changed then and the result remains Hecha.
  const std::vector<int> anillo = Reasignable(s, opciones) ? Anillo(s) : std::vector<int>{};
  if (!anillo.empty()) {
    if (!CajasConocidas(cajas)) {
      resultado = ResultadoReasignacion::Desconocida;
    } else {
      // Saved before the first step, since each step clears a value even when its question is
      // later refused.
      const std::vector<Reasignacion> antes = Guarda(anillo);
      const std::uint8_t modificada = gSolucionModificada;
      // The && chain stops at the first refusal, so later steps ask nothing more.
      const bool hecha = PasoProfe(anillo, s, cajas.prof, etiquetas.prof) &&
                         PasoGrupo(anillo, s, cajas.grup, etiquetas.grup) &&
                         PasoAula(anillo, s, cajas, etiquetas, opciones);
      if (!hecha) {
        Restaura(anillo, antes);
        // A step accepted before the refusal has already called CambioDeSolucion, so the mark goes
        // back to its earlier value along with the ring.
        gEstadoDocumento.RestauraSolucionModificada(modificada);
        resultado = ResultadoReasignacion::Rehusada;
      }
    }
  }
  // Runs whatever the outcome, including a refusal or an unknown name.
  LimpiaSesionesEscritas(opciones);
  return resultado;
}
