#include "shell/config/respaldo.h"

#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/textoclave.h"
#include "platform/files/files.h"
#include "platform/ui/uihooks.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/config/configuracion.h"

namespace {

constexpr double kSegundosPorMinuto = 60;
constexpr char kExtensionRespaldo[] = ".DAT";
constexpr std::size_t kMaxNombreRespaldo = kLongNombreRespaldo - 1;
constexpr char kCaracteresProhibidos[] = {'/', '\0'};

// The file a path names, its case resolved as the writer would.
std::filesystem::path Resuelta(std::string_view ruta) {
  return platform::resolveNoCase(platform::pathFromCp1252(ruta));
}

// The copy would overwrite the open timetable (a copy's name opened as a
// timetable).
bool EsArchivoAbierto(const std::string& copia) {
  const std::string_view abierto(gArchivoActual, strnlen(gArchivoActual, sizeof gArchivoActual));
  if (abierto.empty()) return false;
  const std::filesystem::path a = Resuelta(copia), b = Resuelta(abierto);
  std::error_code errorA, errorB;
  if (std::filesystem::equivalent(a, b, errorA)) return true;
  const std::filesystem::path canonicaA = std::filesystem::weakly_canonical(a, errorA);
  const std::filesystem::path canonicaB = std::filesystem::weakly_canonical(b, errorB);
  return !errorA && !errorB && canonicaA == canonicaB;
}

void AvisaOmitido(const std::string& copia) {
  TextoClave("SRespaldoOmitido", "Copia de seguridad no escrita: su archivo es el horario abierto", gMensaje);
  std::string texto = gMensaje;
  texto += ": ";
  texto += copia;
  platform::ui().setStatusText(texto);
}

}  // namespace

TRelojRespaldo::TRelojRespaldo(EntornoRespaldo entorno)
    : entorno_(std::move(entorno)), ultimoTic_(entorno_.ahora()), ultimoRespaldo_(ultimoTic_) {}

bool TRelojRespaldo::Vencido(std::int64_t ahora) const {
  return static_cast<double>(ahora - ultimoRespaldo_) > gIntervaloRespaldo * kSegundosPorMinuto;
}

void TRelojRespaldo::Comprobar() {
  const std::int64_t ahora = entorno_.ahora();
  if (ahora == ultimoTic_) return;
  ultimoTic_ = ahora;
  if (!gHorarioCargado || !Vencido(ahora)) return;
  const bool generando = entorno_.generando && entorno_.generando();
  // Inside a nested loop the model may be half-way through a command: the
  // copy waits for the program to be idle, except that the generation
  // dialog consumes the interval without a copy.
  if (!generando && entorno_.ocupado && entorno_.ocupado()) return;
  ultimoRespaldo_ = ahora;
  if (!generando) EscribeRespaldo();
}

std::int64_t AhoraSistema() { return static_cast<std::int64_t>(std::time(nullptr)); }

std::string RutaRespaldo() {
  std::error_code error;
  std::string ruta = platform::cp1252FromPath(std::filesystem::current_path(error));
  if (ruta.empty() || ruta.back() != '/') ruta += '/';
  ruta += std::string_view(gNombreRespaldo, strnlen(gNombreRespaldo, sizeof gNombreRespaldo));
  return ruta + kExtensionRespaldo;
}

bool NombreRespaldoValido(std::string_view nombre) {
  return !nombre.empty() && nombre.size() <= kMaxNombreRespaldo &&
         nombre.find_first_of(std::string_view(kCaracteresProhibidos, sizeof kCaracteresProhibidos)) ==
             std::string_view::npos;
}

int EscribeRespaldo() {
  // A name the dialog would refuse (it may come from a settings file) fails
  // as the writer fails on a name it cannot write.
  const std::string copia = RutaRespaldo();
  if (!NombreRespaldoValido({gNombreRespaldo, strnlen(gNombreRespaldo, sizeof gNombreRespaldo)})) {
    AvisaNoSalvado(platform::pathFromCp1252(copia), std::make_error_code(std::errc::invalid_argument));
    return 0;
  }
  if (EsArchivoAbierto(copia)) {
    AvisaOmitido(copia);
    return 0;
  }
  return SalvarArchivoHorario(copia.c_str());
}
