#include "http/body_text.hpp"
#include "http/client.hpp"
#include "stt/provider_check.hpp"
#include "stt/text.hpp"

namespace bv::stt {

namespace {

constexpr std::size_t detail_characters = 200;

struct TestRequest {
  std::string path;
  std::string authorization_prefix;
};

std::optional<TestRequest> test_request(std::string_view provider_id) {
  if (provider_id == "groq" || provider_id == "openai" || provider_id == "custom") {
    return TestRequest{"/models", "Bearer "};
  }
  if (provider_id == "deepgram") return TestRequest{"/projects", "Token "};
  if (provider_id == "openrouter") return TestRequest{"/auth/key", "Bearer "};
  if (provider_id == "assemblyai") return TestRequest{"/transcript?limit=1", ""};
  return std::nullopt;
}

ConnectionTest refused(const http::Response& response) {
  const int code = response.status;
  const std::string codes = std::to_string(code);
  if (code == 401 || code == 403) return {false, "Invalid or unauthorized API key (" + codes + ")"};
  if (code == 429) return {false, "Rate limited — key works but throttled"};
  // A body that could not be read counts as empty.
  const std::string text = response.body_error ? "" : http::body_text(response.body);
  const auto detail = first_characters(text, detail_characters);
  if (detail.empty()) return {false, "HTTP " + codes};
  return {false, "HTTP " + codes + ": " + std::string(detail)};
}

}  // namespace

std::optional<std::string> check_root(const ProviderCheck& check, const DefaultRoots& roots) {
  if (check.provider_id == "custom") {
    if (!check.base_url) return std::nullopt;
    auto trimmed = trim_white_space(*check.base_url);
    if (trimmed.empty()) return std::nullopt;
    return without_trailing_slashes(trimmed);
  }
  if (check.base_url) return user_root(check.provider_id, *check.base_url, roots);
  auto root = roots.find(check.provider_id);
  if (root == roots.end()) return std::nullopt;
  return without_trailing_slashes(root->second);
}

Result<ConnectionTest> test_provider_connection(const ProviderCheck& check,
                                                const DefaultRoots& roots) {
  if (trim_white_space(check.api_key).empty()) return ConnectionTest{false, "No API key provided"};
  auto client = http::Client::build();
  if (!client) return client.error();

  const auto planned = test_request(check.provider_id);
  if (!planned) return ConnectionTest{false, "Unknown provider: " + check.provider_id};
  const auto root = check_root(check, roots);
  if (!root) return ConnectionTest{false, "No Base URL set"};

  const http::Request request{http::Method::get,
                              *root + planned->path,
                              {{"Authorization", planned->authorization_prefix + check.api_key}},
                              http::NoBody{}};
  auto response = client->send(request);
  if (!response) return response.error();
  if (response->status >= 200 && response->status <= 299) return ConnectionTest{true, {}};
  return refused(*response);
}

}  // namespace bv::stt
