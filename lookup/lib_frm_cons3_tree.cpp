// The tree lookup window: its two builders (families from their parent column, any
// other query by code prefixes through lookup/arbol_prefijos), the searches, the ticks
// and the result.
#include "lookup/lib_frm_cons3_tree.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include "base/error.h"
#include "base/pasos.h"
#include "base/texto.h"
#include "companion/zorvkit.h"
#include "data/global.h"
#include "lookup/arbol_prefijos.h"
#include "lookup/busqueda_f5.h"
#include "lookup/nucleo_consulta.h"
#include "ui/controles.h"
#include "ui/operador.h"

using namespace base;

namespace {

constexpr int kNivelesMarcados = 6;
constexpr int kRolClave = Qt::UserRole + 1;

const QString kConsultaFamilias = QStringLiteral(
    "SELECT     TOP 100 PERCENT IdFamilia, Descripcion, "
    "(SELECT     TOP 1 idfamilia FROM v_ta_familias a  "
    " Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia)))) "
    " ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b ORDER BY IdFamilia");

QString texto(const std::vector<Variant>& fila, size_t columna) {
    if (columna >= fila.size()) return QString();
    return CStr(ZkGeneral().ValorSeguro(fila[columna]));
}

}  // namespace

Lib_FrmCons3Tree::Lib_FrmCons3Tree(QWidget* parent) : Lib_FrmCons3Tree(DBMain(), parent) {}

Lib_FrmCons3Tree::Lib_FrmCons3Tree(DB_Dll& db, QWidget* parent) : QDialog(parent), db_(db) {
    setObjectName(QStringLiteral("Lib_FrmCons3Tree"));
    setWindowTitle(QStringLiteral("Consulta..."));
    auto* principal = new QVBoxLayout(this);
    CmbSearch = new QLineEdit(this);
    ui::Registrar(CmbSearch, QStringLiteral("CmbSearch"), 0);
    CmbSearch->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
    CmbSearch->installEventFilter(this);
    principal->addWidget(CmbSearch);
    TreeV = new QTreeWidget(this);
    ui::Registrar(TreeV, QStringLiteral("TreeV"));
    TreeV->setHeaderHidden(true);
    TreeV->setColumnCount(1);
    principal->addWidget(TreeV, 1);
    Frame1 = new QWidget(this);
    ui::Registrar(Frame1, QStringLiteral("Frame1"));
    auto* barra = new QHBoxLayout(Frame1);
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), Frame1);
    ui::Registrar(CmdAceptar, QStringLiteral("CmdAceptar"));
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), Frame1);
    ui::Registrar(CmdCancelar, QStringLiteral("CmdCancelar"));
    CmdNueva = new QPushButton(QStringLiteral("&Nueva Busqueda"), Frame1);
    ui::Registrar(CmdNueva, QStringLiteral("CmdNueva"));
    for (QPushButton* b : {CmdAceptar, CmdCancelar, CmdNueva}) b->setAutoDefault(false);
    barra->addWidget(CmdAceptar);
    barra->addStretch(1);
    barra->addWidget(CmdCancelar);
    barra->addStretch(1);
    barra->addWidget(CmdNueva);
    principal->addWidget(Frame1);
    resize(420, 480);

    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(CmdNueva, &QPushButton::clicked, this, [this] { CmdNueva_Click(); });
    connect(TreeV, &QTreeWidget::itemDoubleClicked, this, [this] { CmdAceptar_Click(); });
    connect(TreeV, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* nodo) { Marcado(nodo); });
    connect(CmbSearch, &QLineEdit::textChanged, this, [this] { BusquedaTipeada(); });
}

Lib_FrmCons3Tree::~Lib_FrmCons3Tree() = default;

void Lib_FrmCons3Tree::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (cargada_) return;
    Form_Load();
    CmbSearch->setFocus();
}

// ---- Building ----------------------------------------------------------------------

void Lib_FrmCons3Tree::Form_Load() {
    cargada_ = true;
    const std::vector<Paso> pasos = {
        [&] {
            Valores = NuevaColeccion();
            TreeV->clear();
            nodos_.clear();
            orden_.clear();
        },
        [&] { Armar(); },
    };
    EjecutarPasos(pasos, ManejadorTrataError(QStringLiteral("FORM_LOAD")));
}

void Lib_FrmCons3Tree::Armar() {
    if (Contiene(SQL, QStringLiteral("v_ta_familias")))
        ArmarTreeVFamilias();
    else
        ArmarTreeVAutomatico();
}

void Lib_FrmCons3Tree::Inicio() {
    QSignalBlocker sinSenales(TreeV);
    TreeV->clear();
    nodos_.clear();
    orden_.clear();
    TreeV->setRootIsDecorated(true);
    auto* raiz = new QTreeWidgetItem(TreeV, {QStringLiteral("Consulta...")});
    raiz->setData(0, kRolClave, QStringLiteral("A"));
    if (CheckBoxes) raiz->setCheckState(0, Qt::Unchecked);
    nodos_.insert(QStringLiteral("A"), raiz);
    orden_ << raiz;
    raiz->setExpanded(true);
}

