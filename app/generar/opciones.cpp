/*
 * Turns the arguments of palvex-generar into an OpcionesGenerar, or into one sentence saying what
 * is wrong with them. LeeOpciones hands the arguments and a table of options to the platform's
 * reader, which calls back a small function per option; each checks its text and writes into a
 * shared Lectura, answering "" or an error. Rules that involve several options at once are checked
 * only after the whole line has been read. The default output name and the help text live here
 * too, and the help repeats by hand names and limits that the code defines elsewhere.
 */
#include "app/generar/opciones.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "generation/paralelo.h"
#include "generation/pesos_mejorar.h"
#include "platform/text/argumentos.h"

namespace {

using Fuerza = EleccionAsistente::Fuerza;

constexpr std::string_view kSufijoSalida = "-generado";
// Used only for an input named without an extension; otherwise the output keeps the input's own,
// in the same case.
constexpr std::string_view kExtensionDat = ".DAT";
// No row of kEstrategias carries this name, so "--estrategia Protocolo" is refused as unknown and
// --protocolo is the one way to ask for it.
constexpr char kNombreProtocolo[] = "Protocolo";

// ---- the strategies ----

struct NombreEstrategia {
  std::string_view nombre;
  Estrategia estrategia;
  // Generar reads this only for PonerNoColocadas; in the rows of the other strategies it merely
  // fills the field.
  Fuerza fuerza;
};

// Names are compared whole and with regard to case, so the order of the rows does not matter. The
// plain PonerNoColocadas takes whatever strength EleccionAsistente starts with, while kAyuda
// states that strength in words. The error in LeeEstrategia and kAyuda both list these names by
// hand, so a new row must be added there as well.
constexpr NombreEstrategia kEstrategias[] = {
    {"PonerTodasYCompletar", Estrategia::PonerTodasYCompletar, Fuerza::Alta},
    {"PonerTodas", Estrategia::PonerTodas, Fuerza::Media1},
    {"PonerNoColocadas", Estrategia::PonerNoColocadas, EleccionAsistente{}.fuerza},
    {"PonerNoColocadas:RBPrueba", Estrategia::PonerNoColocadas, Fuerza::Prueba},
    {"PonerNoColocadas:RBMedia1", Estrategia::PonerNoColocadas, Fuerza::Media1},
    {"PonerNoColocadas:RBMedia2", Estrategia::PonerNoColocadas, Fuerza::Media2},
    {"PonerNoColocadas:RBAlta", Estrategia::PonerNoColocadas, Fuerza::Alta},
    {"Completar", Estrategia::Completar, Fuerza::Alta},
};

// ---- values ----

std::optional<std::uint64_t> Entero(std::string_view v) {
  std::uint64_t n = 0;
  const auto [fin, error] = std::from_chars(v.data(), v.data() + v.size(), n);
  // from_chars stops at the first character it cannot use and still reports success, so "12x"
  // would pass as 12 without the comparison of fin with the end. A minus sign, a plus sign or a
  // leading blank is refused, and a number over 64 bits comes back as an error instead of
  // wrapping.
  if (v.empty() || error != std::errc() || fin != v.data() + v.size()) return std::nullopt;
  return n;
}

std::optional<double> Segundos(std::string_view v) {
  double s = 0;
  const auto [fin, error] = std::from_chars(v.data(), v.data() + v.size(), s);
  // from_chars also reads "inf" and "nan". The finite test is what stops "nan", since both range
  // comparisons are false for it. The decimal sign is a point whatever the locale: "1.5" and "1e3"
  // are good, "1,5" is not.
  if (v.empty() || error != std::errc() || fin != v.data() + v.size() || !std::isfinite(s) || s <= 0 ||
      s > kMaxLimiteSegundos)
    return std::nullopt;
  return s;
}

// What the reading gathers: the options, and which of the two exclusive
// choices of the search were given.
struct Lectura {
  OpcionesGenerar o;
  // Needed apart from o.estrategia, which holds a value even when no option named one and so
  // cannot tell whether the user chose.
  bool protocolo = false;
  bool estrategia = false;
};

// Each reader answers an error, or "" when the value is good.
std::string LeeSemilla(std::string_view v, Lectura& l) {
  const std::optional<std::uint64_t> n = Entero(v);
  if (!n) return "--semilla espera un número entero no negativo, no «" + std::string(v) + "».";
  l.o.semilla = *n;
  return "";
}

// A number of seconds for the option named, into destino.
std::string LeeSegundosDe(const char* opcion, std::string_view v, double& destino) {
  // The destination changes only when the value is good. Zero is refused, so a time given here
  // cannot be taken by Generar for "Mejorar" not asked for, which it recognises by a value of 0 or
  // less.
  const std::optional<double> s = Segundos(v);
  if (!s)
    return std::string(opcion) + " espera un número de segundos mayor que 0 y no mayor que " +
           std::to_string(kMaxLimiteSegundos) + " (una semana), no «" + std::string(v) + "».";
  destino = *s;
  return "";
}

std::string LeeLimite(std::string_view v, Lectura& l) { return LeeSegundosDe("--limite", v, l.o.limiteSegundos); }

std::string LeeMejorar(std::string_view v, Lectura& l) { return LeeSegundosDe("--mejorar", v, l.o.mejorarSegundos); }

std::string LeeBusquedas(std::string_view v, Lectura& l) {
  const std::optional<std::uint64_t> n = Entero(v);
  // The range is checked on the 64-bit number, before the cast to int: 4294967297 would otherwise
  // narrow to 1 and be accepted. Zero is refused as well; inside OpcionesGenerar it stands for the
  // default number of searches, which is had by leaving the option out.
  if (!n || *n < 1 || *n > static_cast<std::uint64_t>(kMaxBusquedas))
    return "--busquedas espera un número de 1 a " + std::to_string(kMaxBusquedas) + ", no «" + std::string(v) + "».";
  l.o.busquedas = static_cast<int>(*n);
  return "";
}

std::string LeeSalida(std::string_view v, Lectura& l) {
  // An empty path would still count as a given output and keep SalidaPorDefecto from being used.
  // Whether the path can be written is checked later, by Generacion.
  if (v.empty()) return "--salida espera el nombre de un archivo.";
  l.o.salida = std::filesystem::path(v);
  return "";
}

std::string LeeEstrategia(std::string_view v, Lectura& l) {
  // Set before the name is looked up, which does no harm: on an unknown name LeeOpciones returns
  // the error without looking at the flag.
  l.estrategia = true;
  for (const NombreEstrategia& e : kEstrategias)
    if (e.nombre == v) {
      l.o.estrategia = e.estrategia;
      l.o.fuerza = e.fuerza;
      // The full name, with any strength after the colon, since the summary line prints it as the
      // strategy.
      l.o.nombreEstrategia = e.nombre;
      return "";
    }
  return "Estrategia desconocida: «" + std::string(v) +
         "». Las estrategias son PonerTodasYCompletar, PonerTodas, PonerNoColocadas (o "
         "PonerNoColocadas:RBPrueba, :RBMedia1, :RBMedia2, :RBAlta) y Completar.";
}

std::string NombresDePesos() {
  std::string nombres;
  // Built from the table of weights, so the error message follows when a weight is added.
  for (const PesoEditable& e : kPesosEditables) nombres += (nombres.empty() ? "" : ", ") + std::string(e.nombre);
  return nombres;
}

using PesosDados = std::array<std::optional<int>, kNumPesosEditables>;

// One "nombre=N" of --pesos into pesos: an error, or "".
std::string LeePeso(std::string_view par, PesosDados& pesos) {
  const std::size_t igual = par.find('=');
  // Without an '=' the name is the whole piece. "huecos" alone is therefore a known weight and
  // gets the message about the form nombre=N, not the one about an unknown name.
  const std::string_view nombre = par.substr(0, igual);
  const PesoEditable* e = PesoEditableLlamado(nombre);
  if (!e) return "--pesos no conoce el peso «" + std::string(nombre) + "»; los pesos son " + NombresDePesos() + ".";
  // The missing '=' must be tested first: npos + 1 wraps to 0, and the whole piece would be read
  // as the number.
  const std::optional<std::uint64_t> n = igual == std::string_view::npos ? std::nullopt : Entero(par.substr(igual + 1));
  if (!n || *n > static_cast<std::uint64_t>(kMaxPesoMejorar))
    return "--pesos espera " + std::string(nombre) + "=N, con N un número entero de 0 a " +
           std::to_string(kMaxPesoMejorar) + ", no «" + std::string(par) + "».";
  // The position in the table is the index into pesos, the same one by which
  // Generacion::PonPesosDados applies them. This relies on PesoEditableLlamado returning a pointer
  // into kPesosEditables itself, not to a copy.
  pesos[static_cast<std::size_t>(e - kPesosEditables.data())] = static_cast<int>(*n);
  return "";
}

// "huecos=10,repeticion=8": the whole list read before the options change.
std::string LeePesos(std::string_view v, Lectura& l) {
  // Works on a copy, so that a list with an error halfway leaves the options as they were. It
  // starts from the weights already given: those the list does not name are kept, and a name
  // repeated within it takes its last value.
  PesosDados pesos = l.o.pesos;
  for (std::size_t desde = 0;;) {
    const std::size_t coma = v.find(',', desde);
    // In "huecos=10,repeticion=8" the comma is at 9: the first piece is the 9 characters from 0,
    // and the next starts at 10. There coma is npos, and substr cuts the huge length at the end of
    // the text. After a trailing comma desde equals the size, which substr allows, and LeePeso
    // gets an empty piece.
    const std::string error = LeePeso(v.substr(desde, coma - desde), pesos);
    if (!error.empty()) return error;
    if (coma == std::string_view::npos) break;
    desde = coma + 1;
  }
  l.o.pesos = pesos;
  return "";
}

// Overwrites any strategy read before it, and a later --estrategia would overwrite this one. The
// order never decides the outcome, because LeeOpciones refuses the two together by their flags.
void MarcaProtocolo(Lectura& l) {
  l.protocolo = true;
  l.o.estrategia = Estrategia::Protocolo;
  l.o.nombreEstrategia = kNombreProtocolo;
}

void MarcaAyuda(Lectura& l) { l.o.ayuda = true; }

// ---- options ----

using Opcion = platform::OpcionLinea<Lectura>;

// A row with a reader takes a value; one with nullptr and a Marca function is a plain switch. A
// new option needs its row here and its paragraph in kAyuda.
constexpr Opcion kOpciones[] = {
    {"semilla", LeeSemilla},
    {"limite", LeeLimite},
    {"busquedas", LeeBusquedas},
    {"salida", LeeSalida},
    {"estrategia", LeeEstrategia},
    {"mejorar", LeeMejorar},
    {"pesos", LeePesos},
    {"protocolo", nullptr, MarcaProtocolo},
    {"ayuda", nullptr, MarcaAyuda},
};

// The one positional argument: the timetable file.
std::string LeeArchivo(std::string_view arg, Lectura& l) {
  // An empty entrada means that no file has been read yet, so an empty argument does not count as
  // one and ends in the "Falta el archivo" error.
  if (!l.o.entrada.empty()) return "Sobra el argumento «" + std::string(arg) + "»: se genera un archivo cada vez.";
  l.o.entrada = std::filesystem::path(arg);
  return "";
}

}  // namespace

