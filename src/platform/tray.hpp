// The program's icon in the desktop's tray (the notification area): what
// it shows, its menu, and whether any tray host is there to show it. The
// core decides the look and the menu; a backend only carries them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"

namespace bv::platform {

// One size of the icon: rows top to bottom, each pixel 0xAARRGGBB.
struct TrayImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};

struct TrayLook {
  std::string tooltip;
  std::vector<TrayImage> icon;  // the same picture at several sizes
  // Something the user should look at now (a dictation under way, a failure).
  bool needs_attention = false;
};

enum class TrayItemKind { action, radio, separator };

struct TrayMenuItem {
  int id = 0;  // 1 and up; what a click reports
  TrayItemKind kind = TrayItemKind::action;
  std::string label;
  bool checked = false;  // a radio item's
};

struct TrayHandlers {
  // A menu item chosen, by its id.
  std::function<void(int id)> on_menu_item;
  // The icon itself clicked.
  std::function<void()> on_activate;
  // A tray host came or went: only while one shows the icon can the user
  // come back through it.
  std::function<void(bool shown)> on_host_changed;
};

class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  virtual void set_look(TrayLook look) = 0;
  virtual void set_menu(std::vector<TrayMenuItem> items) = 0;
  // For the menu's reading direction.
  virtual void set_right_to_left(bool rtl) = 0;
};

// On the UI thread; the handlers are called there too. `id` names the icon
// to the tray (the application identifier), `title` is the program's name.
Result<std::unique_ptr<TrayIcon>> create_tray_icon(std::string_view id, std::string_view title,
                                                   TrayLook look, std::vector<TrayMenuItem> menu,
                                                   TrayHandlers handlers);

}  // namespace bv::platform
