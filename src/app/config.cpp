#include "app/config.hpp"

#include "appinfo/identity.hpp"
#include "appinfo/window_labels.hpp"

#ifndef BORVANTA_VOICE_UPDATER_PUBKEY
#define BORVANTA_VOICE_UPDATER_PUBKEY ""
#endif

namespace bv {

namespace {

platform::WindowConfig main_window(bool hidden) {
  platform::WindowConfig w;
  w.label = main_window_label;
  w.page = "index.html";
  w.title = std::string(identity::product_name);
  w.width = 820;
  w.height = 650;
  w.min_width = 700;
  w.min_height = 520;
  w.centered = true;
  w.resizable = true;
  w.decorations = false;  // the page draws its own title bar
  w.transparent = false;
  w.visible = !hidden;
  w.focused = !hidden;
  w.always_on_top = false;
  w.skip_taskbar = false;
  w.shadow = true;
  return w;
}

platform::WindowConfig pill_window() {
  platform::WindowConfig w;
  w.label = pill_window_label;
  w.page = "pill.html";
  w.title = std::string(identity::product_name);
  w.width = 160;  // the pill page sets its own size as soon as it loads
  w.height = 44;
  w.resizable = false;
  w.decorations = false;
  w.transparent = true;
  w.visible = true;
  w.focused = false;
  w.always_on_top = true;
  w.skip_taskbar = true;
  w.shadow = false;
  // The hotkey shows the pill for the whole run; a page or the window
  // manager closing it would leave dictation without its window.
  w.closable = false;
  return w;
}

}  // namespace

Result<AppConfig> build_app_config(bool main_hidden) {
  AppConfig config;
  // The pill first: both pages share one page process, which loads them in
  // the order the windows are made, and the hotkey's dictation lives in the
  // pill's page. Made second, it waited for the much larger main page, and
  // a user at login for the hotkey to work.
  config.windows = {pill_window(), main_window(main_hidden)};
  config.updater.endpoints = {"https://releases.quorbentide.dev/voice/latest.json"};
  config.updater.public_key = BORVANTA_VOICE_UPDATER_PUBKEY;
  return config;
}

}  // namespace bv
