#!/usr/bin/env bash
# Times the headless CITI purchases export of a generated month (VOUCHERS rows, one to
# four VAT slots each) against its baseline on the same file: compras_c, the same rows
# read through the sqlite3 C API and the same records written with snprintf (built with
# the program: build/bench/compras/compras_c). The two run in turn, RUNS times each;
# it prints the medians of wall and CPU seconds, the median of the pair-by-pair wall
# ratios, the program's peak memory, and whether both wrote the same files byte for byte.
# The bare query of the rows (consulta_sola.py) is timed once more for reference.
#
#   bench/compras/medir.sh PROGRAMA BASELINE [VOUCHERS [RUNS]]    (default 100000, 5)
set -euo pipefail
if (($# < 2)); then
  echo "uso: $0 PROGRAMA BASELINE [COMPROBANTES [CORRIDAS]]" >&2
  exit 2
fi
programa=$(realpath "$1")
baseline=$(realpath "$2")
cantidad=${3:-100000}
corridas=${4:-5}
aqui=$(dirname "$(realpath "$0")")
# The program chooses its own platform for a run without a window, as a user runs it.
carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
mkdir -p "$carpeta/salida" "$carpeta/temp"
export TEMP="$carpeta/temp"

"$programa" --crear-base "$carpeta/empresa.sqlite" 2>/dev/null
python3 "$aqui/generar_mes.py" "$carpeta/empresa.sqlite" "$cantidad"

mediana() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }

# "wall cpu kilobytes" of one run, the processor time to the microsecond (bench/tiempo.py)
medir() {
  python3 "$aqui/../tiempo.py" /dev/null "$@"
}

declare -a pw pc pm bw bcpu bm qw razones
for _ in $(seq "$corridas"); do
  read -r w c m < <(medir "$programa" "@server=sqlite;@dbname=$carpeta/empresa.sqlite;@usuario=ana;@Password=x;" \
    --compras 2015-03 --carpeta "$carpeta/salida")
  pw+=("$w") pc+=("$c") pm+=("$m")
  read -r w2 c m < <(medir "$baseline" "$carpeta/empresa.sqlite" 2015-03-01 2015-03-31 \
    "$carpeta/base.TXT" "$carpeta/baseAlicuota.TXT")
  bw+=("$w2") bcpu+=("$c") bm+=("$m")
  razones+=("$(echo "$w / ($w2 + 0.0001)" | bc -l)")
  read -r w c m < <(medir python3 "$aqui/consulta_sola.py" "$carpeta/empresa.sqlite")
  qw+=("$w")
done
iguales() { cmp -s "$1" "$2" && echo iguales || echo DISTINTOS; }
lineas=$(( $(stat -c %s "$carpeta/salida/COMPRAS_MAR015.TXT") / 327 ))
alicuotas=$(( $(stat -c %s "$carpeta/salida/COMPRAS_MAR015Alicuota.TXT") / 86 ))
printf '%-12s %10s %10s %12s\n' "" wall_s cpu_s memoria_MiB
printf '%-12s %10s %10s %12.1f\n' exportacion "$(mediana "${pw[@]}")" "$(mediana "${pc[@]}")" "$(echo "$(mediana "${pm[@]}") / 1024" | bc -l)"
printf '%-12s %10s %10s %12.1f\n' baseline "$(mediana "${bw[@]}")" "$(mediana "${bcpu[@]}")" "$(echo "$(mediana "${bm[@]}") / 1024" | bc -l)"
printf '%-12s %10s\n' consulta "$(mediana "${qw[@]}")"
printf 'razon wall %.2f (mediana de %d pares); %d comprobantes, %d lineas de alicuotas\n' \
  "$(mediana "${razones[@]}")" "$corridas" "$lineas" "$alicuotas"
printf 'comprobantes %s, alicuotas %s\n' \
  "$(iguales "$carpeta/salida/COMPRAS_MAR015.TXT" "$carpeta/base.TXT")" \
  "$(iguales "$carpeta/salida/COMPRAS_MAR015Alicuota.TXT" "$carpeta/baseAlicuota.TXT")"
