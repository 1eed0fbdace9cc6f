// Reads a command's JSON arguments into typed values. The first problem is
// kept and turned into the "invalid args" message before the command does
// any of its work.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace bv::bridge {

class ArgReader {
 public:
  ArgReader(std::string_view command, const Json& args);

  std::string text(std::string_view key);
  std::optional<std::string> optional_text(std::string_view key);  // missing or null: nullopt
  bool boolean(std::string_view key);
  double number(std::string_view key);
  std::uint32_t whole_number(std::string_view key);  // 0 ..= 2^32-1, no fraction

  // The message of the first argument that could not be read, if any.
  const std::optional<std::string>& failure() const { return failure_; }

 private:
  const Json* lookup(std::string_view key);
  void fail(std::string_view key, const std::string& reason);

  std::string command_;
  const Json& args_;
  std::optional<std::string> failure_;
};

// How a JSON value is named in a conversion message: "integer `-1`",
// "floating point `12.5`", "string \"a\"", "null", ...
std::string describe_json_value(const Json& value);

}  // namespace bv::bridge
