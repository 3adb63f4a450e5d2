// The check of the purchases VAT book files read back: the voucher file and its rate
// file, line by line and together, against what the authority's import checks and can
// be known without the database.
//
// Each line: its width (325 or 84 bytes) and CR LF, no control characters, numeric
// fields all digits, dates valid and inside the period the file's name states, codes
// in the authority's tables (voucher types, documents, VAT rates, operations), a
// seller code 80 only with a CUIT whose check digit is right, the currency and its
// exchange rate. Together: each rate line belongs to a voucher (type, point of sale,
// number, seller), each voucher has as many rate lines as it declares, each rate line's
// VAT is its net amount at its rate within a cent, each voucher's total is the sum of
// its parts within a cent, and the operation code agrees with the VAT.
#pragma once
#include <QString>
#include <vector>
#include "app/verificacion/campos.h"
#include "app/verificacion/hallazgos.h"

namespace verificacion {

// The period a purchases file's name states ("COMPRAS_MAR015.TXT", "...Alicuota.TXT").
PeriodoDelArchivo PeriodoDeCompras(const QString& nombre);

// Either path may be empty (that file was not given and is not beside the other); a
// file alone gets its line checks only. Error 53/75/76 when a given file cannot be read.
std::vector<Hallazgo> VerificarCompras(const QString& rutaComprobantes, const QString& rutaAlicuotas);
// The same findings in the same order, handed on as they are found. Files in the order
// the export writes them are read side by side in constant memory (a few bits per
// voucher aside), and so is a file alone, in its own order; two files in any other
// order are checked in memory. Nothing is handed on
// when a file cannot be opened.
// Returns how they were read; EnMemoria asks for the reading that serves any order.
enum class Lectura { EnOrden, EnMemoria };
Lectura VerificarCompras(const QString& rutaComprobantes, const QString& rutaAlicuotas, DestinoDeHallazgos& destino,
                         Lectura preferida = Lectura::EnOrden);

}  // namespace verificacion
