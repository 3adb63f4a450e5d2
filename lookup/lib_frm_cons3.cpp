// The grid lookup window: building the columns and rows from the query, the searches,
// the keys of the list and the results. The F5 text is built in busqueda_f5.cpp, the
// widths file is read and written in anchos_columnas.cpp.
#include "lookup/lib_frm_cons3.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTreeView>
#include <QVBoxLayout>
#include <cmath>
#include "base/error.h"
#include "base/format.h"
#include "base/pasos.h"
#include "base/texto.h"
#include "companion/zorvkit.h"
#include "data/global.h"
#include "articles/core/articulos.h"
#include "lookup/nucleo_consulta.h"
#include "lookup/alta_rapida.h"
#include "lookup/anchos_columnas.h"
#include "lookup/busqueda_f5.h"
#include "lookup/modelo_consulta.h"
#include "session/cfg.h"
#include "session/menu_exes.h"
#include "ui/controles.h"
#include "ui/operador.h"
#include "ui/twips.h"

using namespace base;

namespace {

// Header of the quantity column. Cantidad finds it through IndiceColumna and does nothing when no
// header matches.
const QString kCantidad = QStringLiteral("**Cantidad**");
// Room around a header's text: the section's padding and the sort mark.
constexpr int kMargenEncabezado = 28;

// Called from eventFilter on focus in and out, so only the box being typed in is cyan.
void colorear(QLineEdit* caja, bool foco) {
    caja->setStyleSheet(foco ? QStringLiteral("QLineEdit { background: rgb(0,255,255); }")
                             : QStringLiteral("QLineEdit { background: white; }"));
}

}  // namespace

// Delegates to the main constructor with the program's main and alternative databases.
Lib_FrmCons3::Lib_FrmCons3(QWidget* parent) : Lib_FrmCons3(DBMain(), DBAlternativa(), parent) {}

