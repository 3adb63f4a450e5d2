// The records are read with the same layouts that wrote them; every rule names the
// layout's field.
#include "app/verificacion/verificacion_compras.h"
#include <QDate>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <optional>
#include "app/periodo.h"
#include "app/verificacion/filtro_de_claves.h"
#include "app/verificacion/hallazgos_diferidos.h"
#include "app/verificacion/lineas_leidas.h"
#include "base/archivos.h"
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

// A voucher line read, with what its rate lines add up to.
struct Comprobante {
    int linea = 0;
    QByteArray bytes;  // without CR LF
    int lineasDeAlicuota = 0;
    qint64 netoMasIva = 0;  // hundredths
    bool conIva = false;    // some rate line with VAT
    bool alicuotasLegibles = true;
};

QString fechaLegible(const QByteArray& bytes) {
    if (bytes.size() == 8 && SoloDigitos(bytes)) {
        // Every line has its date: eight digits are read without the date parser.
        const QDate d = FechaDeOchoDigitos(bytes);
        if (!d.isValid()) return Visible(bytes);
        char b[16];
        std::snprintf(b, sizeof b, "%02d/%02d/%04d", d.day(), d.month(), d.year());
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

// The voucher a line names, written out only when a finding needs it (most lines have
// none) and then once.
class Descripcion {
  public:
    enum class De { Nada, Comprobante, Alicuota };
    Descripcion() = default;
    Descripcion(De de, const QByteArray& linea) : de_(de), linea_(linea) {}

    const QString& Texto() const {
        if (!hecha_) {
            const QByteArray& b = linea_;
            if (de_ == De::Comprobante)
                texto_ = describir(b.mid(0, 8), b.mid(8, 3), b.mid(11, 5), b.mid(16, 20));
            else if (de_ == De::Alicuota)
                texto_ = describir({}, b.mid(0, 3), b.mid(3, 5), b.mid(8, 20));
            hecha_ = true;
        }
        return texto_;
    }

  private:
    De de_ = De::Nada;
    QByteArray linea_;
    mutable QString texto_;
    mutable bool hecha_ = false;
};

Descripcion descripcionDeComprobante(const QByteArray& b) {
    return b.size() >= 36 ? Descripcion(Descripcion::De::Comprobante, b) : Descripcion();
}

// The fields that tie a rate line to its voucher, at their places in each layout.
class Clave {
  public:
    explicit Clave(const base::DisenoDeRegistro& diseno) {
        for (const char* campo :
             {"TipoComprobante", "PuntoDeVenta", "Numero", "CodigoDocumentoVendedor", "NumeroVendedor"})
            trozos_.push_back({diseno.Posicion(campo) - 1, diseno.Campo(campo).ancho});
        for (const auto& [desde, ancho] : trozos_) {
            alcance_ = std::max(alcance_, desde + ancho);
            largo_ += ancho;
        }
        largo_ += static_cast<int>(trozos_.size()) - 1;  // the separators
    }
    // The line's key; the line must reach every field (Alcanza).
    QByteArray De(const QByteArray& b) const {
        QByteArray k(largo_, Qt::Uninitialized);
        char* p = k.data();
        for (const auto& [desde, ancho] : trozos_) {
            if (p != k.data()) *p++ = '|';
            std::memcpy(p, b.constData() + desde, static_cast<size_t>(ancho));
            p += ancho;
        }
        return k;
    }
    bool Alcanza(const QByteArray& b) const { return b.size() >= alcance_; }

  private:
    std::vector<std::pair<int, int>> trozos_;
    int alcance_ = 0;
    int largo_ = 0;  // of a key
};

// One file being checked: its name in the report and the period its name states.
struct Archivo {
    QString nombre;
    PeriodoDelArchivo periodo;
    explicit Archivo(const QString& ruta)
        : nombre(QFileInfo(ruta).fileName()), periodo(PeriodoDeCompras(QFileInfo(ruta).fileName())) {}
};

// The fields the rules name, found once in each layout.
struct CamposDeComprobante {
    const base::DisenoDeRegistro& d = compras::DisenoComprobante();
    const int numero = d.Indice("Numero"), codigoDocumentoVendedor = d.Indice("CodigoDocumentoVendedor"),
              numeroVendedor = d.Indice("NumeroVendedor"), moneda = d.Indice("Moneda"),
              tipoDeCambio = d.Indice("TipoDeCambio"), cantidadAlicuotas = d.Indice("CantidadAlicuotas"),
              codigoOperacion = d.Indice("CodigoOperacion"), total = d.Indice("Total");
    // What the total adds up besides the rate lines' net amounts and VAT.
    const std::array<int, 8> partes{d.Indice("NoGravado"),
                                    d.Indice("Exento"),
                                    d.Indice("PercepcionesIva"),
                                    d.Indice("PercepcionesNacionales"),
                                    d.Indice("PercepcionesIngresosBrutos"),
                                    d.Indice("PercepcionesMunicipales"),
                                    d.Indice("ImpuestosInternos"),
                                    d.Indice("OtrosTributos")};
};
struct CamposDeAlicuota {
    const base::DisenoDeRegistro& d = compras::DisenoAlicuota();
    const int numero = d.Indice("Numero"), netoGravado = d.Indice("NetoGravado"), iva = d.Indice("Iva"),
              alicuota = d.Indice("Alicuota");
};

// The rules of each line and of each voucher with its rate lines. Findings go to
// `destino`, which the two ways of reading the files below point where the report's
// order needs them.
class Reglas {
  public:
    DestinoDeHallazgos* destino = nullptr;

    // A voucher line's own checks. Its fields when it has the layout's width, and
    // whether it is the first line of its voucher (`repetido` says whether its key was
    // seen before, and records it).
    std::optional<base::RegistroLeido> comprobante(const Archivo& a, const LineaLeida& l, const Descripcion& d,
                                                   const std::function<bool(const QByteArray&)>& repetido,
                                                   QByteArray& clave) {
        const base::DisenoDeRegistro& diseno = compras::DisenoComprobante();
        if (!anchoCorrecto(a, l, diseno, d)) return std::nullopt;
        base::RegistroLeido r = diseno.LeerSinFinDeLinea(l.bytes);
        revisarCampos(a, l, r, digitosComprobante_, d);
        revisarVendedor(a, l.numero, r, d);
        revisarMoneda(a, l.numero, r, d);
        clave = claveComprobante_.De(l.bytes);
        if (repetido(clave)) {
            agregar(a, l.numero, "Numero", Visible(r.Vista(c_.numero)),
                    QStringLiteral("el comprobante está dos veces en el archivo (mismo tipo, punto de venta, número y "
                                   "vendedor)"),
                    Gravedad::Dudosa, d, QStringLiteral("el comprobante repetido en el libro IVA compras"));
            return std::nullopt;
        }
        return r;
    }

    // The key of a rate line, empty when the line is too short to hold one.
    QByteArray claveDeAlicuota(const QByteArray& b) const {
        return claveAlicuota_.Alcanza(b) ? claveAlicuota_.De(b) : QByteArray();
    }
    QByteArray claveDeComprobante(const QByteArray& b) const { return claveComprobante_.De(b); }

    // A rate line's checks; `dueno` is its voucher, when the voucher file has it.
    void alicuota(const Archivo& a, const LineaLeida& l, Comprobante* dueno, const Descripcion& d,
                  bool conComprobantes) {
        const base::DisenoDeRegistro& diseno = compras::DisenoAlicuota();
        if (dueno) ++dueno->lineasDeAlicuota;
        if (!anchoCorrecto(a, l, diseno, d)) {
            if (dueno) dueno->alicuotasLegibles = false;
            return;
        }
        const base::RegistroLeido r = diseno.LeerSinFinDeLinea(l.bytes);
        const qsizetype antes = hallados_;
        revisarCampos(a, l, r, digitosAlicuota_, d);
        if (conComprobantes && !dueno)
            agregar(a, l.numero, "Numero", Visible(r.Vista(a_.numero)),
                    QStringLiteral("la alícuota no corresponde a ningún comprobante del archivo de comprobantes "
                                   "(tipo, punto de venta, número y vendedor)"),
                    Gravedad::Rechaza, d, QStringLiteral("genere los dos archivos juntos"));
        const auto neto = Centavos(r.Vista(a_.netoGravado));
        const auto iva = Centavos(r.Vista(a_.iva));
        const int porcentaje = compras::PorcentajeDeAlicuota(QString::fromLatin1(r.Vista(a_.alicuota)));
        if (neto && iva && porcentaje >= 0) {
            // VAT = net x rate within a cent; the rate in hundredths of a percent.
            const qint64 diferencia = *neto * porcentaje - *iva * 10000;
            if (diferencia > 10000 || diferencia < -10000)
                agregar(a, l.numero, "Iva", Visible(r.Vista(a_.iva)),
                        QStringLiteral("el IVA no es el neto gravado (") + TextoDeCentavos(*neto) +
                            QStringLiteral(") por la alícuota ") + r.Texto("Alicuota") + QStringLiteral(" (") +
                            TextoDeCentavos(porcentaje) + QStringLiteral(" %) con un centavo de tolerancia"),
                        Gravedad::Rechaza, d,
                        QStringLiteral("la alícuota y el IVA del comprobante: una alícuota que no está en la "
                                       "tabla (3 %, 20 % ...) se informa como 27 %"));
        }
        if (!dueno) return;
        if (hallados_ != antes || !neto || !iva) dueno->alicuotasLegibles = false;
        if (neto && iva) dueno->netoMasIva += *neto + *iva;
        if (iva && *iva != 0) dueno->conIva = true;
    }

    // What only the two files together tell, reported on the voucher's line.
    void juntos(const Archivo& a, const Comprobante& c, const base::RegistroLeido& r, const Descripcion& d) {
        const QByteArrayView cantidad = r.Vista(c_.cantidadAlicuotas);
        if (SoloDigitos(cantidad) && cantidad.toInt() != c.lineasDeAlicuota)
            agregar(a, c.linea, "CantidadAlicuotas", Visible(cantidad),
                    QStringLiteral("el comprobante declara %1 alícuotas y el archivo de alícuotas tiene %2")
                        .arg(cantidad.toInt())
                        .arg(c.lineasDeAlicuota),
                    Gravedad::Rechaza, d, QStringLiteral("las alícuotas del comprobante en el libro IVA compras"));
        if (c.lineasDeAlicuota > 0 && c.alicuotasLegibles) totales(a, c, r, d);
        const QString operacion = base::DesdeCp1252(r.Vista(c_.codigoOperacion).toByteArray());
        const bool sinIvaPorCodigo =
            operacion == QLatin1String("E") || operacion == QLatin1String("N") || operacion == QLatin1String("A");
        if (sinIvaPorCodigo && c.conIva)
            agregar(a, c.linea, "CodigoOperacion", operacion,
                    QStringLiteral("el código de operación ") + operacion +
                        QStringLiteral(" (exento, no gravado o no alcanzado) va sin IVA y el comprobante tiene IVA"),
                    Gravedad::Rechaza, d, QStringLiteral("el IVA de cada alícuota del comprobante"));
        if (operacion == QLatin1String("0") && c.lineasDeAlicuota > 0 && c.alicuotasLegibles && !c.conIva)
            agregar(a, c.linea, "CodigoOperacion", operacion,
                    QStringLiteral("un comprobante sin IVA lleva el código de operación de la exención (E, N o A), "
                                   "no 0"),
                    Gravedad::Dudosa, d,
                    QStringLiteral("las alícuotas del comprobante: un IVA negativo suma cero con otro"));
    }

  private:
    const CamposDeComprobante c_{};
    const CamposDeAlicuota a_{};
    const Clave claveComprobante_{compras::DisenoComprobante()};
    const Clave claveAlicuota_{compras::DisenoAlicuota()};
    const DigitosDelDiseno digitosComprobante_{compras::DisenoComprobante()};
    const DigitosDelDiseno digitosAlicuota_{compras::DisenoAlicuota()};
    qsizetype hallados_ = 0;

    void agregar(const Archivo& a, int linea, const char* campo, const QString& valor, const QString& regla, Gravedad g,
                 const Descripcion& d, const QString& corregir) {
        ++hallados_;
        destino->Agregar({a.nombre, linea, QString::fromLatin1(campo), valor, regla, g, d.Texto(), corregir});
    }

    // Width and line end; false when the line cannot be split into its fields.
    bool anchoCorrecto(const Archivo& a, const LineaLeida& l, const base::DisenoDeRegistro& diseno,
                       const Descripcion& d) {
        const int ancho = diseno.Largo() - 2;
        if (l.bytes.size() != ancho) {
            agregar(a, l.numero, "registro", QStringLiteral("%1 bytes").arg(l.bytes.size()),
                    QStringLiteral("el registro ") + diseno.Nombre() +
                        QStringLiteral(" debe tener %1 bytes más CR LF").arg(ancho),
                    Gravedad::Rechaza, d, kCorregirLargo);
            return false;
        }
        if (!l.conFinDeLinea)
            agregar(a, l.numero, "FinDeLinea", QString(), QStringLiteral("la línea debe terminar en CR LF"),
                    Gravedad::Rechaza, d, QStringLiteral("genere el archivo otra vez con el programa, sin editarlo"));
        return true;
    }

    void revisarCampos(const Archivo& a, const LineaLeida& l, const base::RegistroLeido& r,
                       const DigitosDelDiseno& digitos, const Descripcion& d) {
        using base::ClaseDeCampo;
        const int linea = l.numero;
        // A line without control characters needs no look for them field by field, and
        // when its digit fields are all digits none of them needs a look either.
        const bool conControles = PrimerControl(l.bytes) >= 0;
        const bool digitosBien = !conControles && digitos.Todos(l.bytes);
        for (int i = 0; i < r.Cantidad(); ++i) {
            const base::CampoDeDiseno* campo = &r.Campo(i);
            const ClaseDeCampo clase = campo->clase;
            if (clase == ClaseDeCampo::FinDeLinea) continue;
            if (!conControles && (clase == ClaseDeCampo::Texto ||
                                  (digitosBien && (clase == ClaseDeCampo::Digitos || clase == ClaseDeCampo::Importe))))
                continue;
            const QByteArrayView bytes = r.Vista(i);
            if (conControles && PrimerControl(bytes) >= 0) {
                agregar(a, linea, campo->nombre, Visible(bytes),
                        QStringLiteral("el campo tiene caracteres de control (tabulación, salto de línea)"),
                        Gravedad::Rechaza, d,
                        QStringLiteral("quite los caracteres de control del dato en la suite (nombre del proveedor: "
                                       "cabnombre)"));
                continue;
            }
            const std::optional<Falta> falta = RevisarClase(*campo, bytes, a.periodo);
            if (!falta) continue;
            QString corregir = falta->corregir;
            if (qstrcmp(campo->nombre, "TipoComprobante") == 0)
                corregir = kCorregirTipo;
            else if (corregir.isEmpty())
                corregir = QStringLiteral("el dato del comprobante que da este campo");
            agregar(a, linea, campo->nombre, Visible(bytes), falta->regla, Gravedad::Rechaza, d, corregir);
        }
    }

    // Seller code 80 is a CUIT: eleven digits with the right check digit.
    void revisarVendedor(const Archivo& a, int linea, const base::RegistroLeido& r, const Descripcion& d) {
        if (r.Vista(c_.codigoDocumentoVendedor) != "80") return;
        const QByteArrayView numero = r.Vista(c_.numeroVendedor);
        if (!SoloDigitos(numero)) return;  // reported as not digits
        const bool cuit = numero.first(9) == "000000000" && DigitoVerificadorCuit(QString::fromLatin1(numero.last(11)));
        if (cuit) return;
        agregar(
            a, linea, "NumeroVendedor", Visible(numero),
            QStringLiteral("el código de documento 80 (CUIT) debe ir con un CUIT de 11 dígitos y dígito verificador "
                           "correcto, y ") +
                SinCerosALaIzquierda(numero) + QStringLiteral(" no lo es"),
            Gravedad::Rechaza, d,
            QStringLiteral("el CUIT del proveedor (cabcuit) o su tipo de documento (CABCONDIVA)"));
    }

    void revisarMoneda(const Archivo& a, int linea, const base::RegistroLeido& r, const Descripcion& d) {
        const QByteArrayView moneda = r.Vista(c_.moneda);
        const QByteArrayView cambio = r.Vista(c_.tipoDeCambio);
        const auto letraODigito = [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'); };
        if (moneda.size() != 3 || !std::all_of(moneda.begin(), moneda.end(), letraODigito)) {
            agregar(a, linea, "Moneda", Visible(moneda),
                    QStringLiteral("el código de moneda no es de la tabla de monedas"), Gravedad::Rechaza, d,
                    QStringLiteral("la moneda del comprobante"));
            return;
        }
        if (!SoloDigitos(cambio)) return;  // reported as not digits
        if (moneda == "PES" && cambio != "0001000000")
            agregar(a, linea, "TipoDeCambio", Visible(cambio),
                    QStringLiteral("en pesos (PES) el tipo de cambio es 1,000000"), Gravedad::Rechaza, d,
                    QStringLiteral("el tipo de cambio del comprobante"));
        else if (moneda != "PES" && cambio.toLongLong() == 0)
            agregar(a, linea, "TipoDeCambio", Visible(cambio),
                    QStringLiteral("un comprobante en moneda extranjera lleva su tipo de cambio"), Gravedad::Rechaza, d,
                    QStringLiteral("el tipo de cambio del comprobante"));
    }

    // The total against its parts: the amounts of the voucher line and, from the rate
    // lines, each rate's net amount and VAT.
    void totales(const Archivo& a, const Comprobante& c, const base::RegistroLeido& r, const Descripcion& d) {
        qint64 partes = c.netoMasIva;
        for (const int campo : c_.partes) {
            const auto importe = Centavos(r.Vista(campo));
            if (!importe) return;  // reported as not digits
            partes += *importe;
        }
        const auto total = Centavos(r.Vista(c_.total));
        if (!total) return;
        const qint64 diferencia = *total - partes;
        if (diferencia <= 1 && diferencia >= -1) return;
        agregar(
            a, c.linea, "Total", Visible(r.Vista(c_.total)),
            QStringLiteral("el total no es la suma de sus partes (") + TextoDeCentavos(partes) +
                QStringLiteral(": netos gravados e IVA de las alícuotas, no gravado, exento, percepciones, impuestos "
                               "internos y otros tributos; diferencia ") +
                TextoDeCentavos(diferencia) + QStringLiteral(")"),
            Gravedad::Rechaza, d,
            QStringLiteral("los importes del comprobante en el libro IVA compras: un IVA negativo o un IVA después "
                           "de una alícuota en cero no se informa, y un total de 14 cifras enteras se corta"));
    }
};

// Which vouchers may be repeated: a first pass over the voucher file puts each key in
// a filter, and keeps the keys the filter may have seen before. A key not kept is on
// one line only; a kept one is told apart in the passes that follow.
struct PosiblesRepetidos {
    FiltroDeClaves filtro;
    QSet<QByteArray> dudosas;

    // Whether a voucher's key came on an earlier line; `vistas` keeps the doubtful keys
    // met so far.
    bool Repetido(const QByteArray& k, QSet<QByteArray>& vistas) const {
        if (!dudosas.contains(k)) return false;
        if (vistas.contains(k)) return true;
        vistas.insert(k);
        return false;
    }

    explicit PosiblesRepetidos(const QString& ruta)
        : filtro(QFileInfo(ruta).size() / compras::DisenoComprobante().Largo() + 1) {
        const int ancho = compras::DisenoComprobante().Largo() - 2;
        const Reglas reglas;
        LectorDeLineas lector(ruta);
        LineaLeida l;
        while (lector.Siguiente(l)) {
            if (l.bytes.size() != ancho) continue;
            const QByteArray k = reglas.claveDeComprobante(l.bytes);
            if (filtro.PuedeEstar(k))
                dudosas.insert(k);
            else
                filtro.Poner(k);
        }
    }
};

// The two files read side by side, as the export writes them: each voucher's rate lines
// after those of the voucher before. A voucher is complete when a rate line of a later
// voucher comes, and is reported then; the rate file's findings wait on disk for the
// voucher file's end. False, having reported nothing, when a rate line belongs to a
// voucher already passed (the files are in another order): they are then checked in
// memory. With no `destino` only that order is checked.
bool recorrerEnOrden(const QString& rutaComprobantes, const QString& rutaAlicuotas, const PosiblesRepetidos& posibles,
                     DestinoDeHallazgos* destino, HallazgosDiferidos* deAlicuotas) {
    Reglas reglas;
    LectorDeLineas comprobantes(rutaComprobantes), alicuotas(rutaAlicuotas);
    const Archivo ac(rutaComprobantes), aa(rutaAlicuotas);
    const int ancho = compras::DisenoComprobante().Largo() - 2;
    QSet<QByteArray> vistas;
    const auto repetido = [&](const QByteArray& k) { return posibles.Repetido(k, vistas); };
    struct Actual {
        Comprobante c;
        std::optional<base::RegistroLeido> r;
        QByteArray clave;
        Descripcion d;
    };
    std::optional<Actual> actual;
    LineaLeida l;
    // The voucher being read is complete: the next one with rate lines of its own.
    const auto siguiente = [&]() -> bool {
        if (actual && destino) {
            reglas.destino = destino;
            reglas.juntos(ac, actual->c, *actual->r, actual->d);
        }
        actual.reset();
        while (comprobantes.Siguiente(l)) {
            Descripcion d = destino ? descripcionDeComprobante(l.bytes) : Descripcion();
            QByteArray clave;
            std::optional<base::RegistroLeido> r;
            if (destino) {
                reglas.destino = destino;
                r = reglas.comprobante(ac, l, d, repetido, clave);
                if (!r) continue;
            } else {
                if (l.bytes.size() != ancho) continue;
                clave = reglas.claveDeComprobante(l.bytes);
                if (repetido(clave)) continue;
            }
            actual.emplace(Actual{{l.numero, l.bytes}, std::move(r), std::move(clave), std::move(d)});
            return true;
        }
        return false;
    };
    LineaLeida la;
    const Descripcion ninguna;
    while (alicuotas.Siguiente(la)) {
        Comprobante* dueno = nullptr;
        const QByteArray k = reglas.claveDeAlicuota(la.bytes);
        if (!k.isEmpty()) {
            if (actual && actual->clave == k) {
                dueno = &actual->c;
            } else if (posibles.filtro.PuedeEstar(k)) {
                do {
                    if (!siguiente()) return false;
                } while (actual->clave != k);
                dueno = &actual->c;
            }
        }
        if (!destino) continue;
        const Descripcion propia =
            !dueno && la.bytes.size() >= 28 ? Descripcion(Descripcion::De::Alicuota, la.bytes) : Descripcion();
        reglas.destino = deAlicuotas;
        reglas.alicuota(aa, la, dueno, dueno ? actual->d : propia, true);
    }
    while (siguiente()) {
    }
    if (destino) deAlicuotas->Volcar(*destino);
    return true;
}

// One file without the other, in file order: its lines have nothing to be tied to, so
// nothing is kept but the keys that may be repeated.
void verificarSolo(const QString& rutaComprobantes, const QString& rutaAlicuotas, DestinoDeHallazgos& destino) {
    Reglas reglas;
    reglas.destino = &destino;
    if (!rutaComprobantes.isEmpty()) {
        const Archivo ac(rutaComprobantes);
        const PosiblesRepetidos posibles(rutaComprobantes);
        QSet<QByteArray> vistas;
        const auto repetido = [&](const QByteArray& k) { return posibles.Repetido(k, vistas); };
        RecorrerLineas(rutaComprobantes, [&](const LineaLeida& l) {
            QByteArray clave;
            reglas.comprobante(ac, l, descripcionDeComprobante(l.bytes), repetido, clave);
        });
        return;
    }
    const Archivo aa(rutaAlicuotas);
    RecorrerLineas(rutaAlicuotas, [&](const LineaLeida& l) {
        const Descripcion propia =
            l.bytes.size() >= 28 ? Descripcion(Descripcion::De::Alicuota, l.bytes) : Descripcion();
        reglas.alicuota(aa, l, nullptr, propia, false);
    });
}

// Any two files: every voucher kept with what its rate lines add up to, the findings
// put in file order at the end. Either path may be empty.
void verificarEnMemoria(const QString& rutaComprobantes, const QString& rutaAlicuotas, DestinoDeHallazgos& destino) {
    ListaDeHallazgos lista;
    Reglas reglas;
    reglas.destino = &lista;
    std::vector<Comprobante> comprobantes;
    QHash<QByteArray, qsizetype> indice;
    std::optional<Archivo> ac, aa;
    if (!rutaComprobantes.isEmpty()) {
        ac.emplace(rutaComprobantes);
        const auto repetido = [&](const QByteArray& k) { return indice.contains(k); };
        RecorrerLineas(rutaComprobantes, [&](const LineaLeida& l) {
            QByteArray clave;
            if (!reglas.comprobante(*ac, l, descripcionDeComprobante(l.bytes), repetido, clave)) return;
            indice.insert(clave, static_cast<qsizetype>(comprobantes.size()));
            comprobantes.push_back({l.numero, l.bytes});
        });
    }
    if (!rutaAlicuotas.isEmpty()) {
        aa.emplace(rutaAlicuotas);
        // A voucher's rate lines follow one another: its description is written once.
        const Comprobante* descrito = nullptr;
        Descripcion delDescrito;
        RecorrerLineas(rutaAlicuotas, [&](const LineaLeida& l) {
            Comprobante* dueno = nullptr;
            const QByteArray k = reglas.claveDeAlicuota(l.bytes);
            if (!k.isEmpty()) {
                const auto it = indice.constFind(k);
                if (it != indice.cend()) dueno = &comprobantes[static_cast<size_t>(*it)];
            }
            if (dueno && dueno != descrito) {
                descrito = dueno;
                delDescrito = Descripcion(Descripcion::De::Comprobante, dueno->bytes);
            }
            const Descripcion propia =
                !dueno && l.bytes.size() >= 28 ? Descripcion(Descripcion::De::Alicuota, l.bytes) : Descripcion();
            reglas.alicuota(*aa, l, dueno, dueno ? delDescrito : propia, ac.has_value());
        });
    }
    if (ac && aa) {
        const base::DisenoDeRegistro& diseno = compras::DisenoComprobante();
        for (const Comprobante& c : comprobantes)
            reglas.juntos(*ac, c, diseno.LeerSinFinDeLinea(c.bytes),
                          Descripcion(Descripcion::De::Comprobante, c.bytes));
    }
    // In file order: the voucher file's lines, then the rate file's.
    const QString primero = ac ? ac->nombre : QString();
    std::stable_sort(lista.hallazgos.begin(), lista.hallazgos.end(), [&](const Hallazgo& a, const Hallazgo& b) {
        const bool pa = a.archivo == primero, pb = b.archivo == primero;
        if (pa != pb) return pa;
        return a.linea < b.linea;
    });
    for (const Hallazgo& h : lista.hallazgos) destino.Agregar(h);
}

}  // namespace

PeriodoDelArchivo PeriodoDeCompras(const QString& nombre) {
    static const QRegularExpression patron(QStringLiteral("^COMPRAS_([A-Z]{3})(\\d+)(ALICUOTA)?\\.TXT$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return PeriodoDelNombre(patron, nombre);
}

Lectura VerificarCompras(const QString& rutaComprobantes, const QString& rutaAlicuotas, DestinoDeHallazgos& destino,
                         Lectura preferida) {
    if (preferida == Lectura::EnOrden && rutaComprobantes.isEmpty() != rutaAlicuotas.isEmpty()) {
        verificarSolo(rutaComprobantes, rutaAlicuotas, destino);
        return Lectura::EnOrden;
    }
    if (preferida == Lectura::EnOrden && !rutaComprobantes.isEmpty() && !rutaAlicuotas.isEmpty()) {
        const PosiblesRepetidos posibles(rutaComprobantes);
        std::optional<HallazgosDiferidos> deAlicuotas;
        try {
            deAlicuotas.emplace();
        } catch (const base::Error&) {
            // no temporary file to keep them aside: the reading in memory needs none
        }
        if (deAlicuotas && recorrerEnOrden(rutaComprobantes, rutaAlicuotas, posibles, nullptr, nullptr)) {
            recorrerEnOrden(rutaComprobantes, rutaAlicuotas, posibles, &destino, &*deAlicuotas);
            return Lectura::EnOrden;
        }
    }
    verificarEnMemoria(rutaComprobantes, rutaAlicuotas, destino);
    return Lectura::EnMemoria;
}

std::vector<Hallazgo> VerificarCompras(const QString& rutaComprobantes, const QString& rutaAlicuotas) {
    ListaDeHallazgos lista;
    VerificarCompras(rutaComprobantes, rutaAlicuotas, lista);
    return std::move(lista.hallazgos);
}

}  // namespace verificacion
