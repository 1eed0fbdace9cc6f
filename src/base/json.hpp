#pragma once

#include <nlohmann/json.hpp>

namespace bv {
using Json = nlohmann::json;
}
