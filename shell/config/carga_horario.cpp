/*
 * Loads a timetable in layers: default settings, the data file, the texts and formats of a new
 * timetable, then the settings file. The structure globals are copied before the last two layers
 * and put back after them. The command entry first checks that the file exists, and turns a
 * failure into a sentence.
 */
#include "shell/config/carga_horario.h"

#include <algorithm>
#include <iterator>
#include <system_error>
#include <tuple>

#include "engine/modelo.h"
#include "platform/files/files.h"
#include "platform/text/cp1252.h"
#include "platform/text/literal_cp1252.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/config/configuracion.h"

void ConservaEstructura(const std::function<void()>& lee) {
  const auto estructura = std::tuple(gNumDias, gHorasDia, gMaxHorasDia, gMinHorasDia);
  int cortes[kNumCortes];
  std::copy(std::begin(gCortes), std::end(gCortes), cortes);
  lee();
  // With 5 days in the data file and 6 in the settings file, gNumDias returns to 5 here, though
  // lee has built the day blocks for 6.
  std::tie(gNumDias, gHorasDia, gMaxHorasDia, gMinHorasDia) = estructura;
  std::copy(std::begin(cortes), std::end(cortes), gCortes);
}

void LeeConfiguracionDelLeido(const std::function<void()>& lee) {
  ConservaEstructura([&lee] {
    ConfiguracionDeHorarioNuevo();
    lee();
  });
}

bool CargaHorario(const std::filesystem::path& ruta) {
  LeerConfiguracion(kConfigDefectos);
  std::error_code error;
  const std::filesystem::path absoluta = std::filesystem::absolute(ruta, error);
  if (!LeerDe(error ? ruta : absoluta)) return false;
  // The settings path derives from the open file's path, so this must follow the read.
  LeeConfiguracionDelLeido([] { LeerConfiguracion(kConfigHorario); });
  return true;
}

namespace {

// A command speaks UTF-8; the literals of this unit are CP1252.
std::string Utf8(const char* cp1252) { return platform::cp1252ToUtf8(cp1252); }

}  // namespace

std::string CargaEntradaDeComando(const std::filesystem::path& ruta, UiComando& ui) {
  const std::string nombre = Utf8(platform::cp1252("«")) + ruta.string() + Utf8(platform::cp1252("»"));
  if (!platform::findNoCase(ruta)) return "no existe el archivo " + nombre + ".";
  if (CargaHorario(ruta)) {
    ui.Suelta();
    return "";
  }
  const std::string frase = nombre + " no es un archivo de horario que se pueda leer.";
  const std::string motivo = ui.TomaMotivo();
  return motivo.empty() ? frase : frase + " " + motivo;
}
