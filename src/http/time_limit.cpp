/*
 * Picks a request's time limit: the built-in one, or a shorter one from the environment when the
 * request goes to this machine.
 */
#include "http/time_limit.hpp"

#include <charconv>
#include <cstdint>
#include <system_error>

#include "http/url.hpp"
#include "platform/environment.hpp"

namespace bv::http {

namespace {

// Digits, perhaps after a minus sign; no spaces, no unit.
std::optional<std::int64_t> whole_milliseconds(std::string_view text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, failure] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that is no digit, so "500ms" fails on stop != end; a
  // number too large for 64 bits comes back as a failure.
  if (text.empty() || failure != std::errc{} || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::chrono::milliseconds choose_time_limit(std::chrono::milliseconds built_in,
                                            std::string_view url,
                                            const std::optional<std::string>& override_value) {
  // The override is tested first: without one the address is not parsed, which could load the
  // libcurl module.
  if (!override_value || !is_loopback_address(url)) return built_in;
  auto value = whole_milliseconds(*override_value);
  // With 30000 built in, "200" gives 200 ms, while "0", "-5" and "30001" leave 30000.
  if (!value || *value < 1 || *value > built_in.count()) return built_in;
  return std::chrono::milliseconds(*value);
}

std::chrono::milliseconds time_limit(const std::string& variable,
                                     std::chrono::milliseconds built_in, std::string_view url) {
  return choose_time_limit(built_in, url, platform::environment_variable(variable));
}

}  // namespace bv::http
