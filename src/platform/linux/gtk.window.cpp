#include "platform/linux/gtk.window.hpp"

#include <cmath>

#include "platform/linux/x11.gdk.hpp"

namespace bv::platform::linux_backend {

namespace {

int to_pixels(double logical) { return static_cast<int>(std::lround(logical)); }

// A page that changes its painted area animates for about a third of a
// second, reporting each step; this long after the last one it is at rest.
constexpr guint page_settle_ms = 250;

void make_transparent(GtkWindow* window, WebKitWebView* view) {
  GdkScreen* screen = gtk_widget_get_screen(GTK_WIDGET(window));
  if (GdkVisual* rgba = gdk_screen_get_rgba_visual(screen)) {
    gtk_widget_set_visual(GTK_WIDGET(window), rgba);
  }
  gtk_widget_set_app_paintable(GTK_WIDGET(window), TRUE);
  GdkRGBA clear{0, 0, 0, 0};
  webkit_web_view_set_background_color(view, &clear);
}

// A window of fixed size stays resizable to GTK, held at its size by its
// hints: GTK gives a window it may not resize its content's natural size,
// and a web view's natural size is its page's laid-out size, so a page that
// shrinks its window would keep it at the size it was first laid out in.
void hold_size(GtkWindow* window, int width, int height) {
  GdkGeometry hints{};
  hints.min_width = hints.max_width = width;
  hints.min_height = hints.max_height = height;
  gtk_window_set_geometry_hints(window, nullptr, &hints,
                                static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
  gtk_window_resize(window, width, height);
}

}  // namespace

GtkAppWindow::GtkAppWindow(const WindowConfig& config, WebKitWebView* view)
    : config_(config), view_(view) {
  window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window_, config.title.c_str());
  gtk_window_set_decorated(window_, config.decorations);
  if (config.resizable) {
    gtk_window_set_default_size(window_, to_pixels(config.width), to_pixels(config.height));
  } else {
    hold_size(window_, to_pixels(config.width), to_pixels(config.height));
  }
  if (config.min_width && config.min_height) {
    GdkGeometry hints{};
    hints.min_width = to_pixels(*config.min_width);
    hints.min_height = to_pixels(*config.min_height);
    gtk_window_set_geometry_hints(window_, nullptr, &hints, GDK_HINT_MIN_SIZE);
  }
  if (config.centered) gtk_window_set_position(window_, GTK_WIN_POS_CENTER);
  gtk_window_set_keep_above(window_, config.always_on_top);
  gtk_window_set_skip_taskbar_hint(window_, config.skip_taskbar);
  gtk_window_set_skip_pager_hint(window_, config.skip_taskbar);
  if (config.skip_taskbar) {
    // A utility window: window managers keep it out of task switching.
    gtk_window_set_type_hint(window_, GDK_WINDOW_TYPE_HINT_UTILITY);
  }
  if (!config.focused) gtk_window_set_focus_on_map(window_, FALSE);
  if (config.transparent) {
    make_transparent(window_, view_);
    g_signal_connect(window_, "draw", G_CALLBACK(on_draw_transparent), nullptr);
    // What changed while the window was hidden is painted when it shows.
    g_signal_connect(window_, "map", G_CALLBACK(on_map), this);
  }
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(on_configure), this);
  g_signal_connect(window_, "realize", G_CALLBACK(on_realize), this);
  g_signal_connect(view_, "button-press-event", G_CALLBACK(on_button), this);
  g_signal_connect(view_, "button-release-event", G_CALLBACK(on_button), this);
  gtk_widget_show(GTK_WIDGET(view_));
  if (config.visible) gtk_widget_show(GTK_WIDGET(window_));
}

GtkAppWindow::~GtkAppWindow() {
  if (settle_timer_) g_source_remove(settle_timer_);
  if (window_) {
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(GTK_WIDGET(window_));
  }
}

Status GtkAppWindow::require_alive() const {
  if (!window_) return error("the window was closed");
  return {};
}

Status GtkAppWindow::show() {
  if (auto s = require_alive(); !s) return s;
  gtk_widget_show(GTK_WIDGET(window_));
  return {};
}

