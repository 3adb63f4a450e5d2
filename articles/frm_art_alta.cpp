// The article quick-create window: controls and keys, the catalogue fetch and the
// creation. SQL values go through LiteralSQL; the catalogue request never raises, and
// a failure of the database steps goes to the program-wide error dialog.
#include "articles/frm_art_alta.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include "ado/recordset.h"
#include "articles/core/articulos.h"
#include "articles/core/busca_articulo.h"
#include "articles/lector_json.h"
#include "base/numeros.h"
#include "base/texto.h"
#include "companion/zorvkit.h"
#include "data/global.h"
#include "base/literal_sql.h"
#include "session/cfg.h"
#include "ui/controles.h"
#include "ui/operador.h"

using base::Trim;

namespace {

const QString kAvisoOperador = QStringLiteral("Aviso al Operador");
const QString kNoExiste = QStringLiteral("Actualmente el codigo informado no existe en la base maestra");

// The text of the catalogue's "Descripcion" value: a text as it is, a number as the
// suite writes it; anything else has no description.
QString textoDe(const ValorJson& v) {
    if (v.tipo() == ValorJson::Tipo::Texto) return v.texto();
    if (v.tipo() == ValorJson::Tipo::Numero) return base::TextoGeneral(v.numero());
    return QString();
}

}  // namespace

FrmArtAlta::FrmArtAlta(QWidget* parent) : FrmArtAlta(DBMain(), parent) {}

