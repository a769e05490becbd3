/*
 * Builds the three written forms of a day as strings: plain lines, JSON and a web page. TextoDia
 * joins one LineaSesion per session, JsonDia nests objects made with ObjetoJson and ListaJson, and
 * HojaDia puts the list of absences before the table of sessions. Lines and JSON name the first
 * candidate of the proposal, while the sheet asks CubreSesion, which looks first at the covers to
 * be saved. Absences and sessions are matched with their hours and covers by position, so those
 * lists must keep the same order.
 */
#include "app/guardias/salida.h"

#include <cstdio>

#include "guardias/historial/validacion.h"
#include "publishing/datos/web.h"

namespace cobertura {

namespace {

constexpr const char* kSeparador = "  ";
constexpr const char* kVacio = "—";
constexpr const char* kSinCubrir = "sin cubrir";

std::string OVacio(const std::string& texto) { return texto.empty() ? kVacio : texto; }

// The first candidate is the proposed one, so the order of the list matters here.
std::string Cubridor(const SesionSinCubrir& s) {
  return s.candidatos.empty() ? kSinCubrir : s.candidatos.front().profe;
}

// A JSON object written field by field.
class ObjetoJson {
 public:
  // valorJson goes in as it is and must already be valid JSON; plain text has to go through Texto.
  // The empty buffer marks the first field, which opens the brace, and later ones get a comma.
  ObjetoJson& Campo(std::string_view nombre, const std::string& valorJson) {
    texto_ += (texto_.empty() ? "{" : ",") + CadenaJson(nombre) + ":" + valorJson;
    return *this;
  }
  ObjetoJson& Texto(std::string_view nombre, const std::string& valor) { return Campo(nombre, CadenaJson(valor)); }
  ObjetoJson& Numero(std::string_view nombre, long long valor) { return Campo(nombre, std::to_string(valor)); }
  ObjetoJson& Logico(std::string_view nombre, bool valor) { return Campo(nombre, valor ? "true" : "false"); }
  // Closes a copy, so the object itself stays open. With no field it gives "{}", as for the tasks
  // of an absence that leaves no work.
  std::string Fin() const { return texto_.empty() ? "{}" : texto_ + "}"; }

 private:
  std::string texto_;
};

// escribe must return the JSON of one element and never an empty string, because the comma depends
// on something having been written before. An empty list gives "[]".
template <class T, class F>
std::string ListaJson(const std::vector<T>& lista, F escribe) {
  std::string elementos;
  for (const T& x : lista) elementos += (elementos.empty() ? "" : ",") + escribe(x);
  return '[' + elementos + ']';
}

// No periods means the whole day; dia_entero says so outright, so that a reader need not interpret
// an empty list.
std::string AusenciaJson(const Ausencia& a) {
  ObjetoJson tareas;
  for (const auto& [grupo, texto] : a.tareas) tareas.Texto(grupo, texto);
  return ObjetoJson()
      .Texto("profesor", a.profe)
      .Logico("dia_entero", a.periodos.empty())
      .Campo("periodos", ListaJson(a.periodos, [](int p) { return std::to_string(p); }))
      .Texto("motivo", a.motivo)
      .Campo("tareas", tareas.Fin())
      .Fin();
}

std::string CandidatoJson(const Candidato& c) {
  return ObjetoJson().Texto("profesor", c.profe).Logico("de_guardia", c.deGuardia).Texto("motivo", c.motivo).Fin();
}

// An uncovered session has cubre as null and not as the words "sin cubrir", so a program can tell
// it from an abbreviation.
std::string SesionJson(const SesionSinCubrir& s) {
  return ObjetoJson()
      .Numero("periodo", s.periodo)
      .Numero("periodos", s.periodos)
      .Texto("hora", s.hora)
      .Texto("clave", s.clave)
      .Numero("linea", s.linea)
      .Numero("segmento", s.segmento)
      .Texto("grupo", s.grupo)
      .Texto("asignatura", s.asignatura)
      .Texto("aula", s.aula)
      .Texto("ausente", s.ausente)
      .Texto("tarea", s.tareas)
      .Campo("cubre", s.candidatos.empty() ? "null" : CadenaJson(s.candidatos.front().profe))
      .Texto("motivo", s.motivo)
      .Campo("candidatos", ListaJson(s.candidatos, CandidatoJson))
      .Fin();
}

// Escapes its text, so callers pass it raw; escaping it beforehand would show the entities on the
// page.
std::string Celda(const std::string& texto) { return "<td>" + EscapaHtml(texto) + "</td>"; }

// The cells follow the order of kColumnasHoja; a column added or moved there must change here as
// well. The cover comes as an argument because it may be the planner's choice and not the first
// candidate.
std::string FilaHoja(const SesionSinCubrir& s, const std::string& cubre) {
  return "<tr><th scope=\"row\">" + EscapaHtml(s.hora) + "</th>" + Celda(s.grupo) +
         Celda(s.asignatura) + Celda(s.aula) + Celda(s.ausente) + Celda(cubre) + Celda(s.tareas) + "</tr>\n";
}

constexpr const char* kColumnasHoja[] = {"Hora", "Grupo", "Asignatura", "Aula", "Ausente", "Cubre",
                                         "Trabajo que deja"};

// Placed inside the page, so the sheet is one file that can be moved or sent alone.
constexpr const char* kEstiloHoja =
    "body{font-family:sans-serif;margin:1.5em}table{border-collapse:collapse}"
    "th,td{border:1px solid #888;padding:.3em .6em;text-align:left;vertical-align:top}"
    "caption{font-weight:bold;text-align:left;margin-bottom:.4em}";

std::string AusenciasHoja(const PeticionDia& peticion, const DiaResuelto& dia) {
  std::string elementos;
  for (std::size_t i = 0; i < peticion.ausencias.size(); ++i) {
    const Ausencia& a = peticion.ausencias[i];
    elementos += "<li>" + EscapaHtml(a.profe) + ": " + EscapaHtml(DescribeAusencia(dia, a, i)) + "</li>\n";
  }
  return "<h2>Ausencias</h2>\n<ul>\n" + elementos + "</ul>\n";
}

std::string TablaHoja(const DiaResuelto& dia) {
  std::string cabecera, filas;
  for (const char* columna : kColumnasHoja) cabecera += "<th scope=\"col\">" + EscapaHtml(columna) + "</th>";
  const auto& sesiones = dia.propuesta.sesiones;
  for (std::size_t i = 0; i < sesiones.size(); ++i) filas += FilaHoja(sesiones[i], CubreSesion(dia, i));
  return "<table>\n<caption>Clases sin su profesor y quién las cubre</caption>\n<thead><tr>" + cabecera +
         "</tr></thead>\n<tbody>\n" + filas + "</tbody>\n</table>\n";
}

}  // namespace

// An empty group, subject or room shows as a dash, so the fields keep their places in the line.
// The reason is left out altogether when there is none.
std::string LineaSesion(const SesionSinCubrir& s) {
  std::string linea = s.hora;
  for (const std::string& campo : {s.grupo, s.asignatura, s.aula}) linea += kSeparador + OVacio(campo);
  linea += std::string(kSeparador) + "ausente " + s.ausente + kSeparador + "→" + kSeparador + Cubridor(s);
  if (!s.motivo.empty()) linea += std::string(kSeparador) + "(" + s.motivo + ")";
  return linea;
}

std::string TextoDia(const DiaResuelto& dia) {
  std::string texto;
  for (const SesionSinCubrir& s : dia.propuesta.sesiones) texto += LineaSesion(s) + "\n";
  return texto;
}

std::string CadenaJson(std::string_view texto) {
  std::string json(1, '"');
  for (const char c : texto) {
    switch (c) {
      case '"': json += "\\\""; break;
      case '\\': json += "\\\\"; break;
      case '\n': json += "\\n"; break;
      case '\r': json += "\\r"; break;
      case '\t': json += "\\t"; break;
      default:
        // The cast matters where char is signed: the bytes of "ñ" would be negative there, pass as
        // less than 0x20 and be escaped wrongly. With it, UTF-8 bytes go through unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          json += escape;
        } else {
          json += c;
        }
    }
  }
  return json + "\"";
}

