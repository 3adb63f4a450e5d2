#!/usr/bin/env bash
# The static checks of .clang-tidy over every source file of the program (not the tests,
# the benchmarks or the files Qt generates), on the compile commands of build/: any
# finding fails the run. Called by scripts/probar.sh after build/ is configured.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
carpetas="ado|app|articles|base|companion|data|lookup|purchases|schema|session|ui"
run-clang-tidy -quiet -j"$(nproc)" -p build "^$PWD/($carpetas)/.*\.cpp\$" >build/clang-tidy.log 2>&1 || {
  grep -E "(warning|error):" build/clang-tidy.log | sort -u | head -n 60
  echo "clang-tidy: hay hallazgos (build/clang-tidy.log)"; exit 1
}
echo "clang-tidy: sin hallazgos"
