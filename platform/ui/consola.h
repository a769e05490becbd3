// The engine's messages on a terminal: each on stderr as "título: texto" in
// UTF-8 (the engine's CP1252 texts converted), after a prefix that names
// who says it; a question gets the answer of Enter (platform::defaultAnswer).
// Nothing else of the UI hooks does anything: no window, no sound.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "platform/text/cp1252.h"
#include "platform/ui/uihooks.h"

class UiConsola : public platform::UiHooks {
 public:
  explicit UiConsola(std::string prefijo = "") : prefijo_(std::move(prefijo)) {}

  platform::Answer messageBox(std::string_view titulo, std::string_view texto, platform::Icon,
                              platform::Buttons botones) override {
    return messageBoxUtf8(platform::cp1252ToUtf8(titulo), platform::cp1252ToUtf8(texto), platform::Icon::None,
                          botones);
  }
  platform::Answer messageBoxUtf8(std::string_view titulo, std::string_view texto, platform::Icon,
                                  platform::Buttons botones) override {
    std::fprintf(stderr, "%s%.*s: %.*s\n", prefijo_.c_str(), static_cast<int>(titulo.size()), titulo.data(),
                 static_cast<int>(texto.size()), texto.data());
    return platform::defaultAnswer(botones);
  }
  void setStatusText(std::string_view) override {}
  void setProgress(int, int) override {}
  void processEvents() override {}
  void setBusyCursor(bool) override {}
  void playSound(std::string_view) override {}

 private:
  std::string prefijo_;
};
