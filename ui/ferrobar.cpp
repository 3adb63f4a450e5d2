// Ferrobar: eight QToolButtons in a row; the table below is the whole mapping of
// names, property words, dispatch identifiers, keys, icons and tooltips (see the
// header for the same table in words).
#include "ui/ferrobar.h"
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include "ui/imagen_png.h"

namespace ui {

namespace {
struct DefBoton {
    const char* nombre;   // reported by ButtonClick
    const char* palabra;  // "<palabra>enabled"
    uint32_t dispid;
    int tecla;
    QStyle::StandardPixmap icono;
    const char* texto;
    const char* ayuda;
};

const DefBoton kBotones[] = {
    {"NUEVO", "nuevo", 0x68030001, Qt::Key_F5, QStyle::SP_FileIcon, "Nuevo", "Nuevo (F5)"},
    {"BORRAR", "borrar", 0x68030004, Qt::Key_F6, QStyle::SP_TrashIcon, "Borrar", "Borrar (F6)"},
    {"REPORTE", "reporte", 0x68030006, Qt::Key_F7, QStyle::SP_FileDialogDetailedView, "Reporte", "Reporte (F7)"},
    {"CONSULTAR", "consulta", 0x68030005, Qt::Key_F3, QStyle::SP_FileDialogContentsView, "Consultar", "Consultar (F3)"},
    {"PLANILLA", "planilla", 0x68030007, Qt::Key_F8, QStyle::SP_FileDialogListView, "Planilla", "Planilla (F8)"},
    {"CANCELAR", "cancelar", 0x68030008, Qt::Key_F9, QStyle::SP_DialogCancelButton, "Cancelar", "Cancelar (F9)"},
    {"GRABAR", "grabar", 0x68030002, Qt::Key_F2, QStyle::SP_DialogSaveButton, "Grabar", "Grabar (F2)"},
    {"CERRAR", "cerrar", 0x68030003, Qt::Key_Escape, QStyle::SP_DialogCloseButton, "Cerrar", "Cerrar (Esc)"},
};

// The images the common styles draw for the bar's standard pixmaps, in their 16 and 32
// pixel sizes (Qt's own resources). Read straight from there, a button's icon costs two
// small files; asked of the style, it first searches the desktop's icon theme, folder by
// folder, on every start.
QString imagenDelEstilo(QStyle::StandardPixmap icono) {
    const char* nombre = nullptr;
    switch (icono) {
    case QStyle::SP_FileIcon:
        nombre = "file";
        break;
    case QStyle::SP_TrashIcon:
        nombre = "trash";
        break;
    case QStyle::SP_FileDialogDetailedView:
        nombre = "viewdetailed";
        break;
    case QStyle::SP_FileDialogContentsView:
        nombre = "filecontents";
        break;
    case QStyle::SP_FileDialogListView:
        nombre = "viewlist";
        break;
    case QStyle::SP_DialogCancelButton:
        nombre = "standardbutton-cancel";
        break;
    case QStyle::SP_DialogSaveButton:
        nombre = "standardbutton-save";
        break;
    case QStyle::SP_DialogCloseButton:
        nombre = "standardbutton-close";
        break;
    default:
        return QString();
    }
    return QStringLiteral(":/qt-project.org/styles/commonstyle/images/") + QLatin1String(nombre);
}

// A button's icon, read the first time it is painted or measured: a bar that is never
// shown (a run without a window) decodes no image, and one that is shown decodes them
// only when it paints.
class IconoDiferido : public QIconEngine {
  public:
    IconoDiferido(QStyle::StandardPixmap icono, QWidget* dueno) : icono_(icono), dueno_(dueno) {}

    void paint(QPainter* pintor, const QRect& rect, QIcon::Mode modo, QIcon::State estado) override {
        real().paint(pintor, rect, Qt::AlignCenter, modo, estado);
    }
    QPixmap pixmap(const QSize& tamano, QIcon::Mode modo, QIcon::State estado) override {
        return real().pixmap(tamano, modo, estado);
    }
    QPixmap scaledPixmap(const QSize& tamano, QIcon::Mode modo, QIcon::State estado, qreal escala) override {
        return real().pixmap(tamano, escala, modo, estado);
    }
    QSize actualSize(const QSize& tamano, QIcon::Mode modo, QIcon::State estado) override {
        return real().actualSize(tamano, modo, estado);
    }
    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State estado) override {
        return real().availableSizes(modo, estado);
    }
    // Every standard image the bar asks for exists; the style is asked only for pixels.
    bool isNull() override { return cargado_ && icono_cargado_.isNull(); }
    QString key() const override { return QStringLiteral("IconoDiferido"); }
    QIconEngine* clone() const override { return new IconoDiferido(*this); }

  private:
    const QIcon& real() {
        if (!cargado_) {
            const QString imagen = imagenDelEstilo(icono_);
            if (!imagen.isEmpty() && QFileInfo::exists(imagen + QStringLiteral("-16.png"))) {
                icono_cargado_.addPixmap(LeerPng(imagen + QStringLiteral("-16.png")));
                icono_cargado_.addPixmap(LeerPng(imagen + QStringLiteral("-32.png")));
            } else {
                // Another build of Qt, without these images: the style's own icon.
                QStyle* estilo = dueno_ ? dueno_->style() : QApplication::style();
                icono_cargado_ = estilo->standardIcon(icono_, nullptr, dueno_.data());
            }
            cargado_ = true;
        }
        return icono_cargado_;
    }

