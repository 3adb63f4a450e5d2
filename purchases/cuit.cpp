#include "purchases/cuit.h"
#include <cstdint>
#include "base/texto.h"
#include "companion/zorvkit.h"
#include "data/global.h"

bool EsTipoCuit(const QString& codigo) {
    static const QStringList descripciones = {
        QStringLiteral("CUIT."), QStringLiteral("CUIT"), QStringLiteral("C.U.I.T."), QStringLiteral("C.U.I.T"),
        QStringLiteral("CUIL."), QStringLiteral("CUIL"), QStringLiteral("C.U.I.L."), QStringLiteral("C.U.I.L"),
    };
    const base::Variant descripcion =
        DBMain().DatosTabla(QStringLiteral("TA_TIPODOCUMENTO"), codigo, QStringLiteral("Descripcion"),
                            QStringLiteral("Codigo"), base::Variant(8), QString(), true, false);
    const QString texto = base::Trim(base::UCase(ZkGeneral().ValorSeguro(descripcion).toString()));
    return ZkGeneral().EstaEnLista(texto, descripciones);
}

bool DigitoVerificadorCuit(const QString& numero) {
    auto& zk = ZkGeneral();
    const QString s = base::Trim(
        zk.QuitarCaracteres(zk.QuitarCaracteres(numero, QStringLiteral("-"), QStringLiteral("/"), QStringLiteral(".")),
                            QStringLiteral(" ")));
    static const char pesos[] = "54327654321";
    int16_t suma = 0;
    int contados = 0;
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
        const int peso = contados < 11 ? pesos[contados] - '0' : 0;
        suma = static_cast<int16_t>(suma + (c.unicode() - '0') * peso);
        ++contados;
    }
    return s.size() > 10 && s.size() < 14 && suma % 11 == 0;
}

bool ValidaCuit(const QString& numero, const QString& tipoDocumento) {
    if (!EsTipoCuit(tipoDocumento)) return true;
    return DigitoVerificadorCuit(numero);
}
