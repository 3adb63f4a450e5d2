// Build times of the lookup windows on 10,000 and 100,000 codes, each compared in the
// same run with the plain way on the same rows:
// - the tree by prefixes: the hash index (lookup::PadresPorPrefijo) against the plain
//   loop that compares each new code with every node (lookup::PadresPorRecorrido), and
//   the whole tree window's load on the database;
// - the grid's list: the window's load (rows gathered, one model reset) against a list
//   filled row by row into a shown item model (one insertion signal per row).
// Run: build/bench/consultas/bench_consultas [rows...]   (offscreen; prints one line per
// measure and the ratios).
#include <QApplication>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <cstdio>
#include <ctime>
#include "ado/sqlite/base_sqlite.h"
#include "data/global.h"
#include "lookup/arbol_prefijos.h"
#include "lookup/lib_frm_cons3.h"
#include "lookup/lib_frm_cons3_tree.h"
#include "lookup/modelo_consulta.h"
#include "schema/esquema.h"

namespace {

// Codes "1" ... "n" in text order, as ORDER BY CODIGO gives them: many are prefixes of
// others ("1", "10", "100", "1000" ...), as in a chart of accounts.
QStringList codigos(int n) {
    QStringList c;
    for (int i = 1; i <= n; ++i) c << QString::number(i);
    c.sort();
    return c;
}

// Processor time of this process, so that other work on the machine does not count.
class Cronometro {
  public:
    void start() { inicio_ = ahora(); }
    void restart() { start(); }
    double ms() const { return (ahora() - inicio_) * 1e3; }

  private:
    static double ahora() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    }
    double inicio_ = 0;
};

double ms(const Cronometro& t) { return t.ms(); }

void linea(const char* que, int filas, double milisegundos) {
    std::printf("%-44s %7d filas %10.1f ms de procesador\n", que, filas, milisegundos);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<int> tamanios{10000, 100000};
    if (argc > 1) {
        tamanios.clear();
        for (int i = 1; i < argc; ++i) tamanios << QString::fromLatin1(argv[i]).toInt();
    }
    for (int n : tamanios) {
        const QStringList c = codigos(n);

        Cronometro t;
        t.start();
        const auto porIndice = lookup::PadresPorPrefijo(c);
        const double indice = ms(t);
        linea("arbol: padres por indice", n, indice);
        t.restart();
        const auto porRecorrido = lookup::PadresPorRecorrido(c);
        const double recorrido = ms(t);
        linea("arbol: padres por recorrido (bucle simple)", n, recorrido);
        std::printf("  mismos padres: %s; recorrido / indice = %.0f\n", porIndice == porRecorrido ? "si" : "NO",
                    recorrido / std::max(indice, 0.001));

        // The windows on a database of n codes.
        QTemporaryDir dir;
        const QString archivo = dir.filePath(QStringLiteral("empresa.sqlite"));
        esquema::CrearBase(archivo, false);
        QString guion = QStringLiteral("CREATE TABLE CODIGOS (CODIGO VARCHAR(20), DESCRIPCION VARCHAR(60));");
        for (const QString& codigo : c)
            guion += QStringLiteral("INSERT INTO CODIGOS VALUES ('") + codigo + QStringLiteral("', 'CODIGO ") + codigo +
                     QStringLiteral("');");
        ado::sqlite::EjecutarGuion(archivo, guion);
        DB_Dll& db = DBMain();
        db.OpenServerADODB(
            false, ado::adUseClient,
            QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =") + archivo + QStringLiteral(";UId=ana;Pwd=x;"),
            false, false);
        const QString sql = QStringLiteral("SELECT CODIGO, DESCRIPCION FROM CODIGOS ORDER BY CODIGO");

        {
            Lib_FrmCons3Tree arbol;
            arbol.SQL = sql;
            t.restart();
            arbol.Form_Load();
            linea("arbol: ventana cargada (consulta + nodos)", n, ms(t));
        }
        double grilla = 0;
        {
            Lib_FrmCons3 g;
            g.GrabarCfg = false;
            g.SQL = sql;
            g.show();
            t.restart();
            g.Form_Load();
            QCoreApplication::processEvents();
            grilla = ms(t);
            linea("grilla: ventana cargada (una sola carga)", n, grilla);
        }
        {
            // The same rows, one appended row at a time into a shown list.
            QTreeView vista;
            QStandardItemModel modelo;
            vista.setModel(&modelo);
            vista.show();
            t.restart();
            ado::Recordset rs;
            db.AbrirRecordset(sql, rs);
            while (!rs.EOF_()) {
                modelo.appendRow({new QStandardItem(rs.Fields(0).Value().toString()),
                                  new QStandardItem(rs.Fields(1).Value().toString())});
                rs.MoveNext();
            }
            db.CierraRecordset(rs);
            QCoreApplication::processEvents();
            const double porFila = ms(t);
            linea("grilla: fila por fila en una lista visible", n, porFila);
            std::printf("  fila por fila / una sola carga = %.1f\n", porFila / std::max(grilla, 0.001));
        }
        db.gCnn.Close();
        db.gOpenFlag = false;
    }
    return 0;
}
