// The least a Qt program does to read one row of a company file without a window: an
// application on the minimal platform (the one the program takes without a window), the file opened with the sqlite3 C
// API, one value of the settings table printed. The baseline of the program's start-up without a window.
//   sin_ventana_minimo ARCHIVO
#include <QApplication>
#include <sqlite3.h>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: sin_ventana_minimo ARCHIVO\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "minimal");
    int argcQt = 1;
    QApplication aplicacion(argcQt, argv);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT VALOR FROM TA_CONFIGURACION ORDER BY CLAVE LIMIT 1", -1, &st, nullptr);
    if (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* valor = sqlite3_column_text(st, 0);
        std::printf("%s\n", valor ? reinterpret_cast<const char*>(valor) : "");
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return 0;
}
