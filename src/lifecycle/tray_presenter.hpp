// Keeps the tray icon on what the pages last said: the dictation's state
// (from the pill's controller), the mode and the texts in the user's
// language (from the main page). Lives on the UI thread.
#pragma once

#include <memory>
#include <string>

#include "lifecycle/tray_model.hpp"
#include "platform/tray.hpp"

namespace bv::lifecycle {

class TrayPresenter {
 public:
  explicit TrayPresenter(std::string product_name) : product_name_(std::move(product_name)) {}

  // The icon, once the desktop gave one; before that, and without one,
  // the pages' words are only kept.
  void attach(std::unique_ptr<platform::TrayIcon> icon);

  void set_state(DictationState state);
  void set_menu(TranscriptionMode mode, TrayTexts texts, bool right_to_left);

  platform::TrayLook look() const { return tray_look(texts_, state_, product_name_); }
  std::vector<platform::TrayMenuItem> menu() const { return tray_menu(texts_, state_, mode_); }
  DictationState state() const { return state_; }

 private:
  std::string product_name_;
  std::unique_ptr<platform::TrayIcon> icon_;
  DictationState state_ = DictationState::idle;
  TranscriptionMode mode_ = TranscriptionMode::local;
  TrayTexts texts_;
};

}  // namespace bv::lifecycle
