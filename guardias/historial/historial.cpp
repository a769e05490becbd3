/*
 * Carries out the store's operations on a single connection, which Abre obtains already checked.
 * Days, counts and settings are validated before the file is touched; the work then runs inside
 * Protegido, which turns an ErrorSqlite into a Resultado. Results are gathered in locals and
 * handed to the caller last, so a failed read leaves the caller's data as it was. LeeDia and
 * GuardaDia are tied by the revision: the one read must come back with the save.
 */
#include "guardias/historial/historial.h"

#include <filesystem>
#include <functional>

#include "guardias/historial/apertura.h"
#include "guardias/historial/curso.h"
#include "guardias/historial/errores.h"
#include "guardias/historial/filas_dia.h"
#include "guardias/historial/sqlite.h"
#include "guardias/historial/textos.h"
#include "guardias/historial/validacion.h"

namespace guardias {

namespace {

using sql::Conexion;
using sql::ErrorSqlite;
using sql::Sentencia;
using sql::Transaccion;

constexpr const char* kExtensionHistorial = ".guardias.sqlite";

// Runs trabajo, turning a failure of SQLite into its message.
Resultado Protegido(const std::string& ruta, const std::function<Resultado()>& trabajo) {
  // By the time the handler runs, a Transaccion opened in trabajo has been destroyed and rolled
  // back. The message is still right because the exception holds its own copy of SQLite's text.
  try {
    return trabajo();
  } catch (const ErrorSqlite& e) {
    return {MensajeErrorSqlite(ruta, e)};
  }
}

}  // namespace

// Only the last extension is replaced: curso.v2.dat gives curso.v2.guardias.sqlite. A name without
// an extension just gains this one.
std::string HistorialGuardias::RutaJuntoAlHorario(const std::string& rutaHorario) {
  return std::filesystem::path(rutaHorario).replace_extension(kExtensionHistorial).string();
}

HistorialGuardias::HistorialGuardias(std::string ruta, std::unique_ptr<sql::Conexion> conexion)
    : ruta_(std::move(ruta)), conexion_(std::move(conexion)) {}

// Defined here because unique_ptr needs the complete Conexion to delete it, and the header only
// declares that class.
HistorialGuardias::~HistorialGuardias() = default;

// historial stays null both when the checks refuse the file and when SQLite throws. mensaje is
// always overwritten, with an empty text on success.
std::unique_ptr<HistorialGuardias> HistorialGuardias::Abre(const std::string& ruta, std::string& mensaje) {
  std::unique_ptr<HistorialGuardias> historial;
  const Resultado r = Protegido(ruta, [&]() -> Resultado {
    std::string problema;
    std::unique_ptr<Conexion> conexion = AbreHistorialComprobado(ruta, problema);
    if (conexion == nullptr) return {problema};
    // The constructor is private, so make_unique could not call it.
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
    // Holds the revision and the rows to one snapshot. Without it, a save from another window
    // between two queries could mix two states of the day.
    Transaccion lectura(*conexion_, Transaccion::Tipo::Lectura);
    leido.revision = RevisionDe(*conexion_, fecha);
    LeeFilasDia(*conexion_, leido);
    lectura.Confirma();
    dia = std::move(leido);
    return {};
  });
}

// The save succeeds only if the stored revision is still the one dia carries. If two windows read
// revision 3, the first save stores 4; the second still carries 3, finds 4 and is refused.
Resultado HistorialGuardias::GuardaDia(DiaGuardias& dia, const std::vector<ProfesorHorario>& profesores) {
  if (std::string p = ProblemaDia(dia, profesores); !p.empty()) return {p};
  return Protegido(ruta_, [&]() -> Resultado {
    // The write lock is taken before the revision is read, so no other connection can save between
    // the comparison and the write.
    Transaccion escritura(*conexion_);
    const std::int64_t guardada = RevisionDe(*conexion_, dia.fecha);
    // Returning here leaves the transaction unconfirmed, and its destructor rolls it back; nothing
    // has been written yet.
    if (guardada != dia.revision)
      return {ConArgumentos(TextoGuardias("SHistRevisionMovida",
                                          "Otra ventana ha cambiado las guardias del %s después de abrirlas; "
                                          "vuelva a cargar el día."),
                            {FechaLegible(dia.fecha)})};
    EscribeFilasDia(*conexion_, dia, profesores, guardada + 1);
    escritura.Confirma();
    // Set only after the commit, so a failed save keeps the old revision and can be tried again.
    // After a good one, the same dia can be saved again without reloading.
    dia.revision = guardada + 1;
    return {};
  });
}

Resultado HistorialGuardias::FechasConDatos(std::vector<std::string>& fechas) {
  return Protegido(ruta_, [&]() -> Resultado {
    // UNION lists a date once even if it has both kinds of row, and ISO dates sort as text in
    // calendar order. A day saved empty keeps its revision in dias but is not listed.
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
  const VentanasCurso v = VentanasDe(curso, fecha);
  return Protegido(ruta_, [&]() -> Resultado {
    // A comparison is 1 or 0 in SQLite, so its sum counts the covers in the term; the CASE adds up
    // only their durations. A teacher with one cover of 2 in the term and others of 2 and 1
    // elsewhere in the year gets 1, 2, 3 and 5. With none in the term the second sum is null,
    // which Entero reads as 0.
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
    // Reading the teachers and renaming them share one write transaction, so the renames are not
    // decided on a list another window has since changed.
    Transaccion escritura(*conexion_);
    std::vector<ProfesorHorario> guardados;
    Sentencia lee(*conexion_, "SELECT id_horario, abrev FROM profesores WHERE id_horario IS NOT NULL ORDER BY id");
    while (lee.Paso()) guardados.push_back({static_cast<int>(lee.Entero(0)), lee.Texto(1)});
    const std::vector<Renombre> renombres = RenombresProfesores(guardados, horario);
    // Only abrev changes. Absences and covers point to the row's id, so they follow the teacher
    // without being touched.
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

// Goes through the batch form, so a single setting gets the same check and transaction.
Resultado HistorialGuardias::GuardaAjuste(std::string_view clave, std::string_view valor) {
  return GuardaAjustes({{std::string(clave), std::string(valor)}});
}

Resultado HistorialGuardias::GuardaAjustes(const std::map<std::string, std::string>& ajustes) {
  // All settings are checked before the transaction starts, so one bad entry refuses the whole
  // batch.
  for (const auto& [clave, valor] : ajustes)
    if (std::string p = ProblemaAjuste(clave, valor); !p.empty()) return {p};
  return Protegido(ruta_, [&]() -> Resultado {
    Transaccion escritura(*conexion_);
    Sentencia s(*conexion_,
                "INSERT INTO ajustes(clave, valor) VALUES (?1, ?2) "
                "ON CONFLICT(clave) DO UPDATE SET valor = excluded.valor");
    for (const auto& [clave, valor] : ajustes) {
      s.Enlaza(1, clave).Enlaza(2, valor).Ejecuta();
      // Leaves the statement ready for the next pass, since binding is refused until it is reset.
      s.Reinicia();
    }
    escritura.Confirma();
    return {};
  });
}

}  // namespace guardias