// Builds the layout from top to bottom: the title row with Marcar and Nuevo, the strip of search
// boxes, the list and the button bar. Nothing is read from the database here; the query runs on
// the first show.
Lib_FrmCons3::Lib_FrmCons3(DB_Dll& db, DB_Dll& alternativa, QWidget* parent)
    : QDialog(parent), db_(db), alternativa_(alternativa), modelo_(new lookup::ModeloConsulta(this)) {
    setObjectName(QStringLiteral("Lib_FrmCons3"));
    setWindowTitle(QStringLiteral("Consulta..."));
    auto* principal = new QVBoxLayout(this);

    auto* titulo = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("CONSULTA"), this);
    ui::Registrar(Label1, QStringLiteral("Label1"));
    CmdTodos = new QPushButton(QStringLiteral("&Marcar"), this);
    ui::Registrar(CmdTodos, QStringLiteral("CmdTodos"));
    CmdNuevo = new QPushButton(QStringLiteral("N&uevo"), this);
    ui::Registrar(CmdNuevo, QStringLiteral("CmdNuevo"));
    titulo->addWidget(Label1, 1);
    titulo->addWidget(CmdTodos);
    titulo->addWidget(CmdNuevo);
    principal->addLayout(titulo);

    picFields = new QWidget(this);
    ui::Registrar(picFields, QStringLiteral("picFields"));
    // One text line tall plus room, because AlinearCajas places the boxes 2 pixels below the top
    // and 4 pixels shorter than the strip.
    picFields->setFixedHeight(QFontMetrics(font()).height() + 10);
    principal->addWidget(picFields);
    // Box 0 exists from the start, so showEvent can focus it before any columns are known.
    CajaBusqueda(0);

    ListView1 = new QTreeView(this);
    ui::Registrar(ListView1, QStringLiteral("ListView1"));
    ListView1->setModel(modelo_);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setStretchLastSection(false);
    // Through this filter the list forwards typed text to the search boxes and handles Space,
    // Enter, Insert and Delete in ListView1_KeyDown.
    ListView1->installEventFilter(this);
    principal->addWidget(ListView1, 1);

    Frame1 = new QWidget(this);
    ui::Registrar(Frame1, QStringLiteral("Frame1"));
    auto* barra = new QHBoxLayout(Frame1);
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), Frame1);
    ui::Registrar(CmdAceptar, QStringLiteral("CmdAceptar"));
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), Frame1);
    ui::Registrar(CmdCancelar, QStringLiteral("CmdCancelar"));
    CmdNueva = new QPushButton(QStringLiteral("&Nueva Busqueda"), Frame1);
    ui::Registrar(CmdNueva, QStringLiteral("CmdNueva"));
    // With no auto-default button, Enter in a box or in the list reaches eventFilter instead of
    // pressing a button.
    for (QPushButton* b : {CmdAceptar, CmdCancelar, CmdNueva, CmdTodos, CmdNuevo}) b->setAutoDefault(false);
    barra->addWidget(CmdAceptar);
    barra->addStretch(1);
    barra->addWidget(CmdCancelar);
    barra->addStretch(1);
    barra->addWidget(CmdNueva);
    principal->addWidget(Frame1);

    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(CmdNueva, &QPushButton::clicked, this, [this] { CmdNueva_Click(); });
    connect(CmdTodos, &QPushButton::clicked, this, [this] { CmdTodos_Click(); });
    connect(CmdNuevo, &QPushButton::clicked, this, [this] { CmdNuevo_Click(); });
    connect(ListView1, &QTreeView::doubleClicked, this, [this] { CmdAceptar_Click(); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int columna) {
        // Each click on the same header switches between ascending and descending.
        orden_ = columna == columnaOrden_ && orden_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        columnaOrden_ = columna;
        ListView1->header()->setSortIndicatorShown(true);
        ListView1->header()->setSortIndicator(columna, orden_);
        // The model does the sorting; the header only shows the mark.
        modelo_->sort(columna, orden_);
    });
    // The boxes follow the column edges both when a column is resized and when the list scrolls
    // sideways.
    connect(ListView1->header(), &QHeaderView::sectionResized, this, [this] { AlinearCajas(); });
    connect(ListView1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { AlinearCajas(); });
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    connect(f12, &QShortcut::activated, this, [this] { InformarFaltante(); });
}

Lib_FrmCons3::~Lib_FrmCons3() = default;

QLineEdit* Lib_FrmCons3::CajaBusqueda(int indice) {
    // Boxes are created on demand up to the requested index, so asking for box 3 when only box 0
    // exists creates boxes 1, 2 and 3. Boxes are never removed here, and columnasCaja_ grows in
    // step so both lists share indexes.
    while (CmbSearch.size() <= indice) {
        auto* caja = new QLineEdit(picFields);
        ui::Registrar(caja, QStringLiteral("CmbSearch"), CmbSearch.size());
        caja->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
        colorear(caja, false);
        caja->installEventFilter(this);
        // k is captured by value, so each box's textChanged searches its own column.
        const int k = CmbSearch.size();
        connect(caja, &QLineEdit::textChanged, this, [this, k] { BusquedaTipeada(k); });
        CmbSearch << caja;
        columnasCaja_ << QString();
    }
    return CmbSearch[indice];
}

// ---- Load --------------------------------------------------------------------------

void Lib_FrmCons3::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Form_Load runs on the first show only, and later shows keep the loaded rows. CmdNueva_Click
    // and BusquedaF5 call Form_Load directly to reload.
    if (cargada_) return;
    Form_Load();
    CajaBusqueda(0)->setFocus();  // the user can type at once
}

