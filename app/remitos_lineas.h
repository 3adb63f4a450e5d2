// The lines of the remitos information file, each declared once as a layout of named
// fields (written by the writer, read back by the checker). No field has a fixed
// width: each takes its own, and the fields of a line are joined by their separator.
//
//   30123456789                 CUIT, without "/", "\" and "-"
//   03/2015                     month number, "/", year
//   20123456789012 1 91 25      CAI, point of sale, document type 91, last number
#pragma once
#include <QString>
#include "base/diseno_registro.h"

namespace remitos {

const base::DisenoDeRegistro& DisenoCuit();       // line 1
const base::DisenoDeRegistro& DisenoPeriodo();    // line 2
const base::DisenoDeRegistro& DisenoTalonario();  // lines 3 and following

QString LineaCuit(const QString& cuit);  // cuit already trimmed
QString LineaPeriodo(const QString& abreviaturaDeMes, const QString& anio);
// cai trimmed; puntoDeVenta as formatted "0000"; idComprobante as read (characters 5-12
// are the number).
QString LineaTalonario(const QString& cai, const QString& puntoDeVenta, const QString& idComprobante);

// A value that would add or break lines: any control character (line feed, carriage
// return, tab, the C1 controls) or a Unicode line or paragraph separator.
bool TieneCaracterDeControl(const QString& texto);
// The text with each such character shown as "?", for a message.
QString ControlesVisibles(const QString& texto);

}  // namespace remitos
