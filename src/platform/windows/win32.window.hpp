// One top-level Win32 window with its web view. It is created hidden; a
// window configured visible appears when its page has first been shown (or
// when the shell's time limit for that runs out), so that no empty window
// shows while the page loads.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/window.hpp"
#include "platform/window_config.hpp"
#include "platform/windows/win32.web_view.hpp"
#include "platform/windows/win32.windows.hpp"

namespace bv::platform::windows_backend {

class Win32AppWindow final : public Window, public WebViewHost {
 public:
  struct Handlers {
    std::function<void(WindowEvent)> on_event;
    std::function<void(PhysicalPoint)> on_moved;
    // A request of the window's page to the page origin.
    std::function<void(Win32AppWindow&, PageRequest, PageResponder)> serve;
  };

  static Result<std::unique_ptr<Win32AppWindow>> create(const WindowConfig& config,
                                                        Handlers handlers);
  ~Win32AppWindow() override;
  Win32AppWindow(const Win32AppWindow&) = delete;
  Win32AppWindow& operator=(const Win32AppWindow&) = delete;

  const std::string& label() const override { return config_.label; }
  const WindowConfig& config() const { return config_; }
  HWND handle() const { return window_; }
  bool alive() const { return window_ != nullptr; }
  // Takes the view made for this window, sized to its client area.
  void attach_view(std::unique_ptr<WebView> view);
  // Shows a window configured visible, unless the core has shown or hidden
  // it already; the page's first showing or the time limit calls it.
  void reveal();

  Status show() override;
  Status hide() override;
  Status present() override;
  Status set_always_on_top(bool on) override;
  Status set_position(double logical_x, double logical_y) override;
  Status set_size(double logical_width, double logical_height) override;
  Result<PhysicalPoint> outer_position() const override;
  Result<PhysicalSize> outer_size() const override;
  Result<double> scale_factor() const override;
  Result<std::optional<MonitorInfo>> current_monitor() const override;
  Status make_non_activating() override;
  Status minimize() override;
  Status toggle_maximize() override;
  Status close() override;
  Status start_dragging() override;
  Status set_shape(std::optional<ShapeRect> shape) override;
  Status set_opacity(double opacity) override;

  void serve(PageRequest request, PageResponder respond) override;
  void page_shown() override { reveal(); }
  bool show_script_dialog(ScriptDialog kind, std::string_view message) override;

 private:
  Win32AppWindow(const WindowConfig& config, Handlers handlers);
  static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
  Status require_alive() const;
  double scale() const;
  void fit_view();
  void apply_shape();
  void drag_if_held();
  void follow_pointer();
  void end_drag();
  void keep_minimum_size(MINMAXINFO& limits) const;
  void on_close();

  WindowConfig config_;
  Handlers handlers_;
  HWND window_ = nullptr;
  std::unique_ptr<WebView> view_;
  std::optional<ShapeRect> shape_;
  bool non_activating_ = false;
  // Where the pointer is on the window while a drag follows it.
  std::optional<POINT> drag_offset_;
  // Whether the window has been shown or hidden since it was created: the
  // first showing of its page then leaves it as it is.
  bool settled_ = false;
};

}  // namespace bv::platform::windows_backend
