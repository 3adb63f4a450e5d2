// The SQL script runner (see ejecutar_script.h). Relies on the main data-access object
// (EjecutaConsultaSQL never raises: a batch's errors are read from the connection's
// Errors), Cfg, ControlErrores, AbrirDocumento and the operator interface. The log is
// appended to (never replaced): it is opened at the start, so it exists even when
// nothing goes wrong.
#include "session/ejecutar_script.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <set>
#include <vector>
#include "base/archivos.h"
#include "base/error.h"
#include "base/lugares.h"
#include "base/pasos.h"
#include "base/reloj.h"
#include "base/texto.h"
#include "base/variant.h"
#include "data/global.h"
#include "session/abrir_documento.h"
#include "session/cfg.h"
#include "session/lectura_script.h"
#include "session/sesion.h"
#include "ui/operador.h"

using namespace base;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kClaveAcceso = QStringLiteral("TUCO@");
const int kPasadasMaximas = 20;
const long kObjetoInexistente = 208;
// A script is text of a sensible size: anything larger is not read into memory.
const qint64 kTamanoMaximo = 256LL * 1024 * 1024;

// Native codes of errors a creation script meets on a database that already has its
// objects (or does not have them yet): never logged.
bool esperado(long nativo) {
    static const std::set<long> codigos = {208, 1779, 1781, 1913, 2714, 2729};
    return codigos.count(nativo) > 0;
}

QString asteriscos() { return QString(112, QLatin1Char('*')); }

bool blanco(const QString& s) { return s.trimmed().isEmpty(); }

// The script's bytes, refused when they are not text (a NUL byte, looked for first in
// the opening bytes, so a device that never ends is refused at once) or when there are
// more than kTamanoMaximo of them.
QByteArray leerAcotado(QFile& script) {
    auto noEsTexto = [&] {
        return Error(err::ErrorRutaArchivo,
                     QStringLiteral("El archivo ") + script.fileName() + QStringLiteral(" no es un script de texto"));
    };
    QByteArray bytes = script.read(qint64{64} * 1024);
    if (bytes.contains('\0')) throw noEsTexto();
    while (!script.atEnd() || script.isSequential()) {
        const QByteArray mas = script.read(std::min<qint64>(qint64{1024} * 1024, kTamanoMaximo + 1 - bytes.size()));
        if (mas.isEmpty()) break;
        if (mas.contains('\0')) throw noEsTexto();
        bytes += mas;
        if (bytes.size() > kTamanoMaximo)
            throw Error(err::ErrorRutaArchivo, QStringLiteral("El archivo ") + script.fileName() +
                                                   QStringLiteral(" supera los 256 MB: no se lee como script"));
    }
    return bytes;
}

QString conMarcadores(const QString& lote) { return ConMarcadores(lote, Reloj::Ahora(), DBMain().gDBName); }

QString vistaDeCuentas(bool confidencial) {
    if (confidencial)
        return QStringLiteral("CREATE VIEW dbo.SS_MA_CUENTAS ") + QStringLiteral(" AS ") +
               QStringLiteral(" SELECT MA_CUENTAS.* ") + QStringLiteral(" FROM MA_CUENTAS_USUARIOS INNER JOIN ") +
               QStringLiteral(" MA_CUENTAS ON  ") +
               QStringLiteral(" MA_CUENTAS_USUARIOS.Cuenta = MA_CUENTAS.CODIGO INNER  ") +
               QStringLiteral(" Join TA_USUARIOS ON ") +
               QStringLiteral(" MA_CUENTAS_USUARIOS.GrupoUser = TA_USUARIOS.Grupo  ") +
               QStringLiteral(" Where (TA_USUARIOS.Nombre = SYSTEM_USER)");
    return QStringLiteral("CREATE VIEW dbo.SS_MA_CUENTAS ") + QStringLiteral(" AS ") + QStringLiteral(" SELECT * ") +
           QStringLiteral(" FROM MA_CUENTAS");
}

class Corrida {
  public:
    Corrida(const QString& ruta, QWidget* ventana, const QString& filtro, bool& permitido, bool inmediato)
        : ruta_(ruta), ventana_(ventana), filtro_(filtro), permitido_(permitido), inmediato_(inmediato) {}

