// A page rendered as a visitor's browser renders it: headless Chromium,
// with a profile of its own in a fresh folder, for the tests of the
// published web site.
#pragma once

#include <filesystem>
#include <string>

#include "orden_externa.h"
#include "platform/tempfolder.h"

namespace test_support {

inline constexpr char kChromium[] = "/usr/bin/chromium";

// Chromium on a local file with the arguments asked for; its own profile,
// no sandbox (the tests run as root) and no GPU (Xvfb or none).
inline Ejecucion Chromium(const std::filesystem::path& pagina, const std::vector<std::string>& argumentos) {
  const platform::test_support::TempFolder perfil;
  std::vector<std::string> args = {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                                   "--user-data-dir=" + perfil.path().string()};
  args.insert(args.end(), argumentos.begin(), argumentos.end());
  args.push_back("file://" + std::filesystem::absolute(pagina).string());
  return EjecutaEn(kChromium, perfil.path(), args);
}

// The page as a picture of the window's size.
inline Ejecucion CapturaChromium(const std::filesystem::path& pagina, const std::filesystem::path& png,
                                 int ancho = 1280, int alto = 1024) {
  return Chromium(pagina, {"--screenshot=" + std::filesystem::absolute(png).string(),
                           "--window-size=" + std::to_string(ancho) + "," + std::to_string(alto),
                           "--hide-scrollbars"});
}

// The document as the browser built it (on stdout).
inline Ejecucion DomChromium(const std::filesystem::path& pagina) { return Chromium(pagina, {"--dump-dom"}); }

}  // namespace test_support
