// libzip linked into the program: nothing to load.
#include "whisper/zip_library.hpp"

namespace bv::whisper::detail {

Status ensure_zip_loaded() { return {}; }

}  // namespace bv::whisper::detail
