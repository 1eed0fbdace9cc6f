// The update commands against a loopback release host: releases signed at
// test time by Debian's minisign with a throwaway key, a clock the test
// moves, and a stand-in installer that notes how it was started.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "appinfo/core_events.hpp"
#include "platform/fake/fake.events.hpp"
#include "support/scoped_env.hpp"
#include "support/stand_in_server.hpp"
#include "support/temp_dir.hpp"
#include "update/installer_start.hpp"
#include "update/update_service.hpp"

namespace bv::update {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ScopedEnv;
using testing::ScriptedReply;
using testing::StandInServer;
using testing::TempDir;

// Reads the whole file in one go, in binary so that no byte is altered. A file that can't be
// opened gives an empty string, not an error, so callers see missing output as empty text.
std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A key pair made once for the whole suite; signing runs minisign.
class SigningKey {
 public:
  // pub_ and key_ already hold their paths here, because member initializers run before the
  // constructor body. -W makes a key without a password, and stdin comes from /dev/null, so
  // minisign can't stop the tests at a prompt.
  SigningKey() {
    const std::string cmd = "minisign -G -W -p '" + pub_.string() + "' -s '" + key_.string() +
                            "' </dev/null >/dev/null";
    // A failure is kept as a flag, not thrown, so that SetUp can report it as a readable test
    // failure.
    made_ = std::system(cmd.c_str()) == 0;
  }
  bool made() const { return made_; }
  // minisign writes a comment line and then the key, so the text after the first newline is the
  // key line. If there is no newline, find gives npos, npos + 1 wraps to 0 and the whole text
  // comes back.
  std::string public_key_line() const {
    const std::string pub = read_file(pub_);
    return pub.substr(pub.find('\n') + 1);
  }
  // Gives the full text of the .minisig file that minisign writes beside the signed one, which is
  // the form the manifest carries. Each call writes over the same file, so calls must not run at
  // the same time.
  std::string sign(const std::string& bytes) const {
    const fs::path file = dir_.path() / "installer";
    // The unnamed stream is closed at the end of this statement, so the bytes are on disk before
    // minisign reads them.
    std::ofstream(file, std::ios::binary) << bytes;
    const std::string cmd = "minisign -S -s '" + key_.string() + "' -m '" + file.string() +
                            "' -t 'test release' </dev/null >/dev/null";
    if (std::system(cmd.c_str()) != 0) return {};
    return read_file(file.string() + ".minisig");
  }

 private:
  TempDir dir_;
  fs::path pub_ = dir_.path() / "k.pub";
  fs::path key_ = dir_.path() / "k.key";
  bool made_ = false;
};

// Made on first use: the fixture's pubkey_ member needs the key before SetUp runs, and later tests
// share the same pair, so minisign -G runs once per process.
const SigningKey& signing_key() {
  static const SigningKey key;
  return key;
}

// 100,032 bytes: a 31-byte script head, 100,000 '#' and a newline. Offsets from 31 up to the last
// '#' lie in the padding, which the tampering test relies on.
const std::string installer_bytes =
    "#!/bin/sh\n# stand-in installer\n" + std::string(100000, '#') + "\n";

// The service's own config names an unreachable host and no key, so the environment variables set
// here have to supply both. googletest builds a new fixture for each test, which gives every test
// an empty cache and no recorded events.
class UpdateCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes googletest skip the test body, so a machine without minisign
    // reports this line instead of a string of signature errors.
    ASSERT_TRUE(signing_key().made()) << "minisign could not make a key";
    fs::create_directories(tmp_);
    serve_release("0.2.0", "Faster dictation.", installer_bytes);
  }

  // The manifest and the installer it names, signed unless `signature` says.
  void serve_release(const std::string& version, std::optional<std::string> notes,
                     const std::string& installer,
                     std::optional<std::string> signature = std::nullopt,
                     ScriptedReply installer_reply = {}) {
    // value_or evaluates its argument even when a signature is given, so minisign runs on every
    // call. With no signature passed, the one served matches exactly the installer bytes served
    // below.
    Json manifest = {{"version", version},
                     {"pub_date", "2026-12-01T10:00:00Z"},
                     {"platforms",
                      {{"linux-x86_64",
                        {{"url", server_.root("/dl/borvanta-voice.run")},
                         {"signature", signature.value_or(signing_key().sign(installer))}}}}}};
    // Without notes the key is left out of the manifest altogether; the update info then shows a
    // null body.
    if (notes) manifest["notes"] = *notes;
    server_.on("GET", "/voice/latest.json", ScriptedReply{200, manifest.dump()});
    // The caller's reply sets such things as status and chunking; its body and content type are
    // overwritten here. Tests call this function again to put another release in place of the one
    // from SetUp.
    installer_reply.body = installer;
    installer_reply.content_type = "application/octet-stream";
    server_.on("GET", "/dl/borvanta-voice.run", installer_reply);
  }

  std::size_t requests_for(const std::string& path) const {
    std::size_t n = 0;
    for (const auto& r : server_.received()) n += r.target == path ? 1 : 0;
    return n;
  }

  std::vector<std::string> event_names() const {
    std::vector<std::string> names;
    for (const auto& [name, payload] : events_.events()) names.push_back(name);
    return names;
  }

  // The order of these members matters: the paths and variables below are built from server_ and
  // temp_, and service_ at the end uses everything above it. Destruction runs the other way, so
  // the service goes first.
  StandInServer server_;
  TempDir temp_;
  fs::path tmp_ = temp_.path() / "tmp";
  // Takes the place of the config's endpoint. That one is under .invalid, a name reserved never to
  // resolve, so a lookup that missed this variable would fail instead of reaching a real host.
  ScopedEnv endpoint_{"BORVANTA_VOICE_UPDATE_ENDPOINT", server_.root("/voice/latest.json")};
  ScopedEnv pubkey_{"BORVANTA_VOICE_UPDATE_PUBKEY", signing_key().public_key_line()};
  ScopedEnv tmpdir_{"TMPDIR", tmp_.string()};

  platform::fake::RecordingEventSink events_;
  MonotonicClock::time_point now_{1000000s};
  bool recording_ = false;
  std::vector<std::string> started_;
  int program_ends_ = 0;
  // The hooks hold `this` and read the members at call time, so a test can change recording_ or
  // now_ after the service was built. A service made from them must not outlive the fixture.
  UpdateHooks hooks() {
    return {.events = events_,
            .recording = [this] { return recording_; },
            .start_installer = [this](std::string_view bytes) -> Status {
              // The view is copied into a string, since the test looks at the bytes after the
              // install has returned.
              started_.emplace_back(bytes);
              return {};
            },
            .end_program = [this] { ++program_ends_; },
            .clock = [this] { return now_; }};
  }
  const UpdaterConfig config_{{"https://releases.invalid/voice/latest.json"}, ""};
  UpdateService service_{config_, "0.1.0", hooks()};
};

