#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed copy from a folder
# outside the source tree: kestroda-admin init-demo makes a suite, the program (through its
# launcher) starts on it offscreen, reaches its event loop attached to the suite database,
# and a termination request ends it normally (the close steps run, exit code 0).
# Usage: test_installed_copy.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$(readlink -f "$1")
build_dir=$(readlink -f "$2")

work=$(mktemp -d /tmp/kestroda-install-test-XXXXXX)
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FALHOU: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >/dev/null

# What goes where.
for file in bin/kestroda-perdas bin/kestroda-admin lib/kestroda-perdas/kestroda-perdas lib/kestroda-perdas/kestroda-admin \
            share/kestroda-perdas/sql/main.sql share/kestroda-perdas/sql/manual.sql \
            share/applications/kestroda-perdas.desktop \
            share/icons/hicolor/scalable/apps/kestroda-perdas.svg share/doc/kestroda-perdas/README.md; do
  [ -e "$prefix/$file" ] || fail "$file não foi instalado"
done
for program in bin/kestroda-perdas bin/kestroda-admin lib/kestroda-perdas/kestroda-perdas lib/kestroda-perdas/kestroda-admin; do
  [ -x "$prefix/$program" ] || fail "$program não é executável"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/kestroda-perdas.desktop" || fail "entrada de menu inválida"
fi
# Nothing installed points back into the source tree or the build folder.
if grep -rlF -e "$source_dir" -e "$build_dir" "$prefix" >&2; then fail "arquivos instalados citam a árvore de fontes ou a pasta de build"; fi

# From here on only the installed copy is used, from a folder of its own.
# The launchers give the engine a lock folder of the user's own in XDG_RUNTIME_DIR, here
# one of this test alone.
mkdir "$work/elsewhere" "$work/runtime"
cd "$work/elsewhere"
unset KESTRODA_HOME FIREBIRD_LOCK
export PATH=/usr/bin:/bin XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen
lock=$work/runtime/kestroda-firebird-$(id -u)
suite=$work/suite
"$prefix/bin/kestroda-admin" init-demo "$suite" >"$work/init-demo.txt" || { cat "$work/init-demo.txt" >&2; fail "init-demo"; }
for file in KESTRODA.INI TUTORIAL.BD dados/kestroda.bd; do
  [ -s "$suite/$file" ] || fail "init-demo não criou $file"
done

# Em_Uso.txt is removed when the main window closes: its absence afterwards shows the
# program ended through its normal close.
printf 'S' >"$suite/Em_Uso.txt"
KESTRODA_HOME=$suite "$prefix/bin/kestroda-perdas" >"$work/program.txt" 2>&1 &
program_pid=$!

# Started up: the suite database is open and the main thread waits in the event loop (the
# window and its login panel are up; a failed start-up ends the program or shows its box
# before the database is open).
ready=
for _ in $(seq 1 300); do
  kill -0 "$program_pid" 2>/dev/null || break
  if ls -l "/proc/$program_pid/fd" 2>/dev/null | grep -qF "$suite/dados/kestroda.bd"; then
    state=$(cat "/proc/$program_pid/wchan" 2>/dev/null || true)
    syscall=$(cut -d' ' -f1 "/proc/$program_pid/syscall" 2>/dev/null || true)
    case "$state:$syscall" in
      *poll*:* | *:7 | *:271) ready=1; break ;;
    esac
  fi
  sleep 0.1
done
if [ -z "$ready" ]; then
  cat "$work/program.txt" >&2
  kill -0 "$program_pid" 2>/dev/null || fail "o programa terminou durante a partida"
  fail "o programa não chegou ao laço de eventos com o banco aberto em 30 s"
fi

ls "$lock" | grep -q '^fb_lock_' || fail "o motor não usa a pasta de travas $lock que o lançador lhe deu"

kill -TERM "$program_pid"
for _ in $(seq 1 300); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && { cat "$work/program.txt" >&2; fail "o programa não terminou em 30 s após o pedido de término"; }
status=0
wait "$program_pid" || status=$?
program_pid=
cat "$work/program.txt"
[ "$status" -eq 0 ] || fail "código de saída $status"
[ ! -e "$suite/Em_Uso.txt" ] || fail "Em_Uso.txt ficou: a janela não se fechou normalmente"
[ ! -e "$suite/kestroda-erros.log" ] || { cat "$suite/kestroda-erros.log" >&2; fail "erros registrados em kestroda-erros.log"; }
# The launchers use a lock folder only when it is the user's own: a link, a folder open to
# others or another user's folder, made before by someone else under that name, is refused
# and left as it was (nothing is written into it or where it points).
cases="link open"
[ "$(id -u)" -eq 0 ] && cases="$cases other-user"
for planted in $cases; do
  runtime=$work/runtime-$planted target=$work/target-$planted
  mkdir "$runtime" "$target"
  folder=$runtime/kestroda-firebird-$(id -u)
  case $planted in
    link) ln -s "$target" "$folder" ;;
    open) mkdir -m 777 "$folder" ;;
    other-user) mkdir -m 700 "$folder" && chown 65534:65534 "$folder" ;;
  esac
  status=0
  XDG_RUNTIME_DIR=$runtime "$prefix/bin/kestroda-admin" encode x >"$work/refused.txt" 2>&1 || status=$?
  [ "$status" -ne 0 ] || fail "o lançador aceitou a pasta de travas ($planted)"
  grep -qF "$folder não pode ser usada" "$work/refused.txt" || { cat "$work/refused.txt" >&2; fail "o lançador não disse por que recusou ($planted)"; }
  [ -z "$(ls -A "$target")" ] && [ -z "$(ls -A "$folder/")" ] || fail "o lançador escreveu na pasta plantada ($planted)"
  [ "$planted" != link ] || [ -L "$folder" ] || fail "o link plantado foi trocado"
done

echo "OK: instalado em $prefix, suíte criada e programa iniciado e encerrado."
