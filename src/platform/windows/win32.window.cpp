#include "platform/windows/win32.window.hpp"

#include <algorithm>
#include <cmath>

#include "platform/windows/win32.dpi.hpp"
#include "platform/windows/win32.text.hpp"
#include "platform/windows/win32.window_styles.hpp"

namespace bv::platform::windows_backend {

namespace {

constexpr const wchar_t* class_name = L"BorvantaVoiceWindow";
// Asks the window, from its own queue, to follow the pointer.
constexpr UINT drag_message = WM_APP + 1;

int to_pixels(double value) { return static_cast<int>(std::lround(value)); }

bool register_class() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = ::LoadIconW(wc.hInstance, MAKEINTRESOURCEW(1));
    wc.lpszClassName = class_name;
    return ::RegisterClassExW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registered;
}

WPARAM primary_button_flag() { return ::GetSystemMetrics(SM_SWAPBUTTON) ? MK_RBUTTON : MK_LBUTTON; }

bool primary_button_held() {
  const int button = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  return (::GetAsyncKeyState(button) & 0x8000) != 0;
}

// Where a window of this size goes: centred on the primary monitor's work
// area, or where the system puts new windows.
POINT initial_position(const WindowConfig& config, int width, int height) {
  if (!config.centered) return {CW_USEDEFAULT, CW_USEDEFAULT};
  RECT area{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return {area.left + (area.right - area.left - width) / 2,
          area.top + (area.bottom - area.top - height) / 2};
}

}  // namespace

Win32AppWindow::Win32AppWindow(const WindowConfig& config, Handlers handlers)
    : config_(config), handlers_(std::move(handlers)) {}

Result<std::unique_ptr<Win32AppWindow>> Win32AppWindow::create(const WindowConfig& config,
                                                               Handlers handlers) {
  if (!register_class()) return error("could not register the window class: " + last_error_text());
  std::unique_ptr<Win32AppWindow> window(new Win32AppWindow(config, std::move(handlers)));
  const WindowStyles styles = window_styles(config);
  const double scale = window_scale(nullptr);
  RECT frame{0, 0, to_pixels(config.width * scale), to_pixels(config.height * scale)};
  if (config.decorations) ::AdjustWindowRectEx(&frame, styles.style, FALSE, styles.ex_style);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const POINT at = initial_position(config, width, height);
  HWND hwnd = ::CreateWindowExW(styles.ex_style, class_name, wide(config.title).c_str(),
                                styles.style, at.x, at.y, width, height, nullptr, nullptr,
                                ::GetModuleHandleW(nullptr), nullptr);
  if (!hwnd) return error("could not create the window: " + last_error_text());
  window->window_ = hwnd;
  ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window.get()));
  ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&window_proc));
  // A layered window shows nothing until its attributes are set.
  if (styles.ex_style & WS_EX_LAYERED) ::SetLayeredWindowAttributes(hwnd, 0, 255, LWA_ALPHA);
  // The client area of an undecorated window covers its frame.
  if (!config.decorations) {
    ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return window;
}

Win32AppWindow::~Win32AppWindow() {
  view_.reset();
  if (window_) {
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    ::DestroyWindow(window_);
  }
}

void Win32AppWindow::attach_view(std::unique_ptr<WebView> view) {
  view_ = std::move(view);
  fit_view();
}

void Win32AppWindow::fit_view() {
  if (!view_ || !window_) return;
  RECT client{};
  ::GetClientRect(window_, &client);
  view_->set_bounds(client);
}

void Win32AppWindow::reveal() {
  if (settled_ || !window_ || !config_.visible) return;
  settled_ = true;
  ::ShowWindow(window_, config_.focused && !non_activating_ ? SW_SHOW : SW_SHOWNOACTIVATE);
}

Status Win32AppWindow::require_alive() const {
  if (!window_) return error("the window was closed");
  return {};
}

double Win32AppWindow::scale() const { return window_scale(window_); }

Status Win32AppWindow::show() {
  if (auto s = require_alive(); !s) return s;
  settled_ = true;
  // A window that may not take the focus appears behind none it would take.
  ::ShowWindow(window_, config_.focused && !non_activating_ ? SW_SHOW : SW_SHOWNOACTIVATE);
  return {};
}

Status Win32AppWindow::hide() {
  if (auto s = require_alive(); !s) return s;
  settled_ = true;
  ::ShowWindow(window_, SW_HIDE);
  return {};
}

Status Win32AppWindow::present() {
  if (auto s = require_alive(); !s) return s;
  settled_ = true;
  ::ShowWindow(window_, ::IsIconic(window_) ? SW_RESTORE : SW_SHOW);
  ::SetForegroundWindow(window_);
  return {};
}

Status Win32AppWindow::set_always_on_top(bool on) {
  if (auto s = require_alive(); !s) return s;
  if (!::SetWindowPos(window_, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                      SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE)) {
    return error("could not change the window's stacking: " + last_error_text());
  }
  return {};
}

