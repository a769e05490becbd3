#pragma once
// A program folder as scripts/run makes it, for the tests that start Palvex
// on a real X server: the files of data/ (VELMARIN_DATA) copied into a
// temporary folder with its exchange folder PTEMP, made the current
// directory while the test runs; the test's user answers are recorded.
// Removed, and the directory put back, at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

}  // namespace velmarin::test
