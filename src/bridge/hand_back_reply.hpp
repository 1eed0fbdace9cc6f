// A page's reply as the transport holds it: the backend's native request,
// which may be used and released on the UI thread only. A command answered on another thread
// hands its answer back: the posted task takes the native reply along,
// answers and releases it there, so a worker that lets go of the sink last
// never releases a native object itself.
#pragma once

#include <memory>
#include <utility>

#include "platform/reply.hpp"
#include "platform/ui_thread.hpp"

namespace bv::bridge {

// Answers one page message; called once, on the UI thread, and released
// there.
class NativeReply {
 public:
  virtual ~NativeReply() = default;
  virtual void answer(const Result<Json>& answer) = 0;
};

class HandBackReplySink final : public platform::ReplySink {
 public:
  HandBackReplySink(platform::UiThread& ui, std::unique_ptr<NativeReply> native)
      : ui_(ui), native_(std::move(native)) {}
  HandBackReplySink(const HandBackReplySink&) = delete;
  HandBackReplySink& operator=(const HandBackReplySink&) = delete;
  ~HandBackReplySink() override {
    if (native_) hand_back(error("the command ended without a reply"));
  }

  void deliver(Result<Json> answer) override {
    if (native_) hand_back(std::move(answer));
  }

 private:
  void hand_back(Result<Json> answer) {
    if (ui_.on_ui_thread()) {
      std::unique_ptr<NativeReply> native = std::move(native_);
      native->answer(answer);
      return;
    }
    // The slot may outlive the task (a copy of it destroyed elsewhere); the
    // native reply itself is moved out and dropped inside the task.
    auto slot = std::make_shared<std::unique_ptr<NativeReply>>(std::move(native_));
    ui_.post_to_ui([slot, answer = std::move(answer)] {
      std::unique_ptr<NativeReply> native = std::move(*slot);
      if (native) native->answer(answer);
    });
  }

  platform::UiThread& ui_;
  std::unique_ptr<NativeReply> native_;
};

}  // namespace bv::bridge
