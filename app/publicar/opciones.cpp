/*
 * Turns the arguments of palvex-publicar into an OpcionesPublicar, or into one sentence saying
 * what is wrong. The table kOpciones links each option to a small function that checks its value
 * and writes it into the options; these functions return an empty text on success and the message
 * otherwise. platform::LeeArgumentos applies that table, and LeeOpcionesPublicar then makes the
 * checks that involve several options or a missing one. The result carries either options or an
 * error, not both.
 */
#include "app/publicar/opciones.h"

#include <algorithm>
#include <array>

#include "platform/text/argumentos.h"
#include "publishing/datos/fechas.h"

namespace {

using Opcion = platform::OpcionLinea<OpcionesPublicar>;

// The words of --solo and the kind each names.
struct PalabraTipo {
  std::string_view palabra;
  TipoPublicado tipo;
};
// Words are compared exactly, so "Grupos" with a capital is refused.
constexpr std::array<PalabraTipo, kTiposPublicados> kPalabrasTipo = {{
    {"profesores", TipoPublicado::Profe},
    {"grupos", TipoPublicado::Grupo},
    {"aulas", TipoPublicado::Aula},
}};

// The pieces of a comma-separated list, without empty ones.
std::vector<std::string_view> Piezas(std::string_view lista) {
  std::vector<std::string_view> piezas;
  while (!lista.empty()) {
    const std::size_t coma = lista.find(',');
    // Without a comma, `coma` is npos and substr takes all that is left.
    const std::string_view pieza = lista.substr(0, coma);
    if (!pieza.empty()) piezas.push_back(pieza);
    // After the last piece the list becomes empty, which ends the loop.
    lista = coma == std::string_view::npos ? std::string_view() : lista.substr(coma + 1);
  }
  return piezas;
}

// Shared by --web and --calendario; `opcion` comes without its dashes, which the message adds.
// Only an empty value is refused: whether the folder exists is not looked at.
std::string Carpeta(std::string_view v, std::optional<std::filesystem::path>& destino, std::string_view opcion) {
  if (v.empty()) return "--" + std::string(opcion) + " espera el nombre de una carpeta.";
  destino = std::filesystem::path(v);
  return "";
}

std::string LeeWeb(std::string_view v, OpcionesPublicar& o) { return Carpeta(v, o.web, "web"); }
std::string LeeCalendario(std::string_view v, OpcionesPublicar& o) { return Carpeta(v, o.calendario, "calendario"); }

std::string LeeSolo(std::string_view v, OpcionesPublicar& o) {
  // Filled apart and copied at the end, so an unknown word leaves the kinds in `o` as they were. A
  // second reading replaces the first instead of adding to it.
  std::array<bool, kTiposPublicados> tipos{};
  for (const std::string_view pieza : Piezas(v)) {
    const auto* p = std::find_if(kPalabrasTipo.begin(), kPalabrasTipo.end(),
                                 [pieza](const PalabraTipo& t) { return t.palabra == pieza; });
    if (p == kPalabrasTipo.end())
      return "--solo espera profesores, grupos o aulas, separados por comas, no «" + std::string(pieza) + "».";
    // The enum's value is the index, so each TipoPublicado must be below kTiposPublicados. A
    // repeated word changes nothing.
    tipos[static_cast<std::size_t>(p->tipo)] = true;
  }
  // A value such as "," has no pieces and passes the loop without error; accepting it would choose
  // no kind at all.
  if (Piezas(v).empty()) return "--solo espera profesores, grupos o aulas.";
  o.publicacion.tipos = tipos;
  return "";
}

// Kept as one text, neither split nor compared with the timetable, which has not been read at this
// point.
std::string LeeAbreviaturas(std::string_view v, OpcionesPublicar& o) {
  o.publicacion.abreviaturas = std::string(v);
  return "";
}

std::string LeeCentro(std::string_view v, OpcionesPublicar& o) {
  o.publicacion.centro = std::string(v);
  return "";
}

// Any text is accepted; its form is not checked.
std::string LeeCurso(std::string_view v, OpcionesPublicar& o) {
  o.publicacion.curso = std::string(v);
  return "";
}

// Shared by the three date options. `destino` is overwritten even when the value cannot be read,
// and is then left empty.
std::string FechaEn(std::string_view v, std::string_view opcion, std::optional<Fecha>& destino) {
  destino = LeeFechaEscrita(v);
  if (!destino) return "--" + std::string(opcion) + " espera una fecha (2026-09-08 o 08/09/2026), no «" + std::string(v) + "».";
  return "";
}

std::string LeeFechaPublicacion(std::string_view v, OpcionesPublicar& o) {
  std::optional<Fecha> fecha;
  std::string error = FechaEn(v, "fecha", fecha);
  // The publication date is kept as text, unlike --desde and --hasta. Passing through Fecha gives
  // 2026-09-08 and 08/09/2026 the same final form.
  if (fecha) o.publicacion.fecha = TextoFecha(*fecha);
  return error;
}

std::string LeeDesde(std::string_view v, OpcionesPublicar& o) { return FechaEn(v, "desde", o.desde); }
std::string LeeHasta(std::string_view v, OpcionesPublicar& o) { return FechaEn(v, "hasta", o.hasta); }

std::string LeeFestivo(std::string_view v, OpcionesPublicar& o) {
  const LecturaFestivos l = LeeFestivos(v);
  if (!l.error.empty()) return "--festivo: " + l.error;
  // Adds to the days already there, so --festivo can be given several times; a value with an error
  // adds none of its days.
  o.festivos.insert(o.festivos.end(), l.dias.begin(), l.dias.end());
  return "";
}

// An option with a value has its reader in second place; one without a value has nullptr there
// and, in third place, the function that sets its flag.
constexpr Opcion kOpciones[] = {
    {"web", LeeWeb},
    {"calendario", LeeCalendario},
    {"solo", LeeSolo},
    {"abreviaturas", LeeAbreviaturas},
    {"centro", LeeCentro},
    {"curso", LeeCurso},
    {"fecha", LeeFechaPublicacion},
    {"desde", LeeDesde},
    {"hasta", LeeHasta},
    {"festivo", LeeFestivo},
    {"nombres", nullptr, [](OpcionesPublicar& o) { o.nombres = true; }},
    {"ayuda", nullptr, [](OpcionesPublicar& o) { o.ayuda = true; }},
};

}  // namespace

