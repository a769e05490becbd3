#include "guardias/historial/historial.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "guardias/historial/esquema.h"
#include "guardias/historial/sqlite.h"
#include "guardias/historial/textos.h"
#include "guardias/historial/validacion.h"

namespace guardias {

namespace {

namespace fs = std::filesystem;
using sql::Conexion;
using sql::ErrorSqlite;
using sql::Sentencia;
using sql::Transaccion;

constexpr std::string_view kCabeceraSqlite{"SQLite format 3\0", 16};
constexpr const char* kExtensionHistorial = ".guardias.sqlite";

// The choice as the file writes it, one row per Eleccion.
constexpr std::array<std::pair<Eleccion, std::string_view>, 3> kElecciones = {{
    {Eleccion::Propuesta, "propuesta"},
    {Eleccion::AMano, "a_mano"},
    {Eleccion::SinCubrir, "sin_cubrir"},
}};

std::string_view TextoEleccion(Eleccion e) {
  for (const auto& [eleccion, texto] : kElecciones)
    if (eleccion == e) return texto;
  return kElecciones.back().second;
}

Eleccion EleccionDeTexto(std::string_view t) {
  for (const auto& [eleccion, texto] : kElecciones)
    if (texto == t) return eleccion;
  return Eleccion::SinCubrir;
}

std::string MensajeDanado(const std::string& ruta) {
  return ConArgumentos(TextoGuardias("SHistDanado",
                                     "El historial de guardias «%s» está dañado y no se puede usar; no se ha "
                                     "modificado. Recupere una copia de seguridad."),
                       {ruta});
}

std::string MensajeSinPermiso(const std::string& ruta) {
  return ConArgumentos(TextoGuardias("SHistSinPermiso",
                                     "No se puede abrir ni escribir el historial de guardias «%s»: compruebe que "
                                     "la carpeta existe y que tiene permiso de escritura en ella y en el archivo."),
                       {ruta});
}

// The message of a failure SQLite reported while working on ruta.
std::string MensajeErrorSqlite(const std::string& ruta, const ErrorSqlite& e) {
  switch (e.Codigo()) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return MensajeDanado(ruta);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return ConArgumentos(TextoGuardias("SHistOcupado",
                                         "Otra ventana está guardando en el historial de guardias «%s»; "
                                         "inténtelo de nuevo dentro de un momento."),
                           {ruta});
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
      return MensajeSinPermiso(ruta);
    default:
      return ConArgumentos(TextoGuardias("SHistErrorSqlite", "No se pudo usar el historial de guardias «%s»: %s"),
                           {ruta, e.what()});
  }
}

// Runs trabajo, turning a failure of SQLite into its message.
Resultado Protegido(const std::string& ruta, const std::function<Resultado()>& trabajo) {
  try {
    return trabajo();
  } catch (const ErrorSqlite& e) {
    return {MensajeErrorSqlite(ruta, e)};
  }
}

void Configura(Conexion& c) {
  sqlite3_busy_timeout(c.Manejador(), kEsperaOcupadoMs);
  c.Ejecuta("PRAGMA foreign_keys = ON");
}

bool EmpiezaComoSqlite(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::string cabecera(kCabeceraSqlite.size(), '\0');
  f.read(cabecera.data(), static_cast<std::streamsize>(cabecera.size()));
  return f.gcount() == static_cast<std::streamsize>(cabecera.size()) && cabecera == kCabeceraSqlite;
}

// The checks an existing file passes before anything is written to it;
// the first problem's message, or nothing. Only reads.
std::string ProblemaArchivoExistente(const std::string& ruta, Conexion& c) {
  try {
    if (c.Texto("PRAGMA quick_check") != "ok") return MensajeDanado(ruta);
  } catch (const ErrorSqlite& e) {
    return MensajeErrorSqlite(ruta, e);
  }
  const std::int64_t version = c.Entero("PRAGMA user_version");
  if (version > VersionEsquemaActual())
    return ConArgumentos(TextoGuardias("SHistVersionNueva",
                                       "El historial de guardias «%s» es de una versión más nueva del programa "
                                       "(esquema %s; este programa conoce hasta el %s). Actualice el programa "
                                       "para abrirlo; el archivo no se ha modificado."),
                         {ruta, std::to_string(version), std::to_string(VersionEsquemaActual())});
  if (version == 0 && c.Entero("SELECT count(*) FROM sqlite_schema") > 0)
    return ConArgumentos(TextoGuardias("SHistAjeno",
                                       "El archivo «%s» es una base de datos de otro programa, no un historial de "
                                       "guardias; no se ha modificado."),
                         {ruta});
  return {};
}

std::string DiaAnterior(std::string_view fecha) {
  return FechaIso(*DiaDeFechaIso(fecha) - std::chrono::days(1));
}

// First and last day (inclusive) of the term of curso that holds fecha, and
// of the whole year; empty when the calendar is not valid or misses fecha.
struct Ventanas {
  std::string desdeTrimestre, hastaTrimestre, desdeCurso, hastaCurso;
};

std::string ProblemaCurso(const CursoEscolar& curso, std::string_view fecha) {
  const std::string mal = TextoGuardias("SHistCursoMal",
                                        "El calendario del curso no es válido: hacen falta los inicios de los "
                                        "trimestres en orden y el último día del curso, después de ellos.");
  if (curso.iniciosTrimestre.empty() || !ProblemaFecha(curso.fin).empty()) return mal;
  std::string_view previo;
  for (const std::string& inicio : curso.iniciosTrimestre) {
    if (!ProblemaFecha(inicio).empty() || inicio <= previo) return mal;
    previo = inicio;
  }
  if (curso.fin < previo) return mal;
  if (std::string p = ProblemaFecha(fecha); !p.empty()) return p;
  if (fecha < curso.iniciosTrimestre.front() || fecha > curso.fin)
    return ConArgumentos(TextoGuardias("SHistFechaFueraCurso", "El %s no es un día del curso (del %s al %s)."),
                         {FechaLegible(fecha), FechaLegible(curso.iniciosTrimestre.front()), FechaLegible(curso.fin)});
  return {};
}

Ventanas VentanasDe(const CursoEscolar& curso, std::string_view fecha) {
  const auto& inicios = curso.iniciosTrimestre;
  const auto siguiente = std::upper_bound(inicios.begin(), inicios.end(), fecha);
  Ventanas v{*(siguiente - 1), siguiente == inicios.end() ? curso.fin : DiaAnterior(*siguiente), inicios.front(),
             curso.fin};
  return v;
}

std::int64_t RevisionDe(Conexion& c, std::string_view fecha) {
  Sentencia s(c, "SELECT revision FROM dias WHERE fecha = ?1");
  s.Enlaza(1, fecha);
  return s.Paso() ? s.Entero(0) : 0;
}

void LeeAusencias(Conexion& c, DiaGuardias& dia) {
  Sentencia s(c,
              "SELECT a.id, p.abrev, a.dia_entero, a.motivo FROM ausencias a JOIN profesores p ON p.id = a.profesor "
              "WHERE a.fecha = ?1 ORDER BY a.id");
  Sentencia franjas(c, "SELECT franja FROM ausencia_franjas WHERE ausencia = ?1 ORDER BY franja");
  s.Enlaza(1, dia.fecha);
  while (s.Paso()) {
    Ausencia a{s.Texto(1), s.Entero(2) != 0, {}, s.Texto(3)};
    franjas.Reinicia();
    franjas.Enlaza(1, s.Entero(0));
    while (franjas.Paso()) a.franjas.push_back(static_cast<int>(franjas.Entero(0)));
    dia.ausencias.push_back(std::move(a));
  }
}

void LeeTareas(Conexion& c, DiaGuardias& dia) {
  Sentencia s(c,
              "SELECT p.abrev, t.grupo, t.texto FROM tareas t JOIN ausencias a ON a.id = t.ausencia "
              "JOIN profesores p ON p.id = a.profesor WHERE a.fecha = ?1 ORDER BY t.rowid");
  s.Enlaza(1, dia.fecha);
  while (s.Paso()) dia.tareas.push_back({s.Texto(0), s.Texto(1), s.Texto(2)});
}

void LeeCoberturas(Conexion& c, DiaGuardias& dia) {
  Sentencia s(c,
              "SELECT c.franja, c.linea, c.segmento, c.grupo, c.asignatura, pa.abrev, c.duracion, c.eleccion, "
              "pc.abrev FROM coberturas c JOIN profesores pa ON pa.id = c.ausente "
              "LEFT JOIN profesores pc ON pc.id = c.cubridor WHERE c.fecha = ?1 ORDER BY c.id");
  s.Enlaza(1, dia.fecha);
  while (s.Paso())
    dia.coberturas.push_back({static_cast<int>(s.Entero(0)), static_cast<int>(s.Entero(1)),
                              static_cast<int>(s.Entero(2)), s.Texto(3), s.Texto(4), s.Texto(5),
                              static_cast<int>(s.Entero(6)), EleccionDeTexto(s.Texto(7)), s.Texto(8)});
}

// The teachers' rows of the store, each written or updated with its
// timetable ID, by abbreviation.
class FilasProfesores {
 public:
  FilasProfesores(Conexion& c, const std::vector<ProfesorHorario>& profesores)
      : inserta_(c,
                 "INSERT INTO profesores(abrev, id_horario) VALUES (?1, ?2) "
                 "ON CONFLICT(abrev) DO UPDATE SET id_horario = excluded.id_horario RETURNING id") {
    for (const ProfesorHorario& p : profesores) idsHorario_.emplace(p.abrev, p.id);
  }

