// One call of the desktop portal that answers later: the method returns a
// Request object at once and the answer comes as that object's Response
// signal, perhaps after the user was asked. The object's path follows from
// our own token, so the signal is subscribed to before the call and no
// answer can slip past.
#pragma once

#include <gio/gio.h>

#include <chrono>
#include <string>

#include "base/result.hpp"

namespace bv::platform::linux_backend {

inline constexpr const char* portal_service = "org.freedesktop.portal.Desktop";
inline constexpr const char* portal_path = "/org/freedesktop/portal/desktop";

// The results (a{sv}) of a request that was granted; owned by the caller.
// Waits on a main context of its own, so any thread may call it.
// `options` gets the handle token added; `arguments_before` are the
// method's arguments before its options (e.g. the session handle), or null.
Result<GVariant*> portal_request(GDBusConnection* bus, const char* interface, const char* method,
                                 GVariant* arguments_before, GVariantBuilder* options,
                                 std::chrono::milliseconds answer_within);

// The error of a request the user answered with no.
inline constexpr const char* portal_refused_message = "the user refused the desktop's request";

// A token that no other request of this process has used.
std::string portal_token(const char* what);

}  // namespace bv::platform::linux_backend
