/*
 * Remembers the state, mode and texts even while there is no icon, and pushes the look and menu
 * built from them on later changes; attach itself pushes nothing.
 */
#include "lifecycle/tray_presenter.hpp"

#include <utility>

namespace bv::lifecycle {

void TrayPresenter::attach(std::unique_ptr<platform::TrayIcon> icon) { icon_ = std::move(icon); }

void TrayPresenter::set_state(DictationState state) {
  if (state == state_) return;
  // Worked out before state_ is overwritten; afterwards both sides would be equal and the menu
  // would never be rebuilt.
  const bool menu_changes =
      (state == DictationState::recording) != (state_ == DictationState::recording);
  state_ = state;
  if (!icon_) return;
  icon_->set_look(look());
  if (menu_changes) icon_->set_menu(menu());
}

void TrayPresenter::set_menu(TranscriptionMode mode, TrayTexts texts, bool right_to_left) {
  mode_ = mode;
  texts_ = std::move(texts);
  if (!icon_) return;
  icon_->set_right_to_left(right_to_left);
  icon_->set_menu(menu());
  icon_->set_look(look());
}

}  // namespace bv::lifecycle
