// The identity built into the executable.
#pragma once

#include <string_view>

namespace bv::identity {

inline constexpr std::string_view product_name = "Borvanta Voice";
inline constexpr std::string_view version = "0.1.0";
// Also the folder name under the roaming application data, so a new value leads to a different
// folder.
inline constexpr std::string_view identifier = "dev.quorbentide.voice";
// Also the folder name under the local application data.
inline constexpr std::string_view package_name = "borvanta-voice";
inline constexpr std::string_view description = "Speech-to-text companion to Borvanta";

}  // namespace bv::identity
