// The sqlite provider: statements run in order with the connection's time-out, a
// single statement's rows are streamed (cursores_sqlite.cpp), the T-SQL transaction
// count is kept here (BEGIN TRANSACTION inside a transaction nests), schema lists come
// from sqlite_master and table_info, and rows of updatable recordsets are written by
// rowid with values converted to each column's declared type (tipos_sqlite.cpp).
#include "ado/sqlite/proveedor_sqlite.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include "ado/rasgos/rasgos_servidor.h"
#include "ado/recordset.h"
#include "ado/sqlite/base_sqlite.h"
#include "ado/sqlite/cursores_sqlite.h"
#include "ado/sqlite/errores_sqlite.h"
#include "ado/sqlite/plantillas.h"
#include "ado/sqlite/sentencias_reusables.h"
#include "ado/sqlite/servidor.h"
#include "ado/sqlite/tipos_sqlite.h"
#include "ado/sqlite/translate.h"
#include "ado/dialecto/lotes.h"

namespace ado::sqlite {

namespace {

QString comillas(const QString& nombre) { return RasgosSqlite()->Nombre(nombre); }

bool esModificacion(const QString& sql) {
    const QString p = sql.trimmed().section(QRegularExpression(QStringLiteral("\\s")), 0, 0).toUpper();
    return p == QLatin1String("INSERT") || p == QLatin1String("UPDATE") || p == QLatin1String("DELETE") ||
           p == QLatin1String("REPLACE");
}

class ProveedorSqlite : public Provider {
  public:
    ProveedorSqlite(std::shared_ptr<Base> base, QString archivo, QString nombre)
        : base_(std::move(base)),
          archivo_(std::move(archivo)),
          nombre_(std::move(nombre)),
          deposito_(std::make_shared<DepositoDeSentencias>(base_)) {
        servidor_.carpeta = QFileInfo(archivo_).absolutePath();
        catalogo_.CargarColumnasCon([this](Catalogo& c, const QString& tabla) { return leerTabla(c, tabla); });
    }

    QString NombreBase() const override { return nombre_; }

    bool EsLaBase(const QString& nombre) const override {
        const QString n = nombre.trimmed();
        const QFileInfo f(archivo_);
        for (const QString& c : {nombre_, f.completeBaseName(), f.fileName(), f.absoluteFilePath()})
            if (n.compare(c, Qt::CaseInsensitive) == 0) return true;
        return false;
    }

    QString ClaseDeServidor() const override { return RasgosSqlite()->Clase(); }

    void EjecutarNativo(const QString& sql, long plazo, Errors& errores) override {
        const QByteArray texto = sql.toUtf8();
        const char* resto = texto.constData();
        while (*resto) {
            auto st = preparar(resto, &resto, plazo, errores);
            if (st) pasoUnico(*st, plazo, errores);
        }
        versionEsquema_ = -1;
    }

    std::unique_ptr<Cursor> Ejecutar(const QString& sql, long plazo, long* afectados, Errors& errores) override {
        actualizarCatalogo(plazo, errores);
        if (auto cursor = porPlantilla(sql, plazo)) {
            if (afectados) *afectados = -1;
            return cursor;
        }
        return correr(sql, plazo, afectados, errores, false);
    }

    std::unique_ptr<Cursor> Consultar(const QString& sql, long plazo, Errors& errores) override {
        actualizarCatalogo(plazo, errores);
        if (auto cursor = porPlantilla(sql, plazo)) return cursor;  // one statement, known
        const QString segunda = dialecto::SegundaSentencia(sql);
        // SQLite's own words for a text it cannot take whole
        if (!segunda.isEmpty())
            FallarSqlite(errores, SQLITE_ERROR, RasgosSqlite()->SegundaSentencia(segunda).mensaje, false);
        return correr(sql, plazo, nullptr, errores, true);
    }

    long IniciarTransaccion(long plazo, Errors& errores) override {
        sincronizar();
        if (nivel_ == 0) {
            verificadaEnTransaccion_ = false;
            ejecutarSimple("BEGIN", plazo, errores);
        }
        return ++nivel_;
    }

    void ConfirmarTransaccion(long plazo, Errors& errores) override {
        sincronizar();
        if (nivel_ == 0) FallarSinTransaccion(errores, true, FuenteProveedor());
        if (nivel_ == 1) {
            verificadaEnTransaccion_ = false;
            ejecutarSimple("COMMIT", plazo, errores);
        }
        --nivel_;
    }

