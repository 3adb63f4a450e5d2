#!/usr/bin/env python3
"""Fills a company file (created by the program with --crear-base) with a month of
purchases for the CITI purchases benchmark: VOUCHERS rows of LIBROIVACOMPRAS in March
2015, one to four VAT slots each, every type of the type table plus one the receipt
books define, one in 500 with point of sale 0000 and one in 997 whose total exceeds its
parts. Only the columns the export reads are filled.

    generar_mes.py ARCHIVO VOUCHERS
"""
import sqlite3
import sys


TIPOS = [("FCC", "A")] * 4 + [("FCC", "B"), ("NCC", "A"), ("TK", "C"), ("CBCT", "A"), ("LIQ", "A"), ("NDC", "B")]
CUITS = ["30-50000109-3", "30-71111111-1", "20-12345678-6", "27-30303030-7", "20-12345678-0"]
ALICUOTAS = [(21.0, 21.0), (10.5, 10.5), (2.5, 2.5), (5.0, 5.0)]


def filas(cantidad):
    for i in range(cantidad):
        tc, letra = TIPOS[i % len(TIPOS)]
        signo = -1 if tc == "NCC" else 1
        casillas = 1 + i % 4
        iva = [ALICUOTAS[k] if k < casillas else (None, None) for k in range(4)]
        neto = 100.0 * casillas
        total = neto + sum(a for a, _ in iva if a is not None)
        if i % 997 == 0:
            total += 1
        sucursal = "0000" if i % 500 == 499 else "%04d" % (1 + i % 50)
        if tc == "LIQ":
            sucursal = "0007"
        yield (
            "2015-03-%02d" % (1 + i % 31), tc, letra, sucursal, "%08d" % (i + 1), "2101", CUITS[i % len(CUITS)],
            "Proveedor %06d de la prueba de compras" % (i % 5000), "80" if i % 3 else "96",
            signo * total, 0, signo * neto, 0, 0, 0, 0,
            *[None if a is None else signo * a for a, _ in iva[:1]], iva[0][1],
            *[x for k in (1, 2, 3) for x in ((None if iva[k][0] is None else signo * iva[k][0]), iva[k][1])],
        )


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    archivo, cantidad = sys.argv[1], int(sys.argv[2])
    cn = sqlite3.connect(archivo)
    cn.execute("PRAGMA journal_mode = OFF")
    cn.execute("PRAGMA synchronous = OFF")
    with cn:
        cn.execute("INSERT INTO ta_usuarios (nombre, Administrador) VALUES ('ana', 1)")
        cn.execute("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('CantidadDecimales', '2')")
        for codigo, descripcion in (("1", "C.U.I.T."), ("80", "CUIT"), ("96", "DNI")):
            cn.execute("INSERT INTO TA_TIPODOCUMENTO (Codigo, Descripcion) VALUES (?, ?)", (codigo, descripcion))
        cn.execute("INSERT INTO V_TA_CPTE (CODIGO, LETRAS, CpteDGIA, A_SUC_DEFAULT) VALUES ('LIQ', 'A', '60', 7)")
        cn.executemany(
            "INSERT INTO LIBROIVACOMPRAS (Fecha, TC, Letra, Sucursal, Numero, Cuenta, cabcuit, cabnombre, CABCONDIVA,"
            " Liva_Total, LIVA_ImpNetoNGrav, LIVA_ImpNetoGrav, Liva_Exento, Liva_Ret_Perc, Liva_Ret_Ganancias,"
            " Liva_Ret_IBtos, Liva_ImpIva, liva_aliciva, Liva_ImpIva2, liva_aliciva2, Liva_ImpIva3, liva_aliciva3,"
            " Liva_ImpIva4, liva_aliciva4) VALUES (" + ",".join("?" * 24) + ")",
            filas(cantidad))
    cn.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
