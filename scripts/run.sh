#!/usr/bin/env bash
# Builds the project and runs its main job.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build"
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$here/build/bin/trv-plugin-info"
