/*
 * Turns the arguments of palvex-fet into an OpcionesFet or one sentence saying why not, never
 * both. The shared argument reader applies kOpciones and hands over the positional words;
 * LeeOpcionesFet then checks them in order, and the first problem found is the one reported. The
 * verb table serves both to recognise the order and to name the default output.
 */
#include "app/fet/opciones.h"

#include <array>
#include <vector>

#include "platform/text/argumentos.h"

namespace {

using Opcion = platform::OpcionLinea<OpcionesFet>;

// finSalida carries its own dot, because it is appended to a path whose extension has been
// removed.
struct Verbo {
  std::string_view palabra;
  VerboFet verbo;
  std::string_view finSalida;  // what the default output puts after the input's stem
};
// An export goes beside the timetable under a name of its own: a timetable
// imported from ESCUELA.fet is ESCUELA.DAT, and its export must not replace
// the school's own FET file.
constexpr std::array kVerbos = {
    Verbo{"importar", VerboFet::Importar, ".DAT"},
    Verbo{"exportar", VerboFet::Exportar, "-exportado.fet"},
};

// An empty return means success. An empty value is refused because an empty salida later stands
// for "not given" and would silently bring in the default name.
std::string LeeSalida(std::string_view v, OpcionesFet& o) {
  if (v.empty()) return "--salida espera el nombre de un archivo.";
  o.salida = std::filesystem::path(v);
  return "";
}

// An entry with a reader takes a value; one with nullptr and an action is a plain switch. fijar is
// accepted here for either verb and refused for importar later, once the verb is known.
constexpr Opcion kOpciones[] = {
    {"salida", LeeSalida},
    {"fijar", nullptr, [](OpcionesFet& o) { o.fijar = true; }},
    {"ayuda", nullptr, [](OpcionesFet& o) { o.ayuda = true; }},
};

// The match is exact, case included: "Importar" gives null. The pointer leads into the constant
// table, so it stays valid.
const Verbo* BuscaVerbo(std::string_view palabra) {
  for (const Verbo& v : kVerbos)
    if (v.palabra == palabra) return &v;
  return nullptr;
}

}  // namespace

LecturaFet LeeOpcionesFet(std::span<const std::string_view> argumentos) {
  OpcionesFet o;
  std::vector<std::string_view> posicionales;
  const auto posicional = [&posicionales](std::string_view arg) -> std::string {
    // Two words are the verb and the file, so the third is the first one too many.
    if (posicionales.size() == 2) return "Sobra el argumento «" + std::string(arg) + "»: se convierte un archivo cada vez.";
    posicionales.push_back(arg);
    return "";
  };
  const std::string error = platform::LeeArgumentos<OpcionesFet>(argumentos, kOpciones, o, posicional);
  if (!error.empty()) return {std::nullopt, error};
  // Before the checks on verb and file, so that --ayuda works alone. The paths may then be empty
  // and verbo still its default, so test ayuda before using them.
  if (o.ayuda) return {o, ""};
  if (posicionales.empty()) return {std::nullopt, "Diga qué hacer: importar ESCUELA.fet o exportar ARCHIVO.DAT."};
  const Verbo* verbo = BuscaVerbo(posicionales[0]);
  if (!verbo)
    return {std::nullopt, "La orden es importar o exportar, no «" + std::string(posicionales[0]) + "»."};
  // Set before the count is checked, because the message about the missing file depends on the
  // verb.
  o.verbo = verbo->verbo;
  if (posicionales.size() < 2)
    return {std::nullopt, o.verbo == VerboFet::Importar ? "Falta el archivo de FET que importar (ESCUELA.fet)."
                                                        : "Falta el archivo de horario que exportar (ARCHIVO.DAT)."};
  if (o.fijar && o.verbo == VerboFet::Importar) return {std::nullopt, "--fijar solo vale para exportar."};
  o.entrada = std::filesystem::path(posicionales[1]);
  // Works on a copy, so entrada keeps its extension. Only the last extension goes, and += adds no
  // separator: curso.v2.DAT becomes curso.v2, then curso.v2-exportado.fet.
  if (o.salida.empty()) o.salida = std::filesystem::path(o.entrada).replace_extension() += verbo->finSalida;
  // The default can collide too: importing ESCUELA.DAT yields ESCUELA.DAT again and is refused
  // here.
  if (o.salida == o.entrada) return {std::nullopt, "La salida no puede ser el mismo archivo que la entrada."};
  return {o, ""};
}

// Keep it in step with kOpciones, the endings in kVerbos and the exit statuses in fet.h, which it
// repeats by hand.
const char kAyudaFet[] =
    "Uso: palvex-fet importar ESCUELA.fet [--salida ESCUELA.DAT]\n"
    "     palvex-fet exportar ARCHIVO.DAT [--salida ARCHIVO-exportado.fet] [--fijar]\n"
    "\n"
    "Convierte horarios entre este programa y FET, sin ventanas.\n"
    "\n"
    "importar   lee un archivo .fet (FET 5 o 6, modo oficial) y escribe un horario\n"
    "           (ESCUELA.DAT, junto al .fet por omisión) con su .CFG, y el informe\n"
    "           ESCUELA-fet.txt, que también se muestra: qué restricciones de FET se\n"
    "           convirtieron, cuáles se aproximaron y cuáles no tienen equivalente.\n"
    "exportar   escribe el horario ARCHIVO.DAT como archivo .fet (ARCHIVO-exportado.fet\n"
    "           junto a él por omisión), con la lista de lo que FET no puede expresar\n"
    "           en sus comentarios.\n"
    "\n"
    "Opciones:\n"
    "  --salida ARCHIVO   el archivo que se escribe.\n"
    "  --fijar            (exportar) cada sesión colocada queda fija en su día, hora\n"
    "                     y aula.\n"
    "  --ayuda            este texto.\n"
    "\n"
    "Salida: 0 si se escribió; 2 si los argumentos o el archivo de entrada no sirven\n"
    "(no se escribe nada); 3 si no se pudo escribir.\n";
