// The files of one publication written into a folder all together or not at
// all.
//
// Each file is first written under a hidden temporary name beside its place;
// Confirma checks that no folder stands where a file goes, flushes them all
// to the disk at once (the folder's file system) and then renames them all
// into place, only when every one was written. Until then, or when a write
// or a check fails, nothing of the publication is visible, and the destructor removes the temporary files of
// an unconfirmed writing. Files of the folder that the publication does not
// write are left alone: the planner may publish into a folder that holds
// other things.
// Guarantees: the first failure stops the writing and keeps its reason, in
// Spanish, naming the file; the folder (with its parents) is made when
// missing. Expects: one thread. Never: includes Qt.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class EscrituraCarpeta {
 public:
  explicit EscrituraCarpeta(std::filesystem::path carpeta);
  ~EscrituraCarpeta();
  EscrituraCarpeta(const EscrituraCarpeta&) = delete;
  EscrituraCarpeta& operator=(const EscrituraCarpeta&) = delete;

  // Writes one file (name relative to the folder); false once anything failed.
  bool Anade(const std::string& nombre, std::string_view bytes);
  // Puts every file in place; false when one could not be (those before it stay).
  bool Confirma();

  bool Bien() const { return error_.empty(); }
  const std::string& Error() const { return error_; }  // UTF-8
  int Archivos() const { return static_cast<int>(pendientes_.size()); }
  const std::filesystem::path& Carpeta() const { return carpeta_; }

 private:
  struct Pendiente {
    std::filesystem::path temporal, destino;
  };
  bool PreparaCarpeta();
  bool DestinosLibres();
  bool VuelcaAlDisco();
  void Falla(const std::string& que, const std::filesystem::path& ruta, int codigo);
  void Descarta();

  std::filesystem::path carpeta_;
  std::vector<Pendiente> pendientes_;
  std::string error_;
  bool preparada_ = false;
  bool confirmada_ = false;
};
