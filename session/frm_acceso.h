// frmAcceso, "Control de Acceso": the modal sign-in dialog in which the user gives the
// connection data when the start-up has none. Aceptar is the default button, Cancelar
// the cancel button (Esc); the password is masked. Aceptar with an empty user, or with a
// user the embedded database does not list, tells the operator and keeps the dialog open.
// The platform list holds, after "SQL Server" and "ORACLE", the embedded database
// (server "sqlite", the database a file that F4 or the field's folder button picks) and
// each ODBC data source the driver manager knows (server "odbc:NAME"). The last server,
// database and user accepted are offered again; the password never is.
#pragma once
#include <QDialog>
#include "ui/operador.h"

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;

class frmAcceso : public QDialog {
    Q_OBJECT
  public:
    explicit frmAcceso(QWidget* parent = nullptr);

    bool Aceptar = false;  // true when closed with "Aceptar"

    QLineEdit* TxtUserId;
    QLineEdit* TxtUserPassword;
    QLineEdit* TxtDbName;
    QLineEdit* TxtServidor;
    QComboBox* CboPlataformaDB;
    QPushButton* bcAceptar;
    QPushButton* bcCancelar;
    QFrame* framAcceso;
    QAction* AccionElegirBase;  // in TxtDbName: picks the embedded database's file

    static constexpr int kPlataformaLocal = 2;  // index of the embedded database

    // Fills the dialog from `datos` (from the last sign-in when `datos` names no server,
    // database or user), selects the platform of the server, shows it modally and gives
    // back Aceptar and, when true, the edited values, keeping them for the next sign-in.
    // This is what the Qt operator's PedirAcceso runs.
    static bool Mostrar(ui::DatosAcceso& datos);

    // The platform item that matches a server text: "sqlite" the embedded database,
    // "odbc:NAME" that data source, a text holding "#" ORACLE, any other SQL Server.
    int PlataformaDeServidor(const QString& servidor) const;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    bool UsuarioValido();  // false (after telling the operator) when the user cannot sign in
    void PlataformaElegida(int indice);
    void ElegirArchivoBase();
};