Status GtkAppWindow::hide() {
  if (auto s = require_alive(); !s) return s;
  gtk_widget_hide(GTK_WIDGET(window_));
  return {};
}

// Window managers refuse to raise a window on a request without a time,
// taking it for one stealing the focus; the X server's time now stands for
// the user's action in the launch or menu that asked.
Status GtkAppWindow::present() {
  if (auto s = require_alive(); !s) return s;
  gtk_widget_show(GTK_WIDGET(window_));
  guint32 time = GDK_CURRENT_TIME;
  GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window_));
  if (native && GDK_IS_X11_WINDOW(native)) time = gdk_x11_get_server_time(native);
  gtk_window_present_with_time(window_, time);
  return {};
}

Status GtkAppWindow::set_always_on_top(bool on) {
  if (auto s = require_alive(); !s) return s;
  gtk_window_set_keep_above(window_, on);
  return {};
}

// GTK on X11 works in logical pixels already: its scale is the integer
// GDK scale, and physical values are logical ones times that scale.
Status GtkAppWindow::set_position(double logical_x, double logical_y) {
  if (auto s = require_alive(); !s) return s;
  pending_position_ = {to_pixels(logical_x), to_pixels(logical_y)};
  gtk_window_move(window_, pending_position_->first, pending_position_->second);
  return {};
}

Status GtkAppWindow::set_size(double logical_width, double logical_height) {
  if (auto s = require_alive(); !s) return s;
  pending_size_ = {to_pixels(logical_width), to_pixels(logical_height)};
  if (config_.resizable) {
    gtk_window_resize(window_, pending_size_->first, pending_size_->second);
  } else {
    hold_size(window_, pending_size_->first, pending_size_->second);
  }
  return {};
}

Result<PhysicalPoint> GtkAppWindow::outer_position() const {
  if (auto s = require_alive(); !s) return s.error();
  const double scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
  int x = 0, y = 0;
  if (pending_position_) {
    std::tie(x, y) = *pending_position_;
  } else {
    gtk_window_get_position(window_, &x, &y);
  }
  return PhysicalPoint{x * scale, y * scale};
}

Result<PhysicalSize> GtkAppWindow::outer_size() const {
  if (auto s = require_alive(); !s) return s.error();
  const double scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
  int w = 0, h = 0;
  if (pending_size_) {
    std::tie(w, h) = *pending_size_;
  } else {
    gtk_window_get_size(window_, &w, &h);
  }
  return PhysicalSize{w * scale, h * scale};
}

Result<double> GtkAppWindow::scale_factor() const {
  if (auto s = require_alive(); !s) return s.error();
  return static_cast<double>(gtk_widget_get_scale_factor(GTK_WIDGET(window_)));
}

Result<std::optional<MonitorInfo>> GtkAppWindow::current_monitor() const {
  if (auto s = require_alive(); !s) return s.error();
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_));
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_));
  GdkMonitor* monitor = gdk_window ? gdk_display_get_monitor_at_window(display, gdk_window)
                                   : gdk_display_get_primary_monitor(display);
  if (!monitor && gdk_display_get_n_monitors(display) > 0) {
    monitor = gdk_display_get_monitor(display, 0);
  }
  if (!monitor) return std::optional<MonitorInfo>{};
  GdkRectangle area;
  gdk_monitor_get_geometry(monitor, &area);
  const double scale = gdk_monitor_get_scale_factor(monitor);
  return std::optional<MonitorInfo>{
      MonitorInfo{area.x * scale, area.y * scale, area.width * scale, area.height * scale, scale}};
}

Status GtkAppWindow::make_non_activating() {
  if (auto s = require_alive(); !s) return s;
  gtk_window_set_accept_focus(window_, FALSE);
  gtk_window_set_focus_on_map(window_, FALSE);
  return {};
}

// An override-redirect window: the X server maps it where it is put and no
// window manager sees it. As a notification it is one that wlroots' XWayland
// never focuses, on map or on a click. Set while the window is unmapped.
Status GtkAppWindow::make_overlay() {
  if (auto s = make_non_activating(); !s) return s;
  const bool shown = gtk_widget_get_visible(GTK_WIDGET(window_));
  if (shown) gtk_widget_hide(GTK_WIDGET(window_));
  gtk_window_set_type_hint(window_, GDK_WINDOW_TYPE_HINT_NOTIFICATION);
  gtk_widget_realize(GTK_WIDGET(window_));
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_));
  if (!gdk_window) return error("the window has no native window to take out of management");
  gdk_window_set_override_redirect(gdk_window, TRUE);
  if (shown) gtk_widget_show(GTK_WIDGET(window_));
  return {};
}

