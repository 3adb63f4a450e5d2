// The cursor of the ODBC provider (see cursor_odbc.h).
#include "ado/odbc/cursor_odbc.h"

#include <utility>

namespace ado::odbc {

namespace {

QString atributoTexto(SQLHSTMT st, SQLUSMALLINT c, SQLUSMALLINT campo) {
    SQLWCHAR texto[256] = {};
    SQLSMALLINT bytes = 0;
    // On failure the result is empty. The byte count becomes wide units capped at 255, as for the
    // other text reads.
    if (!SQL_SUCCEEDED(SQLColAttributeW(st, c, campo, texto, sizeof texto, &bytes, nullptr))) return QString();
    const qsizetype unidades = std::min<qsizetype>(bytes / static_cast<SQLSMALLINT>(sizeof(SQLWCHAR)), 255);
    return DeAncho(texto, unidades);
}

}  // namespace

CursorOdbc::CursorOdbc(std::unique_ptr<Instruccion> st, Dbms dbms, const QHash<QString, QString>& nombres,
                       std::function<void(SQLHSTMT)> alTerminar)
    : st_(std::move(st)), dbms_(dbms), alTerminar_(std::move(alTerminar)) {
    SQLSMALLINT n = 0;
    // A describe failure is kept and raised on the first read rather than here. Without driver
    // records, a HY000 record stands in for it.
    const auto guardarFalla = [&] {
        fallaAlDescribir_ = LeerDiagnosticos(SQL_HANDLE_STMT, st_->get());
        if (fallaAlDescribir_.empty())
            fallaAlDescribir_.push_back(
                {QStringLiteral("HY000"), 0, QStringLiteral("No se pudieron leer las columnas.")});
    };
    // A failing column count leaves zero columns.
    if (!SQL_SUCCEEDED(Comprobado(SQLNumResultCols(st_->get(), &n), guardarFalla))) n = 0;
    for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(n); ++c) {
        SQLWCHAR nombre[256] = {};
        SQLSMALLINT largo = 0, tipo = 0, decimales = 0, nulos = 0;
        SQLULEN tamano = 0;
        // The first column that cannot be described ends the list, so only the columns before it
        // are kept.
        if (!SQL_SUCCEEDED(Comprobado(
                SQLDescribeColW(st_->get(), c, nombre, 256, &largo, &tipo, &tamano, &decimales, &nulos), guardarFalla)))
            break;
        ColumnaResultado col;
        col.nombre = DeAncho(nombre, std::min<qsizetype>(largo, 255));
        // The server folds unquoted names to lower case; the statement's spelling is kept.
        if (!nombres.isEmpty() && col.nombre == col.nombre.toLower()) {
            const auto it = nombres.constFind(col.nombre.toUpper());
            if (it != nombres.constEnd()) col.nombre = *it;
        }
        const TipoOdbc t = TipoDeColumna(tipo, tamano, decimales, dbms_);
        col.tipo = t.ado;
        col.tamano = t.tamano;
        col.tablaBase = atributoTexto(st_->get(), c, SQL_DESC_BASE_TABLE_NAME);
        // The base column is asked for only when a base table is known.
        if (!col.tablaBase.isEmpty()) col.columnaBase = atributoTexto(st_->get(), c, SQL_DESC_BASE_COLUMN_NAME);
        columnas_.push_back(col);
        clases_.push_back(t.clase);
        tamanos_.push_back(tamano);
    }
    // fila_ holds one value per described column, filled by each read.
    fila_.resize(columnas_.size());
}

CursorOdbc::~CursorOdbc() { terminar(); }

void CursorOdbc::EnBloques(SQLULEN filas) {
    // No block is set up once the cursor has ended, is already in blocks, failed to describe or
    // was retained. If Enlazar fails, rows are read one at a time.
    if (terminado_ || bloque_ || !fallaAlDescribir_.empty() || retenido_) return;
    auto bloque = std::make_unique<BloqueDeFilas>();
    if (bloque->Enlazar(st_->get(), clases_, tamanos_, filas, TextosEnUtf8(dbms_))) bloque_ = std::move(bloque);
}