    void DeshacerTransaccion(Errors& errores) override {
        sincronizar();
        if (nivel_ == 0) FallarSinTransaccion(errores, false, FuenteProveedor());
        nivel_ = 0;
        verificadaEnTransaccion_ = false;
        ejecutarSimple("ROLLBACK", 0, errores);
    }

    int NivelTransaccion() const override { return sqlite3_get_autocommit(base_->db()) ? 0 : nivel_; }

    std::vector<TablaEsquema> Tablas(Errors& errores) override {
        std::vector<TablaEsquema> r;
        auto st = preparar("SELECT name, type FROM sqlite_master WHERE type IN ('table','view') ORDER BY name", nullptr,
                           plazo_, errores);
        for (const auto& fila : filas(*st, errores)) {
            const QString nombre = fila[0].toString();
            QString tipo = fila[1].toString().toUpper();
            if (nombre.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)) tipo = QStringLiteral("SYSTEM TABLE");
            r.push_back({nombre, tipo});
        }
        return r;
    }

    std::vector<ColumnaEsquema> Columnas(Errors& errores) override {
        std::vector<ColumnaEsquema> r;
        for (const TablaEsquema& t : Tablas(errores)) {
            for (const ColumnaDeTabla& f : columnasDe(t.nombre, plazo_, errores)) {
                ColumnaEsquema c;
                c.tabla = t.nombre;
                c.ordinal = f.posicion + 1;
                c.nombre = f.nombre;
                const TipoColumna tipo = TipoDeclarado(f.tipo);
                c.tipo = tipo.ado;
                c.admiteNulos = !f.noNula && f.clave == 0;
                c.tieneDefault = !f.porDefecto.isNull();
                if (c.tieneDefault) c.valorDefault = f.porDefecto.toString();
                if (tipo.clase == Clase::Texto) c.largoMaximo = tipo.tamano;
                CompletarPrecision(c);
                r.push_back(c);
            }
        }
        return r;
    }

