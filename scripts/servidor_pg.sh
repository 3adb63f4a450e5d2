#!/usr/bin/env bash
# The PostgreSQL server the server tests run against: a cluster of its own in a
# temporary folder, listening on loopback only, run by an unprivileged user (the
# "postgres" user of Debian's package when this runs as root, as CI does; otherwise the
# user running it), with password sign-in, the login "ana" (may create databases and
# roles, not a superuser) and the ODBC data source "empresa_pg" (psqlODBC) in an
# odbc.ini of its own.
#
#   eval "$(bash scripts/servidor_pg.sh iniciar)"   # starts it; prints the exports below
#   bash scripts/servidor_pg.sh reiniciar DIR        # restart (the tests' reconnection)
#   bash scripts/servidor_pg.sh detener DIR          # stop (kept for an iniciar-de-nuevo)
#   bash scripts/servidor_pg.sh arrancar DIR         # start a stopped one again
#   bash scripts/servidor_pg.sh borrar DIR           # stop and remove it
#
# Exports for the tests: RM_PG_CARPETA, RM_PG_PUERTO, RM_PG_DSN, RM_PG_USUARIO,
# RM_PG_CLAVE, ODBCINI.
set -euo pipefail

bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [ -z "$bin" ]; then
  echo "servidor_pg: no está instalado el servidor PostgreSQL (paquete postgresql)" >&2
  exit 1
fi

# Runs a server program as the cluster's owner.
como_duenio() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

puerto_libre() {
  local p
  for p in $(seq 54321 54420); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then
      echo "$p"
      return
    fi
  done
  echo "servidor_pg: no hay puerto libre entre 54321 y 54420" >&2
  exit 1
}

# psqlODBC registered with unixODBC (Debian's package does it; a machine where it was
# removed from odbcinst.ini gets it back).
registrar_controlador() {
  if ! odbcinst -q -d -n "PostgreSQL Unicode" >/dev/null 2>&1; then
    local plantilla
    plantilla="$(mktemp)"
    printf '[PostgreSQL Unicode]\nDescription=PostgreSQL ODBC driver (Unicode version)\nDriver=psqlodbcw.so\nSetup=libodbcpsqlS.so\n' >"$plantilla"
    odbcinst -i -d -f "$plantilla" >/dev/null
    rm -f "$plantilla"
  fi
}

iniciar() {
  registrar_controlador
  local dir puerto clave
  dir="$(mktemp -d /tmp/rm-pg.XXXXXX)"
  chmod 755 "$dir"
  puerto="$(puerto_libre)"
  clave="prueba-$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
  printf '%s\n' "$clave" >"$dir/clave"
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir" "$dir/clave"
  como_duenio "$bin/initdb" -D "$dir/datos" -U postgres -E UTF8 --locale=C.UTF-8 \
    --auth-local=trust --auth-host=scram-sha-256 --pwfile="$dir/clave" >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; exit 1; }
  printf '%s' "-p $puerto -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off" >"$dir/opciones"
  arrancar "$dir" || { cat "$dir/registro.log" >&2; exit 1; }
  como_duenio psql -X -q -h "$dir" -p "$puerto" -U postgres -d postgres -v ON_ERROR_STOP=1 \
    -c "CREATE ROLE ana LOGIN CREATEDB CREATEROLE PASSWORD '$clave'" >/dev/null
  cat >"$dir/odbc.ini" <<FIN
[empresa_pg]
Description=Servidor PostgreSQL de las pruebas
Driver=PostgreSQL Unicode
Servername=127.0.0.1
Port=$puerto
FIN
  chmod 644 "$dir/odbc.ini"
  echo "export RM_PG_CARPETA='$dir' RM_PG_PUERTO='$puerto' RM_PG_DSN='empresa_pg' RM_PG_USUARIO='ana' RM_PG_CLAVE='$clave' ODBCINI='$dir/odbc.ini'"
}

arrancar() {
  como_duenio "$bin/pg_ctl" -D "$1/datos" -w -t 60 -l "$1/registro.log" -o "$(cat "$1/opciones")" start >/dev/null
}

orden="${1:-}"
case "$orden" in
  iniciar) iniciar ;;
  reiniciar) como_duenio "$bin/pg_ctl" -D "$2/datos" -w -t 60 -l "$2/registro.log" -m fast restart >/dev/null ;;
  detener) como_duenio "$bin/pg_ctl" -D "$2/datos" -w -t 60 -m fast stop >/dev/null ;;
  arrancar) arrancar "$2" ;;
  borrar)
    como_duenio "$bin/pg_ctl" -D "$2/datos" -w -t 60 -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$2"
    ;;
  *)
    echo "uso: servidor_pg.sh iniciar | reiniciar DIR | detener DIR | arrancar DIR | borrar DIR" >&2
    exit 2
    ;;
esac