Status Win32AppWindow::set_position(double logical_x, double logical_y) {
  if (auto s = require_alive(); !s) return s;
  const double s = scale();
  if (!::SetWindowPos(window_, nullptr, to_pixels(logical_x * s), to_pixels(logical_y * s), 0, 0,
                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) {
    return error("could not move the window: " + last_error_text());
  }
  return {};
}

Status Win32AppWindow::set_size(double logical_width, double logical_height) {
  if (auto s = require_alive(); !s) return s;
  const double s = scale();
  RECT frame{0, 0, to_pixels(logical_width * s), to_pixels(logical_height * s)};
  if (config_.decorations) {
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_EXSTYLE)));
  }
  if (!::SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)) {
    return error("could not resize the window: " + last_error_text());
  }
  return {};
}

Result<PhysicalPoint> Win32AppWindow::outer_position() const {
  if (auto s = require_alive(); !s) return s.error();
  RECT r{};
  if (!::GetWindowRect(window_, &r)) return error("could not read the window's place");
  return PhysicalPoint{static_cast<double>(r.left), static_cast<double>(r.top)};
}

Result<PhysicalSize> Win32AppWindow::outer_size() const {
  if (auto s = require_alive(); !s) return s.error();
  RECT r{};
  if (!::GetWindowRect(window_, &r)) return error("could not read the window's size");
  return PhysicalSize{static_cast<double>(r.right - r.left), static_cast<double>(r.bottom - r.top)};
}

Result<double> Win32AppWindow::scale_factor() const {
  if (auto s = require_alive(); !s) return s.error();
  return scale();
}

Result<std::optional<MonitorInfo>> Win32AppWindow::current_monitor() const {
  if (auto s = require_alive(); !s) return s.error();
  HMONITOR monitor = ::MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!monitor || !::GetMonitorInfoW(monitor, &info)) return std::optional<MonitorInfo>{};
  const RECT& r = info.rcMonitor;
  return std::optional<MonitorInfo>{
      MonitorInfo{static_cast<double>(r.left), static_cast<double>(r.top),
                  static_cast<double>(r.right - r.left), static_cast<double>(r.bottom - r.top),
                  monitor_scale(monitor)}};
}

Status Win32AppWindow::make_non_activating() {
  if (auto s = require_alive(); !s) return s;
  non_activating_ = true;
  const LONG_PTR ex_style = ::GetWindowLongPtrW(window_, GWL_EXSTYLE);
  ::SetLastError(0);
  if (!::SetWindowLongPtrW(window_, GWL_EXSTYLE, ex_style | WS_EX_NOACTIVATE) &&
      ::GetLastError() != 0) {
    return error("could not change the window's style: " + last_error_text());
  }
  return {};
}

Status Win32AppWindow::minimize() {
  if (auto s = require_alive(); !s) return s;
  ::ShowWindow(window_, SW_MINIMIZE);
  return {};
}

Status Win32AppWindow::toggle_maximize() {
  if (auto s = require_alive(); !s) return s;
  ::ShowWindow(window_, ::IsZoomed(window_) ? SW_RESTORE : SW_MAXIMIZE);
  return {};
}

Status Win32AppWindow::close() {
  if (auto s = require_alive(); !s) return s;
  if (!config_.closable) return error("this window stays open while the program runs");
  ::PostMessageW(window_, WM_CLOSE, 0, 0);
  return {};
}

// Pages ask for a drag from their mouse-down handler; the request arrives
// a moment later. If the button was released meanwhile (a plain click) no
// drag starts: the system's move loop would otherwise follow the pointer
// until the next click. The loop runs from the window's own queue, after
// the page has had its answer.
Status Win32AppWindow::start_dragging() {
  if (auto s = require_alive(); !s) return s;
  if (primary_button_held()) ::PostMessageW(window_, drag_message, 0, 0);
  return {};
}

// The window follows the pointer itself, under a mouse capture, from the
// offset the pointer had at the press: the system's move loop would keep
// its own idea of where the drag began, which under wine was not the
// press.
void Win32AppWindow::drag_if_held() {
  if (!primary_button_held()) return;
  POINT at{};
  RECT frame{};
  if (!::GetCursorPos(&at) || !::GetWindowRect(window_, &frame)) return;
  drag_offset_ = POINT{at.x - frame.left, at.y - frame.top};
  ::SetCapture(window_);
}