    std::vector<base::Variant> InsertarFila(const FilaEditada& fila, long plazo, Errors& errores) override {
        actualizarCatalogo(plazo, errores);
        QStringList nombres, marcas;
        std::vector<size_t> usados;
        for (size_t i = 0; i < fila.columnas.size(); ++i)
            if (fila.asignados[i]) {
                nombres << comillas(fila.columnas[i]);
                marcas << QStringLiteral("?");
                usados.push_back(i);
            }
        const QString sql =
            nombres.isEmpty()
                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(comillas(fila.tabla))
                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(comillas(fila.tabla), nombres.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
        auto st = preparar(sql.toUtf8().constData(), nullptr, plazo, errores);
        int p = 1;
        for (size_t i : usados) enlazarColumna(*st, p++, fila.tabla, fila.columnas[i], fila.valores[i], errores);
        pasoUnico(*st, plazo, errores);
        return leerFila(fila, sqlite3_last_insert_rowid(base_->db()), plazo, errores);
    }

    std::vector<base::Variant> ActualizarFila(const FilaEditada& fila, long plazo, Errors& errores) override {
        actualizarCatalogo(plazo, errores);
        catalogo_.ColumnasDe(fila.tabla);  // its key read with its columns
        // The row as it was read: by the table's key when the recordset shows it, else by every column.
        QStringList clave = claves_.value(fila.tabla.toUpper());
        std::vector<size_t> donde;
        for (size_t i = 0; i < fila.columnas.size(); ++i)
            if (clave.isEmpty() || clave.contains(fila.columnas[i], Qt::CaseInsensitive)) donde.push_back(i);
        if (!clave.isEmpty() && static_cast<int>(donde.size()) != clave.size()) {
            donde.clear();
            for (size_t i = 0; i < fila.columnas.size(); ++i) donde.push_back(i);
        }
        QStringList condiciones;
        for (size_t i : donde) condiciones << comillas(fila.columnas[i]) + QStringLiteral(" IS ?");
        const QString buscar = QStringLiteral("SELECT rowid FROM %1 WHERE %2 LIMIT 1")
                                   .arg(comillas(fila.tabla), condiciones.join(QStringLiteral(" AND ")));
        auto st = preparar(buscar.toUtf8().constData(), nullptr, plazo, errores);
        int p = 1;
        for (size_t i : donde) enlazarColumna(*st, p++, fila.tabla, fila.columnas[i], fila.originales[i], errores);
        base_->IniciarPlazo(plazo);
        const int rc = sqlite3_step(st->get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) FallarSqlite(errores, *base_);
        if (rc == SQLITE_DONE)
            FallarConCodigo(errores, QStringLiteral("HY000"), DB_E_CONCURRENCYVIOLATION, 0,
                            QStringLiteral("No se encuentra la fila para actualizarla: algunos valores cambiaron desde "
                                           "la última lectura."));
        const qint64 rowid = sqlite3_column_int64(st->get(), 0);
        st.reset();

        QStringList asignaciones;
        std::vector<size_t> usados;
        for (size_t i = 0; i < fila.columnas.size(); ++i)
            if (fila.asignados[i]) {
                asignaciones << comillas(fila.columnas[i]) + QStringLiteral("=?");
                usados.push_back(i);
            }
        if (!usados.empty()) {
            const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?")
                                    .arg(comillas(fila.tabla), asignaciones.join(QLatin1Char(',')));
            auto up = preparar(sql.toUtf8().constData(), nullptr, plazo, errores);
            p = 1;
            for (size_t i : usados) enlazarColumna(*up, p++, fila.tabla, fila.columnas[i], fila.valores[i], errores);
            sqlite3_bind_int64(up->get(), p, rowid);
            pasoUnico(*up, plazo, errores);
        }
        return leerFila(fila, rowid, plazo, errores);
    }

  private:
    // A statement of a template (plantillas.h): the template's prepared statement with
    // this statement's literals bound. Null when the statement runs as written, also when
    // SQLite refuses the template's text (the statement as written then says why).
    std::unique_ptr<Cursor> porPlantilla(const QString& sql, long plazo) {
        const auto uso = plantillas_.Para(sql, catalogo_, traducciones_);
        if (!uso) return nullptr;
        auto st = deposito_->Tomar(uso->texto);
        if (!st) {
            sqlite3_stmt* nueva = nullptr;
            base_->IniciarPlazo(plazo);
            const int rc = sqlite3_prepare_v2(base_->db(), uso->texto.constData(), static_cast<int>(uso->texto.size()),
                                              &nueva, nullptr);
            if (rc != SQLITE_OK || !nueva || !sqlite3_stmt_readonly(nueva) || sqlite3_column_count(nueva) == 0 ||
                sqlite3_bind_parameter_count(nueva) != static_cast<int>(uso->valores.size())) {
                sqlite3_finalize(nueva);
                plantillas_.Descartar(uso->texto);
                return nullptr;
            }
            st = std::make_unique<Sentencia>(base_, nueva);
            st->VolverA(deposito_, uso->texto);
        }
        for (size_t i = 0; i < uso->valores.size(); ++i) {
            const QByteArray& valor = uso->valores[i];
            if (sqlite3_bind_text(st->get(), static_cast<int>(i + 1), valor.constData(), static_cast<int>(valor.size()),
                                  SQLITE_TRANSIENT) != SQLITE_OK)
                return nullptr;
        }
        Plantillas::AnotarUso();
        return std::make_unique<CursorSqlite>(std::move(st), plazo);
    }

    // Ejecutar and Consultar, after the catalog is brought up to date: with `unaSola`,
    // what SQLite leaves after the statement it prepared must be blanks, comments or ";"
    // (checked before the statement runs).
    std::unique_ptr<Cursor> correr(const QString& sql, long plazo, long* afectados, Errors& errores, bool unaSola) {
        const auto sentencias = traducciones_.De(sql, catalogo_);
        std::unique_ptr<Cursor> resultado;
        long total = -1;
        for (size_t k = 0; k < sentencias.size(); ++k) {
            const SentenciaTraducida& s = sentencias[k];
            switch (s.clase) {
            case ClaseSentencia::IniciarTransaccion:
                IniciarTransaccion(plazo, errores);
                continue;
            case ClaseSentencia::ConfirmarTransaccion:
                ConfirmarTransaccion(plazo, errores);
                continue;
            case ClaseSentencia::DeshacerTransaccion:
                DeshacerTransaccion(errores);
                continue;
            case ClaseSentencia::SinEfecto:
                continue;
            case ClaseSentencia::Comun:
                break;
            }
            const RespuestaServidor respuesta = ResponderComoServidor(servidor_, s.sql, errores);
            if (respuesta.atendida) {
                if (!respuesta.usarArchivo.isEmpty()) usarBase(respuesta.usarArchivo, respuesta.usarNombre, errores);
                continue;
            }
            const QByteArray texto = s.sql.toUtf8();
            const char* resto = texto.constData();
            while (*resto) {
                auto st = resto == texto.constData() ? reusable(texto, &resto, plazo, errores)
                                                     : preparar(resto, &resto, plazo, errores);
                if (!st) continue;  // only blanks or comments
                if (unaSola) rechazarCola(resto, plazo, errores);
                const bool ultima = k + 1 == sentencias.size() && QByteArray(resto).trimmed().isEmpty();
                if (sqlite3_column_count(st->get()) > 0) {
                    TomarResultado(resultado, std::make_unique<CursorSqlite>(std::move(st), plazo), ultima, errores);
                    continue;
                }
                pasoUnico(*st, plazo, errores);
                if (esModificacion(s.sql)) total = (total < 0 ? 0 : total) + sqlite3_changes(base_->db());
            }
            VerificarVistaCreada(base_->db(), s.sql, errores);
        }
        if (afectados) *afectados = total;
        return resultado;
    }

    // A statement after the one prepared (preparing it runs nothing) is a syntax error.
    void rechazarCola(const char* resto, long plazo, Errors& errores) {
        const char* r = resto;
        while (*r) {
            const char* inicio = r;
            if (!preparar(r, &r, plazo, errores)) continue;
            static const QRegularExpression palabra(QStringLiteral("\\w+"));
            const QString cerca = palabra.match(QString::fromUtf8(inicio, r - inicio)).captured(0);
            FallarSqlite(errores, SQLITE_ERROR, RasgosSqlite()->SegundaSentencia(cerca).mensaje, false);
        }
    }

    // USE: the connection goes on with another file of the same server.
    void usarBase(const QString& archivo, const QString& nombre, Errors& errores) {
        if (QFileInfo(archivo) == QFileInfo(archivo_)) return;
        if (NivelTransaccion() > 0)
            FallarConCodigo(errores, QStringLiteral("25000"), DB_E_ERRORSINCOMMAND, 226,
                            QStringLiteral("No se permite la instrucción USE dentro de una transacción."));
        int rc = 0;
        QString mensaje;
        auto otra = AbrirBase(archivo, false, rc, mensaje, plazo_);
        if (!otra) FallarSqlite(errores, rc, QStringLiteral("%1: %2").arg(archivo, mensaje), false);
        base_ = std::move(otra);
        deposito_ = std::make_shared<DepositoDeSentencias>(base_);
        traducciones_.Vaciar();
        plantillas_.Vaciar();
        archivo_ = archivo;
        nombre_ = nombre;
        nivel_ = 0;
        versionEsquema_ = -1;  // another file: its catalog is read again
    }

    void sincronizar() {
        if (sqlite3_get_autocommit(base_->db())) nivel_ = 0;
    }

    // Prepares the first statement of `sql`; null when it holds only blanks or comments.
    std::unique_ptr<Sentencia> preparar(const char* sql, const char** resto, long plazo, Errors& errores) {
        sqlite3_stmt* st = nullptr;
        base_->IniciarPlazo(plazo);
        const char* cola = nullptr;
        const int rc = sqlite3_prepare_v2(base_->db(), sql, -1, &st, &cola);
        if (resto) *resto = cola ? cola : sql + std::strlen(sql);
        auto s = std::make_unique<Sentencia>(base_, st);
        if (rc != SQLITE_OK) FallarSqlite(errores, *base_);
        // A statement that may write may change the schema: the next one checks it.
        if (st && !sqlite3_stmt_readonly(st)) revisarEsquema_ = true;
        if (!st) return nullptr;
        return s;
    }

    // The first statement of `texto`, kept from an earlier use when it is the whole text
    // and returns rows; the one prepared now is kept in turn when it is.
    std::unique_ptr<Sentencia> reusable(const QByteArray& texto, const char** resto, long plazo, Errors& errores) {
        if (auto st = deposito_->Tomar(texto)) {
            *resto = texto.constData() + texto.size();
            return st;
        }
        auto st = preparar(texto.constData(), resto, plazo, errores);
        if (st && QByteArray(*resto).trimmed().isEmpty() && sqlite3_stmt_readonly(st->get()) &&
            sqlite3_column_count(st->get()) > 0)
            st->VolverA(deposito_, texto);
        return st;
    }

    void ejecutarSimple(const char* sql, long plazo, Errors& errores) {
        auto st = preparar(sql, nullptr, plazo, errores);
        pasoUnico(*st, plazo, errores);
    }

    // Runs a statement to its end within the time-out; its rows, if any, are dropped.
    void pasoUnico(Sentencia& st, long plazo, Errors& errores) {
        base_->IniciarPlazo(plazo);
        if (PasarHastaElFin(st.get()) != SQLITE_DONE) FallarSqlite(errores, *base_);
    }

    // Every row of a statement of the provider's own, values by storage class.
    std::vector<std::vector<base::Variant>> filas(Sentencia& st, Errors& errores) {
        std::vector<std::vector<base::Variant>> r;
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            std::vector<base::Variant> f;
            for (int c = 0; c < sqlite3_column_count(st.get()); ++c) {
                switch (sqlite3_column_type(st.get(), c)) {
                case SQLITE_NULL:
                    f.push_back(base::Variant::Null());
                    break;
                case SQLITE_INTEGER:
                    f.push_back(base::Variant(static_cast<long long>(sqlite3_column_int64(st.get(), c))));
                    break;
                case SQLITE_FLOAT:
                    f.push_back(base::Variant(sqlite3_column_double(st.get(), c)));
                    break;
                default:
                    f.push_back(base::Variant(TextoDe(st.get(), c)));
                    break;
                }
            }
            r.push_back(std::move(f));
        }
        if (rc != SQLITE_DONE) FallarSqlite(errores, *base_);
        return r;
    }

