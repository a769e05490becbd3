/*
 * Turns the command line into an OpcionesGuardias in two passes. The table kOpciones sends each
 * option to a small reader that checks the form of its value and stores it in a Lectura. Reasons
 * and work left wait there in lists of their own, because the absence they belong to may come
 * later on the line. When all the arguments are read, LeeOpcionesGuardias checks that nothing
 * required is missing, and Reparte moves the waiting texts onto their absences. Readers and checks
 * alike return an empty string for success and a Spanish sentence for a refusal.
 */
#include "app/guardias/opciones.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <vector>

#include "app/guardias/periodos.h"
#include "platform/text/argumentos.h"
#include "publishing/datos/fechas.h"

namespace {

// What the reading keeps until every argument is read: the reasons and the
// work left name their teacher, who may be given as absent later on.
struct Lectura {
  OpcionesGuardias o;
  // Kept only to refuse --proponer together with --aceptar; proposing is what happens when neither
  // is given.
  bool proponer = false;
  bool fechaDada = false;
  std::vector<std::pair<std::string, std::string>> motivos;  // teacher, reason
  struct TareaDada {
    std::string profe, grupo, texto;
  };
  std::vector<TareaDada> tareas;
};

using Opcion = platform::OpcionLinea<Lectura>;

std::string Citado(std::string_view v) { return "«" + std::string(v) + "»"; }

// Whatever form the date was written in, the request holds the one TextoFecha writes: 12/01/2027
// is kept as 2027-01-12. The later steps rely on that single form.
std::string LeeFechaDia(std::string_view v, Lectura& l) {
  const std::optional<Fecha> fecha = LeeFechaEscrita(v);
  if (!fecha) return "--fecha espera una fecha (2027-01-12 o 12/01/2027), no " + Citado(v) + ".";
  l.o.peticion.fecha = TextoFecha(*fecha);
  l.fechaDada = true;
  return "";
}

// Splits at the first colon: "MAT01:1-3" gives MAT01 with periods 1, 2 and 3. Without a colon,
// find returns npos, substr takes the whole text as the teacher, and the periods stay empty, which
// means the whole day.
std::string LeeAusente(std::string_view v, Lectura& l) {
  const std::size_t dos = v.find(':');
  Ausencia a;
  a.profe = std::string(v.substr(0, dos));
  if (a.profe.empty()) return "--ausente espera la abreviatura de un profesor, no " + Citado(v) + ".";
  if (dos != std::string_view::npos) {
    const std::optional<std::vector<int>> periodos = cobertura::LeePeriodos(v.substr(dos + 1));
    // "MAT01:" ends here too, since LeePeriodos refuses an empty text. A forgotten list of hours
    // is therefore refused and not taken for a whole day.
    if (!periodos)
      return "--ausente " + Citado(v) + ": las horas se escriben como 3, 1-3 o 2,4, contando desde la 1.";
    a.periodos = *periodos;
  }
  l.o.peticion.ausencias.push_back(std::move(a));
  return "";
}

// Only the first equals sign separates, so the reason may contain others. The teacher is not
// looked up yet; Reparte does that.
std::string LeeMotivo(std::string_view v, Lectura& l) {
  const std::size_t igual = v.find('=');
  if (igual == std::string_view::npos || igual == 0) return "--motivo espera PROFESOR=texto, no " + Citado(v) + ".";
  l.motivos.emplace_back(std::string(v.substr(0, igual)), std::string(v.substr(igual + 1)));
  return "";
}

std::string LeeTarea(std::string_view v, Lectura& l) {
  const std::size_t dos = v.find(':');
  // The equals sign is looked for after the colon, and only the first of each counts:
  // "MAT01:2ESOB=ej. 3: a=b" gives MAT01, 2ESOB and "ej. 3: a=b". With no colon the search starts
  // at 0 merely to have a valid start, as the next test refuses that case anyway.
  const std::size_t igual = v.find('=', dos == std::string_view::npos ? 0 : dos);
  if (dos == std::string_view::npos || dos == 0 || igual == std::string_view::npos || igual == dos + 1)
    return "--tarea espera PROFESOR:GRUPO=texto, no " + Citado(v) + ".";
  l.tareas.push_back({std::string(v.substr(0, dos)), std::string(v.substr(dos + 1, igual - dos - 1)),
                      std::string(v.substr(igual + 1))});
  return "";
}

std::string LeeHoja(std::string_view v, Lectura& l) {
  if (v.empty()) return "--hoja espera el nombre de una carpeta.";
  l.o.hoja = std::filesystem::path(v);
  return "";
}

// An entry with a reader takes a value; one with nullptr and a lambda is a bare switch. A new
// option needs its entry here and its lines in kAyudaGuardias.
constexpr Opcion kOpciones[] = {
    {"fecha", LeeFechaDia},
    {"ausente", LeeAusente},
    {"motivo", LeeMotivo},
    {"tarea", LeeTarea},
    {"hoja", LeeHoja},
    {"proponer", nullptr, [](Lectura& l) { l.proponer = true; }},
    {"aceptar", nullptr, [](Lectura& l) { l.o.aceptar = true; }},
    {"json", nullptr, [](Lectura& l) { l.o.json = true; }},
    {"ayuda", nullptr, [](Lectura& l) { l.o.ayuda = true; }},
};

// The pointer goes into the vector of absences, so it holds only until an absence is added or
// removed; Reparte does neither. Null when the teacher has no absence, and the first one when
// there are several.
Ausencia* AusenciaDe(OpcionesGuardias& o, const std::string& profe) {
  auto& lista = o.peticion.ausencias;
  const auto it = std::find_if(lista.begin(), lista.end(), [&](const Ausencia& a) { return a.profe == profe; });
  return it == lista.end() ? nullptr : &*it;
}

std::string NoAusente(const char* opcion, const std::string& profe) {
  return std::string(opcion) + " habla de " + Citado(profe) + ", que no figura como ausente (--ausente " + profe +
         ").";
}

// The reasons and the work left, each on its absence.
std::string Reparte(Lectura& l) {
  for (const auto& [profe, motivo] : l.motivos) {
    Ausencia* a = AusenciaDe(l.o, profe);
    if (!a) return NoAusente("--motivo", profe);
    // A reason already present came from an earlier --motivo, since --ausente sets none.
    if (!a->motivo.empty()) return "--motivo da dos motivos a " + Citado(profe) + ".";
    a->motivo = motivo;
  }
  for (const Lectura::TareaDada& t : l.tareas) {
    Ausencia* a = AusenciaDe(l.o, t.profe);
    if (!a) return NoAusente("--tarea", t.profe);
    // emplace leaves an existing group untouched and reports false, so a second text for the same
    // teacher and group is refused instead of replacing the first.
    if (!a->tareas.emplace(t.grupo, t.texto).second)
      return "--tarea da dos trabajos a " + Citado(t.grupo) + " de " + Citado(t.profe) + ".";
  }
  return "";
}

}  // namespace

