// Group timetables: each horario_grupo entry of the chosen template counts
// one weekly hour for its group, course, content and teacher; the seed rows
// no entry touches go.
#include <algorithm>
#include <unordered_map>

#include "itaca/nucleo/documento.h"
#include "itaca/nucleo/pasos.h"
#include "itaca/nucleo/preguntas.h"

namespace itaca {
namespace {

// A value already in the row wins; only a blank field takes the new one.
void CompletaVacio(Fila& fila, const char* campo, const std::string& valor) {
  if (Valor(fila, campo).empty()) fila[campo] = valor;
}

// The ABREV of the first row whose campo is valor; "" when none.
class Abreviaturas {
 public:
  // Keeps a reference to the table, not a copy, so the table must outlive this object and its rows
  // must stay in place: the index stores row positions.
  Abreviaturas(const TablaLeida& tabla, std::string_view campo)
      : tabla_(tabla), indice_(IndicePrimera(tabla.filas, campo)) {}
  std::string De(const std::string& valor) const {
    const auto it = indice_.find(valor);
    return it == indice_.end() ? std::string() : Valor(tabla_.filas[it->second], "ABREV");
  }

 private:
  const TablaLeida& tabla_;
  std::unordered_map<std::string, std::size_t> indice_;
};

// The state of one count over ASIGT. Members are initialised in the order they are declared, so
// the tables must stay above the indexes built from them. The two Abreviaturas refer to this
// object's own profesores and aulas, so a copy of a Horario would still point into the one it was
// copied from.
struct Horario {
  Conversion& c;
  TablaLeida asignaciones;
  const TablaLeida grupos;
  const TablaLeida profesores;
  const TablaLeida aulas;
  std::unordered_map<std::string, std::size_t> grupoPorAbrev = IndicePrimera(grupos.filas, "ABREV");
  Abreviaturas profesorPorDni{profesores, "DNI"};
  Abreviaturas aulaPorItaca{aulas, kAbrevItaca};
  // The rows of each group, course and content, in table order.
  std::unordered_map<std::string, std::vector<std::size_t>> filasDe;
  // Runs parallel to asignaciones.filas: a row added there needs its entry here, or the final
  // marking would pair flags with the wrong rows.
  std::vector<bool> tocada;

  explicit Horario(Conversion& conversion)
      : c(conversion),
        asignaciones(LeeTabla(c, TablaIntercambio::AsigT)),
        grupos(LeeTabla(c, TablaIntercambio::GruposT)),
        profesores(LeeTabla(c, TablaIntercambio::ProfT)),
        aulas(LeeTabla(c, TablaIntercambio::AulaT)),
        tocada(asignaciones.filas.size(), false) {
    // Positions are stored rather than pointers, because AgregaProfesor adds rows while the count
    // is under way and the vector may move them.
    for (std::size_t i = 0; i < asignaciones.filas.size(); ++i) filasDe[Clave(asignaciones.filas[i])].push_back(i);
  }

  // Cuenta builds its key from grupo, curso and contenido in this same order; a change on one side
  // only would make every lookup miss.
  static std::string Clave(const Fila& f) {
    return ClaveCompuesta({Valor(f, "CLAVE"), Valor(f, "CLAVECURSO"), Valor(f, "ASIG_ITACA")});
  }

