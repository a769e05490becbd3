// The memory the running process holds, as the system reports it.
//
// Guarantees: the figure is the resident set (the pages of the process in
// memory now), read from /proc/self/statm at each call; nullopt where that
// file is missing or unreadable (no /proc, another system), never a guess.
// Never: keeps state between calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Bytes in memory of this process; nullopt when the system does not say.
std::optional<std::uint64_t> residentMemory();

// The resident bytes that the text of a statm file states ("size resident
// shared ...", counted in pages of pageSize bytes); nullopt when it holds
// no such figure.
std::optional<std::uint64_t> residentFromStatm(std::string_view statm, std::uint64_t pageSize);

}  // namespace platform
