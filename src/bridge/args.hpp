// Reads a command's JSON arguments into typed values. The first problem is
// kept and turned into the "invalid args" message before the command does
// any of its work. Every key asked for is noted with its kind, so the
// command surface can be listed without running a command.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace bv::bridge {

enum class ArgKind { text, optional_text, boolean, number, whole_number };

struct ArgKey {
  std::string key;
  ArgKind kind;
};

class ArgReader {
 public:
  ArgReader(std::string_view command, const Json& args);
  // The reader keeps a reference to the arguments, so they must outlive it.
  ArgReader(std::string_view command, Json&& args) = delete;

  std::string text(std::string_view key);
  std::optional<std::string> optional_text(std::string_view key);  // missing or null: nullopt
  bool boolean(std::string_view key);
  double number(std::string_view key);
  // A number from `least` to `most`, both whole.
  double number(std::string_view key, std::int32_t least, std::int32_t most);
  // 0 ..= most (2^32-1 unless given), no fraction.
  std::uint32_t whole_number(std::string_view key,
                             std::uint32_t most = std::numeric_limits<std::uint32_t>::max());

  // The message of the first argument that could not be read, if any.
  const std::optional<std::string>& failure() const { return failure_; }
  // The keys asked for so far, in order.
  const std::vector<ArgKey>& keys_read() const { return keys_read_; }

 private:
  const Json* lookup(std::string_view key, ArgKind kind);
  void fail(std::string_view key, const std::string& reason);

  std::string command_;
  const Json& args_;
  std::optional<std::string> failure_;
  std::vector<ArgKey> keys_read_;
};

// The name the command surface uses for a kind: "text", "text?", ...
std::string_view arg_kind_name(ArgKind kind);

// How a JSON value is named in a conversion message: "integer `-1`",
// "floating point `12.5`", "string \"a\"", "null", ...
std::string describe_json_value(const Json& value);

}  // namespace bv::bridge
