#include "bridge/page_router.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bridge/event_name.hpp"

namespace bv::bridge {

namespace {

using platform::Reply;

Result<Json> to_null(const Status& s) {
  if (!s) return s.error();
  return Json(nullptr);
}

std::string text_at(const Json& message, const char* key) {
  auto it = message.find(key);
  return it != message.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<platform::ShapeRect> read_shape(const Json& message) {
  auto rect = message.find("rect");
  if (rect == message.end() || !rect->is_object()) return std::nullopt;
  auto num = [&](const char* key) {
    auto v = rect->find(key);
    return v != rect->end() && v->is_number() ? v->get<double>() : 0.0;
  };
  return platform::ShapeRect{num("x"), num("y"), num("width"), num("height"), num("radius")};
}

Result<Json> read_scale(platform::Window& window, const Json&) {
  auto scale = window.scale_factor();
  if (!scale) return scale.error();
  return Json(*scale);
}

Result<Json> apply_opacity(platform::Window& window, const Json& message) {
  auto opacity = message.find("opacity");
  if (opacity == message.end() || !opacity->is_number() || !(*opacity >= 0 && *opacity <= 1)) {
    return error("an opacity is a number from 0 to 1");
  }
  return to_null(window.set_opacity(opacity->get<double>()));
}

using WindowOperation = Result<Json> (*)(platform::Window&, const Json& message);

const std::map<std::string, WindowOperation, std::less<>>& window_operations() {
  static const std::map<std::string, WindowOperation, std::less<>> operations{
      {"minimize", [](platform::Window& w, const Json&) { return to_null(w.minimize()); }},
      {"toggleMaximize",
       [](platform::Window& w, const Json&) { return to_null(w.toggle_maximize()); }},
      {"close", [](platform::Window& w, const Json&) { return to_null(w.close()); }},
      {"startDragging",
       [](platform::Window& w, const Json&) { return to_null(w.start_dragging()); }},
      {"setShape",
       [](platform::Window& w, const Json& m) { return to_null(w.set_shape(read_shape(m))); }},
      {"setOpacity", apply_opacity},
      {"scaleFactor", read_scale},
  };
  return operations;
}

void window_operation(platform::Window& window, const Json& message, Reply reply) {
  const std::string op = text_at(message, "op");
  auto operation = window_operations().find(op);
  if (operation == window_operations().end()) {
    return reply.reject("unknown window operation: " + op);
  }
  reply.send(operation->second(window, message));
}

void clipboard_operation(platform::Clipboard& clipboard, const Json& message, Reply reply) {
  const std::string op = text_at(message, "op");
  if (op == "write") return reply.send(to_null(clipboard.write_text(text_at(message, "text"))));
  if (op != "read") return reply.reject("unknown clipboard operation: " + op);
  auto pending = std::make_shared<Reply>(std::move(reply));
  clipboard.request_text([pending](std::optional<std::string> text) {
    pending->resolve(text.value_or(std::string()));
  });
}

void open_link(platform::LinkOpener& links, const std::string& url, Reply reply) {
  if (!may_open_externally(url)) return reply.reject("only web, mail and phone links open");
  reply.send(to_null(links.open_link(url)));
}

void relay_page_event(platform::EventSink& events, const Json& message, Reply reply) {
  const std::string event = text_at(message, "event");
  if (!is_valid_event_name(event)) return reply.reject("invalid event name: " + event);
  auto payload = message.find("payload");
  events.emit(event, payload == message.end() ? Json() : *payload);
  reply.resolve(nullptr);
}

void invoke(const Dispatcher& commands, const Json& message, Reply reply) {
  auto command = message.find("command");
  if (command == message.end() || !command->is_string()) {
    return reply.reject("a command needs a name");
  }
  auto args = message.find("args");
  commands.dispatch(command->get<std::string>(), args == message.end() ? Json::object() : *args,
                    std::move(reply));
}

}  // namespace

std::vector<std::string> window_operation_names() {
  std::vector<std::string> names;
  for (const auto& [name, operation] : window_operations()) names.push_back(name);
  return names;
}

bool may_open_externally(std::string_view url) {
  for (std::string_view prefix : {"http://", "https://", "mailto:", "tel:"}) {
    if (url.substr(0, prefix.size()) == prefix) return true;
  }
  return false;
}

void PageRouter::route(platform::Window& from, const Json& message, Reply reply) const {
  if (!message.is_object()) return reply.reject("malformed message");
  const std::string type = text_at(message, "type");
  if (type == "invoke") return invoke(services_.commands, message, std::move(reply));
  if (type == "emit") return relay_page_event(services_.events, message, std::move(reply));
  if (type == "window") return window_operation(from, message, std::move(reply));
  if (type == "clipboard" && services_.clipboard) {
    return clipboard_operation(*services_.clipboard, message, std::move(reply));
  }
  if (type == "open" && services_.links) {
    return open_link(*services_.links, text_at(message, "url"), std::move(reply));
  }
  reply.reject("unknown message: " + type);
}

}  // namespace bv::bridge
