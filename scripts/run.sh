#!/usr/bin/env bash
# Builds the project and opens the configurator on a fresh copy of the example
# configuration (build/run/configurations). Without a display it runs the
# window under Xvfb, writes a screenshot and prints its path.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build"

run="$here/build/run"
configurations="$run/configurations"
rm -rf "$configurations"
mkdir -p "$run"
cp -r "$here/examples/configurations" "$configurations"
configuration="$configurations/BottlingLine"
program="$here/build/bin/configurator"
# The copy gets a pair of this computer's instead of the demonstration pair,
# and with it the trust exchange with the build's stand-in discovery server.
rm -f "$configuration"/PKI_SECURITY/own/*
"$program" --complete "$configuration" >/dev/null

if [ -z "${DISPLAY:-}" ]; then
    screenshot="$run/configurator.png"
    rm -f "$screenshot"
    xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$program" --configurations "$configurations" --screenshot "$screenshot" "$configuration"
    echo "The configurator showed $configuration; screenshot: $screenshot"
else
    exec "$program" --configurations "$configurations" "$configuration"
fi
