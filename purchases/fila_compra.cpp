/*
 * Holds one purchases row as an array of values indexed by the column enum, with a parallel flag
 * array marking which columns the recordset supplied. LectorCompras finds each column's field
 * position by name on its first Leer call, keeps those positions, and on every call copies each
 * found field into the row or marks it absent. Reading an absent column raises the not-found error
 * with the column's name. Iva and Alicuota map a slot number onto its paired columns, and Texto
 * and Importe turn nulls into empty text or 0.
 */
#include "purchases/fila_compra.h"
#include <QStringList>
#include "ado/recordset.h"
#include "base/error.h"
#include "base/texto.h"

namespace compras {

namespace {
constexpr size_t kColumnas = static_cast<size_t>(Col::Cantidad);
size_t n(Col c) { return static_cast<size_t>(c); }
}  // namespace

QString NombreColumna(Col c) {
    // The list order must match the Col enum, because the enum's value is the index; a new column
    // needs an entry in both, at the same place.
    static const QStringList nombres = {
        QStringLiteral("Fecha"),
        QStringLiteral("Numero"),
        QStringLiteral("Sucursal"),
        QStringLiteral("TC"),
        QStringLiteral("Letra"),
        QStringLiteral("Cuenta"),
        QStringLiteral("cabcuit"),
        QStringLiteral("cabnombre"),
        QStringLiteral("CABCONDIVA"),
        QStringLiteral("Liva_Total"),
        QStringLiteral("LIVA_ImpNetoNGrav"),
        QStringLiteral("LIVA_ImpNetoGrav"),
        QStringLiteral("Liva_Exento"),
        QStringLiteral("Liva_Ret_Perc"),
        QStringLiteral("Liva_Ret_Ganancias"),
        QStringLiteral("Liva_Ret_IBtos"),
        QStringLiteral("Liva_ImpIva"),
        QStringLiteral("liva_aliciva"),
        QStringLiteral("Liva_ImpIva2"),
        QStringLiteral("liva_aliciva2"),
        QStringLiteral("Liva_ImpIva3"),
        QStringLiteral("liva_aliciva3"),
        QStringLiteral("Liva_ImpIva4"),
        QStringLiteral("liva_aliciva4"),
    };
    return nombres[static_cast<int>(c)];
}

FilaCompra::FilaCompra() {
    valores_.fill(base::Variant::Null());
    presente_.fill(true);
}

const base::Variant& FilaCompra::operator[](Col c) const {
    if (!presente_[n(c)]) base::Lanzar(base::err::ElementoNoEncontrado, NombreColumna(c));
    return valores_[n(c)];
}

void FilaCompra::Fijar(Col c, const base::Variant& valor) {
    valores_[n(c)] = valor;
    presente_[n(c)] = true;
}

void FilaCompra::Ausente(Col c) {
    valores_[n(c)] = base::Variant::Null();
    presente_[n(c)] = false;
}

const base::Variant& FilaCompra::Iva(int slot) const {
    // Amount and rate columns alternate, so slot 3 gives Liva_ImpIva + 4, which is Liva_ImpIva3;
    // Alicuota follows the same stride from liva_aliciva.
    return (*this)[static_cast<Col>(static_cast<int>(Col::Liva_ImpIva) + 2 * (slot - 1))];
}

const base::Variant& FilaCompra::Alicuota(int slot) const {
    return (*this)[static_cast<Col>(static_cast<int>(Col::liva_aliciva) + 2 * (slot - 1))];
}

QString FilaCompra::Texto(Col c) const {
    const base::Variant& v = (*this)[c];
    return (v.isNull() || v.isEmpty()) ? QString() : base::Trim(v.toString());
}

qint64 FilaCompra::Importe(Col c) const { return ImporteDe((*this)[c]); }

qint64 ImporteDe(const base::Variant& v) {
    if (v.isNull() || v.isEmpty()) return 0;
    // Text of only blanks counts as 0 and never reaches toCurrency.
    if (v.type() == base::Variant::Type::String && base::Trim(v.rawString()).isEmpty()) return 0;
    return v.toCurrency();
}

LectorCompras::LectorCompras(const ado::Recordset& rs) : rs_(rs) { indices_.fill(-1); }

void LectorCompras::Leer(FilaCompra& fila) {
    // Positions are looked up once, so every later row is assumed to have the same columns as the
    // first.
    if (!resuelto_) {
        const int total = rs_.FieldCount();
        for (size_t c = 0; c < kColumnas; ++c) {
            const QString nombre = NombreColumna(static_cast<Col>(c));
            // The first field whose name matches wins, because the loop stops once a position is
            // set; a column with no match keeps -1.
            for (int i = 0; i < total && indices_[c] < 0; ++i)
                if (base::Iguales(rs_.Fields(i).Name(), nombre)) indices_[c] = i;
        }
        resuelto_ = true;
    }
    for (size_t c = 0; c < kColumnas; ++c) {
        // An absent column is reset to Null and flagged, so reading it raises the error instead of
        // returning a value left from an earlier row.
        if (indices_[c] < 0)
            fila.Ausente(static_cast<Col>(c));
        else
            fila.Fijar(static_cast<Col>(c), rs_.Fields(indices_[c]).Value());
    }
}

}  // namespace compras
