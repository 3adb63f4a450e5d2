#!/usr/bin/env bash
# The month's remitos export on PostgreSQL: LIBROS books and LIBROS x POR_LIBRO remitos
# (default 1,000 and 1,000: a million remitos in March 2015), in a server of its own
# (scripts/servidor_pg.sh) reached through psqlODBC. Times, three runs each in turn,
# the program's headless export (--remitos 2015-03) against psql running the same
# statements on the same database (the books' query, then each book's query, as the
# program sends them) and against psql running the best single query for the same
# answer (one GROUP BY over the month's remitos), and prints the medians of wall and
# CPU seconds, the program's peak memory and the ratios; checks that the file has a
# line per book and that its book lines are the GROUP BY's.
#
#   bench/postgresql/medir.sh PROGRAMA [LIBROS [POR_LIBRO]]
set -euo pipefail
if (($# < 1)); then
  echo "uso: $0 PROGRAMA [LIBROS [POR_LIBRO]]" >&2
  exit 2
fi
programa=$(realpath "$1")
libros=${2:-1000}
porlibro=${3:-1000}
aqui=$(dirname "$(realpath "$0")")
raiz=$(realpath "$aqui/../..")
command -v /usr/bin/time >/dev/null || { echo "falta /usr/bin/time (apt-get install time)" >&2; exit 2; }
# The program chooses its own platform for a run without a window, as a user runs it.

eval "$(bash "$raiz/scripts/servidor_pg.sh" iniciar)"
carpeta=$(mktemp -d)
trap 'bash "$raiz/scripts/servidor_pg.sh" borrar "$RM_PG_CARPETA"; rm -rf "$carpeta"' EXIT
mkdir -p "$carpeta/salida" "$carpeta/temp"
export TEMP="$carpeta/temp" PGPASSWORD="$RM_PG_CLAVE"
psql_ana() { psql -X -q -h 127.0.0.1 -p "$RM_PG_PUERTO" -U ana "$@"; }

psql_ana -d postgres -c "CREATE DATABASE remitos_bench" >/dev/null
parametros="@server=odbc:$RM_PG_DSN;@dbname=remitos_bench;@usuario=ana;@Password=$RM_PG_CLAVE;"
"$programa" "$parametros" --crear-esquema 2>/dev/null
echo "generando $libros libros y $((libros * porlibro)) remitos..."
psql_ana -d remitos_bench -v ON_ERROR_STOP=1 -v libros="$libros" -v porlibro="$porlibro" -f "$aqui/generar.sql" >/dev/null

# The statements of the export, as the program sends them (their PostgreSQL text is the same).
{
  echo "SET DateStyle = 'ISO, DMY';"
  echo "SELECT * FROM V_TA_CPTE WHERE CODIGO='RM' AND ObservacionesR<>'';"
  for ((i = 1; i <= libros; i++)); do
    printf "SELECT * FROM V_MV_CPTE WHERE TC='RM' AND SUBSTRING(IDCOMPROBANTE,13,1)='R' AND SUBSTRING(IDCOMPROBANTE,1,4)='%04d' AND  (FECHA >= '01/03/2015' AND FECHA <= '31/03/2015') order by IDCOMPROBANTE DESC;\n" "$i"
  done
} >"$carpeta/consultas.sql"

# The best single query: each point of sale's last remito of the month.
cat >"$carpeta/agrupada.sql" <<'FIN'
SET DateStyle = 'ISO, DMY';
SELECT substring(IDCOMPROBANTE, 1, 4), max(IDCOMPROBANTE) FROM V_MV_CPTE
 WHERE TC = 'RM' AND substring(IDCOMPROBANTE, 13, 1) = 'R' AND FECHA >= '01/03/2015' AND FECHA <= '31/03/2015'
 GROUP BY substring(IDCOMPROBANTE, 1, 4) ORDER BY 1;
FIN

mediana() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }
medir() {
  /usr/bin/time -f '%e %U %S %M' -o "$carpeta/tiempo" "$@" >/dev/null 2>&1 || true
  tail -n 1 "$carpeta/tiempo" | awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }'
}

declare -a pw pc pm cw cc gw gc
for _ in 1 2 3; do
  read -r w c m < <(medir "$programa" "$parametros" --remitos 2015-03 --carpeta "$carpeta/salida")
  pw+=("$w") pc+=("$c") pm+=("$m")
  read -r w c m < <(medir psql -X -q -A -t -h 127.0.0.1 -p "$RM_PG_PUERTO" -U ana -d remitos_bench -f "$carpeta/consultas.sql")
  cw+=("$w") cc+=("$c")
  read -r w c m < <(medir psql -X -q -A -t -h 127.0.0.1 -p "$RM_PG_PUERTO" -U ana -d remitos_bench -f "$carpeta/agrupada.sql")
  gw+=("$w") gc+=("$c")
done
# the file's book lines (point of sale and last number) against the GROUP BY's
tail -n +3 "$carpeta/salida/REMITOS_MAR_2015.txt" | tr -d '\r' | awk '{ printf "%04d %d\n", $2, $4 }' | sort >"$carpeta/archivo"
psql_ana -d remitos_bench -A -t -F ' ' -f "$carpeta/agrupada.sql" | awk 'NF == 2 { printf "%s %d\n", $1, substr($2, 5, 8) }' |
  sort >"$carpeta/agrupada"
iguales=$(cmp -s "$carpeta/archivo" "$carpeta/agrupada" && echo si || echo NO)
lineas=$(($(wc -l <"$carpeta/salida/REMITOS_MAR_2015.txt") - 2))
printf '%-12s %10s %10s %12s\n' "" wall_s cpu_s memoria_MB
printf '%-12s %10s %10s %12.1f\n' exportacion "$(mediana "${pw[@]}")" "$(mediana "${pc[@]}")" "$(echo "$(mediana "${pm[@]}") / 1024" | bc -l)"
printf '%-12s %10s %10s\n' psql "$(mediana "${cw[@]}")" "$(mediana "${cc[@]}")"
printf '%-12s %10s %10s\n' group_by "$(mediana "${gw[@]}")" "$(mediana "${gc[@]}")"
printf 'razon wall contra psql %.2f, contra el GROUP BY %.2f; %d lineas de libros (esperadas %d), la ultima: %s\n' \
  "$(echo "$(mediana "${pw[@]}") / $(mediana "${cw[@]}")" | bc -l)" \
  "$(echo "$(mediana "${pw[@]}") / $(mediana "${gw[@]}")" | bc -l)" "$lineas" "$libros" \
  "$(tail -n 1 "$carpeta/salida/REMITOS_MAR_2015.txt" | tr -d '\r')"
printf 'las lineas de libros son las del GROUP BY: %s\n' "$iguales"
