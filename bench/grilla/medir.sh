#!/bin/bash
# The grid lookup of N articles (100,000 by default) to a painted window, against the
# same rows in a plain QTableView, in turn, medians of RUNS pairs (11 by default). The
# program is the one built to end at its first paint, run as `--consulta
# V_MA_ARTICULOS` (the standard article definition: description and identifier of the
# articles not suspended, by description); the setting Top_Default lets every row in.
# Needs a display (DISPLAY, e.g. an Xvfb server) and the stock sqlite3 shell.
#   bench/grilla/medir.sh BUILD [N [RUNS]]
set -euo pipefail
build=$(cd "${1:?uso: medir.sh BUILD [N [RUNS]]}" && pwd)
n=${2:-100000}
runs=${3:-11}
aqui=$(cd "$(dirname "$0")" && pwd)
: "${DISPLAY:?the window needs a display: DISPLAY=:N (e.g. Xvfb :N)}"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/app/rmautoimpr" --crear-base "$tmp/empresa.sqlite"
# Articles of every stock level; one in fifty suspended.
sqlite3 "$tmp/empresa.sqlite" <<SQL
INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('Top_Default', '$n');
WITH RECURSIVE i(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM i WHERE k < $n * 50 / 49 + 1)
INSERT INTO V_MA_ARTICULOS (IDARTICULO, Descripcion, Suspendido, PUNTOPEDIDO, Stock, PRECIO3)
SELECT printf('%25d', k), 'ARTICULO ' || printf('%07d', (k * 7919) % 1000003), k % 50 = 0, k % 7, k % 11, k % 1000
FROM i;
SQL
activos=$(sqlite3 "$tmp/empresa.sqlite" "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE Suspendido = 0")
echo "artículos no suspendidos: $activos (se muestran hasta $n)"
parametros="@server=sqlite;@dbname=$tmp/empresa.sqlite;@usuario=ana;@Password=x;"
export XDG_DATA_HOME="$tmp/datos" HOME="$tmp"
cd "$tmp"

python3 "$aqui/../arranque/pares.py" -n "$runs" --nombre "consulta de $n artículos pintada" \
    "$build/bench/arranque/rmautoimpr_hasta_pintar '$parametros' --consulta V_MA_ARTICULOS" \
    "$build/bench/grilla/grilla_simple $tmp/empresa.sqlite 'SELECT DESCRIPCION, IDARTICULO FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION LIMIT $n'"