QTreeWidgetItem* Lib_FrmCons3Tree::Agregar(QTreeWidgetItem* padre, const QString& codigo, const QString& descripcion) {
    const QString clave = QStringLiteral("A") + codigo;
    if (nodos_.contains(clave.toUpper())) Lanzar(err::ClaveNoUnica, clave);
    auto* nodo = new QTreeWidgetItem(padre, {codigo + QStringLiteral(" - ") + descripcion});
    nodo->setData(0, kRolClave, clave);
    if (CheckBoxes) nodo->setCheckState(0, Qt::Unchecked);
    nodos_.insert(clave.toUpper(), nodo);
    orden_ << nodo;
    return nodo;
}

void Lib_FrmCons3Tree::ArmarTreeVFamilias() {
    Inicio();
    QSignalBlocker sinSenales(TreeV);
    SQL = kConsultaFamilias;
    std::vector<std::vector<Variant>> filas;
    if (!PasoGuardado([&] { filas = lookup::FilasDeConsulta(db_, SQL); },
                      ManejadorTrataError(QStringLiteral("ArmarTreeVAutomatico"))))
        return;
    for (const auto& fila : filas) {
        const bool seguir = PasoGuardado(
            [&] {
                const QString codigo = texto(fila, 0);
                if (nodos_.contains((QStringLiteral("A") + codigo).toUpper())) return;  // a repeated family is left out
                const bool sinPadre = fila.size() < 3 || fila[2].isNull() || fila[2].isEmpty();
                // A parent family that is not in the tree: the family hangs from the root.
                QTreeWidgetItem* padre = sinPadre ? nullptr : Nodo(QStringLiteral("A") + CStr(fila[2]));
                Agregar(padre ? padre : orden_.first(), codigo, texto(fila, 1));
            },
            ManejadorTrataError(QStringLiteral("ArmarTreeVAutomatico")));
        if (!seguir) return;
    }
}

void Lib_FrmCons3Tree::ArmarTreeVAutomatico() {
    Inicio();
    QSignalBlocker sinSenales(TreeV);
    std::vector<std::vector<Variant>> filas;
    if (!PasoGuardado([&] { filas = lookup::FilasDeConsulta(db_, SQL); },
                      ManejadorTrataError(QStringLiteral("ArmarTreeVAutomatico"))))
        return;
    QStringList codigos;
    codigos.reserve(static_cast<qsizetype>(filas.size()));
    for (const auto& fila : filas) codigos << texto(fila, 0);
    const std::vector<int> padres = lookup::PadresPorPrefijo(codigos);
    std::vector<QTreeWidgetItem*> creados(filas.size(), nullptr);
    QTreeWidgetItem* raiz = orden_.first();
    for (size_t i = 0; i < filas.size(); ++i) {
        const bool seguir = PasoGuardado(
            [&] {
                if (padres[i] == lookup::kClaveRepetida) Lanzar(err::ClaveNoUnica, QStringLiteral("A") + codigos[i]);
                QTreeWidgetItem* padre = padres[i] == lookup::kPadreRaiz ? raiz : creados[padres[i]];
                creados[i] = Agregar(padre ? padre : raiz, codigos[i], texto(filas[i], 1));
            },
            ManejadorTrataError(QStringLiteral("ArmarTreeVAutomatico")));
        if (!seguir) return;
    }
}

QTreeWidgetItem* Lib_FrmCons3Tree::Nodo(const QString& clave) const { return nodos_.value(clave.toUpper(), nullptr); }

QList<QTreeWidgetItem*> Lib_FrmCons3Tree::NodosEnOrden() const { return orden_; }

QString Lib_FrmCons3Tree::Codigo(const QTreeWidgetItem* nodo) {
    return nodo ? Mid(nodo->data(0, kRolClave).toString(), 2) : QString();
}

// ---- Searches ----------------------------------------------------------------------

void Lib_FrmCons3Tree::BusquedaTipeada() {
    PasoGuardado(
        [&] {
            const QString buscado = CmbSearch->text();
            for (QTreeWidgetItem* nodo : orden_) {
                const QString t = nodo->text(0);
                const int guion = InStr(t, QStringLiteral("-"));
                const QString codigo = guion > 0 ? Trim(Left(t, guion - 1)) : QString();
                const QString descripcion = guion > 0 ? Trim(Mid(t, guion + 1)) : Trim(t);
                if (EmpiezaCon(codigo, buscado) || EmpiezaCon(descripcion, buscado)) {
                    TreeV->setCurrentItem(nodo);
                    TreeV->scrollToItem(nodo);
                    return;
                }
            }
        },
        IgnorarFalla);
}

