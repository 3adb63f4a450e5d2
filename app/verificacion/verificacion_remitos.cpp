// Lines are read with the layouts that wrote them (remitos_lineas).
#include "app/verificacion/verificacion_remitos.h"
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include "app/periodo.h"
#include "app/remitos_lineas.h"
#include "app/verificacion/lineas_leidas.h"
#include "base/error.h"
#include "purchases/cuit.h"

namespace verificacion {

namespace {

const QString kCorregirTalonario =
    QStringLiteral("el talonario de remitos en V_TA_CPTE (ObservacionesR, R_SUC_DEFAULT)");

class Verificador {
  public:
    explicit Verificador(const QString& archivo) : archivo_(archivo), periodo_(PeriodoDeRemitos(archivo)) {}
    std::vector<Hallazgo> hallazgos;

    void linea(const LineaLeida& l) {
        if (!l.conFinDeLinea)
            agregar(l.numero, "FinDeLinea", QString(), QStringLiteral("la línea debe terminar en CR LF"), QString(),
                    QStringLiteral("genere el archivo otra vez con el programa, sin editarlo"));
        if (PrimerControl(l.bytes) >= 0) {
            agregar(l.numero, "registro", Visible(l.bytes),
                    QStringLiteral("la línea no debe tener caracteres de control (tabulación, salto de línea)"),
                    QString(), QStringLiteral("quite los caracteres de control del CUIT o del CAI en la suite"));
            return;
        }
        if (l.numero == 1)
            cuit(l);
        else if (l.numero == 2)
            periodo(l);
        else
            talonario(l);
    }

  private:
    QString archivo_;
    PeriodoDelArchivo periodo_;
    QSet<QByteArray> cais_;

    void agregar(int linea, const char* campo, const QString& valor, const QString& regla, const QString& origen,
                 const QString& corregir) {
        hallazgos.push_back(
            {archivo_, linea, QString::fromLatin1(campo), valor, regla, Gravedad::Rechaza, origen, corregir});
    }

    void cuit(const LineaLeida& l) {
        const QByteArray cuit = remitos::DisenoCuit().Leer(l.bytes).Bytes("Cuit");
        if (cuit.size() != 11 || !SoloDigitos(cuit) || !DigitoVerificadorCuit(QString::fromLatin1(cuit)))
            agregar(l.numero, "Cuit", Visible(cuit),
                    QStringLiteral("el CUIT del emisor debe tener 11 dígitos y un dígito verificador correcto"),
                    QStringLiteral("emisor"), QStringLiteral("el CUIT de la configuración general del sistema"));
    }

    void periodo(const LineaLeida& l) {
        static const QRegularExpression forma(QStringLiteral("^(0[1-9]|1[0-2])/\\d{4}$"));
        const QString texto = QString::fromLatin1(l.bytes);
        const QString corregir = QStringLiteral("genere el archivo otra vez con el programa, sin editarlo");
        if (!forma.match(texto).hasMatch()) {
            agregar(l.numero, "Mes", Visible(l.bytes), QStringLiteral("el período debe escribirse MM/AAAA"), QString(),
                    corregir);
            return;
        }
        const base::RegistroLeido r = remitos::DisenoPeriodo().Leer(l.bytes);
        const int mes = r.Texto("Mes").toInt();
        const int anio = r.Texto("Anio").toInt();
        if (periodo_.Conocido() && !periodo_.Contiene(anio, mes))
            agregar(l.numero, "Mes", Visible(l.bytes),
                    QStringLiteral("el período debe ser el del nombre del archivo (") + periodo_.Texto() +
                        QStringLiteral(")"),
                    QString(), corregir);
    }

    void talonario(const LineaLeida& l) {
        base::RegistroLeido r;
        try {
            r = remitos::DisenoTalonario().Leer(l.bytes);
        } catch (const base::Error&) {
            agregar(l.numero, "registro", Visible(l.bytes),
                    QStringLiteral("la línea de talonario debe tener cuatro campos separados por un blanco: CAI, "
                                   "punto de venta, 91 y último número"),
                    QString(), kCorregirTalonario);
            return;
        }
        const QByteArray cai = r.Bytes("Cai");
        const QString origen = QStringLiteral("talonario con CAI ") + Visible(cai);
        if (cai.size() != 14 || !SoloDigitos(cai))
            agregar(l.numero, "Cai", Visible(cai), QStringLiteral("el CAI debe tener 14 dígitos"), origen,
                    kCorregirTalonario);
        else if (cais_.contains(cai))
            agregar(l.numero, "Cai", Visible(cai), QStringLiteral("el CAI ya está en otra línea del archivo"), origen,
                    QStringLiteral("los talonarios de remitos en V_TA_CPTE: dos talonarios con el mismo CAI"));
        cais_.insert(cai);
        rango(l.numero, r, "PuntoDeVenta", 99999, QStringLiteral("el punto de venta debe ir de 1 a 99999"), origen,
              kCorregirTalonario);
        if (r.Bytes("TipoComprobante") != "91")
            agregar(l.numero, "TipoComprobante", Visible(r.Bytes("TipoComprobante")),
                    QStringLiteral("el tipo de comprobante de un remito debe ser 91"), origen,
                    QStringLiteral("genere el archivo otra vez con el programa, sin editarlo"));
        rango(l.numero, r, "UltimoNumero", 99999999, QStringLiteral("el último número debe ir de 1 a 99999999"), origen,
              QStringLiteral("el número del último remito del período (IDCOMPROBANTE en V_MV_CPTE)"));
    }

    void rango(int linea, const base::RegistroLeido& r, const char* campo, qint64 maximo, const QString& regla,
               const QString& origen, const QString& corregir) {
        const QByteArray b = r.Bytes(campo);
        const qint64 n = SoloDigitos(b) && b.size() <= 18 ? b.toLongLong() : -1;
        if (n < 1 || n > maximo) agregar(linea, campo, Visible(b), regla, origen, corregir);
    }
};

}  // namespace

PeriodoDelArchivo PeriodoDeRemitos(const QString& nombre) {
    static const QRegularExpression patron(QStringLiteral("^REMITOS_([A-Z]{3})_(\\d{4})\\.TXT$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return PeriodoDelNombre(patron, nombre);
}

std::vector<Hallazgo> VerificarRemitos(const QString& ruta) {
    Verificador v(QFileInfo(ruta).fileName());
    RecorrerLineas(ruta, [&v](const LineaLeida& l) { v.linea(l); });
    return v.hallazgos;
}

}  // namespace verificacion
