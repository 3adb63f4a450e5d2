// The ODBC provider's class (opened through proveedor_odbc.h), written in four files:
//   conexion_odbc.cpp          opening, the session, transactions, changing database, failures
//   sentencias_odbc.cpp        statements, as written or translated, and their results
//   esquema_odbc.cpp           the schema lists
//   escritura_filas_odbc.cpp   rows of updatable recordsets, written and read back as stored
//   lotes_odbc.cpp             forward-only readings through a cursor of the server's, in batches
// One connection handle per provider; every statement on its own statement handle with
// the connection's time-out; what differs from one server to another comes from the
// server's traits (ado/rasgos/rasgos_servidor.h).
#pragma once
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include "ado/odbc/cursor_odbc.h"
#include "ado/odbc/diagnosticos_odbc.h"
#include "ado/odbc/manejadores_odbc.h"
#include "ado/odbc/servidor_postgresql.h"
#include "ado/odbc/tipos_odbc.h"
#include "ado/provider.h"
#include "ado/rasgos/rasgos_servidor.h"

namespace ado::odbc {

// One column of a table as the writes of updatable recordsets need it.
struct ColumnaDeTabla {
    QString nombre;  // exactly as the server has it
    SQLSMALLINT tipoSql = SQL_WVARCHAR;
    ClaseOdbc clase = ClaseOdbc::Texto;
};

struct TablaParaEscribir {
    QString nombre;                           // exactly as the server has it
    QHash<QString, ColumnaDeTabla> columnas;  // upper-case name
    QStringList clave;                        // primary key columns
};

// The server cursors of one connection: the last number given to a cursor's name, and
// the cursors read to their end (or left) whose closing goes with the next opening.
struct CursoresDelEnlace {
    long ultimo = 0;
    QStringList porCerrar;
};

// Fails with one record of the provider's own (no driver call behind it).
[[noreturn]] void FallarConTexto(Errors& errores, const char* estado, long numero, long nativo, const QString& texto);

// The handle's records; when connection `enlace` is gone a record saying so comes
// first, so that the suite's reconnection sees a connection failure.
[[noreturn]] void FallarEnEnlace(Errors& errores, SQLSMALLINT tipo, SQLHANDLE h, SQLHDBC enlace, const QString& destino,
                                 Dbms dbms);

class ProveedorOdbc : public Provider, private SesionPostgreSQL, private SesionNueva {
  public:
    ProveedorOdbc(std::shared_ptr<Entorno> entorno, QString cadena, QString destino);

    void Conectar(long plazo, const QString& baseNombrada, Errors& errores);

    QString NombreBase() const override { return base_; }
    bool EsLaBase(const QString& nombre) const override;
    QString ClaseDeServidor() const override { return rasgos_->Clase(); }

    std::unique_ptr<Cursor> Ejecutar(const QString& sql, long plazo, long* afectados, Errors& errores) override;
    std::unique_ptr<Cursor> Consultar(const QString& sql, long plazo, Errors& errores) override;
    std::unique_ptr<Cursor> ConsultarHaciaAdelante(const QString& sql, long plazo, Errors& errores) override;
    void EjecutarNativo(const QString& sql, long plazo, Errors& errores) override;

    long IniciarTransaccion(long plazo, Errors& errores) override;
    void ConfirmarTransaccion(long plazo, Errors& errores) override;
    void DeshacerTransaccion(Errors& errores) override;
    int NivelTransaccion() const override { return nivel_; }

    std::vector<TablaEsquema> Tablas(Errors& errores) override;
    std::vector<ColumnaEsquema> Columnas(Errors& errores) override;

    std::vector<base::Variant> InsertarFila(const FilaEditada& fila, long plazo, Errors& errores) override;
    std::vector<base::Variant> ActualizarFila(const FilaEditada& fila, long plazo, Errors& errores) override;

