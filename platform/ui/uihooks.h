#pragma once
// How the Qt-free core reaches the user.
//
// The engine and the other Qt-free code never show a window themselves: they
// call ui(), and the main window installs an implementation of UiHooks that
// does it with Qt. Tests install a RecordingUi instead.
// Guarantees: ui() always returns usable hooks; until some are installed (and
// after installUi(nullptr)) a silent default answers every question with
// defaultAnswer(buttons) and does nothing else. Texts are CP1252 bytes, but
// for messageBoxUtf8, whose texts are UTF-8: a message that names a file as
// the system gives it, whose name may hold characters CP1252 lacks.
// Expects: installed hooks outlive their installation (ScopedUi makes that
// easy); the caller keeps ownership. Installing is meant for the start of the
// program or of a test, not for a moment when another thread is calling ui().
// Never: takes ownership of the hooks, or includes Qt.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Icon { None, Information, Warning, Error, Question };
// YesNoDefaultNo: Yes and No with No the default, for a question whose own
// advice is No.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
enum class Answer { Ok, Cancel, Yes, No };

class UiHooks {
 public:
  virtual ~UiHooks() = default;
  virtual Answer messageBox(std::string_view caption, std::string_view text, Icon icon, Buttons buttons) = 0;
  // messageBox with a UTF-8 caption and text. By default it goes through
  // messageBox, each character CP1252 lacks shown as '?'.
  virtual Answer messageBoxUtf8(std::string_view caption, std::string_view text, Icon icon, Buttons buttons);
  virtual void setStatusText(std::string_view text) = 0;
  virtual void setProgress(int value, int maximum) = 0;  // maximum 0 hides the meter
  virtual void processEvents() = 0;                       // pump pending GUI events
  virtual void setBusyCursor(bool busy) = 0;              // hourglass on/off
  virtual void playSound(std::string_view fileName) = 0;
  // Asks for a password (the typing hidden); nullopt when the planner
  // declines. CP1252 texts. By default it declines, as the silent hooks do.
  virtual std::optional<std::string> askPassword(std::string_view caption, std::string_view text);
};

// The installed hooks; a silent default when none is installed.
UiHooks& ui();

// nullptr restores the silent default; the caller keeps ownership.
void installUi(UiHooks* hooks);

// The answer of a box whose user just pressed Enter: Ok for Ok/OkCancel,
// Yes for YesNo/YesNoCancel.
Answer defaultAnswer(Buttons b);

// Installs hooks for its lifetime and then restores whatever was installed
// before. Scopes nest.
class ScopedUi {
 public:
  explicit ScopedUi(UiHooks& hooks);
  explicit ScopedUi(UiHooks* hooks);  // nullptr: the silent default
  ~ScopedUi();
  ScopedUi(const ScopedUi&) = delete;
  ScopedUi& operator=(const ScopedUi&) = delete;

 private:
  UiHooks* previous_;
};

// The hourglass for its lifetime. It turns the cursor back off through the
// same hooks that turned it on, so those must outlive it.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  UiHooks& hooks_;
};

}  // namespace platform
