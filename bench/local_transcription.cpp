// Local transcription of one utterance with the whisper.cpp engine that
// ships with the program: the core's transcribe_local against whisper-cli
// run by hand on the same WAV and model in the same run, and the engine's
// own split of that time into loading the model and running it (which tells
// whether keeping the model loaded between dictations would pay).
//
// bench_local_transcription --engine WHISPER_CLI --model FILE --wav FILE [--runs N]
// (bench/local_transcription.sh makes the models and the utterance.)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "whisper/transcribe_local.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class NoEvents final : public bv::platform::EventSink {
 public:
  void emit(std::string_view, const bv::Json&) override {}
};

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs the program with its output to `log` (or nowhere); its exit code.
int run(const std::vector<std::string>& args, const std::string& log) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const char* out = log.empty() ? "/dev/null" : log.c_str();
  posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The milliseconds whisper.cpp reports for "load time" and "total time".
std::map<std::string, double> engine_timings(const std::string& log) {
  std::map<std::string, double> found;
  FILE* f = std::fopen(log.c_str(), "r");
  if (!f) return found;
  const std::regex line(R"(whisper_print_timings:\s+(\w+) time =\s+([0-9.]+) ms)");
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, f)) {
    std::cmatch m;
    if (std::regex_search(buffer, m, line)) found[m[1].str()] = std::stod(m[2].str());
  }
  std::fclose(f);
  return found;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options{{"--runs", "5"}};
  for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  const std::string engine = options["--engine"], model = options["--model"],
                    wav = options["--wav"];
  const int runs = std::max(1, std::stoi(options["--runs"]));
  if (engine.empty() || model.empty() || wav.empty()) {
    std::cerr << "usage: bench_local_transcription --engine WHISPER_CLI --model FILE --wav FILE "
                 "[--runs N]\n";
    return 2;
  }
  // The core finds the engine as it finds a user's own: first on the PATH.
  setenv("PATH", fs::path(engine).parent_path().c_str(), 1);
  const std::string base = (fs::path(wav).parent_path() / fs::path(wav).stem()).string();
  const std::vector<std::string> by_hand = {
      engine, "-m", model, "-f", wav, "-l", "auto", "--output-json", "--no-prints", "-of", base};
  NoEvents events;
  const bv::whisper::LocalRequest request{wav, model, "auto"};

  // One unmeasured round of each, so both find the model in the page cache.
  run(by_hand, "");
  (void)bv::whisper::transcribe_local(request, events);

  std::vector<double> hand, ours, load, total;
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    if (run(by_hand, "") != 0) return std::cerr << "whisper-cli failed\n", 1;
    hand.push_back(seconds_since(start));
    start = Clock::now();
    auto transcript = bv::whisper::transcribe_local(request, events);
    if (!transcript) return std::cerr << transcript.message() << "\n", 1;
    ours.push_back(seconds_since(start));
    // The engine's own account of where its time goes.
    const std::string log = base + ".timings.txt";
    std::vector<std::string> timed(by_hand.begin(), by_hand.end() - 3);
    timed.insert(timed.end(), {"-of", base});
    run(timed, log);
    const auto timings = engine_timings(log);
    fs::remove(log);
    if (timings.count("load") && timings.count("total")) {
      load.push_back(timings.at("load") / 1000);
      total.push_back(timings.at("total") / 1000);
    }
  }

  const double ratio = median(ours) / median(hand);
  std::printf("model %s, %d runs (medians)\n", fs::path(model).filename().c_str(), runs);
  std::printf("  whisper-cli by hand    %.3f s\n", median(hand));
  std::printf("  transcribe_local       %.3f s   ratio %.3f (target <= 1.10)\n", median(ours),
              ratio);
  if (!load.empty()) {
    const double share = median(load) / median(total);
    std::printf(
        "  engine: load %.3f s of %.3f s total, load share %.2f (a warm engine pays above 0.33)\n",
        median(load), median(total), share);
  }
  return 0;
}
