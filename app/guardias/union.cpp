#include "app/guardias/union.h"

#include "app/guardias/franjas.h"

namespace cobertura {

namespace {

constexpr DiaDelAnio kInicioCurso{9, 1};
constexpr DiaDelAnio kFinCurso{8, 31};

// The year that day falls in, within the course that starts in September of
// `anioInicio`.
int AnioEnCurso(const DiaDelAnio& d, int anioInicio) {
  return d.mes >= kInicioCurso.mes ? anioInicio : anioInicio + 1;
}

std::string Iso(const DiaDelAnio& d, int anioInicio) {
  return TextoFecha({AnioEnCurso(d, anioInicio), d.mes, d.dia});
}

struct Propias {
  int coberturas = 0;
  int medias = 0;
};

std::map<std::string, Propias> CoberturasDe(const guardias::DiaGuardias& dia) {
  std::map<std::string, Propias> propias;
  for (const guardias::Cobertura& c : dia.coberturas) {
    if (c.cubridor.empty()) continue;
    Propias& p = propias[c.cubridor];
    ++p.coberturas;
    p.medias += c.duracion;
  }
  return propias;
}

guardias::Ausencia AusenciaAGuardar(const ::Ausencia& a, int paso) {
  guardias::Ausencia g;
  g.profesor = a.profe;
  g.diaEntero = a.periodos.empty();
  g.franjas = FranjasDePeriodos(a.periodos, paso);
  g.motivo = a.motivo;
  return g;
}

guardias::Cobertura CoberturaAGuardar(const SesionSinCubrir& s, int paso) {
  guardias::Cobertura c;
  c.franja = FranjaDePeriodo(s.periodo, paso);
  c.linea = s.linea;
  c.segmento = s.segmento;
  c.grupo = s.grupo;
  c.asignatura = s.asignatura;
  c.ausente = s.ausente;
  c.duracion = MediasDePeriodos(1, paso);
  if (s.candidatos.empty()) return c;
  c.eleccion = guardias::Eleccion::Propuesta;
  c.cubridor = s.candidatos.front().profe;
  return c;
}

}  // namespace

guardias::CursoEscolar CursoDe(const Fecha& fecha, const AjustesGuardias& ajustes) {
  const int inicio = fecha.mes >= kInicioCurso.mes ? fecha.anio : fecha.anio - 1;
  guardias::CursoEscolar curso;
  curso.iniciosTrimestre = {Iso(kInicioCurso, inicio), Iso(ajustes.inicioSegundo, inicio),
                            Iso(ajustes.inicioTercero, inicio)};
  curso.fin = Iso(kFinCurso, inicio);
  return curso;
}

std::map<std::string, HistorialProfe> HistorialPrevio(const std::vector<guardias::RecuentoProfesor>& recuento,
                                                      const guardias::DiaGuardias& guardado, int paso) {
  const std::map<std::string, Propias> propias = CoberturasDe(guardado);
  std::map<std::string, HistorialProfe> historial;
  for (const guardias::RecuentoProfesor& r : recuento) {
    const auto it = propias.find(r.profesor);
    const Propias suyas = it == propias.end() ? Propias{} : it->second;
    const int medias = r.duracionTrimestre - suyas.medias;
    HistorialProfe h;
    h.trimestre = static_cast<double>(medias) / paso;
    h.curso = r.coberturasCurso - suyas.coberturas;
    if (h.trimestre != 0 || h.curso != 0) historial[r.profesor] = h;
  }
  return historial;
}

guardias::DiaGuardias DiaAGuardar(const ::DiaGuardias& calculado, const EntradaDia& entrada, int paso,
                                  std::int64_t revision) {
  guardias::DiaGuardias dia;
  dia.fecha = entrada.fecha;
  dia.revision = revision;
  for (const ::Ausencia& a : entrada.ausencias) {
    dia.ausencias.push_back(AusenciaAGuardar(a, paso));
    for (const auto& [grupo, texto] : a.tareas) dia.tareas.push_back({a.profe, grupo, texto});
  }
  for (const SesionSinCubrir& s : calculado.sesiones) dia.coberturas.push_back(CoberturaAGuardar(s, paso));
  return dia;
}

}  // namespace cobertura
