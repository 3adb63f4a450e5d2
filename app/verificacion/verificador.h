// The checker of the files the program writes: it recognises each file (remitos, the
// purchases voucher file, its rate file), checks the purchases pair together, and
// reports one line per finding. It only reads: nothing it checks is ever rewritten.
//
// Used by --verificar FILE... and after every export, which writes the report beside
// the files as "<file name>.VERIFICACION.TXT" and tells the operator once.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>
#include "app/verificacion/hallazgos.h"

namespace verificacion {

enum class ClaseDeArchivo { Remitos, Comprobantes, Alicuotas, Desconocida };

// By the name the program gives the file, else by its first lines (325 or 84 bytes,
// a period MM/AAAA on line 2). A file that cannot be read is Desconocida.
ClaseDeArchivo Reconocer(const QString& ruta);

struct Verificacion {
    std::vector<Hallazgo> hallazgos;
    QStringList noLeidos;  // "ARCHIVO: why it could not be checked", one per file
};

// Checks the files in the order given; the partner of a purchases file (the same name
// with or without "Alicuota") is checked with it when it is given or lies beside it.
Verificacion Verificar(const QStringList& rutas);
// The same, the findings handed on as they are found; returns the files not checked.
QStringList Verificar(const QStringList& rutas, DestinoDeHallazgos& destino);

// 0 nothing found, 3 doubtful lines only, 1 lines the import would refuse, 2 a file
// could not be read or recognised.
int EstadoDeVerificacion(const Verificacion& v);
int EstadoDeVerificacion(const Resumen& r, const QStringList& noLeidos);

// The report: one line per finding.
QStringList Informe(const Verificacion& v);

QString RutaDeInforme(const QString& archivo);  // archivo + ".VERIFICACION.TXT"

// After an export that wrote `rutas`: checks them; when something is found, replaces
// the report at `rutaInforme` and shows one message naming how many lines would be
// refused or are doubtful and where the report is; when nothing is found, removes an
// old report of an earlier run. A report that cannot be written is said in the message.
Resumen VerificarDespuesDeExportar(const QStringList& rutas, const QString& rutaInforme);

}  // namespace verificacion