LecturaOpciones LeeOpciones(std::span<const std::string_view> argumentos) {
  Lectura l;
  const std::string error = platform::LeeArgumentos<Lectura>(
      argumentos, kOpciones, l, [&l](std::string_view arg) { return LeeArchivo(arg, l); });
  if (!error.empty()) return {std::nullopt, error};
  // Before the checks below, so that --ayuda works without a file and beside options that exclude
  // each other. An error found while reading still comes first.
  if (l.o.ayuda) return {l.o, ""};
  if (l.protocolo && l.estrategia) return {std::nullopt, "--protocolo y --estrategia no van juntas: elija una."};
  if (l.o.entrada.empty()) return {std::nullopt, "Falta el archivo de horario que generar (ARCHIVO.DAT)."};
  return {l.o, ""};
}

std::filesystem::path SalidaPorDefecto(const std::filesystem::path& entrada) {
  std::filesystem::path salida = entrada;
  const std::string extension = entrada.has_extension() ? entrada.extension().string() : std::string(kExtensionDat);
  // "curso/horario.dat" gives "curso/horario-generado.dat", and "curso/horario" gives
  // "curso/horario-generado.DAT". Only the last extension is split off: "a.b.DAT" becomes
  // "a.b-generado.DAT". The folder stays that of the input.
  salida.replace_filename(entrada.stem().string() + std::string(kSufijoSalida) + extension);
  return salida;
}

