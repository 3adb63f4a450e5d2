// ZkGeneral: the reversible encoding of stored values (user names and passwords in the
// initialisation file).
#include <QStringDecoder>
#include <cctype>
#include "companion/zorvkit.h"

namespace {

// Fixed key of the reversible encoding below.
const QByteArray& claveCodificacion() {
    static const QByteArray k("ZorvSuite-RmAutoImpr");
    return k;
}

}  // namespace

// Codificar / Decodificar: NOT encryption. The text's UTF-8 bytes are XORed with a
// fixed key and written as upper-case hexadecimal, only so that stored values are not
// readable at a glance; anyone with this code reads them back.
QString ZkGeneralClass::Codificar(const QString& texto) {
    QByteArray b = texto.toUtf8();
    const QByteArray& k = claveCodificacion();
    for (int i = 0; i < b.size(); ++i) b[i] = char(b[i] ^ k[i % k.size()]);
    return QString::fromLatin1(b.toHex().toUpper());
}

// A text that is not in the encoded form (odd length, not hexadecimal, not UTF-8 once
// decoded) is returned as it is, so a plain value in a settings file still works.
QString ZkGeneralClass::Decodificar(const QString& texto) {
    if (texto.size() % 2 != 0) return texto;
    for (QChar c : texto)
        if (c.unicode() > 127 || !std::isxdigit(c.unicode())) return texto;
    QByteArray b = QByteArray::fromHex(texto.toLatin1());
    const QByteArray& k = claveCodificacion();
    for (int i = 0; i < b.size(); ++i) b[i] = char(b[i] ^ k[i % k.size()]);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString r = utf8(b);
    return utf8.hasError() ? texto : r;
}
