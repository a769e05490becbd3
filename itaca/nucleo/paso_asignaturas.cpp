// Subjects and tasks: ASIGNOMT from the contenidos and the ocupaciones.
#include <unordered_map>

#include "itaca/nucleo/documento.h"
#include "itaca/nucleo/pasos.h"
#include "itaca/nucleo/textos.h"
#include "platform/text/ansi.h"
#include "platform/text/literal_cp1252.h"

namespace itaca {
namespace {

constexpr std::size_t kNombreCorto = 11;  // a longer name gives its initials
constexpr std::size_t kCodigoAsig = 10;
// 8 from the head and 2 from the tail add up to the 10 of kCodigoAsig.
constexpr std::size_t kCabezaLargoPasoAsignaturas = 8;
constexpr std::size_t kColaLargoPasoAsignaturas = 2;
constexpr std::size_t kColaTarea = 3;
// Keeps "*" and two characters of the code, leaving the fourth place free to vary.
constexpr std::size_t kBaseTarea = 3;
constexpr char kPrefijoTarea[] = "*";
constexpr char kSi[] = "T";
constexpr char kNo[] = "F";

// The first free code of the first 8 characters and a counter.
std::string CodigoLibre(const std::set<std::string>& dados, const std::string& codigo) {
  // With "1234567890" taken it tries "123456781", then "123456782". It ends because the set of
  // given codes is finite.
  for (int n = 1;; ++n) {
    std::string propuesto = Izquierda(codigo, kCabezaLargoPasoAsignaturas) + std::to_string(n);
    if (!dados.contains(propuesto)) return propuesto;
  }
}

// A code of up to 10 characters is used whole; "123456789012" becomes "1234567812". The result is
// not recorded here: the caller must add it to the set before asking for the next.
std::string CodigoAsignatura(const std::set<std::string>& dados, const std::string& contenido) {
  const std::string codigo =
      contenido.size() > kCodigoAsig ? Izquierda(contenido, kCabezaLargoPasoAsignaturas) + Derecha(contenido, kColaLargoPasoAsignaturas) : contenido;
  // A clash would leave the content without a subject of its own, and its
  // assignments lost or under another's code.
  return dados.contains(codigo) ? CodigoLibre(dados, codigo) : codigo;
}

// The code of a task: "*" and the last 3 characters of its ITACA code, the
// last one walked through the following characters when taken.
std::string CodigoTarea(const std::set<std::string>& dados, const std::string& ocupacion) {
  const std::string codigo = kPrefijoTarea + Derecha(ocupacion, kColaTarea);
  if (!dados.contains(codigo)) return codigo;
  const std::string base = Izquierda(codigo, kBaseTarea);
  // With "*479" taken it tries "*47A", "*47B" and so on. The counter is an int so that it can pass
  // 0xFF and end the loop.
  for (int letra = 'A'; letra <= 0xFF; ++letra) {
    std::string propuesto = base + static_cast<char>(letra);
    if (!dados.contains(propuesto)) return propuesto;
  }
  return codigo;
}

// For a content repeated in several courses, keeps only what they share. If the first is level
// ESO, course 1 and the next ESO, course 2, DENIVEL stays and DECURSO is emptied. A field once
// emptied is not filled again.
void EmpareLaMateria(Fila& fila, const std::string& nivel, const std::string& curso) {
  if (Valor(fila, "DENIVEL") != nivel) fila["DENIVEL"].clear();
  if (Valor(fila, "DECURSO") != curso) fila["DECURSO"].clear();
}

}  // namespace

// Any language other than kValencia gives the Castilian name.
std::string NombreEnIdioma(const Conversion& c, const Elemento& e) {
  return e.Atributo(c.idioma == kValencia ? "nombre_val" : "nombre_cas");
}

// A name of exactly 11 characters is still cut, not turned into initials: "Tecnologias" gives
// "TECNOLOGIA". The result is not checked for repeats, so it cannot serve as a key.
std::string CodLargo(const std::string& nombre) {
  const std::string largo =
      nombre.size() > kNombreCorto ? Izquierda(nombre, 1) + Iniciales(nombre) : Izquierda(nombre, kCodigoAsig);
  return Izquierda(platform::ansiUpper(largo), kCodigoAsig);
}

// Gives one row per distinct ITACA code and leaves the codes and names used in the conversion,
// where CrearTareas needs them. CURSOST must be written already, as level and course come from it.
void CrearAsignaturas(Conversion& c) {
  const TablaLeida cursos = LeeTabla(c, TablaIntercambio::CursosT);
  const auto cursoPorClave = IndicePrimera(cursos.filas, "CLAVE");
  std::vector<Fila> filas;
  std::unordered_map<std::string, std::size_t> filaPorItaca;
  for (const Elemento& contenido : c.doc.Elementos("/centro/contenidos/contenido")) {
    const std::string codigo = contenido.Atributo("codigo");
    const std::string nombre = NombreEnIdioma(c, contenido);
    // Tested before the lists are touched, so a rejected content does not reserve its name against
    // a task.
    if (!CabeClave(c, TablaIntercambio::AsigNomt, kAbrevItaca, codigo, "no se importa el contenido " + nombre)) {
      continue;
    }
    const auto curso = cursoPorClave.find(contenido.Atributo("curso"));
    const std::string nivel = curso == cursoPorClave.end() ? "" : Valor(cursos.filas[curso->second], "NIVEL");
    const std::string decurso = curso == cursoPorClave.end() ? "" : Valor(cursos.filas[curso->second], "CURSO");
    // Noted for repeated contents too, so that each name a subject appears under keeps a task from
    // taking it.
    c.listaNombres.insert(nombre);
    // A repeated code only adjusts the row made earlier. The list and filaPorItaca grow together
    // below, so the list has to start empty for the lookup to succeed.
    if (c.listaCodigosItaca.contains(codigo)) {
      EmpareLaMateria(filas[filaPorItaca.at(codigo)], nivel, decurso);
      continue;
    }
    const std::string cod = CodigoAsignatura(c.listaCodigos, codigo);
    c.listaCodigos.insert(cod);
    c.listaCodigosItaca.insert(codigo);
    // The size before the push is the position the new row will take, so this line must stay ahead
    // of it.
    filaPorItaca.emplace(codigo, filas.size());
    filas.push_back({{"COD", cod},
                     {"CODLARGO", CodLargo(nombre)},
                     {"NOMBRE", nombre},
                     {"ESTAREA", kNo},
                     {"DENIVEL", nivel},
                     {"DECURSO", decurso},
                     {kAbrevItaca, codigo}});
  }
  CreaTabla(c, TablaIntercambio::AsigNomt, filas);
}

// Runs after CrearAsignaturas: it reads that table back, appends the tasks and saves it whole.
void CrearTareas(Conversion& c) {
  TablaLeida asignaturas = LeeTabla(c, TablaIntercambio::AsigNomt);
  for (const Elemento& ocupacion : c.doc.Elementos("/centro/ocupaciones/ocupacion")) {
    const std::string codigo = ocupacion.Atributo("codigo");
    const std::string nombre = NombreEnIdioma(c, ocupacion);
    // An occupation named like a subject or an earlier task gets no row and no notice.
    if (c.listaNombres.contains(nombre)) continue;
    if (!CabeClave(c, TablaIntercambio::AsigNomt, kAbrevItaca, codigo, platform::cp1252("no se importa la ocupación ") + nombre)) {
      continue;
    }
    c.listaNombres.insert(nombre);
    const std::string cod = CodigoTarea(c.listaCodigos, codigo);
    c.listaCodigos.insert(cod);
    asignaturas.Agrega({{"COD", cod},
                        {"CODLARGO", CodLargo(nombre)},
                        {"NOMBRE", nombre},
                        {"CODTAREA", codigo},
                        {"ESTAREA", kSi},
                        {kAbrevItaca, codigo}});
  }
  GuardaTabla(c, TablaIntercambio::AsigNomt, asignaturas);
  // Codes and names have served both steps by now; a later step finds the two lists empty.
  c.listaCodigos.clear();
  c.listaNombres.clear();
}

}  // namespace itaca
