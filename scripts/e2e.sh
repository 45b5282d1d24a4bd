#!/usr/bin/env bash
# End to end: the losses program in a real window under a virtual X server with a window
# manager, on a fresh demo suite, driven only with the keyboard (xdotool) as a person would.
# Log in; register a loss of a component typed by a synonym, with lot, supplier and location
# taken from their lists and the unit confirmed in the unit list; post it; check the trace of
# the write-down; find it again with the search; open the manual on a field, edit the page,
# close it; leave with "Sair"; then check the rows in the database and that Pormundel.exe was
# started with PERDAS. Every step saves a screenshot. It stops at the first step whose screen,
# message or row is not the expected one, naming the step.
#
#   scripts/e2e.sh [BUILD_DIR]        the programs of a build folder (default: build)
#   scripts/e2e.sh --prefix DIR       the installed programs, DIR/bin/kestroda-*
#   --screens DIR                     where the screenshots go (default: docs/screens)
#
# The database rows are checked once the program has ended: the embedded engine keeps the
# database file to itself while the program runs, and a server instance just for this run
# would test another set-up than a workstation's. The trace file is checked at once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

bin_dir=$root/build
screens=$root/docs/screens
while (($#)); do
  case $1 in
    --prefix) bin_dir=$2/bin; shift 2 ;;
    --screens) screens=$2; shift 2 ;;
    *) bin_dir=$(cd "$1" && pwd); shift ;;
  esac
done
perdas=$bin_dir/kestroda-perdas
admin=$bin_dir/kestroda-admin
for tool in "$perdas" "$admin"; do
  [ -x "$tool" ] || { echo "e2e: $tool não existe (compile antes ou indique a pasta)" >&2; exit 1; }
done
for tool in Xvfb openbox xdotool xclip import compare isql-fb iconv; do
  command -v "$tool" >/dev/null || { echo "e2e: falta $tool (rode scripts/install-deps.sh)" >&2; exit 1; }
done

timeout=${E2E_STEP_TIMEOUT:-20}
work=$(mktemp -d /tmp/kestroda-e2e-XXXXXX)
suite=$work/suite
mkdir -p "$work/lock" "$screens"
rm -f "$screens"/[0-9][0-9]-*.png  # a run that stops early leaves no screens of an older one
export FIREBIRD_LOCK=$work/lock  # an engine lock folder of its own, apart from other tests
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
step_no=0
step_name=start
ok=false

cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  if $ok; then rm -rf "$work"; else echo "e2e: files of the run kept in $work" >&2; fi
}
trap cleanup EXIT

fail() {
  echo "e2e: FAILED at step $(printf %02d "$step_no") ($step_name): $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$work/failure.png" 2>/dev/null && echo "e2e: screen in $work/failure.png" >&2
  [ -s "$work/program.log" ] && sed 's/^/program: /' "$work/program.log" >&2
  exit 1
}

step() {
  step_no=$((step_no + 1))
  step_name=$1
  echo "e2e: $(printf %02d "$step_no") $step_name"
}

# Polls a command until it succeeds, for at most $timeout seconds.
wait_until() {
  local what=$1
  shift
  local deadline=$((SECONDS + timeout))
  until "$@"; do
    ((SECONDS < deadline)) || fail "$what: not within ${timeout} s"
    sleep 0.1
  done
}

# The screenshot of the step, small: 8-bit palette.
shot() {
  import -window root -colors 64 "PNG8:$screens/$(printf %02d "$step_no")-$1.png"
}

keys() { xdotool key --delay 60 "$@"; }
type_text() { xdotool type --delay 40 "$1"; }
settle() { sleep "${1:-0.3}"; }

visible_window() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
no_visible_window() { ! visible_window "$1"; }
active_name() { xdotool getactivewindow getwindowname 2>/dev/null; }
active_is() { [[ $(active_name) =~ $1 ]]; }

# The colour (#RRGGBB) of one pixel of the main window.
pixel() { import -window "$main" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -1 | grep -o '#[0-9A-F]\{6\}' | head -1; }
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
pixel_is_not() { [ "$(pixel "$1" "$2")" != "$3" ]; }
# A region of the main window, to compare one screen with another.
region() { import -window "$main" -crop "$3x$4+$1+$2" +repage "$5" 2>/dev/null; }
same_image() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }

