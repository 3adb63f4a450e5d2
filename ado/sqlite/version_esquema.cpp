// Upgrade of company files from the earlier layout (see version_esquema.h). The steps
// are plain SQL on the program's own connection, where the old collation names are
// still registered, so the old tables can be read while they are copied.
#include "ado/sqlite/version_esquema.h"

#include <QRegularExpression>
#include <QStringList>
#include <vector>

namespace ado::sqlite {

namespace {

struct Objeto {
    QString tipo, nombre, tabla, sql;
};

QString comillas(const QString& nombre) {
    return QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString conColacionesNuevas(QString sql) {
    static const QRegularExpression ci(QStringLiteral("\\bCOLLATE\\s+\"?CI\"?(?=[\\s,)]|$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fecha(QStringLiteral("\\bCOLLATE\\s+\"?FECHA\"?(?=[\\s,)]|$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return sql.replace(ci, QStringLiteral("COLLATE NOCASE")).replace(fecha, QStringLiteral("COLLATE RTRIM"));
}

bool ejecutar(sqlite3* db, const QString& sql, QString& mensaje) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) == SQLITE_OK) return true;
    mensaje = QString::fromUtf8(error ? error : sqlite3_errmsg(db)) + QStringLiteral(" en: ") + sql.left(200);
    sqlite3_free(error);
    return false;
}

bool entero(sqlite3* db, const char* sql, long long& valor) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
    const bool hay = sqlite3_step(st) == SQLITE_ROW;
    if (hay) valor = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return hay;
}

std::vector<Objeto> objetos(sqlite3* db) {
    std::vector<Objeto> r;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE "
                       "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid",
                       -1, &st, nullptr);
    auto texto = [st](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))); };
    while (st && sqlite3_step(st) == SQLITE_ROW) r.push_back({texto(0), texto(1), texto(2), texto(3)});
    sqlite3_finalize(st);
    return r;
}

// The table's definition in version 1: the new collation names, and the documents' date
// checked to start with its ISO date (the month index of the remitos export relies on it).
QString definicionVersion1(const Objeto& o) {
    QString sql = conColacionesNuevas(o.sql);
    if (o.nombre.compare(QLatin1String("V_MV_CPTE"), Qt::CaseInsensitive) == 0)
        sql.replace(QStringLiteral("FECHA DATETIME COLLATE RTRIM,"),
                    QStringLiteral("FECHA DATETIME COLLATE RTRIM CHECK (FECHA IS NULL OR FECHA GLOB "
                                   "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'),"));
    return sql;
}

// INSERT ... SELECT of every row of `desde` into `hacia`, rowids included (a table
// whose key is not its rowid would otherwise number its rows anew).
QString copiaConRowid(sqlite3* db, const QString& desde, const QString& hacia) {
    QStringList columnas{QStringLiteral("rowid")};
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &st, nullptr);
    const QByteArray nombre = desde.toUtf8();
    sqlite3_bind_text(st, 1, nombre.constData(), static_cast<int>(nombre.size()), SQLITE_TRANSIENT);
    while (st && sqlite3_step(st) == SQLITE_ROW)
        columnas << comillas(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    const QString lista = columnas.join(QLatin1Char(','));
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(comillas(hacia), lista, comillas(desde));
}

// The indexes version 1 adds: the remitos month query searches documents by type,
// point of sale and date; the purchases month query by date.
const char* const kIndicesVersion1[] = {
    "CREATE INDEX IF NOT EXISTS IX_V_MV_CPTE_TC_FECHA ON V_MV_CPTE (TC, FECHA)",
    "CREATE INDEX IF NOT EXISTS IX_V_MV_CPTE_SUCURSAL ON V_MV_CPTE (TC, substr(IDCOMPROBANTE, 1, 4), substr(FECHA, 1, 7), "
    "IDCOMPROBANTE)",
};

