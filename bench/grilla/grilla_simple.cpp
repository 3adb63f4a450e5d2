// The baseline of the grid lookup: the rows of one statement, read with the sqlite3 C
// API into a plain table model, shown in a plain QTableView; the process ends once the
// window is painted (salir_al_pintar.cpp).
//   grilla_simple ARCHIVO SENTENCIA
#include <QAbstractTableModel>
#include <QApplication>
#include <QTableView>
#include <sqlite3.h>
#include <cstdio>
#include <vector>

namespace {

class Filas : public QAbstractTableModel {
  public:
    Filas(std::vector<QStringList> filas, QStringList encabezados)
        : filas_(std::move(filas)), encabezados_(std::move(encabezados)) {}
    int rowCount(const QModelIndex& padre) const override {
        return padre.isValid() ? 0 : static_cast<int>(filas_.size());
    }
    int columnCount(const QModelIndex& padre) const override {
        return padre.isValid() ? 0 : static_cast<int>(encabezados_.size());
    }
    QVariant data(const QModelIndex& i, int rol) const override {
        if (rol != Qt::DisplayRole) return {};
        return filas_[static_cast<size_t>(i.row())][i.column()];
    }
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override {
        if (rol != Qt::DisplayRole || o != Qt::Horizontal) return QAbstractTableModel::headerData(seccion, o, rol);
        return encabezados_[seccion];
    }

  private:
    std::vector<QStringList> filas_;
    QStringList encabezados_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "uso: grilla_simple ARCHIVO SENTENCIA\n");
        return 2;
    }
    int argcQt = 1;
    QApplication aplicacion(argcQt, argv);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    // The program's own page cache: the sort of the rows stays in memory as in the program.
    sqlite3_exec(db, "PRAGMA cache_size = -8192", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, argv[2], -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    const int columnas = sqlite3_column_count(st);
    QStringList encabezados;
    for (int c = 0; c < columnas; ++c) encabezados << QString::fromUtf8(sqlite3_column_name(st, c));
    std::vector<QStringList> filas;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList fila;
        for (int c = 0; c < columnas; ++c)
            fila << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                      sqlite3_column_bytes(st, c));
        filas.push_back(std::move(fila));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    std::fprintf(stderr, "%zu filas\n", filas.size());
    Filas modelo(std::move(filas), encabezados);
    QTableView vista;
    vista.setModel(&modelo);
    vista.resize(640, 420);
    vista.show();
    return QApplication::exec();
}