    ResultadoScript Correr() {
        const Manejador manejador = ManejadorControlErrores(QStringLiteral("Ejecutar"));
        const QTime hora = Reloj::Ahora().time();
        r_.log = base::CarpetaRegistros() + QStringLiteral("Script") + QString::number(hora.hour()) +
                 QString::number(hora.minute()) + QString::number(hora.second()) + QStringLiteral(".TXT");
        QStringList lineas;
        const bool preparado = EjecutarPasos(
            {
                [&] {
                    log_.setFileName(r_.log);
                    if (!log_.open(QIODevice::Append))
                        throw Error(err::ErrorRutaArchivo, QStringLiteral("No se puede abrir el archivo ") + r_.log);
                },
                [&] {
                    confidencial_ = ruta_.contains(QLatin1String("VISTAS")) &&
                                    Cfg(QStringLiteral("SS_Confidencialidad")) == QLatin1String("SI");
                },
                [&] {
                    QFile script(ruta_);
                    if (!script.exists())
                        throw Error(err::ArchivoNoEncontrado, QStringLiteral("No se encontró el archivo ") + ruta_);
                    if (!script.open(QIODevice::ReadOnly))
                        throw Error(err::ErrorRutaArchivo, QStringLiteral("No se puede leer el archivo ") + ruta_);
                    lineas = LineasDeScript(leerAcotado(script));
                },
                [&] { leer(lineas); },
            },
            manejador);
        if (!preparado) return r_;  // abandoned at the error dialog: no message, no log shown
        if (!r_.rechazado) {
            const bool corrio =
                inmediato_ ? EjecutarPasos({[&] { cerrarInmediato(); }}, manejador) : correrLotes(manejador);
            r_.completo = corrio;
        }
        terminar();
        return r_;
    }

  private:
    void progreso(const QString& texto) {
        if (!ventana_) return;
        if (auto* etiqueta = ventana_->findChild<QLabel*>(QStringLiteral("picStatus"))) {
            etiqueta->setAlignment(Qt::AlignCenter);
            etiqueta->setStyleSheet(QStringLiteral("color: #000080; background: white;"));
            etiqueta->setText(texto);
        }
        QCoreApplication::processEvents();
    }

    // The reading of every line; in immediate mode the batches run as they are read.
    void leer(const QStringList& lineas) {
        OyenteLectura oyente;
        oyente.pedirClave = [](const QString& linea) {
            const QString clave = ui::operador().InputBox(
                QStringLiteral("Ingresa la Clave para permitir ejecutar este comando..") + kCrLf + linea,
                QStringLiteral("Atencion"), QString());
            if (clave == kClaveAcceso) return true;
            ui::operador().MsgBox(QStringLiteral("SE HA DETECTADO UN COMANDO DE ELIMINACION DE TABLA... NO ESTA "
                                                 "PERMITIDO LA EJECUCION DE ESTOS COMANDOS...") +
                                      kCrLf + QStringLiteral("OPERACION ABORTADA!!!"),
                                  ui::vbCritical, QStringLiteral("ATENCION!"));
            return false;
        };
        oyente.correr = [this](const QString& lote) { correrInmediato(lote); };
        oyente.progreso = [this](const QString& texto) { progreso(texto); };
        oyente.llenar = [](const QString& linea) { return conMarcadores(linea); };
        const LecturaScript lectura = LeerScript(lineas, inmediato_, permitido_, oyente);
        lotes_ = lectura.lotes;
        r_.rechazado = lectura.rechazado;
    }

    ado::Errors& errores() { return DBMain().gCnn.errors(); }

    // A statement of the script; the connection's errors are then its own, not those
    // an earlier operation left (ADO keeps them until the next failure).
    void correr(const QString& sql) {
        errores().Clear();
        DBMain().EjecutaConsultaSQL(sql);
    }

    // Immediate mode: a batch runs as one line (its line ends removed).
    void correrInmediato(const QString& lote) {
        QString texto = conMarcadores(lote);
        texto.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        correr(texto);
        if (errores().Count() == 0) return;
        if (mostrarErrores_ &&
            ui::operador().MsgBox(QStringLiteral("Ocurrio el siguiente error ") + errores().Item(0).Description +
                                      kCrLf +
                                      QStringLiteral("- De continuar los errores, desea seguir visualizandolos?"),
                                  ui::vbYesNo, QStringLiteral("Atencion")) == ui::vbNo)
            mostrarErrores_ = false;
        progreso(QStringLiteral("Ejecutando... ERROR"));
        errores().Clear();
    }

    void cerrarInmediato() {
        const QString& lote = lotes_.last();
        if (blanco(lote)) return;
        QString texto = conMarcadores(lote);
        texto.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        correr(texto);
        if (errores().Count() == 0) return;
        ui::operador().MsgBox(errores().Item(0).Description, ui::vbOKOnly, QString());
        errores().Clear();
    }

