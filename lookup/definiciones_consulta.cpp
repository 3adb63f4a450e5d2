// Reads consultas.qvx record by record until the table's record; nothing is written.
#include "lookup/definiciones_consulta.h"

#include <QFile>
#include "base/archivos.h"
#include "base/texto.h"

namespace lookup {

namespace {

// Offsets and widths of the record's fields.
constexpr int kTablaDesde = 100, kTablaAncho = 100;
constexpr int kCamposDesde = 200, kCamposAncho = 500;
constexpr int kCondicionDesde = 700, kCondicionAncho = 500;

// The field's text without the characters 0 and 255, trimmed.
QString limpio(const QByteArray& registro, int desde, int ancho) {
    QByteArray campo = registro.mid(desde, ancho);
    campo.replace('\0', QByteArray());
    campo.replace('\xff', QByteArray());
    return base::Trim(base::DesdeCp1252(campo));
}

// "|A|B|" -> "A,B": bars to commas, trimmed, one leading and one trailing comma off.
QString listaDeColumnas(const QString& campos) {
    QString c = base::Trim(QString(campos).replace(QLatin1Char('|'), QLatin1Char(',')));
    if (c.startsWith(QLatin1Char(','))) c.remove(0, 1);
    if (c.endsWith(QLatin1Char(','))) c.chop(1);
    return c.isEmpty() ? QStringLiteral("*") : c;
}

}  // namespace

std::optional<DefinicionConsulta> BuscarDefinicion(const QString& ruta, const QString& tabla) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) return std::nullopt;
    const QString buscada = base::Trim(tabla);
    for (;;) {
        const QByteArray registro = archivo.read(kLargoDefinicion);
        if (registro.size() < kLargoDefinicion) return std::nullopt;
        if (!base::Iguales(limpio(registro, kTablaDesde, kTablaAncho), buscada)) continue;
        DefinicionConsulta d;
        d.Tabla = limpio(registro, kTablaDesde, kTablaAncho);
        d.Columnas = listaDeColumnas(base::DesdeCp1252(registro.mid(kCamposDesde, kCamposAncho)));
        d.Condicion = limpio(registro, kCondicionDesde, kCondicionAncho);
        return d;
    }
}

}  // namespace lookup
