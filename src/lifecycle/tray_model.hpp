// What the tray icon shows and offers, as plain data: the menu for the
// dictation's state and the transcription mode, what each item does, and
// the icon's look. The backend only carries it to the desktop's tray.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tray.hpp"

namespace bv::lifecycle {

enum class DictationState { idle, recording, transcribing, error };
enum class TranscriptionMode { local, cloud };

// The pages' names for them: "idle", "recording", "transcribing", "error";
// "local", "cloud". Anything else is nullopt.
std::optional<DictationState> dictation_state_named(std::string_view name);
std::optional<TranscriptionMode> transcription_mode_named(std::string_view name);

// The menu's and the tooltip's texts, in the user's language; the page
// passes them, the English ones stand until it does.
struct TrayTexts {
  std::string start = "Start dictation";
  std::string stop = "Stop dictation";
  std::string show = "Show window";
  std::string local = "Local transcription";
  std::string cloud = "Cloud transcription";
  std::string quit = "Quit";
  std::string idle = "Ready";
  std::string recording = "Listening…";
  std::string transcribing = "Transcribing…";
  std::string error = "Error";
};

enum class TrayAction { toggle_dictation, show_window, use_local, use_cloud, quit };

std::vector<platform::TrayMenuItem> tray_menu(const TrayTexts& texts, DictationState state,
                                              TranscriptionMode mode);
// What the item with this id does; nullopt for a separator or an unknown id.
std::optional<TrayAction> tray_action(int item_id);

platform::TrayLook tray_look(const TrayTexts& texts, DictationState state,
                             std::string_view product_name);

// The icon at one size: a disc in the state's colour with a microphone (an
// exclamation mark for an error), edges smoothed.
platform::TrayImage draw_tray_icon(DictationState state, int size);

}  // namespace bv::lifecycle
