// A request's time limit is built in. Tests of what happens when it runs
// out may shorten it through an environment variable, but only for a
// request to an address on this machine, so that no setting can change how
// the program treats a real service.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace bv::http {

// The override, a whole number of milliseconds from 1 up to the built-in
// limit, when `url` is a loopback http or https address; else the built-in
// limit.
std::chrono::milliseconds choose_time_limit(std::chrono::milliseconds built_in,
                                            std::string_view url,
                                            const std::optional<std::string>& override_value);

// The same with the override read from the environment variable now.
std::chrono::milliseconds time_limit(const std::string& variable,
                                     std::chrono::milliseconds built_in, std::string_view url);

}  // namespace bv::http
