// One program per user session. The first launch takes the session's name
// for the program and serves what later launches ask of it; a later launch
// hands its request over and ends. Two programs would mean two recorders,
// two sets of hotkey grabs (the second failing) and two writers of the same
// data files, each losing the other's changes.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "base/result.hpp"

namespace bv::platform {

// What another launch may ask of the running program. None of them carries
// anything from outside: no path, no address, no text. The hotkey's press
// and release come from a compositor's key binding where the desktop has
// no global shortcut service for programs (`--hotkey press|release`).
enum class InstanceRequest {
  show,
  toggle_dictation,
  start_dictation,
  stop_dictation,
  hotkey_press,
  hotkey_release,
  quit,
};

class InstanceService {
 public:
  virtual ~InstanceService() = default;
  // Requests arrive on the UI thread, from launches of the same user only.
  // Those that came before this call are handed over now, in their order.
  virtual void serve(std::function<void(InstanceRequest)> handler) = 0;
};

// This process becomes the one instance under `name` (the application
// identifier), or gets nullptr when another process holds the name. Fails
// when the session offers no way to find one another (no session bus, say).
Result<std::unique_ptr<InstanceService>> claim_instance(std::string_view name);

// Hands a request to the instance running under `name`: false when none runs.
Result<bool> send_to_instance(std::string_view name, InstanceRequest request);

}  // namespace bv::platform
