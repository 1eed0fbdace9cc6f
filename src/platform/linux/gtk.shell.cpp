#include "platform/linux/gtk.shell.hpp"

#include <cstdio>
#include <cstdlib>

namespace bv::platform::linux_backend {

namespace {

struct UiTask {
  std::function<void()> run;
};

gboolean run_ui_task(gpointer data) {
  static_cast<UiTask*>(data)->run();
  return G_SOURCE_REMOVE;
}

void free_ui_task(gpointer data) { delete static_cast<UiTask*>(data); }

GObjectRef<WebKitWebContext> make_context(const ShellOptions& options) {
  const std::string data_dir = (options.storage_dir / "data").string();
  const std::string cache_dir = (options.storage_dir / "cache").string();
  GObjectRef<WebKitWebsiteDataManager> manager(WEBKIT_WEBSITE_DATA_MANAGER(
      g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", data_dir.c_str(),
                   "base-cache-directory", cache_dir.c_str(), nullptr)));
  GObjectRef<WebKitWebContext> context(
      webkit_web_context_new_with_website_data_manager(manager.get()));
  // Two pages from memory on one origin: no back-and-forward cache is of use.
  // The model must keep files no page holds any more, though: a file fetched
  // ahead through a preload hint is not held until its script asks for it,
  // and with no room for such files (the document viewer's model) each one
  // was dropped and fetched and decoded a second time at every start.
  webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_BROWSER);
  return context;
}

}  // namespace

// Engine choices that cost memory and buy nothing here, made through the
// environment, which the page process inherits, before GTK starts any
// thread that might read it; a value the user set is kept.
void leave_out_unused_engine_parts() {
  // The pages are a small interface that mostly waits: without the script
  // engine's compilers the page process needs some nine MiB less for as
  // long as the program runs. Measured on an idle two-core machine, both
  // pages paint no later without them (the compiler threads no longer
  // compete with the pages' start); the price is in long runs of script,
  // such as a 500-entry dictionary over a 20,000-character transcript,
  // 0.16 s instead of 0.10 s once per dictation.
  g_setenv("JSC_useJIT", "0", FALSE);

  // The GPU-buffer renderer stays: turning it off saves some five MiB
  // here, but a translucent pill then keeps traces of what it showed before.
}

namespace {

void add_prelude(WebKitUserContentManager* content, const std::string& source) {
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

}  // namespace

GtkShell::GtkShell(ShellOptions options) : options_(std::move(options)) {
  context_ = make_context(options_);
  register_page_scheme(context_.get(), this);
  if (options_.automation) connect_automation();
}

GtkShell::~GtkShell() { windows_.clear(); }

// Each window has a content manager of its own: its prelude tells the page
// which window it is in.
GObjectRef<WebKitUserContentManager> GtkShell::page_content(const std::string& label) {
  GObjectRef<WebKitUserContentManager> content(webkit_user_content_manager_new());
  if (handlers_.pages) add_prelude(content.get(), handlers_.pages->open_page(label));
  return content;
}

WebKitWebView* GtkShell::create_view(WebKitUserContentManager* content) {
  // The first view's web process is shared by the others: one page process
  // for both windows keeps memory down.
  WebKitWebView* related = nullptr;
  for (auto& w : windows_) {
    if (w->alive()) {
      related = w->view();
      break;
    }
  }
  GObject* object;
  if (related) {
    // A related view takes the first view's web process and its automation
    // state; content manager and settings must be passed again.
    object =
        G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related, "user-content-manager",
                              content, "settings", webkit_web_view_get_settings(related), nullptr));
  } else {
    WebKitSettings* settings = webkit_settings_new();
    webkit_settings_set_hardware_acceleration_policy(settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    object = G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                   "user-content-manager", content, "settings", settings,
                                   "is-controlled-by-automation", options_.automation, nullptr));
    g_object_unref(settings);
  }
  auto* view = WEBKIT_WEB_VIEW(object);
  keep_on_page_origin(view);
  // Under automation the driver handles dialogs itself.
  if (!options_.automation) connect_script_dialogs(view);
  return view;
}

