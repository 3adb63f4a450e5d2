#!/usr/bin/env bash
# Times, on one company file, the program's headless remitos export of an early and a
# late month against the best single query for the same answer (one GROUP BY over the
# month through the (TC, FECHA) index, run by the stock sqlite3 shell), RONDAS runs each
# (5 by default), medians; prints the ratio, the program's peak memory, and checks that
# the file's book lines are the query's lines.
#
# And the export's own work against the least that work needs: the program's run minus
# its start-up (the same program running a one-statement script on the same file),
# against one statement that finds each book's last remito of the month through the
# file's index (IX_V_MV_CPTE_SUCURSAL), timed in-process by the shell (.timer); both as
# processor time (user + system) and as elapsed time. Its lines are checked too.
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
rondas=${RONDAS:-5}
aqui=$(dirname "$(realpath "$0")")
# The program chooses its own platform for a run without a window, as a user runs it.
carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
abreviaturas=(ENE FEB MAR ABR MAY JUN JUL AGO SEP OCT NOV DIC)
parametros="@server=sqlite;@dbname=$archivo;@usuario=ana;@Password=x;"
printf 'SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = %s\r\n' "'CUIT'" >"$carpeta/uno.sql"

mediana() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }
ms() { awk -v s="$1" 'BEGIN { printf "%.0f", s * 1000 }'; }
razon() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }'; }

# "seconds processor-seconds kilobytes" of one run of the command, the processor time to
# the microsecond (bench/tiempo.py; /usr/bin/time counts hundredths)
medir() {
  python3 "$aqui/tiempo.py" "$carpeta/salida" "$@"
}

# "seconds processor-seconds" of a statement inside the shell, its lines in $carpeta/indice
en_proceso() {
  printf '.timer on\n%s\n' "$2" | sqlite3 "$1" >"$carpeta/indice.crudo"
  grep -v '^Run Time:' "$carpeta/indice.crudo" >"$carpeta/indice" || true
  grep '^Run Time:' "$carpeta/indice.crudo" | tail -1 | awk '{ printf "%s %.6f\n", $4, $6 + $8 }'
}

printf '%-8s %11s %11s %6s %11s | %-24s %-24s %11s | %s\n' mes programa_s consulta_s razon memoria_MB \
  "trabajo_ms(cpu/real)" "indice_ms(cpu/real)" "razon(cpu)" lineas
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
  # each book's last remito of the month, read through the index from its end
  indice="SELECT trim(b.ObservacionesR) || ' ' || CAST(b.R_SUC_DEFAULT AS INTEGER) || ' 91 ' || CAST(substr(r.IDCOMPROBANTE, 5, 8) AS INTEGER)
    FROM V_TA_CPTE b JOIN V_MV_CPTE r ON r.rowid = (
        SELECT rowid FROM V_MV_CPTE
        WHERE TC = 'RM' AND substr(IDCOMPROBANTE, 1, 4) = printf('%04d', b.R_SUC_DEFAULT)
          AND substr(FECHA, 1, 7) = '$anio-$m' AND FECHA <= '$hasta 00:00:00'
          AND substr(IDCOMPROBANTE, 13, 1) IN ('R', 'r')
        ORDER BY IDCOMPROBANTE DESC LIMIT 1)
    WHERE b.CODIGO = 'RM' AND b.ObservacionesR <> '' ORDER BY b.id;"
  tp=() cp=() mp=() ta=() ca=() tc=() ti=() ci=()
  for ((r = 0; r < rondas; ++r)); do
    read -r s c k < <(medir "$programa" "$parametros" --remitos "$mes" --carpeta "$carpeta")
    tp+=("$s") cp+=("$c") mp+=("$k")
    read -r s c _ < <(medir "$programa" "$parametros" --script "$carpeta/uno.sql")
    ta+=("$s") ca+=("$c")
    read -r s _ _ < <(medir sqlite3 "$archivo" "$consulta")
    tc+=("$s")
    cp "$carpeta/salida" "$carpeta/esperado"
    read -r s c < <(en_proceso "$archivo" "$indice")
    ti+=("$s") ci+=("$c")
  done
  salida="$carpeta/REMITOS_${abreviaturas[10#$m - 1]}_$anio.txt"
  if [[ -f $salida ]] && diff <(tail -n +3 "$salida" | tr -d '\r') "$carpeta/esperado" >/dev/null &&
    diff "$carpeta/esperado" "$carpeta/indice" >/dev/null; then
    lineas="iguales ($(wc -l <"$carpeta/esperado") libros)"
  else
    lineas="DISTINTAS"
  fi
  p=$(mediana "${tp[@]}") c=$(mediana "${tc[@]}") k=$(mediana "${mp[@]}")
  trabajo_cpu=$(awk -v a="$(mediana "${cp[@]}")" -v b="$(mediana "${ca[@]}")" 'BEGIN { print a - b }')
  trabajo_real=$(awk -v a="$p" -v b="$(mediana "${ta[@]}")" 'BEGIN { print a - b }')
  indice_cpu=$(mediana "${ci[@]}") indice_real=$(mediana "${ti[@]}")
  printf '%-8s %11s %11s %6s %11s | %-24s %-24s %11s | %s\n' "$mes" "$p" "$c" "$(razon "$p" "$c")" \
    "$(awk -v k="$k" 'BEGIN { printf "%.0f", k / 1024 }')" \
    "$(ms "$trabajo_cpu") / $(ms "$trabajo_real")" "$(ms "$indice_cpu") / $(ms "$indice_real")" \
    "$(razon "$trabajo_cpu" "$indice_cpu")" "$lineas"
done
