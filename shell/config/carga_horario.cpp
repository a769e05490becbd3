#include "shell/config/carga_horario.h"

#include <algorithm>
#include <iterator>
#include <system_error>
#include <tuple>

#include "engine/modelo.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/config/configuracion.h"

void ConservaEstructura(const std::function<void()>& lee) {
  const auto estructura = std::tuple(gNumDias, gHorasDia, gMaxHorasDia, gMinHorasDia);
  int cortes[kNumCortes];
  std::copy(std::begin(gCortes), std::end(gCortes), cortes);
  lee();
  std::tie(gNumDias, gHorasDia, gMaxHorasDia, gMinHorasDia) = estructura;
  std::copy(std::begin(cortes), std::end(cortes), gCortes);
}

bool CargaHorario(const std::filesystem::path& ruta) {
  LeerConfiguracion(kConfigDefectos);
  std::error_code error;
  const std::filesystem::path absoluta = std::filesystem::absolute(ruta, error);
  if (!LeerDe(error ? ruta : absoluta)) return false;
  ConservaEstructura([] { LeerConfiguracion(kConfigHorario); });
  return true;
}
