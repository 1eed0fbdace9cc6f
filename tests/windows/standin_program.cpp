// Stands in for borvanta-voice.exe in the installer's test while the
// Windows build makes no program: it ends the way the program ends where
// no WebView2 runtime is installed, after noting each start in the file
// BV_STANDIN_LOG names, so that the test sees the relaunch after an update.
#include <cstdio>
#include <cstdlib>

int main() {
  if (const char* log = std::getenv("BV_STANDIN_LOG")) {
    if (std::FILE* out = std::fopen(log, "a")) {
      std::fputs("started\n", out);
      std::fclose(out);
    }
  }
  std::fputs("Borvanta Voice needs the WebView2 runtime\n", stderr);
  return 1;
}
