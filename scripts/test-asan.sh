#!/usr/bin/env bash
# Builds the unit and integration tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (preset asan, in build-asan/) and runs them.
# Any sanitizer report fails the run; leaks are reported too, except those
# tests/sanitizers/lsan.supp lists inside system libraries.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
source "$here/scripts/cache-env.sh"
cmake --preset asan >/dev/null
# Only the programs the run below starts.
cmake --build build-asan --target bv_unit_tests bv_integration_tests bv_audio_tests

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$here/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The page tests and the source checks have nothing compiled to sanitize.
# The bounds on the process's peak memory hold for the program as shipped;
# the sanitizers' shadow memory and quarantine would break them here.
skipped='^(ui_vitest|ui_eslint|ui_core_surface|layers_.*)$'
skipped+='|^SttCommands\.(EndlessRepliesFailWithinBoundedMemory|FailureMessagesQuoteAtMostFiveHundredCharacters|LargeRecordingsAreSentWithoutBeingHeld)$'
ctest --test-dir build-asan --output-on-failure --timeout 600 -j"$(nproc)" -L 'unit|integration' \
  -E "$skipped"
