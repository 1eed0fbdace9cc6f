// The Windows backend's services that need no desktop, against wine's own
// Credential Manager, known folders, files and processes.
#include <gtest/gtest.h>
#include <windows.h>
// After <windows.h>, which it needs.
#include <wincred.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "appinfo/paths.hpp"
#include "platform/environment.hpp"
#include "platform/fake/fake.events.hpp"
#include "platform/file_system.hpp"
#include "platform/login_start.hpp"
#include "platform/process.hpp"
#include "platform/windows/win32.command_line.hpp"
#include "secrets/secrets.hpp"
#include "text/path_text.hpp"
#include "whisper/discovery.hpp"
#include "whisper/install.hpp"
#include "whisper/locate.hpp"
#include "whisper/release.hpp"
#include "whisper/transcribe_local.hpp"
#include "windows/windows_support.hpp"

namespace bv {
namespace {

namespace fs = std::filesystem;
using testing::ScopedWindowsEnv;
using testing::WindowsTempDir;

// Runs the Windows services against real system state: credentials, the Run key, files, child
// processes and the lookup of whisper-cli. Where a round trip through the program's own code could
// hide a wrong format, a helper goes to Windows directly: stored and run_value read what was kept,
// and store_raw_blob plants bytes for the program to read. Credential keys and the login entry's
// id carry the process id, so that runs side by side don't share entries, and the tests remove
// those entries as their last steps. Environment changes and temporary folders are held by scoped
// objects, whose place in a test or loop decides how long they apply.
std::string unique_key(const char* name) {
  return std::string("provider:") + name + "-" + std::to_string(GetCurrentProcessId());
}

// The credential exactly as the Credential Manager keeps it.
struct Stored {
  DWORD type = 0, persist = 0;
  std::wstring user;
  std::vector<unsigned char> blob;
};
// Any failure of CredReadW gives nullopt, not just a missing credential; the tests take it as
// absent.
std::optional<Stored> stored(const std::string& key) {
  // Widening char by char is right for ASCII only, which the keys here are. The suffix added below
  // must match the name the store writes under, or nothing is found.
  const std::wstring target(key.begin(), key.end());
  CREDENTIALW* c = nullptr;
  if (!CredReadW((target + L".borvanta-voice").c_str(), CRED_TYPE_GENERIC, 0, &c)) {
    return std::nullopt;
  }
  // Copies everything out before CredFree, since the strings and the blob lie in the buffer it
  // releases. The user name may be null, as it is for what store_raw_blob writes, and a blob of
  // size 0 becomes an empty vector.
  Stored s{c->Type,
           c->Persist,
           c->UserName ? c->UserName : L"",
           {c->CredentialBlob, c->CredentialBlob + c->CredentialBlobSize}};
  CredFree(c);
  return s;
}

// Writes bytes the store's own save would not produce. A second call with the same key replaces
// the first blob. The ASSERT leaves only this helper when it fails, so the calling test runs on.
void store_raw_blob(const std::string& key, const std::vector<unsigned char>& blob) {
  std::wstring target(key.begin(), key.end());
  // The name is built in a local, non-const string because TargetName takes a mutable pointer,
  // which must stay valid until CredWriteW returns.
  target += L".borvanta-voice";
  CREDENTIALW c{};
  c.Type = CRED_TYPE_GENERIC;
  c.TargetName = target.data();
  c.CredentialBlobSize = static_cast<DWORD>(blob.size());
  // The field is a non-const pointer although CredWriteW only reads the blob.
  c.CredentialBlob = const_cast<unsigned char*>(blob.data());
  c.Persist = CRED_PERSIST_LOCAL_MACHINE;
  ASSERT_TRUE(CredWriteW(&c, 0)) << GetLastError();
}

TEST(CredentialManager, SavesReadsReplacesAndDeletes) {
  auto store = platform::create_credential_store();
  const std::string key = unique_key("round-trip");
  // Saved twice without a delete between, so the second save has to replace the first value.
  ASSERT_TRUE(secrets::save(*store, key, "first").ok());
  ASSERT_TRUE(secrets::save(*store, key, "sk-\xC3\xA9\xF0\x9F\x8E\xA4").ok());  // é and a non-BMP
  auto read = secrets::get(*store, key);
  ASSERT_TRUE(read.ok()) << read.message();
  EXPECT_EQ(read->value_or("<none>"), "sk-\xC3\xA9\xF0\x9F\x8E\xA4");

  // Looks past the store at the raw credential. The last character, U+1F3A4, less 0x10000 is
  // 0xF3A4; its upper ten bits give 0xD83C and its lower ten 0xDFA4, each stored low byte first.
  auto raw = stored(key);
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->type, DWORD(CRED_TYPE_GENERIC));
  EXPECT_EQ(raw->persist, DWORD(CRED_PERSIST_ENTERPRISE));
  EXPECT_EQ(raw->user, std::wstring(key.begin(), key.end()));
  // UTF-16 little-endian, no terminating zero: s k - é and a surrogate pair.
  EXPECT_EQ(raw->blob,
            (std::vector<unsigned char>{'s', 0, 'k', 0, '-', 0, 0xE9, 0, 0x3C, 0xD8, 0xA4, 0xDF}));