void Lib_FrmCons3::Form_Load() {
    // Set first, so a later show does not load again even when a step below ends the routine
    // early.
    cargada_ = true;
    ado::Recordset rs;
    // UsarUDBC selects the alternative database for this load, and Form_Unload clears it.
    DB_Dll& db = UsarUDBC ? alternativa_ : db_;
    Rutina carga(ManejadorControlErrores(QStringLiteral("FORM_LOAD")));
    // Each lambda is one step of the routine run under the FORM_LOAD handler. Terminar in the
    // empty-query step ends the sequence before any query is opened.
    carga.Pasos({
        [&] { articulos_ = Contiene(SQL, QStringLiteral("articulos")); },
        [&] {
            // New collections on every load, so a reload by F5 or Nueva Busqueda starts with no
            // values gathered.
            Valores = NuevaColeccion();
            Cantidades = NuevaColeccion();
        },
        [&] {
            modelo_->Vaciar();
            QFont letra = ListView1->font();
            letra.setBold(true);
            letra.setPointSize(10);
            ListView1->setFont(letra);
        },
        // Without a query the window stays empty.
        [&] {
            if (!Trim(SQL).isEmpty()) return;
            ZkGeneral().PreparaFormulario(this, false);
            carga.Terminar();
        },
        [&] { SQL += QLatin1Char(' '); },
        [&] { tabla_ = lookup::TablaDeConsulta(SQL); },
        [&] {
            // The first query loaded is kept so that Nueva Busqueda can return to it after F5 has
            // narrowed SQL.
            if (consultaInicial_.isEmpty()) consultaInicial_ = SQL;
        },
        [&] { db.AbrirRecordset(SQL, rs); },
        [&] { modelo_->FijarCasillas(CheckBoxes); },
        [&] {
            // A query that did not open leaves the emptied list with no columns and no rows.
            if (rs.State() == ado::adStateClosed) return;
            Encolumnar(rs);
            Leer(rs);
        },
        [&] {
            // OrdenarPorLwv sorts once by the first column after loading.
            if (OrdenarPorLwv) modelo_->sort(0, Qt::AscendingOrder);
        },
        [&] {
            // Setting the text fires textChanged, which runs BusquedaTipeada and selects the first
            // matching row.
            if (!Trim(FiltroInicial).isEmpty()) CajaBusqueda(0)->setText(FiltroInicial);
        },
        [&] { db.CierraRecordset(rs); },
        [&] {
            // Saved widths override the computed ones, and only then is the window sized to the
            // final widths.
            CargaAnchos();
            CalcularAncho();
            ZkGeneral().PreparaFormulario(this, false);
        },
    });
}

void Lib_FrmCons3::Encolumnar(ado::Recordset& rs) {
    try {
        QStringList encabezados;
        QList<int> anchos;
        const bool vistaArticulos =
            Contiene(SQL, QStringLiteral("V_MA_ARTICULOS")) || Contiene(SQL, QStringLiteral("STK_MA_ARTICULOS"));
        const QFontMetrics medida(ListView1->font());
        const QFontMetrics encabezadoMedida(ListView1->header()->font());
        const int campos = rs.FieldCount();
        for (int g = 0; g < campos; ++g) {
            const ado::Field f = rs.Fields(g);
            // Width in characters is the field's defined size, 12 for currency and numeric fields,
            // and at most 60; a 100-character field gets 60.
            int w = static_cast<int>(f.DefinedSize());
            if (f.Type() == ado::adCurrency || f.Type() == ado::adNumeric) w = 12;
            QLineEdit* caja = CajaBusqueda(g);
            // Each box remembers its column's field name, which BusquedaF5 uses to build the
            // narrowed query.
            columnasCaja_[g] = f.Name();
            caja->setVisible(true);
            if (w >= 60) w = 60;
            QString encabezado = f.Name();
            if (!vistaArticulos) {
                // @10 in ValoresDefault widens every column by ten characters, except in the
                // article views.
                if (Iguales(ValoresDefault, QStringLiteral("@10"))) w += 10;
            } else {
                // In the article views, the columns PRECIO1 to PRECIO8 take their headers from the
                // settings NOM_PCLASE1 to NOM_PCLASE8.
                for (int n = 1; n <= 8; ++n)
                    if (Iguales(f.Name(), QStringLiteral("PRECIO") + QString::number(n)))
                        encabezado = Cfg(QStringLiteral("NOM_PCLASE") + QString::number(n));
            }
            encabezados << encabezado;
            // Never narrower than its header: a short column still shows its whole name.
            anchos << std::max(medida.horizontalAdvance(QString(w, QLatin1Char('X'))),
                               encabezadoMedida.horizontalAdvance(encabezado) + kMargenEncabezado);
        }
        // Boxes of a wider earlier query stay loaded but are not shown over nothing.
        for (int k = campos; k < CmbSearch.size(); ++k) CmbSearch[k]->setVisible(false);
        // AlinearCajas places only this many boxes.
        columnasVisibles_ = campos;
        modelo_->FijarEncabezados(encabezados);
        for (int i = 0; i < anchos.size(); ++i) ListView1->header()->resizeSection(i, anchos[i]);
    } catch (const Error& e) {
        // A failure is shown to the operator and Form_Load goes on to read the rows.
        ui::operador().MsgBox(e.Description, ui::vbOKOnly, ui::TituloPrograma());
    }
}

