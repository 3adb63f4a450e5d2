#!/usr/bin/env bash
# Times, on one company file, the program's headless remitos export of an early and a
# late month against the best single query for the same answer (one GROUP BY over the
# month through the (TC, FECHA) index, run by the stock sqlite3 shell), three runs each,
# medians; prints the ratio, the program's peak memory, and checks that the file's book
# lines are the query's lines.
#
#   bench/medir_exportacion.sh PROGRAMA ARCHIVO [AAAA-MM ...]     (default 2014-02 2015-11)
set -euo pipefail
if (($# < 2)); then
  echo "uso: $0 PROGRAMA ARCHIVO [AAAA-MM ...]" >&2
  exit 2
fi
programa=$(realpath "$1") archivo=$(realpath "$2")
shift 2
meses=("$@")
((${#meses[@]})) || meses=(2014-02 2015-11)
command -v /usr/bin/time >/dev/null || { echo "falta /usr/bin/time (apt-get install time)" >&2; exit 2; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
abreviaturas=(ENE FEB MAR ABR MAY JUN JUL AGO SEP OCT NOV DIC)

mediana() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }

# "seconds kilobytes" of one run of the command
medir() { /usr/bin/time -f '%e %M' -o "$carpeta/tiempo" "$@" >"$carpeta/salida" 2>/dev/null || true; cat "$carpeta/tiempo"; }

printf '%-8s %12s %12s %7s %12s %s\n' mes programa_s consulta_s razon memoria_MB lineas
for mes in "${meses[@]}"; do
  anio=${mes%-*} m=${mes#*-}
  desde="$anio-$m-01"
  hasta=$(date -d "$desde +1 month -1 day" +%F)
  consulta="WITH ultimo AS (
      SELECT substr(IDCOMPROBANTE, 1, 4) AS sucursal, max(IDCOMPROBANTE) AS id FROM V_MV_CPTE
      WHERE TC = 'RM' AND FECHA >= '$desde' AND FECHA <= '$hasta 00:00:00' AND substr(IDCOMPROBANTE, 13, 1) IN ('R', 'r')
      GROUP BY 1)
    SELECT trim(b.ObservacionesR) || ' ' || CAST(b.R_SUC_DEFAULT AS INTEGER) || ' 91 ' || CAST(substr(u.id, 5, 8) AS INTEGER)
    FROM V_TA_CPTE b JOIN ultimo u ON u.sucursal = printf('%04d', b.R_SUC_DEFAULT)
    WHERE b.CODIGO = 'RM' AND b.ObservacionesR <> '' ORDER BY b.id;"
  tp=() tc=() mp=()
  for _ in 1 2 3; do
    read -r s k < <(medir "$programa" "@server=sqlite;@dbname=$archivo;@usuario=ana;@Password=x;" \
      --remitos "$mes" --carpeta "$carpeta")
    tp+=("$s") mp+=("$k")
    read -r s _ < <(medir sqlite3 "$archivo" "$consulta")
    tc+=("$s")
  done
  cp "$carpeta/salida" "$carpeta/esperado"
  salida="$carpeta/REMITOS_${abreviaturas[10#$m - 1]}_$anio.txt"
  if [[ -f $salida ]] && diff <(tail -n +3 "$salida" | tr -d '\r') "$carpeta/esperado" >/dev/null; then
    lineas="iguales ($(wc -l <"$carpeta/esperado") libros)"
  else
    lineas="DISTINTAS"
  fi
  p=$(mediana "${tp[@]}") c=$(mediana "${tc[@]}") k=$(mediana "${mp[@]}")
  printf '%-8s %12s %12s %7s %12s %s\n' "$mes" "$p" "$c" "$(awk -v a="$p" -v b="$c" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }')" \
    "$(awk -v k="$k" 'BEGIN { printf "%.0f", k / 1024 }')" "$lineas"
done
