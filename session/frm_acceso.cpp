// The sign-in dialog. Geometry in twips / 15 (pixels): client area 5805 x 2865.
// "Aceptar" closes it only for a user that can sign in: never an empty one, and on the
// embedded database only one of its user list (session/usuario_base_local.h).
#include "session/frm_acceso.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include "ado/odbc/origenes_odbc.h"
#include "base/texto.h"
#include "session/decoracion.h"
#include "session/ultimo_acceso.h"
#include "session/usuario_base_local.h"

namespace {
constexpr int twips(int t) { return t / 15; }
const QString kTitulo = QStringLiteral("Control de Acceso");
}  // namespace

frmAcceso::frmAcceso(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAcceso"));
    setWindowTitle(kTitulo);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // twips() divides by 15 and drops the remainder, so the client area 5805 x 2865 becomes a
    // fixed 387 x 191 pixels.
    setFixedSize(twips(5805), twips(2865));

    framAcceso = new QFrame(this);
    framAcceso->setObjectName(QStringLiteral("framAcceso"));
    framAcceso->setFrameShape(QFrame::Box);
    framAcceso->setGeometry(0, 0, twips(5775), twips(2340));

    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSizeF(9.75);

    // One row per text field: the label's text, where to store the new field, its object name and
    // its top in twips; the label sits 120 twips lower than its field.
    const struct {
        const char* etiqueta;
        QLineEdit** caja;
        const char* nombre;
        int top;
    } filas[] = {
        {"&Usuario", &TxtUserId, "TxtUserId", 240},
        {"&Contraseña", &TxtUserPassword, "TxtUserPassword", 600},
        {"&Base de Datos", &TxtDbName, "TxtDbName", 1080},
        {"&Servidor", &TxtServidor, "TxtServidor", 1440},
    };
    for (const auto& f : filas) {
        auto* caja = new QLineEdit(framAcceso);
        caja->setObjectName(QString::fromLatin1(f.nombre));
        // Each field starts at 1920 twips (128 px) and is 249 x 23 pixels. Its label fills the 112
        // pixels left of it, from 240 twips.
        caja->setGeometry(twips(1920), twips(f.top), twips(3735), twips(345));
        auto* etiqueta = new QLabel(QString::fromUtf8(f.etiqueta), framAcceso);
        etiqueta->setFont(courier);
        etiqueta->setBuddy(caja);
        // At least one line of its font high (the twips were measured with a smaller Courier).
        const int alto = qMax(twips(255), etiqueta->fontMetrics().height() + 2 * etiqueta->frameWidth());
        etiqueta->setGeometry(twips(240), twips(f.top + 120), twips(1920 - 240), alto);
        *f.caja = caja;
    }
    TxtUserPassword->setEchoMode(QLineEdit::Password);

    // The folder button sits at the end of TxtDbName. F4 works only while that field has focus. It
    // stays hidden unless the embedded platform is chosen.
    AccionElegirBase = TxtDbName->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    AccionElegirBase->setObjectName(QStringLiteral("AccionElegirBase"));
    AccionElegirBase->setToolTip(QStringLiteral("Elegir el archivo de la base de datos (F4)"));
    AccionElegirBase->setShortcut(QKeySequence(Qt::Key_F4));
    AccionElegirBase->setShortcutContext(Qt::WidgetShortcut);
    AccionElegirBase->setVisible(false);
    connect(AccionElegirBase, &QAction::triggered, this, [this] { ElegirArchivoBase(); });

    CboPlataformaDB = new QComboBox(framAcceso);
    CboPlataformaDB->setObjectName(QStringLiteral("CboPlataformaDB"));
    // The item's data is the server text it stands for; the first two leave the server
    // as typed.
    CboPlataformaDB->addItems({QStringLiteral("SQL Server"), QStringLiteral("ORACLE")});
    CboPlataformaDB->addItem(QStringLiteral("Base de datos local (SQLite)"), QStringLiteral("sqlite"));
    // ODBC sources follow the three fixed items, so they start at index 3. Each item's data is
    // "odbc:" plus the source name, which PlataformaDeServidor matches later.
    for (const QString& origen : ado::odbc::OrigenesDeDatos())
        CboPlataformaDB->addItem(QStringLiteral("ODBC: ") + origen, QStringLiteral("odbc:") + origen);
    CboPlataformaDB->setGeometry(twips(1905), twips(1890), twips(3765), twips(345));

    bcAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    bcAceptar->setObjectName(QStringLiteral("bcAceptar"));
    bcAceptar->setGeometry(twips(1440), twips(2415), twips(1350), twips(375));
    // Enter in any field presses Aceptar. Cancelar is not auto-default, so focus on it does not
    // take the default role.
    bcAceptar->setDefault(true);
    bcAceptar->setAutoDefault(true);
    bcCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    bcCancelar->setObjectName(QStringLiteral("bcCancelar"));
    bcCancelar->setGeometry(twips(3000), twips(2415), twips(1332), twips(372));
    bcCancelar->setAutoDefault(false);

    QWidget::setTabOrder(TxtUserId, TxtUserPassword);
    QWidget::setTabOrder(TxtUserPassword, TxtDbName);
    QWidget::setTabOrder(TxtDbName, TxtServidor);
    QWidget::setTabOrder(TxtServidor, CboPlataformaDB);
    QWidget::setTabOrder(CboPlataformaDB, bcAceptar);
    QWidget::setTabOrder(bcAceptar, bcCancelar);

    // Aceptar becomes true only after the user passes UsuarioValido. Otherwise the dialog stays
    // open with the message already shown.
    connect(bcAceptar, &QPushButton::clicked, this, [this] {
        if (!UsuarioValido()) return;
        Aceptar = true;
        accept();
    });
    connect(bcCancelar, &QPushButton::clicked, this, [this] {
        Aceptar = false;
        reject();
    });
    // This also fires when Mostrar sets a different index, so the server text and folder button
    // follow the preselected item.
    connect(CboPlataformaDB, &QComboBox::currentIndexChanged, this, [this](int i) { PlataformaElegida(i); });
    // Esc and the close box count as "Cancelar".
    connect(this, &QDialog::rejected, this, [this] { Aceptar = false; });

    // The program's icon, as every window of the suite.
    DecoraFormulario(this);
}

