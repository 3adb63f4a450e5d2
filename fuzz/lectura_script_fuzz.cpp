// libFuzzer entry for the SQL script reader: lines, batches in both modes, the guard
// of table-deleting commands and the placeholders. The input up to its first NUL byte
// is the database name <DATABASE> stands for, the rest the script's bytes (the whole
// input when there is no NUL: the name is then "empresa").
//
// What must hold, in each mode:
// - without the access code (the operator types something else), no text handed over
//   to run holds "drop table" or "truncate table" unless that command lies inside one
//   line that also holds one of the three always allowed; the code is asked at most
//   once, and a refusal stops the reading with nothing run in collect mode;
// - with the code, the reading goes to the end: the batches, put back together, are
//   the script's lines that are not comments, blank or separators, in order, and
//   collect mode gives one batch more than there are separator lines;
// - the same holds for a batch with its placeholders filled (an empty database name
//   joins "truncate ta<DATABASE>ble"), and filling adds an even number of apostrophes
//   (a value stays inside its quotes).
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include "base/error.h"
#include "session/lectura_script.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QLatin1String kGuardados[] = {QLatin1String("drop table"), QLatin1String("truncate table")};
const QLatin1String kSiempre[] = {QLatin1String("TRUNCATE TABLE AC_VentasFormTStock"),
                                  QLatin1String("TRUNCATE TABLE MA_CUENTAS_SALDOS"),
                                  QLatin1String("DROP TABLE #TTEmp")};

[[noreturn]] void falla(const char* que, const QString& texto) {
    fprintf(stderr, "invariante roto: %s: %s\n", que, qPrintable(texto));
    std::abort();
}

bool tieneSiempre(const QString& linea) {
    for (QLatin1String s : kSiempre)
        if (linea.contains(s)) return true;
    return false;
}

// `lote` as it runs (its line ends removed in immediate mode): every table-deleting
// command lies inside one of its lines, and that line holds an always allowed one.
void sinComandoSinClave(const QString& lote, bool inmediato) {
    const QStringList lineas = lote.split(kCrLf);
    QString corre;
    QList<qsizetype> inicios;
    for (const QString& l : lineas) {
        inicios << corre.size();
        corre += l;
        if (!inmediato) corre += kCrLf;
    }
    for (QLatin1String g : kGuardados)
        for (qsizetype i = corre.indexOf(g); i >= 0; i = corre.indexOf(g, i + 1)) {
            qsizetype n = inicios.size() - 1;
            while (inicios[n] > i) --n;
            const bool dentro = i + g.size() <= inicios[n] + lineas[n].size();
            if (!dentro || !tieneSiempre(lineas[n])) falla("un comando de borrado corre sin la clave", lote);
        }
}

// The lines the reading keeps, with the rules the reader documents.
QStringList conservadas(const QStringList& lineas, bool inmediato, int& separadores) {
    QStringList r;
    separadores = 0;
    for (QString linea : lineas) {
        QString recortada = linea;
        while (recortada.startsWith(QLatin1Char(' '))) recortada.remove(0, 1);
        while (recortada.endsWith(QLatin1Char(' '))) recortada.chop(1);
        if (recortada.startsWith(QStringLiteral("ï»¿")))
            linea = recortada.mid(3);
        else if (recortada.startsWith(QChar(0xFEFF)))
            linea = recortada.mid(1);
        QString sinBlancos = linea;
        while (sinBlancos.startsWith(QLatin1Char(' '))) sinBlancos.remove(0, 1);
        while (sinBlancos.endsWith(QLatin1Char(' '))) sinBlancos.chop(1);
        if (sinBlancos.startsWith(QLatin1String("--"))) continue;
        if (inmediato && sinBlancos.startsWith(QLatin1String("go"))) continue;
        if (!inmediato && (sinBlancos == QLatin1String("GO") || sinBlancos == QLatin1String("/"))) {
            ++separadores;
            continue;
        }
        if (linea.trimmed().isEmpty()) continue;
        r << linea;
    }
    return r;
}

const QDateTime& momento() {
    static const QDateTime m(QDate(2026, 12, 13), QTime(8, 5, 9));
    return m;
}

void marcadores(const QString& lote, const QString& baseDeDatos, bool inmediato) {
    QString lleno;
    try {
        lleno = ConMarcadores(lote, momento(), baseDeDatos);
    } catch (const base::Error&) {
        if (!baseDeDatos.contains(QChar(0))) falla("marcadores rechazados sin NUL", baseDeDatos);
        return;
    }
    sinComandoSinClave(lleno, inmediato);
    if ((lleno.count(QLatin1Char('\'')) - lote.count(QLatin1Char('\''))) % 2 != 0)
        falla("un marcador dejó un apóstrofo sin par", lleno);
}

void leerEnModo(const QStringList& lineas, bool inmediato, const QString& baseDeDatos) {
    // Without the code.
    {
        bool permitido = false;
        int preguntas = 0;
        QStringList corridos;
        OyenteLectura o;
        o.pedirClave = [&](const QString&) {
            ++preguntas;
            return false;
        };
        o.correr = [&](const QString& lote) { corridos << lote; };
        o.llenar = [&](const QString& linea) { return ConMarcadores(linea, momento(), baseDeDatos); };
        const LecturaScript r = LeerScript(lineas, inmediato, permitido, o);
        if (preguntas > 1) falla("la clave se pidió más de una vez", lineas.join(kCrLf));
        if (r.rechazado != (preguntas == 1) || permitido)
            falla("una negativa que no detiene la lectura", lineas.join(kCrLf));
        if (!inmediato && !corridos.isEmpty()) falla("el modo acumulado corrió mientras leía", corridos.first());
        if (!r.rechazado) corridos << r.lotes;
        for (const QString& lote : corridos) {
            sinComandoSinClave(lote, inmediato);
            marcadores(lote, baseDeDatos, inmediato);
        }
    }
    // With the code.
    bool permitido = false;
    int preguntas = 0;
    QStringList corridos;
    OyenteLectura o;
    o.pedirClave = [&](const QString&) {
        ++preguntas;
        return true;
    };
    o.correr = [&](const QString& lote) { corridos << lote; };
    const LecturaScript r = LeerScript(lineas, inmediato, permitido, o);
    if (r.rechazado || preguntas > 1 || permitido != (preguntas == 1))
        falla("la clave dada no basta", lineas.join(kCrLf));
    int separadores = 0;
    const QStringList esperadas = conservadas(lineas, inmediato, separadores);
    if (!inmediato && r.lotes.size() != separadores + 1)
        falla("lotes que no siguen a los separadores", lineas.join(kCrLf));
    corridos << r.lotes;
    QString juntas;
    for (const QString& l : esperadas) juntas += l + kCrLf;
    if (corridos.join(QString()) != juntas) falla("los lotes no cubren el texto", lineas.join(kCrLf));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamanio) {
    const QByteArray todo(reinterpret_cast<const char*>(datos), qsizetype(tamanio));
    const qsizetype nul = todo.indexOf('\0');
    const QString baseDeDatos = nul < 0 ? QStringLiteral("empresa") : QString::fromUtf8(todo.left(nul));
    const QStringList lineas = LineasDeScript(nul < 0 ? todo : todo.mid(nul + 1));
    for (const QString& l : lineas)
        if (l.contains(QLatin1Char('\r')) || l.contains(QLatin1Char('\n'))) falla("una línea con su fin adentro", l);
    leerEnModo(lineas, false, baseDeDatos);
    leerEnModo(lineas, true, baseDeDatos);
    return 0;
}
