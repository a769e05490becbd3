#pragma once
// The real Palvex run offscreen for one scenario: started with the test's
// recorder for its message boxes, the scenario run once its window is up
// (an exception in it is a test failure), then closed without saving.
#include <QTimer>
#include <exception>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "platform/text/cp1252.h"
#include "platform/ui/recordingui.h"
#include "shell/mainform.h"

namespace exchange::test {

inline void EjecutaEscenario(platform::RecordingUi& cajas, const std::function<void()>& escenario) {
  QTimer::singleShot(0, [&cajas, escenario] {
    try {
      escenario();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    cajas.queueAnswer(platform::Answer::No);  // the close asks to save: no
    if (MainForm && MainForm->isVisible()) MainForm->close();
  });
  EXPECT_EQ(EjecutaPalvex(&cajas), 0);
}

// The texts of the boxes shown, in UTF-8, each ended by a line break.
inline std::string TextosMostrados(const platform::RecordingUi& cajas) {
  std::string todos;
  for (const auto& m : cajas.messages()) todos += platform::cp1252ToUtf8(m.text) + "\n";
  return todos;
}

}  // namespace exchange::test
