// The export's steps, in order: validation, the month's query, the working files,
// one pass over the rows (classification, voucher record, totals check, rate
// records), the final copies and the final message.
#include "purchases/exportacion_compras.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <optional>
#include <vector>
#include "ado/recordset.h"
#include "base/archivo_completo.h"
#include "base/reemplazo_de_archivos.h"
#include "base/entorno.h"
#include "base/error.h"
#include "base/fechas.h"
#include "base/format.h"
#include "base/lugares.h"
#include "base/pasos.h"
#include "base/reloj.h"
#include "base/texto.h"
#include "companion/zorvkit.h"
#include "data/global.h"
#include "data/lecturas_repetidas.h"
#include "data/rutina_exportacion.h"
#include "base/literal_sql.h"
#include "purchases/clasificacion.h"
#include "purchases/control_totales.h"
#include "purchases/fila_compra.h"
#include "purchases/registro_alicuota.h"
#include "purchases/registro_comprobante.h"
#include "session/abrir_documento.h"
#include "ui/operador.h"

using base::Resultado;

namespace compras {

namespace {

// Time between two passes of the window's events while the rows are written.
constexpr qint64 kPausaEventosMs = 10;

const QString kAvisoOPERADOR = QStringLiteral("AVISO AL OPERADOR");
const QString kAvisoOperador = QStringLiteral("Aviso al Operador");
const QString kAvisoFinal = QStringLiteral("Aviso al operador!!!");

int aviso(const QString& texto, const QString& titulo, int estilo = ui::vbCritical + ui::vbOKOnly) {
    return ui::operador().MsgBox(texto, estilo, titulo);
}

// The month, the year, and a destination folder that can receive the files.
bool validar(const PedidoCompras& p) {
    if (p.indiceMes < 0) {
        aviso(QStringLiteral("Debe seleccionar un cuatrimestre a informar!!! "), kAvisoOPERADOR);
        return false;
    }
    const double anio = base::Val(p.anio);
    if (anio == 0) {
        aviso(QStringLiteral("Debe seleccionar el Año del cuatrimestre a informar!!! "), kAvisoOPERADOR);
        return false;
    }
    if (!base::AnioAdmitido(anio)) {
        aviso(QStringLiteral("Debe informar un AÑO VALIDO!!! "), kAvisoOPERADOR);
        return false;
    }
    if (!base::Trim(p.carpeta).isEmpty()) {
        const QFileInfo carpeta(p.carpeta);
        if (!carpeta.isDir() || !carpeta.isWritable()) {
            aviso(QStringLiteral("No se pueden grabar los archivos en la carpeta ") + p.carpeta +
                      QStringLiteral(". Verifique que exista y que tenga permiso de escritura."),
                  kAvisoOperador);
            return false;
        }
    }
    return true;
}

QString sentenciaDelMes(const PedidoCompras& p) {
    return QStringLiteral("SELECT * FROM LIBROIVACOMPRAS WHERE FECHA >= ") + LiteralSQL(p.desde) +
           QStringLiteral(" AND FECHA <= ") + LiteralSQL(p.hasta) +
           QStringLiteral(" AND abs(LIVA_TOTAL)>0.01 order by fecha");
}

// A working file that a failed (and ignored) step never created.
base::ArchivoCompleto& abierto(const std::unique_ptr<base::ArchivoCompleto>& archivo) {
    if (!archivo) base::Lanzar(base::err::ErrorRutaArchivo);
    return *archivo;
}

// Copies a confirmed working file into the final file, in pieces.
// Two dates of the same day and time (the progress text is the same).
bool mismaFecha(const base::Variant& a, const base::Variant& b) {
    if (a.type() != base::Variant::Type::Date || b.type() != base::Variant::Type::Date) return false;
    return a.rawDate().date() == b.rawDate().date() && a.rawDate().time() == b.rawDate().time();
}

QString finalDeNombre(const QString& etiqueta, const QString& hasta) {
    return QStringLiteral("COMPRAS_") + etiqueta +
           ZkGeneral().QuitarCaracteres(base::Mid(hasta, 8), QStringLiteral("-"), QStringLiteral("/"));
}

}  // namespace

QString CarpetaDeTrabajo() { return base::CarpetaTrabajo(); }

QString NombreComprobantes(const QString& carpeta, const QString& etiqueta, const QString& hasta) {
    return ZkGeneral().CarpetaConBarra(carpeta) + finalDeNombre(etiqueta, hasta) + QStringLiteral(".TXT");
}

QString NombreAlicuotas(const QString& carpeta, const QString& etiqueta, const QString& hasta) {
    return ZkGeneral().CarpetaConBarra(carpeta) + finalDeNombre(etiqueta, hasta) + QStringLiteral("Alicuota.TXT");
}

Resultado ExportarCompras(const PedidoCompras& p) {
    if (!validar(p)) return Resultado::Rechazado;

    auto& avance = ZkAvance();
    DB_Dll& db = DBMain();
    // The month is only read: the classification's lookups (document types, receipt
    // books), the same few statements for every voucher, run once each.
    LecturasRepetidas lecturas(db);

    ado::Recordset libro;
    std::unique_ptr<base::ArchivoCompleto> comprobantes, alicuotas, errores;
    QString rutaComprobantes, rutaAlicuotas, rutaErrores;
    int lineasDeError = 0;
    bool copiados = false;
    const bool conCarpeta = !base::Trim(p.carpeta).isEmpty();
    RutinaDeExportacion rutina(libro);
    // The progress text of the last date shown: rows in date order repeat it.
    base::Variant fechaMostrada;
    QString textoAvance;
    QElapsedTimer eventos;

    // One row: its voucher record, its totals check, its rate records. A point of sale
    // 0000 is not informed. The row's steps are made once and run for every row, each
    // row starting from an empty row and classification.
    FilaCompra fila;
    Clasificacion c;
    std::optional<CamposDelComprobante> comunes;
    int cantidad = 1;
    LectorCompras* lector = nullptr;
    std::vector<base::Paso> pasosDeLaFila = {
        [&] { lector->Leer(fila); },
        [&] {
            const base::Variant& fecha = fila[Col::Fecha];
            if (!mismaFecha(fecha, fechaMostrada)) {
                textoAvance = QStringLiteral("Fecha: ") + (fecha.isNull() ? QString() : fecha.toString());
                fechaMostrada = fecha;
            }
            avance.ActualizaAvance(0, textoAvance);
            // The window's events every few milliseconds, not on every row.
            if (!eventos.isValid() || eventos.hasExpired(kPausaEventosMs)) {
                QCoreApplication::processEvents();
                eventos.start();
            }
        },
        [&] {
            if (fila.Texto(Col::Sucursal) == QLatin1String("0000")) rutina.Saltar();
        },
        [&] { cantidad = CantidadAlicuotas(fila); },
    };
    for (base::Paso& paso : PasosClasificacion(fila, c)) pasosDeLaFila.push_back(std::move(paso));
    pasosDeLaFila.push_back([&] { abierto(comprobantes).Escribir(RegistroComprobante(fila, c, *comunes, cantidad)); });
    pasosDeLaFila.push_back([&] {
        const QString linea = LineaErrorTotales(fila);
        if (linea.isEmpty()) return;
        abierto(errores).EscribirLinea(linea);
        ++lineasDeError;
    });
    for (int slot = 1; slot <= 4; ++slot)
        pasosDeLaFila.push_back([&, slot] {
            if (slot <= cantidad) abierto(alicuotas).Escribir(RegistroAlicuota(fila, c, *comunes, slot));
        });
    auto unaFila = [&](LectorCompras& lectorDelMes) {
        lector = &lectorDelMes;
        fila = FilaCompra();
        c = Clasificacion();
        comunes.emplace(fila, c);
        cantidad = 1;
        rutina.Pasos(pasosDeLaFila);
    };

    rutina.Pasos({
        [&] {
            db.AbrirRecordset(sentenciaDelMes(p), libro, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1,
                              true);
        },
        [&] {
            if (libro.BOF()) {
                aviso(QStringLiteral("NO HAY DATOS PARA LISTAR!!!"), kAvisoFinal);
                rutina.Terminar(Resultado::Rechazado);
            }
        },
        // Working files named after the moment: the time to the second, the rate file
        // with the day once more, the error list with the date only.
        [&] {
            const QDateTime ahora = base::Reloj::Ahora();
            const QString carpeta = CarpetaDeTrabajo();
            rutaComprobantes =
                carpeta + base::Format(base::Variant(ahora), QStringLiteral("DDMMYYYYHHMMSS")) + QStringLiteral(".TMP");
            rutaAlicuotas = carpeta + base::Format(base::Variant(ahora), QStringLiteral("DDMMYYYYHHMMSSD")) +
                            QStringLiteral(".TMP");
            rutaErrores =
                carpeta + base::Format(base::Variant(ahora), QStringLiteral("DDMMYYYY")) + QStringLiteral("ERROR.TXT");
            // Names that another user of a shared TEMP may have taken the same day.
            for (const QString& ruta : {rutaComprobantes, rutaAlicuotas, rutaErrores})
                base::ComprobarQueNoEsDeOtroUsuario(ruta);
            // What killed runs left half written there (their names change every run).
            base::ArchivoCompleto::LimpiarRestos(carpeta, QStringLiteral("*.TMP"));
            base::ArchivoCompleto::LimpiarRestos(carpeta, QStringLiteral("*ERROR.TXT"));
        },
        [&] { comprobantes = std::make_unique<base::ArchivoCompleto>(rutaComprobantes); },
        [&] { alicuotas = std::make_unique<base::ArchivoCompleto>(rutaAlicuotas); },
        [&] { errores = std::make_unique<base::ArchivoCompleto>(rutaErrores); },
        [&] { avance.MuestraAvance(QStringLiteral("Generando Archivo CITI COMPRAS"), 0); },
        // One pass over the rows. A move that failed and was passed over would read the
        // same row again: the run is abandoned.
        [&] {
            LectorCompras lector(libro);
            if (!rutina.PorCadaUno([&] { return !libro.EOF_(); }, [&] { unaFila(lector); }, [&] { libro.MoveNext(); }))
                rutina.Terminar(Resultado::Cancelado);
        },
        [&] { abierto(comprobantes).Confirmar(); },
        [&] { avance.CierraAvance(); },
        [&] { abierto(alicuotas).Confirmar(); },
        // Both final files are written in full beside their names, then both replace
        // the old ones: never one new file beside an old one.
        [&] {
            if (!conCarpeta) {
                copiados = true;
                return;
            }
            base::ArchivoCompleto finalComprobantes(NombreComprobantes(p.carpeta, p.etiqueta, p.hasta));
            base::ArchivoCompleto finalAlicuotas(NombreAlicuotas(p.carpeta, p.etiqueta, p.hasta));
            finalComprobantes.CopiarDe(rutaComprobantes);
            finalAlicuotas.CopiarDe(rutaAlicuotas);
            base::ConfirmarJuntos({&finalComprobantes, &finalAlicuotas});
            copiados = true;
        },
        [&] { abierto(errores).Confirmar(); },
        [&] {
            if (!copiados) {
                aviso(QStringLiteral("No se pudieron grabar los archivos en : ") + p.carpeta +
                          QStringLiteral(" . Los archivos anteriores no se modificaron."),
                      kAvisoOperador);
                rutina.Terminar(Resultado::Fallido);
            } else if (lineasDeError > 0) {
                aviso(QStringLiteral("Se han generado los archivos en : ") + p.carpeta + QStringLiteral(" ") +
                          QStringLiteral("\r\n") +
                          QStringLiteral("pero se detectaron errores, por favor corrija los mismos y vuelva a generar "
                                         "el archivo! "),
                      kAvisoFinal, ui::vbQuestion + ui::vbOKOnly);
                rutina.Terminar(Resultado::EscritoConObservaciones);
                AbrirDocumento(rutaErrores, true);
            } else {
                aviso(QStringLiteral("Se han generado satisfactoriamente los archivos en : ") + p.carpeta +
                          QStringLiteral(" "),
                      kAvisoFinal, ui::vbQuestion + ui::vbOKOnly);
                rutina.Terminar(Resultado::Escrito);
            }
        },
    });
    // Left at the error report, or past a skipped failure in the last step.
    return rutina.Desenlace().value_or(Resultado::Cancelado);
}

}  // namespace compras
