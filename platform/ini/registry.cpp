#include "platform/ini/registry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/ini/inifile.h"

namespace platform::registry {

namespace {

constexpr char kFolder[] = "Qumbra15";
constexpr char kFileName[] = "registry.ini";
constexpr std::string_view kKeys[] = {"SOFTWARE\\Qumbra15", "SOFTWARE\\Wow6432Node\\Qumbra15"};

std::filesystem::path ConfigFolder() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return xdg;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : "") / ".config";
}

// The key values are read from and written to.
std::string_view KeyIn(const IniFile& ini) {
  for (std::string_view key : kKeys)
    if (ini.sectionExists(key)) return key;
  return kKeys[0];
}

// A new file starts empty and owner-only; writes keep an existing file's bits.
bool CreateOwnerOnly(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) return ::close(fd) == 0;
  return errno == EEXIST;
}

}  // namespace

std::filesystem::path file() { return ConfigFolder() / kFolder / kFileName; }

std::string readValue(std::string_view name) {
  const IniFile ini(file());
  return ini.readString(KeyIn(ini), name, "");
}

std::string readValue(std::string_view subkey, std::string_view name) {
  const IniFile ini(file());
  for (std::string_view key : kKeys) {
    const std::string section = std::string(key) + "\\" + std::string(subkey);
    if (ini.sectionExists(section)) return ini.readString(section, name, "");
  }
  return "";
}

bool writeValue(std::string_view name, std::string_view value) {
  std::error_code error;
  std::filesystem::create_directories(file().parent_path(), error);
  if (error || !CreateOwnerOnly(file())) return false;
  IniFile ini(file());
  return ini.writeString(KeyIn(ini), name, value);
}

}  // namespace platform::registry
