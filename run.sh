#!/usr/bin/env bash
# Sets up everything on a fresh Debian 12 machine (as root), builds the program, makes the
# demo suite folder demo/ when it is missing, and starts the program on it (embedded engine).
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j2 --target kestroda-perdas kestroda-admin

if [ ! -e demo/KESTRODA.INI ]; then
  ./build/kestroda-admin init-demo demo
fi

export KESTRODA_HOME=$PWD/demo
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Sem tela gráfica (DISPLAY vazio): o programa roda numa tela virtual (xvfb-run)."
  exec xvfb-run -a ./build/kestroda-perdas "$@"
fi
exec ./build/kestroda-perdas "$@"
