// Task timetables: each horario_ocupacion entry counts one weekly hour of
// its task for its teacher.
#include <map>
#include <optional>
#include <unordered_map>

#include "itaca/nucleo/documento.h"
#include "itaca/nucleo/pasos.h"
#include "platform/text/literal_cp1252.h"

namespace itaca {
namespace {

constexpr char kSiPasoHorariosOcupaciones[] = "T";

struct Tarea {
  std::string codigo;  // ASIGNOMT COD
  std::string itaca;   // its ABREV_ITACA: the key its ASIGT rows carry
};

// Resolves an ocupacion code to a task row, using indexes built once so that each timetable entry
// costs only lookups. The stored values are positions in asignaturas_, which does not change after
// construction.
class Tareas {
 public:
  explicit Tareas(Conversion& c) : asignaturas_(LeeTabla(c, TablaIntercambio::AsigNomt)) {
    porItaca_ = IndicePrimera(asignaturas_.filas, kAbrevItaca);
    // Rows that are not tasks all give the empty key. De turns away empty names before it searches
    // here, so a lookup by name cannot land on one of them.
    porNombre_ = IndicePrimeraPor(asignaturas_.filas, [](const Fila& f) {
      return Valor(f, "ESTAREA") == kSiPasoHorariosOcupaciones ? Valor(f, "NOMBRE") : std::string();
    });
    for (const Elemento& o : c.doc.Elementos("/centro/ocupaciones/ocupacion")) {
      // emplace keeps the first name when a code appears twice.
      nombres_.emplace(o.Atributo("codigo"), NombreEnIdioma(c, o));
    }
  }

  // The task an ocupacion's entries count on: its own, or, when its name
  // was taken by an earlier task, that task.
  std::optional<Tarea> De(const std::string& ocupacion) const {
    // The code is tried first and the name only when it fails. If ocupaciones 1 and 2 share a name
    // and only 1 got a row, a search for 2 misses by code, takes its name and ends on the row of
    // 1.
    auto fila = porItaca_.find(ocupacion);
    if (fila == porItaca_.end()) {
      const auto nombre = nombres_.find(ocupacion);
      if (nombre == nombres_.end() || nombre->second.empty()) return std::nullopt;
      fila = porNombre_.find(nombre->second);
      if (fila == porNombre_.end()) return std::nullopt;
    }
    const Fila& f = asignaturas_.filas[fila->second];
    // Returns the row's own ABREV_ITACA, not the code asked for, so the hours of both ocupaciones
    // meet under one key in ASIGT.
    return Tarea{Valor(f, "COD"), Valor(f, kAbrevItaca)};
  }

 private:
  TablaLeida asignaturas_;
  std::unordered_map<std::string, std::size_t> porItaca_;
  std::unordered_map<std::string, std::size_t> porNombre_;
  std::unordered_map<std::string, std::string> nombres_;
};

// Gives one note for each unknown ocupacion with its total, in order of code because the map is
// sorted, instead of one for each entry.
void AvisaOmitidas(Conversion& c, const std::map<std::string, int>& omitidas) {
  for (const auto& [ocupacion, cuantas] : omitidas) {
    c.avisos.push_back(platform::cp1252("La ocupación \"") + ocupacion + "\" no es ninguna tarea: se omiten " + std::to_string(cuantas) +
                       " horas de su horario.");
  }
}

}  // namespace

void AplicarHorariosOcupaciones(Conversion& c) {
  const std::vector<Elemento> entradas = c.doc.Elementos("/centro/horarios_ocupaciones/horario_ocupacion");
  if (entradas.empty()) return;
  const Tareas tareas(c);
  const TablaLeida profesores = LeeTabla(c, TablaIntercambio::ProfT);
  const auto porDni = IndicePrimera(profesores.filas, "DNI");
  TablaLeida asignaciones = LeeTabla(c, TablaIntercambio::AsigT);
  // Finds the row of a teacher and task. It is built from the rows already in ASIGT, so an hour
  // can also join a row that existed before this step.
  auto porProfesorYTarea = IndicePrimeraPor(asignaciones.filas, [](const Fila& f) {
    return ClaveCompuesta({Valor(f, "CPROF"), Valor(f, "ASIG_ITACA")});
  });
  std::map<std::string, int> omitidas;
  for (const Elemento& entrada : entradas) {
    // soloPlantillaElegida is settled by AplicarHorariosGrupo, which therefore has to run first.
    if (c.soloPlantillaElegida && entrada.Atributo("plantilla") != c.plantillaElegida) continue;
    const std::string ocupacion = entrada.Atributo("ocupacion");
    const std::optional<Tarea> tarea = tareas.De(ocupacion);
    if (!tarea) {
      // The map creates a missing count as 0, so the first omission gives 1.
      ++omitidas[ocupacion];
      continue;
    }
    const auto dni = porDni.find(entrada.Atributo("docente"));
    // An unknown docente does not lose the hour: it goes to a row with a blank teacher, one for
    // each task.
    const std::string profesor = dni == porDni.end() ? std::string() : Valor(profesores.filas[dni->second], "ABREV");
    // Looks up and registers in one go. If the key is new and the table has 40 rows, it is tied to
    // position 40, which is where the row appended just below lands; nothing may be appended in
    // between.
    const auto [fila, nueva] =
        porProfesorYTarea.emplace(ClaveCompuesta({profesor, tarea->itaca}), asignaciones.filas.size());
    if (nueva) {
      asignaciones.Agrega({{"CASIG", tarea->codigo},
                           {"CPROF", profesor},
                           {"HORAS", "1"},
                           {"SESIONES", "1"},
                           {"CTAREA", tarea->codigo},
                           {"ASIG_ITACA", tarea->itaca}});
      continue;
    }
    Fila& f = asignaciones.filas[fila->second];
    SumaHora(f);
    // The text grows by one "1" for each hour: a row created here reads "111" after three entries.
    // DerivarSesiones later rewrites it from HORAS.
    f["SESIONES"] += "1";
  }
  AvisaOmitidas(c, omitidas);
  GuardaTabla(c, TablaIntercambio::AsigT, asignaciones);
}

}  // namespace itaca
