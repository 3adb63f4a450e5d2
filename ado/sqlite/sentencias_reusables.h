// What the sqlite provider keeps from one statement to the next, so a loop that sends
// the same text again and again (a lookup per voucher) translates and prepares it once:
// - the translation of each statement text, for as long as the catalog it was made
//   with holds (the provider empties it when the schema changes or the file changes);
// - prepared statements that return rows, idle between uses: one that is let go is
//   reset (its read lock released, its parameters cleared) and kept for its text.
// A kept statement runs exactly as a new one prepared from the same text would; when the
// schema changes the provider starts a new deposit, and what the old one held (idle or
// still in use) is finalized.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <list>
#include <memory>
#include <utility>
#include <vector>
#include "ado/sqlite/base_sqlite.h"
#include "ado/sqlite/translate.h"

namespace ado::sqlite {

class DepositoDeSentencias : public std::enable_shared_from_this<DepositoDeSentencias> {
  public:
    explicit DepositoDeSentencias(std::shared_ptr<Base> base) : base_(std::move(base)) {}
    ~DepositoDeSentencias();
    DepositoDeSentencias(const DepositoDeSentencias&) = delete;
    DepositoDeSentencias& operator=(const DepositoDeSentencias&) = delete;

    // An idle statement prepared from exactly `texto` (with its columns as they were
    // found), or null.
    std::unique_ptr<Sentencia> Tomar(const QByteArray& texto);
    // Called by a Sentencia let go: keeps `st` and what its columns are, the least
    // recently used beyond the limit is finalized.
    void Guardar(QByteArray texto, sqlite3_stmt* st, std::shared_ptr<const ColumnasDeclaradas> columnas = nullptr);

    std::size_t Libres() const { return libres_.size(); }

  private:
    struct Libre {
        QByteArray texto;
        sqlite3_stmt* st;
        std::shared_ptr<const ColumnasDeclaradas> columnas;
    };
    static constexpr std::size_t kMaximo = 32;
    std::shared_ptr<Base> base_;
    std::list<Libre> libres_;  // most recently let go first
};

class Traducciones {
  public:
    // Traducir(tsql, catalogo), made once per text while the catalog stays the same.
    std::vector<SentenciaTraducida> De(const QString& tsql, const Catalogo& catalogo);
    void Vaciar() { hechas_.clear(); }

  private:
    static constexpr int kMaximo = 512;
    QHash<QString, std::vector<SentenciaTraducida>> hechas_;
};

}  // namespace ado::sqlite
