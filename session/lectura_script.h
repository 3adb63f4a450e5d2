// The reading of a SQL script of the suite, apart from running it: the file's lines,
// the batches they make in each mode, the table-deleting commands that need the access
// code, and the placeholders. Ejecutar (ejecutar_script.h) runs what this gives.
//
// Collect mode: a line "GO" or "/" (blanks around it allowed) starts a new batch; other
// lines that are not blank join the current batch, each followed by CR LF. Immediate
// mode: a line starting with "IF NOT EXISTS" (not the first) hands the current batch
// over to run and starts a new one; lines starting with "go" are dropped. In both, a
// line starting with "--" (after blanks) is skipped, and a UTF-8 byte-order mark at the
// start of a line is dropped.
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

// The script's lines: UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252. A
// line ends at CR LF, CR or LF; a last line without an ending counts.
QStringList LineasDeScript(const QByteArray& bytes);

// True when `texto` holds a table-deleting command ("drop table" or "truncate table",
// exactly in lower case) and none of the three the suite's scripts may always run
// ("TRUNCATE TABLE AC_VentasFormTStock", "TRUNCATE TABLE MA_CUENTAS_SALDOS",
// "DROP TABLE #TTEmp"): such a line needs the access code.
bool EliminaTabla(const QString& texto);

// `lote` with the placeholders filled (exact case): <DATE>, <NOW>, <DATE+YEAR>,
// <DATE-YEAR> from `ahora`, <DATABASE> with `baseDeDatos` in upper case; every value
// with its apostrophes doubled, so a placeholder inside a quoted text stays one text.
// Raises base::Error for a database name holding NUL.
QString ConMarcadores(QString lote, const QDateTime& ahora, const QString& baseDeDatos);

// What the reading asks of its caller.
struct OyenteLectura {
    // The access code is needed for `linea`: true when the operator typed it.
    std::function<bool(const QString& linea)> pedirClave;
    // Immediate mode: a batch to run now, as read (its lines each followed by CR LF).
    std::function<void(const QString& lote)> correr;
    // A progress text.
    std::function<void(const QString& texto)> progreso;
    // A line with its placeholders filled as the run will fill them (ConMarcadores): the
    // guard looks at a line both as written and as it will run, since "truncate ta<DATABASE>ble"
    // runs as "truncate table" when the database name is empty. None: the line as written.
    std::function<QString(const QString& linea)> llenar;
};

struct LecturaScript {
    // Collect mode: every batch (the first may be blank). Immediate mode: the batch
    // left to run after the last line.
    QStringList lotes;
    bool rechazado = false;  // the access code was refused: reading stopped there
};

// Reads the lines. The access code is asked at most once: `permitido` (in and out)
// says it was typed, in this run or an earlier one. In immediate mode the guard also
// looks at where lines meet, since a batch runs with its line ends removed: "drop" at
// the end of one line and " table X" on the next run as one command.
LecturaScript LeerScript(const QStringList& lineas, bool inmediato, bool& permitido, const OyenteLectura& oyente);
