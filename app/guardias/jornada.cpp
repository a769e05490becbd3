/*
 * Carries a day's cover from request to stored record. Abre loads the settings, the week and the
 * teachers that the other calls share. Propone and Acepta both go through Resuelve, which checks
 * the request, reads the history and calculates the proposal; Acepta then applies the choices and
 * calls Guarda. historial_ stays null while there is no history file, so each reader tests it and
 * goes on with empty data, and Guarda opens it when a day is first accepted.
 */
#include "app/guardias/jornada.h"

#include <filesystem>
#include <system_error>

#include "app/guardias/tabla_curso.h"
#include "app/guardias/union.h"
#include "engine/modelo.h"
#include "guardias/historial/validacion.h"
#include "guardias/propuestas/textos.h"
#include "publishing/datos/publicacion.h"
#include "shell/config/configuracion.h"

namespace cobertura {

namespace {

// The timetable's teachers with their record IDs, which the history keeps to
// follow a renamed one: those the publishing reading gives, the very list
// the week's teachers come from, so both halves name the same people.
std::vector<guardias::ProfesorHorario> ProfesoresDelHorario() {
  OpcionesPublicacion opciones;
  opciones.horasConocidas = false;
  const Publicacion p = RecogePublicacion(opciones);
  std::vector<guardias::ProfesorHorario> profesores;
  // The ID comes from the model and the abbreviation from the published entity; e.indice links the
  // two.
  for (const EntidadPublicada& e : p.De(TipoPublicado::Profe)) profesores.push_back({gProfes[e.indice].ID, e.abrev});
  return profesores;
}

bool Existe(const std::string& ruta) {
  std::error_code ec;
  return std::filesystem::exists(ruta, ec);
}

DiaResuelto Fracaso(Fallo fallo, std::string error) {
  DiaResuelto r;
  r.fallo = fallo;
  r.error = std::move(error);
  return r;
}

}  // namespace

JornadaGuardias::JornadaGuardias(std::string ruta) : ruta_(std::move(ruta)) {}
JornadaGuardias::~JornadaGuardias() = default;

std::unique_ptr<JornadaGuardias> JornadaGuardias::Abre(const std::string& rutaHistorial, std::string& error) {
  std::unique_ptr<JornadaGuardias> j(new JornadaGuardias(rutaHistorial));
  // A missing file is no error: the session goes on with the default settings and no history. One
  // that exists but cannot be opened or read refuses the session.
  if (Existe(rutaHistorial)) {
    j->historial_ = guardias::HistorialGuardias::Abre(rutaHistorial, error);
    if (!j->historial_) return nullptr;
    std::map<std::string, std::string> textos;
    if (const guardias::Resultado r = j->historial_->LeeAjustes(textos); !r.Ok()) {
      error = r.error;
      return nullptr;
    }
    LecturaAjustes lectura = AjustesDeTexto(textos);
    j->ajustes_ = lectura.ajustes;
    // Settings that could not be understood become warnings and do not stop the opening.
    j->avisos_ = std::move(lectura.errores);
  }
  // Must follow the settings, since the week is read according to them.
  j->semana_ = LeeSemanaGuardias(j->ajustes_, !TablaHorasPorDefecto());
  if (j->semana_.sesiones.empty()) {
    error = TextoGuardias("SCobSinColocar",
                          "El horario no tiene ninguna sesión colocada: genérelo antes de proponer guardias.");
    return nullptr;
  }
  j->profesores_ = ProfesoresDelHorario();
  j->paso_ = ::Paso();
  return j;
}

DiaResuelto JornadaGuardias::Propone(const PeticionDia& peticion) { return Resuelve(peticion); }

DiaResuelto JornadaGuardias::Acepta(const PeticionDia& peticion) {
  DiaResuelto r = Resuelve(peticion);
  if (r.fallo != Fallo::Ninguno) return r;
  // Choices that cannot be applied end here, before Guarda, so nothing of the day is stored.
  if (std::string error = AplicaElecciones(r.propuesta, peticion.elecciones, r.aGuardar); !error.empty())
    return Fracaso(Fallo::Entrada, error);
  // The revision the caller started from, as LeeGuardado gave it, takes the place of the one
  // Resuelve has just read. Without one, the latter stays.
  if (peticion.revision) r.aGuardar.revision = *peticion.revision;
  Guarda(r);
  return r;
}

bool JornadaGuardias::LeeGuardado(const std::string& fecha, PeticionDia& peticion, std::string& error) {
  // The assignment also clears any older text in error when the date is good.
  if (error = guardias::ProblemaFecha(fecha); !error.empty()) return false;
  guardias::DiaGuardias guardado;
  if (historial_) {
    if (const guardias::Resultado res = historial_->LeeDia(fecha, guardado); !res.Ok()) {
      error = res.error;
      return false;
    }
  }
  // Reached without a history too: guardado is then an empty day. On the failures above peticion
  // is left as it was.
  peticion = {fecha, AusenciasGuardadas(guardado, paso_), EleccionesGuardadas(guardado, paso_), guardado.revision};
  return true;
}

// Everything the proposals and the history would refuse, before anything is
// read from the history or written to it.
std::string JornadaGuardias::Comprueba(const EntradaDia& entrada) const {
  // A trial calculation without history, since Resuelve fills entrada.historial only after this
  // check. Its result serves only to find errors, which is why the revision passed below is a
  // plain 0.
  const ::DiaGuardias prueba = CalculaDiaGuardias(semana_, entrada, ajustes_);
  if (!prueba.error.empty()) return prueba.error;
  if (std::string p = guardias::ProblemaFecha(entrada.fecha); !p.empty()) return p;
  return guardias::ProblemaDia(DiaAGuardar(prueba, entrada, paso_, 0), profesores_);
}

DiaResuelto JornadaGuardias::Resuelve(const PeticionDia& peticion) {
  EntradaDia entrada{peticion.fecha, peticion.ausencias, {}};
  if (std::string error = Comprueba(entrada); !error.empty()) return Fracaso(Fallo::Entrada, error);
  DiaResuelto r;
  guardias::DiaGuardias guardado;
  std::vector<guardias::RecuentoProfesor> recuento;
  if (historial_) {
    // Each step runs only if the one before succeeded, and res keeps the first error. Renames are
    // followed before the counts are read, so that these can be matched with the timetable's
    // current names. LeeFecha is dereferenced untested because Comprueba has already accepted the
    // date.
    guardias::Resultado res = historial_->SigueRenombres(profesores_, r.renombres);
    if (res.Ok()) res = historial_->LeeDia(entrada.fecha, guardado);
    if (res.Ok()) res = historial_->Recuento(CursoDe(*LeeFecha(entrada.fecha), ajustes_), entrada.fecha, recuento);
    if (!res.Ok()) return Fracaso(Fallo::Entrada, res.error);
  }
  entrada.historial = HistorialPrevio(recuento, guardado, paso_);
  // The real calculation, now with the earlier covers in entrada; the trial one did not have them.
  r.propuesta = CalculaDiaGuardias(semana_, entrada, ajustes_);
  r.aGuardar = DiaAGuardar(r.propuesta, entrada, paso_, guardado.revision);
  return r;
}

// Returns an empty string on success; on an error tabla is not touched. With no history the count
// is empty and the table is still calculated from the week.
std::string JornadaGuardias::LeeTablaCurso(const std::string& fecha, TablaCurso& tabla) {
  if (std::string p = guardias::ProblemaFecha(fecha); !p.empty()) return p;
  const guardias::CursoEscolar curso = CursoDe(*LeeFecha(fecha), ajustes_);
  if (std::string p = guardias::ProblemaCurso(curso, fecha); !p.empty()) return p;
  std::vector<guardias::RecuentoProfesor> recuento;
  if (historial_) {
    std::vector<guardias::Renombre> renombres;
    guardias::Resultado res = historial_->SigueRenombres(profesores_, renombres);
    // The count covers the course cut at fecha, while the table below gets the whole course.
    if (res.Ok()) res = historial_->Recuento(CursoHastaFecha(curso, fecha), fecha, recuento);
    if (!res.Ok()) return res.error;
  }
  tabla = CalculaTablaCurso(semana_, recuento, curso, fecha, paso_);
  return {};
}

// Reports failure inside r, which keeps its proposal, so the caller can still show it. guardado
// becomes true only after GuardaDia has succeeded.
void JornadaGuardias::Guarda(DiaResuelto& r) {
  if (!historial_) {
    std::string error;
    historial_ = guardias::HistorialGuardias::Abre(ruta_, error);
    if (!historial_) {
      r.fallo = Fallo::Escritura;
      r.error = error;
      return;
    }
  }
  if (const guardias::Resultado res = historial_->GuardaDia(r.aGuardar, profesores_); !res.Ok()) {
    r.fallo = Fallo::Escritura;
    r.error = res.error;
    return;
  }
  r.guardado = true;
}

}  // namespace cobertura
