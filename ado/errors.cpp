// The Errors collection and the two ways a failure leaves the data-access platform:
// ADO's own errors (never added to Errors) and provider errors (added, then thrown).
#include "ado/errors.h"

#include "base/error.h"

namespace ado {

// Each number listed gets its fixed description. Any other number reads "Error N": for example,
// 1234 gives "Error 1234".
QString DescripcionAdo(long numero) {
    switch (numero) {
    case adErrObjectClosed:
        return QStringLiteral("No se permite realizar esta operación si el objeto está cerrado.");
    case adErrObjectOpen:
        return QStringLiteral("No se permite realizar esta operación si el objeto está abierto.");
    case adErrInvalidConnection:
        return QStringLiteral(
            "No se puede usar la conexión para realizar esta operación. Está cerrada o no es válida en este contexto.");
    case adErrIllegalOperation:
        return QStringLiteral("No se permite realizar esta operación en este contexto.");
    case adErrItemNotFound:
        return QStringLiteral(
            "No se encontró el elemento en la colección que corresponde al nombre o al ordinal solicitado.");
    case adErrNoCurrentRecord:
        return QStringLiteral(
            "BOF o EOF es True, o el actual registro se eliminó. La operación solicitada requiere un registro actual.");
    case adErrFeatureNotAvailable:
        return QStringLiteral(
            "El conjunto de registros actual no admite actualizaciones. Puede que se trate de una limitación del proveedor o del tipo de bloqueo seleccionado.");
    case DB_E_CANTFETCHBACKWARDS:
        return QStringLiteral("El conjunto de filas no admite recuperaciones hacia atrás.");
    case XACT_E_NOTRANSACTION:
        return QStringLiteral("No hay ninguna transacción activa.");
    default:
        return QStringLiteral("Error %1").arg(numero);
    }
}

// The parameters come in a different order from Error's fields: the native code comes third and
// the description fourth.
Error ErrorDeProveedor(const QString& sqlState, long numero, long nativo, const QString& descripcion,
                       const QString& fuente) {
    Error e;
    e.SQLState = sqlState;
    e.Number = numero;
    e.NativeError = nativo;
    e.Description = descripcion;
    e.Source = fuente;
    return e;
}

void FallarSinTransaccion(Errors& errores, bool confirmar, const QString& fuente) {
    const QString orden = confirmar ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK");
    // Gives SQLSTATE 25000 with native 3902 for COMMIT or 3903 for ROLLBACK, and the word in the
    // message follows the same choice.
    LanzarProveedor(errores, ErrorDeProveedor(QStringLiteral("25000"), DB_E_ERRORSINCOMMAND, confirmar ? 3902 : 3903,
                                              QStringLiteral("La solicitud %1 TRANSACTION no tiene la correspondiente "
                                                             "BEGIN TRANSACTION.")
                                                  .arg(orden),
                                              fuente));
}

void LanzarAdo(long numero, const QString& fuente) { throw base::Error(numero, DescripcionAdo(numero), fuente); }

void LanzarProveedor(Errors& errores, const Error& e) {
    // Clearing first leaves in Errors only the records of this failure.
    errores.Clear();
    errores.Add(e);
    throw base::Error(e.Number, e.Description, e.Source);
}

void LanzarProveedor(Errors& errores, const std::vector<Error>& registros) {
    errores.Clear();
    for (const Error& e : registros) errores.Add(e);
    // Every record is added before the throw, but only the first one becomes the exception.
    // front() requires a non-empty vector.
    const Error& primero = registros.front();
    throw base::Error(primero.Number, primero.Description, primero.Source);
}

const Error& Errors::Item(int i) const {
    // A negative index or one at Count() or beyond fails with 3265. An empty collection therefore
    // rejects every index.
    if (i < 0 || i >= Count()) LanzarAdo(adErrItemNotFound, QStringLiteral("ADODB.Errors"));
    return items_[static_cast<size_t>(i)];
}

}  // namespace ado
