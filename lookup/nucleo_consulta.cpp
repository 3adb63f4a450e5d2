// The table of a lookup query and the reading of its rows.
#include "lookup/nucleo_consulta.h"

#include "ado/recordset.h"
#include "articles/core/articulos.h"
#include "base/texto.h"
#include "companion/zorvkit.h"
#include "data/db_dll.h"

namespace lookup {

namespace {

// The suite's colour number (red in the low byte) as a colour.
QColor colorDelSistema(const QString& texto) {
    const qint64 n = static_cast<qint64>(base::Val(texto));
    return QColor(static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF), static_cast<int>((n >> 16) & 0xFF));
}

}  // namespace

QString TablaDeConsulta(const QString& sql) {
    using namespace base;
    const int p = InStr(sql, QStringLiteral("from"));
    const int fin = InStr(p + 5, sql, QStringLiteral(" "));
    return Trim(fin > 0 ? Mid(sql, p + 4, fin - (p + 4)) : Mid(sql, p + 4));
}

std::vector<std::vector<base::Variant>> FilasDeConsulta(DB_Dll& db, const QString& sql) {
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs, &db.gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (rs.State() == ado::adStateClosed) return {};
    auto filas = rs.GetRows();
    db.CierraRecordset(rs);
    return filas;
}

std::vector<FilaConsulta> FilasDeRecordset(ado::Recordset& rs, const LecturaFilas& lectura,
                                           const base::Manejador& manejador) {
    using namespace base;
    std::vector<FilaConsulta> filas;
    auto& zk = ZkGeneral();
    const int campos = rs.FieldCount();
    const bool marcaPorDefecto = !lectura.campoMarca.isEmpty();
    // Columns found once for the whole read: a row costs no search by name, and a query
    // without the stock columns costs no failure per row.
    const articulos::ColumnasStock stock =
        lectura.articulos ? articulos::ColumnasStockDe(rs) : articulos::ColumnasStock{};
    int columnaMarca = -1;
    for (int i = 0; marcaPorDefecto && i < campos && columnaMarca < 0; ++i)
        if (rs.Fields(i).Name().compare(lectura.campoMarca, Qt::CaseInsensitive) == 0) columnaMarca = i;
    while (!rs.EOF_()) {
        FilaConsulta fila;
        QString color;
        const std::vector<Paso> pasos = {
            [&] {
                if (!lectura.articulos) return;
                const int n = articulos::NivelStockDeFila(rs, stock);
                const Variant* nivel = n == 0 ? nullptr : &lectura.niveles[static_cast<size_t>(n - 1)];
                color = !nivel || nivel->isEmpty() || nivel->isNull() ? QString() : CStr(*nivel);
            },
            [&] {
                fila.celdas.clear();
                fila.celdas << QString();  // the label, even when reading it fails
                // A null is an empty value to show, in the label as in every other column.
                fila.celdas[0] = Trim(CStr(zk.ValorSeguro(rs.Fields(0))));
            },
            [&] {
                if (!marcaPorDefecto) return;
                // A missing column fails through its name, as the operator knows it.
                const ado::Field campo = columnaMarca >= 0 ? rs.Fields(columnaMarca) : rs.Fields(lectura.campoMarca);
                const QString valor = Trim(CStr(zk.ValorSeguro(campo)));
                fila.marcada = !valor.isEmpty() && Contiene(lectura.marcados, valor);
            },
            [&] {
                for (int i = 1; i < campos; ++i) fila.celdas << zk.AlinearDerecha(CStr(zk.ValorSeguro(rs.Fields(i))));
                if (lectura.colorea && !Trim(color).isEmpty()) {
                    fila.negrita = true;
                    fila.color = colorDelSistema(color);
                }
            },
        };
        const bool seguir = EjecutarPasos(pasos, manejador);
        filas.push_back(std::move(fila));
        if (!seguir) break;
        rs.MoveNext();
    }
    return filas;
}

}  // namespace lookup