TEST_F(UpdateCommands, ANewerReleaseIsCheckedOnceIn1200Seconds) {
  auto first = service_.check_for_update();
  ASSERT_TRUE(first) << first.message();
  ASSERT_TRUE(*first);
  EXPECT_EQ(
      update_info_json(**first),
      Json({{"version", "0.2.0"}, {"current_version", "0.1.0"}, {"body", "Faster dictation."}}));

  // A newer release meanwhile is not seen until the cache runs out.
  serve_release("0.3.0", std::nullopt, installer_bytes);
  now_ += 600s;
  auto cached = service_.check_for_update();
  ASSERT_TRUE(cached && *cached);
  EXPECT_EQ((*cached)->version, "0.2.0");
  // 600 + 599 = 1199 seconds after the first check, one short of the limit, so 0.2.0 still comes
  // from the cache.
  now_ += 599s;
  EXPECT_EQ((*service_.check_for_update())->version, "0.2.0");
  EXPECT_EQ(requests_for("/voice/latest.json"), 1u);

  // Exactly 1200 seconds after the first check the entry has run out. The cached answers at 600
  // and 1199 did not renew it, or 0.2.0 would still be returned here.
  now_ += 1s;
  auto fresh = service_.check_for_update();
  ASSERT_TRUE(fresh && *fresh);
  EXPECT_EQ(update_info_json(**fresh),
            Json({{"version", "0.3.0"}, {"current_version", "0.1.0"}, {"body", nullptr}}));
  EXPECT_EQ(requests_for("/voice/latest.json"), 2u);
}

TEST_F(UpdateCommands, AFailedCheckLeavesTheCacheEmpty) {
  server_.on("GET", "/voice/latest.json", ScriptedReply{500, "down"});
  auto failed = service_.check_for_update();
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.message(), "Could not fetch a valid release JSON from the remote");

  // The clock has not moved since the failure, so a remembered error or empty answer would show up
  // here as a missing second request.
  serve_release("0.2.0", std::nullopt, installer_bytes);
  auto next = service_.check_for_update();
  ASSERT_TRUE(next && *next) << (next ? "" : next.message());
  EXPECT_EQ(requests_for("/voice/latest.json"), 2u);
}