FrmArtAlta::FrmArtAlta(DB_Dll& db, QWidget* parent) : QDialog(parent), db_(db) {
    setObjectName(QStringLiteral("FrmArtAlta"));
    setWindowTitle(QStringLiteral("Articulos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    QFont letra(QStringLiteral("MS Sans Serif"));
    letra.setPointSizeF(8);
    setFont(letra);

    LblInexistente = new QLabel(QStringLiteral("El Articulo informado es inexistente...!"), this);
    ui::Registrar(LblInexistente, QStringLiteral("LblInexistente"));
    QFont titulo = letra;
    titulo.setPointSizeF(12);
    titulo.setBold(true);
    LblInexistente->setFont(titulo);
    LblInexistente->setStyleSheet(QStringLiteral("color: #c00000;"));

    LblAyuda =
        new QLabel(QStringLiteral("Puede obtener los datos desde la base de codigos de barra (F7) o completar los "
                                  "datos y pulsar F2 para dar de alta el producto desde esta misma pantalla."),
                   this);
    ui::Registrar(LblAyuda, QStringLiteral("LblAyuda"));
    LblAyuda->setWordWrap(true);

    auto* grilla = new QGridLayout;
    auto campo = [&](int indice, const QString& dataField, const QString& etiqueta, int largo) {
        auto* lbl = new QLabel(etiqueta, this);
        ui::Registrar(lbl, QStringLiteral("LblCampo"), indice);
        auto* txt = new QLineEdit(this);
        ui::Registrar(txt, QStringLiteral("Txtfields"), indice);
        ui::setDataField(txt, dataField);
        txt->setMaxLength(largo);
        txt->installEventFilter(this);
        lbl->setBuddy(txt);
        grilla->addWidget(lbl, indice, 0);
        grilla->addWidget(txt, indice, 1);
        LblCampo[indice] = lbl;
        Txtfields[indice] = txt;
    };
    // The lengths are those of the article master's columns, so a typed text is never
    // cut by the database.
    campo(0, QStringLiteral("Codigo"), QStringLiteral("Codigo de Barras"), 25);
    campo(1, QStringLiteral("Descripcion"), QStringLiteral("Descripción"), 100);
    campo(2, QStringLiteral("Precio"), QStringLiteral("Precio"), 20);
    Txtfields[1]->setMinimumWidth(360);
    Txtfields[2]->setMaximumWidth(120);
    Txtfields[0]->setMaximumWidth(200);

    CmdMaestro = new QPushButton(QStringLiteral("[F7] Obtener de Base Maestra"), this);
    ui::Registrar(CmdMaestro, QStringLiteral("CmdMaestro"));
    grilla->addWidget(CmdMaestro, 0, 2);

    LblProceso = new QLabel(this);
    ui::Registrar(LblProceso, QStringLiteral("LblProceso"));
    LblProceso->setFrameShape(QFrame::StyledPanel);
    LblProceso->setMinimumHeight(22);

    CmdAlta = new QPushButton(QStringLiteral("[F2] &Alta"), this);
    ui::Registrar(CmdAlta, QStringLiteral("CmdAlta"));
    CmdCancelar = new QPushButton(QStringLiteral("[ESC] &Cancelar"), this);
    ui::Registrar(CmdCancelar, QStringLiteral("CmdCancelar"));
    LblCerrar = new QLabel(QStringLiteral("Pulse ESC para cerrar esta pantalla."), this);
    ui::Registrar(LblCerrar, QStringLiteral("LblCerrar"));
    // Return in a field moves to the next one; it never presses a button.
    for (QPushButton* b : {CmdMaestro, CmdAlta, CmdCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* botones = new QHBoxLayout;
    botones->addWidget(LblCerrar);
    botones->addStretch();
    botones->addWidget(CmdAlta);
    botones->addWidget(CmdCancelar);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(LblInexistente);
    todo->addWidget(LblAyuda);
    todo->addLayout(grilla);
    todo->addWidget(LblProceso);
    todo->addLayout(botones);
    todo->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(Txtfields[0], Txtfields[1]);
    setTabOrder(Txtfields[1], Txtfields[2]);
    setTabOrder(Txtfields[2], CmdAlta);
    setTabOrder(CmdAlta, CmdCancelar);
    setTabOrder(CmdCancelar, CmdMaestro);

    connect(CmdMaestro, &QPushButton::clicked, this, &FrmArtAlta::CmdMaestro_Click);
    connect(CmdAlta, &QPushButton::clicked, this, &FrmArtAlta::CmdAlta_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmArtAlta::CmdCancelar_Click);
}

QList<QWidget*> FrmArtAlta::MiembrosTxtfields() const {
    QList<QWidget*> miembros;
    for (QLineEdit* txt : Txtfields) miembros << txt;
    return miembros;
}

QLineEdit* FrmArtAlta::Campo(const QString& campo) const {
    return Txtfields.value(ZkControles().IndicePorCampo(campo, MiembrosTxtfields()), nullptr);
}

void FrmArtAlta::mostrarProceso(const QString& texto) {
    LblProceso->setText(texto);
    LblProceso->repaint();
}

bool FrmArtAlta::Form_KeyDown(int tecla) {
    // While F7 waits the window takes no other command: the operator's next step
    // depends on the answer.
    if (consulta_ && (tecla == Qt::Key_F2 || tecla == Qt::Key_F7)) return true;
    switch (tecla) {
    case Qt::Key_F2:
        CmdAlta_Click();
        return true;
    case Qt::Key_Escape:
        CmdCancelar_Click();
        return true;
    case Qt::Key_F7:
        CmdMaestro_Click();
        return true;
    default:
        return false;
    }
}

void FrmArtAlta::keyPressEvent(QKeyEvent* e) {
    if (Form_KeyDown(e->key())) return;
    QDialog::keyPressEvent(e);
}

bool FrmArtAlta::eventFilter(QObject* objeto, QEvent* evento) {
    // In the text fields each key goes first to the library's key test; a key it
    // handles (Return, Enter, the arrows: field navigation) goes no further.
    if (evento->type() == QEvent::KeyPress) {
        int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (ZkControles().EsTeclaNavegacion(tecla)) {
            ZkControles().ProcesarTecla(tecla, this);
            if (tecla == 0) return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmArtAlta::reject() { CmdCancelar_Click(); }

void FrmArtAlta::CmdMaestro_Click() {
    if (consulta_) return;  // one request at a time
    QLineEdit* descripcion = Campo(QStringLiteral("Descripcion"));
    mostrarProceso(QStringLiteral("Consultando Base Maestra..."));
    const QString codigo = Trim(Campo(QStringLiteral("Codigo"))->text());
    if (codigo.isEmpty()) {
        mostrarProceso(QString());
        ui::operador().MsgBox(QStringLiteral("Debe informar el numero de Codigo de Barras"), ui::vbCritical,
                              kAvisoOperador);
        descripcion->clear();
        descripcion->setFocus();
        return;
    }

    const QString url = Cfg(QStringLiteral("URLBaseMaestra"));
    CancelacionBaseMaestra cancelacion;
    consulta_ = &cancelacion;
    esperando(true);
    const RespuestaBaseMaestra r = ConsultarBaseMaestra(url, codigo, EsperaBaseMaestraMs, &cancelacion);
    esperando(false);
    consulta_ = nullptr;
    if (r.cancelada) {
        // Abandoned by the operator: the fields stay as they were typed.
        mostrarProceso(r.falla);
        Campo(QStringLiteral("Codigo"))->setFocus();
        return;
    }
    if (!r.correcta) {
        // The catalogue could not be asked: the typed description stays.
        mostrarProceso(r.falla);
        descripcion->setFocus();
        return;
    }
    // The service answers a list of one object.
    QString texto = r.texto;
    texto.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    const ValorJson leido = ReadJson(texto);
    QString encontrada;
    if (!Trim(r.texto).isEmpty() && leido.esDiccionario())
        encontrada = textoDe(leido.diccionario()->Item(QStringLiteral("Descripcion")));
    if (Trim(encontrada).isEmpty()) {
        mostrarProceso(kNoExiste);
        descripcion->clear();
        descripcion->setFocus();
        return;
    }
    mostrarProceso(QStringLiteral("Encontrado..."));
    mostrarProceso(QStringLiteral("Correcto."));
    descripcion->setText(encontrada);
    Campo(QStringLiteral("Precio"))->setFocus();
}

void FrmArtAlta::CmdAlta_Click() {
    pAceptar = true;
    if (!Trim(Campo(QStringLiteral("Descripcion"))->text()).isEmpty())
        base::PasoGuardado([this] { Alta(); }, ManejadorControlErrores(QStringLiteral("FrmArtAlta.CmdAlta_Click")));
    hide();
}

void FrmArtAlta::CmdCancelar_Click() {
    if (consulta_) {
        consulta_->Cancelar();
        return;
    }
    pAceptar = false;
    hide();
}

void FrmArtAlta::esperando(bool espera) {
    for (QLineEdit* txt : Txtfields) txt->setEnabled(!espera);
    CmdMaestro->setEnabled(!espera);
    CmdAlta->setEnabled(!espera);
    if (espera) {
        CmdCancelar->setFocus();
        QApplication::setOverrideCursor(Qt::BusyCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void FrmArtAlta::Alta() {
    const QString codigo = Campo(QStringLiteral("Codigo"))->text();
    const QString descripcion = Campo(QStringLiteral("Descripcion"))->text();
    const QString clasePrecio = Cfg(QStringLiteral("ClasePrecioVenta"));
    DB_Dll& db = db_;

    ado::Recordset rs;
    if (db.ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), codigo, QStringLiteral("codigobarra"), &rs, 8)) {
        const QString texto = QStringLiteral("Ya existe un articulo con ese codigo de barras.\r\nArticulo ") +
                              Trim(ZkGeneral().ValorSeguro(rs.Fields(QStringLiteral("IdArticulo"))).toString()) +
                              QStringLiteral(" - ") +
                              Trim(ZkGeneral().ValorSeguro(rs.Fields(QStringLiteral("Descripcion"))).toString()) +
                              QStringLiteral("\r\n¿Ingresarlo igual?");
        db.CierraRecordset(rs);
        if (ui::operador().MsgBox(texto, ui::vbYesNo + ui::vbInformation, kAvisoOperador) == ui::vbNo) return;
    }
    db.CierraRecordset(rs);
    if (Trim(clasePrecio).isEmpty()) {
        ui::operador().MsgBox(
            QStringLiteral("Debe informar la clase de precio por default desde la Configuración General del Sistema"),
            ui::vbOKOnly);
        return;
    }

    CodArtNuevo.clear();
    const QString nuevo = articulos::SiguienteIdArticulo(db);
    const QString alineado = ZkGeneral().AlinearDerecha(nuevo, 25);
    if (BuscaArticulo(db, alineado)) {
        ui::operador().MsgBox(QStringLiteral("Ya existe un articulo con el codigo ") + nuevo +
                                  QStringLiteral("; no se dio de alta el articulo."),
                              ui::vbOKOnly, kAvisoOperador);
        return;
    }
    // Only the insert's own errors count: the list may hold earlier ones.
    db.gCnn.errors().Clear();
    db.EjecutaConsultaSQL(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IdArticulo,CodigoBarra,Descripcion,IdUnidad,"
                                         "UsaSerie,UsaLote,Exento,Suspendido) VALUES (") +
                          LiteralSQL(alineado) + QLatin1Char(',') + LiteralSQL(codigo) + QLatin1Char(',') +
                          LiteralSQL(descripcion) + QLatin1Char(',') + LiteralSQL(QStringLiteral("   1")) +
                          QStringLiteral(",0,0,0,0)"));
    const ado::Errors& errores = db.gCnn.errors();
    if (errores.Count() == 0)
        CodArtNuevo = nuevo;
    else
        ui::operador().MsgBox(errores.Item(0).Description, ui::vbOKOnly);
}
