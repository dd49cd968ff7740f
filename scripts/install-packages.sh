#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are missing.
#   scripts/install-packages.sh <package>...
set -euo pipefail

# Names that an installed package provides count as present: a nodejs package
# that brings its own npm conflicts with Debian's npm package.
provided="$(dpkg-query -W -f='${db:Status-Abbrev}|${Provides}\n' 2>/dev/null |
            awk -F'|' '$1 ~ /^ii/ { print $2 }' | tr ',' '\n' |
            sed 's/([^)]*)//; s/:any//; s/^ *//; s/ *$//')"
missing=()
for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" &&
       ! grep -qxF "$p" <<<"$provided"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=""
    if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
    echo "Installing: ${missing[*]}"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