    QStyle::StandardPixmap icono_;
    QPointer<QWidget> dueno_;
    bool cargado_ = false;
    QIcon icono_cargado_;
};

// "grabar", "GRABAR", "grabarenabled", "consultar" -> the table entry; nullptr when none.
const DefBoton* porPalabra(const QString& texto) {
    QString p = texto.trimmed().toLower();
    if (p.endsWith(QLatin1String("enabled"))) p.chop(7);
    for (const DefBoton& d : kBotones)
        if (p == QLatin1String(d.palabra) || p == QString::fromLatin1(d.nombre).toLower()) return &d;
    return nullptr;
}
const DefBoton* porDispid(uint32_t dispid) {
    for (const DefBoton& d : kBotones)
        if (d.dispid == dispid) return &d;
    return nullptr;
}
}  // namespace

Ferrobar::Ferrobar(QWidget* parent) : QWidget(parent) {
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(2, 0, 2, 0);  // the whole height for icon and text
    capa->setSpacing(1);
    for (const DefBoton& d : kBotones)
        capa->addWidget(
            crearBoton(QString::fromLatin1(d.nombre), QString::fromUtf8(d.texto), QString::fromUtf8(d.ayuda), d.icono));
    capa->addStretch(1);
}

QToolButton* Ferrobar::crearBoton(const QString& nombre, const QString& texto, const QString& ayuda,
                                  QStyle::StandardPixmap icono) {
    auto* b = new QToolButton(this);
    b->setObjectName(nombre);
    b->setIcon(QIcon(new IconoDiferido(icono, this)));
    b->setIconSize(QSize(16, 16));
    b->setText(texto);
    b->setToolTip(ayuda);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFocusPolicy(Qt::TabFocus);  // reached with Tab, never taken by a click
    b->setAutoRaise(styleBar_ != 0);
    connect(b, &QToolButton::clicked, this, [this, nombre] { emit ButtonClick(nombre); });
    botones_.insert(nombre, b);
    return b;
}

void Ferrobar::AgregarBoton(const QString& nombre, const QString& texto, const QString& ayuda, int tecla,
                            QStyle::StandardPixmap icono) {
    auto* capa = static_cast<QHBoxLayout*>(layout());
    capa->insertWidget(capa->indexOf(botones_.value(QStringLiteral("CERRAR"))),
                       crearBoton(nombre, texto, ayuda, icono));
    agregados_.emplace_back(nombre, tecla);
}

QStringList Ferrobar::Orden() const {
    QStringList r;
    for (int i = 0; i < layout()->count(); ++i)
        if (QWidget* w = layout()->itemAt(i)->widget()) r.append(w->objectName());
    return r;
}

QStringList Ferrobar::NombresBotones() {
    QStringList r;
    for (const DefBoton& d : kBotones) r.append(QString::fromLatin1(d.nombre));
    return r;
}

void Ferrobar::setHabilitado(const QString& palabra, bool valor) {
    const DefBoton* d = porPalabra(palabra);
    if (!d) return;
    QToolButton* b = botones_.value(QString::fromLatin1(d->nombre));
    b->setVisible(valor);
    b->setEnabled(valor);
}

bool Ferrobar::Habilitado(const QString& palabra) const {
    const DefBoton* d = porPalabra(palabra);
    if (!d) return false;
    const QToolButton* b = botones_.value(QString::fromLatin1(d->nombre));
    return !b->isHidden() && b->isEnabled();
}

void Ferrobar::setPropiedad(uint32_t dispid, bool valor) {
    if (const DefBoton* d = porDispid(dispid)) setHabilitado(QString::fromLatin1(d->palabra), valor);
}

bool Ferrobar::Propiedad(uint32_t dispid) const {
    const DefBoton* d = porDispid(dispid);
    return d && Habilitado(QString::fromLatin1(d->palabra));
}

void Ferrobar::setStyleBar(double estilo) {
    styleBar_ = estilo;
    for (QToolButton* b : std::as_const(botones_)) b->setAutoRaise(estilo != 0);
}

void Ferrobar::ManejarTecla(int& tecla) {
    for (const auto& [nombre, suya] : agregados_) {
        const QToolButton* b = botones_.value(nombre);
        if (suya != tecla || b->isHidden() || !b->isEnabled()) continue;
        tecla = 0;
        emit ButtonClick(nombre);
        return;
    }
    for (const DefBoton& d : kBotones) {
        if (d.tecla != tecla) continue;
        const QString nombre = QString::fromLatin1(d.nombre);
        if (!Habilitado(QString::fromLatin1(d.palabra))) return;
        tecla = 0;
        emit ButtonClick(nombre);
        return;
    }
}

QToolButton* Ferrobar::Boton(const QString& nombre) const {
    for (auto it = botones_.cbegin(); it != botones_.cend(); ++it)
        if (it.key().compare(nombre, Qt::CaseInsensitive) == 0) return it.value();
    return nullptr;
}

}  // namespace ui
