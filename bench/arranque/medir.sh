#!/bin/bash
# The program's start-up against the least a Qt program does, in turn, medians of RUNS
# pairs (11 by default):
# - to a painted main window: the program built to end at its first paint, against a
#   window of the same size painted by a bare Qt program;
# - without a window: the program's headless run of a one-line script (start-up, then
#   one statement), against a bare Qt program reading one row with the sqlite3 C API,
#   both on the minimal platform, which the program takes for a run without a window.
# The window needs a display (DISPLAY, e.g. an Xvfb server).
#   bench/arranque/medir.sh BUILD [RUNS]      (BUILD: the build folder, e.g. build)
set -euo pipefail
build=$(cd "${1:?uso: medir.sh BUILD [RUNS]}" && pwd)
runs=${2:-11}
aqui=$(cd "$(dirname "$0")" && pwd)
: "${DISPLAY:?the window needs a display: DISPLAY=:N (e.g. Xvfb :N)}"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/app/rmautoimpr" --crear-base "$tmp/empresa.sqlite" --demo
printf 'SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = %s\r\n' "'CUIT'" >"$tmp/uno.sql"
parametros="@server=sqlite;@dbname=$tmp/empresa.sqlite;@usuario=ana;@Password=x;"
export XDG_DATA_HOME="$tmp/datos" HOME="$tmp"
cd "$tmp"

python3 "$aqui/pares.py" -n "$runs" --nombre "ventana principal pintada" \
    "$build/bench/arranque/rmautoimpr_hasta_pintar '$parametros'" \
    "$build/bench/arranque/ventana_minima"
QT_QPA_PLATFORM=minimal python3 "$aqui/pares.py" -n "$runs" --nombre "sin ventana (script de una sentencia)" \
    "$build/app/rmautoimpr '$parametros' --script $tmp/uno.sql" \
    "$build/bench/arranque/sin_ventana_minimo $tmp/empresa.sqlite"
