// The export of teachers and placed sessions to Quorvestriel, without a
// window: the XML file, its upload to the "html" folder of Quorvestriel's FTP
// server, and the announcement to the web server.
//
// Guarantees: the file is ISO-8859-1 with every text escaped ('&', '<', '>'
// and both quotes as entities, a character outside Latin-1 as a numeric
// reference), so any name reaches Quorvestriel as typed; the identifier
// names a file only when it is letters, digits, '-' and '_'; the course and
// the identifier are percent-encoded in the request's path; the reply is
// read up to kMaxRespuestaQv bytes; the announcement is sent only after the
// upload was confirmed. Every failure is a FalloNube with its own message.
// Expects: the engine model holds the open timetable; texts are CP1252.
// Never: touches a window or the working tables.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/nube/nube.h"

inline constexpr std::size_t kMaxRespuestaQv = 4096;
inline constexpr char kSubclaveQuorvestriel[] = "Quorvestriel";

// A teacher to export, in the teacher table's order.
struct ProfeQv {
  std::string abrev;
  std::string nombre;
};
// A row of the assignment table: teacher, group, subject.
struct AsignacionQv {
  std::string prof;
  std::string grup;
  std::string asig;
};

struct ExportacionQv {
  std::vector<ProfeQv> profes;            // marked, "*" left out by the caller
  std::vector<AsignacionQv> asignaciones;  // the table in its order
  std::string curso;
  std::string claveInicial;  // every exported teacher's first password
  char separadorDecimal = '.';
};

// The whole file: the declaration, one "profe" per teacher with its
// "asigprof" rows (those with a group), one "sesion" per placed session of a
// line with a teacher, in the model's order.
std::string XmlQuorvestriel(const ExportacionQv& datos);

// "/tqo14/qvexporta.php?idcentroqv=<id>&curso=<curso>&borrar=si|no", id and
// course percent-encoded.
std::string RutaAnuncioQv(const std::string& id, const std::string& curso, bool borrar);

// The export file's name: "fiexport" + id + ".xml".
std::string ArchivoExportacionQv(const std::string& id);

// The key and default of each failure's message for this export.
MensajeNube MensajeFalloQuorvestriel(FalloNube fallo);

// Writes the file into carpeta, uploads it and announces it; respuesta is
// the reply, trimmed. FalloNube::Ninguno only after the announcement was
// answered with success. progreso runs while the servers work.
FalloNube EnviaQuorvestriel(const ConfigServidores& config, const std::string& id, const std::string& xml,
                            const std::filesystem::path& carpeta, const std::string& curso, bool borrar,
                            std::string& respuesta, const platform::net::Progress& progreso = {});