LecturaPublicar LeeOpcionesPublicar(std::span<const std::string_view> argumentos) {
  OpcionesPublicar o;
  // Takes the argument that belongs to no option: the first is the timetable file, and another one
  // is refused. It captures `o` by reference, so it must be used while `o` exists.
  const auto archivo = [&o](std::string_view arg) -> std::string {
    if (!o.entrada.empty()) return "Sobra el argumento «" + std::string(arg) + "»: se publica un archivo cada vez.";
    o.entrada = std::filesystem::path(arg);
    return "";
  };
  const std::string error = platform::LeeArgumentos<OpcionesPublicar>(argumentos, kOpciones, o, archivo);
  if (!error.empty()) return {std::nullopt, error};
  // Comes before the checks for what is missing, so --ayuda works without a file or folders. An
  // error found while reading the arguments still wins over it.
  if (o.ayuda) return {o, ""};
  if (o.entrada.empty()) return {std::nullopt, "Falta el archivo de horario que publicar (ARCHIVO.DAT)."};
  if (!o.web && !o.calendario) return {std::nullopt, "Diga qué publicar: --web CARPETA, --calendario CARPETA o ambas."};
  // Compared only when both were given, since the defaults are not known here. The same day in
  // both is accepted, as a course of one day.
  if (o.desde && o.hasta && *o.hasta < *o.desde)
    return {std::nullopt, "--hasta (" + TextoFecha(*o.hasta) + ") es anterior a --desde (" + TextoFecha(*o.desde) + ")."};
  return {o, ""};
}

// Written by hand, apart from kOpciones: an option added, removed or changed there must be changed
// here too. The adjacent literals join into one text, so each line carries its own line break.
const char kAyudaPublicar[] =
    "Uso: palvex-publicar ARCHIVO.DAT [--web CARPETA] [--calendario CARPETA] [opciones]\n"
    "\n"
    "Publica los horarios de ARCHIVO.DAT sin ventanas: una web con un horario por\n"
    "profesor, grupo y aula, y un calendario (.ics) por cada uno.\n"
    "\n"
    "Qué escribir (al menos una):\n"
    "  --web CARPETA          index.html, una página por horario y su hoja de estilo.\n"
    "  --calendario CARPETA   un archivo .ics por horario, con la zona Europe/Madrid.\n"
    "\n"
    "Opciones:\n"
    "  --solo TIPOS           profesores, grupos, aulas, separados por comas (todos por\n"
    "                         omisión).\n"
    "  --abreviaturas LISTA   solo esos horarios: \"1A,1B,MAT01\" (todos por omisión);\n"
    "                         una que no es de ningún horario elegido es un error.\n"
    "  --nombres              la web muestra nombres en vez de abreviaturas.\n"
    "  --centro TEXTO         el nombre del centro (por omisión, el que guarda Palvex).\n"
    "  --curso TEXTO          el curso, \"2026-2027\" (por omisión, el de hoy).\n"
    "  --fecha AAAA-MM-DD     la fecha de publicación (hoy por omisión).\n"
    "  --desde AAAA-MM-DD     primer día de clase de los calendarios (1 de septiembre).\n"
    "  --hasta AAAA-MM-DD     último día de clase (30 de junio); el curso dura como\n"
    "                         mucho dos años.\n"
    "  --festivo FECHAS       días sin clase, separados por comas, o intervalos\n"
    "                         \"23/12/2026 - 07/01/2027\"; puede repetirse.\n"
    "  --ayuda                este texto.\n"
    "\n"
    "Los calendarios necesitan las horas de reloj de la tabla de horas, que guarda el\n"
    "archivo .CFG del horario: sin ellas no se exportan, y la web sale sin horas.\n"
    "\n"
    "Salida: 0 si todo se escribió; 2 si los argumentos o el archivo no sirven;\n"
    "3 si una carpeta no se pudo escribir (no queda nada a medias). Las sesiones sin\n"
    "colocar se avisan y se listan en index.html.\n";
