#pragma once
// A program folder as scripts/run makes it, for the tests that start Palvex
// on a real X server: the files of data/ (VELMARIN_DATA) copied into a
// temporary folder with its exchange folder PTEMP, made the current
// directory while the test runs; the test's user answers are recorded.
// Removed, and the directory put back, at the end. CasaPropia gives a test a
// home folder of its own.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/ui/recordingui.h"

namespace velmarin::test {

class CarpetaPrograma : public ::testing::Test {
 protected:
  CarpetaPrograma() : anterior_(std::filesystem::current_path()) {
    namespace fs = std::filesystem;
    std::string plantilla = (fs::temp_directory_path() / "xvfb-programa-XXXXXX").string();
    if (!mkdtemp(plantilla.data())) throw std::runtime_error("mkdtemp");
    carpeta_ = plantilla;
    fs::copy(VELMARIN_DATA, carpeta_, fs::copy_options::recursive);
    fs::create_directories(carpeta_ / "PTEMP");
    fs::current_path(carpeta_);
  }
  ~CarpetaPrograma() override {
    std::filesystem::current_path(anterior_);
    std::error_code error;
    std::filesystem::remove_all(carpeta_, error);
  }

  std::filesystem::path anterior_;
  std::filesystem::path carpeta_;
  platform::RecordingUi ui_;
};

// A home folder of the test's own (HOME, and XDG_CONFIG_HOME inside it) for
// as long as it lives, so that no setting of the machine's user reaches the
// run; both variables are put back as they were at the end.
class CasaPropia {
 public:
  explicit CasaPropia(const std::filesystem::path& casa) {
    std::filesystem::create_directories(casa);
    Fija(0, casa);
    Fija(1, casa / ".config");
  }
  ~CasaPropia() {
    for (std::size_t k = 0; k < kVariables.size(); ++k) {
      if (antes_[k])
        setenv(kVariables[k], antes_[k]->c_str(), 1);
      else
        unsetenv(kVariables[k]);
    }
  }
  CasaPropia(const CasaPropia&) = delete;
  CasaPropia& operator=(const CasaPropia&) = delete;

 private:
  static constexpr std::array<const char*, 2> kVariables = {"HOME", "XDG_CONFIG_HOME"};
  void Fija(std::size_t k, const std::filesystem::path& valor) {
    if (const char* v = std::getenv(kVariables[k])) antes_[k] = v;
    setenv(kVariables[k], valor.c_str(), 1);
  }
  std::array<std::optional<std::string>, 2> antes_;
};

}  // namespace velmarin::test
