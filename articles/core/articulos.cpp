// The article rules shared by the lookup grid and the article window.
#include "articles/core/articulos.h"

#include "ado/recordset.h"
#include "base/error.h"
#include "base/literal_sql.h"
#include "base/reloj.h"
#include "base/texto.h"
#include "base/variant.h"
#include "companion/zorvkit.h"
#include "data/db_dll.h"

namespace articulos {

namespace {

// A numeric field read as an amount; Null reads as 0.
qint64 importe(const base::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toCurrency(); }
qint64 importe(const ado::Recordset& rs, const QString& campo) { return importe(rs.Fields(campo).Value()); }

}  // namespace

QString SiguienteIdArticulo(DB_Dll& db) {
    const base::Variant mayor =
        db.BuscaMaximo(QStringLiteral("v_ma_articulos"), QStringLiteral("idarticulo"), base::Variant(),
                       QStringLiteral("  SUBSTRING(IDARTICULO,1,1) = ") + LiteralSQL(QStringLiteral(" ")));
    const double ultimo = mayor.isEmpty() || mayor.isNull() ? 0.0 : mayor.toDouble();
    return base::CStr(base::Variant(ultimo + 1));
}

void InformarFaltante(DB_Dll& db, const QString& idArticulo, const QString& descripcion) {
    db.EjecutaConsultaSQL(
        QStringLiteral("INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values(") +
        LiteralSQL(base::CStr(base::Variant(base::Reloj::Ahora()))) + QStringLiteral(",") +
        LiteralSQL(ZkGeneral().AlinearDerecha(idArticulo, 25)) + QStringLiteral(",") + LiteralSQL(descripcion) +
        QStringLiteral(",") + LiteralSQL(db.gUsuario) + QStringLiteral(")"));
}

int NivelStock(qint64 puntoPedido, qint64 stock) {
    if (puntoPedido == 0 && stock > 0) return 1;
    if (puntoPedido > 0 && stock > puntoPedido) return 2;
    if (puntoPedido > 0 && stock < puntoPedido) return 3;
    return 4;
}

int NivelStockDeFila(const ado::Recordset& rs) {
    try {
        return NivelStock(importe(rs, QStringLiteral("PUNTOPEDIDO")), importe(rs, QStringLiteral("Stock")));
    } catch (const base::Error& e) {
        if (e.Number != base::err::ElementoNoEncontrado) throw;
        return 0;
    }
}

ColumnasStock ColumnasStockDe(const ado::Recordset& rs) {
    ColumnasStock c;
    for (int i = rs.FieldCount() - 1; i >= 0; --i) {
        // The first of equal names wins, as a lookup by name finds it.
        const QString nombre = rs.Fields(i).Name();
        if (nombre.compare(QLatin1String("PUNTOPEDIDO"), Qt::CaseInsensitive) == 0)
            c.puntoPedido = i;
        else if (nombre.compare(QLatin1String("Stock"), Qt::CaseInsensitive) == 0)
            c.stock = i;
    }
    return c;
}

int NivelStockDeFila(const ado::Recordset& rs, const ColumnasStock& columnas) {
    if (columnas.puntoPedido < 0 || columnas.stock < 0) return 0;
    return NivelStock(importe(rs.Fields(columnas.puntoPedido).Value()), importe(rs.Fields(columnas.stock).Value()));
}

}  // namespace articulos
