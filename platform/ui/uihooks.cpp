/*
 * Routes calls through one process-wide pointer, where null means a silent object. ScopedUi swaps
 * the pointer and puts the old value back when it ends, so nested scopes must end in reverse order
 * for the right hooks to return.
 */
#include "platform/ui/uihooks.h"

#include <atomic>
#include <string>

#include "platform/text/cp1252.h"

namespace platform {
namespace {

class SilentUi final : public UiHooks {
 public:
  Answer messageBox(std::string_view, std::string_view, Icon, Buttons buttons) override {
    return defaultAnswer(buttons);
  }
  void setStatusText(std::string_view) override {}
  void setProgress(int, int) override {}
  void processEvents() override {}
  void setBusyCursor(bool) override {}
  void playSound(std::string_view) override {}
};

// Built on first use, so ui() also works while other static objects are still being constructed.
SilentUi& silentUi() {
  static SilentUi silent;
  return silent;
}

// nullptr stands for the silent default, so that ScopedUi can restore it.
std::atomic<UiHooks*> installed{nullptr};

}  // namespace

// Calls the virtual messageBox, so hooks that override only that one receive the UTF-8 boxes too.
Answer UiHooks::messageBoxUtf8(std::string_view caption, std::string_view text, Icon icon, Buttons buttons) {
  return messageBox(utf8ToCp1252(caption), utf8ToCp1252(text), icon, buttons);
}

std::optional<std::string> UiHooks::askPassword(std::string_view, std::string_view) { return std::nullopt; }

UiHooks& ui() {
  // The acquire pairs with the release in installUi: a thread that sees the pointer also sees the
  // writes made before it was installed.
  UiHooks* hooks = installed.load(std::memory_order_acquire);
  return hooks != nullptr ? *hooks : silentUi();
}

void installUi(UiHooks* hooks) { installed.store(hooks, std::memory_order_release); }

Answer defaultAnswer(Buttons b) {
  switch (b) {
    case Buttons::Ok:
    case Buttons::OkCancel:
      return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
      return Answer::Yes;
    case Buttons::YesNoDefaultNo:
      return Answer::No;
  }
  return Answer::Ok;
}

ScopedUi::ScopedUi(UiHooks& hooks) : ScopedUi(&hooks) {}

ScopedUi::ScopedUi(UiHooks* hooks) : previous_(installed.exchange(hooks, std::memory_order_acq_rel)) {}

ScopedUi::~ScopedUi() { installUi(previous_); }

BusyCursor::BusyCursor() : hooks_(ui()) { hooks_.setBusyCursor(true); }

BusyCursor::~BusyCursor() { hooks_.setBusyCursor(false); }

}  // namespace platform
