// The eight lookups of BuscaArticulo, in the order and with the exact texts the suite's
// server receives (doubled blanks included).
#include "articles/core/busca_articulo.h"

#include "ado/recordset.h"
#include "companion/zorvkit.h"
#include "data/db_dll.h"
#include "base/literal_sql.h"

namespace {

// Each lookup as the text before the quoted code.
const char* const kConsultas[] = {
    "SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE IDARTICULO = ",
    "SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE codigobarra =  ",
    "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UD_TTE,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRADUN = ",
    "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB1,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA1 = ",
    "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB2,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA2 = ",
    "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB3,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA3 = ",
    "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB4,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA4 = ",
    "SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE IDARTICULO = ",
};

}  // namespace

bool BuscaArticulo(DB_Dll& db, const QString& codigo) {
    const QString k = LiteralSQL(ZkGeneral().AlinearDerecha(codigo, 25));
    for (const char* consulta : kConsultas) {
        ado::Recordset rs;
        db.AbrirRecordset(QString::fromLatin1(consulta) + k, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly,
                          -1, true);
        // A lookup that could not run (its failure already shown by AbrirRecordset's
        // dialog) counts as a match: a code that was not checked is never inserted.
        const bool hay = rs.State() == ado::adStateClosed || !rs.EOF_();
        db.CierraRecordset(rs);
        if (hay) return true;
    }
    return false;
}