void Lib_FrmCons3Tree::BusquedaF5() {
    PasoGuardado(
        [&] {
            SQL = lookup::ConsultaF5Arbol(SQL, CmbSearch->text());
            QSignalBlocker sinBusqueda(CmbSearch);
            CmbSearch->clear();
        },
        IgnorarFalla);
    Form_Load();
}

void Lib_FrmCons3Tree::CmdNueva_Click() {
    PasoGuardado([&] { Armar(); }, IgnorarFalla);
}

bool Lib_FrmCons3Tree::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == CmbSearch && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_F5) {
            BusquedaF5();
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            CmdAceptar_Click();
            return true;
        }
        if (tecla == Qt::Key_Down || tecla == Qt::Key_Up || tecla == Qt::Key_PageDown || tecla == Qt::Key_PageUp) {
            TreeV->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// A tick carries down six levels below the node, each level copying its parent.
void Lib_FrmCons3Tree::Marcado(QTreeWidgetItem* nodo) {
    if (propagando_ || !CheckBoxes || !nodo) return;
    propagando_ = true;
    QList<QTreeWidgetItem*> nivel{nodo};
    for (int n = 0; n < kNivelesMarcados && !nivel.isEmpty(); ++n) {
        QList<QTreeWidgetItem*> siguiente;
        for (QTreeWidgetItem* padre : nivel)
            for (int i = 0; i < padre->childCount(); ++i) {
                QTreeWidgetItem* hijo = padre->child(i);
                hijo->setCheckState(0, padre->checkState(0));
                siguiente << hijo;
            }
        nivel = siguiente;
    }
    propagando_ = false;
}

// ---- Results -----------------------------------------------------------------------

bool Lib_FrmCons3Tree::Buscar(const QString& tabla, const QString& columna, const QString& codigo, const QString& campo,
                              QString& valor) {
    DB_Dll& db = db_;
    ado::Recordset rs;
    if (!db.ExisteEnTabla(tabla, codigo, columna, &rs, Variant(8), QString(), true)) {
        if (rs.State() != ado::adStateClosed) db.CierraRecordset(rs);
        return false;
    }
    valor = CStr(ZkGeneral().ValorSeguro(rs.Fields(campo)));
    db.CierraRecordset(rs);
    return true;
}

void Lib_FrmCons3Tree::CmdAceptar_Click() {
    PasoGuardado(
        [&] {
            const QString campo = CampoDevuelto;
            if (!CheckBoxes) {
                const QString codigo = Codigo(TreeV->currentItem());
                QString valor;
                if (Iguales(campo, QStringLiteral("IDFAMILIA"))) {
                    ValorDevuelto = Buscar(QStringLiteral("@admin_V_TA_FAMILIAS"), QStringLiteral("IDFAMILIA"), codigo,
                                           campo, valor)
                                        ? valor
                                        : QString();
                } else if (Iguales(campo, QStringLiteral("IDPOSICION"))) {
                    ValorDevuelto =
                        Buscar(QStringLiteral("MA_POSICIONES"), QStringLiteral("IDPOSICION"), codigo, campo, valor)
                            ? valor
                            : QString();
                } else if (Iguales(campo, QStringLiteral("CODIGO"))) {
                    ValorDevuelto =
                        Buscar(QStringLiteral("TA_CCOSTO"), QStringLiteral("CODIGO"), codigo, campo, valor) ||
                                Buscar(QStringLiteral("MA_CUENTAS"), QStringLiteral("CODIGO"), codigo, campo, valor)
                            ? valor
                            : QString();
                }
                return;
            }
            if (!Valores) Valores = NuevaColeccion();
            for (QTreeWidgetItem* nodo : orden_) {
                if (nodo == orden_.first() || nodo->checkState(0) != Qt::Checked) continue;
                const QString codigo = Codigo(nodo);
                QString valor;
                if (Iguales(campo, QStringLiteral("IDFAMILIA")) || Iguales(campo, QStringLiteral("CODIGO")))
                    Valores->append(Trim(codigo));
                else if (Iguales(campo, QStringLiteral("IDPOSICION")) &&
                         Buscar(QStringLiteral("MA_POSICIONES"), QStringLiteral("IDPOSICION"), codigo, campo, valor))
                    Valores->append(valor);
            }
        },
        ManejadorTrataError(QStringLiteral("HScroll1_Change")));
    hide();
}

void Lib_FrmCons3Tree::CmdCancelar_Click() {
    ValorDevuelto = QString();
    CmpsDevueltos = nullptr;
    Valores = nullptr;
    hide();
}

void Lib_FrmCons3Tree::reject() { CmdCancelar_Click(); }

void Lib_FrmCons3Tree::Form_Unload() {
    try {
        QSignalBlocker sinSenales(TreeV);
        TreeV->clear();
        nodos_.clear();
        orden_.clear();
    } catch (const Error& e) {
        ui::operador().MsgBox(e.Description, ui::vbCritical, QStringLiteral("Aviso al Operador"));
    }
}
