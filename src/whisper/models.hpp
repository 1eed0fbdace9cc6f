// ggml model files: where they live, fetching one from the model repository
// with progress events, and which ones are present.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "platform/events.hpp"

namespace bv::whisper {

// Non-empty, ASCII letters, digits, ".", "_" and "-" only.
bool is_valid_model_name(std::string_view name);

// The data folder joined with "models".
Result<std::filesystem::path> models_dir();

// models/ggml-{model}.bin; the file need not exist.
Result<std::filesystem::path> model_path(std::string_view model);

// Streams the model into a temporary file beside its final path and renames
// it when the body is complete, so the final path only ever holds a whole
// model. A failed download leaves no partial file behind.
Status download_model(std::string_view model, platform::EventSink& events);

// Stops the running download of the model between two chunks; it then fails
// with `download_cancelled` and leaves no file. False when none is running.
bool cancel_download(std::string_view model);
inline constexpr std::string_view download_cancelled = "download cancelled";

// The names of the complete model files in the models folder, sorted.
Result<std::vector<std::string>> present_models();

}  // namespace bv::whisper