  // An empty secret is still a credential, with a blob of no bytes, and reads back as "" rather
  // than as absent.
  ASSERT_TRUE(secrets::save(*store, key, "").ok());
  read = secrets::get(*store, key);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read->value_or("<none>"), "");
  EXPECT_TRUE(stored(key)->blob.empty());

  ASSERT_TRUE(secrets::remove(*store, key).ok());
  // A missing key is a successful read with no value, not an error.
  read = secrets::get(*store, key);
  ASSERT_TRUE(read.ok());
  EXPECT_FALSE(read->has_value());
  EXPECT_TRUE(secrets::remove(*store, key).ok()) << "deleting a missing key succeeds";
}

TEST(CredentialManager, RefusesWhatItCannotStoreOrDecode) {
  auto store = platform::create_credential_store();
  const std::string key = unique_key("limits");
  // 1281 ASCII characters take 2562 bytes in UTF-16, two more than the 2560 the message names;
  // 1280 would fill it exactly.
  auto too_long = secrets::save(*store, key, std::string(1281, 'x'));
  EXPECT_EQ(too_long.message(), "Attribute 'password' is longer than platform limit of 2560 chars");
  // A refused save must leave no credential behind.
  EXPECT_FALSE(stored(key));

  struct Case {
    const char* name;
    std::vector<unsigned char> blob;
  };
  // Three bytes can't be split into 16-bit units, and 0x3C 0xD8 is 0xD83C, the first half of a
  // surrogate pair with no second half.
  for (const Case& c : {Case{"odd length", {'a', 0, 'b'}}, Case{"lone surrogate", {0x3C, 0xD8}}}) {
    store_raw_blob(key, c.blob);
    auto read = secrets::get(*store, key);
    EXPECT_EQ(read.message(), "Password cannot be UTF-8 encoded") << c.name;
  }
  // A secret that can't be decoded can still be deleted, which also clears up after the test.
  EXPECT_TRUE(secrets::remove(*store, key).ok());
}

// The Run key's value as Windows reads it at logon.
std::wstring run_value(const std::wstring& name) {
  wchar_t value[2048] = {};
  // RegGetValueW counts in bytes, so this is the size of the whole array, not 2048.
  DWORD size = sizeof value;
  // RRF_RT_REG_SZ accepts a plain string value only, and RegGetValueW makes sure that it ends in a
  // zero, so the buffer can be returned as a string.
  if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                   name.c_str(), RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) {
    // A missing value and any other failure both read as empty, which the test below uses to mean
    // "no entry".
    return L"";
  }
  return value;
}