Status GtkShell::create_window(const WindowConfig& config) {
  GObjectRef<WebKitUserContentManager> content = page_content(config.label);
  WebKitWebView* view = create_view(content.get());
  auto window = std::make_unique<GtkAppWindow>(config, view);
  GtkAppWindow* raw = window.get();
  raw->on_event = [this, raw](WindowEvent event) {
    if (handlers_.on_window_event) handlers_.on_window_event(*raw, event);
  };
  raw->set_moved_handler([this, raw](PhysicalPoint p) {
    if (handlers_.pages) handlers_.pages->window_moved(*raw, p);
  });
  windows_.push_back(std::move(window));
  const std::string uri = std::string(page_origin) + "/" + config.page;
  webkit_web_view_load_uri(view, uri.c_str());
  return {};
}

Window* GtkShell::window(std::string_view label) {
  for (auto& w : windows_) {
    if (w->alive() && w->label() == label) return w.get();
  }
  return nullptr;
}

GtkAppWindow* GtkShell::window_showing(WebKitWebView* view) {
  for (auto& w : windows_) {
    if (w->alive() && view && w->view() == view) return w.get();
  }
  return nullptr;
}

void GtkShell::post_to_ui(std::function<void()> task) {
  g_idle_add_full(G_PRIORITY_DEFAULT, run_ui_task, new UiTask{std::move(task)}, free_ui_task);
}

void GtkShell::post_to_ui_after(std::chrono::milliseconds delay, std::function<void()> task) {
  g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(delay.count()), run_ui_task,
                     new UiTask{std::move(task)}, free_ui_task);
}

bool GtkShell::on_ui_thread() const { return g_main_context_is_owner(g_main_context_default()); }

int GtkShell::run() {
  if (handlers_.on_ready) handlers_.on_ready();
  running_ = true;
  gtk_main();
  running_ = false;
  return exit_code_;
}

bool GtkShell::request_exit(int code) {
  exit_code_ = code;
  post_to_ui([] {
    if (gtk_main_level() > 0) gtk_main_quit();
  });
  return true;
}

// A session drives the existing windows; the first one, the main window,
// comes first.
WebKitWebView* GtkShell::on_automation_create_view(WebKitAutomationSession*, gpointer self) {
  for (auto& w : static_cast<GtkShell*>(self)->windows_) {
    if (w->alive()) return w->view();
  }
  return nullptr;
}

void GtkShell::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                     gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, shell->options().application_name.c_str());
  unsigned major = 0, minor = 0, micro = 0;
  std::sscanf(shell->options().application_version.c_str(), "%u.%u.%u", &major, &minor, &micro);
  webkit_application_info_set_version(info, major, minor, micro);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_view), self);
}

void GtkShell::connect_automation() {
  webkit_web_context_set_automation_allowed(context_.get(), TRUE);
  g_signal_connect(context_.get(), "automation-started", G_CALLBACK(on_automation_started), this);
}

}  // namespace bv::platform::linux_backend

namespace bv::platform {

Result<std::unique_ptr<Shell>> create_shell(ShellOptions options) {
  // The pill's placement and focus rules need X11; on Wayland sessions
  // GTK goes through XWayland.
  gdk_set_allowed_backends("x11");
  linux_backend::leave_out_unused_engine_parts();
  if (!gtk_init_check(nullptr, nullptr)) {
    const char* display = std::getenv("DISPLAY");
    return error(
        std::string("cannot open the X display") +
        (display && *display ? std::string(" ") + display : std::string(" (DISPLAY is not set)")));
  }
  return std::unique_ptr<Shell>(std::make_unique<linux_backend::GtkShell>(std::move(options)));
}

}  // namespace bv::platform
