#!/usr/bin/env bash
# Takes the picture of the filled loss panel, docs/loss-panel.png: builds, makes a demo
# suite in a temporary folder, and fills the panel over it in a real window under a
# virtual X server. BUILD_DIR names another build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${BUILD_DIR:-build}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target kestroda-admin ui_test_entry_panel_screenshot -j2

work=$(mktemp -d /tmp/kestroda-screenshot-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/lock" docs
export FIREBIRD_LOCK="$work/lock"
"$build/kestroda-admin" init-demo "$work/suite" >/dev/null

KES_DEMO_SUITE="$work/suite" KES_SCREENSHOT="$root/docs/loss-panel.png" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1024x768x24" "$build/tests/ui_test_entry_panel_screenshot" -silent
echo "docs/loss-panel.png"