void Win32AppWindow::follow_pointer() {
  POINT at{};
  if (!drag_offset_ || !::GetCursorPos(&at)) return;
  ::SetWindowPos(window_, nullptr, at.x - drag_offset_->x, at.y - drag_offset_->y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32AppWindow::end_drag() {
  if (!drag_offset_) return;
  drag_offset_.reset();
  if (::GetCapture() == window_) ::ReleaseCapture();
}

Status Win32AppWindow::set_shape(std::optional<ShapeRect> shape) {
  if (auto s = require_alive(); !s) return s;
  if (shape == shape_) return {};
  shape_ = shape;
  apply_shape();
  return {};
}

// The shape is in the page's pixels, which are logical ones; the region
// is the window's own from then on.
void Win32AppWindow::apply_shape() {
  if (!window_) return;
  if (!shape_) {
    ::SetWindowRgn(window_, nullptr, TRUE);
    return;
  }
  const double s = scale();
  const ShapeRect& r = *shape_;
  const double radius = std::min(r.radius, std::min(r.width, r.height) / 2) * s;
  HRGN region = ::CreateRoundRectRgn(
      to_pixels(r.x * s), to_pixels(r.y * s), to_pixels((r.x + r.width) * s) + 1,
      to_pixels((r.y + r.height) * s) + 1, to_pixels(2 * radius), to_pixels(2 * radius));
  if (region && !::SetWindowRgn(window_, region, TRUE)) ::DeleteObject(region);
}

// The system draws the whole layered window at this opacity.
Status Win32AppWindow::set_opacity(double opacity) {
  if (auto s = require_alive(); !s) return s;
  const LONG_PTR ex_style = ::GetWindowLongPtrW(window_, GWL_EXSTYLE);
  if (!(ex_style & WS_EX_LAYERED))
    ::SetWindowLongPtrW(window_, GWL_EXSTYLE, ex_style | WS_EX_LAYERED);
  const auto alpha = static_cast<BYTE>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
  if (!::SetLayeredWindowAttributes(window_, 0, alpha, LWA_ALPHA)) {
    return error("could not change the window's opacity: " + last_error_text());
  }
  return {};
}

void Win32AppWindow::serve(PageRequest request, PageResponder respond) {
  if (handlers_.serve) handlers_.serve(*this, std::move(request), std::move(respond));
}

bool Win32AppWindow::show_script_dialog(ScriptDialog kind, std::string_view message) {
  const UINT type =
      kind == ScriptDialog::confirm ? MB_OKCANCEL | MB_ICONQUESTION : MB_OK | MB_ICONINFORMATION;
  return ::MessageBoxW(window_, wide(message).c_str(), wide(config_.title).c_str(), type) == IDOK;
}

// The configured minimum is the client area's, in logical pixels.
void Win32AppWindow::keep_minimum_size(MINMAXINFO& limits) const {
  if (!config_.min_width || !config_.min_height || !window_) return;
  const double s = scale();
  RECT frame{0, 0, to_pixels(*config_.min_width * s), to_pixels(*config_.min_height * s)};
  if (config_.decorations) {
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_EXSTYLE)));
  }
  limits.ptMinTrackSize = POINT{frame.right - frame.left, frame.bottom - frame.top};
}

void Win32AppWindow::on_close() {
  if (!config_.closable) return;  // stopped here: the window stays
  const bool was_visible = ::IsWindowVisible(window_);
  if (handlers_.on_event) handlers_.on_event(WindowEvent::close_requested);
  // A handler that hid the window instead (the program stays in the tray)
  // keeps it, to be shown again.
  if (!window_ || (was_visible && !::IsWindowVisible(window_))) return;
  ::DestroyWindow(window_);
}

LRESULT CALLBACK Win32AppWindow::window_proc(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
  auto* self = reinterpret_cast<Win32AppWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return ::DefWindowProcW(window, message, wparam, lparam);
  return self->handle(message, wparam, lparam);
}

LRESULT Win32AppWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
  HWND hwnd = window_;
  switch (message) {
    case WM_NCCALCSIZE:
      // Undecorated: the client area is the whole window, but for the part
      // of the frame a maximised window has off the screen.
      if (!config_.decorations && wparam) {
        if (::IsZoomed(hwnd)) {
          auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam);
          const int frame =
              ::GetSystemMetrics(SM_CXSIZEFRAME) + ::GetSystemMetrics(SM_CXPADDEDBORDER);
          ::InflateRect(&params->rgrc[0], -frame, -frame);
        }
        return 0;
      }
      break;
    case WM_SIZE:
      fit_view();
      return 0;
    case WM_MOVE:
      if (handlers_.on_moved) {
        if (auto at = outer_position()) handlers_.on_moved(*at);
      }
      return 0;
    case WM_GETMINMAXINFO:
      keep_minimum_size(*reinterpret_cast<MINMAXINFO*>(lparam));
      return 0;
    case WM_MOUSEACTIVATE:
      if (non_activating_) return MA_NOACTIVATE;
      break;
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      ::SetWindowPos(hwnd, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      apply_shape();
      return 0;
    }
    case WM_ERASEBKGND:
      // The view covers the client area; a transparent page shows what is
      // behind the window's region, never a brush.
      return 1;
    case WM_CLOSE:
      on_close();
      return 0;
    case WM_DESTROY:
      view_.reset();
      window_ = nullptr;
      ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      return 0;
    case drag_message:
      drag_if_held();
      return 0;
    case WM_MOUSEMOVE:
      // A move made with the button down, or one the system made up while
      // it is down: this thread never saw the press, which went to the
      // view, so its own idea of the button may lag.
      if ((wparam & primary_button_flag()) || primary_button_held()) {
        follow_pointer();
      } else {
        end_drag();
      }
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      follow_pointer();
      end_drag();
      break;
    case WM_CAPTURECHANGED:
      drag_offset_.reset();
      break;
    default:
      break;
  }
  return ::DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace bv::platform::windows_backend
