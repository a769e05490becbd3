/*
 * Checks the replaceable user-interface hooks: ui() returns the hooks now installed, or a silent
 * default that answers each message box with its default button. ScopedUi installs others for a
 * block and puts back the previous ones at its end. RecordingUi logs the calls as events in order
 * and takes its answers from a queue, so most tests install one, call through ui() and then read
 * the log. The installed hooks are shared by the whole process, so a test must leave the silent
 * default in place.
 */
#include "platform/ui/uihooks.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/recordingui.h"

namespace platform {
namespace {

using Kind = RecordingUi::Event::Kind;

// Reduces the log to its event kinds, so that one comparison checks both the order and the absence
// of extra calls.
std::vector<Kind> kinds(const RecordingUi& rec) {
  std::vector<Kind> result;
  for (const auto& e : rec.events()) result.push_back(e.kind);
  return result;
}

TEST(UiHooksTest, SilentDefaultAnswersTheDefaultButton) {
  const struct {
    Buttons buttons;
    Answer answer;
  } cases[] = {
      {Buttons::Ok, Answer::Ok},
      {Buttons::OkCancel, Answer::Ok},
      {Buttons::YesNo, Answer::Yes},
      {Buttons::YesNoCancel, Answer::Yes},
      {Buttons::YesNoDefaultNo, Answer::No},
  };
  // Nothing is installed here, so ui() is the silent default and must agree with defaultAnswer().
  for (const auto& c : cases) {
    EXPECT_EQ(defaultAnswer(c.buttons), c.answer);
    EXPECT_EQ(ui().messageBox("T\xEDtulo", "\xBF" "Seguro?", Icon::Question, c.buttons), c.answer);
  }
}

TEST(UiHooksTest, RecorderKeepsEveryCallInOrderAndAnswersFromItsQueue) {
  RecordingUi rec;
  const ScopedUi scope(rec);
  ui().setStatusText("Generando...");
  ui().setProgress(3, 10);
  ui().processEvents();
  rec.queueAnswer(Answer::No);
  rec.queueAnswer(Answer::Cancel);
  EXPECT_EQ(ui().messageBox("Palvex", "\xBF" "Guardar?", Icon::Question, Buttons::YesNoCancel), Answer::No);
  EXPECT_EQ(ui().messageBox("Palvex", "Otra", Icon::Warning, Buttons::OkCancel), Answer::Cancel);
  // With the queue empty the recorder falls back to the default button, Yes for YesNo.
  EXPECT_EQ(ui().messageBox("Palvex", "Fin", Icon::Information, Buttons::YesNo), Answer::Yes);  // queue empty
  ui().processEvents();
  ui().setStatusText("Hecho");
  ui().playSound("fin.wav");

  EXPECT_EQ(kinds(rec), (std::vector<Kind>{Kind::Status, Kind::Progress, Kind::Pump, Kind::MessageBox,
                                           Kind::MessageBox, Kind::MessageBox, Kind::Pump, Kind::Status,
                                           Kind::Sound}));
  const auto boxes = rec.messages();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].caption, "Palvex");
  EXPECT_EQ(boxes[0].text, "\xBF" "Guardar?");
  EXPECT_EQ(boxes[0].icon, Icon::Question);
  EXPECT_EQ(boxes[0].buttons, Buttons::YesNoCancel);
  EXPECT_EQ(boxes[1].icon, Icon::Warning);
  EXPECT_EQ(rec.events()[1].value, 3);
  EXPECT_EQ(rec.events()[1].maximum, 10);
  EXPECT_EQ(rec.events()[8].text, "fin.wav");
  EXPECT_EQ(rec.lastStatus(), "Hecho");
  EXPECT_EQ(rec.pumpCount(), 2);

  // Left unused on purpose: if clear() kept it, the box below would answer No.
  rec.queueAnswer(Answer::No);
  rec.clear();
  EXPECT_TRUE(rec.events().empty());
  EXPECT_EQ(rec.lastStatus(), "");
  EXPECT_EQ(ui().messageBox("Palvex", "x", Icon::None, Buttons::YesNo), Answer::Yes);  // queue cleared too
}

