#!/usr/bin/env bash
# Installs what is missing, builds, starts the PostgreSQL server the server tests use
# (scripts/servidor_pg.sh: a cluster of its own on loopback, removed at the end) and
# runs every test with ctest, then builds and tries the Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/preparar.sh postgresql clang libclang-rt-14-dev clang-tidy
eval "$(bash scripts/servidor_pg.sh iniciar)"
trap 'bash scripts/servidor_pg.sh borrar "$RM_PG_CARPETA"' EXIT
# The server tests fail, rather than skip, when the server cannot be reached.
export RM_PG_OBLIGATORIO=1
# The static checks of .clang-tidy over the program's sources.
bash scripts/revisar_estatico.sh
# The suite under ASan and UBSan, and the fuzzing harnesses' short runs.
bash scripts/probar_sanitizado.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
# The Debian package, built, checked and run from a scratch root.
bash scripts/probar_paquete.sh
