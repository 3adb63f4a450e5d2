// What every provider shares: the items of an ADO connection string and the precision
// the schema lists give each type. The choice of provider is fabrica_proveedores.cpp.
#include "ado/provider.h"
#include "ado/recordset.h"

namespace ado {

// Walks the items in turn, with i at the start of the next one, and returns the value of the first
// item whose trimmed name matches the key, so a repeated key gives its first value; for example
// "a=1; B = \"x;y\"" with key "b" gives x;y.
QString ValorDeCadena(const QString& cadena, const QString& clave) {
    const qsizetype n = cadena.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype igual = cadena.indexOf(QLatin1Char('='), i);
        const qsizetype corte = cadena.indexOf(QLatin1Char(';'), i);
        // An "=" found only after the next ";" belongs to a later item, so this item is skipped
        // too.
        if (igual < 0 || (corte >= 0 && corte < igual)) {  // an item without "=": skipped
            if (corte < 0) break;
            i = corte + 1;
            continue;
        }
        const QString nombre = cadena.mid(i, igual - i).trimmed();
        qsizetype j = igual + 1;
        while (j < n && cadena[j].isSpace()) ++j;
        QString valor;
        // A quoted value runs to its closing quote, and a doubled quote adds one, so 'it''s' gives
        // it's; any text between the closing quote and the next ";" is dropped.
        if (j < n && (cadena[j] == QLatin1Char('"') || cadena[j] == QLatin1Char('\''))) {
            const QChar comilla = cadena[j++];
            while (j < n) {
                if (cadena[j] == comilla) {
                    if (j + 1 < n && cadena[j + 1] == comilla) {
                        valor += comilla;
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                valor += cadena[j++];
            }
            const qsizetype fin = cadena.indexOf(QLatin1Char(';'), j);
            i = fin < 0 ? n : fin + 1;
        } else {
            const qsizetype fin = cadena.indexOf(QLatin1Char(';'), j);
            valor = cadena.mid(j, (fin < 0 ? n : fin) - j).trimmed();
            i = fin < 0 ? n : fin + 1;
        }
        if (nombre.compare(clave, Qt::CaseInsensitive) == 0) return valor;
    }
    return QString();
}

QString ValorAdo(const QString& valor) {
    // Blanks before a leading quote also need quoting, because ValorDeCadena skips them before
    // looking for a quote; only double quotes are doubled, since the value is always wrapped in
    // double quotes.
    const bool comillas = valor.contains(QLatin1Char(';')) || valor.startsWith(QLatin1Char('"')) ||
                          valor.startsWith(QLatin1Char('\'')) || valor.trimmed().startsWith(QLatin1Char('"')) ||
                          valor.trimmed().startsWith(QLatin1Char('\''));
    if (!comillas) return valor;
    return QLatin1Char('"') + QString(valor).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

void CompletarPrecision(ColumnaEsquema& c) {
    switch (c.tipo) {
    case adInteger:
        c.precision = 10;
        break;
    case adDouble:
        c.precision = 15;
        break;
    case adCurrency:
        c.precision = 19;
        c.escala = 4;
        break;
    // Any other type keeps the precision and scale it already has.
    default:
        break;
    }
}

}  // namespace ado
