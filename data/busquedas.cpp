// The lookups of DB_Dll: the largest and smallest value of a column (BuscaMaximo,
// BuscaMinimo, BuscaUltimoCodigo, whose failures reach the caller), the row tests
// ExisteEnTabla and ExisteEnTablaST, and DatosTabla, one column of the first matching
// row. The row tests and DatosTabla ask the operator on a failure (Abort, Retry,
// Ignore). Texts between quotes go through the one literal builder.
#include "base/pasos.h"
#include "base/regional.h"
#include "base/texto.h"
#include "companion/zorvkit.h"
#include "data/db_dll.h"
#include "data/dialecto_oracle.h"
#include "data/global.h"
#include "data/lecturas_repetidas.h"
#include "base/literal_sql.h"
#include "base/nombre_sql.h"
#include "data/valores_sql.h"
#include "ui/operador.h"

using base::Contiene;
using base::Trim;

namespace {

const QString kAvisoOperador = QStringLiteral("Aviso al Operador");

// The failure rule of the row tests and DatosTabla: the operator's answer.
int PreguntarAlOperador(const base::Error& e) {
    return ui::operador().MsgBox(e.Description, ui::vbAbortRetryIgnore + ui::vbCritical, kAvisoOperador);
}

// The value of the one column of an aggregate query ("SELECT MIN(c) AS MENOR ...") as a
// double; Empty when there is no row or the value is Null (an aggregate over no rows).
base::Variant ValorAgregado(const QString& sql, const QString& columna, ado::Connection& conexion) {
    ado::Recordset rs;
    rs.Open(sql, conexion, ado::adOpenForwardOnly, ado::adLockReadOnly, -1);
    base::Variant resultado;
    if (!rs.EOF_()) {
        const base::Variant valor = rs.Fields(columna).Value();
        if (!valor.isNull() && !valor.isEmpty()) resultado = base::Variant(NumeroDe(ZkGeneral().ValorSeguro(valor)));
    }
    rs.Close();
    return resultado;
}

// The row test shared by ExisteEnTabla and ExisteEnTablaST: without a caller's
// recordset, `textoPropio` is opened forward-only and closed again; with one, it is
// (re)opened on `texto` (read-only, or with its own cursor and lock types) and left
// on the found row.
bool HayFila(const QString& textoPropio, const QString& texto, ado::Connection& conexion, ado::Recordset& propio,
             ado::Recordset* Lrcs, bool SoloLectura) {
    if (!Lrcs) {
        propio.Open(textoPropio, conexion, ado::adOpenForwardOnly, ado::adLockReadOnly, -1);
        const bool hay = !propio.BOF();
        propio.Close();
        return hay;
    }
    long cursor = ado::adOpenForwardOnly, bloqueo = ado::adLockReadOnly;
    if (!SoloLectura) {
        cursor = Lrcs->CursorType();
        bloqueo = Lrcs->LockType();
    }
    if (Lrcs->State() != ado::adStateClosed) Lrcs->Close();
    Lrcs->Open(texto, conexion, cursor, bloqueo, -1);
    return !Lrcs->BOF();
}

// A lookup's arguments as one key of the kept reads: each text preceded by its length,
// so that no two different sets of arguments give the same key; empty when a text is
// too long for that. The first character tells these keys from statement texts.
QString claveDeArgumentos(std::initializer_list<QStringView> partes) {
    qsizetype total = 1;
    for (QStringView p : partes) total += p.size() + 1;
    QString clave;
    clave.reserve(total);
    clave.append(QChar(u'\x01'));
    for (QStringView p : partes) {
        if (p.size() > 0xFFFF) return QString();
        clave.append(QChar(static_cast<char16_t>(p.size())));
        clave.append(p);
    }
    return clave;
}

}  // namespace

base::Variant DB_Dll::BuscaMaximo(const QString& QueTabla, const QString& QueCampo, const base::Variant& Tipo,
                                  const base::Variant& Condicion) {
    // A blank condition counts as none: " WHERE " with nothing after it is no statement.
    QString condicion = (Condicion.isEmpty() || Condicion.isNull()) ? QString() : Trim(Condicion.toString());
    const QString sinCero = QStringLiteral("substring(ltrim(idarticulo),1,1)<>'") +
                            ContenidoLiteralSQL(QStringLiteral("0")) + QStringLiteral("'");
    base::NombreSql(QueTabla, "tabla");
    base::NombreSql(QueCampo, "columna");
    for (;;) {
        QString sql = QStringLiteral("SELECT MAX(") + QueCampo + QStringLiteral(") AS MAYOR FROM ") + QueTabla;
        if (!condicion.isEmpty()) sql += QStringLiteral(" WHERE ") + Trim(condicion);
        ado::Recordset rs;
        rs.Open(sql, gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1);
        if (rs.EOF_()) return base::Variant();
        const base::Variant mayor = rs.Fields(QStringLiteral("MAYOR")).Value();
        // MAX over no rows gives one row holding Null: the table has no value.
        if (mayor.isNull() || mayor.isEmpty()) return base::Variant();
        const base::Variant seguro = ZkGeneral().ValorSeguro(mayor);
        if (base::Iguales(QueTabla, QStringLiteral("V_MA_ARTICULOS")) &&
            base::EmpiezaCon(Trim(seguro.toString()), QStringLiteral("0")) && !Contiene(condicion, sinCero)) {
            condicion =
                condicion.isEmpty() ? QStringLiteral(" ") + sinCero : condicion + QStringLiteral(" and ") + sinCero;
            rs.Close();
            continue;
        }
        if (CodigoTipo(Tipo) == QLatin1String("7")) return seguro;
        return base::Variant(NumeroDe(seguro));
    }
}