TEST(LoginStart, TheRunKeyStartsThisProgramHiddenUntilRemoved) {
  // An id of the test's own keeps it away from the entry of an installed program.
  const std::string id = "dev.quorbentide.voice.test-" + std::to_string(GetCurrentProcessId());
  const platform::LoginStartEntry entry{
      .id = id, .name = "Borvanta Voice", .comment = "", .icon = "", .arguments = {"--hidden"}};
  const std::wstring name(id.begin(), id.end());
  // The entry has to name the running executable, which here is the test program itself.
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);

  EXPECT_FALSE(platform::login_start_enabled(entry));
  ASSERT_TRUE(platform::enable_login_start(entry));
  EXPECT_TRUE(platform::login_start_enabled(entry));
  // The path stands in quotes, so that a blank in it can't end the program name early; the
  // arguments follow outside them.
  EXPECT_EQ(run_value(name), L"\"" + std::wstring(self) + L"\" --hidden");
  ASSERT_TRUE(platform::disable_login_start(entry));
  EXPECT_EQ(run_value(name), L"");
  EXPECT_FALSE(platform::login_start_enabled(entry));
  // Disabling an entry that is already gone counts as success.
  EXPECT_TRUE(platform::disable_login_start(entry));
}

TEST(KnownFolders, DataFoldersAreTheUsersOwn) {
  auto local = platform::local_app_data_dir();
  auto roaming = platform::roaming_app_data_dir();
  // Both must hold a value before the lines below dereference them.
  ASSERT_TRUE(local && roaming);
  EXPECT_TRUE(local->is_absolute() && fs::is_directory(*local)) << *local;
  EXPECT_TRUE(roaming->is_absolute() && fs::is_directory(*roaming)) << *roaming;
  EXPECT_NE(*local, *roaming);
  EXPECT_EQ(paths::data_dir(), *local / "borvanta-voice");
  EXPECT_EQ(paths::app_data_dir(), *roaming / "dev.quorbentide.voice");
}

TEST(FileSystem, ReachesNamesOutsideTheCodePage) {
  WindowsTempDir temp;
  // The snowman and U+1D11E, which takes two UTF-16 units, are missing from the usual ANSI code
  // pages, so a path converted through one on its way would no longer name this folder.
  const fs::path dir = temp.path() / L"Z\u00fcrich \u2603 \U0001D11E";
  auto& files = platform::system_file_system();
  ASSERT_TRUE(files.create_directories(dir).ok());
  const fs::path file = dir / L"\u00e9t\u00e9.json";
  constexpr std::uint64_t most = 1024;
  // A file that isn't there is a successful read marked missing, so callers can tell it from a
  // read that failed.
  auto missing = files.read(file, most);
  ASSERT_TRUE(missing.ok());
  EXPECT_EQ(missing->found, platform::FileContents::Found::missing);

  // The steps for replacing a file whole: write under a temporary name, sync, close, rename to the
  // final name, then sync the folder. Closing comes before the rename because Windows may refuse
  // to rename a file that is still open.
  const fs::path partial = dir / L"\u00e9t\u00e9.json.tmp";
  auto created = files.create_new(partial, std::nullopt);
  ASSERT_TRUE(created.ok() && *created) << created.message();
  ASSERT_TRUE((*created)->write("{\"a\": 1}").ok());
  ASSERT_TRUE((*created)->sync().ok());
  ASSERT_TRUE((*created)->close().ok());
  // Tried while the temporary file still exists: a taken name gives success with a null pointer,
  // not an error.
  auto again = files.create_new(partial, std::nullopt);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(*again, nullptr) << "an existing name is taken";
  ASSERT_TRUE(files.rename(partial, file).ok());
  ASSERT_TRUE(files.sync_directory(dir).ok());
  auto read = files.read(file, most);
  ASSERT_TRUE(read.ok() && read->found == platform::FileContents::Found::bytes);
  EXPECT_EQ(read->bytes, "{\"a\": 1}");

  // The flag tells a folder apart from other reasons for a null result.
  bool not_regular = false;
  std::FILE* opened = platform::open_regular_file(file, not_regular);
  ASSERT_NE(opened, nullptr);
  std::fclose(opened);
  EXPECT_EQ(platform::open_regular_file(dir, not_regular), nullptr);
  EXPECT_TRUE(not_regular) << "a folder is not a regular file";

  auto temp_dir = platform::create_private_temp_dir("bv-private-");
  ASSERT_TRUE(temp_dir.ok()) << temp_dir.message();
  EXPECT_TRUE(fs::is_directory(*temp_dir));
  // This folder isn't made under temp, so the test removes it itself; fs::remove deletes a folder
  // only when it is empty.
  fs::remove(*temp_dir);
  EXPECT_TRUE(files.remove(file).ok());
}

