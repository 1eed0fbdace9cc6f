#include "bridge/reveal_on_render.hpp"

#include <set>

namespace bv::bridge {

struct RevealOnRender::State {
  platform::WindowLookup& windows;
  std::set<std::string, std::less<>> held;

  void reveal(platform::Window& window) {
    if (held.erase(window.label()) == 0) return;
    // A window that cannot be shown any more (closed meanwhile) stays so.
    (void)window.show();
  }
};

RevealOnRender::RevealOnRender(platform::WindowLookup& windows, platform::UiTimer& timer,
                               std::chrono::milliseconds limit)
    : state_(std::make_shared<State>(State{windows, {}})), timer_(timer), limit_(limit) {}

RevealOnRender::~RevealOnRender() = default;

void RevealOnRender::hold_until_rendered(const std::string& label) {
  state_->held.insert(label);
  // The timer may fire after this object is gone, at the program's end.
  timer_.post_to_ui_after(limit_, [weak = std::weak_ptr<State>(state_), label] {
    auto state = weak.lock();
    if (!state) return;
    if (auto* window = state->windows.window(label)) state->reveal(*window);
  });
}

void RevealOnRender::page_rendered(platform::Window& window) { state_->reveal(window); }

}  // namespace bv::bridge