// 7 × 24 × 3600 seconds, the week that both the help and the error of LeeSegundosDe mention;
// changing the cap stops the build until those texts are brought up to date. Only this limit is
// tied so: the 1 to 8 of --busquedas and the 0 to 100 of --pesos must be kept in step with
// kMaxBusquedas and kMaxPesoMejorar by hand.
static_assert(kMaxLimiteSegundos == 604800, "kAyuda names the cap of --limite");

// The exit statuses at its end are those of kCompleto, kIncompleto and kEntradaMala, and the
// weights it lists are the names LeePeso accepts; a change to either has to be repeated here.
const char kAyuda[] =
    "Uso: palvex-generar ARCHIVO.DAT [opciones]\n"
    "\n"
    "Genera el horario de ARCHIVO.DAT sin ventanas y lo escribe en otro archivo.\n"
    "\n"
    "Opciones:\n"
    "  --semilla N         semilla de la primera búsqueda (1 por omisión); la búsqueda i\n"
    "                      usa N + i. La misma semilla da el mismo horario.\n"
    "  --limite SEGUNDOS   tiempo de cálculo de cada búsqueda (120 por omisión; como\n"
    "                      mucho 604800, una semana).\n"
    "  --busquedas K       búsquedas a la vez, de 1 a 8, cada una con su semilla (por\n"
    "                      omisión, una por procesador, hasta 8). Con \"Completar\"\n"
    "                      (y la estrategia por omisión, en la que cada búsqueda\n"
    "                      hace \"PonerTodas\" y \"Completar\" con su semilla) gana\n"
    "                      la que completa el horario en menos pasos de\n"
    "                      \"Completar\" o, si ninguna, la que deja menos\n"
    "                      sesiones sin colocar y, entre iguales, la de menor\n"
    "                      semilla: las mismas semilla y K dan el mismo horario, y\n"
    "                      también la semilla ganadora sola (salvo si las búsquedas\n"
    "                      tuvieron que volver a empezar). Con las demás\n"
    "                      estrategias gana la primera que coloca todas las\n"
    "                      sesiones; si ninguna, la que deja menos sin colocar.\n"
    "  --salida OTRO.DAT   dónde escribir el resultado. Por omisión, ARCHIVO-generado.DAT\n"
    "                      junto a la entrada. La entrada solo se sobrescribe si --salida\n"
    "                      la nombra. Junto a la salida se escribe su archivo .CFG.\n"
    "  --estrategia NOMBRE qué búsqueda hacer:\n"
    "                      PonerTodasYCompletar (por omisión): \"PonerTodas\" y, si deja\n"
    "                      sesiones sin colocar, \"Completar\", la búsqueda que coloca las\n"
    "                      últimas, en el tiempo que quede;\n"
    "                      PonerTodas sola; PonerNoColocadas (con la fuerza RBMedia1, o\n"
    "                      PonerNoColocadas:RBPrueba, :RBMedia1, :RBMedia2, :RBAlta); o\n"
    "                      Completar, sobre las sesiones que el archivo ya tiene colocadas.\n"
    "  --protocolo         el protocolo entero del asistente en lugar de una estrategia:\n"
    "                      \"PonerTodas\", \"PonerNoColocadas\" con las fuerzas del\n"
    "                      asistente (RBMedia1, RBMedia2, RBAlta) y, al final, \"Completar\".\n"
    "  --mejorar SEGUNDOS  si el horario queda completo, \"Mejorar\" durante esos segundos\n"
    "                      antes de escribirlo: mueve sesiones, sin romper ninguna\n"
    "                      condición obligatoria ni mover las fijadas, para bajar los\n"
    "                      huecos de profesores y grupos, las repeticiones de una\n"
    "                      materia en el día y las demás cifras de calidad. Sobre un\n"
    "                      archivo ya completo, con --estrategia Completar, solo mejora.\n"
    "  --pesos LISTA       los pesos de \"Mejorar\", de 0 a 100, como\n"
    "                      huecos=10,repeticion=8. Los que no nombra quedan como los\n"
    "                      guarda el .CFG del horario (o con su valor por omisión);\n"
    "                      el .CFG de la salida guarda los usados. Los pesos son\n"
    "                      huecos (de profesores), huecos_grupos, repeticion\n"
    "                      (asignatura repetida en el día), una_clase (día con una\n"
    "                      sola clase), ultima_hora, no_preferidas, prohibidas,\n"
    "                      reparto (por días) y sobre_deseo (huecos sobre el deseo).\n"
    "                      Un peso 0 deja esa cifra fuera de la suma.\n"
    "  --ayuda             muestra este texto.\n"
    "\n"
    "El progreso sale por la salida de errores; al final, una línea de resumen por la\n"
    "salida estándar: colocadas/total, la fase en que terminó, los segundos, la semilla\n"
    "que repite el resultado, la estrategia y las cifras de calidad del horario escrito;\n"
    "con --mejorar, además, los segundos de \"Mejorar\" y las cifras de antes\n"
    "(antes_huecos_profes=..., antes_repeticiones_dia=...).\n"
    "\n"
    "Estado de salida: 0 si coloca todas las sesiones, 1 si quedan sesiones sin colocar\n"
    "o el horario incumple un máximo de huecos obligatorio de un profesor (el resultado\n"
    "se escribe igualmente), 2 si la entrada, una opción o la salida no valen (no se\n"
    "escribe nada).\n";
