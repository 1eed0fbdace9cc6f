// The GTK + WebKitGTK shell: one web context with persistent storage shared
// by every window, pages served from memory, and the pages' bridge requests
// on the page origin, carried to the page channel and answered with what it
// gives back.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/gobject_ref.hpp"
#include "platform/linux/gtk.clipboard.hpp"
#include "platform/linux/gtk.link_opener.hpp"
#include "platform/linux/gtk.window.hpp"
#include "platform/shell.hpp"

namespace bv::platform::linux_backend {

inline constexpr const char* page_scheme = "borvanta";
inline constexpr const char* page_origin = "borvanta://app";

class GtkShell final : public Shell {
 public:
  explicit GtkShell(ShellOptions options);
  ~GtkShell() override;

  Clipboard& clipboard() override { return clipboard_service_; }
  Clipboard* primary_selection() override { return &primary_service_; }
  LinkOpener& link_opener() override { return links_; }

  void set_handlers(ShellHandlers handlers) override { handlers_ = std::move(handlers); }
  Status create_window(const WindowConfig& config) override;
  Window* window(std::string_view label) override;

  void post_to_ui(std::function<void()> task) override;
  void post_to_ui_after(std::chrono::milliseconds delay, std::function<void()> task) override;
  bool on_ui_thread() const override;
  int run() override;
  bool request_exit(int code) override;

  const ShellOptions& options() const { return options_; }
  // Where the pages' bridge requests go; null when pages get no bridge.
  PageChannel* pages() const { return handlers_.pages; }
  // The open window whose view this is, if any.
  GtkAppWindow* window_showing(WebKitWebView* view);

 private:
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                    gpointer self);
  static WebKitWebView* on_automation_create_view(WebKitAutomationSession*, gpointer self);
  GObjectRef<WebKitUserContentManager> page_content(const std::string& label);
  WebKitWebView* create_view(WebKitUserContentManager* content);
  void connect_automation();

  ShellOptions options_;
  ShellHandlers handlers_;
  GObjectRef<WebKitWebContext> context_;
  std::vector<std::unique_ptr<GtkAppWindow>> windows_;
  GtkTextClipboard clipboard_service_{GtkTextClipboard::Selection::clipboard};
  GtkTextClipboard primary_service_{GtkTextClipboard::Selection::primary};
  GioLinkOpener links_;
  bool running_ = false;
  int exit_code_ = 0;
};

// Serves the bundle under the page origin and keeps views on it.
void register_page_scheme(WebKitWebContext* context, GtkShell* shell);
void keep_on_page_origin(WebKitWebView* view);
// Finishes a request on the page origin with this answer.
void finish_request(WebKitURISchemeRequest* request, int status, const char* reason,
                    const std::string& mime, std::string bytes, const std::string& policy = {});
// A page's POST to "/bridge/message" or "/bridge/events", carried to the
// page channel.
void receive_page_message(GtkShell& shell, WebKitURISchemeRequest* request);
void collect_page_events(GtkShell& shell, WebKitURISchemeRequest* request);
// Sets the environment the page process starts with; before GTK starts.
void leave_out_unused_engine_parts();
// Shows alert() and confirm() as native message boxes.
void connect_script_dialogs(WebKitWebView* view);

}  // namespace bv::platform::linux_backend
