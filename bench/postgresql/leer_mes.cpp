// Reads a statement's rows through the program's data-access layer, as the exports read
// their month (a forward-only, read-only recordset, every field of every row taken), and
// prints the rows, the seconds and the process's peak resident memory: what the reading
// itself costs, without the rest of an export. With REPETITIONS, the statement is opened
// and read that many times (a lookup repeated per voucher).
//
//   leer_mes CONNECTION_STRING STATEMENT [REPETITIONS]
#include <sys/resource.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include "ado/connection.h"
#include "ado/recordset.h"
#include "base/error.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "uso: leer_mes CADENA SENTENCIA [REPETICIONES]\n");
        return 2;
    }
    try {
        ado::Connection cn;
        cn.Open(QString::fromLocal8Bit(argv[1]));
        QElapsedTimer reloj;
        reloj.start();
        const long repeticiones = argc == 4 ? std::max(1L, std::atol(argv[3])) : 1;
        long filas = 0;
        qsizetype largo = 0;
        for (long r = 0; r < repeticiones; ++r) {
            ado::Recordset rs;
            rs.Open(QString::fromLocal8Bit(argv[2]), cn, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText);
            for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext(), ++filas)
                for (int c = 0; c < rs.FieldCount(); ++c) {
                    const base::Variant v = rs.Fields(c).Value();
                    if (!v.isNull()) largo += v.toString().size();
                }
        }
        rusage uso{};
        getrusage(RUSAGE_SELF, &uso);
        std::printf("%ld filas, %lld caracteres, %.2f s, %.1f MiB\n", filas, static_cast<long long>(largo),
                    static_cast<double>(reloj.elapsed()) / 1000.0, static_cast<double>(uso.ru_maxrss) / 1024.0);
    } catch (const base::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description));
        return 1;
    }
    return 0;
}