// The whole object is one line, because CadenaJson escapes the line breaks inside texts; the only
// real one is at the end.
std::string JsonDia(const PeticionDia& peticion, const DiaResuelto& dia) {
  return ObjetoJson()
             .Texto("fecha", peticion.fecha)
             .Numero("trimestre", dia.propuesta.trimestre)
             .Logico("guardado", dia.guardado)
             .Numero("revision", dia.aGuardar.revision)
             .Campo("ausencias", ListaJson(peticion.ausencias, AusenciaJson))
             .Campo("sesiones", ListaJson(dia.propuesta.sesiones, SesionJson))
             .Fin() +
         "\n";
}

namespace {

std::string ListaPeriodos(const std::vector<int>& periodos) {
  std::string texto;
  for (const int p : periodos) texto += (texto.empty() ? "" : ", ") + Ordinal(p);
  return texto;
}

}  // namespace

std::string DescribeAusencia(const DiaResuelto& dia, const Ausencia& a, std::size_t indice) {
  const auto& horas = dia.propuesta.horasAusencias;
  std::string texto = a.periodos.empty()        ? "todo el día"
                      : indice < horas.size()   ? horas[indice]
                                                : ListaPeriodos(a.periodos);
  if (!a.motivo.empty()) texto += " (" + a.motivo + ")";
  return texto;
}

// A cover to be saved wins, even an empty one: that means the session stays uncovered although the
// proposal may have candidates. Beyond the covers it falls back to the proposal, where at() throws
// if indice is no session of the day.
std::string CubreSesion(const DiaResuelto& dia, std::size_t indice) {
  const auto& coberturas = dia.aGuardar.coberturas;
  if (indice < coberturas.size()) return coberturas[indice].cubridor.empty() ? kSinCubrir : coberturas[indice].cubridor;
  return Cubridor(dia.propuesta.sesiones.at(indice));
}

// Expects the date as yyyy-mm-dd; one with slashes would be read as folders when the name is
// joined to a path.
std::string NombreHoja(const std::string& fecha) { return "guardias-" + fecha + ".html"; }

// The title is escaped in both places where it appears, while the style is a constant of this file
// and goes in as it is.
std::string HojaDia(const PeticionDia& peticion, const DiaResuelto& dia) {
  const std::string titulo = "Guardias del " + guardias::FechaLegible(peticion.fecha);
  return "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + EscapaHtml(titulo) +
         "</title>\n<style>" + kEstiloHoja + "</style>\n</head>\n<body>\n<h1>" + EscapaHtml(titulo) + "</h1>\n" +
         AusenciasHoja(peticion, dia) + TablaHoja(dia) + "</body>\n</html>\n";
}

}  // namespace cobertura
