#!/usr/bin/env bash
# Times the headless CITI purchases export of a generated month (VOUCHERS rows, one to
# four VAT slots each) against the bare query of the same rows on the same file
# (consulta_sola.py: the month in date order, every column read once, rows streamed),
# three runs each, medians of wall and CPU seconds and of peak memory; prints the
# ratios. Run with two sizes to see that the export's memory does not grow with the
# month: its rows are streamed from a forward-only recordset, never held.
#
#   bench/compras/medir.sh PROGRAMA [VOUCHERS]      (default 100000)
set -euo pipefail
if (($# < 1)); then
  echo "uso: $0 PROGRAMA [COMPROBANTES]" >&2
  exit 2
fi
programa=$(realpath "$1")
cantidad=${2:-100000}
aqui=$(dirname "$(realpath "$0")")
command -v /usr/bin/time >/dev/null || { echo "falta /usr/bin/time (apt-get install time)" >&2; exit 2; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
mkdir -p "$carpeta/salida" "$carpeta/temp"
export TEMP="$carpeta/temp"

"$programa" --crear-base "$carpeta/empresa.sqlite" 2>/dev/null
python3 "$aqui/generar_mes.py" "$carpeta/empresa.sqlite" "$cantidad"

mediana() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }

# "wall cpu kilobytes" of one run
medir() {
  /usr/bin/time -f '%e %U %S %M' -o "$carpeta/tiempo" "$@" >/dev/null 2>&1 || true
  # the last line: a status other than 0 (3: totals listed) adds a line before it
  tail -n 1 "$carpeta/tiempo" | awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }'
}

declare -a pw pc pm cw cc cm
for _ in 1 2 3; do
  read -r w c m < <(medir "$programa" "@server=sqlite;@dbname=$carpeta/empresa.sqlite;@usuario=ana;@Password=x;" \
    --compras 2015-03 --carpeta "$carpeta/salida")
  pw+=("$w") pc+=("$c") pm+=("$m")
  read -r w c m < <(medir python3 "$aqui/consulta_sola.py" "$carpeta/empresa.sqlite")
  cw+=("$w") cc+=("$c") cm+=("$m")
done
lineas=$(( $(stat -c %s "$carpeta/salida/COMPRAS_MAR015.TXT") / 327 ))
alicuotas=$(( $(stat -c %s "$carpeta/salida/COMPRAS_MAR015Alicuota.TXT") / 86 ))
printf '%-10s %10s %10s %12s\n' "" wall_s cpu_s memoria_MB
printf '%-10s %10s %10s %12.1f\n' exportacion "$(mediana "${pw[@]}")" "$(mediana "${pc[@]}")" "$(echo "$(mediana "${pm[@]}") / 1024" | bc -l)"
printf '%-10s %10s %10s %12.1f\n' consulta "$(mediana "${cw[@]}")" "$(mediana "${cc[@]}")" "$(echo "$(mediana "${cm[@]}") / 1024" | bc -l)"
printf 'razon wall %.2f, cpu %.2f, memoria %.2f; %d comprobantes, %d lineas de alicuotas\n' \
  "$(echo "$(mediana "${pw[@]}") / $(mediana "${cw[@]}")" | bc -l)" \
  "$(echo "$(mediana "${pc[@]}") / $(mediana "${cc[@]}")" | bc -l)" \
  "$(echo "$(mediana "${pm[@]}") / $(mediana "${cm[@]}")" | bc -l)" "$lineas" "$alicuotas"
