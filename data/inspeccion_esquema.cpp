// Schema inspection of DB_Dll: whether a table or a column exists (through the
// connection's schema lists) and adding a column. Failures go to the main object's
// error dialog with the routine names "VerificaCampos" and "errAddField".
#include "base/pasos.h"
#include "base/texto.h"
#include "companion/zorvkit.h"
#include "data/db_dll.h"
#include "data/global.h"

using base::Contiene;
using base::Trim;

namespace {
// Walks a schema list from its current row: true as soon as a row's `columna`,
// trimmed, equals `nombre`, trimmed, without regard to case.
bool ListaContiene(ado::Recordset& lista, const QString& columna, const QString& nombre) {
    // The walk starts from the list's current row and, when nothing matches, leaves the list at
    // its end.
    while (!lista.EOF_()) {
        if (base::Iguales(Trim(ZkGeneral().ValorSeguro(lista.Fields(columna)).toString()), Trim(nombre))) return true;
        lista.MoveNext();
    }
    return false;
}
}  // namespace

bool DB_Dll::ExisteTablaDB(const QString& Tabla) {
    // It starts as false, so a run in which the lookup step does not set it reports the table as
    // missing.
    bool resultado = false;
    ado::Recordset lista;
    base::EjecutarPasos({
                            [&] { lista = gCnn.OpenSchema(ado::adSchemaTables); },
                            [&] { resultado = ListaContiene(lista, QStringLiteral("TABLE_NAME"), Tabla); },
                        },
                        DBMain().ManejadorErrores(QStringLiteral("VerificaCampos")));
    return resultado;
}

bool DB_Dll::ExisteCampoDB(const QString& Tabla, const QString& Campo) {
    // The main object's provider is checked, not this object's. On Oracle every column counts as
    // present, so VerCampoDB never adds one there.
    if (Contiene(DBMain().gProveedor, QStringLiteral("ORACLE"))) return true;
    bool resultado = false;
    ado::Recordset lista;
    base::EjecutarPasos({
                            [&] {
                                // The restrictions follow the schema order of catalog, schema,
                                // table and column: the list is narrowed to this database and
                                // table, with schema and column open.
                                lista = gCnn.OpenSchema(ado::adSchemaColumns, {base::Variant(gDBName), base::Variant(),
                                                                               base::Variant(Tabla), base::Variant()});
                            },
                            [&] { resultado = ListaContiene(lista, QStringLiteral("COLUMN_NAME"), Campo); },
                        },
                        DBMain().ManejadorErrores(QStringLiteral("VerificaCampos")));
    return resultado;
}

bool DB_Dll::VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar, const QString& Tipo,
                        bool PermiteNulos, const base::Variant& ValorDefault) {
    // Each test runs only if the one before it passed. The result is true whether or not a column
    // was added.
    if (ExisteTablaDB(Tabla) && !ExisteCampoDB(Tabla, Campo) && Agregar)
        AddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault);
    return true;
}

void DB_Dll::AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                      const base::Variant& ValorDefault) {
    QString sql;
    base::EjecutarPasos({
                            [&] {
                                // Example: Clientes, Saldo, money, not nullable, default 0 gives
                                // "ALTER TABLE dbo.Clientes ADD Saldo money Not Null  CONSTRAINT
                                // DF_Clientes_Saldo DEFAULT (0)". The default goes in as its text,
                                // so a text default must bring its own quotes.
                                sql = QStringLiteral("ALTER TABLE dbo.") + Tabla + QStringLiteral(" ADD ") + Campo +
                                      QStringLiteral(" ") + Tipo +
                                      (PermiteNulos ? QStringLiteral(" Null ") : QStringLiteral(" Not Null "));
                                if (!ValorDefault.isEmpty())
                                    sql += QStringLiteral(" CONSTRAINT DF_") + Trim(Tabla) + QStringLiteral("_") +
                                           Trim(Campo) + QStringLiteral(" DEFAULT (") + ValorDefault.toString() +
                                           QStringLiteral(")");
                            },
                            [&] {
                                long registros = 0;
                                EjecutaConsultaSQL(sql, registros, nullptr);
                            },
                        },
                        DBMain().ManejadorErrores(QStringLiteral("errAddField")));
}
