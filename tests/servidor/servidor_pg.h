// The PostgreSQL server of the server tests: the one scripts/servidor_pg.sh started
// (scripts/probar.sh does it), reached through the ODBC data source "empresa_pg" of the
// odbc.ini the script wrote, with the login "ana".
//
//   REQUIERE_SERVIDOR_PG();                      // skips (or, in CI, fails) without it
//   prueba::BasePg base({"remitos.sql"});        // a database of its own: schema + fixtures
//   ado::Connection cn;
//   cn.Open(base.cadena());                      // the suite's SQL Server form, Server=odbc:empresa_pg
//   RunProgram(base.parametros(), ...);          // "@server=odbc:empresa_pg;@dbname=...;..."
//   prueba::ServidorPg("reiniciar");             // restart, stop ("detener"), start ("arrancar")
//
// Fixtures are tests/fixtures/<name>, run as they are written (PostgreSQL's own SQL);
// the plain INSERTs with ISO dates of the SQLite fixtures are such SQL too.
#pragma once
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <atomic>
#include <initializer_list>
#include <unistd.h>
#include "ado/connection.h"
#include "base/error.h"
#include "schema/esquema.h"
#include "tests/common/base_prueba.h"

namespace prueba {

inline bool HayServidorPg() { return !qEnvironmentVariableIsEmpty("RM_PG_DSN"); }

#define REQUIERE_SERVIDOR_PG()                                                                               \
    do {                                                                                                     \
        if (!prueba::HayServidorPg()) {                                                                      \
            if (!qEnvironmentVariableIsEmpty("RM_PG_OBLIGATORIO")) FAIL() << "no hay servidor PostgreSQL";   \
            GTEST_SKIP() << "sin servidor PostgreSQL: scripts/probar.sh lo inicia (scripts/servidor_pg.sh)"; \
        }                                                                                                    \
    } while (0)

inline QString ClavePg() { return qEnvironmentVariable("RM_PG_CLAVE"); }
inline QString OrigenPg() { return qEnvironmentVariable("RM_PG_DSN"); }

// The suite's SQL Server form on the data source, for database `base`.
inline QString CadenaPg(const QString& base, const QString& clave = ClavePg()) {
    return QStringLiteral("PROVIDER=SQLOLEDB;Server=odbc:") + OrigenPg() + QStringLiteral(";Database =") + base +
           QStringLiteral(";UId=ana;Pwd=") + clave + QStringLiteral(";");
}

inline QString ParametrosPg(const QString& base, const QString& clave = ClavePg()) {
    return QStringLiteral("@server=odbc:") + OrigenPg() + QStringLiteral(";@dbname=") + base +
           QStringLiteral(";@usuario=ana;@Password=") + clave + QStringLiteral(";");
}

// Runs scripts/servidor_pg.sh on the test server: "reiniciar", "detener", "arrancar".
inline void ServidorPg(const char* orden) {
    QProcess p;
    p.start(QStringLiteral("bash"), {QStringLiteral(RM_SOURCE_DIR "/scripts/servidor_pg.sh"),
                                     QString::fromLatin1(orden), qEnvironmentVariable("RM_PG_CARPETA")});
    p.waitForFinished(120000);
    ASSERT_EQ(p.exitCode(), 0) << orden << ": " << p.readAllStandardError().toStdString();
}

class BasePg {
  public:
    explicit BasePg(std::initializer_list<const char*> fixtures = {}, bool demo = false, bool conEsquema = true) {
        static std::atomic<int> cuenta{0};
        nombre_ = QStringLiteral("rm_prueba_%1_%2").arg(::getpid()).arg(++cuenta);
        ado::Connection admin;
        admin.Open(CadenaPg(QStringLiteral("postgres")));
        admin.EjecutarNativo(QStringLiteral("DROP DATABASE IF EXISTS ") + nombre_ + QStringLiteral(" WITH (FORCE)"));
        admin.EjecutarNativo(QStringLiteral("CREATE DATABASE ") + nombre_);
        if (!conEsquema) return;
        ado::Connection cn;
        cn.Open(cadena());
        esquema::CrearEsquema(cn, demo);
        for (const char* f : fixtures) cn.EjecutarNativo(TextoDeFixture(QString::fromUtf8(f)));
    }
    ~BasePg() {
        try {
            ado::Connection admin;
            admin.Open(CadenaPg(QStringLiteral("postgres")));
            admin.EjecutarNativo(QStringLiteral("DROP DATABASE IF EXISTS ") + nombre_ +
                                 QStringLiteral(" WITH (FORCE)"));
        } catch (const base::Error&) {
        }
    }
    BasePg(const BasePg&) = delete;
    BasePg& operator=(const BasePg&) = delete;

    QString nombre() const { return nombre_; }
    QString cadena() const { return CadenaPg(nombre_); }
    QString parametros() const { return ParametrosPg(nombre_); }
    void Ejecutar(const QString& sql) const {
        ado::Connection cn;
        cn.Open(cadena());
        cn.EjecutarNativo(sql);
    }

  private:
    QString nombre_;
};

}  // namespace prueba
