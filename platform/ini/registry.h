#pragma once
// The registry values the program keeps between runs, in place of the
// Windows registry: an INI file in the user's configuration folder,
// $XDG_CONFIG_HOME/Qumbra15/registry.ini (~/.config when the variable is not
// set). Each registry key is a section, each value a key of it.
//
// Guarantees: a value is looked up in the first of the program's keys that
// exists (SOFTWARE\Qumbra15, else SOFTWARE\Wow6432Node\Qumbra15), as the
// original's installers left either one; a write goes to that same key, so
// values written here never hide the ones an installer left in the other.
// Writes are atomic (IniFile). Values are CP1252 bytes.
// Expects: the GUI thread or one thread at a time.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::registry {

// The file the values live in.
std::filesystem::path file();

// The value of the first key that exists; empty when neither key exists or
// the key lacks the value.
std::string readValue(std::string_view name);

// The value of a subkey of the program's key ("Nube" reads
// SOFTWARE\Qumbra15\Nube, else SOFTWARE\Wow6432Node\Qumbra15\Nube): the first
// of the two that exists; empty as readValue.
std::string readValue(std::string_view subkey, std::string_view name);

// Writes the value into the first key that exists, or into SOFTWARE\Qumbra15
// when neither does, creating the folder and the file. False when it cannot
// be written; the file is then as it was.
bool writeValue(std::string_view name, std::string_view value);

// Writes the value of a subkey into the subkey of the first program key
// that exists (SOFTWARE\Qumbra15 when neither does), creating the folder
// and the file as writeValue does. False when it cannot be written.
bool writeValue(std::string_view subkey, std::string_view name, std::string_view value);

// Whether the subkey holds a non-empty value of that name under either
// program key: a copy readValue may not see is a copy in the file all the
// same.
bool holdsValue(std::string_view subkey, std::string_view name);

// Removes the value from the subkey under both program keys, so that no
// copy of it is left in the file. True when the file holds it nowhere.
bool eraseValue(std::string_view subkey, std::string_view name);

// Whether the file exists and its permissions let users other than its
// owner read it.
bool readableByOthers();

}  // namespace platform::registry
