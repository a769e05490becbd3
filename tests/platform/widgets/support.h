#pragma once
// What the widget tests share: a rooms table over a real .DBF file in a
// fresh folder, a second component on the same file to read what reached
// the disk, and a recorder in place of the main window's message boxes.

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "../dbase/support.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/recordingui.h"
#include "platform/widgets/tablemodel.h"

namespace platform::widgets::test {

using dbase::test::cp;
using dbase::test::utf8;
using Strings = std::vector<std::string>;

class WidgetTest : public dbase::test::DbaseTest {
 protected:
  WidgetTest() {
    create("Aula",
           {dbase::smallIntegerField("N"), dbase::characterField("ABREV", 4), dbase::characterField("NOMBRE", 20),
            dbase::characterField("NHORAS", 3), dbase::characterField("ACTIV", 1)},
           {dbase::fieldIndex("ABREV")});
    rooms = opened("aula", "ABREV");
    dbase::test::appendRow(*rooms, {{"N", "1"}, {"ABREV", "BIB"}, {"NOMBRE", "Biblioteca"}, {"NHORAS", cp("2½")},
                                    {"ACTIV", "1"}});
    dbase::test::appendRow(*rooms, {{"N", "2"}, {"ABREV", "GIM"}, {"NOMBRE", "Gimnasio"}, {"NHORAS", "3"},
                                    {"ACTIV", "0"}});
    dbase::test::appendRow(*rooms, {{"N", "3"}, {"ABREV", "LAB"}, {"NOMBRE", "Laboratorio"}, {"ACTIV", "1"}});
    rooms->first();
  }

  // The columns of the rooms grid: NHORAS masked, ACTIV a check box.
  static std::vector<Column> roomColumns() {
    return {{"N"},
            {"ABREV", "Abrev."},
            {"NOMBRE", cp("Nombre~del aula")},
            {.field = "NHORAS", .title = "Horas", .mask = cp("*3[#,½]")},
            {.field = "ACTIV", .title = "Activa", .checkBox = true}};
  }

  // A field of every row as a second component on the file reads it.
  Strings onDisk(const char* field) { return dbase::test::column(*opened("aula", "ABREV"), field); }

  // The texts of the message boxes shown, in UTF-8.
  Strings messages() const {
    Strings texts;
    for (const auto& m : ui.messages()) texts.push_back(utf8(m.text));
    return texts;
  }

  RecordingUi ui;
  ScopedUi scopedUi{ui};
  std::unique_ptr<dbase::Table> rooms;
};

inline QString q(const char* utf8Text) { return QString::fromUtf8(utf8Text); }

}  // namespace platform::widgets::test
