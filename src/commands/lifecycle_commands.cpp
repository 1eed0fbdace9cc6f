/*
 * Connects the pages to the tray, the desktop session and the start at login. Each command has two
 * steps: a parser reads the arguments, then the work it returns acts on copies of them. Tray and
 * session are held by raw pointer, so both must outlive the table.
 */
#include "appinfo/identity.hpp"
#include "commands/command_families.hpp"
#include "lifecycle/desktop_session.hpp"
#include "lifecycle/tray_presenter.hpp"
#include "platform/login_start.hpp"

namespace bv::commands {

using bridge::ArgReader;
using bridge::CommandWork;
using bridge::RunsOn;

namespace {

platform::LoginStartEntry login_entry() {
  return {.id = std::string(identity::identifier),
          .name = std::string(identity::product_name),
          .comment = std::string(identity::description),
          .icon = std::string(identity::identifier),
          // Started with the session, the program waits in the tray.
          .arguments = {"--hidden"}};
}

// Both directions build the same entry, so switching off names the same id that switching on
// registered.
Status set_start_at_login(bool enabled) {
  return enabled ? platform::enable_login_start(login_entry())
                 : platform::disable_login_start(login_entry());
}

lifecycle::TrayTexts read_tray_texts(ArgReader& args) {
  lifecycle::TrayTexts texts;
  // Each row pairs an argument key with the field it fills, so a new text needs a field and a row
  // here. Only the first row spells out std::pair: it fixes the element type that the other rows'
  // braces convert to.
  for (auto [key, text] : {std::pair{"start", &texts.start},
                           {"stop", &texts.stop},
                           {"show", &texts.show},
                           {"local", &texts.local},
                           {"cloud", &texts.cloud},
                           {"quit", &texts.quit},
                           {"idle", &texts.idle},
                           {"recording", &texts.recording},
                           {"transcribing", &texts.transcribing},
                           {"error", &texts.error}}) {
    *text = args.text(key);
  }
  return texts;
}

void register_tray_commands(bridge::CommandTable& table, lifecycle::TrayPresenter& tray) {
  auto* t = &tray;
  // From the pill's controller, at every change of its state.
  table.add("set_tray_state", RunsOn::ui, [t](ArgReader& args) -> CommandWork {
    auto name = args.text("state");
    return [t, name]() -> Result<Json> {
      // The name is checked in the work, not in the parser; an unknown one answers an error and
      // leaves the tray's state as it was.
      auto state = lifecycle::dictation_state_named(name);
      if (!state) return error("unknown dictation state: " + name);
      t->set_state(*state);
      return Json(nullptr);
    };
  });
  // From the main page: the mode and the menu's texts in the user's language.
  table.add("set_tray_menu", RunsOn::ui, [t](ArgReader& args) -> CommandWork {
    auto mode_name = args.text("mode");
    bool rtl = args.boolean("rightToLeft");
    // All arguments are read here, before the work is returned: describe_surface runs only the
    // parser, so a key read inside the work would be absent from the described surface.
    auto texts = read_tray_texts(args);
    return [t, mode_name, rtl, texts]() -> Result<Json> {
      auto mode = lifecycle::transcription_mode_named(mode_name);
      if (!mode) return error("unknown transcription mode: " + mode_name);
      // Reached only with a known mode, so mode, texts and direction change together or not at
      // all.
      t->set_menu(*mode, texts, rtl);
      return Json(nullptr);
    };
  });
}

}  // namespace

void register_lifecycle_commands(bridge::CommandTable& table, lifecycle::DesktopSession& session,
                                 lifecycle::TrayPresenter& tray) {
  register_tray_commands(table, tray);
  auto* s = &session;
  table.add("set_keep_in_tray", RunsOn::ui, [s](ArgReader& args) -> CommandWork {
    bool keep = args.boolean("keep");
    return [s, keep]() -> Result<Json> {
      s->set_keep_in_tray(keep);
      return Json(nullptr);
    };
  });
  table.add("take_dictation_at_start", RunsOn::ui,
            bridge::no_args([s]() -> Result<Json> { return Json(s->take_dictation_at_start()); }));
  table.add("set_start_at_login", RunsOn::ui, [](ArgReader& args) -> CommandWork {
    bool enabled = args.boolean("enabled");
    return [enabled] { return null_or_error(set_start_at_login(enabled)); };
  });
}

}  // namespace bv::commands
