/*
 * Gives the column titles of the report grids and answers whether a column is shown and whether it
 * can be sorted. Titles come from one table, searched by field name and grid class, and are
 * translated at each call. The availability grids also have columns named by a day letter and an
 * hour, which CampoDiaHoraInforme decodes for both the visibility and the sorting test. Visibility
 * depends on the engine's current settings, so its answer can change when they do.
 */
#include "solutions/datos/titulos_informes.h"

#include <initializer_list>

#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "platform/text/literal_cp1252.h"

namespace {

struct TextoTitulosInformes {
  const char* clave;
  const char* defecto;
};

// How the two texts of a title are joined.
enum class Union { Sola, DosLineas, Parentesis };

using Clases = std::initializer_list<ClaseInforme>;
// Short names that keep the class lists of the table below readable.
constexpr ClaseInforme S = ClaseInforme::Sesiones, I = ClaseInforme::InfoProf, P = ClaseInforme::ProfDisp,
                       A = ClaseInforme::AulasDisp;

struct Titulo {
  const char* campo;
  TextoTitulosInformes primero;
  TextoTitulosInformes segundo;
  Union union_;
  // An initializer_list does not own its elements; they last here because the table is a
  // namespace-scope object initialised in place.
  Clases clases;  // the grids whose column takes it
};

// Field names are unique in the table, so the order of the rows does not affect the result. A new
// column needs its row here, with every grid that shows it, or its title comes out empty.
const Titulo kTitulos[] = {
    {"NUM", {"SNum", platform::cp1252("Nº")}, {}, Union::Sola, {S, I, P, A}},
    {"ASIG", {"SAsig", "Asig."}, {}, Union::Sola, {S}},
    {"ASIGL", {"SAbrevLarga", "Abrev. larga"}, {}, Union::Sola, {S}},
    {"PROF", {"SProf", "Prof."}, {}, Union::Sola, {S, I, P}},
    {"NOMPROF", {"SNombre", "Nombre"}, {}, Union::Sola, {I, P}},
    {"NOMAULA", {"SNombre", "Nombre"}, {}, Union::Sola, {A}},
    {"PROFR", {"SProf", "Prof."}, {"SReasig", "Reasig"}, Union::DosLineas, {S}},
    {"GRUP", {"SGrup", "Grup."}, {}, Union::Sola, {S}},
    {"GRUPR", {"SGrup", "Grup."}, {"SReasig", "Reasig"}, Union::DosLineas, {S}},
    {"AULA", {"SAula", "Aula"}, {}, Union::Sola, {S, A}},
    {"AULAR", {"SAula", "Aula"}, {"SReasig", "Reasig"}, Union::DosLineas, {S}},
    {"SESION", {"SSesiones", "Sesiones"}, {}, Union::Sola, {S}},
    {"TIPO", {"STipo", "Tipo"}, {}, Union::Sola, {S}},
    {"CON", {"SConexion", platform::cp1252("Conexión")}, {}, Union::Sola, {S}},
    {"CONFLEX", {"SConex", "Conex"}, {"SFlexible", "Flexible"}, Union::DosLineas, {S}},
    // The same key as CON, with its default unaccented.
    {"NIVELCON", {"SNivel", "Nivel"}, {"SConexion", "Conexion"}, Union::DosLineas, {S}},
    {"DIAHORA", {"SDia", "Dia"}, {"SHora", "Hora"}, Union::Parentesis, {S}},
    {"PUESTAS", {"SPuestas", "Puestas"}, {}, Union::Sola, {I}},
    {"SINPONER", {"SSinPoner", "Sin poner"}, {}, Union::Sola, {I}},
    {"HUECOS", {"SHuecos", "Huecos"}, {}, Union::Sola, {I}},
    {"PERMANEN", {"SPermanencia", "Permanencia"}, {}, Union::Sola, {I}},
    {"HDISPEXT", {"SHDispExt", "H.Disp.Exteriores"}, {}, Union::Sola, {I}},
    {"MAXMIN", {"SMinSesProf", "Cumple Max/Min.Ses.Prof"}, {}, Union::Sola, {I}},
};

// A letter's position is its day index: L is 0, X is 2, D is 6.
constexpr char kLetrasDiaTitulosInformes[] = "LMXJVSD";
constexpr int kDiasSemanaTitulosInformes = 7;
constexpr int kHorasDia = 20;
// The tags of the availability tables: days L to V, hours 1 to 8.
constexpr int kDiasConIndice = 5;
constexpr int kHorasConIndice = 8;

std::string TextoTitulo(const TextoTitulosInformes& t) {
  char buffer[kLongMensaje];
  return TextoClave(t.clave, t.defecto, buffer);
}

bool En(const Clases& clases, ClaseInforme clase) {
  for (ClaseInforme c : clases)
    if (c == clase) return true;
  return false;
}

std::string Compone(const Titulo& t) {
  switch (t.union_) {
    case Union::Sola:
      return TextoTitulo(t.primero);
    case Union::DosLineas:
      // The "~" stands between the two lines, so the default texts of PROFR give "Prof.~Reasig".
      return TextoTitulo(t.primero) + "~" + TextoTitulo(t.segundo);
    case Union::Parentesis:
      return TextoTitulo(t.primero) + " (" + TextoTitulo(t.segundo) + ")";
  }
  return {};
}

bool Disponibilidad(ClaseInforme clase) { return clase == ClaseInforme::ProfDisp || clase == ClaseInforme::AulasDisp; }

}  // namespace

