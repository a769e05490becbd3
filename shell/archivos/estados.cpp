/*
 * Finds, names, saves and deletes the numbered snapshot files beside the open timetable.
 * ListaEstados reads the folder afresh at each call and lets NumeroDeEstado decide which names
 * count; path lookup, saving and deletion all start from that list, so nothing is cached between
 * calls. The folder comes from gArchivoActual and the base name from gNombreArchivo, so both must
 * be set beforehand.
 */
#include "shell/archivos/estados.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/cadenas.h"
#include "engine/mensajes.h"
#include "engine/textoclave.h"
#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "platform/ui/uihooks.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/estado_archivo.h"

namespace {

constexpr char kSeparadorEstados = '/';
constexpr std::string_view kPrefijoExtension = ".P";
constexpr char kFormatoExtension[] = ".P%02d";
constexpr char kFormatoItem[] = "%02d   %s";
constexpr char kFormatoFecha[] = "%Y-%m-%d  %H:%M:%S";
constexpr int kBase = 10;
constexpr std::string_view kCifras = "0123456789";
constexpr std::size_t kDigitosItem = 2;

std::string_view CarpetaActual() {
  const std::string_view ruta(gArchivoActual, strnlen(gArchivoActual, sizeof gArchivoActual));
  const std::size_t barra = ruta.rfind(kSeparadorEstados);
  if (barra == std::string_view::npos) return {};
  // A slash at position 0 is kept: the folder of "/ESCUELA.P01" is "/", while an empty result
  // means that there is no folder.
  return ruta.substr(0, barra == 0 ? 1 : barra);
}

std::string_view NombreBase() { return {gNombreArchivo, strnlen(gNombreArchivo, sizeof gNombreArchivo)}; }

// The leading decimal digits of texto as a number; anything beyond the last
// snapshot number stops counting there.
int NumeroInicial(std::string_view texto) {
  int numero = 0;
  for (char c : texto) {
    if (c < '0' || c > '9') break;
    numero = numero * kBase + (c - '0');
    // Returning at the first value above 99 also keeps a long run of digits from overflowing:
    // "12345" gives 123, already out of range.
    if (numero > kUltimoEstado) return numero;
  }
  return numero;
}

std::time_t Modificado(const std::filesystem::path& ruta) {
  struct stat datos {};
  // A file that cannot be examined gets time 0 and still appears in the list.
  return ::stat(ruta.c_str(), &datos) == 0 ? datos.st_mtime : 0;
}

}  // namespace

int NumeroDeEstado(std::string_view nombreArchivo, std::string_view base) {
  // Splitting at the last dot lets the base name contain dots of its own.
  const std::size_t punto = nombreArchivo.rfind('.');
  if (punto == std::string_view::npos) return 0;
  if (!platform::ansiEqualNoCase(nombreArchivo.substr(0, punto), base)) return 0;
  const std::string_view extension = nombreArchivo.substr(punto);
  if (extension.size() < kPrefijoExtension.size() ||
      !platform::ansiEqualNoCase(extension.substr(0, kPrefijoExtension.size()), kPrefijoExtension))
    return 0;
  // Only digits may follow ".P": "ESCUELA.P1x" is some other file of the
  // user's, and a snapshot is one that "Borrar todos" may delete.
  const std::string_view cifras = extension.substr(kPrefijoExtension.size());
  if (cifras.find_first_not_of(kCifras) != std::string_view::npos) return 0;
  const int numero = NumeroInicial(cifras);
  // ".P" alone gives 0, and ".P0" and ".P100" are out of range. ".P1" and ".P01" both give 1, so
  // two files may share a number.
  return numero >= kPrimerEstado && numero <= kUltimoEstado ? numero : 0;
}

std::optional<std::vector<EstadoHallado>> ListaEstados() {
  const std::string_view carpeta = CarpetaActual();
  if (carpeta.empty()) return std::nullopt;
  std::error_code error;
  std::filesystem::directory_iterator entradas(platform::pathFromCp1252(carpeta), error);
  if (error) return std::nullopt;
  std::vector<EstadoHallado> estados;
  for (const auto& entrada : entradas) {
    // With an error code the check does not throw; an entry that cannot be examined counts as no
    // regular file and is skipped.
    if (!entrada.is_regular_file(error)) continue;
    const int numero = NumeroDeEstado(platform::cp1252FromPath(entrada.path().filename()), NombreBase());
    if (numero)
      estados.push_back({numero, platform::cp1252FromPath(entrada.path()), Modificado(entrada.path())});
  }
  return estados;
}

std::string TextoEstado(const EstadoHallado& estado) {
  std::tm local{};
  localtime_r(&estado.modificado, &local);
  std::array<char, 32> fecha{};
  std::strftime(fecha.data(), fecha.size(), kFormatoFecha, &local);
  std::array<char, 48> item{};
  std::snprintf(item.data(), item.size(), kFormatoItem, estado.numero, fecha.data());
  return item.data();
}

// Reads back the number that kFormatoItem puts first: "07   2024-01-31  08:05:09" gives 7, and an
// empty item gives 0.
int NumeroDeTexto(std::string_view item) { return NumeroInicial(item.substr(0, kDigitosItem)); }

std::string RutaEstado(int numero) {
  // The folder is asked first, so a snapshot spelled ".p7" there is reached by its own name and
  // not as ".P07".
  if (const auto estados = ListaEstados())
    for (const EstadoHallado& estado : *estados)
      if (estado.numero == numero) return estado.ruta;
  std::array<char, 8> extension{};
  std::snprintf(extension.data(), extension.size(), kFormatoExtension, numero);
  std::string ruta(CarpetaActual());
  if (ruta.empty()) return ruta;
  if (ruta.back() != kSeparadorEstados) ruta += kSeparadorEstados;
  return ruta.append(NombreBase()).append(extension.data());
}

int SalvarEstadoActual() {
  const auto estados = ListaEstados();
  if (!estados) return 0;
  // Indexed by snapshot number, with slot 0 unused. NumeroDeEstado lets through only 1 to 99, so
  // the index stays inside the array.
  std::array<bool, kUltimoEstado + 1> usado{};
  for (const EstadoHallado& estado : *estados) usado[estado.numero] = true;
  int libre = kPrimerEstado;
  while (libre <= kUltimoEstado && usado[libre]) ++libre;
  if (libre > kUltimoEstado) {
    Avisa(TextoDe("SLimiteEstados", "Se ha alcanzado el limite de estados \nDeben ser borrados algunos de los existentes"),
          gTituloAtencion, platform::Icon::Warning);
    return 0;
  }
  return SalvarArchivoHorario(RutaEstado(libre).c_str());
}

void BorrarEstados(int numero) {
  bool borrado = true;
  while (borrado) {
    borrado = false;
    const auto estados = ListaEstados();
    if (!estados) return;
    for (const EstadoHallado& estado : *estados) {
      if (numero != kTodosLosEstados && estado.numero != numero) continue;
      std::error_code error;
      // The removal stands to the left of the || so that it runs for each file, even when an
      // earlier one in the pass has already set borrado.
      borrado = std::filesystem::remove(platform::pathFromCp1252(estado.ruta), error) || borrado;
    }
    // One number is one pass: a file that will not go is not retried.
    if (numero != kTodosLosEstados) return;
  }
}