    // Collect mode: SET NOCOUNT ON, then the passes. A failure of a batch's step is
    // ignored; the batch's own errors come from the connection.
    bool correrLotes(const Manejador& manejador) {
        const bool sigue =
            EjecutarPasos({[&] {
                              correr(QStringLiteral("SET NOCOUNT ON"));
                              if (errores().Count() == 0) return;
                              ui::operador().MsgBox(errores().Item(0).Description, ui::vbOKOnly, QString());
                              errores().Clear();
                          }},
                          manejador);
        if (!sigue) return false;
        const bool cuentas = ruta_.contains(QLatin1String("VISTAS")) || ruta_.contains(QLatin1String("COMPLETO"));
        const int ultimo = static_cast<int>(lotes_.size()) - 1;
        // The first pass runs every batch; a later one only the batches that met a
        // missing object (and those the first pass leaves for later): a batch that ran
        // is never run again.
        std::vector<int> pendientes;
        for (int i = 0; i <= ultimo; ++i) pendientes.push_back(i);
        std::vector<int> sinExito;  // batches whose failure was logged
        int pasadas = 0;
        for (int pasada = 1; pasada <= kPasadasMaximas && !pendientes.empty(); ++pasada) {
            pasadas = pasada;
            bool otraPasada = false;
            std::vector<int> siguen;
            for (int i : pendientes) {
                PasoGuardado(
                    [&] {
                        QString lote = conMarcadores(lotes_[i]);
                        if (!filtro_.isEmpty() && !lote.contains(filtro_)) return;
                        if (cuentas && lote.contains(QLatin1String("CREATE VIEW dbo.SS_MA_CUENTAS")))
                            lote = vistaDeCuentas(confidencial_);
                        progreso(QStringLiteral("Ciclo: ") + QString::number(pasada) + QStringLiteral("(") +
                                 QString::number(i) + QStringLiteral(" de ") + QString::number(ultimo) +
                                 QStringLiteral(")"));
                        if (blanco(lote)) return;
                        if (pasada == 1 && lote.contains(QLatin1String("FMT_ESTADISTICAFH"))) {
                            siguen.push_back(i);  // runs if another pass comes
                            return;
                        }
                        if (pasada > 1 && lote.contains(QLatin1String("drop "))) return;
                        correr(lote);
                        if (errores().Count() > 0) {
                            const ado::Error primero = errores().Item(0);
                            const bool falta = primero.NativeError == kObjetoInexistente;
                            // A missing object is expected while passes remain; in the last
                            // one it will never appear, and the log says so.
                            const bool faltaParaSiempre = pasada == kPasadasMaximas && falta;
                            if (!esperado(primero.NativeError) || faltaParaSiempre) {
                                registrar(primero, lote);
                                sinExito.push_back(i);
                            }
                            if (falta && !faltaParaSiempre) {
                                otraPasada = true;
                                siguen.push_back(i);
                            }
                        }
                        errores().Clear();
                    },
                    IgnorarFalla);
            }
            if (!otraPasada) break;
            pendientes = siguen;
        }
        resumir(pasadas, sinExito);
        return true;
    }

    // After several passes, or when a batch's failure was logged: how many passes ran
    // and which batches never ran without error (by index from 0 and first line).
    void resumir(int pasadas, std::vector<int> sinExito) {
        if (pasadas <= 1 && sinExito.empty()) return;
        std::sort(sinExito.begin(), sinExito.end());
        sinExito.erase(std::unique(sinExito.begin(), sinExito.end()), sinExito.end());
        QString texto = QStringLiteral("Pasadas ejecutadas: ") + QString::number(pasadas) + kCrLf;
        if (sinExito.empty()) {
            texto += QStringLiteral("Todos los lotes se ejecutaron sin error.") + kCrLf;
        } else {
            texto +=
                QStringLiteral("Lotes que nunca se ejecutaron sin error: ") + QString::number(sinExito.size()) + kCrLf;
            for (int i : sinExito)
                texto += QStringLiteral("  lote ") + QString::number(i) + QStringLiteral(": ") +
                         lotes_[i].section(kCrLf, 0, 0).left(100) + kCrLf;
        }
        log_.write(ACp1252(texto));
        log_.flush();
    }

    void registrar(const ado::Error& error, const QString& lote) {
        const QDateTime ahora = Reloj::Ahora();
        const QString entrada = asteriscos() + kCrLf + Variant(ahora.date()).toString() + QStringLiteral(" - ") +
                                ahora.time().toString(QStringLiteral("HH:mm:ss")) + kCrLf + QStringLiteral("  Error ") +
                                QString::number(error.NativeError) + QStringLiteral(" ") + error.Description + kCrLf +
                                asteriscos() + kCrLf + lote + kCrLf + asteriscos() + kCrLf;
        log_.write(ACp1252(entrada));
        log_.flush();
        r_.erroresRegistrados = true;
    }

    void terminar() {
        log_.close();
        if (!r_.erroresRegistrados || gSesion().gParametroAdicional == QLatin1String("Automatica")) return;
        ui::operador().MsgBox(QStringLiteral("Se detectaron errores, consulte el archivo ") + r_.log, ui::vbOKOnly,
                              QString());
        AbrirDocumento(r_.log, true);
    }

    QString ruta_;
    QWidget* ventana_;
    QString filtro_;
    bool& permitido_;
    bool inmediato_;
    bool confidencial_ = false;
    bool mostrarErrores_ = true;
    QStringList lotes_;
    QFile log_;
    ResultadoScript r_;
};

}  // namespace

ResultadoScript Ejecutar(const QString& ruta, QWidget* ventana, const QString& filtro, bool& permitido,
                         bool inmediato) {
    if (ruta.isEmpty()) return {};
    return Corrida(ruta, ventana, filtro, permitido, inmediato).Correr();
}