readonly navy='#000080'
message_title='^KESTRODA$'

# What the program put on the clipboard (the X clipboard is the program's while it runs).
clipboard() { xclip -o -selection clipboard 2>/dev/null | tr -d '\r'; }
clipboard_has_line() { clipboard | grep -qxF -- "$1"; }
# Copies with Ctrl+C from the control that has the focus and waits for the line to be on the
# clipboard: a message box copies its title, text and buttons, a grid its current cell, the
# manual's editor what is selected.
copy_expecting() {
  local what=$1 line=$2
  keys ctrl+c
  local deadline=$((SECONDS + timeout))
  until clipboard_has_line "$line"; do
    ((SECONDS < deadline)) || fail "$what: expected \"$line\", the clipboard has:
$(clipboard)"
    sleep 0.2
    keys ctrl+c
  done
}

# Message boxes. xdotool cannot read a window's text, and a screen region compared with a
# reference would break with every font or theme change; but a message box copies its text
# to the clipboard with Ctrl+C (title, text, buttons), so the expected message is checked by
# its words. A box where none is expected fails the step and shows its text.
expect_message() {
  wait_until "message box expected" visible_window "$message_title"
  wait_until "message box has the focus" active_is "$message_title"
  copy_expecting "message" "$1"
}
expect_no_message() {
  visible_window "$message_title" || return 0
  xdotool windowactivate --sync "$(xdotool search --onlyvisible --name "$message_title" | head -1)" 2>/dev/null || true
  keys ctrl+c
  sleep 0.5
  fail "unexpected message box:
$(clipboard)"
}
close_message() {
  keys Return
  wait_until "message box closes" no_visible_window "$message_title"
}

# The program's visible top-level windows (main window, menus, boxes), to wait for a menu.
program_windows() { { xdotool search --onlyvisible --pid "$program" 2>/dev/null || true; } | wc -l; }

# --- Suite, display, window manager -------------------------------------------------------

step "demo suite"
"$admin" init-demo "$suite" >/dev/null || fail "init-demo"
# The suite's tool started at exit: it notes what it was given.
cat >"$suite/Pormundel.exe" <<'EOF'
#!/bin/sh
printf '%s\n' "$@" > "$(dirname "$0")/pormundel-args.txt"
EOF
chmod +x "$suite/Pormundel.exe"

step "virtual screen and window manager"
# -displayfd: the server takes the first free display number and tells it.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_until "X server starts" test -s "$work/display"
export DISPLAY=:$(cat "$work/display")
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
# Openbox makes a (never shown) window of its own class once it manages the screen.
wait_until "window manager starts" eval "xdotool search --classname openbox >/dev/null 2>&1"

# --- The program ----------------------------------------------------------------------------

step "login"
KESTRODA_HOME=$suite QT_QPA_PLATFORM=xcb "$perdas" >"$work/program.log" 2>&1 &
program=$!
pids+=("$program")
wait_until "main window shown" visible_window 'VEK SISTEMAS'
main=$(xdotool search --onlyvisible --name 'VEK SISTEMAS' | head -1)
xdotool windowactivate --sync "$main"
wait_until "login panel shown" pixel_is 157 114 "$navy"
keys ctrl+a
type_text DEMO
keys Return
type_text 123
shot login
keys Return
wait_until "logged in as DEMO at station 01" active_is 'Usuário: "DEMO" +Estação: 01'
expect_no_message
settle
shot loss-panel

step "new loss"
# From "Sair" back to the navigator; from its first button four to the left is "Inserir"
# (Cancelar and Gravar are off while no loss is being edited).
keys shift+Tab Left Left Left Left
settle
keys space
settle
expect_no_message
shot new-loss

step "component by synonym"
background=$(pixel 750 300)
keys Return  # the date stays today's
type_text cianocobalamina
keys Return
# Found exactly through the synonym: no choice list; the quantity hint is up.
wait_until "quantity hint shown" pixel_is_not 394 184 "$background"
pixel_is 150 20 "$navy" && fail "choice list opened"
type_text 2
expect_no_message
shot component

step "unit from the unit list"
# Alt+U: the unit field; an empty unit is none of the list, so the list opens on its first, g.
keys alt+u
settle 0.2
keys BackSpace Return
wait_until "unit list shown" pixel_is 119 52 "$navy"
shot unit-list
keys Return
wait_until "unit list closed" pixel_is_not 119 52 "$navy"
expect_no_message

