// The records are read with the same layouts that wrote them; every rule names the
// layout's field.
#include "app/verificacion/verificacion_compras.h"
#include <QDate>
#include <algorithm>
#include <cstdio>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include "app/periodo.h"
#include "app/verificacion/lineas_leidas.h"
#include "base/error.h"
#include "purchases/cuit.h"
#include "purchases/registro_alicuota.h"
#include "purchases/registro_comprobante.h"
#include "purchases/tablas_de_codigos.h"

namespace verificacion {

namespace {

using base::RegistroLeido;

const QString kCorregirLargo = QStringLiteral(
    "quite del nombre del proveedor (cabnombre) los saltos de línea y otros caracteres de control, y "
    "revise que ningún importe tenga más de 13 cifras enteras");
const QString kCorregirTipo = QStringLiteral(
    "el tipo y la letra del comprobante (TC, Letra) en el libro IVA compras, o el código del talonario "
    "(CpteDGI) en V_TA_CPTE");

// A voucher line read, with what its rate lines add up to. Only its bytes are kept (a
// month may hold a million vouchers): its fields and its description are read from them
// again when the two files are checked together.
struct Comprobante {
    int linea = 0;
    QByteArray bytes;  // without CR LF
    int lineasDeAlicuota = 0;
    qint64 netoMasIva = 0;  // hundredths
    bool conIva = false;    // some rate line with VAT
    bool alicuotasLegibles = true;
};

// The key that ties a rate line to its voucher.
QByteArray clave(const RegistroLeido& r) {
    return r.Bytes("TipoComprobante") + '|' + r.Bytes("PuntoDeVenta") + '|' + r.Bytes("Numero") + '|' +
           r.Bytes("CodigoDocumentoVendedor") + '|' + r.Bytes("NumeroVendedor");
}

QString fechaLegible(const QByteArray& bytes) {
    if (bytes.size() == 8 && SoloDigitos(bytes)) {
        // Every line has its date: eight digits are read without the date parser.
        const int anio = bytes.left(4).toInt(), mes = bytes.mid(4, 2).toInt(), dia = bytes.mid(6, 2).toInt();
        if (!QDate::isValid(anio, mes, dia)) return Visible(bytes);
        char b[16];
        std::snprintf(b, sizeof b, "%02d/%02d/%04d", dia, mes, anio);
        return QString::fromLatin1(b);
    }
    const QDate d = QDate::fromString(QString::fromLatin1(bytes), QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : Visible(bytes);
}

// "comprobante del 18/03/2015, tipo 0R, punto de venta 4, número 15" from the fields
// a line holds (the date only on the voucher line).
QString describir(const QByteArray& fecha, const QByteArray& tipo, const QByteArray& puntoDeVenta,
                  const QByteArray& numero) {
    QString d = QStringLiteral("comprobante");
    if (!fecha.isEmpty()) d += QStringLiteral(" del ") + fechaLegible(fecha);
    return d + QStringLiteral(", tipo ") + Visible(tipo.trimmed()) + QStringLiteral(", punto de venta ") +
           SinCerosALaIzquierda(puntoDeVenta) + QStringLiteral(", número ") + SinCerosALaIzquierda(numero);
}

// The description of a voucher line of the right width.
QString descripcionDe(const QByteArray& b) { return describir(b.mid(0, 8), b.mid(8, 3), b.mid(11, 5), b.mid(16, 20)); }

class Verificador {
  public:
    std::vector<Hallazgo> hallazgos;

    void comprobantes(const QString& ruta) {
        archivo_ = QFileInfo(ruta).fileName();
        periodo_ = PeriodoDeCompras(archivo_);
        const base::DisenoDeRegistro& diseno = compras::DisenoComprobante();
        RecorrerLineas(ruta, [&](const LineaLeida& l) {
            // What a short line still tells: date, type, point of sale and number.
            const QByteArray& b = l.bytes;
            const QString descripcion = b.size() >= 36 ? descripcionDe(b) : QString();
            if (!anchoCorrecto(l, diseno, descripcion)) return;
            const RegistroLeido r = diseno.Leer(b + "\r\n");
            revisarCampos(l.numero, r, descripcion);
            revisarVendedor(l.numero, r, descripcion);
            revisarMoneda(l.numero, r, descripcion);
            const QByteArray k = clave(r);
            if (indice_.contains(k)) {
                agregar(
                    l.numero, "Numero", Visible(r.Bytes("Numero")),
                    QStringLiteral("el comprobante está dos veces en el archivo (mismo tipo, punto de venta, número y "
                                   "vendedor)"),
                    Gravedad::Dudosa, descripcion, QStringLiteral("el comprobante repetido en el libro IVA compras"));
                return;
            }
            indice_.insert(k, comprobantes_.size());
            comprobantes_.push_back({l.numero, b});
        });
    }

    void alicuotas(const QString& ruta, bool conComprobantes) {
        archivo_ = QFileInfo(ruta).fileName();
        periodo_ = PeriodoDeCompras(archivo_);
        const base::DisenoDeRegistro& diseno = compras::DisenoAlicuota();
        RecorrerLineas(ruta, [&](const LineaLeida& l) {
            const QByteArray& b = l.bytes;
            Comprobante* dueno = nullptr;
            QString descripcion = b.size() >= 28 ? describir({}, b.mid(0, 3), b.mid(3, 5), b.mid(8, 20)) : QString();
            if (b.size() >= 50) {
                const auto it = indice_.constFind(b.mid(0, 3) + '|' + b.mid(3, 5) + '|' + b.mid(8, 20) + '|' +
                                                  b.mid(28, 2) + '|' + b.mid(30, 20));
                if (it != indice_.cend()) {
                    dueno = &comprobantes_[static_cast<size_t>(*it)];
                    // A voucher's rate lines follow one another: its description is read once.
                    if (dueno != descrito_) {
                        descrito_ = dueno;
                        descripcionDelDescrito_ = descripcionDe(dueno->bytes);
                    }
                    descripcion = descripcionDelDescrito_;
                    ++dueno->lineasDeAlicuota;
                }
            }
            if (!anchoCorrecto(l, diseno, descripcion)) {
                if (dueno) dueno->alicuotasLegibles = false;
                return;
            }
            const RegistroLeido r = diseno.Leer(b + "\r\n");
            const int antes = static_cast<int>(hallazgos.size());
            revisarCampos(l.numero, r, descripcion);
            if (conComprobantes && !dueno)
                agregar(l.numero, "Numero", Visible(r.Bytes("Numero")),
                        QStringLiteral("la alícuota no corresponde a ningún comprobante del archivo de comprobantes "
                                       "(tipo, punto de venta, número y vendedor)"),
                        Gravedad::Rechaza, descripcion, QStringLiteral("genere los dos archivos juntos"));
            const auto neto = Centavos(r.Bytes("NetoGravado"));
            const auto iva = Centavos(r.Bytes("Iva"));
            const int porcentaje = compras::PorcentajeDeAlicuota(r.Texto("Alicuota"));
            if (neto && iva && porcentaje >= 0) {
                // VAT = net x rate within a cent; the rate in hundredths of a percent.
                const qint64 diferencia = *neto * porcentaje - *iva * 10000;
                if (diferencia > 10000 || diferencia < -10000)
                    agregar(l.numero, "Iva", Visible(r.Bytes("Iva")),
                            QStringLiteral("el IVA no es el neto gravado (") + TextoDeCentavos(*neto) +
                                QStringLiteral(") por la alícuota ") + r.Texto("Alicuota") + QStringLiteral(" (") +
                                TextoDeCentavos(porcentaje) + QStringLiteral(" %) con un centavo de tolerancia"),
                            Gravedad::Rechaza, descripcion,
                            QStringLiteral("la alícuota y el IVA del comprobante: una alícuota que no está en la "
                                           "tabla (3 %, 20 % ...) se informa como 27 %"));
            }
            if (!dueno) return;
            if (static_cast<int>(hallazgos.size()) != antes || !neto || !iva) dueno->alicuotasLegibles = false;
            if (neto && iva) dueno->netoMasIva += *neto + *iva;
            if (iva && *iva != 0) dueno->conIva = true;
        });
    }

    // What only the two files together tell, reported on the voucher's line.
    void juntos(const QString& rutaComprobantes) {
        archivo_ = QFileInfo(rutaComprobantes).fileName();
        const base::DisenoDeRegistro& diseno = compras::DisenoComprobante();
        for (const Comprobante& c : comprobantes_) {
            const RegistroLeido r = diseno.Leer(c.bytes + "\r\n");
            const QString descripcion = descripcionDe(c.bytes);
            const QByteArray cantidad = r.Bytes("CantidadAlicuotas");
            if (SoloDigitos(cantidad) && cantidad.toInt() != c.lineasDeAlicuota)
                agregar(c.linea, "CantidadAlicuotas", Visible(cantidad),
                        QStringLiteral("el comprobante declara %1 alícuotas y el archivo de alícuotas tiene %2")
                            .arg(cantidad.toInt())
                            .arg(c.lineasDeAlicuota),
                        Gravedad::Rechaza, descripcion,
                        QStringLiteral("las alícuotas del comprobante en el libro IVA compras"));
            if (c.lineasDeAlicuota > 0 && c.alicuotasLegibles) totales(c, r, descripcion);
            const QString operacion = r.Texto("CodigoOperacion");
            const bool sinIvaPorCodigo =
                operacion == QLatin1String("E") || operacion == QLatin1String("N") || operacion == QLatin1String("A");
            if (sinIvaPorCodigo && c.conIva)
                agregar(
                    c.linea, "CodigoOperacion", operacion,
                    QStringLiteral("el código de operación ") + operacion +
                        QStringLiteral(" (exento, no gravado o no alcanzado) va sin IVA y el comprobante tiene IVA"),
                    Gravedad::Rechaza, descripcion, QStringLiteral("el IVA de cada alícuota del comprobante"));
            if (operacion == QLatin1String("0") && c.lineasDeAlicuota > 0 && c.alicuotasLegibles && !c.conIva)
                agregar(c.linea, "CodigoOperacion", operacion,
                        QStringLiteral("un comprobante sin IVA lleva el código de operación de la exención (E, N o A), "
                                       "no 0"),
                        Gravedad::Dudosa, descripcion,
                        QStringLiteral("las alícuotas del comprobante: un IVA negativo suma cero con otro"));
        }
    }

  private:
    QString archivo_;
    PeriodoDelArchivo periodo_;
    std::vector<Comprobante> comprobantes_;
    QHash<QByteArray, qsizetype> indice_;
    const Comprobante* descrito_ = nullptr;  // the last voucher whose rate line was read
    QString descripcionDelDescrito_;

    void agregar(int linea, const char* campo, const QString& valor, const QString& regla, Gravedad g,
                 const QString& comprobante, const QString& corregir) {
        hallazgos.push_back({archivo_, linea, QString::fromLatin1(campo), valor, regla, g, comprobante, corregir});
    }

    // Width and line end; false when the line cannot be split into its fields.
    bool anchoCorrecto(const LineaLeida& l, const base::DisenoDeRegistro& diseno, const QString& descripcion) {
        const int ancho = diseno.Largo() - 2;
        if (l.bytes.size() != ancho) {
            agregar(l.numero, "registro", QStringLiteral("%1 bytes").arg(l.bytes.size()),
                    QStringLiteral("el registro ") + diseno.Nombre() +
                        QStringLiteral(" debe tener %1 bytes más CR LF").arg(ancho),
                    Gravedad::Rechaza, descripcion, kCorregirLargo);
            return false;
        }
        if (!l.conFinDeLinea)
            agregar(l.numero, "FinDeLinea", QString(), QStringLiteral("la línea debe terminar en CR LF"),
                    Gravedad::Rechaza, descripcion,
                    QStringLiteral("genere el archivo otra vez con el programa, sin editarlo"));
        return true;
    }

    void revisarCampos(int linea, const RegistroLeido& r, const QString& descripcion) {
        for (const auto& [campo, bytes] : r.Campos()) {
            if (campo->clase == base::ClaseDeCampo::FinDeLinea) continue;
            if (PrimerControl(bytes) >= 0) {
                agregar(linea, campo->nombre, Visible(bytes),
                        QStringLiteral("el campo tiene caracteres de control (tabulación, salto de línea)"),
                        Gravedad::Rechaza, descripcion,
                        QStringLiteral("quite los caracteres de control del dato en la suite (nombre del proveedor: "
                                       "cabnombre)"));
                continue;
            }
            const std::optional<Falta> falta = RevisarClase(*campo, bytes, periodo_);
            if (!falta) continue;
            QString corregir = falta->corregir;
            if (qstrcmp(campo->nombre, "TipoComprobante") == 0)
                corregir = kCorregirTipo;
            else if (corregir.isEmpty())
                corregir = QStringLiteral("el dato del comprobante que da este campo");
            agregar(linea, campo->nombre, Visible(bytes), falta->regla, Gravedad::Rechaza, descripcion, corregir);
        }
    }

    // Seller code 80 is a CUIT: eleven digits with the right check digit.
    void revisarVendedor(int linea, const RegistroLeido& r, const QString& descripcion) {
        if (r.Bytes("CodigoDocumentoVendedor") != "80") return;
        const QByteArray numero = r.Bytes("NumeroVendedor");
        if (!SoloDigitos(numero)) return;  // reported as not digits
        const QString significativo = SinCerosALaIzquierda(numero);
        const bool cuit =
            numero.left(9) == QByteArray(9, '0') && DigitoVerificadorCuit(QString::fromLatin1(numero.right(11)));
        if (cuit) return;
        agregar(
            linea, "NumeroVendedor", Visible(numero),
            QStringLiteral("el código de documento 80 (CUIT) debe ir con un CUIT de 11 dígitos y dígito verificador "
                           "correcto, y ") +
                significativo + QStringLiteral(" no lo es"),
            Gravedad::Rechaza, descripcion,
            QStringLiteral("el CUIT del proveedor (cabcuit) o su tipo de documento (CABCONDIVA)"));
    }

    void revisarMoneda(int linea, const RegistroLeido& r, const QString& descripcion) {
        const QByteArray moneda = r.Bytes("Moneda");
        const QByteArray cambio = r.Bytes("TipoDeCambio");
        static const QRegularExpression codigo(QStringLiteral("^[A-Z0-9]{3}$"));
        if (!codigo.match(QString::fromLatin1(moneda)).hasMatch()) {
            agregar(linea, "Moneda", Visible(moneda),
                    QStringLiteral("el código de moneda no es de la tabla de monedas"), Gravedad::Rechaza, descripcion,
                    QStringLiteral("la moneda del comprobante"));
            return;
        }
        if (!SoloDigitos(cambio)) return;  // reported as not digits
        if (moneda == "PES" && cambio != "0001000000")
            agregar(linea, "TipoDeCambio", Visible(cambio),
                    QStringLiteral("en pesos (PES) el tipo de cambio es 1,000000"), Gravedad::Rechaza, descripcion,
                    QStringLiteral("el tipo de cambio del comprobante"));
        else if (moneda != "PES" && cambio.toLongLong() == 0)
            agregar(linea, "TipoDeCambio", Visible(cambio),
                    QStringLiteral("un comprobante en moneda extranjera lleva su tipo de cambio"), Gravedad::Rechaza,
                    descripcion, QStringLiteral("el tipo de cambio del comprobante"));
    }

    // The total against its parts: the amounts of the voucher line and, from the rate
    // lines, each rate's net amount and VAT.
    void totales(const Comprobante& c, const RegistroLeido& r, const QString& descripcion) {
        qint64 partes = c.netoMasIva;
        for (const char* campo :
             {"NoGravado", "Exento", "PercepcionesIva", "PercepcionesNacionales", "PercepcionesIngresosBrutos",
              "PercepcionesMunicipales", "ImpuestosInternos", "OtrosTributos"}) {
            const auto importe = Centavos(r.Bytes(campo));
            if (!importe) return;  // reported as not digits
            partes += *importe;
        }
        const auto total = Centavos(r.Bytes("Total"));
        if (!total) return;
        const qint64 diferencia = *total - partes;
        if (diferencia <= 1 && diferencia >= -1) return;
        agregar(
            c.linea, "Total", Visible(r.Bytes("Total")),
            QStringLiteral("el total no es la suma de sus partes (") + TextoDeCentavos(partes) +
                QStringLiteral(": netos gravados e IVA de las alícuotas, no gravado, exento, percepciones, impuestos "
                               "internos y otros tributos; diferencia ") +
                TextoDeCentavos(diferencia) + QStringLiteral(")"),
            Gravedad::Rechaza, descripcion,
            QStringLiteral("los importes del comprobante en el libro IVA compras: un IVA negativo o un IVA después "
                           "de una alícuota en cero no se informa, y un total de 14 cifras enteras se corta"));
    }
};

}  // namespace

PeriodoDelArchivo PeriodoDeCompras(const QString& nombre) {
    static const QRegularExpression patron(QStringLiteral("^COMPRAS_([A-Z]{3})(\\d+)(ALICUOTA)?\\.TXT$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return PeriodoDelNombre(patron, nombre);
}

std::vector<Hallazgo> VerificarCompras(const QString& rutaComprobantes, const QString& rutaAlicuotas) {
    Verificador v;
    if (!rutaComprobantes.isEmpty()) v.comprobantes(rutaComprobantes);
    if (!rutaAlicuotas.isEmpty()) v.alicuotas(rutaAlicuotas, !rutaComprobantes.isEmpty());
    if (!rutaComprobantes.isEmpty() && !rutaAlicuotas.isEmpty()) v.juntos(rutaComprobantes);
    // In file order: the voucher file's lines, then the rate file's.
    const QString primero = QFileInfo(rutaComprobantes).fileName();
    std::stable_sort(v.hallazgos.begin(), v.hallazgos.end(), [&](const Hallazgo& a, const Hallazgo& b) {
        const bool pa = a.archivo == primero, pb = b.archivo == primero;
        if (pa != pb) return pa;
        return a.linea < b.linea;
    });
    return v.hallazgos;
}

}  // namespace verificacion
