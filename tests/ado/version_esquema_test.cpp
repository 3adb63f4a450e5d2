// The layout version of the company file: a file written by the earlier layout (declared
// collations CI and FECHA; tests/fixtures/empresa_version0.sqlite, made by that program
// with --crear-base --demo and one export) is upgraded on open, keeping every row, into
// the same tables, indexes and views a new file has; a newer file is refused.
#include <gtest/gtest.h>
#include <QFile>
#include <map>
#include "ado/connection.h"
#include "ado/recordset.h"
#include "ado/sqlite/base_sqlite.h"
#include "ado/sqlite/version_esquema.h"
#include "base/error.h"
#include "tests/common/base_prueba.h"
#include "tests/common/carpeta_temporal.h"

namespace {

// Runs one query on `archivo` outside the program's open (no upgrade): every row as
// "v1|v2", rows joined by "\n".
std::string consultar(const QString& archivo, const char* sql) {
    // Opens the file read-only, so the query never upgrades or writes it and the file stays as the
    // program's open will find it; the result of the open is not checked.
    sqlite3* db = nullptr;
    sqlite3_open_v2(archivo.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // The old layout declares the CI and FECHA collations, and SQLite cannot prepare a statement
    // on a table whose collation is not registered on the handle.
    ado::sqlite::RegistrarFunciones(db);  // the old collations, to read the old layout
    sqlite3_stmt* st = nullptr;
    std::string r;
    // A failed prepare leaves `st` null, so the loop below is skipped and the caller gets "error:
    // " plus SQLite's message, which then fails any comparison against real rows.
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) r = std::string("error: ") + sqlite3_errmsg(db);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        // Rows are joined by "\n" and columns by "|": a table with rows (1,'a') and (2,NULL) reads
        // "1|a\n2|<null>".
        if (!r.empty()) r += "\n";
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            if (c) r += "|";
            const auto* t = sqlite3_column_text(st, c);
            // NULL is written as "<null>" so it does not compare equal to an empty text.
            r += t ? reinterpret_cast<const char*>(t) : "<null>";
        }
    }
    // Finalizing a null statement is allowed, so this also runs after a failed prepare.
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return r;
}

// Every row of every table, in rowid order, as text.
std::map<std::string, std::string> contenido(const QString& archivo) {
    // Keyed by table name, so two snapshots compare table by table with ==.
    std::map<std::string, std::string> r;
    const std::string tablas = consultar(
        archivo, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name");
    // Walks the newline-separated table names; a name list "A\nB" gives "A" (desde 0..1), then "B"
    // (desde 2 to the end).
    size_t desde = 0;
    while (desde < tablas.size()) {
        size_t fin = tablas.find('\n', desde);
        if (fin == std::string::npos) fin = tablas.size();
        const std::string t = tablas.substr(desde, fin - desde);
        r[t] = consultar(archivo, ("SELECT * FROM \"" + t + "\" ORDER BY rowid").c_str());
        desde = fin + 1;
    }
    // sqlite_sequence is left out by the name filter above, so it is read here on its own; this
    // way the autoincrement counters are part of the comparison too.
    r["sqlite_sequence"] = consultar(archivo, "SELECT name, seq FROM sqlite_sequence ORDER BY name");
    return r;
}

// Compares the declared SQL of every table, index and view, so a difference in a column, a
// collation or an index shows up as a text difference.
const char* const kEsquema =
    "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite%' ORDER BY type, name";

class VersionEsquema : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test gets its own copy of the earlier-layout file in a fresh temporary folder,
        // because opening it upgrades it in place.
        ASSERT_TRUE(QFile::copy(QStringLiteral(RM_SOURCE_DIR "/tests/fixtures/empresa_version0.sqlite"), archivo()));
        // QFile::copy keeps the source's permissions; this gives the owner write access, so the
        // upgrade can write the copy even when the fixture is read-only.
        QFile::setPermissions(archivo(), QFile::ReadOwner | QFile::WriteOwner);
    }
    QString archivo() const { return dir.archivo(QStringLiteral("empresa.sqlite")); }
    // Returns null when the file is refused, with the reason in `mensaje`; the numeric code in
    // `rc` is not looked at.
    std::shared_ptr<ado::sqlite::Base> abrir(QString& mensaje) const {
        int rc = 0;
        return ado::sqlite::AbrirBase(archivo(), false, rc, mensaje);
    }
    prueba::CarpetaTemporal dir;
};

TEST_F(VersionEsquema, la_capa_anterior_se_actualiza_al_abrir_y_conserva_cada_fila) {
    // A user_version of 0 is what marks the earlier layout; it is checked first so the rest of the
    // test is known to start from it.
    ASSERT_EQ(consultar(archivo(), "PRAGMA user_version"), "0");
    const auto antes = contenido(archivo());
    ASSERT_GT(antes.at("V_MV_CPTE").size(), 0u);
    QString mensaje;
    ASSERT_TRUE(abrir(mensaje)) << mensaje.toStdString();
    EXPECT_EQ(consultar(archivo(), "PRAGMA user_version"), std::to_string(ado::sqlite::kVersionEsquema));
    // Every row, read in rowid order, and every sequence counter is the same after the upgrade as
    // before it.
    EXPECT_EQ(contenido(archivo()), antes);
    EXPECT_EQ(consultar(archivo(), "PRAGMA integrity_check"), "ok");
}

TEST_F(VersionEsquema, la_base_actualizada_tiene_el_esquema_de_una_base_nueva) {
    QString mensaje;
    ASSERT_TRUE(abrir(mensaje)) << mensaje.toStdString();
    prueba::BaseDePrueba nueva;
    EXPECT_EQ(consultar(archivo(), kEsquema), consultar(nueva.ruta(), kEsquema));
    EXPECT_EQ(consultar(nueva.ruta(), "PRAGMA user_version"), std::to_string(ado::sqlite::kVersionEsquema));
}

// Goes through the program's own connection with Server=sqlite: a count of 4 shows the text and
// date comparisons in the WHERE still pick the same rows after the collations changed.
TEST_F(VersionEsquema, la_base_actualizada_compara_como_antes) {
    ado::Connection cn;
    cn.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=sqlite;Database =") + archivo() +
            QStringLiteral(";UId=ana;Pwd=x;"));
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'rm ' AND FECHA >= '01/03/2015' AND "
                           "FECHA <= '31/03/2015'"),
            cn);
    EXPECT_EQ(rs.Fields(0).Value().toString().toStdString(), "4");
}

TEST_F(VersionEsquema, un_archivo_mas_nuevo_que_el_programa_se_rechaza_sin_tocarlo) {
    {
        QString mensaje;
        ASSERT_TRUE(abrir(mensaje)) << mensaje.toStdString();
    }
    // One past the program's own version, the smallest number the open must refuse.
    const std::string mas = std::to_string(ado::sqlite::kVersionEsquema + 1);
    ado::sqlite::EjecutarGuion(archivo(), QString::fromStdString("PRAGMA user_version = " + mas));
    const auto antes = contenido(archivo());
    QString mensaje;
    EXPECT_FALSE(abrir(mensaje));
    EXPECT_TRUE(mensaje.contains(QStringLiteral("versión más nueva del programa"))) << mensaje.toStdString();
    // Refusing must not upgrade or touch the file: every row and the version stay as they were.
    EXPECT_EQ(contenido(archivo()), antes);
    EXPECT_EQ(consultar(archivo(), "PRAGMA user_version"), mas);
}

}  // namespace
