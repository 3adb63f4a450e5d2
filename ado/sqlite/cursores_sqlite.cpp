// The cursors of the sqlite provider (see cursores_sqlite.h).
#include "ado/sqlite/cursores_sqlite.h"

#include "ado/sqlite/errores_sqlite.h"

namespace ado::sqlite {

CursorSqlite::CursorSqlite(std::unique_ptr<Sentencia> st, long plazo) : st_(std::move(st)), plazo_(plazo) {
    sqlite3_stmt* s = st_->get();
    const int n = sqlite3_column_count(s);
    for (int c = 0; c < n; ++c) {
        ColumnaResultado col;
        col.nombre = QString::fromUtf8(sqlite3_column_name(s, c));
        const char* decl = sqlite3_column_decltype(s, c);
        const TipoColumna t = TipoDeclarado(decl ? QString::fromUtf8(decl) : QString());
        col.tipo = t.ado;
        col.tamano = t.tamano;
        if (const char* tabla = sqlite3_column_table_name(s, c)) col.tablaBase = QString::fromUtf8(tabla);
        if (const char* origen = sqlite3_column_origin_name(s, c)) col.columnaBase = QString::fromUtf8(origen);
        columnas_.push_back(col);
        clases_.push_back(t.clase);
    }
    fechas_.resize(clases_.size());
}

bool CursorSqlite::Siguiente(Errors& errores) {
    if (terminado_) return false;
    sqlite3_stmt* s = st_->get();
    st_->base().IniciarPlazo(plazo_);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        if (primera_) {
            primera_ = false;
            for (size_t c = 0; c < clases_.size(); ++c)
                if (clases_[c] == Clase::SinTipo) {
                    const TipoColumna t = TipoPorValor(s, static_cast<int>(c));
                    columnas_[c].tipo = t.ado;
                    columnas_[c].tamano = t.tamano;
                }
        }
        return true;
    }
    terminado_ = true;
    if (rc == SQLITE_DONE) {
        sqlite3_reset(s);  // releases the read lock at once
        return false;
    }
    const int extendido = sqlite3_extended_errcode(st_->base().db());
    const QString mensaje = QString::fromUtf8(sqlite3_errmsg(st_->base().db()));
    sqlite3_reset(s);
    FallarSqlite(errores, extendido, mensaje, st_->base().Vencido());
}

base::Variant CursorSqlite::Valor(int c) const {
    const auto k = static_cast<size_t>(c);
    return LeerValor(st_->get(), c, clases_[k], &fechas_[k]);
}

}  // namespace ado::sqlite
