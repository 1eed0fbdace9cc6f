// The labels the two windows are created with: the one list the start
// configuration, the pill commands and the pages' window lookup all go by.
// Every part of the program finds a window by its label at the moment of
// use, and each page is told its own label when it starts.
#pragma once

#include <array>
#include <string_view>

namespace bv {

inline constexpr std::string_view main_window_label = "main";
inline constexpr std::string_view pill_window_label = "pill";

inline constexpr std::array<std::string_view, 2> window_labels = {main_window_label,
                                                                  pill_window_label};

}  // namespace bv