void Lib_FrmCons3::Leer(ado::Recordset& rs) {
    lookup::LecturaFilas lectura;
    lectura.articulos = articulos_;
    lectura.colorea = Iguales(MuestraStock, QStringLiteral("SI")) && articulos_;
    lectura.niveles = {StkNivel1, StkNivel2, StkNivel3, StkNivel4};
    // Pre-checking needs all three: check boxes on, ValoresDefault giving the values, and
    // CampoDevuelto naming the column they are matched against.
    if (CheckBoxes && !Trim(ValoresDefault).isEmpty() && !Trim(CampoDevuelto).isEmpty()) {
        lectura.campoMarca = CampoDevuelto;
        lectura.marcados = ValoresDefault;
    }
    // One reset for the whole list: no repaint per row.
    modelo_->FijarFilas(lookup::FilasDeRecordset(rs, lectura, ManejadorControlErrores(QStringLiteral("FORM_LOAD"))));
}

QString Lib_FrmCons3::TablaDeAnchos() const {
    // The plain articles table shares its saved widths with VT_MA_ARTICULOS; every other table is
    // saved under its own name.
    return Iguales(tabla_, QStringLiteral("Stk_ma_articulos")) ? QStringLiteral("VT_MA_ARTICULOS") : tabla_;
}

void Lib_FrmCons3::CargaAnchos() {
    try {
        const QList<double> anchos = lookup::LeerAnchos(lookup::ArchivoAnchos(), TablaDeAnchos());
        // Stored widths are in twips and are converted to pixels. Stored widths beyond the model's
        // columns are ignored, and a read failure keeps the current widths.
        for (int i = 0; i < anchos.size() && i < modelo_->columnCount(); ++i)
            ListView1->header()->resizeSection(i, static_cast<int>(std::lround(anchos[i] / ui::kTwipsPorPixel)));
    } catch (const Error&) {
        // Widths already applied stay.
    }
}

void Lib_FrmCons3::CalcularAncho() {
    int total = 0;
    for (int i = 0; i < modelo_->columnCount(); ++i) total += ListView1->header()->sectionSize(i);
    AlinearCajas();
    // The window as wide as its columns, within the screen.
    const int margen = ui::PixelesDeTwips(360) + 2 * layout()->contentsMargins().left();
    // The column total plus margins and the scrollbar gives the window width. If that comes within
    // 360 twips of the available screen width, the width drops to the screen width less 480 twips.
    int ancho = total + margen + ListView1->verticalScrollBar()->sizeHint().width();
    const QScreen* pantalla = screen() ? screen() : QApplication::primaryScreen();
    if (pantalla && ancho + ui::PixelesDeTwips(360) >= pantalla->availableGeometry().width())
        ancho = pantalla->availableGeometry().width() - ui::PixelesDeTwips(480);
    // Never narrower than the layout needs, and at least 420 pixels tall.
    resize(std::max(ancho, minimumSizeHint().width()), std::max(height(), 420));
    // Grown after it was placed: kept whole on its screen.
    if (pantalla) {
        const QRect area = pantalla->availableGeometry();
        QRect marco = frameGeometry();
        // Centered on the screen, then pushed right or down if the frame would start before the
        // available area.
        marco.moveCenter(area.center());
        move(std::max(marco.left(), area.left()), std::max(marco.top(), area.top()));
    }
}

