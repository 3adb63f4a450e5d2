// The narrow interface every data provider implements (the embedded sqlite one, the
// ODBC one for servers). Connection and Recordset talk only to it; nothing above ado/
// sees which provider runs. A provider reports every failure through LanzarProveedor
// (errors.h): it fills the connection's Errors, then throws base::Error.
#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <vector>
#include "ado/errors.h"
#include "base/variant.h"

namespace ado {

// One column of a result: its name, ADO type code and defined size, and the table
// column it was read from (both empty for an expression).
struct ColumnaResultado {
    QString nombre;
    long tipo = 200;
    long tamano = 0;
    QString tablaBase;
    QString columnaBase;
};

// The rows of one result set, read forward. Columnas() is complete once Siguiente()
// has been called the first time (expression columns take their type from the first row).
class Cursor {
  public:
    virtual ~Cursor() = default;
    virtual bool Siguiente(Errors& errores) = 0;  // to the next row; false after the last
    virtual const std::vector<ColumnaResultado>& Columnas() const = 0;
    virtual base::Variant Valor(int columna) const = 0;  // of the current row
};

struct TablaEsquema {
    QString nombre;
    QString tipo;  // "TABLE", "VIEW" or "SYSTEM TABLE"
};

struct ColumnaEsquema {
    QString tabla;
    QString nombre;
    long ordinal = 0;  // 1-based
    bool tieneDefault = false;
    QString valorDefault;
    bool admiteNulos = true;
    long tipo = 200;       // ADO type code
    long largoMaximo = 0;  // characters, text columns only
    long precision = 0;
    long escala = 0;
};

// The precision and scale the schema list gives a column of its ADO type: integers 10,
// doubles 15, money 19 with 4 decimals; the others keep theirs.
void CompletarPrecision(ColumnaEsquema& c);

// A row written through an updatable recordset: the table's columns that the
// recordset shows (each once), the row as read (updates) and the values set.
struct FilaEditada {
    QString tabla;
    std::vector<QString> columnas;
    std::vector<base::Variant> originales;
    std::vector<base::Variant> valores;
    std::vector<bool> asignados;
};

class Provider {
  public:
    virtual ~Provider() = default;

    // The database's name as the connection string gave it; EsLaBase says whether a
    // catalog name (a schema restriction, DefaultDatabase) designates this database.
    virtual QString NombreBase() const = 0;
    virtual bool EsLaBase(const QString& nombre) const = 0;

    // The kind of server: "sqlite", "sqlserver", "postgresql", "oracle", or the name the
    // server gives itself. Only the schema's creation asks (its scripts are per server).
    virtual QString ClaseDeServidor() const = 0;

    // Runs a script written in the server's own language, as it is written (the
    // schema's scripts): nothing translated, nothing answered in the server's place.
    virtual void EjecutarNativo(const QString& sql, long plazo, Errors& errores) = 0;

    // Runs a statement or a batch of statements in the suite's dialect. Returns the
    // rows of its first result set (null when it has none); `afectados` receives the
    // rows changed (-1 when no statement changed rows). `plazo` is the time-out in
    // seconds (0: no limit).
    virtual std::unique_ptr<Cursor> Ejecutar(const QString& sql, long plazo, long* afectados, Errors& errores) = 0;

    // Opens the rows of exactly one statement in the suite's dialect (a recordset's
    // source). A text holding a second statement after the first is refused with the
    // server's own syntax error before anything of it runs: a name or a value that
    // ends a statement early never gets a statement of its own run.
    virtual std::unique_ptr<Cursor> Consultar(const QString& sql, long plazo, Errors& errores) = 0;

    // Consultar for a reader that goes forward only and changes nothing: the provider
    // may bring the rows in batches as they are read, so that a large result is never
    // held whole. The same statement, the same rows and the same failures.
    virtual std::unique_ptr<Cursor> ConsultarHaciaAdelante(const QString& sql, long plazo, Errors& errores) {
        return Consultar(sql, plazo, errores);
    }

    virtual long IniciarTransaccion(long plazo, Errors& errores) = 0;  // returns the nesting level
    virtual void ConfirmarTransaccion(long plazo, Errors& errores) = 0;
    virtual void DeshacerTransaccion(Errors& errores) = 0;
    virtual int NivelTransaccion() const = 0;  // 0: none open

    virtual std::vector<TablaEsquema> Tablas(Errors& errores) = 0;
    virtual std::vector<ColumnaEsquema> Columnas(Errors& errores) = 0;

    // Writes a row; returns the row as stored, one value per FilaEditada::columnas.
    virtual std::vector<base::Variant> InsertarFila(const FilaEditada& fila, long plazo, Errors& errores) = 0;
    virtual std::vector<base::Variant> ActualizarFila(const FilaEditada& fila, long plazo, Errors& errores) = 0;
};

// Chooses and opens the provider for an ADO connection string (fabrica_proveedores.cpp):
// the one place where a new provider is added. Fills `errores` and throws on failure.
std::unique_ptr<Provider> AbrirProveedor(const QString& cadena, const QString& usuario, const QString& clave,
                                         long plazo, Errors& errores);

// Adds a provider for the connection strings whose "Provider" item is `nombre` (any
// case), tried before the built-in ones: the scripted servers of the tests.
using FabricaProveedor = std::function<std::unique_ptr<Provider>(const QString& cadena, Errors& errores)>;
void RegistrarProveedor(const QString& nombre, FabricaProveedor fabrica);

// ADO connection strings: "KEY=value;" items, keys compared without case and with the
// blanks around them trimmed ("Database =x"). A value between double (or single)
// quotes is taken whole, ";" included, with a doubled quote inside standing for one;
// any other value ends at the next ";" and is trimmed. Empty text when the key is absent.
QString ValorDeCadena(const QString& cadena, const QString& clave);

// A value as it goes into an ADO connection string so that ValorDeCadena gives it back
// whole: unchanged when it holds no ";" and does not start with a quote, otherwise
// between double quotes with each double quote inside doubled.
QString ValorAdo(const QString& valor);

// The source name given to provider errors.
inline QString FuenteProveedor() { return QStringLiteral("Microsoft OLE DB Provider for SQL Server"); }

}  // namespace ado
