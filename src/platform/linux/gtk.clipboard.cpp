#include "platform/linux/gtk.clipboard.hpp"

#include <gtk/gtk.h>

#include <chrono>
#include <memory>
#include <thread>

namespace bv::platform::linux_backend {

namespace {

GtkClipboard* clipboard(GtkTextClipboard::Selection selection) {
  return gtk_clipboard_get(selection == GtkTextClipboard::Selection::primary
                               ? GDK_SELECTION_PRIMARY
                               : GDK_SELECTION_CLIPBOARD);
}

// Serves the text to whoever asks for it in any of the text formats; GTK
// drops it when another owner takes the clipboard or our next text replaces it.
void give_text(GtkClipboard*, GtkSelectionData* selection, guint, gpointer data) {
  const auto* text = static_cast<std::string*>(data);
  gtk_selection_data_set_text(selection, text->data(), static_cast<gint>(text->size()));
}

void drop_text(GtkClipboard*, gpointer data) {
  std::unique_ptr<std::string> owned(static_cast<std::string*>(data));
}

class TextTargets {
 public:
  TextTargets() {
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add_text_targets(list, 0);
    entries_ = gtk_target_table_new_from_list(list, &count_);
    gtk_target_list_unref(list);
  }
  ~TextTargets() { gtk_target_table_free(entries_, count_); }
  TextTargets(const TextTargets&) = delete;
  TextTargets& operator=(const TextTargets&) = delete;

  const GtkTargetEntry* entries() const { return entries_; }
  guint count() const { return static_cast<guint>(count_); }

 private:
  GtkTargetEntry* entries_ = nullptr;
  gint count_ = 0;
};

// Takes the selection with our text; false when the server refused us.
bool take_clipboard(GtkClipboard* board, std::string_view text, const TextTargets& targets) {
  auto owned = std::make_unique<std::string>(text);
  if (!gtk_clipboard_set_with_data(board, targets.entries(), targets.count(), give_text, drop_text,
                                   owned.get())) {
    return false;
  }
  owned.release();  // GTK hands it to drop_text when done with it
  return true;
}

}  // namespace

Result<std::string> GtkTextClipboard::read_text() {
  gchar* text = gtk_clipboard_wait_for_text(clipboard(selection_));
  if (!text) return error("the clipboard holds no text");
  std::string result(text);
  g_free(text);
  return result;
}

Status GtkTextClipboard::write_text(std::string_view text) {
  const TextTargets targets;
  for (int attempt = 0; attempt < clipboard_attempts; ++attempt) {
    if (attempt > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(clipboard_attempt_gap_ms));
    if (take_clipboard(clipboard(selection_), text, targets)) {
      // A clipboard manager, where one runs, keeps the text after we exit.
      if (selection_ == Selection::clipboard) {
        gtk_clipboard_set_can_store(clipboard(selection_), nullptr, 0);
        gtk_clipboard_store(clipboard(selection_));
      }
      return {};
    }
  }
  return error(std::string(clipboard_occupied_message));
}

void GtkTextClipboard::request_text(std::function<void(std::optional<std::string>)> done) {
  using Done = std::function<void(std::optional<std::string>)>;
  auto pending = std::make_unique<Done>(std::move(done));
  gtk_clipboard_request_text(
      clipboard(selection_),
      [](GtkClipboard*, const gchar* text, gpointer data) {
        std::unique_ptr<Done> callback(static_cast<Done*>(data));
        (*callback)(text ? std::optional<std::string>(text) : std::nullopt);
      },
      pending.release());
}

}  // namespace bv::platform::linux_backend
