// SQLite: names between double quotes; a written row is read back by its rowid (the
// provider does it), so no returning clause; the session's comparison rules and
// functions are registered on the connection itself (ado/sqlite/base_sqlite.cpp).
#include "ado/rasgos/rasgos_servidor.h"

namespace ado {

namespace {

class RasgosDeSqlite : public RasgosServidor {
  public:
    QString Clase() const override { return QStringLiteral("sqlite"); }

    RespuestaDeServidor SegundaSentencia(const QString& segunda) const override {
        return {QStringLiteral("HY000"), 1, QStringLiteral("near \"%1\": syntax error").arg(segunda)};
    }
};

}  // namespace

std::shared_ptr<const RasgosServidor> RasgosSqlite() {
    static const auto r = std::make_shared<const RasgosDeSqlite>();
    return r;
}

}  // namespace ado
