#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Run as root on Debian 12; a quick no-op when everything is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache mold lld
  qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase
  qt6-charts-dev libqt6charts6 libqt6opengl6-dev poppler-utils  # the losses report: chart, PDF read back in tests
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
  xvfb xauth x11-apps imagemagick fonts-liberation xdotool openbox xclip
  clang libclang-rt-14-dev
  dpkg-dev file desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Faltam pacotes (${missing[*]}); rode este script como root." >&2
    exit 1
  fi
  echo "Instalando: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # The server package must not start the machine's own Firebird service: our scripts
  # start a private instance on their own port when the server is needed.
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