TEST(Processes, PipesBothStreamsAndReportsTheExit) {
  WindowsTempDir temp;
  struct Case {
    const char* script;
    std::vector<std::string> args;
    std::vector<std::string> lines;
    int exit_code;
  };
  // The first case covers both streams and a nonzero exit code. In the second, "a b  c" must
  // arrive as one argument with both inner blanks kept; %~1 takes off the quotes around it.
  const Case cases[] = {
      {"echo one\r\necho two>&2\r\nexit /b 3\r\n", {}, {"one", "two"}, 3},
      {"echo %~1\r\n", {"a b  c"}, {"a b  c"}, 0},
  };
  for (const auto& c : cases) {
    const fs::path script = temp.path() / "script.cmd";
    // Binary mode keeps each \r\n as written, where text mode would make it \r\r\n. The unnamed
    // stream closes at the end of the statement, so cmd finds a finished file.
    std::ofstream(script, std::ios::binary) << "@echo off\r\n" << c.script;
    std::vector<std::string> args{"/c", text::utf8_of(script)};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::vector<std::string> lines;
    // Guards lines should the output of the two streams be delivered from different threads.
    std::mutex mutex;
    auto outcome = platform::run_process({"cmd.exe", args}, [&](std::string_view l) {
      std::lock_guard lock(mutex);
      lines.emplace_back(l);
      return true;
    });
    ASSERT_TRUE(outcome.started) << outcome.start_error;
    // Lines from stdout and stderr can arrive in either order, so both sides are compared sorted;
    // a new case must list its lines in sorted order.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, c.lines) << c.script;
    EXPECT_EQ(outcome.exit_code, c.exit_code) << c.script;
  }
  // A program that can't be found is reported through started and start_error, not through an exit
  // code.
  auto missing = platform::run_process({"no-such-program-here.exe", {}}, [](auto) { return true; });
  EXPECT_FALSE(missing.started);
  EXPECT_FALSE(missing.start_error.empty());
}

