// The main window: controls, the month list and period computation, the folder
// choice, the toolbar dispatch, the field lookup and the load/unload sequences. The
// export itself is in exportacion_remitos.cpp, the texts in textos_frm_rm_auto_impr.h.
// Geometry is given in twips (15 twips per pixel).
#include "app/frm_rm_auto_impr.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include "app/exportacion_remitos.h"
#include "app/verificacion/verificador.h"
#include "app/periodo.h"
#include "app/textos_frm_rm_auto_impr.h"
#include "base/format.h"
#include "base/texto.h"
#include "companion/zorvkit.h"
#include "session/decoracion.h"
#include "session/estado_formulario.h"
#include "session/inicio_sistema.h"
#include "session/sesion.h"
#include "ui/barra_estado.h"
#include "ui/controles.h"
#include "ui/ferrobar.h"
#include "ui/lista_desplegable.h"
#include "ui/operador.h"
#include "ui/twips.h"

using namespace base;

namespace {

constexpr int twips(int t) { return ui::PixelesDeTwips(t); }
void situar(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

}  // namespace

FrmRmAutoImpr::FrmRmAutoImpr(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmRmAutoImpr"));
    setWindowTitle(textos::kTituloVentana);
    // Fixed single border, no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twips(6795), twips(2175));
    // The window's geometry is that of the suite's 8-point "MS Sans Serif" texts.
    QFont letra(QStringLiteral("MS Sans Serif"));
    letra.setPointSizeF(8);
    setFont(letra);

    Frame2 = new QFrame(this);
    Frame2->setFrameShape(QFrame::Box);
    Frame2->setFrameShadow(QFrame::Sunken);
    situar(Frame2, 120, 720, 6615, 1095);

    // The fields are created in the window's saved-state order: period end, period
    // start, folder, year, then the month list (the year is restored before the month,
    // so the recomputed period uses the restored year).
    auto campo = [&](int indice, const char* dataField, QWidget* padre, int l, int t, int w, int h) {
        auto* txt = new QLineEdit(padre);
        ui::Registrar(txt, QStringLiteral("Txtfields"), indice);
        ui::setDataField(txt, QString::fromUtf8(dataField));
        situar(txt, l, t, w, h);
        txt->installEventFilter(this);
        Txtfields[indice] = txt;
    };
    campo(1, "FECHA_HASTA", this, 3720, 1920, 2055, 285);
    campo(0, "FECHA_DESDE", this, 360, 1920, 1935, 285);
    // The period fields hold state (saved with the form, read by the export) and are
    // never shown nor reached with the keyboard: the user edits year and month only.
    for (QLineEdit* periodo : {Txtfields[1], Txtfields[0]}) {
        periodo->setFocusPolicy(Qt::NoFocus);
        periodo->hide();
    }
    campo(3, "Carpeta", Frame2, 1320, 600, 4335, 285);
    campo(2, "AÑO", Frame2, 1320, 240, 615, 285);
    // The folder is not limited to the suite's 250 characters: a longer path would be cut
    // when set from code (the folder dialog, saved state, the command line) and the file
    // would land in another folder. The file system refuses what it cannot use.
    Txtfields[3]->setToolTip(textos::kAyudaCarpeta);
    // Digits and blanks only, typed or pasted: the year goes into the file name and the
    // period as it is.
    Txtfields[2]->setValidator(periodo::ValidadorDeAnio(Txtfields[2]));

    cmbCuatrimestre = new ui::ListaDesplegable(Frame2);
    ui::Registrar(cmbCuatrimestre, QStringLiteral("cmbCuatrimestre"));
    situar(cmbCuatrimestre, 3000, 240, 3495, 315);
    cmbCuatrimestre->installEventFilter(this);

    Ferrobar1 = new ui::Ferrobar(this);
    ui::Registrar(Ferrobar1, QStringLiteral("Ferrobar1"));
    // The purchases VAT book files of the same month and folder.
    Ferrobar1->AgregarBoton(QStringLiteral("COMPRAS"), textos::kBotonCompras, textos::kAyudaBotonCompras, Qt::Key_F4,
                            QStyle::SP_FileDialogDetailedView);
    situar(Ferrobar1, 0, 0, 6735, 615);

    ui::Registrar(Frame2, QStringLiteral("Frame2"));

    auto etiqueta = [&](QLabel*& destino, const QString& nombre, int indice, const QString& texto, int l, int t, int w,
                        int h) {
        destino = new QLabel(texto, Frame2);
        ui::Registrar(destino, nombre, indice);
        situar(destino, l, t, w, h);
    };
    QLabel* etiqueta2 = nullptr;
    QLabel* etiqueta3 = nullptr;
    etiqueta(etiqueta2, QStringLiteral("Label1"), 2, textos::kEtiquetaAnio, 120, 240, 1095, 255);
    etiqueta(Label2, QStringLiteral("Label2"), -1, textos::kEtiquetaMes, 2280, 240, 855, 255);
    etiqueta(etiqueta3, QStringLiteral("Label1"), 3, textos::kEtiquetaCarpeta, 120, 600, 1335, 255);
    Label1[2] = etiqueta2;
    Label1[3] = etiqueta3;

    CmdDestino = new QPushButton(textos::kBotonCarpeta, Frame2);
    ui::Registrar(CmdDestino, QStringLiteral("CmdDestino"));
    QFont negrita(QStringLiteral("MS Sans Serif"));
    negrita.setPointSizeF(8.25);
    negrita.setBold(true);
    CmdDestino->setFont(negrita);
    CmdDestino->setToolTip(textos::kAyudaBotonCarpeta);
    situar(CmdDestino, 5760, 600, 615, 375);
    CmdDestino->installEventFilter(this);

    // The status bar along the bottom of the window.
    sbStatusBar = new ui::BarraEstado(this);
    ui::Registrar(sbStatusBar, QStringLiteral("sbStatusBar"));
    situar(sbStatusBar, 0, 1920, 6795, 255);
    sbStatusBar->AgregarPanel(QStringLiteral("VERSION"), ui::EstiloPanel::Texto, 1000, QStringLiteral("..."));
    sbStatusBar->AgregarPanel(QStringLiteral("SERVER"), ui::EstiloPanel::Texto, 1440);
    sbStatusBar->AgregarPanel(QStringLiteral("BASEDEDATOS"), ui::EstiloPanel::Texto, 1440);
    sbStatusBar->AgregarPanel(QStringLiteral("USUARIO"), ui::EstiloPanel::Texto, 1440);
    sbStatusBar->AgregarPanel(QStringLiteral("CAJA"), ui::EstiloPanel::Texto, 1200);
    sbStatusBar->AgregarPanel(QString(), ui::EstiloPanel::Fecha, 1000);
    sbStatusBar->AgregarPanel(QStringLiteral("MENSAJE"), ui::EstiloPanel::Texto, 4000);

    AjustarEtiquetas();

    // Tab order: year, month, folder, folder button, the toolbar's buttons, and back to
    // the year, which has the focus when the window opens. The toolbar's buttons see
    // key presses through the window too.
    QList<QWidget*> orden = {Txtfields[2], cmbCuatrimestre, Txtfields[3], CmdDestino};
    for (const QString& nombre : Ferrobar1->Orden()) {
        QWidget* boton = Ferrobar1->Boton(nombre);
        boton->installEventFilter(this);
        orden << boton;
    }
    for (int i = 0; i + 1 < orden.size(); ++i) QWidget::setTabOrder(orden[i], orden[i + 1]);
    Txtfields[2]->setFocus();

    connect(cmbCuatrimestre, &ui::ListaDesplegable::Click, this, &FrmRmAutoImpr::cmbCuatrimestre_Click);
    connect(Txtfields[2], &QLineEdit::textChanged, this, &FrmRmAutoImpr::Anio_Change);
    connect(Txtfields[2], &QLineEdit::textEdited, this, [this] { anioSinConfirmar_ = true; });
    connect(CmdDestino, &QPushButton::clicked, this, &FrmRmAutoImpr::CmdDestino_Click);
    connect(Ferrobar1, &ui::Ferrobar::ButtonClick, this, &FrmRmAutoImpr::Ferrobar1_ButtonClick);
}

QList<QWidget*> FrmRmAutoImpr::MiembrosTxtfields() const {
    QList<QWidget*> miembros;
    for (QLineEdit* txt : Txtfields) miembros << txt;
    return miembros;
}

QLineEdit* FrmRmAutoImpr::Campo(const QString& campo) const {
    const int indice = ZkControles().IndicePorCampo(campo, MiembrosTxtfields());
    return Txtfields.value(indice, nullptr);
}

// The twips of the labels were measured with a narrower font than the ones a Linux
// desktop offers: each label gets the width of its text in the window's font, the year
// and folder fields start after the wider of the two labels of their column (the folder
// field keeps its right edge), and no label reaches into the control beside it.
void FrmRmAutoImpr::AjustarEtiquetas() {
    constexpr int separacion = 4;
    auto anchoTexto = [](const QLabel* l) {
        return l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->frameWidth() + 2 * l->margin();
    };
    QLabel* anio = Label1[2];
    QLabel* carpeta = Label1[3];
    const int izquierda = qMax(Txtfields[2]->x(), anio->x() + qMax(anchoTexto(anio), anchoTexto(carpeta)) + separacion);
    const int derechaCarpeta = Txtfields[3]->x() + Txtfields[3]->width();
    Txtfields[2]->move(izquierda, Txtfields[2]->y());
    Txtfields[3]->setGeometry(izquierda, Txtfields[3]->y(), derechaCarpeta - izquierda, Txtfields[3]->height());
    for (QLabel* l : {anio, carpeta}) l->resize(izquierda - separacion - l->x(), l->height());
    Label2->resize(qMin(Label2->width(), cmbCuatrimestre->x() - separacion - Label2->x()), Label2->height());
}

void FrmRmAutoImpr::Form_Load() {
    QString conexion;
    InicioSistema(false, QString(), conexion, 3);
    if (gSesion().Terminado) return;
    ZkGeneral().PreparaFormulario(this, false);
    DecoraFormulario(this);
    ArmaBarraEstado(sbStatusBar, QString());
    for (uint32_t dispid : {0x68030008u, 0x68030004u, 0x68030006u, 0x68030001u, 0x68030007u})
        Ferrobar1->setPropiedad(dispid, false);
    ZkGeneral().AbreFormulario(this, QString());
    LlenarListaDeMeses();
    LeeConfigForm(this, QString(), QString());
}

void FrmRmAutoImpr::LlenarListaDeMeses() {
    cmbCuatrimestre->Clear();
    for (int i = 0; i < periodo::kMeses; ++i) cmbCuatrimestre->AddItem(periodo::TextoDeMes(i));
}

void FrmRmAutoImpr::cmbCuatrimestre_Click() {
    anioSinConfirmar_ = false;
    CalcularPeriodo(true);
}

bool FrmRmAutoImpr::MesElegido() const {
    const int mes = cmbCuatrimestre->ListIndex();
    return mes >= 1 && mes <= 12;
}

void FrmRmAutoImpr::Anio_Change() {
    if (MesElegido()) CalcularPeriodo(false);
}

void FrmRmAutoImpr::Anio_Confirmado() {
    if (!anioSinConfirmar_) return;
    anioSinConfirmar_ = false;
    if (MesElegido()) CalcularPeriodo(true);
}

void FrmRmAutoImpr::CalcularPeriodo(bool avisar) {
    QLineEdit* desde = Campo(QStringLiteral("FECHA_DESDE"));
    QLineEdit* hasta = Campo(QStringLiteral("FECHA_HASTA"));
    desde->clear();
    hasta->clear();

    const QString anio = Campo(QStringLiteral("AÑO"))->text();
    switch (periodo::ValidarAnio(anio)) {
    case periodo::Anio::Falta:
        if (avisar) ui::operador().MsgBox(textos::kSinAnio, ui::vbCritical + ui::vbOKOnly, textos::kTituloValidacion);
        return;
    case periodo::Anio::NoValido:
        if (avisar)
            ui::operador().MsgBox(textos::kAnioNoValido, ui::vbCritical + ui::vbOKOnly, textos::kTituloValidacion);
        return;
    case periodo::Anio::Valido:
        break;
    }
    const double valor = Val(anio);
    if (!MesElegido()) return;
    const int mes = cmbCuatrimestre->ListIndex();

    const QString mm = Format(Variant(mes), QStringLiteral("00"));
    // January's last day is fixed; the other months ask the library, given the typed
    // year so that February of a leap year ends on the 29th.
    const QString dd =
        mes == 1 ? QStringLiteral("31")
                 : Format(Variant(ZkGeneral().DiasDelMes(mes, static_cast<int>(valor))), QStringLiteral("00"));
    desde->setText(QStringLiteral("01/") + mm + QStringLiteral("/") + anio);
    hasta->setText(dd + QStringLiteral("/") + mm + QStringLiteral("/") + anio);
    ui::setTag(cmbCuatrimestre, periodo::AbreviaturaDeMes(mes));
}

QString FrmRmAutoImpr::BrowseForDirectory(long) {
    // The chooser starts in the folder the field already holds.
    return ui::operador().ElegirCarpeta(textos::kTituloCarpeta, this, Txtfields[3]->text());
}

void FrmRmAutoImpr::CmdDestino_Click() {
    const QString carpeta = BrowseForDirectory(static_cast<long>(winId()));
    if (!carpeta.isEmpty()) Txtfields[3]->setText(ZkGeneral().CarpetaConBarra(carpeta));
}

void FrmRmAutoImpr::Ferrobar1_ButtonClick(const QString& nombre) {
    // A toolbar command settles a typed year: the export validates the year itself.
    anioSinConfirmar_ = false;
    const QString boton = UCase(nombre);
    if (Iguales(boton, QStringLiteral("NUEVO")) || Iguales(boton, QStringLiteral("BORRAR"))) {
        return;
    } else if (Iguales(boton, QStringLiteral("GRABAR"))) {
        ActualizarDatos();
    } else if (Iguales(boton, QStringLiteral("COMPRAS"))) {
        Compras();
    } else if (Iguales(boton, QStringLiteral("CONSULTAR"))) {
        CmdConsultar();
    } else if (Iguales(boton, QStringLiteral("CERRAR"))) {
        Form_Unload();
    }
}

void FrmRmAutoImpr::CmdConsultar() {
    QLineEdit* actual = Txtfields.value(IndiceCampoActual, nullptr);
    if (!actual) return;
    QString resultado;
    if (Iguales(Trim(ui::Tag(actual)), QStringLiteral("FECHA"))) {
        const QDate fecha = ZkGeneral().ElegirFecha();
        if (fecha.isValid()) resultado = Format(Variant(fecha), QStringLiteral("dd/mm/yyyy"));
    } else if (QLineEdit* mismo = Campo(ui::DataField(actual))) {
        mismo->setText(Trim(resultado));
    }
    actual->setText(Trim(resultado));
}

remitos::Pedido FrmRmAutoImpr::PedidoDelMes() const {
    return remitos::Pedido{
        .mes = cmbCuatrimestre->ListIndex(),
        .abreviatura = ui::Tag(cmbCuatrimestre),
        .anio = Campo(QStringLiteral("AÑO"))->text(),
        .desde = Campo(QStringLiteral("FECHA_DESDE"))->text(),
        .hasta = Campo(QStringLiteral("FECHA_HASTA"))->text(),
        .carpeta = Txtfields[3]->text(),
    };
}

base::Resultado FrmRmAutoImpr::ActualizarDatos() {
    const remitos::Pedido pedido = PedidoDelMes();
    if (!remitos::Validar(pedido)) return base::Resultado::Rechazado;
    const base::Resultado r = remitos::Exportar(
        pedido,
        [this](const QString& ruta, const QString& dato, bool noAgrega) { return CrearArchivo(ruta, dato, noAgrega); },
        archivos_);
    if (r != base::Resultado::Escrito) return r;
    // The file written is read back against the import's rules.
    const QString ruta = remitos::RutaDelArchivo(pedido);
    const auto hallado = verificacion::VerificarDespuesDeExportar({ruta}, verificacion::RutaDeInforme(ruta));
    return hallado.rechazadas > 0 ? base::Resultado::EscritoConObservaciones : r;
}

bool FrmRmAutoImpr::CrearArchivo(const QString& Ruta, const QString& Dato, bool NoAgrega) {
    bool escrito = true;
    try {
        archivos_.Linea(Ruta, Dato, NoAgrega);
    } catch (...) {
        escrito = false;
    }
    QCoreApplication::processEvents();
    return escrito;
}

void FrmRmAutoImpr::Form_Unload() {
    if (descargado_) return;
    descargado_ = true;
    GrabaConfigForm(this, QString(), QString());
    ZkGeneral().CierraFormulario(this, QString());
    TerminarPrograma(0);
}

void FrmRmAutoImpr::closeEvent(QCloseEvent* e) {
    Form_Unload();
    e->accept();
}

// The window sees key presses before its fields: each key goes to the toolbar's
// key-handling method, which may consume it; a field that gets the focus becomes the
// current field.
//
// A year typed after the month is confirmed with Enter or by leaving the field for
// another one of this window (not when a dialog or another program takes the focus):
// that is when the month choice's messages about the year are shown, once.
bool FrmRmAutoImpr::eventFilter(QObject* objeto, QEvent* evento) {
    const bool enAnio = objeto == Txtfields.value(2);
    if (evento->type() == QEvent::KeyPress) {
        int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (enAnio && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) Anio_Confirmado();
        Ferrobar1->ManejarTecla(tecla);
        if (tecla == 0) return true;
    } else if (evento->type() == QEvent::FocusIn) {
        for (auto it = Txtfields.cbegin(); it != Txtfields.cend(); ++it)
            if (it.value() == objeto) IndiceCampoActual = it.key();
    } else if (evento->type() == QEvent::FocusOut && enAnio) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) Anio_Confirmado();
    }
    return QWidget::eventFilter(objeto, evento);
}
