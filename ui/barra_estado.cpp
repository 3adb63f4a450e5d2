// Keyed status bar: one sunken label per panel, placed by distribuir() (no layout
// manager: the widths follow the rules in the header). Date panels show base::Reloj's
// date as dd/mm/yyyy; a timer refreshes them every half minute so the date turns at
// midnight. Errors follow the common-controls status bar: 35600 for an unknown key or
// position, 35602 for a repeated key.
#include "ui/barra_estado.h"
#include <QFontMetricsF>
#include <QLabel>
#include <QtMath>
#include <QResizeEvent>
#include <QTimer>
#include "ui/twips.h"
#include <algorithm>
#include <numeric>
#include "base/error.h"
#include "base/reloj.h"

namespace ui {

namespace {
constexpr int kSeparacion = 2;     // between panels
constexpr int kMargenDerecho = 3;  // the last panel does not touch the window's edge
constexpr int kSangria = 3;        // text from the panel's left frame
QString fechaActual() { return base::Reloj::Ahora().date().toString(QStringLiteral("dd/MM/yyyy")); }
[[noreturn]] void fueraDeRango() { base::Lanzar(base::err::IndiceFueraDeLimites); }

// Width a label needs around its text: frames, indent and a little air on the right.
int relleno(const QLabel* l) { return 2 * l->frameWidth() + kSangria + 3; }
// Measured as the text is laid out (fractional advances), the same measure that cuts it.
int anchoNecesario(const QLabel* l, const QString& texto) {
    return qCeil(QFontMetricsF(l->font()).horizontalAdvance(texto)) + relleno(l);
}
}  // namespace

BarraEstado::BarraEstado(QWidget* parent) : QWidget(parent) {
    auto* temporizador = new QTimer(this);
    temporizador->setInterval(30 * 1000);
    connect(temporizador, &QTimer::timeout, this, [this] {
        for (const Panel& p : std::as_const(paneles_))
            if (p.estilo == EstiloPanel::Fecha) p.etiqueta->setText(fechaActual());
    });
    temporizador->start();
}

void BarraEstado::AgregarPanel(const QString& clave, EstiloPanel estilo, int anchoTwips, const QString& texto) {
    if (!clave.isEmpty()) {
        for (const Panel& p : std::as_const(paneles_))
            if (p.clave.compare(clave, Qt::CaseInsensitive) == 0) base::Lanzar(base::err::ClaveNoUnica);
    }
    auto* etiqueta = new QLabel(this);
    etiqueta->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    etiqueta->setTextFormat(Qt::PlainText);
    etiqueta->setIndent(kSangria);
    etiqueta->setMargin(0);
    etiqueta->show();
    paneles_.append({clave, estilo, anchoTwips, texto, QString(), etiqueta});
    distribuir();
}

void BarraEstado::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    distribuir();
}

