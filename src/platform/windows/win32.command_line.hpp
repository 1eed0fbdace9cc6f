// The one command-line string a Windows process receives, built from a
// program and its arguments so that the program's C runtime splits it back
// into the same arguments.
#pragma once

#include <optional>
#include <string>

#include "platform/process.hpp"

namespace bv::platform::windows_backend {

// The C runtime's rules: quotes around an argument with a blank or a quote,
// backslashes doubled only before a quote.
std::wstring quoted_argument(std::wstring_view argument);

// `cmd.exe /c SCRIPT ARGS...` becomes `cmd.exe /d /s /c ""SCRIPT" "ARG"..."`:
// with /s, cmd strips exactly the outer pair of quotes and runs the rest as
// written, so a script path with blanks stays one word; /d keeps the
// user's AutoRun commands out. Every other launch follows the C runtime.
std::wstring command_line(const ProcessLaunch& launch);

// cmd expands %NAME% even inside quotes and has no escape for a quote
// within one, so an argument holding either (or a line break, which ends
// the command) could run something else than the script. Such a launch is
// refused with the reason; nullopt when the line carries every argument
// as written.
std::optional<std::string> cmd_refusal(const ProcessLaunch& launch);

}  // namespace bv::platform::windows_backend
