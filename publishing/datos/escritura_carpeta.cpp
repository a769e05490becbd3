#include "publishing/datos/escritura_carpeta.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace {

constexpr std::string_view kPrefijoTemporal = ".velmarin-";
constexpr mode_t kPermisos = 0644;
// Where a file goes stands something that is no file (a FIFO, a device, a
// socket); no errno says so.
constexpr int kNoEsArchivo = -1;

// Writes every byte; the errno of the failure, or 0. The flush to the disk
// comes once for all the files (VuelcaAlDisco): one flush per file costs
// the large school's web site seconds on a busy disk.
int EscribeTodo(const std::filesystem::path& ruta, std::string_view bytes) {
  const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kPermisos);
  if (fd < 0) return errno;
  int error = 0;
  for (std::size_t hecho = 0; hecho < bytes.size() && error == 0;) {
    const ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) hecho += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

// The reasons a planner meets, in Spanish; the system's words for the rest.
struct MotivoError {
  int codigo;
  const char* texto;
};
constexpr MotivoError kMotivos[] = {
    {EACCES, "no tiene permiso"},          {EPERM, "no tiene permiso"},
    {EROFS, "el disco es de solo lectura"}, {ENOSPC, "no queda espacio en el disco"},
    {EDQUOT, "se ha agotado su cuota de disco"}, {ENOENT, "no existe"},
    {ENOTDIR, "no es una carpeta"},         {EISDIR, "es una carpeta"},
    {ENAMETOOLONG, "el nombre es demasiado largo"}, {EEXIST, "ya existe y no es una carpeta"},
    {kNoEsArchivo, "es un dispositivo o una tubería, no un archivo"},
};

std::string Motivo(int codigo) {
  for (const auto& m : kMotivos)
    if (m.codigo == codigo) return m.texto;
  return std::strerror(codigo);
}

}  // namespace

EscrituraCarpeta::EscrituraCarpeta(std::filesystem::path carpeta) : carpeta_(std::move(carpeta)) {}

EscrituraCarpeta::~EscrituraCarpeta() {
  if (!confirmada_) Descarta();
}

void EscrituraCarpeta::Falla(const std::string& que, const std::filesystem::path& ruta, int codigo) {
  if (!error_.empty()) return;
  error_ = que + " «" + ruta.string() + "»: " + Motivo(codigo) + ".";
}

bool EscrituraCarpeta::PreparaCarpeta() {
  if (preparada_) return true;
  std::error_code error;
  std::filesystem::create_directories(carpeta_, error);
  if (error || !std::filesystem::is_directory(carpeta_)) {
    Falla("No se puede crear la carpeta", carpeta_, error ? error.value() : ENOTDIR);
    return false;
  }
  if (::access(carpeta_.c_str(), W_OK) != 0) {
    Falla("No se puede escribir en la carpeta", carpeta_, errno);
    return false;
  }
  preparada_ = true;
  return true;
}

bool EscrituraCarpeta::Anade(const std::string& nombre, std::string_view bytes) {
  if (!Bien() || confirmada_ || !PreparaCarpeta()) return false;
  const std::filesystem::path destino = carpeta_ / nombre;
  const std::filesystem::path temporal =
      destino.parent_path() / (std::string(kPrefijoTemporal) + std::to_string(::getpid()) + "-" +
                               destino.filename().string());
  const int error = EscribeTodo(temporal, bytes);
  pendientes_.push_back({temporal, destino});
  if (error != 0) Falla("No se puede escribir el archivo", destino, error);
  return Bien();
}

bool EscrituraCarpeta::VuelcaAlDisco() {
  const int fd = ::open(carpeta_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    Falla("No se puede escribir en la carpeta", carpeta_, errno);
    return false;
  }
  const int error = ::syncfs(fd) == 0 ? 0 : errno;
  ::close(fd);
  if (error != 0) Falla("No se puede guardar en el disco la carpeta", carpeta_, error);
  return error == 0;
}

// A folder where a file goes is the one rename that fails for sure, and
// something that is no file (a FIFO, a device) one that would destroy it:
// found before any file is put in place, either leaves the old set whole.
bool EscrituraCarpeta::DestinosLibres() {
  for (const Pendiente& p : pendientes_) {
    std::error_code error;
    const std::filesystem::file_status estado = std::filesystem::symlink_status(p.destino, error);
    const bool libre = !std::filesystem::exists(estado) || std::filesystem::is_regular_file(estado) ||
                       std::filesystem::is_symlink(estado);
    if (libre) continue;
    Falla("No se puede poner en su sitio el archivo", p.destino,
          std::filesystem::is_directory(estado) ? EISDIR : kNoEsArchivo);
    return false;
  }
  return true;
}

bool EscrituraCarpeta::Confirma() {
  if (!Bien() || confirmada_ || !DestinosLibres() || !VuelcaAlDisco()) return false;
  for (const Pendiente& p : pendientes_) {
    std::error_code error;
    std::filesystem::rename(p.temporal, p.destino, error);
    if (error) {
      Falla("No se puede poner en su sitio el archivo", p.destino, error.value());
      break;
    }
  }
  confirmada_ = Bien();
  return confirmada_;
}

void EscrituraCarpeta::Descarta() {
  for (const Pendiente& p : pendientes_) {
    std::error_code ignorado;
    std::filesystem::remove(p.temporal, ignorado);
  }
}