// Widths: each panel starts with what its text needs, up to its nominal width (a date
// panel with a whole date). When that does not fit, the widest panels give way first,
// down to a "…". Otherwise the room left goes first to texts that are cut
// (up to what they need), then to panels below their nominal width, in proportion to
// what each lacks, and the rest to the last panel.
void BarraEstado::distribuir() {
    const int n = int(paneles_.size());
    if (n == 0) return;
    const int disponible = qMax(0, width() - kMargenDerecho - kSeparacion * (n - 1));
    QList<int> nominal, necesario, ancho, minimo;
    for (const Panel& p : std::as_const(paneles_)) {
        const bool fecha = p.estilo == EstiloPanel::Fecha;
        const int nom = PixelesDeTwips(p.ancho);
        const int nec = anchoNecesario(p.etiqueta, fecha ? QStringLiteral("00/00/0000") : p.texto);
        nominal << (fecha ? qMax(nom, nec) : nom);
        necesario << (fecha ? nominal.last() : nec);
        ancho << qMin(nominal.last(), necesario.last());
        minimo << (fecha ? ancho.last() : qMin(ancho.last(), anchoNecesario(p.etiqueta, QStringLiteral("…"))));
    }
    const auto suma = [](const QList<int>& l) { return std::accumulate(l.begin(), l.end(), 0); };
    // Grows every panel toward `meta` with `sobra` pixels, in proportion to what each lacks.
    const auto repartir = [&](int sobra, const QList<int>& meta) {
        int falta = 0;
        for (int i = 0; i < n; ++i) falta += qMax(0, meta[i] - ancho[i]);
        const int dar = qMin(sobra, falta);
        for (int i = 0; i < n && falta > 0; ++i) ancho[i] += int(qint64(dar) * qMax(0, meta[i] - ancho[i]) / falta);
    };
    if (suma(ancho) > disponible) {
        // The widest give way first: every panel is capped at one common width, the
        // highest the bar allows, never below its minimum; pixels left over by the
        // rounding go to the capped panels in order.
        const auto conTope = [&](int tope) {
            QList<int> r;
            for (int i = 0; i < n; ++i) r << qMax(minimo[i], qMin(ancho[i], tope));
            return r;
        };
        int bajo = 0, alto = *std::max_element(ancho.begin(), ancho.end());
        while (bajo < alto) {
            const int medio = (bajo + alto + 1) / 2;
            if (suma(conTope(medio)) <= disponible)
                bajo = medio;
            else
                alto = medio - 1;
        }
        QList<int> tope = conTope(bajo);
        int sobra = disponible - suma(tope);
        for (int i = 0; i < n && sobra > 0; ++i)
            if (tope[i] < ancho[i]) ++tope[i], --sobra;
        ancho = tope;
    } else {
        repartir(disponible - suma(ancho), necesario);
        repartir(disponible - suma(ancho), nominal);
        ancho.last() += qMax(0, disponible - suma(ancho));
    }
    int x = 0;
    for (int i = 0; i < n; ++i) {
        paneles_[i].etiqueta->setGeometry(x, 0, ancho[i], height());
        x += ancho[i] + kSeparacion;
        mostrar(paneles_[i]);
    }
}

void BarraEstado::mostrar(const Panel& p) const {
    if (p.estilo == EstiloPanel::Fecha) {
        p.etiqueta->setText(fechaActual());
        p.etiqueta->setToolTip(p.tooltip);
        return;
    }
    const int espacio = p.etiqueta->width() - relleno(p.etiqueta);
    const QString visible = QFontMetricsF(p.etiqueta->font()).elidedText(p.texto, Qt::ElideRight, qMax(0, espacio));
    p.etiqueta->setText(visible);
    p.etiqueta->setToolTip(!p.tooltip.isEmpty() ? p.tooltip : visible != p.texto ? p.texto : QString());
}

int BarraEstado::CantidadPaneles() const { return int(paneles_.size()); }

// A key (any case); a text of digits that is no panel's key is taken as a 1-based position.
int BarraEstado::buscar(const QString& clave) const {
    if (!clave.isEmpty()) {
        for (int i = 0; i < paneles_.size(); ++i)
            if (paneles_[i].clave.compare(clave, Qt::CaseInsensitive) == 0) return i;
        bool numero = false;
        const int posicion = clave.toInt(&numero);
        if (numero && posicion >= 1 && posicion <= paneles_.size()) return posicion - 1;
    }
    fueraDeRango();
}

QString BarraEstado::Texto(const QString& clave) const { return paneles_[buscar(clave)].texto; }

void BarraEstado::setTexto(const QString& clave, const QString& texto) {
    paneles_[buscar(clave)].texto = texto;
    distribuir();
}

QString BarraEstado::ToolTip(const QString& clave) const { return paneles_[buscar(clave)].tooltip; }

void BarraEstado::setToolTip(const QString& clave, const QString& texto) {
    Panel& p = paneles_[buscar(clave)];
    p.tooltip = texto;
    mostrar(p);
}

const BarraEstado::Panel& BarraEstado::enPosicion(int posicion) const {
    if (posicion < 1 || posicion > paneles_.size()) fueraDeRango();
    return paneles_[posicion - 1];
}

QString BarraEstado::Clave(int posicion) const { return enPosicion(posicion).clave; }

QString BarraEstado::TextoEn(int posicion) const {
    const Panel& p = enPosicion(posicion);
    if (p.estilo == EstiloPanel::Fecha) {
        p.etiqueta->setText(fechaActual());
        return p.etiqueta->text();
    }
    return p.texto;
}

QString BarraEstado::TextoVisible(int posicion) const { return enPosicion(posicion).etiqueta->text(); }

int BarraEstado::AnchoTwips(int posicion) const { return enPosicion(posicion).ancho; }

EstiloPanel BarraEstado::Estilo(int posicion) const { return enPosicion(posicion).estilo; }

}  // namespace ui
