// The year check and the month list of the main window.
#include "app/periodo.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include "base/fechas.h"
#include "base/format.h"
#include "base/texto.h"

namespace periodo {

namespace {

struct Mes {
    const char* texto;
    const char* abreviatura;
};
constexpr Mes kLista[kMeses] = {
    {"(Seleccione un Mes)", ""},
    {"Enero", "ENE"},
    {"Febrero", "FEB"},
    {"Marzo", "MAR"},
    {"Abril", "ABR"},
    {"Mayo", "MAY"},
    {"Junio", "JUN"},
    {"Julio", "JUL"},
    {"Agosto", "AGO"},
    {"Septiembre", "SEP"},
    {"Octubre", "OCT"},
    {"Noviembre", "NOV"},
    {"Diciembre", "DIC"},
};

const QRegularExpression& soloDigitosYBlancos() {
    static const QRegularExpression r(QStringLiteral("^ *(?:[0-9] *){0,4}$"));
    return r;
}

}  // namespace

Anio ValidarAnio(const QString& texto) {
    const double valor = base::Val(texto);
    if (valor == 0) return Anio::Falta;
    if (!base::AnioAdmitido(valor)) return Anio::NoValido;
    if (!TextoDeAnioAdmitido(texto)) return Anio::NoValido;
    return Anio::Valido;
}

bool TextoDeAnioAdmitido(const QString& texto) { return soloDigitosYBlancos().match(texto).hasMatch(); }

QValidator* ValidadorDeAnio(QObject* duenio) { return new QRegularExpressionValidator(soloDigitosYBlancos(), duenio); }

QString TextoDeMes(int indice) {
    Q_ASSERT(indice >= 0 && indice < kMeses);
    return QString::fromUtf8(kLista[indice].texto);
}

QString AbreviaturaDeMes(int indice) {
    Q_ASSERT(indice >= 0 && indice < kMeses);
    return QString::fromUtf8(kLista[indice].abreviatura);
}

QString NumeroDeMes(const QString& abreviatura) {
    for (int i = 1; i < kMeses; ++i)
        if (base::Iguales(QString::fromUtf8(kLista[i].abreviatura), abreviatura))
            return base::Format(base::Variant(i), QStringLiteral("00"));
    return QString();
}

}  // namespace periodo
