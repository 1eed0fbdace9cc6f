// Child processes through CreateProcessW. A bare program name is found the
// way CreateProcessW finds it (adding ".exe"); the whisper discovery has
// already resolved PATH and PATHEXT for the programs that need them. Each
// child runs in a job object, ended with it, so that nothing it started
// keeps the pipes open.
#include <array>
#include <mutex>
#include <thread>

#include "platform/line_splitter.hpp"
#include "platform/process.hpp"
#include "platform/windows/win32.command_line.hpp"
#include "platform/windows/win32.text.hpp"

namespace bv::platform {

namespace {

using windows_backend::command_line;
using windows_backend::last_error_text;

class Handle {
 public:
  explicit Handle(HANDLE h = nullptr) : h_(h) {}
  Handle(Handle&& other) noexcept : h_(std::exchange(other.h_, nullptr)) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      reset();
      h_ = std::exchange(other.h_, nullptr);
    }
    return *this;
  }
  Handle(const Handle&) = delete;
  ~Handle() { reset(); }
  HANDLE get() const { return h_; }
  void reset() {
    if (h_ && h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
    h_ = nullptr;
  }

 private:
  HANDLE h_;
};

// Read end for us, write end inherited by the child.
bool make_pipe(Handle& read, Handle& write) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE r = nullptr;
  HANDLE w = nullptr;
  if (!::CreatePipe(&r, &w, &inherit, 0)) return false;
  read = Handle(r);
  write = Handle(w);
  return ::SetHandleInformation(r, HANDLE_FLAG_INHERIT, 0) != 0;
}

// A child inherits every inheritable handle open at its creation: two
// children made at once would each hold the other's pipe open.
std::mutex& creation_lock() {
  static std::mutex lock;
  return lock;
}

void read_lines(HANDLE pipe, const LineHandler& on_line) {
  std::array<char, 8192> buffer{};
  LineSplitter lines(on_line);
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(pipe, buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr) ||
        n == 0) {
      break;  // ERROR_BROKEN_PIPE: every writer has gone
    }
    lines.feed(buffer.data(), n);
  }
  lines.finish();
}

Handle kill_on_close_job() {
  Handle job(::CreateJobObjectW(nullptr, nullptr));
  if (!job.get()) return job;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  ::SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
  return job;
}

}  // namespace

ProcessOutcome run_process(const ProcessLaunch& launch, const LineHandler& on_line) {
  ProcessOutcome outcome;
  if (auto refusal = windows_backend::cmd_refusal(launch)) {
    outcome.start_error = *refusal;
    return outcome;
  }
  Handle out_read, out_write, err_read, err_write;
  std::wstring line = command_line(launch);
  PROCESS_INFORMATION info{};
  Handle job = kill_on_close_job();
  {
    std::lock_guard guard(creation_lock());
    if (!make_pipe(out_read, out_write) || !make_pipe(err_read, err_write)) {
      outcome.start_error = last_error_text();
      return outcome;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out_write.get();
    startup.hStdError = err_write.get();
    // Suspended until it is in the job, so nothing it starts escapes it; no
    // console window for a console program.
    const BOOL created =
        ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                         CREATE_SUSPENDED | CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, nullptr,
                         nullptr, &startup, &info);
    const DWORD code = ::GetLastError();
    out_write.reset();
    err_write.reset();
    if (!created) {
      outcome.start_error = windows_backend::error_text(code);
      outcome.not_executable = code == ERROR_BAD_EXE_FORMAT;
      return outcome;
    }
  }
  Handle process(info.hProcess);
  Handle thread(info.hThread);
  if (job.get()) ::AssignProcessToJobObject(job.get(), process.get());
  ::ResumeThread(thread.get());
  outcome.started = true;

  std::thread out_reader([&] { read_lines(out_read.get(), on_line); });
  std::thread err_reader([&] { read_lines(err_read.get(), on_line); });
  ::WaitForSingleObject(process.get(), INFINITE);
  if (job.get()) ::TerminateJobObject(job.get(), 1);
  out_reader.join();
  err_reader.join();
  DWORD exit_code = 0;
  ::GetExitCodeProcess(process.get(), &exit_code);
  outcome.exit_code = static_cast<int>(exit_code);
  return outcome;
}

Status start_detached(const ProcessLaunch& launch) {
  if (auto refusal = windows_backend::cmd_refusal(launch)) return error(*refusal);
  std::wstring line = command_line(launch);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // Not in any job of ours and without our console: it outlives us.
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE,
                        DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP | CREATE_UNICODE_ENVIRONMENT,
                        nullptr, nullptr, &startup, &info)) {
    return error(last_error_text());
  }
  ::CloseHandle(info.hThread);
  ::CloseHandle(info.hProcess);
  return {};
}

long current_process_id() { return static_cast<long>(::GetCurrentProcessId()); }

}  // namespace bv::platform