void Lib_FrmCons3::AlinearCajas() {
    QHeaderView* encabezado = ListView1->header();
    // x0 turns header positions into picFields coordinates: the list's offset from the strip plus
    // the list's frame.
    const int x0 = ListView1->geometry().x() - picFields->geometry().x() + ListView1->frameWidth();
    for (int i = 0; i < CmbSearch.size(); ++i) {
        if (i >= columnasVisibles_) continue;
        // Each box is 50 twips narrower than its column but at least 8 pixels wide;
        // sectionViewportPosition already accounts for horizontal scrolling.
        const int ancho = std::max(encabezado->sectionSize(i) - ui::PixelesDeTwips(50), 8);
        CmbSearch[i]->setGeometry(x0 + encabezado->sectionViewportPosition(i), 2, ancho, picFields->height() - 4);
    }
}

void Lib_FrmCons3::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    AlinearCajas();
}

// ---- Searches ----------------------------------------------------------------------

int Lib_FrmCons3::Busqueda(int columna, const QString& texto) const {
    // Returns a 1-based row, or 0 for no match, so callers subtract one. The box index is used
    // directly as the model column, and a column below 1 searches column 0.
    const QString buscado = Trim(texto);
    const int c = columna < 1 ? 0 : columna;
    for (int fila = 0; fila < modelo_->rowCount(); ++fila)
        if (EmpiezaCon(Trim(modelo_->Celda(fila, c)), buscado)) return fila + 1;
    return 0;
}

void Lib_FrmCons3::BusquedaTipeada(int caja) {
    // Runs on every change of a box's text; when nothing matches, the selection stays where it
    // was.
    const int fila = Busqueda(caja, Trim(CmbSearch[caja]->text()));
    if (fila != 0) SeleccionarFila(fila - 1);
}

void Lib_FrmCons3::BusquedaF5(int caja) {
    PasoGuardado(
        [&] {
            QLineEdit* c = CajaBusqueda(caja);
            // The box's text narrows SQL for its column. If building the query fails, SQL stays as
            // it was, but the window still reloads below.
            SQL = lookup::ConsultaF5Grilla(SQL, columnasCaja_.value(caja), c->text(), CfgUsaConsultaLIKE);
            // The signal is blocked so that clearing the box does not start a typed search on the
            // old rows.
            QSignalBlocker sinBusqueda(c);
            c->clear();
        },
        IgnorarFalla);
    Form_Load();
}

int Lib_FrmCons3::IndiceColumna(const QString& columna) const {
    // 1-based like Busqueda, and 0 when no header matches after trimming; callers treat 0 as not
    // found.
    const QStringList& e = modelo_->Encabezados();
    for (int i = 0; i < e.size(); ++i)
        if (Iguales(Trim(e[i]), Trim(columna))) return i + 1;
    return 0;
}

int Lib_FrmCons3::FilaSeleccionada() const {
    const QModelIndexList filas = ListView1->selectionModel()->selectedRows();
    // Returns -1 with no selection; the list allows only one selected row.
    return filas.isEmpty() ? -1 : filas.first().row();
}

void Lib_FrmCons3::SeleccionarFila(int fila) {
    const QModelIndex i = modelo_->index(fila, 0);
    ListView1->setCurrentIndex(i);
    ListView1->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ListView1->scrollTo(i);
}

QString Lib_FrmCons3::ValorDeFila(int fila, int columna1) const {
    // Takes the 1-based index from IndiceColumna, and 0 yields an empty value.
    return columna1 >= 1 ? modelo_->Celda(fila, columna1 - 1) : QString();
}

// ---- Keys --------------------------------------------------------------------------

