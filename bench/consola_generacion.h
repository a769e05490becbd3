// What the headless generation modes of bench_generacion share: the engine
// model for the life of one run, and the UI hooks that put the reader's and
// the reorganisation's messages on the console.
#pragma once

#include <sys/resource.h>

#include <cstdio>
#include <string_view>

#include "engine/modelo.h"
#include "engine/numerar.h"
#include "generation/tablas_generador.h"
#include "platform/text/cp1252.h"
#include "platform/ui/uihooks.h"

namespace bench_generacion {

// The model allocated, and everything a run leaves allocated freed at the end.
struct Modelo {
  Modelo() { ReservaModelo(); }
  ~Modelo() {
    LiberaArraysNumerar();
    FijaTablasGenerador({});
    LiberaModelo();
  }
  Modelo(const Modelo&) = delete;
  Modelo& operator=(const Modelo&) = delete;
};

inline double MemoriaPicoKiB() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return static_cast<double>(uso.ru_maxrss);
}

// The messages of the reader and of the reorganisation, on the console; a
// question gets the answer of Enter.
class UiConsola : public platform::UiHooks {
 public:
  platform::Answer messageBox(std::string_view titulo, std::string_view texto, platform::Icon,
                              platform::Buttons botones) override {
    std::fprintf(stderr, "%s: %s\n", platform::cp1252ToUtf8(titulo).c_str(), platform::cp1252ToUtf8(texto).c_str());
    return platform::defaultAnswer(botones);
  }
  void setStatusText(std::string_view) override {}
  void setProgress(int, int) override {}
  void processEvents() override {}
  void setBusyCursor(bool) override {}
  void playSound(std::string_view) override {}
};

}  // namespace bench_generacion
