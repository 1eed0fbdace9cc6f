// The baseline of the start-up and memory benchmark: the least a GTK +
// WebKitGTK program needs to show one page the way ours does. One 820x650
// window, one web view with our settings and storage layout, and a small
// page served from memory through a custom scheme (markup, a style sheet
// and a module script, as our pages are built), painting a dark bar and
// some text.
//
// Usage: bare_webview [STORAGE_DIR]
// Page storage goes to STORAGE_DIR/data and STORAGE_DIR/cache; without it,
// under $XDG_DATA_HOME/bare-webview.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstring>
#include <string>

namespace {

constexpr const char* scheme = "bare";

struct Asset {
  const char* path;
  const char* mime_type;
  const char* body;
};

constexpr Asset assets[] = {
    {"/index.html", "text/html",
     "<!doctype html>\n"
     "<html lang=\"en\"><head><meta charset=\"UTF-8\"><title>Bare WebView</title>\n"
     "<link rel=\"stylesheet\" href=\"/style.css\">\n"
     "<script type=\"module\" src=\"/main.js\"></script></head>\n"
     "<body><div class=\"bar\"><span class=\"name\">Bare WebView</span></div>\n"
     "<main id=\"root\"></main></body></html>\n"},
    {"/style.css", "text/css",
     "html,body{margin:0;height:100%;background:#141414;color:#c8c8c8;"
     "font:13px system-ui,sans-serif}\n"
     ".bar{height:40px;background:#1c1c1c;border-bottom:1px solid #000;display:flex;"
     "align-items:center;padding:0 10px}\n"
     ".name{font-weight:600;border:1px solid #444;border-radius:3px;padding:2px 8px}\n"
     "main{padding:24px}\n"},
    {"/main.js", "text/javascript",
     "const p = document.createElement('p');\n"
     "p.textContent = 'Welcome to the bare web view.';\n"
     "document.getElementById('root').append(p);\n"},
};

void serve(WebKitURISchemeRequest* request, gpointer) {
  const char* path = webkit_uri_scheme_request_get_path(request);
  const Asset* found = nullptr;
  for (const auto& asset : assets) {
    if (path && std::strcmp(path, asset.path) == 0) found = &asset;
  }
  const char* body = found ? found->body : "not found";
  const gsize size = std::strlen(body);
  GInputStream* stream =
      g_memory_input_stream_new_from_data(body, static_cast<gssize>(size), nullptr);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
  webkit_uri_scheme_response_set_status(response, found ? 200 : 404, found ? "OK" : "Not Found");
  webkit_uri_scheme_response_set_content_type(response, found ? found->mime_type : "text/plain");
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

std::string storage_dir(int argc, char** argv) {
  if (argc > 1) return argv[1];
  gchar* dir = g_build_filename(g_get_user_data_dir(), "bare-webview", nullptr);
  std::string result = dir;
  g_free(dir);
  return result;
}

WebKitWebContext* make_context(const std::string& dir) {
  const std::string data_dir = dir + "/data";
  const std::string cache_dir = dir + "/cache";
  auto* manager = WEBKIT_WEBSITE_DATA_MANAGER(
      g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", data_dir.c_str(),
                   "base-cache-directory", cache_dir.c_str(), nullptr));
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);
  webkit_web_context_register_uri_scheme(context, scheme, serve, nullptr, nullptr);
  return context;
}

WebKitWebView* make_view(WebKitWebContext* context) {
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  auto* view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings", settings, nullptr));
  g_object_unref(settings);
  return view;
}

}  // namespace

int main(int argc, char** argv) {
  gdk_set_allowed_backends("x11");
  if (!gtk_init_check(&argc, &argv)) {
    g_printerr("bare_webview: cannot open the X display\n");
    return 1;
  }
  WebKitWebContext* context = make_context(storage_dir(argc, argv));
  WebKitWebView* view = make_view(context);

  // The same kind of window as our main one: undecorated, centred, the
  // page drawing its own bar.
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Bare WebView");
  gtk_window_set_default_size(GTK_WINDOW(window), 820, 650);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  gtk_widget_show_all(window);

  webkit_web_view_load_uri(view, "bare://app/index.html");
  gtk_main();
  g_object_unref(context);
  return 0;
}
