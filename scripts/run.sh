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
summary="$run/complete.txt"
messages="$run/complete.log"
status=0
"$program" --complete "$configuration" >"$summary" 2>"$messages" || status=$?
echo "configurator --complete (exit code $status):"
sed 's/^/    /' "$summary"
# The boxes a window would have shown; the whole standard error stays in the log.
grep -E '^(error|warning|information): ' "$messages" | sed 's/^/    /' || true
if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then
    echo "The configuration was not completed; see $messages" >&2
    exit "$status"
fi

# A failed exchange switches the registration off without a word in a
# completion, so both ends are looked at: the discovery server's certificate
# is in the configuration's trust list and ours is in the server's.
field() { sed -n "s/^$1: //p" "$summary"; }
certificate="$(field "Certificate file")"
discovery_certificate="$(field "Discovery server certificate")"
trust_list="${discovery_certificate%/own/certs/*}/trusted/certs"
trusted_by_discovery=no
if [ -n "$discovery_certificate" ] && [ -f "$certificate" ] && [ -d "$trust_list" ]; then
    for file in "$trust_list"/*; do
        if [ -f "$file" ] && cmp -s "$file" "$certificate"; then
            trusted_by_discovery=yes
        fi
    done
fi
case "$(field "Discovery registration")" in
enabled*) registration=on ;;
*) registration=off ;;
esac
if [ "$registration" = on ] && [ "$trusted_by_discovery" = yes ] &&
    [ -f "$configuration/PKI_SECURITY/trusted/$(basename "$discovery_certificate")" ]; then
    echo "Discovery registration stayed on; the trust exchange with the build's stand-in discovery server went through."
else
    echo "Discovery registration is $registration; the trust exchange with the build's stand-in discovery server did not go through (server's certificate trusted by it: $trusted_by_discovery). See $messages" >&2
fi

if [ -z "${DISPLAY:-}" ]; then
    screenshot="$run/configurator.png"
    rm -f "$screenshot"
    xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$program" --configurations "$configurations" --screenshot "$screenshot" "$configuration"
    echo "The configurator showed $configuration; screenshot: $screenshot"
else
    exec "$program" --configurations "$configurations" "$configuration"
fi
