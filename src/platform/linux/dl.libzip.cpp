// libzip loaded on first use. The program is not linked with it: this file
// defines the libzip functions the archive reader calls, and each one
// forwards to the library, which the first call loads.
#include <zip.h>

#include <string>

#include "platform/libzip.hpp"
#include "platform/shared_library.hpp"

namespace bv::platform {

namespace {

// The soname of the libzip the program was built against.
constexpr const char* zip_library_name = "libzip.so.4";

// Table of the library's entry points. Each field takes its type from the declaration in zip.h, so
// a forwarder below that passes the wrong arguments fails to compile; decltype doesn't evaluate
// the name, so nothing here calls it. A newly used libzip function needs a field here, a bind line
// in load() and a forwarder at the end.
struct ZipFunctions {
  decltype(&::zip_source_buffer_create) source_buffer_create;
  decltype(&::zip_source_free) source_free;
  decltype(&::zip_open_from_source) open_from_source;
  decltype(&::zip_discard) discard;
  decltype(&::zip_get_num_entries) get_num_entries;
  decltype(&::zip_get_error) get_error;
  decltype(&::zip_error_init) error_init;
  decltype(&::zip_error_fini) error_fini;
  decltype(&::zip_error_strerror) error_strerror;
  decltype(&::zip_stat_init) stat_init;
  decltype(&::zip_stat_index) stat_index;
  decltype(&::zip_fopen_index) fopen_index;
  decltype(&::zip_fread) fread;
  decltype(&::zip_fclose) fclose;
  decltype(&::zip_file_strerror) file_strerror;
};

// Opens the library and fills the whole table or returns an error, so a half-filled table never
// gets out.
Result<ZipFunctions> load() {
  auto library = platform::open_shared_library(zip_library_name);
  if (!library) return library.error();
  const platform::SharedLibrary& lib = **library;
  // Starts with every pointer null: a field left without a bind line below would stay null, and
  // the check on missing would not notice.
  ZipFunctions f{};
  std::string missing;
  platform::bind_function(lib, "zip_source_buffer_create", f.source_buffer_create, missing);
  platform::bind_function(lib, "zip_source_free", f.source_free, missing);
  platform::bind_function(lib, "zip_open_from_source", f.open_from_source, missing);
  platform::bind_function(lib, "zip_discard", f.discard, missing);
  platform::bind_function(lib, "zip_get_num_entries", f.get_num_entries, missing);
  platform::bind_function(lib, "zip_get_error", f.get_error, missing);
  platform::bind_function(lib, "zip_error_init", f.error_init, missing);
  platform::bind_function(lib, "zip_error_fini", f.error_fini, missing);
  platform::bind_function(lib, "zip_error_strerror", f.error_strerror, missing);
  platform::bind_function(lib, "zip_stat_init", f.stat_init, missing);
  platform::bind_function(lib, "zip_stat_index", f.stat_index, missing);
  platform::bind_function(lib, "zip_fopen_index", f.fopen_index, missing);
  platform::bind_function(lib, "zip_fread", f.fread, missing);
  platform::bind_function(lib, "zip_fclose", f.fclose, missing);
  platform::bind_function(lib, "zip_file_strerror", f.file_strerror, missing);
  // Checked once after all the lookups, which share the one string. With "zip_fread" in it, the
  // message reads "libzip.so.4 has no zip_fread".
  if (!missing.empty()) return error(std::string(zip_library_name) + " has no " + missing);
  return f;
}

// Holds the one result that ensure_zip_loaded() and every forwarder share.
const Result<ZipFunctions>& loaded() {
  // A local static is initialised once, even when several threads arrive together. A failure is
  // kept too: later calls get the same error, and load() is not tried again while the process
  // runs.
  static const Result<ZipFunctions> functions = load();
  return functions;
}

}  // namespace

// The archive reader calls ensure_zip_loaded() before anything else, so the
// functions below only run once the library is there.
const ZipFunctions& zip() { return *loaded(); }

// The first call does the loading; later ones only report the kept result. After an error no
// forwarder may be called, since zip() dereferences the result without checking it.
Status ensure_zip_loaded() {
  const auto& result = loaded();
  if (!result) return result.error();
  return {};
}

}  // namespace bv::platform

using bv::platform::zip;

extern "C" {

// These definitions carry the names and signatures zip.h declares, so callers include the ordinary
// header and link against them.
zip_source_t* zip_source_buffer_create(const void* data, zip_uint64_t size, int free_data,
                                       zip_error_t* failure) {
  return zip().source_buffer_create(data, size, free_data, failure);
}
void zip_source_free(zip_source_t* source) { zip().source_free(source); }
// On success the archive takes over the source; on failure it is still the caller's to release
// with zip_source_free.
zip_t* zip_open_from_source(zip_source_t* source, int flags, zip_error_t* failure) {
  return zip().open_from_source(source, flags, failure);
}
void zip_discard(zip_t* archive) { zip().discard(archive); }
zip_int64_t zip_get_num_entries(zip_t* archive, zip_flags_t flags) {
  return zip().get_num_entries(archive, flags);
}
// The error belongs to the archive, so it must be read before zip_discard.
zip_error_t* zip_get_error(zip_t* archive) { return zip().get_error(archive); }
void zip_error_init(zip_error_t* failure) { zip().error_init(failure); }
void zip_error_fini(zip_error_t* failure) { zip().error_fini(failure); }
const char* zip_error_strerror(zip_error_t* failure) { return zip().error_strerror(failure); }
void zip_stat_init(zip_stat_t* stat) { zip().stat_init(stat); }
int zip_stat_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t* stat) {
  return zip().stat_index(archive, index, flags, stat);
}
zip_file_t* zip_fopen_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags) {
  return zip().fopen_index(archive, index, flags);
}
zip_int64_t zip_fread(zip_file_t* entry, void* buffer, zip_uint64_t size) {
  return zip().fread(entry, buffer, size);
}
int zip_fclose(zip_file_t* entry) { return zip().fclose(entry); }
const char* zip_file_strerror(zip_file_t* entry) { return zip().file_strerror(entry); }

}  // extern "C"
