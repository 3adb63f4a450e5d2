#include "app/remitos_lineas.h"

#include <vector>
#include "app/periodo.h"
#include "base/archivos.h"
#include "base/texto.h"
#include "companion/zorvkit.h"

namespace remitos {

namespace {

bool esControl(QChar c) {
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// A number written plainly: "0001" -> "1", "00001234" -> "1234".
QString entero(const QString& texto) { return QString::number(static_cast<qint64>(base::Val(texto))); }

// Fields that take their own width, joined by `separador`, through the record writer.
QString linea(const std::vector<QString>& campos, const QString& separador) {
    std::vector<base::CampoFijo> registro;
    for (const QString& valor : campos) {
        if (!registro.empty()) registro.push_back({static_cast<int>(base::ACp1252(separador).size()), separador});
        registro.push_back({static_cast<int>(base::ACp1252(valor).size()), valor});
    }
    return base::DesdeCp1252(base::ArmarRegistro(registro));
}

}  // namespace

QString LineaCuit(const QString& cuit) {
    return linea({
                     ZkGeneral().QuitarCaracteres(cuit, QStringLiteral("/"), QStringLiteral("\\"), QStringLiteral("-")),
                 },
                 QString());
}

QString LineaPeriodo(const QString& abreviaturaDeMes, const QString& anio) {
    return linea({
                     periodo::NumeroDeMes(abreviaturaDeMes),   // month, "01" ... "12"
                     base::Trim(anio),                         // year
                 },
                 QStringLiteral("/"));
}

QString LineaTalonario(const QString& cai, const QString& puntoDeVenta, const QString& idComprobante) {
    return linea({
                     cai,                                                  // the book's CAI
                     entero(puntoDeVenta),                                 // point of sale
                     QStringLiteral("91"),                                 // document type: remito
                     entero(base::Trim(base::Mid(base::Trim(idComprobante), 5, 8))),   // last number
                 },
                 QStringLiteral(" "));
}

bool TieneCaracterDeControl(const QString& texto) {
    for (QChar c : texto)
        if (esControl(c)) return true;
    return false;
}

QString ControlesVisibles(const QString& texto) {
    QString visible = texto;
    for (QChar& c : visible)
        if (esControl(c)) c = QLatin1Char('?');
    return visible;
}

}  // namespace remitos
