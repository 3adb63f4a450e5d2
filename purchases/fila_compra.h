// One row of the purchases book view LIBROIVACOMPRAS as the export reads it: the
// columns by name, as stored (nulls kept), and the values every record derives from
// them with nulls replaced (the companion library's ValorSeguro: empty text, or 0 in
// arithmetic). A column the view lacks raises Error 3265 when it is read.
#pragma once
#include <QString>
#include <array>
#include "base/variant.h"

namespace ado {
class Recordset;
}

namespace compras {

enum class Col {
    Fecha,
    Numero,
    Sucursal,
    TC,
    Letra,
    Cuenta,
    cabcuit,
    cabnombre,
    CABCONDIVA,
    Liva_Total,
    LIVA_ImpNetoNGrav,
    LIVA_ImpNetoGrav,
    Liva_Exento,
    Liva_Ret_Perc,
    Liva_Ret_Ganancias,
    Liva_Ret_IBtos,
    Liva_ImpIva,
    liva_aliciva,
    Liva_ImpIva2,
    liva_aliciva2,
    Liva_ImpIva3,
    liva_aliciva3,
    Liva_ImpIva4,
    liva_aliciva4,
    Cantidad
};

class FilaCompra {
  public:
    // Every column present and Null.
    FilaCompra();

    const base::Variant& operator[](Col c) const;   // as stored; 3265 when absent
    void Fijar(Col c, const base::Variant& valor);  // tests and the reader
    void Ausente(Col c);                            // the view lacks the column

    // VAT amount and rate of slot 1 to 4, as stored.
    const base::Variant& Iva(int slot) const;
    const base::Variant& Alicuota(int slot) const;

    // With nulls replaced: the trimmed text, or the amount in ten thousandths.
    QString Texto(Col c) const;
    qint64 Importe(Col c) const;

  private:
    std::array<base::Variant, static_cast<size_t>(Col::Cantidad)> valores_;
    std::array<bool, static_cast<size_t>(Col::Cantidad)> presente_;
};

// The name of a column in the view.
QString NombreColumna(Col c);

// Reads the current row of a recordset on LIBROIVACOMPRAS. The columns are looked up
// by name (any case) once, on the first row.
class LectorCompras {
  public:
    explicit LectorCompras(const ado::Recordset& rs);
    void Leer(FilaCompra& fila);

  private:
    const ado::Recordset& rs_;
    std::array<int, static_cast<size_t>(Col::Cantidad)> indices_;
    bool resuelto_ = false;
};

// An amount as stored (Currency, number or numeric text) in ten thousandths; Null,
// Empty and empty text are 0.
qint64 ImporteDe(const base::Variant& v);

}  // namespace compras
