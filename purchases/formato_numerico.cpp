/*
 * Formats numbers for fixed-width fields under the regional settings. FmtNroAS400 splits text at
 * the regional decimal mark, zero-fills the integer part through a Format pattern and pads or cuts
 * the fraction. FmtMoneda turns its decimals argument into a count with DecimalesDeFmtMoneda,
 * builds a Format pattern from that count, and runs these steps in order under the error handler.
 */
#include "purchases/formato_numerico.h"
#include "base/format.h"
#include "base/numeros.h"
#include "base/pasos.h"
#include "base/regional.h"
#include "base/texto.h"
#include "companion/zorvkit.h"
#include "data/ajustes.h"
#include "data/global.h"

using base::Variant;

// 10/3 written in the general format holds no other mark than the decimal one.
QString SeparadorDecimal() {
    return base::Regional::actual().decimal == QLatin1Char(',') ? QStringLiteral(",") : QStringLiteral(".");
}

QString FmtNroAS400(const QString& valor, int16_t enteros, int16_t decimales) {
    // The position is 1-based and 0 when the mark is absent. For example, "12,5" with enteros 4
    // and decimales 2 splits into "12" and "5", the fraction is padded to "50", and the result is
    // "001250".
    const int marca = base::InStr(valor, SeparadorDecimal(), 1, true);
    QString entera, fraccion;
    if (marca == 0) {
        entera = valor;
        if (decimales > 0) fraccion = base::StringOf(decimales, QLatin1Char('0'));
    } else {
        entera = base::Left(valor, marca - 1);
        fraccion = base::Mid(valor, marca + 1);
        const int largo = base::Len(base::Trim(fraccion));
        if (largo < decimales)
            fraccion += base::StringOf(decimales - largo, QLatin1Char('0'));
        else
            fraccion = base::Left(fraccion, decimales < 0 ? 0 : decimales);
    }
    // A pattern of `enteros` zeros: at least that many digits, never fewer than the
    // value's own.
    const QString patron = enteros > 0 ? base::StringOf(enteros, QLatin1Char('0')) : QStringLiteral("0");
    return base::Format(Variant(base::Val(entera)), patron) + base::Trim(fraccion);
}

int DecimalesDeFmtMoneda(int pedido) {
    // An unset "CantidadDecimales" reads as 0, which asks for the regional digits.
    int cantidad = pedido == -1 ? static_cast<int>(base::Val(gAjustes().CantidadDecimales)) : pedido;
    if (cantidad == 0) cantidad = base::Regional::actual().digitosMoneda;
    if (cantidad == -2) cantidad = 0;
    if (cantidad < 0) cantidad = 0;
    return cantidad;
}

QString FmtMoneda(const QString& valor, const Variant& decimales, bool miles) {
    QString resultado;
    int cantidad = 0;
    QString patron;
    bool devolverValor = false;
    // The steps share state through their captures; once devolverValor is set, the later steps do
    // nothing. completo is false when the handler abandons the run.
    const bool completo = base::EjecutarPasos(
        {
            [&] {
                if (!decimales.isEmpty() && !decimales.isNull() && decimales.toDouble() == -3) devolverValor = true;
            },
            [&] {
                if (devolverValor) return;
                // An Empty or Null argument becomes 0, which asks for the regional currency
                // digits.
                const int pedido = (decimales.isEmpty() || decimales.isNull()) ? 0 : decimales.toLong();
                cantidad = DecimalesDeFmtMoneda(pedido);
            },
            [&] {
                if (devolverValor) return;
                // For example, cantidad 2 without thousands marks gives "############0.00".
                patron = (miles ? QStringLiteral("###,###,###,###0.") : QStringLiteral("############0.")) +
                         base::StringOf(cantidad, QLatin1Char('0'));
            },
            [&] {
                if (devolverValor) return;
                resultado = base::Format(ZkGeneral().TextoAImporteV(valor), patron);
                // With no decimals the pattern ends in ".", so the written text can end in a
                // decimal mark, which is removed.
                if (cantidad == 0 && (resultado.endsWith(QLatin1Char('.')) || resultado.endsWith(QLatin1Char(','))))
                    resultado.chop(1);
            },
        },
        ManejadorControlErrores(QStringLiteral("FmtMoneda")));
    // The -3 case returns valor unchanged, even when a later step abandons the run.
    if (devolverValor) return valor;
    return completo ? resultado : QString();
}
