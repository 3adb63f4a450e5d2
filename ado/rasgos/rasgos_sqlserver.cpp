// SQL Server: names between brackets; OUTPUT INSERTED returns the row written; the
// session reads dd/mm/yyyy texts day first whatever the login's language; a
// connection serves one result at a time (no MARS); its catalog schemas (sys,
// INFORMATION_SCHEMA) are not the company's.
#include "ado/rasgos/rasgos_servidor.h"

namespace ado {

namespace {

class RasgosDeSqlServer : public RasgosServidor {
  public:
    QString Clase() const override { return QStringLiteral("sqlserver"); }

    QString Nombre(const QString& nombre) const override {
        return QLatin1Char('[') + QString(nombre).replace(QLatin1Char(']'), QLatin1String("]]")) + QLatin1Char(']');
    }

    QString DevueltasAntes(const QStringList& columnas) const override {
        QStringList r;
        for (const QString& c : columnas) r << QStringLiteral("INSERTED.") + c;
        return QStringLiteral(" OUTPUT ") + r.join(QLatin1Char(','));
    }

    bool UnResultadoPorConexion() const override { return true; }

    bool EsquemaDelSistema(const QString& esquema) const override {
        return esquema.compare(QLatin1String("sys"), Qt::CaseInsensitive) == 0 ||
               esquema.compare(QLatin1String("INFORMATION_SCHEMA"), Qt::CaseInsensitive) == 0;
    }

    QString PrepararSesion(SesionNueva& sesion, Errors& errores) const override {
        sesion.EjecutarDirecto(QStringLiteral("SET DATEFORMAT dmy"), errores);
        return QString();
    }
};

}  // namespace

std::shared_ptr<const RasgosServidor> RasgosSqlServer() {
    static const auto r = std::make_shared<const RasgosDeSqlServer>();
    return r;
}

}  // namespace ado
