// The engine's messages on a terminal: each on stderr as "título: texto" in
// UTF-8 (the engine's CP1252 texts converted), after a prefix that names
// who says it; a question gets the answer of Enter (platform::defaultAnswer).
// Nothing else of the UI hooks does anything: no window, no sound.
//
// UiComando is the terminal of a command that reports its own failures: an
// error message (stop icon, one button) is held as the reason of the
// failure the command reports next, in its own words and with that reason
// (TomaMotivo), so that each failure prints once. A reason not taken prints
// when the command goes on without failing (Suelta) or when the hooks go;
// every other message prints at once.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "platform/text/cp1252.h"
#include "platform/ui/uihooks.h"

class UiConsola : public platform::UiHooks {
 public:
  explicit UiConsola(std::string prefijo = "") : prefijo_(std::move(prefijo)) {}

  platform::Answer messageBox(std::string_view titulo, std::string_view texto, platform::Icon icono,
                              platform::Buttons botones) override {
    return messageBoxUtf8(platform::cp1252ToUtf8(titulo), platform::cp1252ToUtf8(texto), icono, botones);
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

class UiComando : public UiConsola {
 public:
  using UiConsola::UiConsola;
  ~UiComando() override { Suelta(); }
  UiComando(const UiComando&) = delete;
  UiComando& operator=(const UiComando&) = delete;

  platform::Answer messageBoxUtf8(std::string_view titulo, std::string_view texto, platform::Icon icono,
                                  platform::Buttons botones) override {
    if (icono != platform::Icon::Error || botones != platform::Buttons::Ok)
      return UiConsola::messageBoxUtf8(titulo, texto, icono, botones);
    titulo_ = titulo;
    Anade(texto);
    return platform::Answer::Ok;
  }

  // The reasons held since the last call, as one line ("" for none).
  std::string TomaMotivo() { return std::exchange(motivo_, std::string()); }

  // Prints what is held now, as UiConsola would have: the work went on, so
  // it is the reason of no failure of the command's.
  void Suelta() {
    if (!motivo_.empty()) UiConsola::messageBoxUtf8(titulo_, TomaMotivo(), platform::Icon::Error, platform::Buttons::Ok);
  }

 private:
  // A text of several lines (a sentence, then the file it names) reads as
  // one: each line a sentence of its own.
  void Anade(std::string_view texto) {
    while (!texto.empty()) {
      const std::size_t fin = std::min(texto.find('\n'), texto.size());
      AnadeLinea(texto.substr(0, fin));
      texto.remove_prefix(std::min(fin + 1, texto.size()));
    }
  }

  void AnadeLinea(std::string_view linea) {
    if (linea.empty()) return;
    if (!motivo_.empty()) motivo_ += motivo_.back() == ':' || motivo_.back() == '.' ? " " : ". ";
    motivo_ += linea;
  }

  std::string titulo_;
  std::string motivo_;
};
