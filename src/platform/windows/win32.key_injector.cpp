// The paste keys through SendInput. The "v" key is looked up in the keyboard layout
// of the window that will receive the keys, and pressed by its scan code so
// that the target reads it in its own layout; a layout without a "v" gets
// the character itself.
#include <array>
#include <mutex>

#include "platform/key_injector.hpp"
#include "platform/windows/win32.text.hpp"
#include "platform/windows/win32.windows.hpp"

namespace bv::platform {

namespace {

// Marks our own simulated keys, for anyone who looks.
constexpr ULONG_PTR injected_mark = 100;

INPUT key_record(WORD vk, WORD scan, DWORD flags) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = scan;
  input.ki.dwFlags = flags;
  input.ki.time = 0;
  input.ki.dwExtraInfo = injected_mark;
  return input;
}

// The layout of the thread that owns the foreground window, asked afresh
// each time: the user may switch windows or layouts at any moment.
HKL foreground_layout() {
  const DWORD thread = ::GetWindowThreadProcessId(::GetForegroundWindow(), nullptr);
  return ::GetKeyboardLayout(thread);
}

WORD scan_code(WORD vk) {
  return static_cast<WORD>(::MapVirtualKeyExW(vk, MAPVK_VK_TO_VSC_EX, foreground_layout()));
}

void send(std::initializer_list<INPUT> records) {
  std::array<INPUT, 2> buffer{};
  std::size_t count = 0;
  for (const INPUT& r : records) buffer[count++] = r;
  ::SendInput(static_cast<UINT>(count), buffer.data(), sizeof(INPUT));
}

// Modifiers that would turn Ctrl+V into another shortcut if the user still
// held them (Ctrl+Shift+V pastes nothing in most applications).
void release_extra_modifiers() {
  for (WORD vk : {VK_LSHIFT, VK_RSHIFT, VK_LMENU, VK_RMENU, VK_LWIN, VK_RWIN}) {
    if (::GetAsyncKeyState(vk) & 0x8000) send({key_record(vk, scan_code(vk), KEYEVENTF_KEYUP)});
  }
}

void press(WORD vk, DWORD extra = 0) { send({key_record(vk, scan_code(vk), extra)}); }
void release(WORD vk, DWORD extra = 0) {
  send({key_record(vk, scan_code(vk), extra | KEYEVENTF_KEYUP)});
}

// The key that types "v" in the foreground window's layout, by its scan
// code; a layout without one gets the character itself.
void click_v() {
  const SHORT v = ::VkKeyScanExW(L'v', foreground_layout());
  if (v == -1) {
    send({key_record(0, L'v', KEYEVENTF_UNICODE),
          key_record(0, L'v', KEYEVENTF_UNICODE | KEYEVENTF_KEYUP)});
    return;
  }
  const WORD vk = static_cast<WORD>(v);
  const WORD scan = scan_code(vk & 0xFF);
  send({key_record(vk, scan, KEYEVENTF_SCANCODE),
        key_record(vk, scan, KEYEVENTF_SCANCODE | KEYEVENTF_KEYUP)});
}

class SendInputKeyInjector final : public KeyInjector {
 public:
  // The console hosts (the classic console and the terminal app) paste
  // with Ctrl+V as every other window does; the other keys are there for
  // the user's own rules.
  Status send_paste_keys(PasteKeys keys) override {
    std::lock_guard lock(mutex_);
    release_extra_modifiers();
    if (keys == PasteKeys::shift_insert) {
      press(VK_SHIFT);
      press(VK_INSERT, KEYEVENTF_EXTENDEDKEY);
      release(VK_INSERT, KEYEVENTF_EXTENDEDKEY);
      release(VK_SHIFT);
      return {};
    }
    press(VK_CONTROL);
    if (keys == PasteKeys::ctrl_shift_v) press(VK_SHIFT);
    click_v();
    if (keys == PasteKeys::ctrl_shift_v) release(VK_SHIFT);
    release(VK_CONTROL);
    return {};
  }

  std::vector<std::string> focused_window_classes() override {
    wchar_t name[256];
    const int length = ::GetClassNameW(::GetForegroundWindow(), name, 256);
    if (length <= 0) return {};
    return {windows_backend::narrow(std::wstring_view(name, static_cast<std::size_t>(length)))};
  }

 private:
  std::mutex mutex_;
};

}  // namespace

Result<std::unique_ptr<KeyInjector>> create_key_injector() {
  return std::unique_ptr<KeyInjector>(std::make_unique<SendInputKeyInjector>());
}

}  // namespace bv::platform