    // One column of PRAGMA table_info.
    struct ColumnaDeTabla {
        long posicion = 0;  // from 0
        QString nombre;
        QString tipo;  // as declared
        bool noNula = false;
        base::Variant porDefecto;  // Null when there is none
        long clave = 0;            // position in the primary key, from 1; 0 outside it
    };

    std::vector<ColumnaDeTabla> columnasDe(const QString& tabla, long plazo, Errors& errores) {
        auto st = preparar(QStringLiteral("PRAGMA table_info(%1)").arg(comillas(tabla)).toUtf8().constData(), nullptr,
                           plazo, errores);
        std::vector<ColumnaDeTabla> r;
        for (const auto& f : filas(*st, errores))
            r.push_back({f[0].toLong(), f[1].toString(), f[2].toString(), f[3].toLong() != 0, f[4], f[5].toLong()});
        return r;
    }

    // The catalog is read again when the schema changed. Outside a transaction another
    // connection may change it between two statements, so each statement asks for the
    // schema version. Inside a transaction whose read lock this check took, nobody else
    // can: the version is asked again only after a statement of this connection that
    // may write.
    void actualizarCatalogo(long plazo, Errors& errores) {
        plazo_ = plazo;
        const bool enTransaccion = !sqlite3_get_autocommit(base_->db());
        if (!enTransaccion) verificadaEnTransaccion_ = false;
        if (enTransaccion && verificadaEnTransaccion_ && versionEsquema_ >= 0 && !revisarEsquema_) return;
        static const QByteArray kVersion = QByteArrayLiteral("PRAGMA schema_version");
        const char* resto = nullptr;
        auto v = reusable(kVersion, &resto, plazo, errores);
        base_->IniciarPlazo(plazo);
        if (sqlite3_step(v->get()) != SQLITE_ROW) FallarSqlite(errores, *base_);
        const int version = sqlite3_column_int(v->get(), 0);
        v.reset();
        // Within a transaction the read lock taken here is kept to its end.
        revisarEsquema_ = false;
        verificadaEnTransaccion_ = enTransaccion && !sqlite3_get_autocommit(base_->db());
        if (version == versionEsquema_) return;
        catalogo_.Vaciar();
        traducciones_.Vaciar();
        plantillas_.Vaciar();
        // A kept statement learns of the new schema only when it next steps, and a
        // recordset reads its columns before that: none of them is used again.
        deposito_ = std::make_shared<DepositoDeSentencias>(base_);
        claves_.clear();
        // Every table and view by name, and the columns a table's definition checks as ISO
        // dates; each one's columns are read when first asked for (leerTabla).
        auto tablas = preparar("SELECT name, type, sql FROM sqlite_master WHERE type IN ('table','view') ORDER BY name",
                               nullptr, plazo, errores);
        for (const auto& f : filas(*tablas, errores)) {
            const QString tabla = f[0].toString();
            catalogo_.AgregarTabla(tabla);
            if (f[1].toString() != QLatin1String("table")) continue;
            const QString definicion = f[2].toString();
            if (!definicion.contains(QLatin1String("GLOB"), Qt::CaseInsensitive)) continue;
            for (const QString& columna : ColumnasIsoDe(definicion)) catalogo_.MarcarIso(tabla, columna);
        }
        versionEsquema_ = version;
    }

