// Every event the core sends to the pages, by name. Senders use these
// constants; the list is what the pages' subscriptions are checked against.
#pragma once

#include <array>
#include <string_view>

namespace bv::events {

inline constexpr std::string_view hotkey_down = "hotkey:down";
inline constexpr std::string_view hotkey_up = "hotkey:up";
inline constexpr std::string_view recording_level = "recording:level";
inline constexpr std::string_view mic_test_level = "mic-test:level";
inline constexpr std::string_view transcription_progress = "transcription:progress";
inline constexpr std::string_view download_progress = "download:progress";
inline constexpr std::string_view whisper_install_progress = "whisper:install-progress";
inline constexpr std::string_view update_progress = "update:progress";
inline constexpr std::string_view update_installing = "update:installing";
// A paste given up; the payload is the message for the user.
inline constexpr std::string_view paste_failed = "paste:failed";
// The keys could not be pressed in the focused program (the desktop offers
// no way to): the text stays on the clipboard for the user to paste. The
// payload is the reason, for the log.
inline constexpr std::string_view paste_copied_only = "paste:copied-only";
// The program is about to end: pages write what they have not written yet.
inline constexpr std::string_view app_exiting = "app:exiting";
// Dictation asked for from outside the pages (another launch's --toggle,
// --start or --stop, the tray's menu): the pill's controller carries it
// out as it does the hotkey's.
inline constexpr std::string_view dictation_toggle = "dictation:toggle";
inline constexpr std::string_view dictation_start = "dictation:start";
inline constexpr std::string_view dictation_stop = "dictation:stop";
// The tray's menu chose a transcription mode: "local" or "cloud".
inline constexpr std::string_view tray_mode = "tray:mode";

inline constexpr std::array<std::string_view, 16> all = {
    hotkey_down,
    hotkey_up,
    recording_level,
    mic_test_level,
    transcription_progress,
    download_progress,
    whisper_install_progress,
    update_progress,
    update_installing,
    app_exiting,
    paste_failed,
    paste_copied_only,
    dictation_toggle,
    dictation_start,
    dictation_stop,
    tray_mode,
};

}  // namespace bv::events
