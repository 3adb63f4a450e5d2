#!/usr/bin/env bash
# The test suite again on a build with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-san/, through ccache when there is one): a read of freed memory or undefined
# behaviour anywhere in a test fails the run instead of passing by luck, and so does a
# broken assert (this build keeps them). Then every fuzzing harness of fuzz/ built with
# clang and run for a few seconds on its seeds, so a harness that no longer builds or
# breaks at once fails the run too. Called by scripts/probar.sh with the PostgreSQL test
# server running (its environment exported).
set -euo pipefail
cd "$(dirname "$0")/.."

lanzador=()
if command -v ccache >/dev/null; then
  lanzador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi
sanitizadores="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# The release flags without -DNDEBUG: the asserts act here (same optimisation, same time).
cmake -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRM_BUILD_BENCH=OFF "${lanzador[@]}" -DCMAKE_CXX_FLAGS="$sanitizadores" \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-san -j"$(nproc)"
# Leaks are not faults of a run that ends: only memory errors and undefined behaviour count.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-san --output-on-failure -j"$(nproc)"

cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ "${lanzador[@]}" >/dev/null
cmake --build build-fuzz -j"$(nproc)"
for arnes in fuzz/*_fuzz.cpp; do
  nombre="$(basename "$arnes" _fuzz.cpp)"
  semillas="fuzz/semillas_$nombre"; [ -d "$semillas" ] || semillas=fuzz/semillas
  diccionario=(); [ -f "fuzz/$nombre.dict" ] && diccionario=(-dict="fuzz/$nombre.dict")
  mkdir -p "build-fuzz/corpus_$nombre"   # new inputs go here, never into the source tree
  if ! "build-fuzz/fuzz_$nombre" -max_total_time=10 "${diccionario[@]}" "build-fuzz/corpus_$nombre" "$semillas" \
       >"build-fuzz/fuzz_$nombre.log" 2>&1; then
    echo "falla el arnés fuzz_$nombre:"; tail -n 40 "build-fuzz/fuzz_$nombre.log"; exit 1
  fi
done
