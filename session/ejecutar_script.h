// Ejecutar: the SQL script runner. Runs a script file written in the suite's dialect
// against the main connection, batch by batch, and writes the errors it does not
// expect into the log "Script<h><m><s>.TXT" of the temporary folder.
//
// Collect mode (the bootstrap's and the command line's): the file is split into
// batches at lines "GO" or "/" (exactly, blanks around them allowed), then the batches
// run in passes: while a pass meets a missing object (208) another pass runs, at most
// 20, so objects defined after their first use are created. Immediate mode: batches
// run while the file is read, a new one starting at each line "IF NOT EXISTS"; lines
// starting with "go" are dropped. Text comparisons here are exact (case matters).
//
// A line with "drop table" or "truncate table" (lower case) needs the access code,
// asked once per run through the operator; refused, the run ends before anything of
// it runs (collect mode). In immediate mode, where a batch runs as one line, such a
// command made by two lines meeting ("drop" ending one, " table X" starting the next)
// needs the code too. The reading itself is in lectura_script.h. Lines starting with "--" are skipped; a UTF-8
// byte-order mark is ignored. Placeholders <DATE>, <NOW>, <DATE+YEAR>, <DATE-YEAR>, <DATABASE> are filled in every
// batch, their values with apostrophes doubled.
//
// The script is read as UTF-8 when it is valid UTF-8, else as Windows-1252 (the
// suite's own scripts). Lines end with CR LF, CR or LF.
#pragma once
#include <QString>

class QWidget;

// How a run ended. The suite's callers do not look at it; the command line maps it
// to its exit status.
struct ResultadoScript {
    bool completo = false;            // read and run to its end
    bool rechazado = false;           // a table-deleting command was refused
    bool erroresRegistrados = false;  // unexpected errors were written to the log
    QString log;                      // the log's path
};

// ruta: the script (empty: nothing is done); ventana: a window with a child "picStatus"
// for progress texts, or none; filtro: when not empty only batches containing it run;
// permitido: table-deleting commands allowed (in and out: set once the operator typed
// the code); inmediato: immediate mode, else collect mode.
ResultadoScript Ejecutar(const QString& ruta, QWidget* ventana, const QString& filtro, bool& permitido, bool inmediato);