  // Adds one entry's hour to the first row of its key, to another row of the same teacher, or to a
  // new row. With entries for teachers A, A, B and B on a seed row without a teacher, the first
  // row ends with A and 2 hours, and a second row holds B with 2.
  void Cuenta(const Elemento& entrada) {
    const std::string clave =
        ClaveCompuesta({entrada.Atributo("grupo"), entrada.Atributo("curso"), entrada.Atributo("contenido")});
    const auto filas = filasDe.find(clave);
    // An entry whose group, course and content match no assignment is passed over without a note.
    if (filas == filasDe.end()) return;
    // A docente or aula that the tables do not know gives "", which leaves the field blank but
    // still counts the hour.
    const std::string profesor = profesorPorDni.De(entrada.Atributo("docente"));
    const std::string aula = aulaPorItaca.De(entrada.Atributo("aula"));
    const std::size_t r = filas->second.front();
    Fila& primera = asignaciones.filas[r];
    // The first entry sets HORAS to 1 instead of adding, so whatever the seed row carried is not
    // mixed into the count. A teacher or room already in the row is kept.
    if (!tocada[r]) {
      tocada[r] = true;
      primera["HORAS"] = "1";
      CompletaVacio(primera, "CPROF", profesor);
      CompletaVacio(primera, "CAULA", aula);
      return;
    }
    if (Valor(primera, "CPROF") == profesor) {
      SumaHora(primera);
      CompletaVacio(primera, "CPROF", profesor);
      CompletaVacio(primera, "CAULA", aula);
      return;
    }
    // The first row has just been ruled out, so this looks for the teacher in the remaining rows
    // of the key, among them those added by AgregaProfesor for earlier entries.
    for (const std::size_t otra : filas->second) {
      Fila& fila = asignaciones.filas[otra];
      if (Valor(fila, "CPROF") != profesor) continue;
      SumaHora(fila);
      CompletaVacio(fila, "CAULA", aula);
      return;
    }
    AgregaProfesor(filas->second, r, profesor, aula);
  }

  // A further teacher of the same group, course and content gets a row of
  // its own.
  void AgregaProfesor(std::vector<std::size_t>& filas, std::size_t r, const std::string& profesor,
                      const std::string& aula) {
    // This reference points into asignaciones.filas, which Agrega may reallocate, so everything
    // needed from the first row has to be read before the append below.
    const Fila& primera = asignaciones.filas[r];
    const auto grupo = grupoPorAbrev.find(Valor(primera, "CGRUP"));
    if (grupo == grupoPorAbrev.end()) return;
    Fila nueva = FilaAsignacion(grupos.filas[grupo->second], Valor(primera, "CASIG"), Valor(primera, "ASIG_ITACA"),
                                Valor(primera, "CTAREA"));
    nueva["CPROF"] = profesor;
    nueva["CAULA"] = aula;
    nueva["HORAS"] = "1";
    nueva["CLAVE"] = Valor(primera, "CLAVE");
    nueva["CLAVECURSO"] = Valor(primera, "CLAVECURSO");
    // The size before the append is the position of the new row. Registering it under the key lets
    // the teacher's next entry find this row instead of creating another.
    filas.push_back(asignaciones.filas.size());
    asignaciones.Agrega(std::move(nueva));
    // Marked at once, since an entry created the row; otherwise AplicarHorariosGrupo would drop it
    // with the untouched seeds.
    tocada.push_back(true);
  }
};

}  // namespace

void AplicarHorariosGrupo(Conversion& c) {
  // Set before the early returns, because AplicarHorariosOcupaciones and QuitarSinClases read it:
  // without group entries, or when the user wants every template, they must not restrict
  // themselves to one.
  c.soloPlantillaElegida = false;
  const std::vector<Elemento> entradas = c.doc.Elementos("/centro/horarios_grupo/horario_grupo");
  if (entradas.empty()) return;
  // Only data of another template makes the choice a question: with the
  // chosen template's alone, its data is what is imported.
  const bool otraPlantilla = std::any_of(entradas.begin(), entradas.end(), [&c](const Elemento& e) {
    return e.Atributo("plantilla") != c.plantillaElegida;
  });
  // The question comes up only when another template has data. Answering yes ends the step here,
  // with ASIGT left as CrearAsignaciones made it.
  if (otraPlantilla && PreguntaTodasLasPlantillas()) return;
  c.soloPlantillaElegida = true;
  Horario horario(c);
  for (const Elemento& entrada : entradas) {
    if (entrada.Atributo("plantilla") == c.plantillaElegida) horario.Cuenta(entrada);
  }
  // Done after all entries are counted, since a later one may still touch a row. The loop covers
  // added rows too, as tocada grew with them.
  for (std::size_t i = 0; i < horario.tocada.size(); ++i) horario.asignaciones.borrada[i] = !horario.tocada[i];
  GuardaTabla(c, TablaIntercambio::AsigT, horario.asignaciones);
}

}  // namespace itaca
