// The lookup tests' setting: a company database with tests/fixtures/consultas.sql, the
// main connection open on it, the application folder in the test's temporary folder
// (definitions and widths files go there), the statement recorder on, and a
// definitions file built record by record in the 1202-byte layout.
#pragma once
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include "ado/registro_sentencias.h"
#include "base/archivos.h"
#include "base/texto.h"
#include "base/entorno.h"
#include "data/global.h"
#include "lookup/lib_clscons3.h"
#include "session/sesion.h"
#include "tests/common/base_prueba.h"
#include "ui/operador_guionado.h"

namespace prueba {

inline ui::OperadorGuionado& guion() { return static_cast<ui::OperadorGuionado&>(ui::operador()); }

// One record of consultas.qvx: Nombre 100, Tabla 100, Campos 500, Condicion 500, CR LF.
inline QByteArray RegistroDefinicion(const QString& nombre, const QString& tabla, const QString& campos,
                                     const QString& condicion = QString()) {
    return base::ArmarRegistro(
        {{100, nombre}, {100, tabla}, {500, campos}, {500, condicion}, {2, QStringLiteral("\r\n")}}, 1202);
}

// The suite's article definition, as the standard file's first record holds it.
inline QByteArray DefinicionArticulos() {
    return RegistroDefinicion(QStringLiteral("ARTICULOS"), QStringLiteral("V_MA_ARTICULOS"),
                              QStringLiteral("|DESCRIPCION|IDARTICULO|"));
}

class EntornoConsulta : public ::testing::Test {
  protected:
    EntornoConsulta() : base({"consultas.sql"}) {
        base::Entorno::FijarCarpetaPrograma(base.carpeta());
        gSesion().CarpetaAplicacion = base.carpeta() + QLatin1Char('/');
        DBMain().gLogErr = base.carpeta() + QStringLiteral("/errores.log");
        DBMain().OpenServerADODB(false, ado::adUseClient, base.cadena(), false, false);
        EXPECT_TRUE(DBMain().gOpenFlag);
        auto& motor = ClsCons3();
        motor.gUsarMascarasConsultas = true;
        motor.gRutaMascaraConsultas = base.carpeta() + QStringLiteral("/consultas.qvx");
        ado::RegistroSentencias::Iniciar();
    }
    ~EntornoConsulta() override { ado::RegistroSentencias::Detener(); }

    // Writes the definitions file from whole records.
    void Definiciones(const QList<QByteArray>& registros) const {
        QFile f(ClsCons3().gRutaMascaraConsultas);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QByteArray& r : registros) f.write(r);
    }
    QString Carpeta() const { return base.carpeta(); }
    static QStringList Enviadas() { return ado::RegistroSentencias::Sentencias(); }

    prueba::BaseDePrueba base;
};

}  // namespace prueba
