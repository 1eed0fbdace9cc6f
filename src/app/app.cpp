#include "app/app.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/app_context.hpp"
#include "app/fatal.hpp"
#include "app/launch.hpp"
#include "appinfo/identity.hpp"
#include "appinfo/paths.hpp"
#include "bridge/dispatcher.hpp"
#include "bridge/page_protocol.hpp"
#include "bridge/page_router.hpp"
#include "bridge/page_transport.hpp"
#include "bridge/reveal_on_render.hpp"
#include "bundle/embedded_bundle.hpp"
#include "platform/environment.hpp"
#include "platform/session_end.hpp"
#include "platform/thread.hpp"
#include "runtime/thread_pool.hpp"

namespace bv {

namespace {

constexpr std::size_t config_thread_stack = 8u << 20;
constexpr unsigned background_threads = 4;
// Saving a data file or a key takes milliseconds; a store that hangs is left.
constexpr std::chrono::milliseconds sequences_finish_limit{2000};

// Built on a thread of its own with a large stack, as the shell's
// configuration may be deep; the entry point waits for it.
AppConfig build_config_on_large_stack(bool main_hidden) {
  std::optional<Result<AppConfig>> built;
  auto thread =
      platform::spawn_thread(config_thread_stack, [&] { built = build_app_config(main_hidden); });
  if (!thread) fatal("unable to create thread with 8MiB stack");
  (*thread)->join();
  if (!built || !*built) fatal(built ? built->message() : "the configuration was not built");
  return std::move(**built);
}

// The pages' side of the bridge comes with the bundle, like the pages.
bridge::PageProtocol page_protocol() {
  auto host_script = bundle::read_file(bridge::host_script_path);
  if (!host_script) fatal("the page bundle has no " + std::string(bridge::host_script_path));
  return bridge::PageProtocol(std::move(host_script->bytes));
}

platform::ShellOptions shell_options() {
  platform::ShellOptions options;
  options.application_name = std::string(identity::package_name);
  options.product_name = std::string(identity::product_name);
  options.application_version = std::string(identity::version);
  if (auto dir = paths::page_storage_dir()) options.storage_dir = *dir;
  options.automation = platform::environment_variable("BORVANTA_VOICE_AUTOMATION") == "1";
  options.assets = [](std::string_view path) -> std::optional<platform::Asset> {
    auto file = bundle::read_file(path);
    if (!file) return std::nullopt;
    return platform::Asset{file->mime_type, std::move(file->bytes)};
  };
  options.content_security_policy = std::string(bundle::content_security_policy);
  return options;
}

// A launch that starts the program only to dictate keeps the main window
// out of the way: showing it would take the focus, and the text with it,
// from the application the user is dictating into.
bool main_window_hidden(const lifecycle::Launch& launch) {
  using platform::InstanceRequest;
  return launch.hidden || launch.request == InstanceRequest::toggle_dictation ||
         launch.request == InstanceRequest::start_dictation;
}

bool dictates_at_start(const lifecycle::Launch& launch) {
  using platform::InstanceRequest;
  return launch.request == InstanceRequest::toggle_dictation ||
         launch.request == InstanceRequest::start_dictation;
}

}  // namespace

void run_application(const std::vector<std::string_view>& arguments) {
  if (!platform::remove_environment_variable("WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS")) {
    fatal("could not remove WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS from the environment");
  }
  // Before anything of the user's is touched: a second program must not
  // open the same data files.
  StartingInstance starting = start_or_hand_over(arguments);
  AppConfig config = build_config_on_large_stack(main_window_hidden(starting.launch));

  auto created = platform::create_shell(shell_options());
  if (!created) fatal("error while running the application: " + created.message());
  platform::Shell& shell = **created;

  bridge::PageTransport transport(page_protocol(), {.ui = shell, .timer = shell, .windows = shell});
  AppContext app(shell, transport, config.updater);
  if (dictates_at_start(starting.launch)) app.session.ask_for_dictation_at_start();
  // The system's request to end takes the same way as "quit".
  platform::watch_for_session_end([&app] { app.program_end.begin(); });

  runtime::ThreadPool background(background_threads);
  const bridge::CommandTable commands = build_command_table(app, background);
  const bridge::Dispatcher dispatcher(commands, background);
  bridge::RevealOnRender reveal(shell, shell);
  const bridge::PageRouter pages({.commands = dispatcher,
                                  .events = transport,
                                  .clipboard = &app.clipboard,
                                  .links = &shell.link_opener(),
                                  .reveal = &reveal});

  platform::ShellHandlers handlers;
  handlers.on_window_event = [&app](platform::Window& w, platform::WindowEvent e) {
    handle_window_event(app, w, e);
  };
  handlers.on_ready = [&app, &starting] {
    run_startup_hook(app);
    if (starting.instance) {
      starting.instance->serve(
          [&app](platform::InstanceRequest request) { carry_out_instance_request(app, request); });
    }
  };
  transport.set_message_handler(
      [&pages](platform::Window& from, const Json& message, platform::Reply reply) {
        pages.route(from, message, std::move(reply));
      });
  handlers.pages = &transport;
  shell.set_handlers(std::move(handlers));

  // A window shown at start waits, hidden, for its page's first render.
  for (platform::WindowConfig window : config.windows) {
    const bool shown = window.visible;
    window.visible = false;
    if (auto made = shell.create_window(window); !made) {
      fatal("error while running the application: " + made.message());
    }
    if (shown) reveal.hold_until_rendered(window.label);
  }
  int code = shell.run();
  // A recording under way must be a complete file before the process ends,
  // and what the pages last saved must be on disk or in the store.
  app.recorder.shutdown();
  dispatcher.finish_sequences(sequences_finish_limit);
  // End here, before the background runtime's destructor would join its
  // threads: a command still waiting on the network, a child process or the
  // mouse must not keep a program without windows alive.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(code);
}

}  // namespace bv
