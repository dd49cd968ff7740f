#!/bin/sh
# Runs a test program on a real X server of its own (Xvfb), or exits with 77
# (skipped) when this computer has none.
for tool in xvfb-run Xvfb xauth; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "Skipped: $tool is missing (scripts/setup.sh installs xvfb and xauth)."
        exit 77
    fi
done
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