bool frmAcceso::UsuarioValido() {
    // The user is checked trimmed, but the untrimmed field text is what Mostrar hands back and
    // saves.
    const QString usuario = base::Trim(TxtUserId->text());
    QString problema;
    if (usuario.isEmpty())
        problema = QStringLiteral("Debe ingresar el usuario.");
    else if (EsBaseLocal(TxtServidor->text()) && !UsuarioAdmitidoEnBaseLocal(TxtDbName->text(), usuario))
        problema = QStringLiteral("El usuario ") + usuario +
                   QStringLiteral(" no está habilitado en la base de datos ") + base::Trim(TxtDbName->text()) +
                   QStringLiteral(" (tabla de usuarios ta_usuarios).");
    if (problema.isEmpty()) return true;
    // Focus returns to the user field with its text selected, so the next keystrokes replace it.
    ui::operador().MsgBox(problema, ui::vbExclamation + ui::vbOKOnly, kTitulo);
    TxtUserId->setFocus();
    TxtUserId->selectAll();
    return false;
}

int frmAcceso::PlataformaDeServidor(const QString& servidor) const {
    const QString s = base::Trim(servidor);
    // The search starts at the embedded item because the first two items carry no data. For
    // example, "odbc:Ventas" returns the index of that ODBC item.
    for (int i = kPlataformaLocal; i < CboPlataformaDB->count(); ++i)
        if (base::Iguales(CboPlataformaDB->itemData(i).toString(), s)) return i;
    // With no match, a server text containing "#" gives 1 (ORACLE); any other gives 0 (SQL
    // Server).
    return base::InStr(s, QStringLiteral("#")) > 0 ? 1 : 0;
}

