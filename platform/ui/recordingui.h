#pragma once
// UiHooks for tests: records every call in order and answers questions from
// a queue.
//
// Guarantees: events() holds one Event per call, in call order; messageBox
// answers with the oldest queued answer, or defaultAnswer(buttons) when none
// is queued. Never shows anything or plays anything.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/uihooks.h"

namespace platform {

class RecordingUi : public UiHooks {
 public:
  struct Event {
    enum Kind { MessageBox, Status, Progress, Pump, Cursor, Sound, Password } kind = MessageBox;
    std::string caption, text;  // text: message, status text, sound file or password question
    // A message box's caption and text as UTF-8: exact for messageBoxUtf8,
    // converted from CP1252 for messageBox.
    std::string captionUtf8, textUtf8;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    int value = 0, maximum = 0;
    bool busy = false;
  };

  Answer messageBox(std::string_view caption, std::string_view text, Icon icon, Buttons buttons) override;
  // Recorded as messageBox would record the text in CP1252 ('?' for what it
  // lacks), with the exact UTF-8 beside it.
  Answer messageBoxUtf8(std::string_view caption, std::string_view text, Icon icon, Buttons buttons) override;
  void setStatusText(std::string_view text) override;
  void setProgress(int value, int maximum) override;
  void processEvents() override;
  void setBusyCursor(bool busy) override;
  void playSound(std::string_view fileName) override;
  // Recorded as a Password event (not among messages()); answered with the
  // oldest queued password, or declined when none is queued.
  std::optional<std::string> askPassword(std::string_view caption, std::string_view text) override;

  const std::vector<Event>& events() const;
  std::vector<Event> messages() const;  // the message boxes only
  std::string lastStatus() const;       // empty when no status text was set
  int pumpCount() const;

  void queueAnswer(Answer a);
  void queuePassword(std::optional<std::string> password);
  // Forgets the events and any answers still queued.
  void clear();

 private:
  Event& record(Event::Kind kind);
  Answer recordBox(std::string cp1252Caption, std::string cp1252Text, std::string_view utf8Caption,
                   std::string_view utf8Text, Icon icon, Buttons buttons);

  std::vector<Event> events_;
  std::deque<Answer> answers_;
  std::deque<std::optional<std::string>> passwords_;
};

}  // namespace platform
