// ADO type codes and values as SQL literals: the classifiers of DB_Dll (which codes are
// dates, texts, numbers, currency, booleans; which take a quote) and SQLValue, the value
// written for a mark. Texts between quotes go through the one literal builder.
#include "data/valores_sql.h"
#include <initializer_list>
#include "base/texto.h"
#include "companion/zorvkit.h"
#include "data/db_dll.h"
#include "base/literal_sql.h"

namespace {
bool EnConjunto(const base::Variant& tipo, std::initializer_list<int> codigos) {
    const QString t = CodigoTipo(tipo);
    for (int c : codigos)
        if (base::Iguales(t, QString::number(c))) return true;
    return false;
}
}  // namespace

QString CodigoTipo(const base::Variant& tipo) {
    if (tipo.isEmpty() || tipo.isNull()) return QString();
    return base::Trim(tipo.toString());
}

bool EsTipoNumerico(const QString& codigo) {
    return codigo == QLatin1String("3") || codigo == QLatin1String("5") || codigo == QLatin1String("4");
}

QString NumeroRegional(const QString& valor) { return base::Trim(base::CStr(base::Variant(base::Val(valor)))); }

double NumeroDe(const base::Variant& v) {
    if (v.isNumeric()) return v.toDouble();
    if (v.isEmpty() || v.isNull()) return 0.0;
    return base::Val(v.toString());
}

bool DB_Dll::adodate(const base::Variant& Qtype) const { return EnConjunto(Qtype, {7, 133, 137, 134, 135, 64}); }
bool DB_Dll::ADOText(const base::Variant& Qtype) const { return EnConjunto(Qtype, {8, 201, 203, 200, 202, 130, 129}); }
bool DB_Dll::ADONumeric(const base::Variant& Qtype) const {
    return EnConjunto(Qtype, {20, 14, 5, 3, 131, 4, 2, 16, 21, 19, 18, 17});
}
bool DB_Dll::ADOCurrency(const base::Variant& Qtype) const { return EnConjunto(Qtype, {6}); }
bool DB_Dll::ADOBoolean(const base::Variant& Qtype) const { return EnConjunto(Qtype, {11}); }
QString DB_Dll::ADOComilla(const base::Variant& Qtype) const {
    return (adodate(Qtype) || ADOText(Qtype)) ? QStringLiteral("'") : QString();
}

QString DB_Dll::SQLValue(const base::Variant& valor, const QString& marca) {
    QString abre, cierra;
    base::Variant v = valor;
    if (marca == QLatin1String("@")) {
        if (!v.isNull()) {
            const base::Variant importe = base::Variant::Currency(ZkGeneral().TextoAImporte(v.toString()));
            v = base::Variant(
                ZkGeneral().ReemplazarTexto(importe.toString(), QStringLiteral(","), QStringLiteral(".")));
        }
    } else if (marca == QLatin1String("'")) {
        abre = cierra = QStringLiteral("'");
    }
    QString literal;
    if (!v.isNull()) {
        literal = v.toString();
        if (!abre.isEmpty()) literal = ContenidoLiteralSQL(literal);
    } else if (marca != QLatin1String("@")) {
        literal = QStringLiteral("NULL");
        abre.clear();
        cierra.clear();
    } else {
        literal = QStringLiteral("0");
    }
    return abre + literal + cierra;
}
