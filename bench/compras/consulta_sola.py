#!/usr/bin/env python3
"""The bare query of the CITI purchases export: the same month's rows of the same file,
in date order, every column of every row read once and dropped (rows streamed, never
held). The baseline the export is measured against.

    consulta_sola.py ARCHIVO
"""
import sqlite3
import sys


cn = sqlite3.connect(sys.argv[1])
filas = columnas = 0
for fila in cn.execute("SELECT * FROM LIBROIVACOMPRAS WHERE Fecha >= '2015-03-01' AND Fecha <= '2015-03-31'"
                       " AND abs(Liva_Total) > 0.01 ORDER BY Fecha"):
    filas += 1
    columnas += len(fila)
print(filas, columnas)
