// What the tests of the older files share: the data-file fixture and a
// light fingerprint of the model for the loops that read many files.
#pragma once

#include <string>

#include "soporte_archivo.h"
#include "platform/text/literal_cp1252.h"

namespace prueba_archivo {

inline constexpr const char* kDanado = platform::cp1252("Archivo dañado o incompleto.");
inline constexpr const char* kNoCabe = "Este archivo no cabe en la memoria.";
inline constexpr const char* kIncompatible = "Archivo incompatible.";

// The model as it would be written, the open file's name, the last tag and
// the flags: what a refused file must leave, cheap enough to take at every
// step of a loop.
struct Huella {
  std::string archivo, actual, etiqueta;
  int banderas = 0;

  static Huella Toma() {
    return {ComponeArchivoHorario(), gArchivoActual, gEtiquetaArchivo,
            gHorarioCargado | gHaySolucion << 1 | gSolucionModificada << 2 | gDatosModificados << 3 |
                gSesionesAlDia << 4};
  }
  bool operator==(const Huella&) const = default;
};

class AntiguaTest : public ArchivoTest {
 protected:
  // What an accepted file left is a whole model: the current version writes
  // it and reads it back the same.
  void SeReescribeIgual(const std::string& traza) {
    const std::string escrito = ComponeArchivoHorario();
    ASSERT_EQ(LeeBytes(escrito, "reescrito.dat"), 1) << traza;
    ASSERT_EQ(Diferencia(ComponeArchivoHorario(), escrito), "") << traza;
  }

  // Reads the file and checks that it goes back to the same model through
  // the current version.
  void LeeYReescribe(const std::string& bytes) {
    ASSERT_EQ(LeeBytes(bytes, "viejo.dat"), 1) << (Mensajes().empty() ? "" : Mensajes()[0]);
    EXPECT_TRUE(ui_.messages().empty());
    const std::string actual = ComponeArchivoHorario();
    ASSERT_EQ(LeeBytes(actual, "actual.dat"), 1);
    EXPECT_EQ(Diferencia(ComponeArchivoHorario(), actual), "");
  }
};

}  // namespace prueba_archivo