void frmAcceso::PlataformaElegida(int indice) {
    const QString servidor = CboPlataformaDB->itemData(indice).toString();
    // Items with data write it into the server field, e.g. "sqlite". SQL Server and ORACLE have
    // none. They clear the field only when it still names the embedded database or an ODBC source,
    // so a typed server name survives.
    if (!servidor.isEmpty()) {
        TxtServidor->setText(servidor);
    } else if (PlataformaDeServidor(TxtServidor->text()) >= kPlataformaLocal) {
        // Back to a server platform: the server filled for another item goes.
        TxtServidor->clear();
    }
    AccionElegirBase->setVisible(indice == kPlataformaLocal);
}

void frmAcceso::ElegirArchivoBase() {
    // The file picker acts only while the embedded platform is selected.
    if (CboPlataformaDB->currentIndex() != kPlataformaLocal) return;
    const QString archivo =
        ui::operador().ElegirArchivo(QStringLiteral("Base de datos"), QStringLiteral("Base de datos SQLite |*.sqlite"));
    // If the chooser returns nothing, the database name is left as it was.
    if (archivo.isEmpty()) return;
    TxtDbName->setText(archivo);
    TxtDbName->setFocus();
}

void frmAcceso::showEvent(QShowEvent* e) {
    // Centred on the screen.
    if (QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->geometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    // A user offered again leaves the password to type.
    if (!base::Trim(TxtUserId->text()).isEmpty() && TxtUserPassword->text().isEmpty())
        TxtUserPassword->setFocus();
    else
        TxtUserId->setFocus();
    QDialog::showEvent(e);
}

bool frmAcceso::Mostrar(ui::DatosAcceso& datos) {
    frmAcceso dialogo;
    // What the start-up lacks, the last sign-in offers (never a password).
    const UltimoAcceso ultimo = LeerUltimoAcceso();
    // The last sign-in is used only when all three of server, user and database are blank. If any
    // one is given, all three come from datos, blanks included. The password always comes from
    // datos.
    const bool sinDatos = base::Trim(datos.Servidor).isEmpty() && base::Trim(datos.UserId).isEmpty() &&
                          base::Trim(datos.DbName).isEmpty();
    dialogo.TxtDbName->setText(sinDatos ? ultimo.DbName : datos.DbName);
    dialogo.TxtServidor->setText(sinDatos ? ultimo.Servidor : datos.Servidor);
    dialogo.TxtUserId->setText(sinDatos ? ultimo.UserId : datos.UserId);
    dialogo.TxtUserPassword->setText(datos.UserPassword);
    // The item that matches the server (SQL Server for any other): choosing it again
    // keeps the server as it is.
    const int plataforma = dialogo.PlataformaDeServidor(dialogo.TxtServidor->text());
    dialogo.CboPlataformaDB->setCurrentIndex(plataforma);
    // Set here as well because index 0 is already current, so choosing it raises no change signal
    // and PlataformaElegida would not run.
    dialogo.AccionElegirBase->setVisible(plataforma == kPlataformaLocal);
    // exec's result is ignored. Aceptar alone tells how the dialog closed, since every way of
    // rejecting sets it false.
    dialogo.exec();
    if (dialogo.Aceptar) {
        // Only server, database and user are kept for the next sign-in, as typed.
        GrabarUltimoAcceso({dialogo.TxtServidor->text(), dialogo.TxtDbName->text(), dialogo.TxtUserId->text()});
        datos.DbName = dialogo.TxtDbName->text();
        datos.Servidor = dialogo.TxtServidor->text();
        datos.UserId = dialogo.TxtUserId->text();
        datos.UserPassword = dialogo.TxtUserPassword->text();
        // Plataforma is the combo index: 0 SQL Server, 1 ORACLE, 2 embedded, 3 onwards ODBC
        // sources.
        datos.Plataforma = dialogo.CboPlataformaDB->currentIndex();
    }
    // When the dialog is cancelled, datos is returned unchanged.
    return dialogo.Aceptar;
}
