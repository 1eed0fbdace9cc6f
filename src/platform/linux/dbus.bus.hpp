// What the program's D-Bus services share: an owned GError, the session
// bus, and the check that a caller is this same user.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "platform/linux/gobject_ref.hpp"

namespace bv::platform::linux_backend {

class GErrorBox {
 public:
  GErrorBox() = default;
  GErrorBox(const GErrorBox&) = delete;
  GErrorBox& operator=(const GErrorBox&) = delete;
  ~GErrorBox() {
    if (error_) g_error_free(error_);
  }
  GError** out() { return &error_; }
  const GError* get() const { return error_; }
  std::string message() const { return error_ ? error_->message : "unknown error"; }

 private:
  GError* error_ = nullptr;
};

// The session bus, or the reason there is none.
Result<GObjectRef<GDBusConnection>> session_bus();

// Asks the bus for a well-known name, at once and without queueing: true
// when this connection has it now, false when another one holds it.
Result<bool> request_name_now(GDBusConnection* bus, std::string_view name);

// "dev.example.app" -> "/dev/example/app"
std::string object_path_for(std::string_view name);

// Asks the bus who sent a call and answers on the default main context:
// true only for a connection of the user this process runs as. The session
// bus is the user's own, but a bus opened to others must not let them
// drive the program.
void check_caller_is_this_user(GDBusConnection* bus, const char* sender,
                               std::function<void(bool same_user)> done);

}  // namespace bv::platform::linux_backend