    // One table's or view's columns (name, declared type, place in the primary key). A
    // view whose columns cannot be listed has none.
    bool leerTabla(Catalogo& c, const QString& tabla) {
        const QByteArray nombre = tabla.toUtf8();
        std::vector<std::pair<long, QString>> clave;
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(base_->db(), "SELECT name, type, pk FROM pragma_table_info(?1) ORDER BY cid", -1,
                                    &st, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(st, 1, nombre.constData(), static_cast<int>(nombre.size()), SQLITE_STATIC);
            const auto texto = [st](int i) {
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                         sqlite3_column_bytes(st, i));
            };
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                c.AgregarColumna(tabla, texto(0), texto(1));
                if (const long pk = sqlite3_column_int(st, 2); pk > 0) clave.emplace_back(pk, texto(0));
            }
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return false;
        std::sort(clave.begin(), clave.end());
        QStringList nombres;
        for (const auto& k : clave) nombres << k.second;
        if (!nombres.isEmpty()) claves_.insert(tabla.toUpper(), nombres);
        return true;
    }

    void enlazarColumna(Sentencia& st, int i, const QString& tabla, const QString& columna, const base::Variant& v,
                        Errors& errores) {
        QString error;
        const Clase clase = TipoDeclarado(catalogo_.TipoDe(tabla, columna)).clase;
        if (!Enlazar(st.get(), i, v, clase, error))
            FallarConCodigo(
                errores,
                clase == Clase::Fecha || clase == Clase::FechaHora ? QStringLiteral("22007") : QStringLiteral("22018"),
                DB_E_ERRORSOCCURRED, clase == Clase::Fecha || clase == Clase::FechaHora ? 241 : 245,
                error + QStringLiteral(" (") + columna + QStringLiteral(")"));
    }