bool Lib_FrmCons3::eventFilter(QObject* objeto, QEvent* evento) {
    // Objects that are not search boxes cast to null and give -1, so they fall through to the list
    // checks below.
    const int caja = CmbSearch.indexOf(qobject_cast<QLineEdit*>(objeto));
    if (caja >= 0) {
        if (evento->type() == QEvent::FocusIn) {
            // The last focused box is the one that receives text typed while the list has the
            // focus.
            cajaActual_ = caja;
            colorear(CmbSearch[caja], true);
        } else if (evento->type() == QEvent::FocusOut) {
            colorear(CmbSearch[caja], false);
        } else if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_F5) {
                BusquedaF5(caja);
                return true;
            }
            // Enter in a search box takes the row the search selected.
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                CmdAceptar_Click();
                return true;
            }
            if (tecla == Qt::Key_Down || tecla == Qt::Key_Up || tecla == Qt::Key_PageDown || tecla == Qt::Key_PageUp) {
                // The list takes the focus on a row, so Space and Enter act at once.
                if (FilaSeleccionada() < 0 && modelo_->rowCount() > 0) SeleccionarFila(0);
                ListView1->setFocus();
                return true;
            }
        }
        return QDialog::eventFilter(objeto, evento);
    }
    if (objeto == ListView1 && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // The list's own keys are handled first; only keys it leaves unhandled may be forwarded to
        // a box.
        if (ListView1_KeyDown(k->key(), k->modifiers())) return true;
        // Text and Backspace go on to the current search box, which then takes the focus.
        if (k->key() == Qt::Key_Backspace || (!k->text().isEmpty() && k->text().at(0).isPrint())) {
            QLineEdit* destino = CajaBusqueda(cajaActual_);
            destino->setFocus();
            // The key is copied and sent to the box, so the first character typed in the list is
            // not lost when the focus moves.
            QKeyEvent copia(k->type(), k->key(), k->modifiers(), k->text());
            QApplication::sendEvent(destino, &copia);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

bool Lib_FrmCons3::ListView1_KeyDown(int tecla, Qt::KeyboardModifiers modificadores) {
    bool atendida = false;
    PasoGuardado(
        [&] {
            // The keypad flag is dropped, so Insert and Delete on the numeric keypad count as the
            // plain keys.
            const Qt::KeyboardModifiers mods = modificadores & ~Qt::KeypadModifier;
            // Space toggles the selected row's mark, and the key is consumed even when no row is
            // selected.
            if (tecla == Qt::Key_Space && CheckBoxes) {
                const int fila = FilaSeleccionada();
                if (fila >= 0) modelo_->Marcar(fila, !modelo_->Marcada(fila));
                atendida = true;
            } else if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                atendida = true;
                CmdAceptar_Click();
            } else if (tecla == Qt::Key_Insert && mods == Qt::ShiftModifier && UsaCantidades) {
                atendida = true;
                Cantidad(0, true);
            } else if (tecla == Qt::Key_Insert && mods == Qt::NoModifier && UsaCantidades) {
                atendida = true;
                Cantidad(1, false);
            } else if (tecla == Qt::Key_Delete && mods == Qt::NoModifier && UsaCantidades) {
                atendida = true;
                Cantidad(-1, false);
            }
        },
        ManejadorControlErrores(QStringLiteral("ListView1_KeyDown")));
    return atendida;
}

// Shift+Insert asks for the quantity; Insert and Delete add or take one. A quantity
// that ends at zero or below unchecks the row and reads "0.00" in the regional form.
void Lib_FrmCons3::Cantidad(int delta, bool preguntar) {
    const int fila = FilaSeleccionada();
    const int c = IndiceColumna(kCantidad) - 1;
    if (fila < 0 || c < 0) return;
    auto& zk = ZkGeneral();
    // Zero is formatted once, both for a zero answer to the prompt and for a quantity that falls
    // to zero or below.
    const QString cero = Format(Variant(0.0), QStringLiteral("########0.00"));
    if (preguntar) {
        const QString respuesta = ui::operador().InputBox(QStringLiteral("Ingrese la Cantidad del Articulo..."),
                                                          QStringLiteral("Carga de Datos"), modelo_->Celda(fila, c));
        // TextoAImporte's result is divided by 10000 to get the quantity.
        const double cantidad = zk.TextoAImporte(respuesta) / 10000.0;
        modelo_->FijarCelda(fila, c, cantidad == 0 ? cero : Format(Variant(cantidad), QStringLiteral("########0.00")));
        // An entered quantity checks the row even when it is zero.
        modelo_->Marcar(fila, true);
        return;
    }
    // Insert on a quantity of 2 gives 3.0 and checks the row. Delete on 1 reaches 0, which writes
    // the zero text and unchecks the row.
    const double cantidad = zk.TextoAImporte(modelo_->Celda(fila, c)) / 10000.0 + delta;
    if (delta > 0) {
        modelo_->FijarCelda(fila, c, Format(Variant(cantidad), QStringLiteral("########0.0")));
        modelo_->Marcar(fila, true);
    } else if (cantidad <= 0) {
        modelo_->FijarCelda(fila, c, cero);
        modelo_->Marcar(fila, false);
    } else {
        modelo_->FijarCelda(fila, c, Format(Variant(cantidad), QStringLiteral("########0.0")));
    }
}

// ---- Results -----------------------------------------------------------------------

void Lib_FrmCons3::CmdAceptar_Click() {
    PasoGuardado(
        [&] {
            // A cancel in an earlier run may have released Valores to null.
            if (!Valores) Valores = NuevaColeccion();
            if (CheckBoxes) {
                // With check boxes, the returned column defaults to the first header and each
                // checked row adds its value; ValorDevuelto is left unchanged.
                if (CampoDevuelto.isEmpty()) CampoDevuelto = modelo_->Encabezados().value(0);
                const int p = IndiceColumna(CampoDevuelto);
                for (int fila = 0; fila < modelo_->rowCount(); ++fila)
                    if (modelo_->Marcada(fila)) Valores->append(ValorDeFila(fila, p));
                return;
            }
            const int fila = FilaSeleccionada();
            if (fila < 0) return;
            QString ultimo;
            // Each name in CmpsDevueltos adds exactly one entry. A name that is not found repeats
            // the previous found value, or an empty text before any is found.
            if (CmpsDevueltos) {
                for (const Variant& nombre : *CmpsDevueltos) {
                    const int p = IndiceColumna(CStr(nombre));
                    if (p > 0) ultimo = ValorDeFila(fila, p);
                    Valores->append(ultimo);
                }
            }
            if (!Trim(CampoDevuelto).isEmpty()) {
                const int p = IndiceColumna(CampoDevuelto);
                // A CampoDevuelto that is not among the headers falls back to the last
                // returned-column value.
                ValorDevuelto = p > 0 ? ValorDeFila(fila, p) : ultimo;
            } else {
                ValorDevuelto = ultimo;
            }
        },
        ManejadorControlErrores(QStringLiteral("HScroll1_Change")));
    // The window is hidden, not destroyed, so its results stay readable; it is hidden even when no
    // row was selected.
    hide();
}

void Lib_FrmCons3::CmdCancelar_Click() {
    // Cancel empties ValorDevuelto and releases both collections to null.
    ValorDevuelto = QString();
    CmpsDevueltos = nullptr;
    Valores = nullptr;
    hide();
}

// Escape and the close button also go through reject, so they behave exactly like Cancelar.
void Lib_FrmCons3::reject() { CmdCancelar_Click(); }

void Lib_FrmCons3::CmdNueva_Click() {
    // Returns to the first query loaded, undoing any F5 narrowing.
    PasoGuardado([&] { SQL = consultaInicial_; }, IgnorarFalla);
    Form_Load();
    CajaBusqueda(0)->setFocus();
}

void Lib_FrmCons3::CmdTodos_Click() {
    // Inverts the mark of every row rather than checking them all.
    for (int fila = 0; fila < modelo_->rowCount(); ++fila) modelo_->Marcar(fila, !modelo_->Marcada(fila));
}

void Lib_FrmCons3::CmdNuevo_Click() {
    PasoGuardado(
        [&] {
            const QString tabla = Trim(TablaDeAnchos());
            long id = 0;
            auto es = [&](const char* nombre) { return Iguales(tabla, QString::fromLatin1(nombre)); };
            // Opens the maintenance program that matches the table; clients and suppliers share
            // one program and are told apart by the second argument.
            if (es("VT_CLIENTES"))
                MenuExes(QStringLiteral("SHELL:V_MA_CLIENTES"), QStringLiteral("1"), id);
            else if (es("VT_PROVEEDORES"))
                MenuExes(QStringLiteral("SHELL:V_MA_CLIENTES"), QStringLiteral("0"), id);
            else if (es("V_TA_Tecnicos"))
                MenuExes(QStringLiteral("SHELL:V_TA_Tecnicos"), QString(), id);
            else if (es("V_TA_VENDEDORES"))
                MenuExes(QStringLiteral("SHELL:V_TA_VENDEDORES"), QString(), id);
            else if (es("V_MA_ARTICULOS") || es("VT_MA_ARTICULOS")) {
                const auto& alta = lookup::AltaRapida();
                // Articles use quick creation only when the setting is SI and an AltaRapida
                // handler is installed; otherwise the articles program opens.
                if (!Iguales(Cfg(QStringLiteral("ArticulosPermitealtaAutomatica")), QStringLiteral("SI")) || !alta) {
                    MenuExes(QStringLiteral("SHELL:V_MA_ARTICULOS"), QString(), id);
                    return;
                }
                // The new id is the next free article id. A non-empty result is returned as the
                // chosen value and hides the window.
                const auto creado = alta(articulos::SiguienteIdArticulo(db_), this);
                if (creado && !creado->isEmpty()) {
                    ValorDevuelto = *creado;
                    hide();
                }
            } else
                MenuExes(QStringLiteral("SHELL:V_TA_TABLAS"), tabla, id);
        },
        IgnorarFalla);
}

// F12 on an article row: after the operator's yes, the article goes into the
// shortages table. Without a selected row there is nothing to report.
void Lib_FrmCons3::InformarFaltante() {
    if (!articulos_) return;
    const int fila = FilaSeleccionada();
    if (fila < 0) return;
    // A missing column gives index 0, and ValorDeFila then returns an empty text.
    const QString id = Trim(ValorDeFila(fila, IndiceColumna(QStringLiteral("idarticulo"))));
    const QString descripcion = Trim(ValorDeFila(fila, IndiceColumna(QStringLiteral("Descripcion"))));
    const int r = ui::operador().MsgBox(QStringLiteral("Desea informar el articulo ") + id + QStringLiteral(" ") +
                                            descripcion + QStringLiteral("\r\ncomo un faltante de stock?"),
                                        ui::vbYesNo + ui::vbQuestion, QStringLiteral("Atención!"));
    if (r != ui::vbYes) return;
    articulos::InformarFaltante(db_, id, descripcion);
}

// ---- Unload ------------------------------------------------------------------------

void Lib_FrmCons3::GrabaAnchos() {
    QList<int> anchos;
    // Current pixel widths are saved in twips under the same table key that CargaAnchos reads.
    for (int i = 0; i < modelo_->columnCount(); ++i) anchos << ui::TwipsDePixeles(ListView1->header()->sectionSize(i));
    lookup::GrabarAnchos(lookup::ArchivoAnchos(), TablaDeAnchos(), anchos);
}

void Lib_FrmCons3::Form_Unload() {
    try {
        // Cleared on every unload, so the next load uses the main database unless UsarUDBC is set
        // again.
        UsarUDBC = false;
        // Widths are saved only when GrabarCfg is set and a table with columns was loaded.
        if (GrabarCfg && !tabla_.isEmpty() && modelo_->columnCount() > 0) GrabaAnchos();
    } catch (const Error& e) {
        ui::operador().MsgBox(e.Description, ui::vbCritical, QStringLiteral("Aviso al Operador"));
    }
    // The rows are released even when saving the widths failed.
    modelo_->Vaciar();
}
