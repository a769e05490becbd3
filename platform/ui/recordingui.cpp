/*
 * Stands in for a user interface by appending an Event to events_ for each hook call, and answers
 * questions from two queues that a test fills beforehand. Both message box calls meet in
 * recordBox, so a box is stored in CP1252 and in UTF-8 whichever way it came. The query methods
 * scan events_ afresh, so they reflect what was recorded up to that moment. An answer or password
 * must be queued before the call that asks, since an empty queue falls back at once.
 */
#include "platform/ui/recordingui.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/text/cp1252.h"

namespace platform {

// The reference points into events_ and lasts only until the next record() or clear(), so callers
// fill in the event before anything else is recorded.
RecordingUi::Event& RecordingUi::record(Event::Kind kind) {
  Event event{};
  event.kind = kind;
  return events_.emplace_back(std::move(event));
}

Answer RecordingUi::messageBox(std::string_view caption, std::string_view text, Icon icon, Buttons buttons) {
  return recordBox(std::string(caption), std::string(text), cp1252ToUtf8(caption), cp1252ToUtf8(text), icon, buttons);
}

Answer RecordingUi::messageBoxUtf8(std::string_view caption, std::string_view text, Icon icon, Buttons buttons) {
  return recordBox(utf8ToCp1252(caption), utf8ToCp1252(text), caption, text, icon, buttons);
}

Answer RecordingUi::recordBox(std::string cp1252Caption, std::string cp1252Text, std::string_view utf8Caption,
                              std::string_view utf8Text, Icon icon, Buttons buttons) {
  Event& e = record(Event::MessageBox);
  e.caption = std::move(cp1252Caption);
  e.text = std::move(cp1252Text);
  e.captionUtf8 = utf8Caption;
  e.textUtf8 = utf8Text;
  e.icon = icon;
  e.buttons = buttons;
  // The event is complete by now, so a box that nobody queued an answer for is recorded too. A
  // queued answer is returned as it is, without being matched against the buttons.
  if (answers_.empty()) return defaultAnswer(buttons);
  const Answer a = answers_.front();
  answers_.pop_front();
  return a;
}

void RecordingUi::setStatusText(std::string_view text) { record(Event::Status).text = text; }

void RecordingUi::setProgress(int value, int maximum) {
  Event& e = record(Event::Progress);
  e.value = value;
  e.maximum = maximum;
}

void RecordingUi::processEvents() { record(Event::Pump); }

void RecordingUi::setBusyCursor(bool busy) { record(Event::Cursor).busy = busy; }

void RecordingUi::playSound(std::string_view fileName) { record(Event::Sound).text = fileName; }

const std::vector<RecordingUi::Event>& RecordingUi::events() const { return events_; }

// Returns copies, which stay valid after clear(), unlike the reference from events().
std::vector<RecordingUi::Event> RecordingUi::messages() const {
  std::vector<Event> boxes;
  std::copy_if(events_.begin(), events_.end(), std::back_inserter(boxes),
               [](const Event& e) { return e.kind == Event::MessageBox; });
  return boxes;
}

std::string RecordingUi::lastStatus() const {
  // Searches from the newest event back: after "A" and then "B" the result is "B".
  const auto it = std::find_if(events_.rbegin(), events_.rend(),
                               [](const Event& e) { return e.kind == Event::Status; });
  return it == events_.rend() ? std::string() : it->text;
}

int RecordingUi::pumpCount() const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                        [](const Event& e) { return e.kind == Event::Pump; }));
}

void RecordingUi::queueAnswer(Answer a) { answers_.push_back(a); }

std::optional<std::string> RecordingUi::askPassword(std::string_view caption, std::string_view text) {
  Event& e = record(Event::Password);
  e.caption = caption;
  e.text = text;
  // An empty queue and a queued nullopt both decline, but the second uses up its entry.
  if (passwords_.empty()) return std::nullopt;
  std::optional<std::string> password = std::move(passwords_.front());
  passwords_.pop_front();
  return password;
}

void RecordingUi::queuePassword(std::optional<std::string> password) { passwords_.push_back(std::move(password)); }

void RecordingUi::clear() {
  events_.clear();
  answers_.clear();
  passwords_.clear();
}

}  // namespace platform
