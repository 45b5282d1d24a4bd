#!/usr/bin/env bash
# Takes the pictures of the losses report for the README: the report window over a suite of
# 130 losses of the current month, its chart, and the first page of its PDF (rendered with
# pdftoppm), into docs/screens/ (20-report.png, 21-report-pdf.png, 22-report-chart.png).
# The window is drawn offscreen. BUILD_DIR names another build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target ui_test_report_window -j2

mkdir -p docs/screens
KES_SCREENSHOT_DIR="$PWD/docs/screens" QT_QPA_PLATFORM=offscreen \
  "$build/tests/ui_test_report_window" pdfReadBack -silent
ls docs/screens/2[012]-report*.png
