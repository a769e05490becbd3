/*
 * Builds the short text that sums up one teacher, group or room. ResumenVista looks the entity up
 * by view and index, takes its totals from TotalesEntidad, counts its reassigned sessions by a
 * walk over the session list, and hands the results to TextoResumen, which picks the layout by the
 * class of the view. Totals arrive in half-slots and are halved on output, while the reassigned
 * count is a plain number. The engine's global arrays are only read here.
 */
#include "solutions/datos/resumen_vista.h"

#include <algorithm>

#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "engine/validacion_comun.h"

namespace {

constexpr double kHorasPorMediaResumenVista = 0.5;

// Indexes from 0 up to just below kIndeterminado name a real record; negative values and
// kIndeterminado itself do not.
bool AsignadoResumenVista(int indice) { return indice >= 0 && indice < kIndeterminado; }

// Whether session s stands for entity i of the array and is reassigned.
bool ReasignadaDe(const TSesion& s, const TEntidad* array, int i) {
  // The kind is told by the array's address, so the caller must pass the very start of gProfes,
  // gGrupos or gAulas; another pointer gives false. A session whose set and chosen teacher are the
  // same still counts once.
  if (array == gProfes) return (s.profe == i || s.profeElegido == i) && AsignadoResumenVista(s.profeReasig);
  if (array == gGrupos) return s.grupo == i && AsignadoResumenVista(s.grupoReasig);
  if (array == gAulas) return (s.aula == i || s.aulaElegida == i) && AsignadoResumenVista(s.aulaReasig);
  return false;
}

std::string T(const char* clave, const char* defecto) {
  char buffer[kLongMensaje];
  return TextoClave(clave, defecto, buffer);
}

// Takes half-slots, not hours: 3 prints as 1.5.
std::string H(int medias) { return FormateaMensaje("%.1f", {medias * kHorasPorMediaResumenVista}); }
// A count shown the way the hours are.
std::string Cuenta(int n) { return FormateaMensaje("%.1f", {static_cast<double>(n)}); }

const TEntidad* Entidad(TTipoVista vista, int indice) {
  TEntidad* array = ArrayVista(vista);
  if (!array || indice < 0 || indice >= NumEntidadesVista(vista)) return nullptr;
  return &array[indice];
}

// The single and the all-teachers pages differ in their spacing.
std::string ResumenProfesor(bool todos, const TEntidad& e, const TTotalesEntidad& t, int reasignadas) {
  // The same separator serves both "Sin poner" and the time at school; the one after "Reasig" is
  // fixed.
  const char* sinPoner = todos ? " :" : ": ";
  std::string texto = T("SProfesor", "Profesor") + ": " + std::string(TextoCampo(e.NOMBRE)) + "\n";
  texto += T("SPuestas", "Puestas") + ": " + H(t.colocadas) + " " + "   " + T("SSinPoner", "Sin poner") + sinPoner +
           H(t.sinColocar) + " " + "\n";
  texto += T("SHuecos", "Huecos") + ": " + H(t.huecos) + " " + "   " + T("SReasig", "Reasig") + " : " +
           Cuenta(reasignadas) + " " + "\n";
  texto += T("SPermanencia", "Permanencia") + sinPoner + H(t.permanencia) + " ";
  if (todos) texto += "\n";
  return texto;
}

std::string ResumenGrupoAula(const std::string& titulo, const TEntidad& e, const TTotalesEntidad& t, int reasignadas) {
  std::string texto = titulo + ": " + std::string(TextoCampo(e.ABREV)) + "\n";
  texto += T("SPuestas", "Puestas") + ": " + H(t.colocadas) + " " + "\n";
  texto += T("SSinPoner", "Sin poner") + ": " + H(t.sinColocar) + " " + "\n";
  texto += T("SReasig", "Reasig") + ": " + Cuenta(reasignadas) + " ";
  return texto;
}

}  // namespace

int SesionesReasignadas(const TEntidad* array, int indice) {
  if (!gSesiones || !array) return 0;
  // gUltimaSesion is the index of the last session, not a count, hence the <= below; the cap keeps
  // the walk inside the array, and a value of -1 gives 0.
  const int ultima = std::min(gUltimaSesion, gMaxSesiones - 1);
  int n = 0;
  for (int i = 0; i <= ultima; ++i) n += ReasignadaDe(gSesiones[i], array, indice) ? 1 : 0;
  return n;
}

std::string TextoResumen(TTipoVista vista, const TEntidad& e, const TTotalesEntidad& t, int reasignadas) {
  // Single and all-entities views share a branch through ClaseVista; only teachers look at the
  // exact view again, for their spacing.
  switch (ClaseVista(vista)) {
    case kVistaProfe:
      return ResumenProfesor(vista == kVistaProfes, e, t, reasignadas);
    case kVistaGrupo:
      return ResumenGrupoAula(T("SGrupo", "Grupo"), e, t, reasignadas);
    case kVistaAula:
      return ResumenGrupoAula(T("SAula", "Aula"), e, t, reasignadas);
    default:
      return {};
  }
}

std::string ResumenVista(TTipoVista vista, int indice) {
  const TEntidad* e = Entidad(vista, indice);
  if (!e) return {};
  TEntidad* array = ArrayVista(vista);
  // Entidad has already checked the array and the index, so both calls get a record that exists.
  return TextoResumen(vista, *e, TotalesEntidad(array, indice), SesionesReasignadas(array, indice));
}
