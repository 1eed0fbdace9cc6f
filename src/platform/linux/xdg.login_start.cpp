// Start at login through an XDG autostart entry: a desktop entry in
// $XDG_CONFIG_HOME/autostart (default ~/.config/autostart) named after the
// application identifier, which every desktop that follows the autostart
// rules (GNOME, KDE, Xfce, LXQt, and sway with a helper) starts at login.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "platform/environment.hpp"
#include "platform/login_start.hpp"

namespace bv::platform {

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> autostart_dir() {
  if (auto xdg = environment_variable("XDG_CONFIG_HOME"); xdg && fs::path(*xdg).is_absolute()) {
    return fs::path(*xdg) / "autostart";
  }
  auto home = environment_variable("HOME");
  if (!home || home->empty()) return std::nullopt;
  return fs::path(*home) / ".config" / "autostart";
}

std::optional<fs::path> entry_path(const LoginStartEntry& entry) {
  auto dir = autostart_dir();
  if (!dir) return std::nullopt;
  return *dir / (entry.id + ".desktop");
}

Result<std::string> this_executable() {
  std::error_code ec;
  fs::path path = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return error("could not find the program's own file: " + ec.message());
  return path.string();
}

// One argument of an Exec line: quoted, with the characters the desktop
// entry rules reserve inside quotes escaped, then the string escape applied
// to the backslashes once more; a field code's "%" doubled.
Result<std::string> exec_argument(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '\n' || c == '\r' || c == '\t' || static_cast<unsigned char>(c) < 0x20) {
      return error("the program's path holds a character an autostart entry cannot carry");
    }
    if (c == '"' || c == '`' || c == '$') quoted += "\\\\";
    if (c == '\\') quoted += "\\\\\\";
    if (c == '%') quoted += '%';
    quoted += c;
  }
  return quoted + "\"";
}

Result<std::string> entry_text(const LoginStartEntry& entry) {
  auto program = this_executable();
  if (!program) return program.error();
  auto exec = exec_argument(*program);
  if (!exec) return exec.error();
  std::string line = *exec;
  for (const auto& argument : entry.arguments) {
    auto quoted = exec_argument(argument);
    if (!quoted) return quoted.error();
    line += " " + *quoted;
  }
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" +
         entry.name +
         "\n"
         "Comment=" +
         entry.comment +
         "\n"
         "Exec=" +
         line +
         "\n"
         "Icon=" +
         entry.icon +
         "\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

}  // namespace

Status enable_login_start(const LoginStartEntry& entry) {
  auto path = entry_path(entry);
  if (!path) return error("no home folder to keep the autostart entry in");
  auto text = entry_text(entry);
  if (!text) return text.error();
  std::error_code ec;
  fs::create_directories(path->parent_path(), ec);
  if (ec) return error("could not create " + path->parent_path().string() + ": " + ec.message());
  // Written beside and renamed over, so a login never finds half an entry.
  fs::path partial = path->string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << *text;
    out.flush();
    if (!out) return error("could not write " + partial.string());
  }
  fs::rename(partial, *path, ec);
  if (ec) {
    fs::remove(partial, ec);
    return error("could not write " + path->string());
  }
  return {};
}

Status disable_login_start(const LoginStartEntry& entry) {
  auto path = entry_path(entry);
  if (!path) return {};
  std::error_code ec;
  fs::remove(*path, ec);
  if (ec) return error("could not remove " + path->string() + ": " + ec.message());
  return {};
}

bool login_start_enabled(const LoginStartEntry& entry) {
  auto path = entry_path(entry);
  std::error_code ec;
  return path && fs::is_regular_file(*path, ec);
}

}  // namespace bv::platform
