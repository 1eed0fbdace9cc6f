// What differs between platforms for whisper.cpp: the PATH separator, the
// names inside a release archive, the pinned archive (set at build time) and
// the words of the not-an-executable hint.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system.hpp"

namespace bv::whisper {

inline constexpr std::string_view releases_page =
    "https://github.com/ggml-org/whisper.cpp/releases";
inline constexpr std::string_view model_repository = "https://huggingface.co/ggerganov/whisper.cpp";

struct PlatformNames {
  char path_separator;
  std::string executable;  // in a release archive, compared in lower case
  bool windows_libraries;  // ".dll"; otherwise ".so" and ".so.N"
  std::string_view system_name;
};

// The names on a system with these conventions, and on this one.
PlatformNames names_on(const platform::SystemConventions& system);
PlatformNames this_platform();

enum class EntryRole { skip, executable, library };

// What to do with an archive entry, from the last component of its name.
EntryRole classify_entry(std::string_view file_name, const PlatformNames& names);

struct PinnedRelease {
  std::string url;
  std::string sha256;  // 64 lower-case hex digits
};

// The release built in, or the one the two environment variables name when
// its address is on this machine; nullopt when neither exists. A built-in
// address without its digest pins nothing: a download that cannot be
// checked is never installed.
std::optional<PinnedRelease> pinned_release();

// Why nothing can be installed here, and what the user can do instead:
// the build either names no release for this system, or names one
// (built_in_url) without the digest to check it by.
std::string no_release_message(std::string_view install_dir, std::string_view built_in_url,
                               const PlatformNames& names);
std::string no_release_message(std::string_view install_dir);

}  // namespace bv::whisper
