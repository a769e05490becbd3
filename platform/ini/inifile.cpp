#include "platform/ini/inifile.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <string>

#include "platform/files/files.h"
#include "platform/ini/iniblanks.h"

namespace platform {
namespace {

constexpr std::string_view kHexPrefixes[] = {"0x", "0X"};
constexpr int kDecimal = 10;
constexpr int kHexadecimal = 16;

// File times come from a coarse clock (a kernel tick, or whole seconds on
// some file systems), and a replaced file may get a freed inode number back.
// Two versions written within one tick can then share every stat field, so a
// version younger than this is never trusted from the cache.
constexpr std::chrono::seconds kRacyWindow{2};

// The profile functions whose rules these files follow read 64 KiB of a file
// at most, so no file of this format is larger; anything bigger is not one.
constexpr std::size_t kMaxIniFileSize = 64 * 1024;

std::string_view withoutQuotes(std::string_view value) {
  if (value.size() < 2) return value;
  const char quote = value.front();
  const bool quoted = (quote == '"' || quote == '\'') && value.back() == quote;
  return quoted ? value.substr(1, value.size() - 2) : value;
}

template <typename Number>
std::optional<Number> parseWhole(std::string_view text, int base) {
  Number n{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, n, base);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return n;
}

std::optional<int> parseHexadecimal(std::string_view text) {
  for (const std::string_view prefix : kHexPrefixes) {
    if (!text.starts_with(prefix)) continue;
    const std::optional<std::uint32_t> bits = parseWhole<std::uint32_t>(text.substr(prefix.size()), kHexadecimal);
    if (!bits) return std::nullopt;
    return static_cast<int>(*bits);
  }
  return std::nullopt;
}

std::optional<int> parseInteger(std::string_view text) {
  text = ini_detail::trimBlanks(text);
  if (std::optional<int> hex = parseHexadecimal(text)) return hex;
  const bool explicitPlus = text.size() > 1 && text.front() == '+' && text[1] != '-';
  if (explicitPlus) text.remove_prefix(1);
  return parseWhole<int>(text, kDecimal);
}

}  // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {}

const std::filesystem::path& IniFile::path() const { return path_; }

// A missing file has a stamp of its own, so that asking again stays cheap.
std::optional<IniFile::Stamp> IniFile::stampOf(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return Stamp{};
    return std::nullopt;
  }
  return Stamp{true,
               static_cast<std::uint64_t>(st.st_dev),
               static_cast<std::uint64_t>(st.st_ino),
               static_cast<std::int64_t>(st.st_size),
               static_cast<std::int64_t>(st.st_mtim.tv_sec),
               static_cast<std::int64_t>(st.st_mtim.tv_nsec),
               static_cast<std::int64_t>(st.st_ctim.tv_sec),
               static_cast<std::int64_t>(st.st_ctim.tv_nsec)};
}

bool IniFile::Stamp::settledAt(std::chrono::system_clock::time_point now) const {
  if (!exists) return true;
  // The change time, unlike the modification time, cannot be set back by a
  // program, so it bounds when the content last changed.
  const auto changed = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(changedSeconds) + std::chrono::nanoseconds(changedNanoseconds)));
  return changed + kRacyWindow < now;
}

bool IniFile::refresh() const {
  const auto now = std::chrono::system_clock::now();
  const std::optional<Stamp> before = stampOf(path_);
  if (before && before == stamp_) return true;
  stamp_.reset();
  document_ = IniDocument{};
  if (!before) return false;
  if (!before->exists) {
    stamp_ = before;  // a file that appears later changes the stamp
    return true;
  }
  const std::optional<std::string> bytes = readWholeFile(path_, kMaxIniFileSize);
  if (!bytes) return false;
  document_ = IniDocument::parse(*bytes);
  // Replaced while being read, or too young to tell apart from the next
  // version: what was read stays, but is read again next time.
  if (stampOf(path_) == before && before->settledAt(now)) stamp_ = before;
  return true;
}

const IniDocument& IniFile::current() const {
  refresh();
  return document_;
}

bool IniFile::commit(const IniDocument& edited) {
  const std::string bytes = edited.serialize();
  if (bytes == document_.serialize()) return true;
  // Whatever happens, the next read looks at the disk again.
  stamp_.reset();
  return writeFileAtomically(path_, bytes);
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  const std::optional<std::string_view> value = current().value(section, key);
  return std::string(value ? withoutQuotes(*value) : defaultValue);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int defaultValue) const {
  const std::optional<std::string_view> value = current().value(section, key);
  if (!value) return defaultValue;
  return parseInteger(withoutQuotes(*value)).value_or(defaultValue);
}

bool IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
  if (!refresh()) return false;
  IniDocument edited = document_;
  if (!edited.setValue(section, key, value)) return false;
  return commit(edited);
}

bool IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
  return writeString(section, key, std::to_string(value));
}

std::vector<std::string> IniFile::readSections() const { return current().sectionNames(); }

std::vector<std::string> IniFile::readSection(std::string_view section) const {
  return current().keyNames(section);
}

bool IniFile::sectionExists(std::string_view section) const { return current().hasSection(section); }

bool IniFile::valueExists(std::string_view section, std::string_view key) const {
  return current().value(section, key).has_value();
}

bool IniFile::eraseSection(std::string_view section) {
  if (!refresh()) return false;
  IniDocument edited = document_;
  if (!edited.eraseSection(section)) return true;
  return commit(edited);
}

bool IniFile::deleteKey(std::string_view section, std::string_view key) {
  if (!refresh()) return false;
  IniDocument edited = document_;
  if (!edited.eraseKey(section, key)) return true;
  return commit(edited);
}

}  // namespace platform
