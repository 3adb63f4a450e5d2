// The type table is compared in its order, without regard to case; the first match
// sets the codes and may then turn the seller's code into "99".
#include "purchases/clasificacion.h"
#include <QRegularExpression>
#include "base/format.h"
#include "base/texto.h"
#include "companion/zorvkit.h"
#include "data/global.h"
#include "base/literal_sql.h"
#include "purchases/cuit.h"

namespace compras {

namespace {

enum class Regla {
    Nunca,            // the seller's code stays
    CuitInvalido,     // "99" when the number reads as 0 or fails the CUIT check
    DocumentoNoCuit,  // "99" when CABCONDIVA is not a CUIT or CUIL document type
    Siempre,          // always "99"
};

struct FilaTipo {
    QStringList claves;
    const char* tipoDocumento;
    const char* codigoVendedor;
    Regla regla;
};

const std::vector<FilaTipo>& tablaTipos() {
    static const std::vector<FilaTipo> tabla = {
        {{QStringLiteral("FCCA")}, "01", "80", Regla::Nunca},
        {{QStringLiteral("NDCA")}, "02", "80", Regla::Nunca},
        {{QStringLiteral("NCCA")}, "03", "80", Regla::Nunca},
        {{QStringLiteral("FCCB"), QStringLiteral("FCCC")}, "06", "80", Regla::CuitInvalido},
        {{QStringLiteral("NDCB")}, "07", "80", Regla::DocumentoNoCuit},
        {{QStringLiteral("NCCB")}, "08", "80", Regla::DocumentoNoCuit},
        {{QStringLiteral("FCCE")}, "19", "80", Regla::Nunca},
        {{QStringLiteral("TKFCA")}, "81", "80", Regla::Nunca},
        {{QStringLiteral("TKFCB")}, "82", "80", Regla::DocumentoNoCuit},
        {{QStringLiteral("TKC"), QStringLiteral("TKX"), QStringLiteral("TKB")}, "83", "99", Regla::Siempre},
        {{QStringLiteral("CBCTA")}, "0R", "80", Regla::DocumentoNoCuit},
        {{QStringLiteral("CBCTB"), QStringLiteral("CBCTX")}, "09", "80", Regla::DocumentoNoCuit},
    };
    return tabla;
}

const FilaTipo* buscarTipo(const QString& clave) {
    // Any case, one character for one: only keys of the same length can match.
    for (const FilaTipo& f : tablaTipos())
        for (const QString& k : f.claves)
            if (k.size() == clave.size() && base::Iguales(k, clave)) return &f;
    return nullptr;
}

void tipoDeDocumento(const FilaCompra& fila, Clasificacion& c) {
    const FilaTipo* f = buscarTipo(ClaveTipo(fila));
    if (!f) {
        // The point of sale as a number written back as text: 0001 is looked up as 1.
        const QString sucursal =
            base::Variant::Currency(ZkGeneral().TextoAImporte(fila.Texto(Col::Sucursal))).toString();
        c.tipoDocumento = CodigoDeTalonario(fila.Texto(Col::TC), fila.Texto(Col::Letra), sucursal);
        c.codigoVendedor = QStringLiteral("80");
        return;
    }
    c.tipoDocumento = QLatin1String(f->tipoDocumento);
    c.codigoVendedor = QLatin1String(f->codigoVendedor);
    bool otro = false;
    switch (f->regla) {
    case Regla::Nunca:
    case Regla::Siempre:
        break;
    case Regla::CuitInvalido:
        otro = base::Val(c.numeroVendedor) == 0 || !ValidaCuit(c.numeroVendedor, QStringLiteral("1"));
        break;
    case Regla::DocumentoNoCuit:
        otro = !EsTipoCuit(fila[Col::CABCONDIVA].toString());
        break;
    }
    if (otro) c.codigoVendedor = QStringLiteral("99");
}

}  // namespace

QString ClaveTipo(const FilaCompra& fila) { return fila.Texto(Col::TC) + fila.Texto(Col::Letra); }

std::vector<base::Paso> PasosClasificacion(const FilaCompra& fila, Clasificacion& c) {
    return {
        [&fila, &c] {
            c.numeroVendedor = ZkGeneral().QuitarCaracteres(fila[Col::cabcuit].toString(), QStringLiteral("-"),
                                                            QStringLiteral("/"), QStringLiteral(" "));
        },
        [&fila, &c] { tipoDeDocumento(fila, c); },
        [&fila, &c] {
            if (c.codigoVendedor == QLatin1String("99") && base::Iguales(fila.Texto(Col::Letra), QStringLiteral("B")))
                c.vendedorEscrito = base::StringOf(20, QLatin1Char('0'));
            else
                c.vendedorEscrito = base::Format(base::Variant(c.numeroVendedor), base::StringOf(20, QLatin1Char('0')));
        },
    };
}

Clasificacion Clasificar(const FilaCompra& fila) {
    Clasificacion c;
    for (const base::Paso& p : PasosClasificacion(fila, c)) p();
    return c;
}

QString CodigoDeTalonario(const QString& tipo, const QString& letra, const QString& sucursal) {
    // The letter names columns (CpteDGI<L>, <L>_SUC_DEFAULT): only letters and digits
    // can name one, so any other letter has no receipt book.
    // Anchored at the very end: "A" followed by a line break is not a letter.
    static const QRegularExpression letraValida(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9]+")));
    if (!letraValida.match(letra).hasMatch()) return QString();
    const QString condicion = QStringLiteral(" CODIGO=") + LiteralSQL(tipo) + QStringLiteral(" AND LETRAS LIKE '%") +
                              ContenidoLiteralSQL(letra) + QStringLiteral("%' AND (CpteDGI") + letra +
                              QStringLiteral(" <>'' OR NOT CPTEDGI") + letra + QStringLiteral(" IS NULL) AND (") +
                              letra + QStringLiteral("_SUC_DEFAULT=") + LiteralSQL(sucursal) + QStringLiteral(") ");
    const base::Variant codigo =
        DBMain().DatosTabla(QStringLiteral("V_TA_CPTE"), tipo, QStringLiteral("CpteDGI") + letra,
                            QStringLiteral("CODIGO"), base::Variant(8), condicion, true, false);
    // A lookup that found no row gives an empty text; one that failed (its error already
    // shown by the data-access dialog) gives nothing at all, and the voucher cannot be
    // classified: the failure goes on to the export's own error dialog.
    if (codigo.isEmpty()) {
        const ado::Errors& errores = DBMain().gCnn.errors();
        if (errores.Count() > 0) {
            const ado::Error& e = errores.Item(errores.Count() - 1);
            throw base::Error(e.Number, e.Description, QStringLiteral("V_TA_CPTE"));
        }
        base::Lanzar(base::err::ErrorInterno, QStringLiteral("V_TA_CPTE"));
    }
    return ZkGeneral().ValorSeguro(codigo).toString();
}

int CantidadAlicuotas(const FilaCompra& fila) {
    int cantidad = 1;
    for (int slot = 2; slot <= 4; ++slot)
        if (ImporteDe(fila.Iva(slot)) > 0) ++cantidad;
    return cantidad;
}

}  // namespace compras
