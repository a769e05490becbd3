// A program folder of a benchmark's own, with its exchange folder
// (PALVEX_PTEMP), removed at the end.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

class Carpeta {
 public:
  Carpeta() {
    std::string patron = (std::filesystem::temp_directory_path() / "velmarin-bench-XXXXXX").native();
    if (::mkdtemp(patron.data()) == nullptr) std::abort();
    ruta_ = patron;
    ::setenv("PALVEX_PTEMP", (ruta_ / "PTEMP").c_str(), 1);
  }
  ~Carpeta() {
    std::error_code ignorado;
    std::filesystem::remove_all(ruta_, ignorado);
  }
  Carpeta(const Carpeta&) = delete;
  Carpeta& operator=(const Carpeta&) = delete;
  const std::filesystem::path& ruta() const { return ruta_; }

 private:
  std::filesystem::path ruta_;
};

}  // namespace bench
