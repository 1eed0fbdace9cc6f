// The labels the two windows are created with; every part of the program
// finds a window by its label at the moment of use.
#pragma once

#include <string_view>

namespace bv {

inline constexpr std::string_view main_window_label = "main";
inline constexpr std::string_view pill_window_label = "pill";

}  // namespace bv