base::Variant DB_Dll::BuscaMinimo(const QString& QueTabla, const QString& QueCampo, const base::Variant& Tipo,
                                  const base::Variant& Condicion) {
    Q_UNUSED(Tipo);
    const QString condicion = (Condicion.isEmpty() || Condicion.isNull()) ? QString() : Trim(Condicion.toString());
    QString sql = QStringLiteral("SELECT MIN(") + QueCampo + QStringLiteral(") AS MENOR FROM ") + QueTabla +
                  QStringLiteral("  with(nolock) ");
    if (!condicion.isEmpty()) sql += QStringLiteral(" WHERE ") + condicion;
    return ValorAgregado(sql, QStringLiteral("MENOR"), gCnn);
}

base::Variant DB_Dll::BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, const base::Variant& Tipo,
                                        const QString& Condicion) {
    Q_UNUSED(Tipo);
    QString sql = QStringLiteral("SELECT MAX(") + QueCampo + QStringLiteral(") AS MAYOR FROM ") + QueTabla;
    if (!Trim(Condicion).isEmpty()) sql += QStringLiteral(" WHERE ") + Condicion;
    return ValorAgregado(sql, QStringLiteral("MAYOR"), gCnn);
}

bool DB_Dll::ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                             ado::Recordset* Lrcs, const base::Variant& Tipodato, const QString& Condicion,
                             bool SoloLectura) {
    bool resultado = false;
    QString sql;
    ado::Connection& conexion = DBMain().gCnn;
    ado::Recordset propio;
    base::EjecutarPasos(
        {
            [&] {
                const QString tipo = CodigoTipo(Tipodato);
                sql = QStringLiteral("SELECT * FROM ") + base::NombreSql(Tabla, "tabla");
                if (!Trim(Condicion).isEmpty()) {
                    sql += QStringLiteral(" with(nolock)  ") +
                           (Contiene(Condicion, QStringLiteral(" WHERE ")) ? QStringLiteral(" ")
                                                                           : QStringLiteral(" WHERE ")) +
                           Condicion;
                    return;
                }
                sql += QStringLiteral(" with(nolock)   WHERE ") + base::NombreSql(Campo, "columna");
                if (tipo == QLatin1String("8"))
                    sql += QStringLiteral(" ='") + ContenidoLiteralSQL(ValorBuscado) + QStringLiteral("'");
                else if (tipo == QLatin1String("7"))
                    sql += QStringLiteral(" = ") + Trim(ValorBuscado) + QStringLiteral(" ");
                else if (EsTipoNumerico(tipo))
                    sql += QStringLiteral(" = ") + NumeroRegional(ValorBuscado);
                else
                    sql += QStringLiteral(" = ") + ValorBuscado;
            },
            [&] { resultado = HayFila(sql, sql, conexion, propio, Lrcs, SoloLectura); },
        },
        PreguntarAlOperador);
    return resultado;
}

bool DB_Dll::ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                           ado::Recordset* Lrcs, const base::Variant& Tipodato, const QString& Condicion,
                           bool SoloLectura) {
    bool resultado = false;
    QString sql;
    ado::Recordset propio;
    base::EjecutarPasos(
        {
            [&] {
                const QString tipo = CodigoTipo(Tipodato);
                base::NombreSql(Tabla, "tabla");
                if (Trim(Condicion).isEmpty()) base::NombreSql(Campo, "columna");
                if (!Trim(Condicion).isEmpty()) {
                    sql = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" with(nolock) ") +
                          (Contiene(Condicion, QStringLiteral(" WHERE ")) ? QStringLiteral(" ")
                                                                          : QStringLiteral(" WHERE ")) +
                          Condicion;
                } else if (tipo == QLatin1String("8")) {
                    sql = QStringLiteral("SELECT TOP 1  * FROM ") + Tabla +
                          QStringLiteral(" with(nolock)  WHERE LTRIM(RTRIM(") + Campo + QStringLiteral(")) ='") +
                          ContenidoLiteralSQL(Trim(ValorBuscado)) + QStringLiteral("'");
                } else {
                    sql = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE ") +
                          Campo;
                    if (tipo == QLatin1String("7"))
                        sql += QStringLiteral(" = ") + Trim(ValorBuscado) + QStringLiteral(" ");
                    else if (EsTipoNumerico(tipo))
                        sql += QStringLiteral(" = ") + NumeroRegional(ValorBuscado);
                    else
                        sql += QStringLiteral(" = ") + ValorBuscado;
                }
                sql = SS_TSinonimos(sql);
            },
            [&] { resultado = HayFila(ORACLE_Dicc(sql), sql, gCnn, propio, Lrcs, SoloLectura); },
        },
        PreguntarAlOperador);
    return resultado;
}

