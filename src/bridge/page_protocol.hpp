// The page protocol's texts, the same for every backend: the script each
// page runs first and the records of its event stream. The pages' side of
// it is the host script of the bundle (ui/src/bridge/hostScript.js): it
// defines `window.borvantaVoice` for the pages and reads the records built
// here.
#pragma once

#include <string>
#include <string_view>

#include "base/json.hpp"
#include "platform/geometry.hpp"

namespace bv::bridge {

// Where the bundle keeps the host script.
inline constexpr std::string_view host_script_path = "/bridge/host.js";

class PageProtocol {
 public:
  // The host script is one function expression; each window's prelude
  // calls it with the window's label.
  explicit PageProtocol(std::string host_script) : host_script_(std::move(host_script)) {}

  // Runs in the window's page before any script of the page's own.
  std::string prelude(std::string_view window_label) const;
  // An event for the page's listeners, as one record (JSON text).
  std::string event_record(std::string_view event, const Json& payload) const;
  // The window's new outer position after a move, as one record.
  std::string moved_record(platform::PhysicalPoint position) const;

 private:
  std::string host_script_;
};

}  // namespace bv::bridge
