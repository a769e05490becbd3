/*
 * Fills the shared fields of gSesionEscrita from a picked session or free text, and reads the same
 * fields back as typed input to find a session. MostrarSesion and MostrarTexto also update what is
 * to be placed next and send two texts through gMuestraDescripcion. BuscarSesionEscrita turns the
 * fields into indices with LeerSesionEscrita and then scans the session list with Casa as the
 * test. SiguienteSesionIgual steps on from a known session and compares with that session, not
 * with the typed fields. Both searches leave the session they find in gSesionPoner.
 */
#include "solutions/edicion/sesion_escrita.h"

#include <cstdio>
#include <cstring>

#include "engine/anillos.h"
#include "engine/busqueda.h"
#include "engine/patrones.h"
#include "engine/regenera.h"
#include "engine/textoclave.h"
#include "generation/explica.h"
#include "platform/ui/uihooks.h"
#include "solutions/edicion/edicion_comun.h"
#include "platform/text/literal_cp1252.h"

using namespace edicion;

TSesionEscrita gSesionEscrita = {};
int gPosicionPoner = kSinPosicion;
std::function<void(const std::string&, const std::string&)> gMuestraDescripcion;

namespace {

// printf into a std::string; the formats here are the program's own.
template <typename... A>
std::string Formato(const std::string& formato, A... valores) {
  // The first call only measures. The second writes into a buffer one byte longer, for the closing
  // NUL, which the resize then drops. A failed or empty format gives an empty string.
  const int n = std::snprintf(nullptr, 0, formato.c_str(), valores...);
  if (n <= 0) return {};
  std::string texto(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(texto.data(), texto.size(), formato.c_str(), valores...);
  texto.resize(static_cast<std::size_t>(n));
  return texto;
}

// Day (from 1) and hour (1.0 for the first half-slot, 1.5 for the second)
// of a position.
int DiaDe(int posicion) { return posicion / FranjasDia() + 1; }
// With 12 half-slots a day, position 27 is day 27 / 12 + 1 = 3 and hour (3 + 2) * 0.5 = 2.5. Both
// functions need FranjasDia() to be above zero.
double HoraDe(int posicion) { return ((posicion % FranjasDia()) + 2) * 0.5; }

void Muestra(const std::string& estado, const std::string& panel) {
  if (gMuestraDescripcion) gMuestraDescripcion(estado, panel);
}

void VaciaTextoPoner() {
  std::memset(&gTextoPoner, 0, sizeof gTextoPoner);
  // Position 0 is a real one, the first half-slot of day 1, so zeroed memory alone would not mean
  // "unplaced".
  gTextoPoner.posicion = kSinPosicion;
}

std::string EntreParentesis(const std::string& abrev) { return abrev.empty() ? abrev : "(" + abrev + ")"; }

void RellenaCampos(const TSesion& s) {
  TSesionEscrita& e = gSesionEscrita;
  Copia(e.Asig, AbrevAsig(s.asig));
  // Without a fixed teacher the chosen one is shown instead, and ProfIndet gets a "*" when the
  // teacher is still open. The room below works the same way, except that AulaIndet takes the
  // line's first room field.
  Copia(e.Prof, EsEntidad(s.profe) ? AbrevProfe(s.profe) : AbrevProfe(s.profeElegido));
  Copia(e.ProfIndet, s.profe == kIndeterminado ? "*" : "");
  Copia(e.Grup, AbrevGrupo(s.grupo));
  Copia(e.Aula, EsEntidad(s.aula) ? AbrevAula(s.aula) : AbrevAula(s.aulaElegida));
  const TLineaAsig* linea = DameLinea(s.linea);
  Copia(e.AulaIndet, s.aula == kIndeterminado && linea ? TextoCampo(linea->AULA[0]) : "");
  Copia(e.Ses, TextoHoras(s.segmentos * Paso()));
  Copia(e.Tipo, s.tipo ? std::string(1, s.tipo) : std::string());
  Copia(e.GrupReasig, EntreParentesis(AbrevGrupo(s.grupoReasig)));
  Copia(e.ProfReasig, EntreParentesis(AbrevProfe(s.profeReasig)));
  Copia(e.AulaReasig, EntreParentesis(AbrevAula(s.aulaReasig)));
}

void VaciaCampos() {
  TSesionEscrita& e = gSesionEscrita;
  for (char* campo : {e.Asig, e.Prof, e.Grup, e.Aula, e.Ses, e.Tipo, e.GrupReasig, e.ProfReasig, e.AulaReasig})
    campo[0] = '\0';
  e.DiaHora[0] = '\0';
}

void MuestraSesionEscrita() {
  const TSesionEscrita& e = gSesionEscrita;
  // An empty subject means there is nothing to describe, so both texts are sent empty and the
  // window drops the previous description.
  if (e.Asig[0] == '\0') return Muestra({}, {});
  const std::string estado =
      Formato(Clave("SAsig", "Asig") + ": %s  " + Clave("SGrup", "Grup") + ": %s%s  " + Clave("SProf", "Prof") +
                  ": %s%s  " + Clave("SAula", "Aula") + ": %s%s  " + Clave("SSes", "Ses") + ": %s  " +
                  Clave("STipo", "Tipo") + ": %s (%s)",
              e.Asig, e.Grup, e.GrupReasig, e.Prof, e.ProfReasig, e.Aula, e.AulaReasig, e.Ses, e.Tipo, e.DiaHora);
  const std::string panel = Formato(std::string("%s %s%s %s%s %s%s  %s  %s  \n%s"), e.Asig, e.Grup, e.GrupReasig,
                                    e.Prof, e.ProfReasig, e.Aula, e.AulaReasig, e.Ses, e.Tipo, e.DiaHora);
  Muestra(estado, panel);
}

void Para(const std::string& texto, platform::Icon icono) {
  platform::ui().messageBox(gTituloAtencion, texto, icono, platform::Buttons::Ok);
}

// The entity of a typed field: kVacio when empty; false after the message
// when it names nothing.
bool LeeEntidad(const TEntidad* array, int cuenta, const char* texto, const std::string& desconocida, int& id) {
  id = kVacio;
  if (texto[0] == '\0') return true;
  id = BuscaEntidad(array, cuenta, texto, -1);
  if (id != kVacio) return true;
  Para(desconocida, platform::Icon::Error);
  return false;
}

// The typed fields as indices, with kVacio for a group, teacher or room left empty. largo is the
// typed length in the unit of segmentos * Paso().
struct Buscada {
  int asig, grupo, profe, aula, largo;
};

bool ProfeDeLaFila(const TSesion& c) {
  if (c.linea < 0 || c.linea >= gMaxLineas || c.filaAsigProf < 0 || c.filaAsigProf >= gMaxAsigProf || !gAsigProf)
    return true;
  const TAsigProf& fila = gAsigProf[c.filaAsigProf];
  return std::find(std::begin(fila.IdProfes), std::end(fila.IdProfes), c.profeElegido) != std::end(fila.IdProfes);
}

bool CasaProfe(const TSesion& c, const Buscada& b) {
  if (b.profe == kVacio) return true;
  return c.profe == kIndeterminado ? ProfeDeLaFila(c) : c.profe == b.profe;
}

bool CasaAula(const TSesion& c, const Buscada& b) {
  if (b.aula == kVacio) return true;
  if (c.aula != kIndeterminado) return c.aula == b.aula;
  const TLineaAsig* linea = DameLinea(c.linea);
  // A room still to be chosen has no index to compare, so the line's first room field is matched
  // as a wildcard pattern against the typed text. Without a line there is no match.
  return linea && ComparaComodin(linea->AULA[0], gSesionEscrita.Aula, 0) == 1;
}

bool CasaLargo(const TSesion& c, const Buscada& b) {
  // The length counts only for the first piece of a session that is not split up, and only when
  // one was typed. With Paso() 2, a session of 2 segments matches a largo of 4.
  return c.disgregada || gSesionEscrita.Ses[0] == '\0' || c.desplSegmento != 0 || c.segmentos * Paso() == b.largo;
}

// The subject must always be equal, while an empty group, teacher, room, length or type accepts
// any session. Only the first character of the type is compared.
bool Casa(const TSesion& c, const Buscada& b, bool soloSinColocar) {
  if (c.asig != b.asig || (b.grupo != kVacio && c.grupo != b.grupo)) return false;
  if (!CasaProfe(c, b) || !CasaAula(c, b) || !CasaLargo(c, b)) return false;
  if (gSesionEscrita.Tipo[0] != '\0' && gSesionEscrita.Tipo[0] != c.tipo) return false;
  return !soloSinColocar || c.posicion < 0;
}

// The first match from a on, wrapping once; -1 when none.
int Recorre(int a, const Buscada& b, bool soloSinColocar) {
  const int n = gUltimaSesion + 1;
  // With 7 sessions and a = 5 the order is 5, 6, 0, 1, 2, 3, 4, each visited once. The list must
  // not be empty, since n is the divisor; the caller checks that.
  for (int i = a; i < a + n; ++i) {
    const int c = i % n;
    if (Casa(gSesiones[c], b, soloSinColocar)) return c;
  }
  return kSinPosicion;
}

// The typed room becomes the chosen room of the ring members of the typed
// teacher whose room is still to be chosen.
void DaAulaEscrita(int c, const Buscada& b) {
  // A typed room that matched only as a pattern is not a single room, so it is stored as kVacio.
  const int aula = EsEntidad(b.aula) ? b.aula : kVacio;
  RecorreAnillo(c, [&](int, TSesion& m) {
    if (m.profe == b.profe && m.aula == kIndeterminado) m.aulaElegida = aula;
    // This applies to each member visited, whatever its teacher: a chosen room still at
    // kSinPosicion becomes kVacio.
    if (m.aulaElegida == kSinPosicion) m.aulaElegida = kVacio;
    return true;
  });
}

// Shared exit for a search that found nothing: it leaves the notice in DiaHora, forgets the
// session to place and returns kSinPosicion for the caller to pass on.
int SinSesion() {
  Copia(gSesionEscrita.DiaHora, Clave("SSesDesc", platform::cp1252("Sesión desconocida.")));
  gSesionPoner = kSinPosicion;
  return kSinPosicion;
}

}  // namespace

bool SesionEscritaVacia() {
  return !gSesionEscrita.Asig[0] && !gSesionEscrita.Grup[0] && !gSesionEscrita.Prof[0] && !gSesionEscrita.Aula[0];
}

bool LineaEscrita(std::string_view asig, std::string_view grup, std::string_view prof, std::string_view aula) {
  const auto igual = [](std::string_view campo, const char* escrito) { return campo == escrito; };
  // No pattern matching is done here: a '*' anywhere in the line's field accepts whatever was
  // typed, so a line room "A*" also accepts "B1".
  const auto comodin = [](std::string_view campo, const char* escrito) {
    return campo.find('*') != std::string_view::npos || campo == escrito;
  };
  return igual(asig, gSesionEscrita.Asig) && igual(grup, gSesionEscrita.Grup) && comodin(prof, gSesionEscrita.Prof) &&
         comodin(aula, gSesionEscrita.Aula);
}

std::string TextoDiaHora(int posicion) {
  // The second test also keeps DiaDe and HoraDe from dividing by zero.
  if (posicion < 0 || FranjasDia() <= 0) return Clave("SSinColocar", "Sin colocar");
  return Formato(Clave("SDia", platform::cp1252("Día")) + ": %d, " + Clave("SHora", "Hora") + ": %1.1f", DiaDe(posicion),
                 HoraDe(posicion));
}

std::string TextoHoras(int franjas) {
  std::string texto = std::to_string(franjas / 2);
  if (franjas % 2 != 0) texto += kMediaHora;
  return texto;
}

void MostrarSesion(int n) {
  const TSesion* s = SesionEnUso(n);
  if (!s || s->linea < 0 || s->linea >= gMaxLineas) {
    VaciaCampos();
    gPosicionPoner = kSinPosicion;
  } else {
    gSesionPoner = n;
    RellenaCampos(*s);
    gPosicionPoner = s->posicion;
    Copia(gSesionEscrita.DiaHora, TextoDiaHora(s->posicion));
  }
  // A session and a free text exclude each other as the thing to place: describing a session
  // resets gTextoPoner, and describing a text resets gSesionPoner.
  VaciaTextoPoner();
  MuestraSesionEscrita();
}

void MostrarTexto(int t) {
  const TTextoLibre* texto = DameTextoLibre(t);
  if (!texto) {
    gPosicionPoner = kSinPosicion;
    gSesionEscrita.DiaHora[0] = '\0';
  } else {
    gSesionPoner = kSinPosicion;
    gTextoPoner = *texto;
    gPosicionPoner = texto->posicion;
    Copia(gSesionEscrita.DiaHora, TextoDiaHora(texto->posicion));
  }
  // This also covers a missing text, whose position was set to kSinPosicion above, so texto is not
  // null from here on.
  if (gPosicionPoner < 0) return Muestra({}, {});
  const std::string grupo = AbrevGrupo(texto->grupo), profe = AbrevProfe(texto->profe),
                    aula = AbrevAula(texto->aula), linea(TextoCampo(texto->lineas[0]));
  const char* diaHora = gSesionEscrita.DiaHora;
  Muestra(Formato(Clave("SGrup", "Grup") + ": %s  " + Clave("SProf", "Prof") + ": %s  " + Clave("SAula", "Aula") +
                      ": %s  " + Clave("STexto", "Texto") + ": %s  (%s)",
                  grupo.c_str(), profe.c_str(), aula.c_str(), linea.c_str(), diaHora),
          Formato(std::string("%s %s %s %s \n%s"), grupo.c_str(), profe.c_str(), aula.c_str(), linea.c_str(),
                  diaHora));
}

// Stops at the first field that fails, leaving the outputs after it unwritten, so a caller may use
// the four indices only when the result is 0.
int LeerSesionEscrita(int& asig, int& grupo, int& profe, int& aula) {
  TSesionEscrita& e = gSesionEscrita;
  if (e.Asig[0] == '\0') {
    Para(Clave("SEscriAsig", "Se debe escribir un nombre de asignatura."), platform::Icon::Error);
    return 1;
  }
  asig = BuscaNomAsig(e.Asig, -1);
  if (asig == kVacio) {
    Para(Clave("SAsigDesc", "Asignatura desconocida."), platform::Icon::Error);
    return 1;
  }
  // The group's message has no key: it is shown as it stands.
  if (!LeeEntidad(gGrupos, gNumGrupos, e.Grup, "Grupo desconocido.", grupo)) return 1;
  if (!LeeEntidad(gProfes, gNumProfes, e.Prof, Clave("SProfDesc", "Profesor desconocido."), profe)) return 1;
  if (!LeeEntidad(gAulas, gNumAulas, e.Aula, Clave("SAulaDesc", "Aula desconocida."), aula)) return 1;
  return 0;
}

int BuscarSesionEscrita(int a) {
  Buscada b{};
  if (LeerSesionEscrita(b.asig, b.grupo, b.profe, b.aula) != 0) {
    gSesionPoner = kSinPosicion;
    return kSinPosicion;
  }
  b.largo = ElementoPatron(gSesionEscrita.Ses, 0);
  // A negative start becomes 0 and so also gets the preference for unplaced sessions.
  a = std::max(a, 0);
  int c = kSinPosicion;
  if (gUltimaSesion >= 0 && gSesiones) {
    // From 0, the first pass takes only unplaced sessions and a second pass accepts placed ones
    // too. From any later index a single pass accepts both.
    c = Recorre(a, b, a == 0);
    if (c < 0 && a == 0) c = Recorre(a, b, false);
  }
  if (c < 0) {
    SinSesion();
    Para(Clave("SSesNoExiste", platform::cp1252("Esta sesión no existe en los datos")), platform::Icon::Warning);
    return kSinPosicion;
  }
  gSesionPoner = c;
  // The typed room is handed to the ring only while the session found is unplaced and its room is
  // open; a placed one keeps its chosen room.
  if (gSesiones[c].aula == kIndeterminado && gSesiones[c].posicion < 0) DaAulaEscrita(c, b);
  return c;
}

int SiguienteSesionIgual(int a) {
  // A negative index is handed straight back, with no message and no change to gSesionPoner.
  if (a < 0) return a;
  const TSesion* s = SesionEnUso(a);
  if (!s) return SinSesion();
  const int profe = s->profe == kIndeterminado ? s->profeElegido : s->profe;
  const int n = gUltimaSesion + 1;
  int c = kSinPosicion;
  // The walk ends on a itself: with 5 sessions and a = 3 it tries 4, 0, 1, 2, 3. A first piece
  // with no equal therefore finds itself again.
  for (int i = a + 1; i <= a + n && c < 0; ++i) {
    const TSesion& x = gSesiones[i % n];
    if (x.asig != s->asig || x.desplSegmento != 0) continue;
    // Group and teacher restrict the search only when the starting session has real ones. A
    // candidate's teacher may be either fixed or chosen for an open place.
    if (EsEntidad(s->grupo) && x.grupo != s->grupo) continue;
    if (EsEntidad(profe) && x.profe != profe && !(x.profe == kIndeterminado && x.profeElegido == profe)) continue;
    c = i % n;
  }
  if (c < 0) return SinSesion();
  gSesionPoner = c;
  const int posicion = gSesiones[c].posicion;
  Copia(gSesionEscrita.DiaHora, posicion >= 0 ? Formato(std::string("Dia: %d, Hora: %1.1f"), DiaDe(posicion),
                                                        HoraDe(posicion))
                                              : Clave("SSinColocar", "Sin colocar"));
  return c;
}
