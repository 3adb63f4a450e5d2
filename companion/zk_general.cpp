// ZkGeneral: text and window helpers of the companion library (numbers typed by the
// user are read in zk_numeros.cpp, the stored values' encoding is zk_codificacion.cpp).
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include "base/reloj.h"
#include "base/texto.h"
#include "companion/dialogo_error.h"
#include "companion/zorvkit.h"
#include "ui/controles.h"
#include "ui/operador.h"

// A code made only of digits is a number to the tax authority's file designs: it is
// zero-filled on the left ("01" -> "001"); any other text, the empty one included,
// is blank-padded on the right ("0R" -> "0R "). A longer text is cut to the width.
QString ZkGeneralClass::AnchoFijo(const QString& texto, int ancho) {
    if (ancho <= 0) return QString();
    if (texto.size() >= ancho) return texto.left(ancho);
    bool soloDigitos = !texto.isEmpty();
    for (QChar c : texto) soloDigitos = soloDigitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    return soloDigitos ? texto.rightJustified(ancho, QLatin1Char('0')) : texto.leftJustified(ancho, QLatin1Char(' '));
}

QString ZkGeneralClass::Recortar(const QString& texto, int maximo) {
    return maximo <= 0 ? QString() : texto.left(maximo);
}

base::Variant ZkGeneralClass::ValorSeguro(const base::Variant& v) {
    if (v.isNull() || v.isEmpty()) return base::Variant(QString());
    return v;
}

int ZkGeneralClass::CantidadPalabras(const QString& texto) {
    return int(texto.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
}

QString ZkGeneralClass::QuitarCaracteres(const QString& texto, const QString& c1, const QString& c2,
                                         const QString& c3) {
    QString r = texto;
    for (const QString& c : {c1, c2, c3})
        if (!c.isEmpty()) r.remove(c, Qt::CaseSensitive);
    return r;
}

QString ZkGeneralClass::ReemplazarTexto(const QString& texto, const QString& buscado, const QString& nuevo) {
    if (buscado.isEmpty()) return texto;
    QString r = texto;
    return r.replace(buscado, nuevo, Qt::CaseSensitive);
}

int ZkGeneralClass::DiasDelMes(int mes, int anio) {
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12) base::Lanzar(base::err::LlamadaNoValida);
    if (mes == 2 && anio > 0 && QDate::isLeapYear(anio)) return 29;
    return dias[mes - 1];
}

QDate ZkGeneralClass::ElegirFecha() { return ui::operador().ElegirFecha(base::Reloj::Ahora().date()); }

void ZkGeneralClass::PreparaFormulario(QWidget* form, bool flag) {
    if (!form) return;
    if (form->windowTitle().isEmpty()) form->setWindowTitle(ui::TituloPrograma());
    if (!flag) return;
    QScreen* pantalla = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    QRect marco = form->frameGeometry();
    marco.moveCenter(pantalla->availableGeometry().center());
    form->move(marco.topLeft());
}

QString ZkGeneralClass::AlinearDerecha(const QString& texto, int ancho) {
    if (ancho < 0) return texto;
    if (texto.size() >= ancho) return texto.left(ancho);
    return texto.rightJustified(ancho, QLatin1Char(' '));
}

int ZkGeneralClass::TrataError(const base::Error& falla, const QString& omitido, const QString& operacion) {
    Q_UNUSED(omitido);
    if (falla.Number == 0) return 0;
    const int respuesta = dialogo_error::Mostrar(falla, dialogo_error::BotonesPorDefecto, operacion);
    try {
        dialogo_error::AgregarAlLog(dialogo_error::RutaLogTemporal(),
                                    dialogo_error::LineaLog(base::Reloj::Ahora(), operacion, falla, respuesta));
    } catch (...) {
        // A log that cannot be written gets no line; the answer still stands.
    }
    return respuesta;
}

base::Manejador ManejadorTrataError(const QString& operacion) {
    return [operacion](const base::Error& e) { return ZkGeneral().TrataError(e, QString(), operacion); };
}

QString ZkGeneralClass::CarpetaConBarra(const QString& carpeta) {
    if (carpeta.isEmpty() || carpeta.endsWith(QLatin1Char('/'))) return carpeta;
    return carpeta + QLatin1Char('/');
}

bool ZkGeneralClass::EsElementoDeArray(const QWidget* control) { return ui::EsMiembroDeArray(control); }

void ZkGeneralClass::AbreFormulario(QWidget* form, const QString& texto) {
    Q_UNUSED(texto);
    if (!form) return;
    abiertos_.removeAll(QPointer<QWidget>());
    if (!abiertos_.contains(form)) abiertos_.append(form);
}

void ZkGeneralClass::CierraFormulario(QWidget* form, const QString& texto) {
    Q_UNUSED(texto);
    abiertos_.removeAll(QPointer<QWidget>());
    if (form) abiertos_.removeAll(form);
}

QList<QWidget*> ZkGeneralClass::FormulariosAbiertos() const {
    QList<QWidget*> r;
    for (const QPointer<QWidget>& w : abiertos_)
        if (w) r.append(w.data());
    return r;
}

bool ZkGeneralClass::EstaEnLista(const QString& texto, const QStringList& lista) {
    for (const QString& e : lista)
        if (texto.compare(e, Qt::CaseInsensitive) == 0) return true;
    return false;
}