Status GtkAppWindow::minimize() {
  if (auto s = require_alive(); !s) return s;
  gtk_window_iconify(window_);
  return {};
}

Status GtkAppWindow::toggle_maximize() {
  if (auto s = require_alive(); !s) return s;
  if (gtk_window_is_maximized(window_)) {
    gtk_window_unmaximize(window_);
  } else {
    gtk_window_maximize(window_);
  }
  return {};
}

Status GtkAppWindow::close() {
  if (auto s = require_alive(); !s) return s;
  if (!config_.closable) return error("this window stays open while the program runs");
  gtk_window_close(window_);
  return {};
}

// Pages ask for a drag from their mouse-down handler. The request arrives
// a moment later; if the button was released meanwhile (a plain click, the
// first half of a double click) no drag starts, or the window manager would
// keep moving the window until the next click.
Status GtkAppWindow::start_dragging() {
  if (auto s = require_alive(); !s) return s;
  if (!held_press_) return {};
  gtk_window_begin_move_drag(window_, 1, static_cast<gint>(held_press_->x_root),
                             static_cast<gint>(held_press_->y_root), held_press_->time);
  held_press_.reset();
  return {};
}

Status GtkAppWindow::set_shape(std::optional<ShapeRect> shape) {
  if (shape == shape_) return {};
  shape_ = shape;
  apply_shape();
  if (config_.transparent) renew_page_pixels_when_settled();
  return {};
}

// The compositing manager draws the whole window at this opacity (the
// window's _NET_WM_WINDOW_OPACITY); without one the window stays as it is.
// gtk_widget_set_opacity would not do: for a window with an RGBA visual GTK
// fades the widgets as it paints them instead, which darkens them on a
// screen that does not composite. The page cannot fade itself: see
// apply_shape.
Status GtkAppWindow::set_opacity(double opacity) {
  if (auto s = require_alive(); !s) return s;
  opacity_ = opacity;
  apply_opacity();
  return {};
}

void GtkAppWindow::apply_opacity() {
  if (!window_ || !opacity_) return;
  if (GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_))) {
    gdk_window_set_opacity(gdk_window, *opacity_);
  }
}

// A transparent page needs the window cut to what it paints, composited or
// not. Without a compositing manager its transparent corners would show
// black. With one, the web view without accelerated compositing paints each
// change over the page's old pixels instead of replacing them, so a pill
// that shrinks would leave its old edges in the window; outside the shape
// they are never shown. (For the same reason a fade of the page's own
// content would not show, and the page fades the window instead.)
void GtkAppWindow::apply_shape() {
  if (!window_) return;
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_));
  if (!gdk_window) return;
  if (!shape_) {
    gdk_window_shape_combine_region(gdk_window, nullptr, 0, 0);
    return;
  }
  const auto& s = *shape_;
  cairo_region_t* region = cairo_region_create();
  const int top = static_cast<int>(std::floor(s.y));
  const int bottom = static_cast<int>(std::ceil(s.y + s.height));
  const double r = std::min(s.radius, std::min(s.width, s.height) / 2);
  for (int row = top; row < bottom; ++row) {
    // Inset of the rounded corner on this row of pixels.
    const double cy = row + 0.5;
    double inset = 0;
    if (cy < s.y + r) {
      double dy = s.y + r - cy;
      inset = r - std::sqrt(std::max(0.0, r * r - dy * dy));
    } else if (cy > s.y + s.height - r) {
      double dy = cy - (s.y + s.height - r);
      inset = r - std::sqrt(std::max(0.0, r * r - dy * dy));
    }
    cairo_rectangle_int_t line{static_cast<int>(std::floor(s.x + inset)), row,
                               static_cast<int>(std::ceil(s.width - 2 * inset)), 1};
    if (line.width > 0) cairo_region_union_rectangle(region, &line);
  }
  gdk_window_shape_combine_region(gdk_window, region, 0, 0);
  cairo_region_destroy(region);
}

