#!/usr/bin/env bash
# A private Firebird 3 server on 127.0.0.1 for several workstations and the server tests.
#
#   scripts/start-server.sh start SUITE_DIR   (re)starts it; prints the address to use
#   scripts/start-server.sh stop              stops it
#   scripts/start-server.sh status            tells whether it runs (exit 0) or not (exit 3)
#
# It never touches the machine's own Firebird set-up (/etc/firebird, the system service):
# everything lives in $KES_SERVER_DIR (default: fbserver/ in the build folder build/ of this
# clone), which holds its own firebird.conf, databases.conf, security database, lock and temp
# folders. The server reads that folder because FIREBIRD points at it. The program's database
# path C:\kestroda\dados\kestroda.bd (in the case variants the program sends) is an alias
# of SUITE_DIR/dados/kestroda.bd, so a workstation reaches it as
#   127.0.0.1/PORT:C:\kestroda\dados\kestroda.bd
# with user SYSDBA and the program's password.
#
# The port is $KES_SERVER_PORT when set; else the one this folder's server had last time;
# else a free one between 3053 and 3952, looked for from a port taken from the folder's
# path. `start` prints the address; `stop` and a new `start` stop only the server this
# folder started (the PID file's process must be the Firebird binary running with this
# folder), so two clones, each with its own folder, never meet.
#
# Environment: KES_SERVER_DIR (private folder), KES_SERVER_PORT (port).
set -euo pipefail

repo_root="$(cd "$(dirname "$0")/.." && pwd -P)"
SERVER_DIR="${KES_SERVER_DIR:-$repo_root/build/fbserver}"
PORT="${KES_SERVER_PORT:-}"
HOST=127.0.0.1
PASSWORD=tamberlot
FB_LIB_DIR=/usr/lib/x86_64-linux-gnu/firebird/3.0
FB_SERVER=/usr/sbin/firebird
PID_FILE="$SERVER_DIR/firebird.pid"
PORT_FILE="$SERVER_DIR/port"

say() { echo "start-server: $*" >&2; }
fail() { say "$*"; exit 1; }

