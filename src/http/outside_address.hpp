// Every outside address has a built-in default (https only). For tests and
// local stand-ins an environment variable may replace it, but only with an
// address on this machine, so that no setting can send a key or fetch code
// from anywhere else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bv::http {

// The override when it is a loopback http or https address, else the
// built-in address.
std::string choose_outside_address(std::string_view built_in,
                                   const std::optional<std::string>& override_value);

// The same with the override read from the environment variable now.
std::string outside_address(const std::string& variable, std::string_view built_in);

}  // namespace bv::http
