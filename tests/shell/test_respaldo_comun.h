// What the snapshot, autosave and about-box tests share: the main window in
// a temporary program folder with a small school written by the real writer
// into its data folder and open as the current timetable.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/escritura_horario.h"
#include "shell/archivos/estado_archivo.h"
#include "test_ventana_comun.h"

inline std::string Contenido(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void Escribe(const std::filesystem::path& ruta, const std::string& bytes) {
  std::ofstream f(ruta, std::ios::binary);
  f << bytes;
}

class EscuelaAbiertaTest : public VentanaTest {
 protected:
  EscuelaAbiertaTest() : datos_(carpeta_ / "datos"), abierto_(datos_ / "escuela.dat") {
    std::filesystem::create_directory(datos_);
    FijaGanchos(GanchosCompletos(llamadas_));
    Ventana();
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    EXPECT_EQ(SalvarArchivoHorario(abierto_.c_str()), 1);
    EXPECT_EQ(Leer(abierto_.c_str()), 1);
    Ventana().ActualizarTitulo();
    ui_.clear();
  }

  // The model as the writer would store it.
  static std::string Modelo() { return ComponeArchivoHorario(); }
  // Changes the model so that it no longer equals what was written.
  static void CambiaModelo() { gNomAsig[0].NOMBRE[0] = gNomAsig[0].NOMBRE[0] == 'Z' ? 'Y' : 'Z'; }

  std::filesystem::path datos_;
  std::filesystem::path abierto_;
};
