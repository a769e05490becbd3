// The periods of an absence as the planner writes them, on the command line
// and in the window: "3", "1-3" or "2,4,6-7", counted from 1; and back.
// Pure text; never touches the model.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cobertura {

// The periods, ascending and once each; nothing when the text is no such
// list (an empty text included).
std::optional<std::vector<int>> LeePeriodos(std::string_view lista);
// "1-3,5": runs of two or more periods as a range; empty for none.
std::string EscribePeriodos(const std::vector<int>& periodos);

}  // namespace cobertura
