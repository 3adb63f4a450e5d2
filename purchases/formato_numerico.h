// Number formats of the tax authority's fixed-width files: the digits-only field with
// implied decimals (FmtNroAS400), the amount rounded with the regional marks
// (FmtMoneda) and the probe of the regional decimal mark (SeparadorDecimal). A field
// comes out the same whether the regional decimal mark is "," or ".", because values
// are written and split with the same regional settings.
#pragma once
#include <QString>
#include <cstdint>
#include "base/variant.h"

// "," or "." as the regional settings write 10/3.
QString SeparadorDecimal();

// Digits only: the integer part of `valor` (split at the regional decimal mark) with at
// least `enteros` digits, zero-filled and never cut, followed by exactly `decimales`
// decimal digits (cut, not rounded; zero-filled). A negative value keeps its "-" in
// front. Text that is not a number reads as its leading number, or 0.
QString FmtNroAS400(const QString& valor, int16_t enteros, int16_t decimales);

// The amount in `valor` rounded half to even and written with the regional marks:
// `decimales` digits, or the configured decimals ("CantidadDecimales") for -1, none
// for -2, the regional currency digits for 0; -3 returns `valor` unchanged. `miles`
// adds thousands marks. A failure goes to the program-wide error dialog as "FmtMoneda";
// an abandoned call returns an empty text.
QString FmtMoneda(const QString& valor, const base::Variant& decimales, bool miles);

// How many decimals FmtMoneda writes when asked for `pedido` (-1, 0, -2 or a count).
int DecimalesDeFmtMoneda(int pedido);
