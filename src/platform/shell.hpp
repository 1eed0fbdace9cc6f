// The desktop shell: the event loop, the windows with their web views, and
// the pages' requests to the core, which it only carries: what they mean is
// the page transport's (src/bridge), shared by every backend. One
// implementation per backend.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "base/result.hpp"
#include "platform/clipboard.hpp"
#include "platform/link_opener.hpp"
#include "platform/page_channel.hpp"
#include "platform/ui_thread.hpp"
#include "platform/window.hpp"
#include "platform/window_config.hpp"

namespace bv::platform {

struct Asset {
  std::string mime_type;
  std::string bytes;
};

struct ShellOptions {
  std::string application_name;  // also the automation session's browser name
  std::string product_name;      // what the system's own messages call the program
  std::string application_version;
  std::filesystem::path storage_dir;  // the pages' local storage and cache
  bool automation = false;            // allow a WebDriver session to drive the pages
  // Serves the pages: a bundle path ("/index.html") to its file, or nullopt.
  std::function<std::optional<Asset>(std::string_view path)> assets;
  // Sent with every page (an HTML document) as its content security policy.
  std::string content_security_policy;
};

struct ShellHandlers {
  std::function<void(Window&, WindowEvent)> on_window_event;
  // Runs once on the UI thread after every window exists, before the loop
  // starts delivering events.
  std::function<void()> on_ready;
  // Where the pages' bridge requests go; without it pages get no bridge.
  PageChannel* pages = nullptr;
};

class Shell : public WindowLookup, public UiThread, public UiTimer {
 public:
  // The plain-text clipboard, for the core and the pages. Use it on the UI
  // thread.
  virtual Clipboard& clipboard() = 0;
  // The selection that X11's Shift+Insert and middle click paste; null on
  // a desktop without one. Use it on the UI thread.
  virtual Clipboard* primary_selection() { return nullptr; }
  // Opens links in the user's browser or mail program.
  virtual LinkOpener& link_opener() = 0;

  // Before the first window is created.
  virtual void set_handlers(ShellHandlers handlers) = 0;
  virtual Status create_window(const WindowConfig& config) = 0;

  // Runs the event loop and returns the exit code it ended with.
  virtual int run() = 0;
  // Asks the loop to end with this code; false when it could not be asked.
  virtual bool request_exit(int code) = 0;
};

// Fails with the shell's own message when no display can be opened.
Result<std::unique_ptr<Shell>> create_shell(ShellOptions options);

}  // namespace bv::platform
