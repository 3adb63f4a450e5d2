#!/usr/bin/env bash
# The Debian package as an office receives it: built from build/ (CPack), checked with
# lintian (no errors) and desktop-file-validate (nothing to say), unpacked into a scratch
# root, and the unpacked program run without a window on a demo company. Its data must
# come from the unpacked /usr/share/rmautoimpr: the scratch root holds no build tree.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --build build --target package >/dev/null
version=$(sed -n 's/^project(rmautoimpr VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb="build/rmautoimpr_${version}_amd64.deb"
test -f "$deb" || { echo "falta $deb" >&2; exit 1; }
echo "== $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends

echo "== lintian"
lintian --fail-on error "$deb"

raiz=$(mktemp -d)
trap 'rm -rf "$raiz"' EXIT
dpkg-deb -x "$deb" "$raiz"

echo "== desktop-file-validate"
salida=$(desktop-file-validate "$raiz/usr/share/applications/rmautoimpr.desktop" 2>&1 || true)
if [ -n "$salida" ]; then echo "$salida" >&2; exit 1; fi

echo "== contenido"
for f in usr/bin/rmautoimpr usr/share/rmautoimpr/completoqve.sql usr/share/rmautoimpr/demo.sql \
         usr/share/rmautoimpr/esquema/sqlite/empresa.sql usr/share/man/man1/rmautoimpr.1.gz \
         usr/share/icons/hicolor/scalable/apps/rmautoimpr.svg usr/share/icons/hicolor/48x48/apps/rmautoimpr.png \
         usr/share/icons/hicolor/256x256/apps/rmautoimpr.png usr/share/doc/rmautoimpr/copyright \
         usr/share/doc/rmautoimpr/README.md usr/share/doc/rmautoimpr/examples/rmautoimpr-mensual@.timer \
         usr/share/doc/rmautoimpr/examples/rmautoimpr-mensual@.service usr/lib/rmautoimpr/modulos/rmautoimpr_red.so; do
  test -f "$raiz/$f" || { echo "falta /$f en el paquete" >&2; exit 1; }
done
if file "$raiz/usr/bin/rmautoimpr" | grep -q 'not stripped'; then echo "el programa no está reducido (strip)" >&2; exit 1; fi

echo "== el programa instalado, sin ventana, en una empresa de demostración"
programa="$raiz/usr/bin/rmautoimpr"
test "$("$programa" --version)" = "rmautoimpr $version"
mkdir -p "$raiz/empresa/afip" "$raiz/home"
export HOME="$raiz/home"
unset TEMP TMP TMPDIR
"$programa" --crear-base "$raiz/empresa/empresa.sqlite" --demo
parametros="@server=sqlite;@dbname=$raiz/empresa/empresa.sqlite;@usuario=ana;@Password=x;"
"$programa" "$parametros" --remitos 2015-03 --carpeta "$raiz/empresa/afip" 2>"$raiz/mensajes"
cat "$raiz/mensajes"
printf '30712345671\r\n03/2015\r\n20150123456789 1 91 118\r\n20150198765432 2 91 40\r\n' > "$raiz/esperado"
cmp "$raiz/esperado" "$raiz/empresa/afip/REMITOS_MAR_2015.txt"
# The statistics database comes from the unpacked completoqve.sql.
test -f "$raiz/empresa/QV_ESTADISTICAS.sqlite" || { echo "sin base de estadísticas" >&2; exit 1; }
if [ "$(wc -l < "$raiz/mensajes")" -ne 1 ]; then echo "mensajes de más" >&2; exit 1; fi
estado=0
"$programa" "$parametros" --compras 2015-03 --carpeta "$raiz/empresa/afip" 2>"$raiz/mensajes" || estado=$?
cat "$raiz/mensajes"
test "$estado" -eq 3   # the demo's March has a voucher whose totals do not add up
test -s "$raiz/empresa/afip/COMPRAS_MAR015.TXT"
test -s "$raiz/empresa/afip/COMPRAS_MAR015Alicuota.TXT"
echo "== paquete en orden"
