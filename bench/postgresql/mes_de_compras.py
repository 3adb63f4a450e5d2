#!/usr/bin/env python3
"""Writes, as psql input, the month of purchases that bench/compras/generar_mes.py puts
into a company file (the same rows, the same lookup tables), for a PostgreSQL database
that has the company's schema: the few rows of the lookup tables as INSERTs and the
vouchers through COPY.

    mes_de_compras.py VOUCHERS | psql -v ON_ERROR_STOP=1 -d DATABASE
"""
import csv
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "compras"))
from generar_mes import filas  # noqa: E402

COLUMNAS = ("Fecha, TC, Letra, Sucursal, Numero, Cuenta, cabcuit, cabnombre, CABCONDIVA, Liva_Total,"
            " LIVA_ImpNetoNGrav, LIVA_ImpNetoGrav, Liva_Exento, Liva_Ret_Perc, Liva_Ret_Ganancias, Liva_Ret_IBtos,"
            " Liva_ImpIva, liva_aliciva, Liva_ImpIva2, liva_aliciva2, Liva_ImpIva3, liva_aliciva3, Liva_ImpIva4,"
            " liva_aliciva4")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    cantidad = int(sys.argv[1])
    salida = sys.stdout
    salida.write("INSERT INTO ta_usuarios (nombre, Administrador) VALUES ('ana', 1);\n"
                 "INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('CantidadDecimales', '2');\n"
                 "INSERT INTO TA_TIPODOCUMENTO (Codigo, Descripcion) VALUES"
                 " ('1', 'C.U.I.T.'), ('80', 'CUIT'), ('96', 'DNI');\n"
                 "INSERT INTO V_TA_CPTE (CODIGO, LETRAS, CpteDGIA, A_SUC_DEFAULT) VALUES ('LIQ', 'A', '60', 7);\n"
                 "COPY LIBROIVACOMPRAS (" + COLUMNAS + ") FROM STDIN WITH (FORMAT csv);\n")
    escritor = csv.writer(salida, lineterminator="\n")
    for fila in filas(cantidad):
        escritor.writerow(["" if v is None else repr(v) if isinstance(v, float) else v for v in fila])
    salida.write("\\.\nANALYZE LIBROIVACOMPRAS;\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
