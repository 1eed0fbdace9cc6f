// libzip linked into the program: nothing to load.
#include "platform/libzip.hpp"

namespace bv::platform {

Status ensure_zip_loaded() { return {}; }

}  // namespace bv::platform
