// The cursors of the sqlite provider (see cursores_sqlite.h).
#include "ado/sqlite/cursores_sqlite.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include "ado/sqlite/errores_sqlite.h"

namespace ado::sqlite {

namespace {

// The names a statement gives its columns (and their tables and declared types) are
// the same few texts for every statement opened: each is converted once per thread and
// handed out again, shared. A null pointer gives a null text.
QString nombreGuardado(const char* utf8) {
    if (!utf8) return QString();
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    thread_local std::unordered_map<std::string, QString, Hash, std::equal_to<>> vistos;
    const std::string_view texto(utf8);
    if (const auto it = vistos.find(texto); it != vistos.end()) return it->second;
    QString convertido = QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
    if (vistos.size() < 4096) vistos.emplace(std::string(texto), convertido);
    return convertido;
}

}  // namespace

namespace {
ColumnasDeclaradas declaradas(sqlite3_stmt* s) {
    ColumnasDeclaradas d;
    const int n = sqlite3_column_count(s);
    d.columnas.reserve(static_cast<size_t>(n));
    d.clases.reserve(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) {
        ColumnaResultado col;
        col.nombre = nombreGuardado(sqlite3_column_name(s, c));
        const TipoColumna t = TipoDeclarado(nombreGuardado(sqlite3_column_decltype(s, c)));
        col.tipo = t.ado;
        col.tamano = t.tamano;
        col.tablaBase = nombreGuardado(sqlite3_column_table_name(s, c));
        col.columnaBase = nombreGuardado(sqlite3_column_origin_name(s, c));
        d.columnas.push_back(std::move(col));
        d.clases.push_back(t.clase);
    }
    return d;
}
}  // namespace

CursorSqlite::CursorSqlite(std::unique_ptr<Sentencia> st, long plazo) : st_(std::move(st)), plazo_(plazo) {
    // A statement run again (the same text in a loop) has the columns it had.
    if (!st_->Columnas()) st_->RecordarColumnas(std::make_shared<const ColumnasDeclaradas>(declaradas(st_->get())));
    columnas_ = st_->Columnas()->columnas;
    clases_ = st_->Columnas()->clases;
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
