// The tray icon on Windows: Shell_NotifyIcon with a hidden window of ours
// for its clicks, the icon made from the core's pixels, the menu a popup
// menu built anew each time it opens. The taskbar is the tray host; when
// Explorer restarts it broadcasts "TaskbarCreated" and the icon is added
// again.
#include "platform/windows/win32.windows.hpp"
// After <windows.h>, which it needs.
#include <shellapi.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <utility>

#include "platform/tray.hpp"
#include "platform/windows/win32.text.hpp"

namespace bv::platform {

namespace {

using windows_backend::wide;

constexpr const wchar_t* class_name = L"BorvantaVoiceTray";
constexpr UINT icon_message = WM_APP + 1;
constexpr UINT icon_id = 1;
// Menu item ids go to WM_COMMAND offset by this, clear of the system's.
constexpr UINT first_command = 100;

// A 32-bit icon: its colour with straight alpha, and an all-opaque mask
// (the alpha channel decides).
HICON make_icon(const TrayImage& image) {
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = image.width;
  header.bV5Height = -image.height;  // top row first, as the pixels are
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = ::GetDC(nullptr);
  HBITMAP colour = ::CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
  ::ReleaseDC(nullptr, screen);
  if (!colour) return nullptr;
  std::memcpy(bits, image.argb.data(), image.argb.size() * sizeof(std::uint32_t));
  HBITMAP mask = ::CreateBitmap(image.width, image.height, 1, 1, nullptr);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = ::CreateIconIndirect(&info);
  ::DeleteObject(mask);
  ::DeleteObject(colour);
  return icon;
}

// The size the taskbar draws at, or the nearest larger one.
const TrayImage* best_image(const std::vector<TrayImage>& images) {
  const int wanted = ::GetSystemMetrics(SM_CXSMICON);
  const TrayImage* best = nullptr;
  for (const auto& image : images) {
    if (image.width >= wanted && (!best || image.width < best->width)) best = &image;
  }
  if (!best && !images.empty()) best = &images.back();
  return best;
}

class Win32Tray final : public TrayIcon {
 public:
  Win32Tray(std::wstring title, TrayLook look, std::vector<TrayMenuItem> menu,
            TrayHandlers handlers)
      : title_(std::move(title)),
        look_(std::move(look)),
        menu_(std::move(menu)),
        handlers_(std::move(handlers)),
        taskbar_created_(::RegisterWindowMessageW(L"TaskbarCreated")) {}

  ~Win32Tray() override {
    if (added_) ::Shell_NotifyIconW(NIM_DELETE, &data_);
    if (icon_) ::DestroyIcon(icon_);
    if (window_) ::DestroyWindow(window_);
  }

  Status start() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Win32Tray::window_proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = class_name;
    ::RegisterClassW(&wc);
    // Top-level, never shown: the taskbar's broadcast reaches no
    // message-only window.
    window_ = ::CreateWindowExW(WS_EX_TOOLWINDOW, class_name, title_.c_str(), WS_POPUP, 0, 0, 0, 0,
                                nullptr, nullptr, wc.hInstance, nullptr);
    if (!window_) return error("could not create the tray icon's window");
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    add();
    return {};
  }

  void set_look(TrayLook look) override {
    look_ = std::move(look);
    if (added_) update(NIM_MODIFY);
  }
  void set_menu(std::vector<TrayMenuItem> items) override { menu_ = std::move(items); }
  void set_right_to_left(bool rtl) override { rtl_ = rtl; }

 private:
  void add() {
    added_ = update(NIM_ADD);
    if (handlers_.on_host_changed) handlers_.on_host_changed(added_);
  }

  bool update(DWORD what) {
    data_ = {};
    data_.cbSize = sizeof data_;
    data_.hWnd = window_;
    data_.uID = icon_id;
    data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data_.uCallbackMessage = icon_message;
    HICON old = icon_;
    const TrayImage* image = best_image(look_.icon);
    icon_ = image ? make_icon(*image) : nullptr;
    data_.hIcon = icon_;
    const std::wstring tip = wide(look_.tooltip).substr(0, std::size(data_.szTip) - 1);
    tip.copy(data_.szTip, tip.size());
    const bool done = ::Shell_NotifyIconW(what, &data_) != FALSE;
    if (old) ::DestroyIcon(old);
    return done;
  }

  void show_menu() {
    HMENU menu = ::CreatePopupMenu();
    for (const auto& item : menu_) {
      if (item.kind == TrayItemKind::separator) {
        ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        continue;
      }
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE | MIIM_STATE;
      info.fType = item.kind == TrayItemKind::radio ? MFT_RADIOCHECK : MFT_STRING;
      if (rtl_) info.fType |= MFT_RIGHTORDER | MFT_RIGHTJUSTIFY;
      info.fState = item.checked ? MFS_CHECKED : MFS_UNCHECKED;
      info.wID = first_command + static_cast<UINT>(item.id);
      std::wstring label = wide(item.label);
      info.dwTypeData = label.data();
      ::InsertMenuItemW(menu, ::GetMenuItemCount(menu), TRUE, &info);
    }
    POINT at;
    ::GetCursorPos(&at);
    // The menu closes when the user clicks elsewhere only if our window
    // is in front while it shows.
    ::SetForegroundWindow(window_);
    ::TrackPopupMenu(menu, TPM_RIGHTBUTTON | (rtl_ ? TPM_LAYOUTRTL : 0), at.x, at.y, 0, window_,
                     nullptr);
    ::DestroyMenu(menu);
  }

  static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<Win32Tray*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return ::DefWindowProcW(window, message, wparam, lparam);
    if (message == self->taskbar_created_) {
      self->add();
      return 0;
    }
    if (message == icon_message) {
      const UINT event = LOWORD(lparam);
      if (event == WM_LBUTTONUP && self->handlers_.on_activate) self->handlers_.on_activate();
      if (event == WM_RBUTTONUP || event == WM_CONTEXTMENU) self->show_menu();
      return 0;
    }
    if (message == WM_COMMAND && LOWORD(wparam) >= first_command) {
      if (self->handlers_.on_menu_item) {
        self->handlers_.on_menu_item(static_cast<int>(LOWORD(wparam) - first_command));
      }
      return 0;
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
  }

  std::wstring title_;
  TrayLook look_;
  std::vector<TrayMenuItem> menu_;
  TrayHandlers handlers_;
  const UINT taskbar_created_;
  HWND window_ = nullptr;
  HICON icon_ = nullptr;
  NOTIFYICONDATAW data_{};
  bool added_ = false;
  bool rtl_ = false;
};

}  // namespace

Result<std::unique_ptr<TrayIcon>> create_tray_icon(std::string_view, std::string_view title,
                                                   TrayLook look, std::vector<TrayMenuItem> menu,
                                                   TrayHandlers handlers) {
  auto tray = std::make_unique<Win32Tray>(wide(title), std::move(look), std::move(menu),
                                          std::move(handlers));
  if (auto started = tray->start(); !started) return started.error();
  return std::unique_ptr<TrayIcon>(std::move(tray));
}

}  // namespace bv::platform