    std::vector<base::Variant> leerFila(const FilaEditada& fila, qint64 rowid, long plazo, Errors& errores) {
        QStringList nombres;
        for (const QString& c : fila.columnas) nombres << comillas(c);
        const QString sql =
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?").arg(nombres.join(QLatin1Char(',')), comillas(fila.tabla));
        auto st = preparar(sql.toUtf8().constData(), nullptr, plazo, errores);
        sqlite3_bind_int64(st->get(), 1, rowid);
        base_->IniciarPlazo(plazo);
        const int rc = sqlite3_step(st->get());
        if (rc != SQLITE_ROW) {
            if (rc == SQLITE_DONE) return fila.valores;
            FallarSqlite(errores, *base_);
        }
        std::vector<base::Variant> r;
        for (size_t c = 0; c < fila.columnas.size(); ++c)
            r.push_back(LeerValor(st->get(), static_cast<int>(c),
                                  TipoDeclarado(catalogo_.TipoDe(fila.tabla, fila.columnas[c])).clase));
        return r;
    }

    std::shared_ptr<Base> base_;
    QString archivo_;
    QString nombre_;
    Servidor servidor_;
    std::shared_ptr<DepositoDeSentencias> deposito_;
    Catalogo catalogo_;
    Traducciones traducciones_;
    Plantillas plantillas_;
    QHash<QString, QStringList> claves_;  // upper-case table -> primary key columns
    int versionEsquema_ = -1;
    bool revisarEsquema_ = true;            // a statement that may write was prepared since the last check
    bool verificadaEnTransaccion_ = false;  // the running transaction's read lock was taken by a check
    int nivel_ = 0;
    long plazo_ = 30;  // of the last statement; schema lists use it too
};

}  // namespace

std::unique_ptr<Provider> AbrirProveedorSqlite(const QString& archivo, const QString& nombre, long plazo,
                                               Errors& errores) {
    if (!QFileInfo::exists(archivo))
        FallarConCodigo(
            errores, QStringLiteral("08001"), E_FAIL, 4060,
            QStringLiteral("No se puede abrir la base de datos \"%1\": no existe el archivo %2").arg(nombre, archivo));
    int rc = 0;
    QString mensaje;
    auto base = AbrirBase(archivo, false, rc, mensaje, plazo);
    if (!base) {
        Error e = ErrorDeSqlite(rc, QStringLiteral("%1: %2").arg(archivo, mensaje), false);
        e.SQLState = QStringLiteral("08001");
        e.Number = E_FAIL;
        LanzarProveedor(errores, e);
    }
    return std::make_unique<ProveedorSqlite>(std::move(base), archivo, nombre);
}

}  // namespace ado::sqlite