// A message naming a file as the system gives it: hooks that only know
// CP1252 show what it lacks as '?'; the recorder keeps the exact text too.
TEST(UiHooksTest, Utf8MessagesReachCp1252HooksAndTheRecorderKeepsThemWhole) {
  // Stands for hooks that know only CP1252: the qualified call skips the recorder's own UTF-8
  // version, and the base one converts the text and passes it on to messageBox, which records it.
  class SoloCp1252 : public RecordingUi {
   public:
    using RecordingUi::messageBox;
    Answer messageBoxUtf8(std::string_view caption, std::string_view text, Icon icon, Buttons buttons) override {
      return UiHooks::messageBoxUtf8(caption, text, icon, buttons);
    }
  } cp1252;
  RecordingUi rec;
  const char* const kTexto = "Archivo actual (\xC3\xA1rbol \xE6\x97\xA5\xE6\x9C\xAC) ha sido modificado.";
  for (RecordingUi* hooks : {static_cast<RecordingUi*>(&cp1252), &rec}) {
    const ScopedUi scope(*hooks);
    hooks->queueAnswer(Answer::No);
    EXPECT_EQ(ui().messageBoxUtf8("Advertencia", kTexto, Icon::Question, Buttons::YesNoCancel), Answer::No);
    const auto boxes = hooks->messages();
    ASSERT_EQ(boxes.size(), 1u);
    // One question mark for each lost character, not for each of its three bytes. The backslash
    // keeps the two marks and the parenthesis from forming a trigraph.
    EXPECT_EQ(boxes[0].text, "Archivo actual (\xE1rbol ?\?) ha sido modificado.");
    EXPECT_EQ(boxes[0].caption, "Advertencia");
    EXPECT_EQ(boxes[0].icon, Icon::Question);
    EXPECT_EQ(boxes[0].buttons, Buttons::YesNoCancel);
  }
  // This recorder only received the converted text, so turning it back into UTF-8 restores the
  // accented letter but not the lost characters.
  EXPECT_EQ(cp1252.messages()[0].textUtf8, "Archivo actual (\xC3\xA1rbol ?\?) ha sido modificado.");
  EXPECT_EQ(rec.messages()[0].textUtf8, kTexto);
  EXPECT_EQ(rec.messages()[0].captionUtf8, "Advertencia");
}

TEST(UiHooksTest, ScopesNestAndRestoreTheSilentDefault) {
  UiHooks& silent = ui();
  RecordingUi outer, inner;
  {
    const ScopedUi a(outer);
    EXPECT_EQ(&ui(), &outer);
    {
      const ScopedUi b(inner);
      EXPECT_EQ(&ui(), &inner);
      {
        // Null selects the silent default for this block; its end brings back inner, the hooks
        // installed just before.
        const ScopedUi none(nullptr);
        EXPECT_EQ(&ui(), &silent);
      }
      EXPECT_EQ(&ui(), &inner);
    }
    EXPECT_EQ(&ui(), &outer);
  }
  EXPECT_EQ(&ui(), &silent);

  installUi(&outer);
  EXPECT_EQ(&ui(), &outer);
  // installUi has no scope to undo it, and outer is a local, so the default must be put back
  // before the test ends.
  installUi(nullptr);
  EXPECT_EQ(&ui(), &silent);
}

TEST(UiHooksTest, BusyCursorTurnsOffWhereItTurnedOn) {
  RecordingUi rec, other;
  const ScopedUi scope(rec);
  {
    // Held in an optional so that it can end before the scope declared after it. The cursor must
    // go back to normal on rec, where it was set; looking up ui() again at the end would leave rec
    // busy and send the call to other.
    std::optional<BusyCursor> busy(std::in_place);
    const ScopedUi meanwhile(other);
    busy.reset();  // while other is installed
  }
  ASSERT_EQ(kinds(rec), (std::vector<Kind>{Kind::Cursor, Kind::Cursor}));
  EXPECT_TRUE(rec.events()[0].busy);
  EXPECT_FALSE(rec.events()[1].busy);
  EXPECT_TRUE(other.events().empty());
}

}  // namespace
}  // namespace platform