LecturaGuardias LeeOpcionesGuardias(std::span<const std::string_view> argumentos) {
  Lectura l;
  const auto archivo = [&l](std::string_view arg) -> std::string {
    // The path doubles as the mark that a file was already given, so a second loose argument is
    // refused.
    if (!l.o.entrada.empty()) return "Sobra el argumento «" + std::string(arg) + "»: se trata un horario cada vez.";
    l.o.entrada = std::filesystem::path(arg);
    return "";
  };
  const std::string error = platform::LeeArgumentos<Lectura>(argumentos, kOpciones, l, archivo);
  if (!error.empty()) return {std::nullopt, error};
  // Help goes before the checks for missing arguments, so --ayuda works alone. A malformed
  // argument is still refused first, by the line above.
  if (l.o.ayuda) return {l.o, ""};
  if (l.o.entrada.empty()) return {std::nullopt, "Falta el archivo de horario (ARCHIVO.DAT)."};
  if (!l.fechaDada) return {std::nullopt, "Falta la fecha del día: --fecha AAAA-MM-DD."};
  if (l.o.peticion.ausencias.empty()) return {std::nullopt, "Falta al menos un profesor ausente: --ausente PROFESOR."};
  if (l.proponer && l.o.aceptar) return {std::nullopt, "--proponer y --aceptar no van juntas: elija una."};
  // This has to come before the final return, which copies the options: until Reparte runs, the
  // reasons and the work left are only in the Lectura.
  if (const std::string reparto = Reparte(l); !reparto.empty()) return {std::nullopt, reparto};
  return {l.o, ""};
}

// A const array at namespace scope would be private to this file; the extern declaration in
// opciones.h is what lets orden.cpp use it. The exit statuses named at the end of the text repeat
// the constants of orden.h and must change with them.
const char kAyudaGuardias[] =
    "Uso: palvex-guardias ARCHIVO.DAT --fecha AAAA-MM-DD --ausente PROFESOR[:HORAS] ... [opciones]\n"
    "\n"
    "Propone quién cubre las clases que dejan los profesores ausentes un día, con el\n"
    "horario generado de ARCHIVO.DAT y el historial de guardias que se guarda a su\n"
    "lado (ARCHIVO.guardias.sqlite): primero quien está de guardia a esa hora, luego\n"
    "quien está libre y en el centro, y entre ellos quien menos ha cubierto este\n"
    "trimestre y este curso.\n"
    "\n"
    "Qué día y quién falta:\n"
    "  --fecha AAAA-MM-DD       el día (también 12/01/2027); ha de ser un día del horario.\n"
    "  --ausente PROFESOR[:HORAS]\n"
    "                           un profesor ausente, todo el día o solo esas horas\n"
    "                           (3, 1-3 o 2,4, contando desde la 1.ª); puede repetirse.\n"
    "  --motivo PROFESOR=TEXTO  el motivo de la ausencia.\n"
    "  --tarea PROFESOR:GRUPO=TEXTO\n"
    "                           el trabajo que deja para ese grupo.\n"
    "\n"
    "Qué hacer:\n"
    "  --proponer               muestra las propuestas sin guardar nada (por omisión).\n"
    "  --aceptar                las acepta y guarda el día en el historial, sustituyendo\n"
    "                           lo que tuviera ese día.\n"
    "  --json                   escribe las propuestas en JSON en vez de en líneas.\n"
    "  --hoja CARPETA           escribe además la hoja del día, guardias-AAAA-MM-DD.html.\n"
    "  --ayuda                  este texto.\n"
    "\n"
    "Salida: una línea por hora de clase sin su profesor, con quién la cubre y por qué.\n"
    "Termina con 0 si todo fue bien; 2 si los argumentos, el horario o el historial\n"
    "no sirven (no se escribe nada); 3 si no se pudo escribir el historial o la hoja.\n";
