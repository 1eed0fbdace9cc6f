// Where the program keeps its files. Resolved at each call, never cached.
#pragma once

#include <filesystem>
#include <optional>

namespace bv::paths {

// The data files, the whisper install folder and the models.
std::optional<std::filesystem::path> data_dir();
// The recordings and the pages' storage.
std::optional<std::filesystem::path> app_data_dir();
std::optional<std::filesystem::path> page_storage_dir();

}  // namespace bv::paths