TEST_F(UpdateCommands, TheSameVersionIsNoUpdateForBothCommands) {
  serve_release("0.1.0", "notes", installer_bytes);
  auto checked = service_.check_for_update();
  // The result has two layers: this asks whether the check worked, the next line whether it found
  // an update. Being up to date is a success that holds nothing.
  ASSERT_TRUE(checked);
  EXPECT_FALSE(*checked);
  auto installed = service_.install_update();
  ASSERT_TRUE(installed) << installed.message();
  EXPECT_EQ(*installed, InstallOutcome::no_update);
  EXPECT_EQ(requests_for("/dl/borvanta-voice.run"), 0u);
  EXPECT_TRUE(events_.events().empty());
}

TEST_F(UpdateCommands, ProgressEndsAtTheWholeSizeAndSaysWhenNoLengthWasSent) {
  for (bool chunked : {false, true}) {
    SCOPED_TRACE(chunked ? "chunked" : "with length");
    // events_ keeps the events of both passes, so the count before this one marks where its own
    // events begin.
    const auto earlier = events_.events().size();
    started_.clear();
    serve_release("0.2.0", std::nullopt, installer_bytes, std::nullopt,
                  ScriptedReply{.chunked = chunked});
    // A started installer ends the program: each run is a program of its own.
    UpdateService service(config_, "0.1.0", hooks());
    auto installed = service.install_update();
    ASSERT_TRUE(installed) << installed.message();
    // Must be fatal, as started_[0] below is read without a further check.
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_EQ(started_[0], installer_bytes);

    auto events = events_.events();
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(earlier));
    // At least one progress event and the closing install event; the loop below leaves out the
    // last one.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.back(),
              std::make_pair(std::string(events::update_installing), Json(nullptr)));
    std::uint64_t last = 0;
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
      EXPECT_EQ(events[i].first, events::update_progress);
      const auto downloaded = events[i].second["downloaded"].get<std::uint64_t>();
      // Starting from 0 and strictly rising, so an event that reports 0 bytes or repeats a figure
      // fails the test.
      EXPECT_GT(downloaded, last);
      last = downloaded;
      // A chunked reply has no Content-Length, so the total is unknown and must be null; otherwise
      // it is 100,032 from the first event on.
      EXPECT_EQ(events[i].second["total"], chunked ? Json(nullptr) : Json(installer_bytes.size()));
    }
    EXPECT_EQ(last, installer_bytes.size());
  }
  // One end per pass: both services share the fixture's counter.
  EXPECT_EQ(program_ends_, 2);
}

TEST_F(UpdateCommands, ATamperedInstallerIsRefusedAfterItArrived) {
  const std::string signature = signing_key().sign(installer_bytes);
  std::string tampered = installer_bytes;
  // Offset 40 is in the '#' padding, so one byte differs while length and script head stay the
  // same. Nothing but the signature can tell the two apart.
  tampered[40] = 'X';
  serve_release("0.2.0", std::nullopt, tampered, signature);
  auto installed = service_.install_update();
  ASSERT_FALSE(installed);
  EXPECT_EQ(installed.message(), "The signature verification failed");
  // The installing event goes out once the download is complete and before the signature is
  // accepted, so listeners see it even for a release that is then refused.
  EXPECT_EQ(event_names().back(), events::update_installing);
  EXPECT_TRUE(started_.empty());
  EXPECT_EQ(program_ends_, 0);
  // A refused installer must leave nothing behind in TMPDIR.
  EXPECT_TRUE(fs::is_empty(tmp_));
}

TEST_F(UpdateCommands, InstallFailuresTellWhy) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string message;
  };
  // The lambdas run in the loop below, not when the table is built. They all act on the same
  // service_, so a failed install must also leave it ready for the next one.
  const Case cases[] = {
      {"installer missing",
       [&] {
         serve_release("0.2.0", std::nullopt, installer_bytes, std::nullopt,
                       ScriptedReply{.status = 404});
       },
       "Download request failed with status: 404 Not Found"},
      {"recording", [&] { recording_ = true; }, "finish the dictation first"},
      {"no entry for this platform",
       [&] {
         // The manifest is valid JSON with a newer version but lists just a Windows build, so the
         // failure comes from the platform lookup and not from parsing.
         server_.on(
             "GET", "/voice/latest.json",
             ScriptedReply{
                 200,
                 R"({"version": "0.2.0", "platforms": {"windows-x86_64": {"url": "u", "signature": "s"}}})"});
       },
       "the platform `linux-x86_64` was not found in the response `platforms` object"},
      {"installer elsewhere over http",
       [&] {
         Json manifest = {
             {"version", "0.2.0"},
             {"platforms",
              {{"linux-x86_64", {{"url", "http://example.com/x.run"}, {"signature", "s"}}}}}};
         server_.on("GET", "/voice/latest.json", ScriptedReply{200, manifest.dump()});
       },
       "the update's download address must use https"},
  };
  for (const auto& c : cases) {
    // Puts back a good release and clears the recording flag, so that each case fails for its own
    // reason and not for what the one before it arranged.
    serve_release("0.2.0", std::nullopt, installer_bytes);
    recording_ = false;
    c.arrange();
    auto installed = service_.install_update();
    ASSERT_FALSE(installed) << c.name;
    EXPECT_EQ(installed.message(), c.message) << c.name;
  }
  EXPECT_TRUE(started_.empty());
  EXPECT_EQ(program_ends_, 0);
}

