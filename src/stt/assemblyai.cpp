#include "stt/assemblyai.hpp"

#include <thread>

#include "stt/fresh_request.hpp"
#include "stt/json_lookup.hpp"
#include "stt/reply_reader.hpp"
#include "stt/text.hpp"

namespace bv::stt {

namespace {

// One step: send, then read the reply with the step's label.
Result<Json> step(const http::Request& request, std::string_view failure_prefix,
                  std::string_view label) {
  auto response = send_fresh(request, failure_prefix);
  if (!response) return response.error();
  return read_reply(label, *response);
}

// A finished transcript's text, its failure, or nullopt while it is not done.
std::optional<Result<std::string>> decision(const Json& reply) {
  const auto status = string_at(reply, "/status");
  if (status == "completed") {
    return Result<std::string>(string_at(reply, "/text").value_or(""));
  }
  if (status == "error") {
    const auto reason = string_at(reply, "/error").value_or("AssemblyAI error");
    return Result<std::string>(
        error(std::string(first_characters(reason, reply_detail_characters))));
  }
  return std::nullopt;
}

}  // namespace

Result<std::string> assemblyai_transcribe(const Transcription& t, http::FileBytes audio,
                                          std::chrono::milliseconds poll_interval) {
  auto uploaded = step(assemblyai_upload_request(t, std::move(audio)),
                       "AssemblyAI: upload request failed: ", "AssemblyAI (upload)");
  if (!uploaded) return uploaded.error();
  const auto upload_url = string_at(*uploaded, "/upload_url");
  if (!upload_url) return error("AssemblyAI: upload response missing 'upload_url'");

  auto created = step(assemblyai_create_request(t, *upload_url),
                      "AssemblyAI: create request failed: ", "AssemblyAI (create)");
  if (!created) return created.error();
  const auto id = string_at(*created, "/id");
  if (!id) return error("AssemblyAI: create response missing transcript 'id'");

  for (int poll = 0; poll < assemblyai_most_polls; ++poll) {
    // The commands' runtime is a pool of plain threads: the wait blocks one
    // of them but uses no processor time.
    std::this_thread::sleep_for(poll_interval);
    auto reply = step(assemblyai_poll_request(t, *id),
                      "AssemblyAI: poll request failed: ", "AssemblyAI (poll)");
    if (!reply) return reply.error();
    if (auto done = decision(*reply)) return std::move(*done);
  }
  return error("AssemblyAI polling timed out");
}

}  // namespace bv::stt
