#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing) and
# configures and builds one build folder (only TRV_TARGET when that is set).
#   scripts/setup.sh <build-folder> [extra cmake arguments...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:?build folder}"
shift

packages=(cmake g++ make pkg-config qtbase5-dev qttools5-dev qttools5-dev-tools libssl-dev libpng-dev
          xvfb xauth fonts-dejavu-core qttranslations5-l10n clang-format nodejs npm openssl
          # a wrong clock for the configurator in the clock tests
          faketime
          # the fuzz target: clang with libFuzzer, and symbols in its reports
          clang libclang-rt-14-dev llvm
          # --check --prometheus: promtool checks the metrics and the shipped
          # rules, a real node exporter scrapes the file
          prometheus prometheus-node-exporter

          # setfacl and getfacl: SafeFile keeps a replaced file's ACL
          acl
          # ps: the process runner's tests ask it which processes still run
          procps)
"$here/scripts/install-packages.sh" "${packages[@]}"

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" ${TRV_TARGET:+--target "$TRV_TARGET"}