  private:
    // ---- connection (conexion_odbc.cpp) ----------------------------------------------
    std::shared_ptr<Enlace> abrirEnlace(const QString& cadena, Errors& errores);
    void prepararSesion(Errors& errores);
    void autocommit(bool si, Errors& errores);
    void terminarTransaccion(SQLSMALLINT como, Errors& errores);
    // The handle's records; when the connection is gone a record saying so comes first,
    // so that the suite's reconnection sees a connection failure.
    [[noreturn]] void fallar(Errors& errores, SQLSMALLINT tipo, SQLHANDLE h);

    // the new session's set-up (SesionNueva)
    std::vector<base::Variant> PrimeraFila(const QString& sql, Errors& errores) override;
    [[noreturn]] void RechazarConexion(const QString& texto, Errors& errores) override;

    // the server answers' session (SesionPostgreSQL; HayFila and EjecutarDirecto in
    // sentencias_odbc.cpp)
    bool HayFila(const QString& sql, const QString& parametro, Errors& errores) override;
    void EjecutarDirecto(const QString& sql, Errors& errores) override;
    void CambiarBase(const QString& nombreBase, Errors& errores) override;
    QString BaseActual() const override { return base_; }

    // ---- statements (sentencias_odbc.cpp) --------------------------------------------
    std::unique_ptr<Instruccion> instruccion(long plazo, Errors& errores);
    // Runs `sql` and moves to its first result set; nullptr cursor when it has none.
    // `afectados` adds up the rows changed by the statements before it.
    std::unique_ptr<Cursor> ejecutarComoSeEscribio(const QString& sql, long plazo, long* afectados, Errors& errores,
                                                   const QHash<QString, QString>& nombres = {});
    std::unique_ptr<Cursor> ejecutarTraducido(const QString& tsql, long plazo, long* afectados, Errors& errores);
    std::unique_ptr<Cursor> bajoPuntoDeRetorno(const std::function<std::unique_ptr<Cursor>()>& paso, Errors& errores);
    void liberarConexion(Errors& errores);

    void rechazarSegunda(const QString& sql, Errors& errores) const;

    // ---- readings in batches (lotes_odbc.cpp) ----------------------------------------
    std::unique_ptr<Cursor> abrirEnLotes(const QString& sql, const QHash<QString, QString>& nombres, long plazo,
                                         Errors& errores);

    // ---- schema (esquema_odbc.cpp) ---------------------------------------------------
    bool esquemaPropio(const base::Variant& esquema) const;
    // SQLColumns of one table (or of all when `tabla` is empty), on a new statement.
    std::unique_ptr<Instruccion> columnasDelServidor(const QString& tabla, Errors& errores);

    // ---- row writes (escritura_filas_odbc.cpp) ---------------------------------------
    const TablaParaEscribir& tablaParaEscribir(const QString& tabla, Errors& errores);
    QStringList columnasDevueltas(const TablaParaEscribir& tabla, const FilaEditada& fila) const;
    std::optional<std::vector<base::Variant>> escribir(
        const QString& sql, const std::vector<std::pair<ColumnaDeTabla, base::Variant>>& valores, long plazo,
        const FilaEditada& fila, Errors& errores);

    std::shared_ptr<Entorno> entorno_;
    std::shared_ptr<Enlace> enlace_;
    QString cadena_;
    QString destino_;
    Dbms dbms_ = Dbms::Otro;  // what the cursor, types and diagnostics read
    std::shared_ptr<const RasgosServidor> rasgos_;
    QString base_;
    QString baseNombrada_;  // the database the connection string named
    QString esquema_;       // the schema the company's tables are in (PostgreSQL)
    int nivel_ = 0;
    long plazoConexion_ = 15;
    long plazoActual_ = 30;
    QHash<QString, TablaParaEscribir> tablas_;  // upper-case table name
    CursorOdbc* activo_ = nullptr;              // one result per connection: the cursor streaming on it
    std::shared_ptr<CursoresDelEnlace> cursores_ = std::make_shared<CursoresDelEnlace>();  // of enlace_
};

}  // namespace ado::odbc
