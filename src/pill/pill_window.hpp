// The pill window operations behind the pill commands and the start-up
// placement. Each looks the window up by its label at the moment of use.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/json.hpp"
#include "base/result.hpp"
#include "bridge/window_labels.hpp"
#include "platform/window.hpp"

namespace bv::pill {

inline constexpr std::string_view window_label = bridge::pill_window;

using platform::WindowLookup;

Status show(WindowLookup& windows);
Status hide(WindowLookup& windows);
Status move(WindowLookup& windows, double x, double y);
Status anchor(WindowLookup& windows, std::string_view anchor);
Status set_always_on_top(WindowLookup& windows, bool on);
Status set_size(WindowLookup& windows, std::uint32_t width, std::uint32_t height);
Status reset_position(WindowLookup& windows);
Result<Json> position(WindowLookup& windows);

}  // namespace bv::pill