gboolean GtkAppWindow::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* w = static_cast<GtkAppWindow*>(self);
  if (!w->config_.closable) return TRUE;  // stopped here: the window stays
  if (w->on_event) w->on_event(WindowEvent::close_requested);
  // A handler that hid the window instead (the program stays in the tray)
  // keeps it, to be shown again.
  if (w->window_ && !gtk_widget_get_visible(GTK_WIDGET(w->window_))) return TRUE;
  return FALSE;
}

void GtkAppWindow::on_destroy(GtkWidget*, gpointer self) {
  auto* w = static_cast<GtkAppWindow*>(self);
  if (w->settle_timer_) {
    g_source_remove(w->settle_timer_);
    w->settle_timer_ = 0;
  }
  w->window_ = nullptr;
  w->view_ = nullptr;
}

gboolean GtkAppWindow::on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self) {
  auto* w = static_cast<GtkAppWindow*>(self);
  int x = 0, y = 0, width = 0, height = 0;
  gtk_window_get_position(w->window_, &x, &y);
  gtk_window_get_size(w->window_, &width, &height);
  if (w->pending_position_ && *w->pending_position_ == std::pair{x, y})
    w->pending_position_.reset();
  if (w->pending_size_ && *w->pending_size_ == std::pair{event->width, event->height}) {
    w->pending_size_.reset();
  }
  if (w->last_position_ != std::pair{x, y}) {
    w->last_position_ = std::pair{x, y};
    const double scale = gtk_widget_get_scale_factor(GTK_WIDGET(w->window_));
    if (w->on_moved_) w->on_moved_(PhysicalPoint{x * scale, y * scale});
  }
  w->apply_shape();
  return FALSE;
}

gboolean GtkAppWindow::on_button(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* w = static_cast<GtkAppWindow*>(self);
  if (event->button != 1) return FALSE;
  if (event->type == GDK_BUTTON_PRESS) {
    w->held_press_ = Press{event->x_root, event->y_root, event->time};
  } else if (event->type == GDK_BUTTON_RELEASE) {
    w->held_press_.reset();
  }
  return FALSE;
}

void GtkAppWindow::renew_page_pixels_when_settled() {
  if (settle_timer_) g_source_remove(settle_timer_);
  settle_timer_ = g_timeout_add(page_settle_ms, on_page_settled, this);
}

void GtkAppWindow::on_realize(GtkWidget*, gpointer self) {
  static_cast<GtkAppWindow*>(self)->apply_opacity();
}

void GtkAppWindow::on_map(GtkWidget*, gpointer self) {
  static_cast<GtkAppWindow*>(self)->renew_page_pixels_when_settled();
}

gboolean GtkAppWindow::on_page_settled(gpointer self) {
  auto* w = static_cast<GtkAppWindow*>(self);
  w->settle_timer_ = 0;
  w->renew_page_pixels();
  return G_SOURCE_REMOVE;
}

// The shape keeps a transparent page's old pixels out of sight around its
// painted area, but inside it a translucent part still shows what was painted
// there before: the micro pill's faint dash looks as solid as the pill it
// was. The web view keeps a page's pixels only while its size stays the same,
// so once the page is at rest it is given one pixel less for a moment: it
// paints itself afresh at that size, and once more at its own. Less, not
// more: a view taller than its window makes the window grow for that moment,
// and the pill's size would read wrong meanwhile.
void GtkAppWindow::renew_page_pixels() {
  if (!view_ || !gtk_widget_get_mapped(GTK_WIDGET(view_))) return;
  GtkAllocation now;
  gtk_widget_get_allocation(GTK_WIDGET(view_), &now);
  if (now.height < 2) return;
  GtkAllocation shorter = now;
  shorter.height -= 1;
  gtk_widget_size_allocate(GTK_WIDGET(view_), &shorter);
  gtk_widget_queue_resize(GTK_WIDGET(view_));
}

gboolean GtkAppWindow::on_draw_transparent(GtkWidget*, cairo_t* cr, gpointer) {
  cairo_set_source_rgba(cr, 0, 0, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  return FALSE;
}

}  // namespace bv::platform::linux_backend
