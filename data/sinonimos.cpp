// The synonym rewriting: for users who are not administrators the accounting and stock
// tables are read through their "SS_" synonyms, which filter what the user may see;
// the "@Admin_" marker, which asks for the real table, is always removed.
#include "data/sinonimos.h"
#include "base/texto.h"
#include "data/ajustes.h"
#include "data/db_dll.h"

using base::Contiene;

QString QuitarAdmin(const QString& sql) { return base::Replace(sql, QStringLiteral("@Admin_"), QString()); }

QString DB_Dll::SS_TSinonimos(const QString& SQL) const {
    if (gEsAdmin) return QuitarAdmin(SQL);
    if (Contiene(SQL, QStringLiteral("MV_ASIENTOS")) && !gAjustes().SS_CONFIDENCIALIDAD) return QuitarAdmin(SQL);

    struct Sinonimo {
        const char* real;
        const char* filtrado;
    };
    static const Sinonimo tabla[] = {
        {"MA_CUENTAS", "SS_MA_CUENTAS"},
        {"V_TA_DEPOSITO", "SS_V_TA_DEPOSITO"},
        {"MV_ASIENTOS", "SS_MV_ASIENTOS"},
        {"V_TA_FAMILIAS", "SS_V_TA_FAMILIAS"},
        {"V_TA_CAJAS", "SS_V_TA_CAJAS"},
        {"AC_CUENTASDIARIO", "SS_AC_CUENTASDIARIO"},
        {"AC_CUENTASDIARIO_CCOSTO", "SS_AC_CUENTAS_DIARIO_CCOSTO"},
    };
    QString r = SQL;
    for (const Sinonimo& s : tabla) {
        const QString x = QString::fromLatin1(s.real), y = QString::fromLatin1(s.filtrado);
        r = base::Replace(r, QStringLiteral(" ") + x + QStringLiteral(" "),
                          QStringLiteral(" ") + y + QStringLiteral(" "));
        r = base::Replace(r, QStringLiteral("(") + x + QStringLiteral(" "),
                          QStringLiteral("(") + y + QStringLiteral(" "));
        r = base::Replace(r, QStringLiteral(" ") + x + QStringLiteral("."),
                          QStringLiteral(" ") + y + QStringLiteral("."));
        r = base::Replace(r, QStringLiteral("(") + x + QStringLiteral("."),
                          QStringLiteral("(") + y + QStringLiteral("."));
        r = base::Replace(r, QStringLiteral(",") + x + QStringLiteral("."),
                          QStringLiteral(",") + y + QStringLiteral("."));
        if (x == QLatin1String("MA_CUENTAS")) {
            r = base::Replace(r, QStringLiteral("{MA_CUENTAS."), QStringLiteral("{SS_MA_CUENTAS."));
            r = base::Replace(r, QStringLiteral("@Admin_MA_CUENTAS"), QStringLiteral("MA_CUENTAS"));
        }
    }
    return QuitarAdmin(r);
}
