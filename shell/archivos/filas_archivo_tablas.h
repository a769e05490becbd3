// The rows a timetable file brings into the working tables.
//
// Reading a timetable file yields the department names of its teachers and
// the lines of its free texts; they become rows of TablaDepart and
// TablaTextosCelda, each text once. A table that cannot be opened or written
// is reported to the user and left as it was; reading the file goes on.
#pragma once

#include <span>
#include <string>

#include "shell/archivos/archivo_horario.h"

class TDataMod;

class FilasArchivoEnTablas : public DestinoFilasArchivo {
 public:
  explicit FilasArchivoEnTablas(TDataMod& datos) : datos_(datos) {}

  void Departamentos(std::span<const std::string> departamentos) override;
  void TextosCelda(std::span<const std::string> textos) override;

 private:
  TDataMod& datos_;
};