step "lot from the lot list"
# The unit list closed, the lot field has the component's lot; emptied and left, it lists
# the component's lots.
keys ctrl+a BackSpace Return
wait_until "lot list shown" pixel_is 146 99 "$navy"
shot lot-list
keys Return  # to "Enter"
settle 0.2
keys Return  # take the first lot, B12-240311
wait_until "lot list closed" pixel_is_not 146 99 "$navy"
expect_no_message

step "supplier from the supplier list"
keys ctrl+a
type_text Farma
keys Return
wait_until "supplier list shown" pixel_is 45 60 "$navy"
# The whole register by trade name: Botica, Distribuidora, Embalafarma, Farmaquímica...
keys Down Down Down
settle
shot supplier-list
keys Return
wait_until "supplier list closed" pixel_is_not 45 60 "$navy"
expect_no_message

step "motive and location from the list"
type_text p  # "Perda no processo"
keys shift+Tab  # back to the location, which the supplier list skipped
settle
keys alt+Down
settle 0.5
keys Down Down Down  # LAB CENTRAL, LAB LIQUIDOS, LAB SEMISSOLIDOS, LAB SOLIDOS
settle
shot location-list
keys Return
settle 0.2
keys Return Return  # to the motive, then the justification
type_text "Frasco quebrado na bancada"
keys Return
type_text "Ana Paula"
keys Return  # back to the date
settle
expect_no_message
shot loss-typed

step "post"
# From the date back to the navigator, on to "Gravar" (Editar is off while editing).
keys shift+Tab shift+Tab shift+Tab shift+Tab Right Right
settle
region 261 153 456 21 "$work/component-posted.png"
keys space
expect_message "Baixa no estoque realizada com sucesso!"
shot posted
trace=$work/trace.txt
iconv -f CP1252 -t UTF-8 "$suite/BaixandoPerda.txt" | tr -d '\r' >"$trace" || fail "no trace file"
today=$(date +%d/%m/%y)
iso_today=$(date +%F)  # the same day, as the database shows it
while IFS= read -r line; do
  grep -qxF -- "$line" "$trace" || fail "trace line missing: $line"
done <<EOF
Registro da baixa da perda no estoque
Estacao....: 01
CodPerda...: 4
DCB........: 02331
Data.......: $today
Lote.......: B12-240311
Fornecedor.: Farmaquímica
Descricao..: Vitamina B12
Laboratório: LAB SOLIDOS
Último CODMOVEST = 3
Será feito  o registro deste movimento de estoque em MOVEST.
Agora será feita a baixa dessa perda no estoque.
EOF
grep -q AVISO "$trace" && fail "the loss was cut down to the balance"
close_message
# The last line follows the message.
wait_until "trace ends with the success" eval \
  "iconv -f CP1252 -t UTF-8 '$suite/BaixandoPerda.txt' | tr -d '\r' | tail -1 | grep -qxF 'Baixa no estoque realizada com sucesso!'"

step "search by component"
# Away from the loss first, then the search. The post left the focus on the date: back to
# the navigator, from "Gravar" on to "Atualizar" and "Primeiro".
keys shift+Tab shift+Tab shift+Tab shift+Tab Right Right space
settle
region 261 153 456 21 "$work/component-first.png"
same_image "$work/component-posted.png" "$work/component-first.png" && fail "still on the new loss"
keys Tab Tab Tab space  # "Sair", "Tabela", "Pesquisa"
wait_until "search panel shown" pixel_is 16 84 "$navy"
# The panel holds the keyboard; Tab goes round its controls: the three grids, the date, the
# component.
keys Tab Tab Tab Tab Tab
type_text cianocobalamina
keys Return
# Enter searches by the synonym's component and goes on to the component grid, on the loss
# found: its cell is the component's own name.
copy_expecting "component found" "Vitamina B12"
expect_no_message
shot search
keys Escape
wait_until "search panel closed" pixel_is_not 16 84 "$navy"
settle
region 261 153 456 21 "$work/component-found.png"
same_image "$work/component-posted.png" "$work/component-found.png" || fail "the loss found is not the new one"
shot found

