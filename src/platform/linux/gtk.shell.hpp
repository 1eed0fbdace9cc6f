// The GTK + WebKitGTK shell: one web context with persistent storage shared
// by every window, pages served from memory, and the page bridge.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <vector>

#include "platform/linux/gobject_ref.hpp"
#include "platform/linux/gtk.clipboard.hpp"
#include "platform/linux/gtk.window.hpp"
#include "platform/shell.hpp"

namespace bv::platform::linux_backend {

inline constexpr const char* page_scheme = "borvanta";
inline constexpr const char* page_origin = "borvanta://app";

class GtkShell final : public Shell {
 public:
  explicit GtkShell(ShellOptions options);
  ~GtkShell() override;

  void enable_link_opener() override { link_opener_ = true; }
  void enable_clipboard() override { clipboard_ = true; }
  void enable_dialogs() override { dialogs_ = true; }
  Clipboard& clipboard() override { return clipboard_service_; }
  GtkTextClipboard& text_clipboard() { return clipboard_service_; }

  void set_handlers(ShellHandlers handlers) override { handlers_ = std::move(handlers); }
  Status create_window(const WindowConfig& config) override;
  Window* window(std::string_view label) override;

  void emit(std::string_view event, const Json& payload) override;
  void post_to_ui(std::function<void()> task) override;
  int run() override;
  bool request_exit(int code) override;

  // Used by the message router.
  GtkAppWindow* window_for_page(std::string_view page);
  const ShellHandlers& handlers() const { return handlers_; }
  bool link_opener_enabled() const { return link_opener_; }
  bool clipboard_enabled() const { return clipboard_; }
  const ShellOptions& options() const { return options_; }
  void evaluate(WebKitWebView* view, const std::string& script);

 private:
  WebKitWebView* create_view();
  void connect_automation();

  ShellOptions options_;
  ShellHandlers handlers_;
  GObjectRef<WebKitWebContext> context_;
  GObjectRef<WebKitUserContentManager> content_manager_;
  std::vector<std::unique_ptr<GtkAppWindow>> windows_;
  GtkTextClipboard clipboard_service_;
  bool link_opener_ = false;
  bool clipboard_ = false;
  bool dialogs_ = false;
  bool running_ = false;
  int exit_code_ = 0;
};

// Serves the bundle under the page origin and keeps views on it.
void register_page_scheme(WebKitWebContext* context, GtkShell* shell);
void keep_on_page_origin(WebKitWebView* view);
// Routes the page's messages: commands, events, window operations.
void connect_message_router(WebKitUserContentManager* manager, GtkShell* shell);
// Shows alert() and confirm() as native message boxes.
void connect_script_dialogs(WebKitWebView* view);

}  // namespace bv::platform::linux_backend
