// Batch splitting and statement classes (see lotes.h).
#include "ado/dialecto/lotes.h"

#include <set>

namespace ado::dialecto {

using namespace tokens;

namespace {

const std::set<QString>& palabrasDeInicio() {
    static const std::set<QString> s = {
        QStringLiteral("SELECT"),   QStringLiteral("INSERT"),  QStringLiteral("UPDATE"),   QStringLiteral("DELETE"),
        QStringLiteral("BEGIN"),    QStringLiteral("COMMIT"),  QStringLiteral("ROLLBACK"), QStringLiteral("CREATE"),
        QStringLiteral("DROP"),     QStringLiteral("ALTER"),   QStringLiteral("SET"),      QStringLiteral("EXEC"),
        QStringLiteral("EXECUTE"),  QStringLiteral("DECLARE"), QStringLiteral("PRINT"),    QStringLiteral("IF"),
        QStringLiteral("TRUNCATE"), QStringLiteral("USE"),     QStringLiteral("GRANT"),    QStringLiteral("SAVE")};
    return s;
}

}  // namespace

std::vector<V> DividirLote(const V& todos) {
    std::vector<V> sentencias;
    V actual;
    int prof = 0;
    QString primera;
    bool vioSelectOValues = false, vioSet = false, esDisparador = false;
    auto cerrar = [&] {
        bool hay = false;
        for (const Tk& t : actual) hay = hay || significativo(t);
        if (hay) sentencias.push_back(std::move(actual));
        actual.clear();
        primera.clear();
        vioSelectOValues = vioSet = esDisparador = false;
    };
    for (const Tk& t : todos) {
        if (t.tipo == T::Simbolo && t.texto == QLatin1String("(")) ++prof;
        if (t.tipo == T::Simbolo && t.texto == QLatin1String(")") && prof > 0) --prof;
        if (prof == 0 && t.tipo == T::Simbolo && t.texto == QLatin1String(";") && !esDisparador) {
            cerrar();
            continue;
        }
        if (t.tipo == T::Palabra && prof == 0) {
            const QString u = t.texto.toUpper();
            const int p = ant(actual, static_cast<int>(actual.size()));
            if (p >= 0 && !esDisparador && palabrasDeInicio().count(u)) {
                const QString previa = mayus(actual, p);
                static const std::set<QString> enlaces = {
                    QStringLiteral("OF"),      QStringLiteral("FOR"),       QStringLiteral("AFTER"),
                    QStringLiteral("INSTEAD"), QStringLiteral("UNION"),     QStringLiteral("ALL"),
                    QStringLiteral("EXCEPT"),  QStringLiteral("INTERSECT"), QStringLiteral("AS"),
                    QStringLiteral("THEN"),    QStringLiteral("ELSE"),      QStringLiteral("TABLE"),
                    QStringLiteral("VIEW"),    QStringLiteral("INDEX"),     QStringLiteral("TRIGGER"),
                    QStringLiteral("DELETE"),  QStringLiteral("UPDATE"),    QStringLiteral("EXPLAIN"),
                    QStringLiteral("PLAN")};
                bool inicia = !enlaces.count(previa) && !simbolo(actual, p, ",");
                // ON DELETE / ON UPDATE of a key definition
                if (previa == QLatin1String("ON") &&
                    (primera == QLatin1String("CREATE") || primera == QLatin1String("ALTER")))
                    inicia = false;
                if (u == QLatin1String("SELECT") && !vioSelectOValues &&
                    (primera == QLatin1String("INSERT") || primera == QLatin1String("WITH")))
                    inicia = false;
                if (u == QLatin1String("SET") &&
                    ((primera == QLatin1String("UPDATE") && !vioSet) || primera == QLatin1String("ALTER") ||
                     primera == QLatin1String("CREATE")))
                    inicia = false;
                if ((u == QLatin1String("DROP") || u == QLatin1String("ALTER")) && primera == QLatin1String("ALTER"))
                    inicia = false;
                if (primera == QLatin1String("GRANT")) inicia = false;
                if (inicia) cerrar();
            }
            if (primera.isEmpty()) primera = u;
            if (u == QLatin1String("SELECT") || u == QLatin1String("VALUES")) vioSelectOValues = true;
            if (u == QLatin1String("SET")) vioSet = true;
            if (u == QLatin1String("TRIGGER") && primera == QLatin1String("CREATE")) esDisparador = true;
        }
        actual.push_back(t);
    }
    cerrar();
    return sentencias;
}

QString SegundaSentencia(const QString& tsql) {
    const std::vector<V> sentencias = DividirLote(tokenizar(tsql));
    if (sentencias.size() < 2) return QString();
    const V& segunda = sentencias[1];
    const int i = sig(segunda, -1);
    return i < 0 ? QString() : segunda[static_cast<size_t>(i)].texto;
}

ClaseSentencia Clasificar(const V& v) {
    const int a = sig(v, -1);
    const int b = sig(v, a);
    const QString p = mayus(v, a), s = mayus(v, b);
    if (p == QLatin1String("BEGIN") &&
        (b < 0 || s == QLatin1String("TRAN") || s == QLatin1String("TRANSACTION") || s == QLatin1String("DISTRIBUTED")))
        return ClaseSentencia::IniciarTransaccion;
    const bool sufijoTransaccion =
        b < 0 || s == QLatin1String("TRAN") || s == QLatin1String("TRANSACTION") || s == QLatin1String("WORK");
    if (p == QLatin1String("COMMIT") && sufijoTransaccion) return ClaseSentencia::ConfirmarTransaccion;
    if (p == QLatin1String("ROLLBACK") && sufijoTransaccion) return ClaseSentencia::DeshacerTransaccion;
    if (p == QLatin1String("SET")) {
        static const std::set<QString> opciones = {QStringLiteral("NOCOUNT"),
                                                   QStringLiteral("ANSI_NULLS"),
                                                   QStringLiteral("ANSI_PADDING"),
                                                   QStringLiteral("ANSI_WARNINGS"),
                                                   QStringLiteral("ANSI_DEFAULTS"),
                                                   QStringLiteral("QUOTED_IDENTIFIER"),
                                                   QStringLiteral("ARITHABORT"),
                                                   QStringLiteral("CONCAT_NULL_YIELDS_NULL"),
                                                   QStringLiteral("NUMERIC_ROUNDABORT"),
                                                   QStringLiteral("DATEFORMAT"),
                                                   QStringLiteral("DATEFIRST"),
                                                   QStringLiteral("LANGUAGE"),
                                                   QStringLiteral("XACT_ABORT"),
                                                   QStringLiteral("LOCK_TIMEOUT"),
                                                   QStringLiteral("DEADLOCK_PRIORITY"),
                                                   QStringLiteral("TEXTSIZE"),
                                                   QStringLiteral("TRANSACTION")};
        if (opciones.count(s)) return ClaseSentencia::SinEfecto;
    }
    return ClaseSentencia::Comun;
}

}  // namespace ado::dialecto