step "manual on a field"
# Closing the search gave the keyboard back to "Pesquisa"; on from there is the date. The
# context-menu key opens the help menu of the field.
keys Tab
settle
windows=$(program_windows)
keys Menu
wait_until "help menu shown" eval '(($(program_windows) > windows))'
keys Down Return  # "Ajuda"
wait_until "manual window shown" visible_window '^Manual do KESTRODA$'
wait_until "manual window has the focus" active_is '^Manual do KESTRODA$'
# The page of the date's subject; its first line is the subject.
keys ctrl+Home shift+End
copy_expecting "manual page of the date" "DATA DA PERDA"
keys ctrl+End
type_text " Revisado no teste de ponta a ponta."
keys ctrl+a
copy_expecting "page edited" "Informe a data em que a perda ocorreu, no formato dd/mm/aa (por exemplo 05/03/24). \
Uma nova perda já vem com a data de hoje. Revisado no teste de ponta a ponta."
keys ctrl+End
settle
shot manual
keys alt+F4
wait_until "manual window closed" no_visible_window '^Manual do KESTRODA$'
wait_until "back in the main window" active_is 'Usuário: "DEMO"'
expect_no_message
shot manual-closed

step "leave with Sair"
keys alt+s
wait_until "program ends" eval "! kill -0 $program 2>/dev/null"
status=0
wait "$program" || status=$?
((status == 0)) || fail "program ended with status $status"
shot left
wait_until "Pormundel.exe started" test -s "$suite/pormundel-args.txt"
[ "$(cat "$suite/pormundel-args.txt")" = PERDAS ] || fail "Pormundel.exe got: $(cat "$suite/pormundel-args.txt")"

# --- The rows, now that the engine has let the files go ------------------------------------

# One row, each column as "NAME value" on a line of its own.
query() {
  printf 'set list on;\n%s;\n' "$2" | isql-fb -q -ch UTF8 -user SYSDBA "$1" 2>&1 | sed 's/ \+$//; /^$/d'
}
expect_rows() {
  local database=$1 sql=$2 expected=$3 got
  got=$(query "$database" "$sql")
  [ "$got" = "$expected" ] || fail "rows differ for: $sql
expected:
$expected
got:
$got"
}
main_db=$suite/dados/kestroda.bd

step "loss row"
expect_rows "$main_db" "select ESTACAO, DATA, COMPONENTE, LOTE, FORNECEDOR, LABORATORIO, QUANTIDADE, UNIDADE, MOTIVO, \
DCB, JUSTIFICATIVA, RESPONSAVEL from PERDAS where CODIGO = 4" \
"ESTACAO                         01
DATA                            $iso_today 00:00:00.0000
COMPONENTE                      Vitamina B12
LOTE                            B12-240311
FORNECEDOR                      Farmaquímica
LABORATORIO                     LAB SOLIDOS
QUANTIDADE                      2.00000000
UNIDADE                         g
MOTIVO                          Perda no processo
DCB                             02331
JUSTIFICATIVA                   Frasco quebrado na bancada
RESPONSAVEL                     Ana Paula"

step "movement row"
expect_rows "$main_db" "select CODMOVEST, ESTACAO, CODPROD, LOTE, FORNECEDOR, LABORATORIO, DATA, DESCRICAO, QUANTIDADE, \
UNIDADE, USADOESTPREV, USADOESTCOR from MOVEST where CODPERDA = '4'" \
"CODMOVEST                       4
ESTACAO                         01
CODPROD                         02331
LOTE                            B12-240311
FORNECEDOR                      Farmaquímica
LABORATORIO                     LAB SOLIDOS
DATA                            $iso_today
DESCRICAO                       Vitamina B12
QUANTIDADE                      2.00000000
UNIDADE                         g
USADOESTPREV                    1
USADOESTCOR                     1"

step "lot balances"
# 2 g from a lot kept in mg: 25000 - 2000.
expect_rows "$main_db" "select SALDOCORRENTE, SALDOPREVISTO from ESTLOTE where LOTE = 'B12-240311'" \
"SALDOCORRENTE                   23000.00000000
SALDOPREVISTO                   23000.00000000"

step "manual page"
query "$suite/TUTORIAL.BD" "select TEXTO from TUTORIAL where ASSUNTO = 'DATA DA PERDA - Perdas' and PAGINA = 1" |
  grep -q 'Revisado no teste de ponta a ponta\.$' || fail "the page edited is not stored"

ok=true
echo "e2e: passed, $step_no steps, screens in $screens"
