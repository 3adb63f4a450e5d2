// What every kind of server shares unless its own object says otherwise.
#include "ado/rasgos/rasgos_servidor.h"

namespace ado {

// Wraps the name in double quotes and doubles each double quote inside it, so a"b becomes "a""b".
QString RasgosServidor::Nombre(const QString& nombre) const {
    return QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString RasgosServidor::DevueltasAntes(const QStringList&) const { return QString(); }

QString RasgosServidor::DevueltasAlFinal(const QStringList&) const { return QString(); }

RespuestaDeServidor RasgosServidor::SegundaSentencia(const QString& segunda) const {
    // The statement that follows goes between single quotes as given. For example, segunda DROP
    // gives SQLSTATE 42000, native error 102 and "Incorrect syntax near 'DROP'.".
    return {QStringLiteral("42000"), 102, QStringLiteral("Incorrect syntax near '%1'.").arg(segunda)};
}

// By default no statement is read in batches, and the three cursor texts below return empty to
// match.
bool RasgosServidor::CursorEnLotes(const QString&) const { return false; }

QString RasgosServidor::AbrirCursor(const QString&, const QString&, const QStringList&, long) const {
    return QString();
}

QString RasgosServidor::LeerLote(const QString&, long) const { return QString(); }

QString RasgosServidor::CerrarCursor(const QString&) const { return QString(); }

bool RasgosServidor::EsquemaDelSistema(const QString&) const { return false; }

QString RasgosServidor::PrepararSesion(SesionNueva&, Errors&) const { return QString(); }

namespace {

// Oracle and the servers of other kinds: statements as written, nothing to set up.
class RasgosGenericos : public RasgosServidor {
  public:
    // Keeps the class as it is passed in. RasgosDeOtroServidor has already lower-cased it.
    explicit RasgosGenericos(QString clase) : clase_(std::move(clase)) {}
    QString Clase() const override { return clase_; }

  private:
    QString clase_;
};

}  // namespace

std::shared_ptr<const RasgosServidor> RasgosOracle() {
    // A function-local static, built on the first call, so every call returns the same shared
    // object.
    static const auto r = std::make_shared<const RasgosGenericos>(QStringLiteral("oracle"));
    return r;
}

std::shared_ptr<const RasgosServidor> RasgosDeOtroServidor(const QString& nombre) {
    // Builds a new object on each call, with the name lower-cased, so ABC becomes abc.
    return std::make_shared<const RasgosGenericos>(nombre.toLower());
}

}  // namespace ado
