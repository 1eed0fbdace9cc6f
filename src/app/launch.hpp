// What a launch does before the program starts: reads its command line and
// either becomes the one instance or hands its request to the running one
// and ends.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "lifecycle/command_line.hpp"
#include "platform/instance.hpp"

namespace bv {

struct StartingInstance {
  lifecycle::Launch launch;
  // Null when the session offers no way to find a running instance: the
  // program then runs unguarded, as it would have anyway.
  std::unique_ptr<platform::InstanceService> instance;
};

// Ends the process for --help, --version, a wrong option and a request
// handed over; returns only when this process is to run the program.
StartingInstance start_or_hand_over(const std::vector<std::string_view>& arguments);

}  // namespace bv
