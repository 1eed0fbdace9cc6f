// libFuzzer target: any bytes as a command's JSON arguments, read as every
// kind of argument the commands ask for.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bridge/args.hpp"
#include "text/utf8.hpp"

namespace {

void check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bv;
  const auto args = Json::parse(data, data + size, nullptr, false);
  if (args.is_discarded()) return 0;
  // Every key as every kind, each with a reader of its own so that one
  // failure does not hide the next.
  for (const char* key : {"a", "b", "c", ""}) {
    const bool present = args.is_object() && args.contains(key);
    {
      bridge::ArgReader r("cmd", args);
      const auto text = r.text(key);
      check(r.failure().has_value() != (present && args[key].is_string()));
      if (!r.failure()) check(text == args[key].get<std::string>());
    }
    {
      bridge::ArgReader r("cmd", args);
      (void)r.optional_text(key);
      (void)r.boolean(key);
      (void)r.number(key);
    }
    for (auto [least, most] : {std::pair{0, 100}, std::pair{-5, 5}}) {
      bridge::ArgReader r("cmd", args);
      const double d = r.number(key, least, most);
      check(r.failure() || (d >= least && d <= most));
    }
    for (std::uint32_t most : {3u, 0xFFFFFFFFu}) {
      bridge::ArgReader r("cmd", args);
      const std::uint32_t n = r.whole_number(key, most);
      check(r.failure() || n <= most);
      check(!r.failure() || n == 0);
      // The message names the value in the page's own text.
      if (r.failure()) check(text::is_valid_utf8(*r.failure()));
    }
  }
  return 0;
}