base::Variant DB_Dll::DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& CampoDevuelto,
                                 const QString& Campo, const base::Variant& Tipodato, const QString& Condicion,
                                 bool UsaTrim, bool IgnoraError) {
    // The same arguments under the same regional marks write the same statement: its
    // kept answer is found before its text is written.
    QString previa;
    if (lecturas_ && gOpenFlag) {
        const base::Regional& regional = base::Regional::actual();
        const QChar marcas[2] = {regional.decimal, regional.miles};
        previa = claveDeArgumentos({Tabla, ValorBuscado, CampoDevuelto, Campo, CodigoTipo(Tipodato), Condicion,
                                    UsaTrim ? u"1" : u"0", QStringView(marcas, 2)});
        if (!previa.isEmpty())
            if (const base::Variant* anterior = lecturas_->Buscar(previa, gCnn)) return *anterior;
    }
    base::Variant resultado;
    QString sql, clave;
    ado::Recordset rs;
    bool fin = false;
    bool guardada = false;  // answered by the reads kept for this run
    unsigned long long cambiosAntes = 0;
    auto manejador = [&](const base::Error& e) -> int {
        if (IgnoraError) {
            resultado = base::Variant(QString());
            return 0;
        }
        return PreguntarAlOperador(e);
    };
    base::EjecutarPasos(
        {
            [&] {
                const QString tipo = CodigoTipo(Tipodato);
                const QString y = Trim(Condicion).isEmpty() ? QString() : QStringLiteral(" AND ");
                const QString inicio = QStringLiteral("SELECT TOP 1 * FROM ") + base::NombreSql(Tabla, "tabla") +
                                       QStringLiteral(" with(nolock)  WHERE ");
                base::NombreSql(Campo, "columna");
                if (tipo == QLatin1String("8") && UsaTrim)
                    sql = inicio + QStringLiteral("LTRIM(RTRIM(") + Campo + QStringLiteral(")) ='") +
                          ContenidoLiteralSQL(Trim(ValorBuscado)) + QStringLiteral("' ") + y + Condicion;
                else if (tipo == QLatin1String("8"))
                    sql = inicio + Campo + QStringLiteral(" ='") + ContenidoLiteralSQL(ValorBuscado) +
                          QStringLiteral("' ") + y + Condicion;
                else if (tipo == QLatin1String("7"))
                    sql = inicio + Campo + QStringLiteral(" = #") + Trim(ValorBuscado) + QStringLiteral("# ") + y +
                          Condicion;
                else if (EsTipoNumerico(tipo))
                    sql = inicio + Campo + QStringLiteral(" = ") + NumeroRegional(ValorBuscado) + y + Condicion;
                else
                    sql = inicio + Campo + QStringLiteral(" = ") + ValorBuscado + y + Condicion;
            },
            [&] {
                if (guardada || !lecturas_ || !gOpenFlag) return;
                clave = sql + QChar(0) + CampoDevuelto;
                if (const base::Variant* anterior = lecturas_->Buscar(clave, gCnn)) {
                    resultado = *anterior;
                    guardada = true;
                    fin = true;
                    if (!previa.isEmpty()) lecturas_->Guardar(previa, gCnn, gCnn.Cambios(), resultado);
                }
            },
            [&] {
                if (guardada) return;
                cambiosAntes = gCnn.Cambios();
                AbrirRecordset(sql, rs, &gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
            },
            [&] {
                if (!guardada && !gOpenFlag) {
                    resultado = base::Variant();
                    fin = true;
                }
            },
            [&] {
                if (fin) return;
                if (rs.EOF_())
                    resultado = base::Variant(QString());
                else
                    resultado = base::Variant(ZkGeneral().ValorSeguro(rs.Fields(CampoDevuelto)).toString());
                if (lecturas_ && !clave.isEmpty()) {
                    lecturas_->Guardar(clave, gCnn, cambiosAntes, resultado);
                    if (!previa.isEmpty()) lecturas_->Guardar(previa, gCnn, cambiosAntes, resultado);
                }
            },
            [&] {
                if (!fin) CierraRecordset(rs);
            },
        },
        manejador);
    return resultado;
}
