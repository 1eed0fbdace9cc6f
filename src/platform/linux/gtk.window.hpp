// One top-level GTK window with its web view.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/window.hpp"
#include "platform/window_config.hpp"

namespace bv::platform::linux_backend {

class GtkAppWindow final : public Window {
 public:
  // The view is created by the shell; the window takes it as its child.
  GtkAppWindow(const WindowConfig& config, WebKitWebView* view);
  ~GtkAppWindow() override;
  GtkAppWindow(const GtkAppWindow&) = delete;
  GtkAppWindow& operator=(const GtkAppWindow&) = delete;

  const std::string& label() const override { return config_.label; }
  const WindowConfig& config() const { return config_; }
  WebKitWebView* view() const { return view_; }
  bool alive() const { return window_ != nullptr; }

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
  Status make_overlay() override;
  Status minimize() override;
  Status toggle_maximize() override;
  Status close() override;
  Status start_dragging() override;
  Status set_shape(std::optional<ShapeRect> shape) override;
  Status set_opacity(double opacity) override;
  // Called on the UI thread with the new outer position whenever the window
  // moves.
  void set_moved_handler(std::function<void(PhysicalPoint)> handler) {
    on_moved_ = std::move(handler);
  }

  std::function<void(WindowEvent)> on_event;

 private:
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);
  static gboolean on_configure(GtkWidget*, GdkEventConfigure*, gpointer self);
  static gboolean on_button(GtkWidget*, GdkEventButton* event, gpointer self);
  static gboolean on_draw_transparent(GtkWidget*, cairo_t*, gpointer);
  static gboolean on_page_settled(gpointer self);
  static void on_map(GtkWidget*, gpointer self);
  static void on_realize(GtkWidget*, gpointer self);
  Status require_alive() const;
  void apply_shape();
  void apply_opacity();
  void renew_page_pixels_when_settled();
  void renew_page_pixels();

  WindowConfig config_;
  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  std::optional<ShapeRect> shape_;
  std::optional<double> opacity_;
  guint settle_timer_ = 0;
  std::function<void(PhysicalPoint)> on_moved_;
  // Geometry asked for but not yet confirmed by the window system; reads
  // report it so that a read right after a change sees the change.
  std::optional<std::pair<int, int>> pending_position_;
  std::optional<std::pair<int, int>> pending_size_;
  std::optional<std::pair<int, int>> last_position_;
  // The last primary-button press the page received, while it is held: a
  // window drag must start from that press, and never after its release.
  struct Press {
    double x_root, y_root;
    guint32 time;
  };
  std::optional<Press> held_press_;
};

}  // namespace bv::platform::linux_backend
