/*
 * Drives the audio commands from JSON arguments to JSON answer, with a scripted device in place of
 * the sound system. A command passes through the dispatcher to the recorder, while the test holds
 * the same fake input and uses it to feed samples, inject failures or hold back a step. Recordings
 * land in a temporary data folder, where their number and size are checked. The last two tests use
 * a recorder directly, without the command layer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>

#include "audio/recorder.hpp"
#include "bridge/dispatcher.hpp"
#include "commands/command_families.hpp"
#include "platform/fake/fake.audio_input.hpp"
#include "platform/fake/fake.events.hpp"
#include "support/captured_reply.hpp"
#include "support/temp_dir.hpp"

namespace bv::commands {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::SampleFormat;
using platform::fake::FakeAudioInput;

// The audio commands through the real table, dispatcher and recorder
// worker, on a fake audio system. What a real server cannot be made to do
// is tested here; the rest runs against PulseAudio (recorder_pulse_test).
class AudioCommands : public ::testing::Test {
 protected:
  // The data folder is redirected before any command can run, so that no recording reaches the
  // user's own folder. The old value is kept for the destructor.
  AudioCommands() : dispatcher_(table_, pool_) {
    if (const char* old = std::getenv("XDG_DATA_HOME")) saved_data_home_ = old;
    setenv("XDG_DATA_HOME", data_.path().c_str(), 1);
    // The second device has no readable name: it is listed as "(unknown)" but chosen by the id "".
    input_->devices = {{"Built-in Microphone"}, {std::nullopt}, {"Headset"}};
    input_->default_device = 0;
    EXPECT_TRUE(recorder_.start_worker().ok());
    register_audio_commands(table_, recorder_);
  }
  // A variable that was unset before is removed again, because an empty value is not the same as
  // none.
  ~AudioCommands() override {
    if (saved_data_home_) {
      setenv("XDG_DATA_HOME", saved_data_home_->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
  }

  Result<Json> call(const char* command, const char* args = "{}") {
    testing::CapturedReply captured;
    dispatcher_.dispatch(command, Json::parse(args), captured.reply());
    EXPECT_TRUE(captured.ready(5s));
    return captured.get();
  }

  // The folder may not exist until something is recorded, and iterating over a missing folder
  // would throw, so that case counts as 0.
  std::size_t recordings() const {
    auto folder = data_.path() / "dev.quorbentide.voice" / "recordings";
    if (!fs::exists(folder)) return 0;
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
  }

  std::optional<std::string> saved_data_home_;
  testing::TempDir data_;
  // Shared with the recorder, so a test can change the devices or feed samples while a stream is
  // open.
  std::shared_ptr<FakeAudioInput> input_ = std::make_shared<FakeAudioInput>();
  platform::fake::RecordingEventSink events_;
  audio::Recorder recorder_{input_, events_};
  bridge::CommandTable table_;
  runtime::ThreadPool pool_{2};
  bridge::Dispatcher dispatcher_;
};

TEST_F(AudioCommands, ListsCaptureDevicesMarkingEveryOneNamedAsTheDefault) {
  // The default is matched by name, not by position, so a second device with the default's name is
  // marked as well.
  input_->devices.push_back({"Built-in Microphone"});
  auto r = call("list_audio_devices");
  ASSERT_TRUE(r.ok()) << r.message();
  EXPECT_EQ(*r, Json::parse(R"json([
    {"id": "Built-in Microphone", "name": "Built-in Microphone", "isDefault": true},
    {"id": "(unknown)", "name": "(unknown)", "isDefault": false},
    {"id": "Headset", "name": "Headset", "isDefault": false},
    {"id": "Built-in Microphone", "name": "Built-in Microphone", "isDefault": true}])json"));

  input_->default_device.reset();
  r = call("list_audio_devices");
  ASSERT_TRUE(r.ok());
  for (const auto& d : *r) EXPECT_FALSE(d["isDefault"].get<bool>());

  input_->enumeration_failure = "the audio server went away";
  EXPECT_EQ(call("list_audio_devices").message(), "the audio server went away");
}

// The audio server answers the listing; one that hangs must not hold the
// thread that dispatches the pages' commands.
TEST_F(AudioCommands, ListingDevicesNeverHoldsTheDispatchingThread) {
  // The shared future can be copied into the callback. If an assertion ends the test early, the
  // destroyed promise also makes it ready, so the waiting thread is released.
  std::promise<void> listing_may_end;
  auto listing_ends = listing_may_end.get_future().share();
  input_->while_listing = [listing_ends] { listing_ends.wait(); };

  testing::CapturedReply listed;
  // Dispatched directly because call() would wait for the answer. Were the listing done on this
  // thread, dispatch would never return, as the promise is only fulfilled further down.
  dispatcher_.dispatch("list_audio_devices", Json::object(), listed.reply());
  EXPECT_FALSE(listed.ready(50ms));
  listing_may_end.set_value();
  ASSERT_TRUE(listed.ready(5s));
  EXPECT_EQ(listed.get()->size(), 3u);
}

TEST_F(AudioCommands, DeviceChoiceFailuresLeaveNothingRunning) {
  input_->default_device.reset();
  EXPECT_EQ(call("start_recording", R"({"deviceId": null})").message(), "no default input device");
  EXPECT_EQ(call("start_mic_test", R"({"deviceId": "Webcam"})").message(),
            "input device not found: Webcam");
  // A device whose name cannot be read answers to "".
  EXPECT_TRUE(call("start_mic_test", R"({"deviceId": ""})").ok());
  // Only the mic test opened a stream; the two refused requests before it never got that far.
  EXPECT_EQ(input_->started(), (std::vector<std::string>{""}));

  input_->devices[2].config = {2, 48000, std::nullopt, "RTAUDIO_SINT24"};
  EXPECT_EQ(call("start_recording", R"({"deviceId": "Headset"})").message(),
            "unsupported sample format: RTAUDIO_SINT24");
  // The mic test from above was still running, so the refused recording has ended it as well.
  EXPECT_FALSE(input_->streaming());
  // The sample format is refused before a file is created, unlike a stream that fails to start,
  // which leaves one behind.
  EXPECT_EQ(recordings(), 0u);
  EXPECT_EQ(call("stop_recording").message(), "not recording");
}

TEST_F(AudioCommands, AStreamThatCannotStartLeavesAnEmptyCompleteFile) {
  input_->start_failure = "device busy";
  EXPECT_EQ(call("start_recording", R"({"deviceId": null})").message(), "device busy");
  ASSERT_EQ(recordings(), 1u);
  auto folder = data_.path() / "dev.quorbentide.voice" / "recordings";
  // 44 bytes are the WAV header alone, with no samples after it.
  EXPECT_EQ(fs::file_size(fs::directory_iterator(folder)->path()), 44u);
}

TEST_F(AudioCommands, StreamErrorsGoToStandardErrorAndCaptureGoesOn) {
  ASSERT_TRUE(call("start_mic_test", R"({"deviceId": null})").ok());
  ::testing::internal::CaptureStderr();
  input_->report_error("input overflow");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "audio stream error: input overflow\n");
  // feed() returning true shows that the stream is still open after the error.
  EXPECT_TRUE(input_->feed(std::vector<float>{0.5f, 0.5f}));
  EXPECT_TRUE(call("stop_mic_test").ok());
}

TEST_F(AudioCommands, LevelsStayAfterStopAndClearOnTheNextStart) {
  ASSERT_TRUE(call("start_mic_test", R"({"deviceId": "Headset"})").ok());
  // Samples of 0.5 and -0.5 together give the one level 0.5, so the sign does not cancel out.
  ASSERT_TRUE(input_->feed(std::vector<float>{0.5f, 0.5f, -0.5f, -0.5f}));
  ASSERT_TRUE(call("stop_mic_test").ok());
  EXPECT_EQ(*call("get_recording_levels"), Json::parse("[0.5]"));
  ASSERT_TRUE(call("start_recording", R"({"deviceId": "Headset"})").ok());
  EXPECT_EQ(*call("get_recording_levels"), Json::array());
  ASSERT_TRUE(call("stop_recording").ok());
}

// Closing a stream waits on the audio server; the user waiting for the text
// should not. The recording is complete when the answer comes, and blocks
// arriving until the stream is closed stay out of it.
TEST_F(AudioCommands, StopAnswersBeforeTheStreamIsClosed) {
  std::promise<void> closing_may_end;
  auto closing_ends = closing_may_end.get_future().share();
  input_->while_stream_closes = [closing_ends] { closing_ends.wait(); };

  ASSERT_TRUE(call("start_recording", R"({"deviceId": null})").ok());
  // Each pair of input samples becomes one 16-bit sample in the file, so these four add 4 bytes to
  // the header: 48 in all.
  ASSERT_TRUE(input_->feed(std::vector<float>{0.5f, 0.5f, 0.25f, 0.25f}));
  auto stopped = call("stop_recording");
  ASSERT_TRUE(stopped.ok()) << stopped.message();
  const auto path = stopped->get<std::string>();
  EXPECT_TRUE(input_->feed(std::vector<float>{0.5f, 0.5f}));  // still open
  // Still 48 bytes: the block just fed was accepted by the stream but not written.
  EXPECT_EQ(fs::file_size(path), 44u + 2 * 2);

  closing_may_end.set_value();
  // Once closing may go on, a new start has to succeed and leave the finished file unchanged.
  ASSERT_TRUE(call("start_mic_test", R"({"deviceId": null})").ok());
  EXPECT_EQ(fs::file_size(path), 44u + 2 * 2);
  ASSERT_TRUE(call("stop_mic_test").ok());
}

TEST_F(AudioCommands, RequestsFailOnceTheWorkerHasEnded) {
  ASSERT_TRUE(call("start_recording", R"({"deviceId": null})").ok());
  // Shutting down in the middle of a recording also closes its stream; later requests get an error
  // instead of waiting for an answer.
  recorder_.shutdown();
  EXPECT_FALSE(input_->streaming());
  EXPECT_EQ(call("stop_recording").message(), "sending on a closed channel");
}

TEST(Recorder, RequestsBeforeTheWorkerStartsFail) {
  platform::fake::RecordingEventSink events;
  audio::Recorder recorder(std::make_shared<FakeAudioInput>(), events);
  // The message is the same as after shutdown: without a running worker nobody receives the
  // request.
  EXPECT_EQ(recorder.stop().message(), "sending on a closed channel");
}

TEST(Recorder, WithoutAnAudioSystemThereIsNoDevice) {
  platform::fake::RecordingEventSink events;
  // A null input is allowed. The worker still starts, and the lack of a device shows only when a
  // stream is requested.
  audio::Recorder recorder(nullptr, events);
  ASSERT_TRUE(recorder.start_worker().ok());
  EXPECT_EQ(recorder.start(std::nullopt, std::nullopt, "mic-test:level").message(),
            "no default input device");
}

}  // namespace
}  // namespace bv::commands
