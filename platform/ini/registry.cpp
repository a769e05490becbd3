#include "platform/ini/registry.h"

#include <fcntl.h>
#include <sys/stat.h>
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

// The subkey's section under a program key.
std::string SubkeySection(std::string_view key, std::string_view subkey) {
  return std::string(key) + "\\" + std::string(subkey);
}

// The section a subkey's values are read from: the first of the two that
// exists, else the subkey of the key values are written to.
std::string SubkeyIn(const IniFile& ini, std::string_view subkey) {
  for (std::string_view key : kKeys)
    if (ini.sectionExists(SubkeySection(key, subkey))) return SubkeySection(key, subkey);
  return SubkeySection(KeyIn(ini), subkey);
}

// The folder and an owner-only file exist, ready for a write.
bool ReadyToWrite() {
  std::error_code error;
  std::filesystem::create_directories(file().parent_path(), error);
  return !error && CreateOwnerOnly(file());
}

}  // namespace

std::filesystem::path file() { return ConfigFolder() / kFolder / kFileName; }

std::string readValue(std::string_view name) {
  const IniFile ini(file());
  return ini.readString(KeyIn(ini), name, "");
}

std::string readValue(std::string_view subkey, std::string_view name) {
  const IniFile ini(file());
  return ini.readString(SubkeyIn(ini, subkey), name, "");
}

bool writeValue(std::string_view name, std::string_view value) {
  if (!ReadyToWrite()) return false;
  IniFile ini(file());
  return ini.writeString(KeyIn(ini), name, value);
}

bool writeValue(std::string_view subkey, std::string_view name, std::string_view value) {
  if (!ReadyToWrite()) return false;
  IniFile ini(file());
  return ini.writeString(SubkeyIn(ini, subkey), name, value);
}

bool holdsValue(std::string_view subkey, std::string_view name) {
  const IniFile ini(file());
  for (std::string_view key : kKeys)
    if (!ini.readString(SubkeySection(key, subkey), name, "").empty()) return true;
  return false;
}

bool eraseValue(std::string_view subkey, std::string_view name) {
  if (!std::filesystem::exists(file())) return true;
  IniFile ini(file());
  bool erased = true;
  for (std::string_view key : kKeys) {
    const std::string section = SubkeySection(key, subkey);
    if (ini.valueExists(section, name)) erased = ini.deleteKey(section, name) && erased;
  }
  return erased;
}

bool readableByOthers() {
  struct stat info {};
  if (::stat(file().c_str(), &info) != 0) return false;
  return (info.st_mode & (S_IRGRP | S_IROTH)) != 0;
}

}  // namespace platform::registry