// Version 0 -> 1, inside the caller's transaction.
bool aVersion1(sqlite3* db, QString& mensaje) {
    const std::vector<Objeto> todos = objetos(db);
    QStringList reconstruidas;
    for (const Objeto& o : todos)
        if (o.tipo == QLatin1String("table") && conColacionesNuevas(o.sql) != o.sql) reconstruidas << o.nombre;
    // Views and triggers name the tables: dropped first, created again at the end.
    for (const Objeto& o : todos)
        if ((o.tipo == QLatin1String("view") || o.tipo == QLatin1String("trigger")) &&
            !ejecutar(db, QStringLiteral("DROP %1 %2").arg(o.tipo.toUpper(), comillas(o.nombre)), mensaje))
            return false;
    for (const Objeto& o : todos) {
        if (!reconstruidas.contains(o.nombre)) continue;
        const QString anterior = o.nombre + QStringLiteral("__version0");
        long long secuencia = -1;
        const QByteArray leerSecuencia = QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = '%1'")
                                             .arg(QString(o.nombre).replace(QLatin1Char('\''), QLatin1String("''")))
                                             .toUtf8();
        long long tieneSecuencia = 0;
        if (entero(db, "SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_sequence'", tieneSecuencia) &&
            tieneSecuencia > 0)
            entero(db, leerSecuencia.constData(), secuencia);
        if (!ejecutar(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(comillas(o.nombre), comillas(anterior)),
                      mensaje) ||
            !ejecutar(db, definicionVersion1(o), mensaje) ||
            !ejecutar(db, copiaConRowid(db, anterior, o.nombre), mensaje) ||
            !ejecutar(db, QStringLiteral("DROP TABLE %1").arg(comillas(anterior)), mensaje))
            return false;
        // The counter of an AUTOINCREMENT key as it was (a copy of no rows would leave a 0).
        const QString literal =
            QLatin1Char('\'') + QString(o.nombre).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
        const QString contador =
            secuencia >= 0 ? QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, %1) WHERE name = %2")
                                 .arg(secuencia)
                                 .arg(literal)
                           : QStringLiteral("DELETE FROM sqlite_sequence WHERE name = %1 AND seq = 0").arg(literal);
        if (tieneSecuencia > 0 && !ejecutar(db, contador, mensaje)) return false;
    }
    for (const Objeto& o : todos) {
        if (o.tipo != QLatin1String("index")) continue;
        const bool cambia = conColacionesNuevas(o.sql) != o.sql;
        if (!reconstruidas.contains(o.tabla) && !cambia) continue;  // untouched, still there
        if (cambia && !reconstruidas.contains(o.tabla) &&
            !ejecutar(db, QStringLiteral("DROP INDEX %1").arg(comillas(o.nombre)), mensaje))
            return false;
        if (!ejecutar(db, conColacionesNuevas(o.sql), mensaje)) return false;
    }
    for (const Objeto& o : todos)
        if ((o.tipo == QLatin1String("view") || o.tipo == QLatin1String("trigger")) &&
            !ejecutar(db, conColacionesNuevas(o.sql), mensaje))
            return false;
    long long documentos = 0;
    if (entero(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'V_MV_CPTE'", documentos) &&
        documentos > 0)
        for (const char* indice : kIndicesVersion1)
            if (!ejecutar(db, QString::fromUtf8(indice), mensaje)) return false;
    return true;
}

}  // namespace

bool AsegurarVersion(sqlite3* db, QString& mensaje) {
    long long version = 0;
    if (!entero(db, "PRAGMA user_version", version)) version = 0;
    if (version > kVersionEsquema) {
        mensaje = QStringLiteral(
                      "El archivo fue escrito por una versión más nueva del programa (esquema %1; este "
                      "programa lee hasta el esquema %2). Actualice el programa para abrirlo.")
                      .arg(version)
                      .arg(kVersionEsquema);
        return false;
    }
    if (version == kVersionEsquema) return true;
    long long anteriores = 0;
    entero(db,
           "SELECT count(*) FROM sqlite_master WHERE sql LIKE '%COLLATE CI%' OR sql LIKE '%COLLATE FECHA%' "
           "OR sql LIKE '%COLLATE \"CI\"%' OR sql LIKE '%COLLATE \"FECHA\"%'",
           anteriores);
    if (anteriores == 0) return true;  // a new file, or not one of the suite's
    if (!ejecutar(db, QStringLiteral("BEGIN IMMEDIATE"), mensaje)) return false;
    QString causa;
    if (aVersion1(db, causa) && ejecutar(db, QStringLiteral("PRAGMA user_version = %1").arg(kVersionEsquema), causa) &&
        ejecutar(db, QStringLiteral("COMMIT"), causa))
        return true;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    mensaje = QStringLiteral("No se pudo actualizar el archivo al esquema %1: %2").arg(kVersionEsquema).arg(causa);
    return false;
}

}  // namespace ado::sqlite
