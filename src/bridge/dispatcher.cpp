#include "bridge/dispatcher.hpp"

#include <algorithm>
#include <exception>
#include <memory>

namespace bv::bridge {

namespace {

Result<Json> run_guarded(const CommandWork& work) {
  try {
    return work();
  } catch (const std::exception& e) {
    return error(e.what());
  } catch (...) {
    return error("the command failed unexpectedly");
  }
}

}  // namespace

std::string unknown_command_message(std::string_view command) {
  return "command " + std::string(command) + " not found";
}

runtime::TaskRunner& Dispatcher::lane_of(const CommandEntry& entry) const {
  if (entry.runs_on == RunsOn::own_thread) return *own_threads_;
  if (entry.sequence.empty()) return background_;
  std::lock_guard lock(sequences_mutex_);
  auto& lane = sequences_[entry.sequence];
  if (!lane) lane = std::make_unique<runtime::SerialLane>(background_);
  return *lane;
}

bool Dispatcher::finish_sequences(std::chrono::milliseconds limit) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::lock_guard lock(sequences_mutex_);
  bool all = true;
  for (auto& [name, lane] : sequences_) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    all = lane->wait_idle(std::max(left, std::chrono::milliseconds(0))) && all;
  }
  return all;
}

void Dispatcher::dispatch(std::string_view command, const Json& args, platform::Reply reply) const {
  // No command's name has a NUL; one in the name must not let a shorter
  // name be found wherever the name is read as a C string.
  const CommandEntry* entry =
      command.find('\0') == std::string_view::npos ? table_.find(command) : nullptr;
  if (!entry) {
    reply.reject(unknown_command_message(command));
    return;
  }

  ArgReader reader(command, args);
  CommandWork work;
  try {
    work = entry->parse(reader);
  } catch (const std::exception& e) {
    reply.reject(e.what());
    return;
  }
  if (reader.failure()) {
    reply.reject(*reader.failure());
    return;
  }

  if (entry->runs_on == RunsOn::ui) {
    reply.send(run_guarded(work));
    return;
  }
  // std::function needs a copyable callable; the reply itself is move-only.
  auto shared_reply = std::make_shared<platform::Reply>(std::move(reply));
  try {
    lane_of(*entry).submit(
        [work = std::move(work), shared_reply] { shared_reply->send(run_guarded(work)); });
  } catch (const std::exception& e) {
    // Answers only if the task never ran: a reply is sent once.
    shared_reply->reject("the command could not be started: " + std::string(e.what()));
  }
}

}  // namespace bv::bridge
