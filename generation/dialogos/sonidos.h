// The generation sounds ("eureka.wav" at the end of a run, "nopuedo.wav" at
// a session that cannot be placed).
//
// A sound is looked up, without regard to case, first in the current folder
// (the folder of the last timetable chosen) and then in the program folder.
// Playing never blocks: a sound asked for again while it still plays is
// queued and plays after it, each to its end. With no sound file or no audio
// device nothing is heard and nothing is said.
// Expects: a QApplication, the GUI thread. Never: shows a message.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// The file of a sound by its name (CP1252), or nullopt when neither folder
// holds it.
std::optional<std::filesystem::path> BuscaSonido(std::string_view nombre);

// Plays the sound of that name (CP1252), as said above.
void ReproduceSonido(std::string_view nombre);
