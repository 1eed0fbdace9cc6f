// Reads fields out of a service's reply by JSON pointer ("/a/0/b") without
// exceptions: a missing field or a value of another type is simply absent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace bv::stt {

const Json* json_at(const Json& root, std::string_view pointer);
std::optional<std::string> string_at(const Json& root, std::string_view pointer);
std::optional<double> number_at(const Json& root, std::string_view pointer);

}  // namespace bv::stt