  std::int64_t Fila(const std::string& abrev) {
    if (const auto f = filas_.find(abrev); f != filas_.end()) return f->second;
    inserta_.Reinicia();
    inserta_.Enlaza(1, abrev).Enlaza(2, static_cast<std::int64_t>(idsHorario_.at(abrev)));
    inserta_.Paso();
    const std::int64_t fila = inserta_.Entero(0);
    inserta_.Ejecuta();
    return filas_[abrev] = fila;
  }

 private:
  Sentencia inserta_;
  std::map<std::string, int> idsHorario_;
  std::map<std::string, std::int64_t> filas_;
};

void BorraDia(Conexion& c, const std::string& fecha) {
  for (const char* borra : {"DELETE FROM coberturas WHERE fecha = ?1", "DELETE FROM ausencias WHERE fecha = ?1"}) {
    Sentencia s(c, borra);
    s.Enlaza(1, fecha);
    s.Ejecuta();
  }
}

// Writes the absences and the work left; the row of each absent teacher's
// absence, by abbreviation.
std::map<std::string, std::int64_t> EscribeAusencias(Conexion& c, const DiaGuardias& dia, FilasProfesores& filas) {
  Sentencia ausencia(c,
                     "INSERT INTO ausencias(fecha, profesor, dia_entero, motivo) VALUES (?1, ?2, ?3, ?4) "
                     "RETURNING id");
  Sentencia franja(c, "INSERT INTO ausencia_franjas(ausencia, franja) VALUES (?1, ?2)");
  std::map<std::string, std::int64_t> ids;
  for (const Ausencia& a : dia.ausencias) {
    ausencia.Reinicia();
    ausencia.Enlaza(1, dia.fecha).Enlaza(2, filas.Fila(a.profesor)).Enlaza(3, a.diaEntero ? 1 : 0).Enlaza(4, a.motivo);
    ausencia.Paso();
    const std::int64_t id = ids[a.profesor] = ausencia.Entero(0);
    ausencia.Ejecuta();
    if (a.diaEntero) continue;
    for (int f : std::set<int>(a.franjas.begin(), a.franjas.end())) {
      franja.Reinicia();
      franja.Enlaza(1, id).Enlaza(2, f).Ejecuta();
    }
  }
  Sentencia tarea(c, "INSERT INTO tareas(ausencia, grupo, texto) VALUES (?1, ?2, ?3)");
  for (const Tarea& t : dia.tareas) {
    tarea.Reinicia();
    tarea.Enlaza(1, ids.at(t.profesor)).Enlaza(2, t.grupo).Enlaza(3, t.texto).Ejecuta();
  }
  return ids;
}

void EscribeCoberturas(Conexion& c, const DiaGuardias& dia, FilasProfesores& filas) {
  Sentencia s(c,
              "INSERT INTO coberturas(fecha, franja, linea, segmento, grupo, asignatura, ausente, duracion, "
              "eleccion, cubridor) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
  for (const Cobertura& cob : dia.coberturas) {
    s.Reinicia();
    s.Enlaza(1, dia.fecha).Enlaza(2, cob.franja).Enlaza(3, cob.linea).Enlaza(4, cob.segmento);
    s.Enlaza(5, cob.grupo).Enlaza(6, cob.asignatura).Enlaza(7, filas.Fila(cob.ausente)).Enlaza(8, cob.duracion);
    s.Enlaza(9, TextoEleccion(cob.eleccion));
    if (cob.eleccion == Eleccion::SinCubrir)
      s.EnlazaNulo(10);
    else
      s.Enlaza(10, filas.Fila(cob.cubridor));
    s.Ejecuta();
  }
}

void FijaRevision(Conexion& c, const std::string& fecha, std::int64_t revision) {
  Sentencia s(c,
              "INSERT INTO dias(fecha, revision) VALUES (?1, ?2) "
              "ON CONFLICT(fecha) DO UPDATE SET revision = excluded.revision");
  s.Enlaza(1, fecha).Enlaza(2, revision).Ejecuta();
}

}  // namespace

std::string HistorialGuardias::RutaJuntoAlHorario(const std::string& rutaHorario) {
  return fs::path(rutaHorario).replace_extension(kExtensionHistorial).string();
}

HistorialGuardias::HistorialGuardias(std::string ruta, std::unique_ptr<sql::Conexion> conexion)
    : ruta_(std::move(ruta)), conexion_(std::move(conexion)) {}

HistorialGuardias::~HistorialGuardias() = default;

std::unique_ptr<HistorialGuardias> HistorialGuardias::Abre(const std::string& ruta, std::string& mensaje) {
  std::unique_ptr<HistorialGuardias> historial;
  const Resultado r = Protegido(ruta, [&]() -> Resultado {
    std::error_code ec;
    const bool existe = fs::exists(ruta, ec) && fs::file_size(ruta, ec) > 0;
    if (existe && !EmpiezaComoSqlite(ruta))
      return {ConArgumentos(TextoGuardias("SHistNoSqlite",
                                          "El archivo «%s» no es un historial de guardias: no es una base de datos "
                                          "SQLite. No se ha modificado."),
                            {ruta})};
    auto conexion =
        std::make_unique<Conexion>(ruta, existe ? Conexion::Modo::SoloExistente : Conexion::Modo::CreaSiFalta);
    // SQLite opens a file it may not write read-only, without a word.
    if (sqlite3_db_readonly(conexion->Manejador(), "main") == 1) return {MensajeSinPermiso(ruta)};
    Configura(*conexion);
    if (existe)
      if (std::string p = ProblemaArchivoExistente(ruta, *conexion); !p.empty()) return {p};
    if (conexion->Texto("PRAGMA journal_mode = WAL") != "wal") throw ErrorSqlite(SQLITE_ERROR, "journal_mode");
    AplicaMigraciones(*conexion, VersionEsquemaActual());
    historial.reset(new HistorialGuardias(ruta, std::move(conexion)));
    return {};
  });
  mensaje = r.error;
  return historial;
}

Resultado HistorialGuardias::LeeDia(std::string_view fecha, DiaGuardias& dia) {
  if (std::string p = ProblemaFecha(fecha); !p.empty()) return {p};
  return Protegido(ruta_, [&]() -> Resultado {
    DiaGuardias leido{std::string(fecha), {}, {}, {}, 0};
    Transaccion lectura(*conexion_, Transaccion::Tipo::Lectura);
    leido.revision = RevisionDe(*conexion_, fecha);
    LeeAusencias(*conexion_, leido);
    LeeTareas(*conexion_, leido);
    LeeCoberturas(*conexion_, leido);
    lectura.Confirma();
    dia = std::move(leido);
    return {};
  });
}

Resultado HistorialGuardias::GuardaDia(DiaGuardias& dia, const std::vector<ProfesorHorario>& profesores) {
  if (std::string p = ProblemaDia(dia, profesores); !p.empty()) return {p};
  return Protegido(ruta_, [&]() -> Resultado {
    Transaccion escritura(*conexion_);
    const std::int64_t guardada = RevisionDe(*conexion_, dia.fecha);
    if (guardada != dia.revision)
      return {ConArgumentos(TextoGuardias("SHistRevisionMovida",
                                          "Otra ventana ha cambiado las guardias del %s después de abrirlas; "
                                          "vuelva a cargar el día."),
                            {FechaLegible(dia.fecha)})};
    BorraDia(*conexion_, dia.fecha);
    FilasProfesores filas(*conexion_, profesores);
    EscribeAusencias(*conexion_, dia, filas);
    EscribeCoberturas(*conexion_, dia, filas);
    FijaRevision(*conexion_, dia.fecha, guardada + 1);
    escritura.Confirma();
    dia.revision = guardada + 1;
    return {};
  });
}

Resultado HistorialGuardias::FechasConDatos(std::vector<std::string>& fechas) {
  return Protegido(ruta_, [&]() -> Resultado {
    Sentencia s(*conexion_, "SELECT fecha FROM ausencias UNION SELECT fecha FROM coberturas ORDER BY 1");
    std::vector<std::string> leidas;
    while (s.Paso()) leidas.push_back(s.Texto(0));
    fechas = std::move(leidas);
    return {};
  });
}

Resultado HistorialGuardias::Recuento(const CursoEscolar& curso, std::string_view fecha,
                                      std::vector<RecuentoProfesor>& recuento) {
  if (std::string p = ProblemaCurso(curso, fecha); !p.empty()) return {p};
  const Ventanas v = VentanasDe(curso, fecha);
  return Protegido(ruta_, [&]() -> Resultado {
    Sentencia s(*conexion_,
                "SELECT p.abrev, "
                "  sum(c.fecha BETWEEN ?1 AND ?2), sum(CASE WHEN c.fecha BETWEEN ?1 AND ?2 THEN c.duracion END), "
                "  count(*), sum(c.duracion) "
                "FROM coberturas c JOIN profesores p ON p.id = c.cubridor "
                "WHERE c.fecha BETWEEN ?3 AND ?4 AND c.cubridor IS NOT NULL "
                "GROUP BY p.abrev ORDER BY p.abrev");
    s.Enlaza(1, v.desdeTrimestre).Enlaza(2, v.hastaTrimestre).Enlaza(3, v.desdeCurso).Enlaza(4, v.hastaCurso);
    std::vector<RecuentoProfesor> filas;
    while (s.Paso())
      filas.push_back({s.Texto(0), static_cast<int>(s.Entero(1)), static_cast<int>(s.Entero(2)),
                       static_cast<int>(s.Entero(3)), static_cast<int>(s.Entero(4))});
    recuento = std::move(filas);
    return {};
  });
}

Resultado HistorialGuardias::SigueRenombres(const std::vector<ProfesorHorario>& horario,
                                            std::vector<Renombre>& hechos) {
  return Protegido(ruta_, [&]() -> Resultado {
    Transaccion escritura(*conexion_);
    std::vector<ProfesorHorario> guardados;
    Sentencia lee(*conexion_, "SELECT id_horario, abrev FROM profesores WHERE id_horario IS NOT NULL ORDER BY id");
    while (lee.Paso()) guardados.push_back({static_cast<int>(lee.Entero(0)), lee.Texto(1)});
    const std::vector<Renombre> renombres = RenombresProfesores(guardados, horario);
    Sentencia renombra(*conexion_, "UPDATE profesores SET abrev = ?1 WHERE abrev = ?2");
    for (const Renombre& r : renombres) {
      renombra.Reinicia();
      renombra.Enlaza(1, r.ahora).Enlaza(2, r.antes).Ejecuta();
    }
    escritura.Confirma();
    hechos = renombres;
    return {};
  });
}

Resultado HistorialGuardias::LeeAjustes(std::map<std::string, std::string>& ajustes) {
  return Protegido(ruta_, [&]() -> Resultado {
    Sentencia s(*conexion_, "SELECT clave, valor FROM ajustes");
    std::map<std::string, std::string> leidos;
    while (s.Paso()) leidos.emplace(s.Texto(0), s.Texto(1));
    ajustes = std::move(leidos);
    return {};
  });
}

Resultado HistorialGuardias::GuardaAjuste(std::string_view clave, std::string_view valor) {
  if (std::string p = ProblemaAjuste(clave, valor); !p.empty()) return {p};
  return Protegido(ruta_, [&]() -> Resultado {
    Sentencia s(*conexion_,
                "INSERT INTO ajustes(clave, valor) VALUES (?1, ?2) "
                "ON CONFLICT(clave) DO UPDATE SET valor = excluded.valor");
    s.Enlaza(1, clave).Enlaza(2, valor).Ejecuta();
    return {};
  });
}

}  // namespace guardias
