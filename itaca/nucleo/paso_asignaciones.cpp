// Assignments: one ASIGT row per subject and group of its course, 4 hours
// each, before the timetables say what is taught.
#include <optional>
#include <unordered_map>

#include "itaca/nucleo/documento.h"
#include "itaca/nucleo/pasos.h"

namespace itaca {
namespace {

constexpr char kHorasSemilla[] = "4";
constexpr char kSesionesSemilla[] = "1111";
constexpr char kTareaLectiva[] = "*479";
constexpr char kEsTarea[] = "T";

// The subject of a contenido: by its ITACA code, else by its name in the
// chosen language.
std::optional<std::size_t> BuscaPasoAsignaciones(const std::unordered_map<std::string, std::size_t>& indice, const std::string& clave) {
  const auto it = indice.find(clave);
  if (it == indice.end()) return std::nullopt;
  return it->second;
}

std::string CodigoDeContenido(const Conversion& c, const TablaLeida& asignaturas, const Elemento& contenido,
                              const std::unordered_map<std::string, std::size_t>& porItaca,
                              const std::unordered_map<std::string, std::size_t>& porNombre) {
  std::optional<std::size_t> fila = BuscaPasoAsignaciones(porItaca, contenido.Atributo("codigo"));
  if (!fila && c.idioma == kCastellano) fila = BuscaPasoAsignaciones(porNombre, contenido.Atributo("nombre_cas"));
  if (!fila && c.idioma == kValencia) fila = BuscaPasoAsignaciones(porNombre, contenido.Atributo("nombre_val"));
  return fila ? Valor(asignaturas.filas[*fila], "COD") : std::string();
}

// The teaching activity of the class rows: only when the file brought it
// as a task of its own. An activity no subject name holds makes every line
// that names it wrong for the main program, which then places nothing.
std::string TareaLectiva(const TablaLeida& asignaturas) {
  for (const Fila& f : asignaturas.filas) {
    if (Valor(f, "COD") == kTareaLectiva && Valor(f, "ESTAREA") == kEsTarea) return kTareaLectiva;
  }
  return {};
}

}  // namespace

Fila FilaAsignacion(const Fila& grupo, const std::string& asignatura, const std::string& contenido,
                    const std::string& tarea) {
  return {{"CASIG", asignatura},
          {"CGRUP", Valor(grupo, "ABREV")},
          {"TURNO", Valor(grupo, "TURNO")},
          {"NIVEL", Valor(grupo, "NIVEL")},
          {"CURSO", Valor(grupo, "CURSO")},
          {"GRUPO", Valor(grupo, "GRUPO")},
          {"HORAS", kHorasSemilla},
          {"SESIONES", kSesionesSemilla},
          {"CLAVE", Valor(grupo, "CLAVE")},
          {"CLAVECURSO", Valor(grupo, "CLAVECURSO")},
          {"CTAREA", tarea},
          {"ASIG_ITACA", contenido}};
}

void CrearAsignaciones(Conversion& c) {
  const TablaLeida asignaturas = LeeTabla(c, TablaIntercambio::AsigNomt);
  const auto porItaca = IndicePrimera(asignaturas.filas, kAbrevItaca);
  const auto porNombre = IndicePrimera(asignaturas.filas, "NOMBRE");
  const std::string tarea = TareaLectiva(asignaturas);
  const TablaLeida grupos = LeeTabla(c, TablaIntercambio::GruposT);
  std::unordered_map<std::string, std::vector<std::size_t>> gruposDeCurso;
  for (std::size_t i = 0; i < grupos.filas.size(); ++i) {
    gruposDeCurso[Valor(grupos.filas[i], "CLAVECURSO")].push_back(i);
  }
  std::vector<Fila> filas;
  for (const Elemento& contenido : c.doc.Elementos("/centro/contenidos/contenido")) {
    const std::string codigo = contenido.Atributo("codigo");
    // The subject step has named a code that does not fit.
    if (codigo.size() > Ancho(TablaIntercambio::AsigT, "ASIG_ITACA")) continue;
    const std::string asignatura = CodigoDeContenido(c, asignaturas, contenido, porItaca, porNombre);
    const auto delCurso = gruposDeCurso.find(contenido.Atributo("curso"));
    if (asignatura.empty() || delCurso == gruposDeCurso.end()) continue;
    for (const std::size_t g : delCurso->second) {
      filas.push_back(FilaAsignacion(grupos.filas[g], asignatura, codigo, tarea));
    }
  }
  CreaTabla(c, TablaIntercambio::AsigT, filas);
}

}  // namespace itaca
