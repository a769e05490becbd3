/*
 * Turns SQLite's result codes into messages the user can act on, each naming the file. Codes with
 * the same remedy share a text. The messages for damage and for missing permission are functions
 * of their own, so that the checks at opening can give them without an exception.
 */
#include "guardias/historial/errores.h"

#include <sqlite3.h>

#include "guardias/historial/textos.h"

namespace guardias {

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

std::string MensajeErrorSqlite(const std::string& ruta, const sql::ErrorSqlite& e) {
  switch (e.Codigo()) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return MensajeDanado(ruta);
    // Another user of the database holds it for now, so the text asks to try again and says
    // nothing of damage.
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
    // Any other code keeps SQLite's own text, from what(), as the second %s, so that the cause
    // isn't lost.
    default:
      return ConArgumentos(TextoGuardias("SHistErrorSqlite", "No se pudo usar el historial de guardias «%s»: %s"),
                           {ruta, e.what()});
  }
}

}  // namespace guardias
