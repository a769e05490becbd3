/*
 * Takes the second number of one line of the kernel's text, a count of pages, and multiplies it by
 * the page size. Reading and parsing are separate, so the parser works on text from anywhere; a
 * step that fails yields nullopt.
 */
#include "platform/files/memoria.h"

#include <unistd.h>

#include <charconv>
#include <fstream>
#include <string>

namespace platform {

namespace {

constexpr char kStatm[] = "/proc/self/statm";

// The decimal that starts at pos after blanks; pos moves past it.
std::optional<std::uint64_t> nextNumber(std::string_view text, std::size_t& pos) {
  pos = text.find_first_not_of(" \t\n", pos);
  if (pos == std::string_view::npos) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data() + pos, text.data() + text.size(), value);
  // A minus sign, a letter or a value past 64 bits ends here, with pos left on the token that
  // failed.
  if (error != std::errc()) return std::nullopt;
  pos = static_cast<std::size_t>(end - text.data());
  return value;
}

}  // namespace

std::optional<std::uint64_t> residentFromStatm(std::string_view statm, std::uint64_t pageSize) {
  std::size_t pos = 0;
  if (!nextNumber(statm, pos)) return std::nullopt;  // the whole address space, not what is in memory
  const std::optional<std::uint64_t> pages = nextNumber(statm, pos);
  if (!pages || pageSize == 0) return std::nullopt;
  // With 4096-byte pages, "5000 1200 300" gives 1200 * 4096 = 4915200.
  return *pages * pageSize;
}

std::optional<std::uint64_t> residentMemory() {
  std::ifstream file(kStatm);
  std::string line;
  if (!std::getline(file, line)) return std::nullopt;
  const long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf reports failure as -1, which the cast below would turn into a huge page size.
  if (pageSize <= 0) return std::nullopt;
  return residentFromStatm(line, static_cast<std::uint64_t>(pageSize));
}

}  // namespace platform
