// Statement templates of the sqlite provider. A loop that sends one statement again and
// again with other literals (a book's remitos of the month, a code looked up per
// voucher) gets its translation and its prepared statement once: the literals that
// change from one statement to the next become parameters of a template, and each
// statement of the loop binds its own.
//
// A statement's skeleton is its text with each text literal blanked out; statements of
// one skeleton are a family. The first statement of a family runs as written. The next
// one with other literals makes a template (or, when it cannot, runs as written and is
// the one the next statement is compared with), lifting a literal only when all of this
// holds:
// - the statement is one SELECT of the suite's dialect;
// - the literal is an operand of a comparison, LIKE, BETWEEN or IN list in a WHERE, ON
//   or HAVING clause (a value, never a column name, a count, a type or a position), and
//   no enclosing query puts it in its result columns, its order or its LIMIT;
// - it differs from the compared statement's and has the same form (FormaDeLiteral: what
//   the translation reads in a literal's content);
// - the translation keeps it whole, where it stood and as written (a date text
//   converted for a date column stays in the template as written);
// - the template with the compared statement's literals put back gives exactly that
//   statement's translation.
// The other literals stay in the template as written, and a statement takes a template
// only when those are its own and its lifted literals have the forms the template was
// made with. A value bound to a parameter is, for SQLite, what the same text written
// as a literal is: a text without affinity or collation, so the rows are the same. Numbers
// are never lifted (the skeleton keeps them). Templates are forgotten when the catalog
// changes (Vaciar).
#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>
#include "ado/sqlite/catalogo.h"
#include "ado/sqlite/sentencias_reusables.h"

namespace ado::sqlite {

// Statements run through a template in this process.
long UsosDePlantillas();

class Plantillas {
  public:
    struct Uso {
        QByteArray texto;                 // the SQLite text, ?1, ?2 ... for the literals lifted
        std::vector<QByteArray> valores;  // each parameter's text, UTF-8
    };

    // The template that serves `tsql`, with its values; nothing when the statement runs
    // as written. `traducciones` gives the compared statement's translation for the check.
    std::optional<Uso> Para(const QString& tsql, const Catalogo& catalogo, Traducciones& traducciones);

    // A template SQLite could not prepare: its family's statements run as written.
    void Descartar(const QByteArray& texto);

    // A statement ran through a template (UsosDePlantillas).
    static void AnotarUso();

    void Vaciar() { familias_.clear(); }

  private:
    struct Literal {
        bool alzado = false;
        int forma = 0;  // lifted: FormaDeLiteral of the statement's literal
        QString texto;  // kept: the literal as written
    };
    struct Plantilla {
        std::vector<Literal> literales;  // one per literal of the skeleton, in order
        QByteArray texto;
    };
    struct Familia {
        QString primera;                // the statement the next one is compared with
        std::vector<QString> primeros;  // and its literals as written
        int fallos = 0;                 // statements with other literals that made no template, in a row
        std::vector<Plantilla> plantillas;
    };

    static constexpr int kFamilias = 256;
    static constexpr int kPlantillasPorFamilia = 4;
    static constexpr int kFallosPorFamilia = 4;

    QHash<QString, Familia> familias_;  // by skeleton
};

}  // namespace ado::sqlite