// What each launch kind hands CreateProcessW. wine's powershell.exe is a
// stub, so the PowerShell wrapper is checked here by its command line only.
TEST(CommandLines, QuoteAsTheRuntimeAndCmdSplitThem) {
  struct Case {
    platform::ProcessLaunch launch;
    std::wstring line;
  };
  const Case cases[] = {
      {{"C:\\bin\\whisper-cli.exe", {"-f", "a b.wav", ""}},
       L"C:\\bin\\whisper-cli.exe -f \"a b.wav\" \"\""},
      {{"tool.exe", {"say \"hi\"", "C:\\dir with space\\", "x\\\"y"}},
       L"tool.exe \"say \\\"hi\\\"\" \"C:\\dir with space\\\\\" \"x\\\\\\\"y\""},
      {{"cmd.exe", {"/c", "C:\\my tools\\whisper-cli.cmd", "-l", "a&b"}},
       L"cmd.exe /d /s /c \"\"C:\\my tools\\whisper-cli.cmd\" \"-l\" \"a&b\"\""},
      {{"powershell.exe",
        {"-NoProfile", "-ExecutionPolicy", "Bypass", "-File", "C:\\my tools\\whisper-cli.ps1"}},
       L"powershell.exe -NoProfile -ExecutionPolicy Bypass -File \"C:\\my "
       L"tools\\whisper-cli.ps1\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::windows_backend::command_line(c.launch), c.line) << c.launch.program;
  }
}

// What cmd would read as something else is refused before anything starts;
// the same characters go to a native program as they are.
TEST(CommandLines, CmdRefusesWhatItWouldExpandOrSplit) {
  const std::string script = "C:\\tools\\whisper-cli.cmd";
  // The quote in the first would end the quoting and let & start a command, %PATH% is expanded
  // even inside quotes, and a line break ends the command line.
  for (const std::string arg : {"a\"&calc&\"b", "%PATH%", "a\r\nb"}) {
    const platform::ProcessLaunch through_cmd{"cmd.exe", {"/c", script, "-l", arg}};
    EXPECT_NE(platform::windows_backend::cmd_refusal(through_cmd), std::nullopt) << arg;
    const auto outcome = platform::run_process(through_cmd, [](std::string_view) { return true; });
    EXPECT_FALSE(outcome.started) << arg;
    // The error must name the script, since cmd.exe alone wouldn't tell the user which tool was
    // refused.
    EXPECT_NE(outcome.start_error.find(script), std::string::npos) << outcome.start_error;
    const platform::ProcessLaunch native{"C:\\bin\\whisper-cli.exe", {"-l", arg}};
    EXPECT_EQ(platform::windows_backend::cmd_refusal(native), std::nullopt) << arg;
  }
  // A blank and & are harmless inside quotes, so the refusal must not reach them.
  const platform::ProcessLaunch plain{"cmd.exe", {"/c", script, "-l", "a&b c"}};
  EXPECT_EQ(platform::windows_backend::cmd_refusal(plain), std::nullopt);
}

// whisper-cli found by PATH and PATHEXT among real files: a native program
// anywhere on the PATH beats a wrapper script earlier on it.
TEST(WhisperDiscovery, FollowsPathAndPathext) {
  WindowsTempDir temp;
  const fs::path first = temp.path() / "first", second = temp.path() / "second";
  fs::create_directories(first);
  fs::create_directories(second);
  // The files need only exist with the right names; this test doesn't run them.
  auto touch = [](const fs::path& p) { std::ofstream(p) << "@echo off\n"; };
  struct Case {
    const char* name;
    std::vector<fs::path> files;
    std::optional<std::wstring> pathext;
    std::optional<fs::path> found;
    const char* kind;
  };
  const Case cases[] = {
      {"cmd alone",
       {first / "whisper-cli.cmd"},
       L".COM;.EXE;.BAT;.CMD",
       first / "whisper-cli.cmd",
       "CmdShim"},
      {"bat alone",
       {second / "whisper-cli.bat"},
       L".COM;.EXE;.BAT;.CMD",
       second / "whisper-cli.bat",
       "CmdShim"},
      {"exe beats an earlier cmd",
       {first / "whisper-cli.cmd", second / "whisper-cli.exe"},
       L".COM;.EXE;.BAT;.CMD",
       second / "whisper-cli.exe",
       "Native"},
      {"an extension PATHEXT lacks", {first / "whisper-cli.cmd"}, L".COM;.EXE", std::nullopt, ""},
  };
  ScopedWindowsEnv local(L"LOCALAPPDATA", (temp.path() / "nowhere").wstring());
  for (const auto& c : cases) {
    for (const auto& p : c.files) touch(p);
    // Replaces PATH rather than adding to it, so that a whisper-cli on the machine's own PATH
    // isn't found. Declared inside the loop, it lasts for one case.
    ScopedWindowsEnv path(L"PATH", first.wstring() + L";" + second.wstring());
    ScopedWindowsEnv pathext(L"PATHEXT", c.pathext);
    auto found = whisper::find_whisper();
    if (found && whisper::install_dir() && found->parent_path() == *whisper::install_dir()) {
      found.reset();  // an install of the user's own is not what is tested
    }
    // The extension comes as PATHEXT spells it; Windows names ignore case.
    auto lower = [](const std::optional<fs::path>& p) {
      std::wstring w = p ? p->wstring() : L"";
      for (auto& ch : w) ch = static_cast<wchar_t>(towlower(ch));
      return w;
    };
    // No path becomes an empty string on both sides, so "not found" compares like any other
    // result.
    EXPECT_EQ(lower(found), lower(c.found)) << c.name;
    if (found) {
      EXPECT_EQ(whisper::launch_kind_name(whisper::launch_kind(text::utf8_of(*found))), c.kind)
          << c.name;
    }
    // A file left behind would decide the next case: with the first case's cmd still there, "bat
    // alone" would find that instead.
    for (const auto& p : c.files) fs::remove(p);
  }
}

// A wrapper script in a folder whose name has a blank, run through
// The build names whisper.cpp v1.8.6's Windows archive; while the release
// owner has not set its digest, an install downloads nothing and says why.
TEST(WhisperInstall, WithoutTheArchivesDigestDownloadsNothing) {
  // The message checked below holds the default address, so an override from the environment must
  // not apply.
  ScopedWindowsEnv url(L"BORVANTA_VOICE_WHISPER_RELEASE_URL", std::nullopt);
  // With a digest in the build, the install would go on to a real download.
  if (whisper::pinned_release()) GTEST_SKIP() << "this build has the archive's digest";
  platform::fake::RecordingEventSink events;
  const auto installed = whisper::install_whisper(events);
  ASSERT_FALSE(installed);
  EXPECT_TRUE(installed.message().starts_with(
      "this build has no SHA-256 digest for the whisper.cpp release archive "
      "(https://github.com/ggml-org/whisper.cpp/releases/download/v1.8.6/whisper-bin-x64.zip)"))
      << installed.message();
  // The refusal comes before any progress is reported.
  EXPECT_TRUE(events.events().empty());
}

// cmd.exe /c with the whole whisper command line.
TEST(WhisperStandIn, CmdScriptRunsThroughCmd) {
  WindowsTempDir temp;
  const fs::path bin = temp.path() / "whisper bin";
  fs::create_directories(bin);
  // The script answers by position: arguments 1, 3 and 5 are the switches and 6 the language. A
  // batch file can name only nine arguments, so after one shift %~9 is the tenth, the output path
  // to which .json is added. The doubled percent sign prints as one.
  std::ofstream(bin / "whisper-cli.cmd")
      << "@echo off\r\n"
         "echo progress 50%%\r\n"
         "echo args %~1 %~3 %~5 %~6>&2\r\n"
         "shift\r\n"
         "echo {\"transcription\": [{\"text\": \" hello from cmd\"}]}> \"%~9.json\"\r\n"
         "exit /b 0\r\n";
  const fs::path audio = temp.path() / "rec ording.wav";
  // Neither a real recording nor a model file is needed, as the script opens neither.
  std::ofstream(audio) << "RIFF";
  ScopedWindowsEnv path(L"PATH", bin.wstring() + L";C:\\windows\\system32");
  ScopedWindowsEnv pathext(L"PATHEXT", L".COM;.EXE;.BAT;.CMD");

  platform::fake::RecordingEventSink events;
  auto result = whisper::transcribe_local(
      {text::utf8_of(audio), text::utf8_of(temp.path() / "model.bin"), "de"}, events);
  ASSERT_TRUE(result.ok()) << result.message();
  // The blank at the start of the JSON text is trimmed.
  EXPECT_EQ(result->text, "hello from cmd");
  std::vector<std::string> lines;
  for (const auto& [event, payload] : events.events()) lines.push_back(payload["line"]);
  // One line comes from stdout and one from stderr, so their order isn't fixed.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"args -m -f -l de", "progress 50%"}));
}

}  // namespace
}  // namespace bv
