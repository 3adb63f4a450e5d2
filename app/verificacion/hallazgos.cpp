/*
 * Formats findings as report lines, shows a field's raw bytes readably, and counts the lines that
 * have findings. Resumir counts from a kept list, and ConteoDeLineas counts as findings stream
 * past. Both count a line once: as rejected if any of its findings rejects, and as doubtful
 * otherwise.
 */
#include "app/verificacion/hallazgos.h"
#include <QSet>
#include <algorithm>
#include <utility>
#include "base/archivos.h"

namespace verificacion {

QString LineaDeInforme(const Hallazgo& h) {
    QString linea;
    // The 96 bytes cover the fixed phrases and the line number.
    linea.reserve(h.archivo.size() + h.campo.size() + h.valor.size() + h.regla.size() + h.comprobante.size() +
                  h.corregir.size() + 96);
    linea += h.archivo;
    linea += QStringLiteral(", línea ");
    linea += QString::number(h.linea);
    linea += QStringLiteral(", campo ");
    linea += h.campo;
    linea += QStringLiteral(", valor \"");
    linea += h.valor;
    linea += QStringLiteral("\": ");
    linea += h.regla;
    linea += h.gravedad == Gravedad::Rechaza ? QStringLiteral("; la importación rechaza la línea")
                                             : QStringLiteral("; dudoso: la importación lo acepta");
    if (!h.comprobante.isEmpty()) {
        linea += QStringLiteral("; ");
        linea += h.comprobante;
    }
    if (!h.corregir.isEmpty()) {
        linea += QStringLiteral("; corregir: ");
        linea += h.corregir;
    }
    return linea;
}

QString Visible(QByteArrayView bytes) {
    // Most values are plain printable ASCII, the same text in any code page.
    if (std::all_of(bytes.begin(), bytes.end(), [](char ch) { return ch >= 0x20 && ch < 0x7F; }))
        return QString::fromLatin1(bytes);
    QString s;
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in Windows-1252, so they are
        // shown as hex, as control bytes are.
        if (b == '\t')
            s += QStringLiteral("<TAB>");
        else if (b == '\r')
            s += QStringLiteral("<CR>");
        else if (b == '\n')
            s += QStringLiteral("<LF>");
        else if (b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            s += QStringLiteral("<0x") + QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper() +
                 QStringLiteral(">");
        else
            s += base::DesdeCp1252(QByteArray(1, ch));
    }
    return s;
}

Resumen Resumir(const std::vector<Hallazgo>& hallazgos) {
    QSet<std::pair<QString, int>> rechazadas, todas;
    for (const Hallazgo& h : hallazgos) {
        todas.insert({h.archivo, h.linea});
        if (h.gravedad == Gravedad::Rechaza) rechazadas.insert({h.archivo, h.linea});
    }
    // Sets remove repeats, so a line with several findings counts once. Doubtful lines are those
    // that have findings but are not among the rejected.
    return {static_cast<int>(rechazadas.size()), static_cast<int>(todas.size() - rechazadas.size())};
}

void ConteoDeLineas::Contar(const Hallazgo& h) {
    // Relies on a line's findings arriving together. If they were interleaved with another line's,
    // that line would be counted twice.
    if (abierta_ && h.linea == linea_ && h.archivo == archivo_) {
        rechaza_ = rechaza_ || h.gravedad == Gravedad::Rechaza;
        return;
    }
    // A new line closes the open one by folding it into cerradas_.
    cerradas_ = Total();
    archivo_ = h.archivo;
    linea_ = h.linea;
    abierta_ = true;
    rechaza_ = h.gravedad == Gravedad::Rechaza;
}

Resumen ConteoDeLineas::Total() const {
    Resumen r = cerradas_;
    // For findings (A,3,Dudosa), (A,3,Rechaza) and (A,5,Dudosa), the total is 1 rejected and 1
    // doubtful.
    if (abierta_) ++(rechaza_ ? r.rechazadas : r.dudosas);
    return r;
}

}  // namespace verificacion
