#!/usr/bin/env bash
# The month's CITI purchases export on PostgreSQL: the month of bench/compras (VOUCHERS
# vouchers of March 2015, generar_mes.py's rows) copied into a server of its own
# (scripts/servidor_pg.sh) and exported through psqlODBC. Times RUNS runs of the
# program's headless export (--compras 2015-03), in turn with those of OTHER (an earlier
# build, for a before/after) when given, and of psql reading the month's rows once (the
# export's own statement, every row sent to psql and dropped); prints the medians of
# wall and CPU seconds and of peak memory, and checks that every run wrote the same
# two files as the program's export of the same month from an embedded file (or the
# same lines in another order: vouchers of the same day come in the server's order).
# With the program's build also comes leer_mes (bench/postgresql/leer_mes.cpp): the
# month's statement read through the data-access layer alone, its seconds and peak
# memory printed once per program (the export's own peak includes the check after it).
#
#   bench/postgresql/compras.sh PROGRAMA [VOUCHERS [RUNS [OTHER]]]   (default 100000, 3)
#
# RUNS 0: only leer_mes and psql (no export, no embedded file).
set -euo pipefail
if (($# < 1)); then
  echo "uso: $0 PROGRAMA [COMPROBANTES [CORRIDAS [OTRO_PROGRAMA]]]" >&2
  exit 2
fi
programa=$(realpath "$1")
cantidad=${2:-100000}
corridas=${3:-3}
otro=${4:+$(realpath "$4")}
aqui=$(dirname "$(realpath "$0")")
raiz=$(realpath "$aqui/../..")
command -v /usr/bin/time >/dev/null || { echo "falta /usr/bin/time (apt-get install time)" >&2; exit 2; }
# The program chooses its own platform for a run without a window, as a user runs it.

eval "$(bash "$raiz/scripts/servidor_pg.sh" iniciar)"
carpeta=$(mktemp -d)
trap 'bash "$raiz/scripts/servidor_pg.sh" borrar "$RM_PG_CARPETA"; rm -rf "$carpeta"' EXIT
mkdir -p "$carpeta/sqlite" "$carpeta/salida" "$carpeta/temp"
export TEMP="$carpeta/temp" PGPASSWORD="$RM_PG_CLAVE"
psql_ana() { psql -X -q -h 127.0.0.1 -p "$RM_PG_PUERTO" -U ana "$@"; }

echo "generando $cantidad comprobantes..."
psql_ana -d postgres -c "CREATE DATABASE compras_bench" >/dev/null
parametros="@server=odbc:$RM_PG_DSN;@dbname=compras_bench;@usuario=ana;@Password=$RM_PG_CLAVE;"
"$programa" "$parametros" --crear-esquema 2>/dev/null
python3 "$aqui/mes_de_compras.py" "$cantidad" | psql_ana -d compras_bench -v ON_ERROR_STOP=1 >/dev/null

# The files the same month gives from an embedded file.
if ((corridas > 0)); then
  "$programa" --crear-base "$carpeta/empresa.sqlite" 2>/dev/null
  python3 "$raiz/bench/compras/generar_mes.py" "$carpeta/empresa.sqlite" "$cantidad"
  "$programa" "@server=sqlite;@dbname=$carpeta/empresa.sqlite;@usuario=ana;@Password=x;" \
    --compras 2015-03 --carpeta "$carpeta/sqlite" >/dev/null 2>&1 || true
fi

mediana() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }
# "wall cpu kilobytes" of one run (a status other than 0 adds a line before the last)
medir() {
  /usr/bin/time -f '%e %U %S %M' -o "$carpeta/tiempo" "$@" >/dev/null 2>&1 || true
  tail -n 1 "$carpeta/tiempo" | awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }'
}
distintos=0
comparar() {
  for f in COMPRAS_MAR015.TXT COMPRAS_MAR015Alicuota.TXT; do
    cmp -s "$carpeta/salida/$f" "$carpeta/sqlite/$f" && continue
    if cmp -s <(sort "$carpeta/salida/$f") <(sort "$carpeta/sqlite/$f"); then
      echo "$1: $f con las lineas de SQLite en otro orden"
    else
      echo "$1: $f distinto del de SQLite"; distintos=1
    fi
  done
  rm -f "$carpeta/salida/"*
}

consulta="SELECT * FROM LIBROIVACOMPRAS WHERE FECHA >= '01/03/2015' AND FECHA <= '31/03/2015' AND abs(LIVA_TOTAL)>0.01 order by fecha"
declare -a pw pc pm ow oc om qw qc
correr_programa() {
  read -r w c m < <(medir "$programa" "$parametros" --compras 2015-03 --carpeta "$carpeta/salida")
  pw+=("$w") pc+=("$c") pm+=("$m")
  comparar programa
}
correr_otro() {
  read -r w c m < <(medir "$otro" "$parametros" --compras 2015-03 --carpeta "$carpeta/salida")
  ow+=("$w") oc+=("$c") om+=("$m")
  comparar otro
}
# The two programs take turns at going first: the run after psql's is not always the same.
for i in $(seq $((corridas > 0 ? corridas : 1))); do
  if ((corridas > 0)) && [ -n "$otro" ] && ((i % 2 == 0)); then
    correr_otro
    correr_programa
  elif ((corridas > 0)); then
    correr_programa
    [ -z "$otro" ] || correr_otro
  fi
  read -r w c m < <(medir psql -X -q -A -t -o /dev/null -h 127.0.0.1 -p "$RM_PG_PUERTO" -U ana -d compras_bench \
    -c "SET DateStyle = 'ISO, DMY'" -c "$consulta")
  qw+=("$w") qc+=("$c")
done
mib() { echo "$(mediana "$@") / 1024" | bc -l; }
printf '%-12s %10s %10s %12s\n' "" wall_s cpu_s memoria_MiB
if ((corridas > 0)); then
  printf '%-12s %10s %10s %12.1f\n' programa "$(mediana "${pw[@]}")" "$(mediana "${pc[@]}")" "$(mib "${pm[@]}")"
fi
if ((corridas > 0)) && [ -n "$otro" ]; then
  printf '%-12s %10s %10s %12.1f\n' otro "$(mediana "${ow[@]}")" "$(mediana "${oc[@]}")" "$(mib "${om[@]}")"
fi
printf '%-12s %10s %10s\n' psql "$(mediana "${qw[@]}")" "$(mediana "${qc[@]}")"
cadena="PROVIDER=SQLOLEDB;Server=odbc:$RM_PG_DSN;Database =compras_bench;UId=ana;Pwd=$RM_PG_CLAVE;"
for p in "$programa" ${otro:+"$otro"}; do
  lector="$(dirname "$p")/../bench/postgresql/leer_mes"
  if [ -x "$lector" ]; then printf 'leer_mes de %s: %s\n' "$p" "$("$lector" "$cadena" "$consulta")"; fi
done
if ((corridas > 0)); then
  printf '%d comprobantes, %d corridas; archivos iguales a los de SQLite: %s\n' "$cantidad" "$corridas" \
    "$( ((distintos)) && echo NO || echo si)"
fi
