// Text into the focused application the way a user would put it there:
// onto the clipboard, Ctrl+V, then the user's own clipboard text back.
//
// Pastes never lose what the user had on the clipboard. One paste runs at a
// time: a paste asked for while another is under way waits for it and then
// takes over the text that one saved, so the text put back at the end is
// the user's, not an earlier dictation. The saved text goes back only while
// the clipboard still holds the dictated text: something the user copied in
// the meantime is kept.
//
// The keys wait while the program's own hotkey is held: the desktop then
// hands every key to this program, and a Ctrl+V sent meanwhile would never
// reach the application, losing the earlier dictation to the next press.
//
// The keys go only while the clipboard holds the dictated text: a program
// that takes the clipboard back at once would otherwise have its own text
// pasted into the user's document. The text is put back once; taken again,
// the paste is given up and reported.
//
// When the keys cannot be pressed at all (a desktop that offers no way to),
// the paste is not reported done: the dictated text stays on the clipboard,
// where the user can paste it, and the user is told so.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "platform/clipboard.hpp"

namespace bv::paste {

// From the text on the clipboard to the keys, and from the keys to the restore.
inline constexpr std::chrono::milliseconds wait_before_keys{60};
inline constexpr std::chrono::milliseconds wait_after_keys{160};

inline constexpr std::string_view clipboard_taken_message =
    "not pasted: another program keeps taking the clipboard";

struct PasteServices {
  // Used on the UI thread only.
  platform::Clipboard& clipboard;
  // Runs a task on the UI thread; callable from any thread.
  std::function<void(std::function<void()>)> post_to_ui;
  // Runs one paste's waits and keys on a thread of its own, not waited for.
  std::function<Status(std::function<void()>)> start_thread;
  // Ctrl+V into the focused application; runs on that thread. Fails only
  // when the keys certainly did not go (no way to press them); a target
  // that ignores them is not known here.
  std::function<Status()> press_paste_keys;
  // On the paste's thread, before the clipboard is checked and the keys go:
  // returns once the keys would reach the focused application (the hotkey
  // is released), or a limit has passed.
  std::function<void()> wait_until_keys_reach_target = nullptr;
  // UI thread: a paste given up, with the reason for the user.
  std::function<void(const std::string&)> report_not_pasted = nullptr;
  // UI thread: the keys did not go; the text is left on the clipboard.
  std::function<void(const std::string&)> report_copied_only = nullptr;
  std::chrono::milliseconds before_keys = wait_before_keys;
  std::chrono::milliseconds after_keys = wait_after_keys;
};

class PasteQueue {
 public:
  explicit PasteQueue(PasteServices services);

  // UI thread. Puts the text on the clipboard and starts its paste; returns
  // without waiting for the keys. Empty text does nothing. Fails with the
  // clipboard's message when the text cannot be put there. A paste asked
  // for while another is under way waits its turn and succeeds at once.
  Status paste(std::string text, bool restore_previous);

  // UI thread. The clipboard only, no keys.
  Status copy(std::string_view text);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace bv::paste
