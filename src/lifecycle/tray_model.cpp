/*
 * Turns the dictation's state, the transcription mode and the page's texts into the tray's menu
 * and look, and a clicked item's id back into an action. Nothing is kept between calls: a change
 * of state, mode or language shows only once the menu and look are built again. The ids tie
 * tray_menu to tray_action, so the two have to change together.
 */
#include "lifecycle/tray_model.hpp"

#include <array>

namespace bv::lifecycle {

namespace {

using platform::TrayItemKind;
using platform::TrayMenuItem;

// The ids are fixed, so a click on a menu the host shows from before a
// change still does what its label said.
enum ItemId : int {
  // Counts up from 1, separators included, so quit_item is 7. An item without a case in
  // tray_action does nothing when clicked.
  toggle_item = 1,
  show_item,
  first_separator,
  local_item,
  cloud_item,
  second_separator,
  quit_item
};

// The sizes trays ask for most, so none has to scale a picture.
constexpr std::array<int, 5> icon_sizes = {16, 22, 24, 32, 48};

}  // namespace

// The match is exact, case included: "Idle" gives nullopt.
std::optional<DictationState> dictation_state_named(std::string_view name) {
  if (name == "idle") return DictationState::idle;
  if (name == "recording") return DictationState::recording;
  // The pages' "processing" is the short step before transcribing.
  if (name == "processing" || name == "transcribing") return DictationState::transcribing;
  if (name == "error") return DictationState::error;
  return std::nullopt;
}

std::optional<TranscriptionMode> transcription_mode_named(std::string_view name) {
  if (name == "local") return TranscriptionMode::local;
  if (name == "cloud") return TranscriptionMode::cloud;
  return std::nullopt;
}

std::vector<TrayMenuItem> tray_menu(const TrayTexts& texts, DictationState state,
                                    TranscriptionMode mode) {
  // Only the label depends on this; the id and its toggle action stay the same. While
  // transcribing, the item already reads as start.
  const bool dictating = state == DictationState::recording;
  return {
      {toggle_item, TrayItemKind::action, dictating ? texts.stop : texts.start, false},
      {show_item, TrayItemKind::action, texts.show, false},
      {first_separator, TrayItemKind::separator, "", false},
      {local_item, TrayItemKind::radio, texts.local, mode == TranscriptionMode::local},
      {cloud_item, TrayItemKind::radio, texts.cloud, mode == TranscriptionMode::cloud},
      {second_separator, TrayItemKind::separator, "", false},
      {quit_item, TrayItemKind::action, texts.quit, false},
  };
}

std::optional<TrayAction> tray_action(int item_id) {
  switch (item_id) {
    case toggle_item:
      return TrayAction::toggle_dictation;
    case show_item:
      return TrayAction::show_window;
    case local_item:
      return TrayAction::use_local;
    case cloud_item:
      return TrayAction::use_cloud;
    case quit_item:
      return TrayAction::quit;
    default:
      return std::nullopt;
  }
}

platform::TrayLook tray_look(const TrayTexts& texts, DictationState state,
                             std::string_view product_name) {
  // Points into the caller's texts, so nothing is copied before the tooltip is put together. Idle
  // stands unless one of the lines below replaces it.
  const std::string* said = &texts.idle;
  if (state == DictationState::recording) said = &texts.recording;
  if (state == DictationState::transcribing) said = &texts.transcribing;
  if (state == DictationState::error) said = &texts.error;
  platform::TrayLook look;
  look.tooltip = std::string(product_name) + " — " + *said;
  // Each call draws all five pictures afresh, 4644 pixels in all (256 + 484 + 576 + 1024 + 2304),
  // so the cost comes with every new look.
  for (int size : icon_sizes) look.icon.push_back(draw_tray_icon(state, size));
  look.needs_attention = state == DictationState::recording || state == DictationState::error;
  return look;
}

}  // namespace bv::lifecycle