std::string TituloInforme(ClaseInforme clase, std::string_view campo) {
  for (const Titulo& t : kTitulos)
    if (campo == t.campo && En(t.clases, clase)) return Compone(t);
  // An unknown field, or a known one asked for a grid not in its list, gets an empty title.
  return {};
}

// Reads a tag of one day letter and an hour of one or two digits: "X12" gives day 2 and hour 12.
// dia is counted from 0 but hora from 1. Both are left untouched when the tag is refused before
// they are assigned.
bool CampoDiaHoraInforme(std::string_view campo, int& dia, int& hora) {
  if (campo.size() < 2 || campo.size() > 3) return false;
  const std::string_view letras(kLetrasDiaTitulosInformes);
  const std::size_t d = letras.find(campo[0]);
  if (d == std::string_view::npos) return false;
  int h = 0;
  for (char c : campo.substr(1)) {
    if (c < '0' || c > '9') return false;
    h = h * 10 + (c - '0');
  }
  // Refuses hour 0, hours above 20 such as "L21", and a leading zero, so "L05" does not pass as a
  // second spelling of "L5".
  if (h < 1 || h > kHorasDia || (campo.size() == 3 && campo[1] == '0')) return false;
  dia = static_cast<int>(d);
  hora = h;
  return d < static_cast<std::size_t>(kDiasSemanaTitulosInformes);
}

bool CampoInformeVisible(ClaseInforme clase, std::string_view campo) {
  // These two columns of the sessions grid depend on gConexFlex alone.
  if (clase == ClaseInforme::Sesiones && (campo == "CONFLEX" || campo == "NIVELCON")) return gConexFlex != 0;
  int dia = 0, hora = 0;
  // The comparisons differ because dia starts at 0 and hora at 1: with 5 days and 8 hours, "V8"
  // shows while "S1" and "V9" do not. Fields that are not day and hour tags fall through and stay
  // visible.
  if (Disponibilidad(clase) && CampoDiaHoraInforme(campo, dia, hora)) return dia < gNumDias && hora <= gHorasDia;
  return true;
}

bool CampoInformeOrdenable(ClaseInforme clase, std::string_view campo) {
  int dia = 0, hora = 0;
  if (!Disponibilidad(clase) || !CampoDiaHoraInforme(campo, dia, hora)) return true;
  // The limits are fixed, unlike those for visibility, so a column such as "V9" may be shown and
  // still not be sortable.
  return dia < kDiasConIndice && hora <= kHorasConIndice;
}
