#include "session/lectura_script.h"

#include <QStringDecoder>
#include "base/archivos.h"
#include "base/literal_sql.h"
#include "base/texto.h"
#include "base/variant.h"

using namespace base;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QLatin1String kGuardados[] = {QLatin1String("drop table"), QLatin1String("truncate table")};
const QLatin1String kSiempre[] = {QLatin1String("TRUNCATE TABLE AC_VentasFormTStock"),
                                  QLatin1String("TRUNCATE TABLE MA_CUENTAS_SALDOS"),
                                  QLatin1String("DROP TABLE #TTEmp")};

bool blanco(const QString& s) { return s.trimmed().isEmpty(); }

QString sinSaltos(QString texto) {
    texto.remove(QLatin1Char('\r'));
    texto.remove(QLatin1Char('\n'));
    return texto;
}

// A table-deleting command that starts in `cola` and ends in what follows it.
bool eliminaEnLaUnion(const QString& cola, const QString& linea) {
    const QString unidas = cola + linea;
    for (const QLatin1String& g : kGuardados)
        for (qsizetype i = unidas.indexOf(g); i >= 0; i = unidas.indexOf(g, i + 1))
            if (i < cola.size() && i + g.size() > cola.size()) return true;
    return false;
}

}  // namespace

QStringList LineasDeScript(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError()) texto = DesdeCp1252(bytes);
    QStringList lineas;
    QString actual;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lineas << actual;
            actual.clear();
            if (c == QLatin1Char('\r') && i + 1 < n && texto[i + 1] == QLatin1Char('\n')) ++i;
            continue;
        }
        actual += c;
    }
    if (!actual.isEmpty()) lineas << actual;
    return lineas;
}

bool EliminaTabla(const QString& texto) {
    bool elimina = false;
    for (const QLatin1String& g : kGuardados) elimina = elimina || texto.contains(g);
    if (!elimina) return false;
    for (const QLatin1String& s : kSiempre)
        if (texto.contains(s)) return false;
    return true;
}

QString ConMarcadores(QString lote, const QDateTime& ahora, const QString& baseDeDatos) {
    const QDate hoy = ahora.date();
    auto poner = [&](const char* marcador, const QString& valor) {
        lote.replace(QLatin1String(marcador), ContenidoLiteralSQL(valor));
    };
    poner("<DATE>", Variant(hoy).toString());
    poner("<NOW>", Variant(ahora).toString());
    poner("<DATE+YEAR>", Variant(hoy.addYears(1)).toString());
    poner("<DATE-YEAR>", Variant(hoy.addYears(-1)).toString());
    poner("<DATABASE>", UCase(baseDeDatos));
    return lote;
}

LecturaScript LeerScript(const QStringList& lineas, bool inmediato, bool& permitido, const OyenteLectura& oyente) {
    LecturaScript r;
    r.lotes = {QString()};
    auto avisar = [&](const QString& texto) {
        if (oyente.progreso) oyente.progreso(texto);
    };
    // false when the code is refused: the reading ends there.
    auto autorizar = [&](const QString& linea) {
        if (permitido) return true;
        if (!oyente.pedirClave || !oyente.pedirClave(linea)) {
            r.rechazado = true;
            return false;
        }
        permitido = true;
        return true;
    };
    bool primeraLinea = true;
    for (QString linea : lineas) {
        const QString recortada = Trim(linea);
        if (recortada.startsWith(QStringLiteral("ï»¿")))
            linea = recortada.mid(3);
        else if (recortada.startsWith(QChar(0xFEFF)))
            linea = recortada.mid(1);  // the mark read as UTF-8
        if (Trim(linea).startsWith(QLatin1String("--"))) continue;
        avisar(QStringLiteral("Analizando Script ") + QString::number(r.lotes.size() - 1));
        const QString llena = oyente.llenar ? oyente.llenar(linea) : linea;
        if ((EliminaTabla(linea) || EliminaTabla(llena)) && !autorizar(linea)) return r;
        if (inmediato) {
            if (Trim(linea).startsWith(QLatin1String("go"))) continue;
            if (linea.startsWith(QLatin1String("IF NOT EXISTS")) && !primeraLinea) {
                if (oyente.correr) oyente.correr(r.lotes.last());
                r.lotes = {linea + kCrLf};
            } else if (!blanco(linea)) {
                // The batch runs as one line: what ends this line's predecessor and what
                // starts it are read together.
                const QString lote = oyente.llenar ? oyente.llenar(r.lotes.last()) : r.lotes.last();
                const QString cola = sinSaltos(lote).right(13);
                if (eliminaEnLaUnion(cola, llena) && !autorizar(cola + llena)) return r;
                r.lotes.last() += linea + kCrLf;
            }
            avisar(QStringLiteral("Ejecutando... ") + linea.left(100));
            primeraLinea = false;
        } else {
            if (Trim(linea) == QLatin1String("GO") || Trim(linea) == QLatin1String("/"))
                r.lotes << QString();
            else if (!blanco(linea))
                r.lotes.last() += linea + kCrLf;
        }
    }
    return r;
}
