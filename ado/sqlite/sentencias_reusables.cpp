// Statements and translations kept by the sqlite provider (see sentencias_reusables.h).
#include "ado/sqlite/sentencias_reusables.h"

namespace ado::sqlite {

// Only the idle statements in libres_ are finalized here; one handed out by Tomar was already
// removed from the list and is not touched.
DepositoDeSentencias::~DepositoDeSentencias() {
    for (const Libre& l : libres_) sqlite3_finalize(l.st);
}

// A linear scan over at most kMaximo (32) entries for an exact byte match. The entry is erased
// once its text and columns are moved into the new Sentencia, so one prepared statement is never
// handed out twice. shared_from_this needs the deposit to be owned by a shared_ptr.
std::unique_ptr<Sentencia> DepositoDeSentencias::Tomar(const QByteArray& texto) {
    for (auto i = libres_.begin(); i != libres_.end(); ++i) {
        if (i->texto != texto) continue;
        auto st = std::make_unique<Sentencia>(base_, i->st);
        st->VolverA(shared_from_this(), std::move(i->texto));
        st->RecordarColumnas(std::move(i->columnas));
        libres_.erase(i);
        return st;
    }
    return nullptr;
}

// Reset and cleared before being kept, so the next Tomar gets it as if newly prepared. When a 33rd
// is kept, the one at the back (the least recently let go) is finalized.
void DepositoDeSentencias::Guardar(QByteArray texto, sqlite3_stmt* st,
                                   std::shared_ptr<const ColumnasDeclaradas> columnas) {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    libres_.push_front({std::move(texto), st, std::move(columnas)});
    if (libres_.size() > kMaximo) {
        sqlite3_finalize(libres_.back().st);
        libres_.pop_back();
    }
}

// A hit returns a copy of the kept translations. At 512 texts the whole table is emptied rather
// than one entry evicted, so the next text starts a fresh table.
std::vector<SentenciaTraducida> Traducciones::De(const QString& tsql, const Catalogo& catalogo) {
    const auto hecha = hechas_.constFind(tsql);
    if (hecha != hechas_.constEnd()) return *hecha;
    // A program that never repeats a text would make the table grow without end.
    if (hechas_.size() >= kMaximo) hechas_.clear();
    return *hechas_.insert(tsql, Traducir(tsql, catalogo));
}

}  // namespace ado::sqlite