# The folder of the package's files; other architectures keep them under their own triplet.
find_fb_lib_dir() {
  [ -d "$FB_LIB_DIR/plugins" ] && return 0
  local d
  for d in /usr/lib/*/firebird/3.0; do
    if [ -d "$d/plugins" ]; then FB_LIB_DIR="$d"; return 0; fi
  done
  fail "Firebird 3 não encontrado; rode scripts/install-deps.sh."
}

server_env() {
  env FIREBIRD="$SERVER_DIR" FIREBIRD_LOCK="$SERVER_DIR/lock" FIREBIRD_TMP="$SERVER_DIR/tmp" \
      FIREBIRD_MSG="$SERVER_DIR" "$@"
}

running_pid() {
  [ -f "$PID_FILE" ] || return 1
  local pid
  pid="$(cat "$PID_FILE" 2>/dev/null || true)"
  [ -n "$pid" ] || return 1
  # Only our own server: the process must still be the Firebird binary started with this
  # folder (a PID reused by another program, or another clone's server, is left alone).
  [ "$(readlink "/proc/$pid/exe" 2>/dev/null || true)" = "$(readlink -f "$FB_SERVER")" ] || return 1
  tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "FIREBIRD=$SERVER_DIR" || return 1
  echo "$pid"
}

port_answers() {
  (exec 3<>"/dev/tcp/$HOST/${1:-$PORT}") 2>/dev/null
}

# Whether process $1 itself listens on $HOST:$PORT (not another program that took the port).
listens() {
  local inodes
  inodes="$(find "/proc/$1/fd" -lname 'socket:*' -printf '%l\n' 2>/dev/null | sed 's/[^0-9]//g')"
  [ -n "$inodes" ] || return 1
  local hexport
  hexport="$(printf '%04X' "$PORT")"
  # /proc/net/tcp: local address 0100007F:PORT, state 0A (listen), inode in column 10.
  awk -v p=":$hexport" '$2 ~ p"$" && $4 == "0A" { print $10 }' /proc/net/tcp | grep -qxF -f <(echo "$inodes")
}

# The port: the one asked for, else this folder's last one while free, else a free one.
choose_port() {
  [ -n "$PORT" ] && return 0
  local last=""
  [ -f "$PORT_FILE" ] && last="$(cat "$PORT_FILE" 2>/dev/null || true)"
  if [[ "$last" =~ ^[0-9]+$ ]] && ! port_answers "$last"; then PORT=$last; return 0; fi
  # The search starts at a port taken from the folder's path, so two clones seldom look at
  # the same ports (one could otherwise take a port while the other's server restarts).
  local first i p
  first=$(( $(printf '%s' "$SERVER_DIR" | cksum | cut -d' ' -f1) % 900 ))
  for i in $(seq 0 899); do
    p=$(( 3053 + (first + i) % 900 ))
    if ! port_answers "$p"; then PORT=$p; return 0; fi
  done
  fail "nenhuma porta livre entre 3053 e 3952; escolha uma com KES_SERVER_PORT."
}

stop_server() {
  local pid
  if pid="$(running_pid)"; then
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
      say "o servidor (pid $pid) não parou a tempo; encerrando à força."
      kill -KILL "$pid" 2>/dev/null || true
      sleep 0.2
    fi
    say "servidor parado (pid $pid)."
  fi
  rm -f "$PID_FILE"
}

# A copy of the package's security database, or a new one built from its script.
prepare_security_db() {
  local target="$SERVER_DIR/security3.fdb" source="" ready="$SERVER_DIR/security.ready"
  # Made once per folder: a restart (the outage test makes ten) reuses it.
  [ -f "$ready" ] && [ -f "$target" ] && return 0
  rm -f "$target" "$ready"
  for f in /var/lib/firebird/3.0/system/security3.fdb \
           $(dpkg -L firebird3.0-server-core firebird3.0-server 2>/dev/null | grep '/security3\.fdb$' || true); do
    if [ -f "$f" ]; then source="$f"; break; fi
  done
  if [ -n "$source" ]; then
    cp "$source" "$target"
  else
    local script=/usr/share/firebird/3.0/security.sql
    [ -f "$script" ] || fail "banco de segurança do Firebird não encontrado (nem $script)."
    say "criando o banco de segurança a partir de $script"
    printf "create database '%s';\ninput '%s';\ncommit;\n" "$target" "$script" \
      | server_env isql-fb -q -user SYSDBA >"$SERVER_DIR/security-create.log" 2>&1 \
      || fail "falha ao criar o banco de segurança (veja $SERVER_DIR/security-create.log)."
  fi
  chmod 600 "$target"
  # Embedded access to the security database (no server runs yet) sets the password
  # without knowing the one the package chose.
  echo "create or alter user SYSDBA password '$PASSWORD' using plugin Srp; commit;" \
    | server_env isql-fb -q -user SYSDBA "$target" >"$SERVER_DIR/security.log" 2>&1 \
    || fail "falha ao definir a senha do SYSDBA (veja $SERVER_DIR/security.log)."
  touch "$ready"
}

write_config() {
  local suite="$1" db="$1/dados/kestroda.bd" manual="$1/TUTORIAL.BD"
  cat >"$SERVER_DIR/firebird.conf" <<EOF
# Private server of the KESTRODA losses module (written by scripts/start-server.sh).
RemoteBindAddress = $HOST
RemoteServicePort = $PORT
ServerMode = Super
WireCrypt = Enabled
AuthServer = Srp
UserManager = Srp
SecurityDatabase = $SERVER_DIR/security3.fdb
TempDirectories = $SERVER_DIR/tmp
DatabaseAccess = Full
UdfAccess = None
EOF
  # An alias is the text before '=' taken as it stands, colon and backslashes included;
  # it must not be quoted, and it is compared case-sensitively, hence one line per variant.
  {
    echo "# Aliases of the suite's Windows paths (written by scripts/start-server.sh)."
    echo "security.db = $SERVER_DIR/security3.fdb"
    local alias
    for alias in 'C:\kestroda\dados\kestroda.bd' 'c:\kestroda\dados\kestroda.bd' \
                 'C:\KESTRODA\DADOS\KESTRODA.BD' 'c:\KESTRODA\dados\kestroda.bd' \
                 'C:\KESTRODA\dados\kestroda.bd'; do
      echo "$alias = $db"
    done
    for alias in 'C:\KESTRODA\TUTORIAL.BD' 'c:\kestroda\TUTORIAL.BD' 'C:\kestroda\TUTORIAL.BD'; do
      echo "$alias = $manual"
    done
  } >"$SERVER_DIR/databases.conf"
  cat >"$SERVER_DIR/plugins.conf" <<EOF
Plugin = UDR {
	Module = \$(dir_plugins)/udr_engine
	Config = UDR_config
}
Config = UDR_config {
	path = \$(dir_plugins)/udr
}
EOF
  local item
  for item in plugins firebird.msg; do
    ln -sfn "$FB_LIB_DIR/$item" "$SERVER_DIR/$item"
  done
  # The character sets (WIN1252) come from intl/libfbintl.so under the root folder; the
  # engine does not find them through a symbolic link, so the module is copied.
  rm -rf "${SERVER_DIR:?}/intl"
  mkdir "$SERVER_DIR/intl"
  cp "$FB_LIB_DIR/intl/libfbintl.so" "$SERVER_DIR/intl/"
  echo "$suite" >"$SERVER_DIR/suite"
}

# Starts the server on $PORT; fails (2) when another program answers there instead.
launch() {
  write_config "$1"
  prepare_security_db
  # Started in a session of its own so that it outlives this script and its terminal.
  env FIREBIRD="$SERVER_DIR" FIREBIRD_LOCK="$SERVER_DIR/lock" FIREBIRD_TMP="$SERVER_DIR/tmp" \
      FIREBIRD_MSG="$SERVER_DIR" setsid "$FB_SERVER" </dev/null >"$SERVER_DIR/server.log" 2>&1 &
  local pid=$!
  echo "$pid" >"$PID_FILE"
  for _ in $(seq 1 150); do
    if ! kill -0 "$pid" 2>/dev/null; then
      rm -f "$PID_FILE"
      port_answers && return 2  # the port was taken meanwhile
      fail "o servidor terminou ao iniciar (veja $SERVER_DIR/server.log)."
    fi
    port_answers && break
    sleep 0.1
  done
  port_answers || { stop_server; fail "o servidor não respondeu na porta $PORT."; }
  listens "$pid" || { stop_server; return 2; }
  echo "$PORT" >"$PORT_FILE"
}

start_server() {
  local suite_arg="${1:-}"
  [ -n "$suite_arg" ] || fail "uso: $0 start PASTA_DA_SUITE"
  [ -x "$FB_SERVER" ] || fail "$FB_SERVER não encontrado; rode scripts/install-deps.sh."
  command -v isql-fb >/dev/null || fail "isql-fb não encontrado; rode scripts/install-deps.sh."
  find_fb_lib_dir
  mkdir -p "$suite_arg/dados"
  local suite
  suite="$(cd "$suite_arg" && pwd -P)"

  stop_server
  [ -d "$SERVER_DIR" ] || mkdir -m 700 -p "$SERVER_DIR"
  mkdir -p "$SERVER_DIR/lock" "$SERVER_DIR/tmp"
  rm -rf "${SERVER_DIR:?}/lock/"*
  local asked="$PORT" status
  for _ in 1 2 3 4 5; do
    choose_port
    if port_answers; then
      fail "a porta $HOST:$PORT já está em uso por outro programa; escolha outra com KES_SERVER_PORT."
    fi
    status=0
    launch "$suite" || status=$?
    [ "$status" -eq 0 ] && break
    # Another program (another clone's server) took the port between the look and the start.
    [ -z "$asked" ] || fail "a porta $HOST:$PORT já está em uso por outro programa; escolha outra com KES_SERVER_PORT."
    rm -f "$PORT_FILE"
    PORT=""
  done
  [ "$status" -eq 0 ] || fail "nenhuma porta livre foi tomada a tempo."
  local pid
  pid="$(cat "$PID_FILE")"

  # The port answers; the password must work too.
  if ! fbsvcmgr "$HOST/$PORT:service_mgr" -user SYSDBA -password "$PASSWORD" \
       -info_server_version >"$SERVER_DIR/check.log" 2>&1; then
    stop_server
    fail "o servidor não aceitou SYSDBA com a senha do programa (veja $SERVER_DIR/check.log)."
  fi
  say "servidor Firebird iniciado (pid $pid) em $HOST/$PORT; pasta $SERVER_DIR."
  say "banco: $HOST/$PORT:C:\\kestroda\\dados\\kestroda.bd -> $suite/dados/kestroda.bd"
  echo "$HOST/$PORT"
}

status_server() {
  local pid
  [ -n "$PORT" ] || PORT="$(cat "$PORT_FILE" 2>/dev/null || true)"
  if pid="$(running_pid)" && [ -n "$PORT" ] && port_answers && listens "$pid"; then
    echo "rodando (pid $pid) em $HOST/$PORT; suite $(cat "$SERVER_DIR/suite" 2>/dev/null || echo '?')"
    return 0
  fi
  echo "parado"
  return 3
}

case "${1:-}" in
  start) start_server "${2:-}" ;;
  stop) stop_server ;;
  status) status_server ;;
  *) fail "uso: $0 start PASTA_DA_SUITE | stop | status" ;;
esac
