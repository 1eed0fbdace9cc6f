#include "stt/requests.hpp"

#include <openssl/evp.h>

#include <nlohmann/json.hpp>

namespace bv::stt {

namespace {

using OrderedJson = nlohmann::ordered_json;

http::Header authorization(std::string value) { return {"Authorization", std::move(value)}; }
http::Header json_content_type() { return {"Content-Type", "application/json"}; }

}  // namespace

std::optional<std::string> specified_language(const std::optional<std::string>& language) {
  if (!language || *language == "auto") return std::nullopt;
  return language;
}

http::Request openai_request(const Transcription& t, std::string file_name, http::FileBytes audio) {
  http::FormBody form;
  form.parts.push_back({"file", {}, std::move(file_name), "audio/wav", std::move(audio)});
  form.parts.push_back({"model", t.model, std::nullopt, std::nullopt});
  form.parts.push_back({"response_format", "json", std::nullopt, std::nullopt});
  if (t.language) form.parts.push_back({"language", *t.language, std::nullopt, std::nullopt});
  return {http::Method::post,
          t.root + "/audio/transcriptions",
          {authorization("Bearer " + t.key)},
          std::move(form)};
}

http::Request deepgram_request(const Transcription& t, http::FileBytes audio) {
  // Plain formatting: the model and language go into the address as given.
  std::string url = t.root + "/listen?model=" + t.model + "&language=" + t.language.value_or("en") +
                    "&punctuate=true&smart_format=true";
  return {http::Method::post,
          std::move(url),
          {authorization("Token " + t.key), {"Content-Type", "audio/wav"}},
          http::FileBody{std::move(audio)}};
}

http::Request openrouter_request(const Transcription& t, std::string audio) {
  std::string encoded = base64(audio);
  std::string().swap(audio);  // the Base64 text is all that is needed from here
  OrderedJson body = OrderedJson::object();
  body["input_audio"] = OrderedJson::object();
  body["input_audio"]["data"] = std::move(encoded);
  body["input_audio"]["format"] = "wav";
  if (t.language) body["language"] = *t.language;
  body["model"] = t.model;
  return {http::Method::post,
          t.root + "/audio/transcriptions",
          {authorization("Bearer " + t.key), json_content_type()},
          http::RawBody{body.dump()}};
}

http::Request assemblyai_upload_request(const Transcription& t, http::FileBytes audio) {
  return {http::Method::post,
          t.root + "/upload",
          {authorization(t.key)},
          http::FileBody{std::move(audio)}};
}

http::Request assemblyai_create_request(const Transcription& t, const std::string& upload_url) {
  OrderedJson body = OrderedJson::object();
  body["audio_url"] = upload_url;
  if (t.language) body["language_code"] = *t.language;
  body["speech_models"] = OrderedJson::array({t.model});
  return {http::Method::post,
          t.root + "/transcript",
          {authorization(t.key), json_content_type()},
          http::RawBody{body.dump()}};
}

http::Request assemblyai_poll_request(const Transcription& t, const std::string& transcript_id) {
  return {http::Method::get,
          t.root + "/transcript/" + transcript_id,
          {authorization(t.key)},
          http::NoBody{}};
}

std::string base64(std::string_view bytes) {
  // EVP_EncodeBlock takes an int length: encode in slices of whole triples.
  constexpr std::size_t slice = 3 * 1024 * 1024;
  std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');  // + the terminating NUL it writes
  std::size_t written = 0;
  for (std::size_t at = 0; at < bytes.size(); at += slice) {
    const std::size_t n = std::min(slice, bytes.size() - at);
    written += static_cast<std::size_t>(EVP_EncodeBlock(
        reinterpret_cast<unsigned char*>(out.data() + written),
        reinterpret_cast<const unsigned char*>(bytes.data() + at), static_cast<int>(n)));
  }
  out.resize(written);
  return out;
}

}  // namespace bv::stt
