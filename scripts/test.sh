#!/usr/bin/env bash
# Builds the project twice, normally and with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite in both; checks
# the formatting of the sources; fuzzes the configuration document for a
# minute (scripts/fuzz.sh, in build-fuzz/ with clang).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
jobs="$(nproc)"

"$here/scripts/setup.sh" "$here/build"
# The sources follow .clang-format (checked in a git checkout).
if git -C "$here" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$here" ls-files -z '*.cpp' '*.h' | (cd "$here" && xargs -0 clang-format --dry-run --Werror)
fi
(cd "$here/build" && ctest --output-on-failure -j"$jobs")

"$here/scripts/setup.sh" "$here/build-asan" -DTRV_SANITIZE=ON
(cd "$here/build-asan" && ctest --output-on-failure -j"$jobs")

"$here/scripts/fuzz.sh" 60
