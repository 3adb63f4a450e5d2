#include "app/remitos_lineas.h"

#include "app/periodo.h"
#include "base/archivos.h"
#include "base/diseno_registro.h"
#include "base/texto.h"
#include "companion/zorvkit.h"

namespace remitos {

namespace {

bool esControl(QChar c) {
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// A number written plainly: "0001" -> "1", "00001234" -> "1234".
QString entero(const QString& texto) { return QString::number(static_cast<qint64>(base::Val(texto))); }

const base::TablaDeCodigos kTipoRemito{"tabla de comprobantes", {"91"}};

}  // namespace

const base::DisenoDeRegistro& DisenoCuit() {
    static const base::DisenoDeRegistro diseno("de remitos, línea del CUIT",
                                               {{"Cuit", 0, base::ClaseDeCampo::Digitos}});
    return diseno;
}

const base::DisenoDeRegistro& DisenoPeriodo() {
    static const base::DisenoDeRegistro diseno("de remitos, línea del período",
                                               {
                                                   {"Mes", 0, base::ClaseDeCampo::Digitos},   // "01" ... "12"
                                                   {"Anio", 0, base::ClaseDeCampo::Digitos},  // year
                                               },
                                               "/");
    return diseno;
}

const base::DisenoDeRegistro& DisenoTalonario() {
    static const base::DisenoDeRegistro diseno(
        "de remitos, línea de talonario",
        {
            {"Cai", 0, base::ClaseDeCampo::Digitos},                              // the book's CAI
            {"PuntoDeVenta", 0, base::ClaseDeCampo::Digitos},                     // point of sale
            {"TipoComprobante", 0, base::ClaseDeCampo::Codigo, 0, &kTipoRemito},  // remito: 91
            {"UltimoNumero", 0, base::ClaseDeCampo::Digitos},                     // last number
        },
        " ");
    return diseno;
}

QString LineaCuit(const QString& cuit) {
    return base::DesdeCp1252(DisenoCuit().Armar({
        {"Cuit", ZkGeneral().QuitarCaracteres(cuit, QStringLiteral("/"), QStringLiteral("\\"), QStringLiteral("-"))},
    }));
}

QString LineaPeriodo(const QString& abreviaturaDeMes, const QString& anio) {
    return base::DesdeCp1252(DisenoPeriodo().Armar({
        {"Mes", periodo::NumeroDeMes(abreviaturaDeMes)},
        {"Anio", base::Trim(anio)},
    }));
}

QString LineaTalonario(const QString& cai, const QString& puntoDeVenta, const QString& idComprobante) {
    return base::DesdeCp1252(DisenoTalonario().Armar({
        {"Cai", cai},
        {"PuntoDeVenta", entero(puntoDeVenta)},
        {"TipoComprobante", QStringLiteral("91")},
        {"UltimoNumero", entero(base::Trim(base::Mid(base::Trim(idComprobante), 5, 8)))},
    }));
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
