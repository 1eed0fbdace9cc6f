// What the core keeps of the program's life on the desktop between the
// pages' requests: whether closing the main window keeps the program in
// the tray, and a dictation asked for by the launch that started it.
// Read and written from the UI thread and the background runtime alike.
#pragma once

#include <atomic>

namespace bv::lifecycle {

class DesktopSession {
 public:
  // The setting "Keep running in the tray when the window is closed", as
  // the page passes it; on until the page says otherwise, like the setting.
  void set_keep_in_tray(bool keep) { keep_in_tray_ = keep; }
  // Whether a tray host shows the program's icon now.
  void set_tray_shown(bool shown) { tray_shown_ = shown; }
  bool tray_shown() const { return tray_shown_; }
  // Without an icon to come back through, closing the window must end the
  // program, or it would run on out of reach.
  bool hides_on_close() const { return keep_in_tray_ && tray_shown_; }

  // A launch with --toggle or --start that found no program running starts
  // this one to dictate: the pill page takes the request once it can
  // carry it out.
  void ask_for_dictation_at_start() { dictation_at_start_ = true; }
  bool take_dictation_at_start() { return dictation_at_start_.exchange(false); }

 private:
  std::atomic<bool> keep_in_tray_{true};
  std::atomic<bool> tray_shown_{false};
  std::atomic<bool> dictation_at_start_{false};
};

}  // namespace bv::lifecycle
