// The program's windows by label: the one list the start configuration, the
// pill commands and the pages' window lookup all go by. Each page is told
// its own label when it starts.
#pragma once

#include <array>
#include <string_view>

namespace bv::bridge {

inline constexpr std::string_view main_window = "main";
inline constexpr std::string_view pill_window = "pill";

inline constexpr std::array<std::string_view, 2> window_labels = {main_window, pill_window};

}  // namespace bv::bridge
