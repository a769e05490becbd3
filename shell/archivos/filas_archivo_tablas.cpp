/*
 * Adds to the department and cell-text tables the texts that a timetable file brought in. Both
 * methods run their work through EnTabla, which opens the table if it was closed, closes it again
 * afterwards and turns a database error into a message; the work looks each text up and appends it
 * if it is not found.
 */
#include "shell/archivos/filas_archivo_tablas.h"

#include "database/avisos.h"
#include "database/datamod.h"
#include "platform/dbase/dbase.h"

namespace {

using platform::dbase::Table;

constexpr const char* kSinDepartamento = "-";

// Opens the table for the time of one call when its owner had it closed.
class Abierta {
 public:
  explicit Abierta(Table& tabla) : tabla_(tabla), yaAbierta_(tabla.active()) {
    if (!yaAbierta_) tabla_.open();
  }
  ~Abierta() {
    if (!yaAbierta_) tabla_.close();
  }
  Abierta(const Abierta&) = delete;
  Abierta& operator=(const Abierta&) = delete;

 private:
  Table& tabla_;
  bool yaAbierta_;
};

void Anade(Table& tabla, const char* campo, const std::string& texto) {
  tabla.append();
  tabla.field(campo).setString(texto);
  tabla.post();
}

// Appends each text that the table's active index does not hold yet.
void AnadeLosQueFaltan(Table& tabla, const char* campo, std::span<const std::string> textos) {
  for (const std::string& texto : textos)
    if (!tabla.findKey(texto)) Anade(tabla, campo, texto);
}

template <typename F>
void EnTabla(Table& tabla, F trabajo) {
  // The guard lives inside the try block, so a table it opened is closed before the handler shows
  // the message.
  try {
    const Abierta abierta(tabla);
    trabajo();
  } catch (const platform::dbase::Error& error) {
    database::AvisaError(error.what());
  }
}

}  // namespace

void FilasArchivoEnTablas::Departamentos(std::span<const std::string> departamentos) {
  Table& tabla = datos_.TablaDepart;
  EnTabla(tabla, [&] {
    AnadeLosQueFaltan(tabla, "DEP", departamentos);
    // With no rows in the table and none from the file, a single "-" row is added.
    if (tabla.isEmpty()) Anade(tabla, "DEP", kSinDepartamento);
  });
}

void FilasArchivoEnTablas::TextosCelda(std::span<const std::string> textos) {
  Table& tabla = datos_.TablaTextosCelda;
  EnTabla(tabla, [&] { AnadeLosQueFaltan(tabla, "TEXTO", textos); });
}