TEST_F(UpdateCommands, ASecondInstallWaitsForNoneAndFails) {
  std::promise<void> release_download;
  // Shared, because the handler takes a copy of the future and waits on it through a const object,
  // which a plain future doesn't allow.
  auto download_may_finish = release_download.get_future().share();
  server_.on("GET", "/dl/borvanta-voice.run",
             [download_may_finish](const testing::ReceivedRequest&) {
               download_may_finish.wait();
               return ScriptedReply{200, installer_bytes, "application/octet-stream"};
             });
  auto first = std::async(std::launch::async, [this] { return service_.install_update(); });
  while (requests_for("/dl/borvanta-voice.run") == 0) std::this_thread::sleep_for(5ms);
  // The installer has been requested and its reply is held back, so the first install is certainly
  // under way when the second starts.
  auto second = service_.install_update();
  // Has to come before the fatal assertion: leaving the test early would destroy `first`, whose
  // destructor waits for an install that is itself waiting for this promise.
  release_download.set_value();
  ASSERT_FALSE(second);
  EXPECT_EQ(second.message(), "an update is already being installed");
  auto first_outcome = first.get();
  ASSERT_TRUE(first_outcome) << first_outcome.message();
}

TEST(UpdaterSettings, ABuildWithoutKeyOrSecureEndpointSaysSo) {
  // Leaves the endpoint variable unset, so that the endpoints in each config are the ones judged.
  ScopedEnv no_endpoint("BORVANTA_VOICE_UPDATE_ENDPOINT", std::nullopt);
  struct Case {
    UpdaterConfig config;
    std::string message;
  };
  // Each case breaks one thing: the key is missing, the endpoint list is empty, or the endpoint
  // uses plain http.
  const Case cases[] = {
      {{{"https://releases.invalid/voice/latest.json"}, ""},
       "updates are not configured in this build"},
      {{{}, "key"}, "Updater does not have any endpoints set."},
      {{{"http://releases.invalid/voice/latest.json"}, "key"},
       "The configured updater endpoint must use a secure protocol like `https`."},
  };
  platform::fake::RecordingEventSink events;
  for (const auto& c : cases) {
    UpdateService service(c.config, "0.1.0",
                          {.events = events,
                           .recording = [] { return false; },
                           .start_installer = [](std::string_view) -> Status { return {}; },
                           .end_program = [] {}});
    auto checked = service.check_for_update();
    ASSERT_FALSE(checked);
    EXPECT_EQ(checked.message(), c.message);
    // Both commands must give the same message, so the settings are judged before either does its
    // own work.
    auto installed = service.install_update();
    ASSERT_FALSE(installed);
    EXPECT_EQ(installed.message(), c.message);
  }
}

// The real install step: a private folder, an executable file, a detached
// start with --relaunch and this process's id.
TEST(InstallerStart, StartsTheInstallerDetachedFromAPrivateFolder) {
  TempDir temp;
  const fs::path tmp = temp.path() / "tmp";
  fs::create_directories(tmp);
  ScopedEnv tmpdir("TMPDIR", tmp.string());
  const fs::path marker = temp.path() / "marker";
  // Notes its arguments on line one and the mode of the folder it runs from on line two. It writes
  // to marker.part and renames that, so the marker can't be seen half written.
  const std::string stand_in =
      "#!/bin/sh\n"
      "{ echo \"$@\"; stat -c %a \"$(dirname \"$0\")\"; } >'" +
      marker.string() + ".part'\nmv '" + marker.string() + ".part' '" + marker.string() + "'\n";
  ASSERT_TRUE(start_installer(stand_in));
  // start_installer doesn't wait for the script, so the marker is polled for up to 500 x 10 ms = 5
  // seconds.
  for (int i = 0; i < 500 && !fs::exists(marker); ++i) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(fs::exists(marker));
  std::istringstream noted(read_file(marker));
  std::string args;
  std::string mode;
  std::getline(noted, args);
  std::getline(noted, mode);
  // rfind with position 0 matches at the very start or not at all, so this is a prefix test; the
  // process id after it is not compared.
  EXPECT_EQ(args.rfind("--relaunch --wait-pid ", 0), 0u) << args;
  // 700 means that the owner alone may enter, list or change the folder.
  EXPECT_EQ(mode, "700");
}

}  // namespace
}  // namespace bv::update