void CursorOdbc::terminar() {
    // terminar runs at most once. The block is released before the handle is closed, and
    // alTerminar_ also runs before the close.
    if (terminado_) return;
    terminado_ = true;
    if (bloque_) bloque_->Soltar(st_->get());
    if (alTerminar_) alTerminar_(st_->get());
    SinComprobar(SQLFreeStmt(st_->get(), SQL_CLOSE), "the statement handle is freed with its owner in any case");
    if (alSoltar_) {
        // alSoltar_ is moved out and cleared before it is called, so a re-entrant call cannot
        // repeat it.
        auto aviso = std::move(alSoltar_);
        alSoltar_ = nullptr;
        aviso(this);
    }
}

void CursorOdbc::Retener(Errors& errores) {
    if (terminado_ || retenido_) return;
    std::deque<std::vector<base::Variant>> filas;
    // Retener reads every remaining row into memory while keeping the current row. After that,
    // Siguiente serves the kept rows, and reading to the end has already ended the statement.
    const std::vector<base::Variant> actual = fila_;
    while (leerFila(errores)) filas.push_back(fila_);
    fila_ = actual;
    pendientes_ = std::move(filas);
    retenido_ = true;
}

bool CursorOdbc::Siguiente(Errors& errores) {
    if (retenido_) {
        if (pendientes_.empty()) return false;
        fila_ = std::move(pendientes_.front());
        pendientes_.pop_front();
        return true;
    }
    return leerFila(errores);
}

template <class Traer>
bool CursorOdbc::traerFilas(Traer&& traer, Errors& errores) {
    SQLRETURN rc = traer();
    try {
        // At the end of a batch, otroLote_ gets the count of rows read from it and may bring the
        // next batch; the count then restarts at zero. An exception ends the cursor before it is
        // rethrown.
        while (rc == SQL_NO_DATA && otroLote_ && otroLote_(st_->get(), filasDelLote_, errores)) {
            filasDelLote_ = 0;
            rc = traer();
        }
    } catch (...) {
        terminar();
        throw;
    }
    if (rc == SQL_NO_DATA) {
        terminar();
        return false;
    }
    if (!SQL_SUCCEEDED(rc)) {
        fallar(QStringLiteral("No se pudo leer la fila."), errores);
    }
    return true;
}

void CursorOdbc::fallar(const QString& sinDiagnostico, Errors& errores) {
    // The cursor is marked ended before raising, so later reads return false.
    terminado_ = true;
    FallarOdbc(errores, SQL_HANDLE_STMT, st_->get(), dbms_, sinDiagnostico);
}

void CursorOdbc::fallarColumna(size_t c, Errors& errores) {
    fallar(QStringLiteral("No se pudo leer la columna %1.").arg(columnas_[c].nombre), errores);
}

bool CursorOdbc::leerFila(Errors& errores) {
    if (!fallaAlDescribir_.empty()) {
        terminado_ = true;
        // The describe failure is raised once, and std::exchange empties it.
        FallarOdbc(errores, std::exchange(fallaAlDescribir_, {}), dbms_);
    }
    if (terminado_) return false;
    if (bloque_) return leerDelBloque(errores);
    if (!traerFilas([&] { return SQLFetch(st_->get()); }, errores)) return false;
    ++filasDelLote_;
    for (size_t c = 0; c < columnas_.size(); ++c)
        if (!LeerValorOdbc(st_->get(), static_cast<SQLUSMALLINT>(c + 1), clases_[c], fila_[c]))
            fallarColumna(c, errores);
    return true;
}

bool CursorOdbc::leerDelBloque(Errors& errores) {
    // Rows of the current block are served in turn. For a block of 100 rows, the 101st read
    // fetches the next block.
    if (filaDelBloque_ + 1 < bloque_->Filas()) {
        ++filaDelBloque_;
    } else {
        // a fetch that succeeds brings at least one row; one that brought none ends the rows
        const auto traer = [&] {
            const SQLRETURN rc = bloque_->Traer(st_->get());
            // A successful fetch that brought no rows is treated as SQL_NO_DATA.
            return SQL_SUCCEEDED(rc) && bloque_->Filas() == 0 ? SQLRETURN{SQL_NO_DATA} : rc;
        };
        if (!traerFilas(traer, errores)) return false;
        filasDelLote_ += static_cast<long>(bloque_->Filas());
        filaDelBloque_ = 0;
    }
    // A row whose status shows a failure fails the read.
    if (!bloque_->FilaLeida(filaDelBloque_)) {
        fallar(QStringLiteral("No se pudo leer la fila."), errores);
    }
    size_t mala = 0;
    if (!bloque_->Leer(st_->get(), filaDelBloque_, fila_, mala)) fallarColumna(mala, errores);
    return true;
}

}  // namespace ado::odbc
