// Lib_FrmCons3, "Consulta...": the suite's grid pick-list. One query's rows in a
// report-style list with a search box over each column (the boxes follow the columns
// as they are resized or scrolled). Typing selects the first row that starts with the
// text, F5 asks the database again with a LIKE condition, rows can be checked and given
// quantities, "N&uevo" creates a record of the table, F12 reports an article as a
// stock shortage; Accept and Cancel hide the window for the opener to read the result.
// The column widths are kept per table in CONSULTASLEN.QVX. The window reads through
// the data-access objects it is given (the program-wide ones by default).
#pragma once
#include <QDialog>
#include <QList>
#include <QString>
#include "ado/recordset.h"
#include "base/variant.h"
#include "lookup/lib_clscons3.h"

class DB_Dll;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QWidget;

namespace lookup {
class ModeloConsulta;
}

class Lib_FrmCons3 : public QDialog {
    Q_OBJECT
  public:
    explicit Lib_FrmCons3(QWidget* parent = nullptr);  // on DBMain() and DBAlternativa()
    // `db` for the queries, the shortage report and the next article identifier;
    // `alternativa` for the queries while UsarUDBC is set.
    Lib_FrmCons3(DB_Dll& db, DB_Dll& alternativa, QWidget* parent = nullptr);
    ~Lib_FrmCons3() override;

    // ---- Public properties, in declaration order ---------------------------------
    base::Variant StkNivel1, StkNivel2, StkNivel3, StkNivel4;  // stock colours (red in the low byte)
    QString MuestraStock;                                      // "SI": article rows coloured by stock level
    QString SQL;                                               // the query shown; rewritten by F5
    QString CampoDevuelto;                                     // header of the column whose value is returned
    Coleccion CmpsDevueltos;                                   // headers of further columns returned in Valores
    bool CheckBoxes = false;          // rows carry check boxes; the result is every checked row
    QString gConnString;              // kept, not used
    base::Variant ValorDevuelto;      // the chosen row's value ("" after Cancel)
    QString FiltroInicial;            // put into the first search box at load
    QString CampoBusqueda;            // kept, not used
    bool OrdenarPorLwv = false;       // the list sorts itself after loading
    Coleccion Valores;                // returned values
    Coleccion Cantidades;             // created empty at every load
    bool UsaCantidades = false;       // Insert, Delete and Shift+Insert change quantities
    QString ValoresDefault;           // rows whose returned value occurs here start checked; "@10" widens columns
    bool CfgUsaConsultaLIKE = false;  // F5 matches anywhere instead of at the start
    bool GrabarCfg = true;            // save the column widths when the window unloads
    bool UsarUDBC = false;            // read through the alternate data-access object

    // ---- Controls --------------------------------------------------------------
    QTreeView* ListView1;
    QList<QLineEdit*> CmbSearch;  // box i sits over column i
    QWidget* picFields;           // the search boxes' row
    QWidget* Frame1;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;
    QPushButton* CmdNueva;
    QPushButton* CmdTodos;
    QPushButton* CmdNuevo;
    QLabel* Label1;

    // ---- Routines --------------------------------------------------------------
    void Form_Load();    // also after every F5 and "&Nueva Busqueda"
    void Form_Unload();  // the opener unloads: widths saved, rows removed
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdNueva_Click();
    void CmdTodos_Click();
    void CmdNuevo_Click();
    void BusquedaF5(int caja);  // F5 in search box `caja`
    void InformarFaltante();    // F12 on an article row
    // Keys of the list (Qt key event); true when the key was handled here.
    bool ListView1_KeyDown(int tecla, Qt::KeyboardModifiers modificadores);

    // 1-based row of the first row whose column value starts with `texto` (any case);
    // 0 when none. Column 0 is the row's label.
    int Busqueda(int columna, const QString& texto) const;
    // 1-based column whose trimmed header equals the trimmed text (any case); 0 when none.
    int IndiceColumna(const QString& columna) const;

    lookup::ModeloConsulta& Modelo() const { return *modelo_; }
    QString NombreTabla() const { return tabla_; }
    QString ConsultaInicial() const { return consultaInicial_; }
    int FilaSeleccionada() const;    // 0-based; -1 when none
    void SeleccionarFila(int fila);  // 0-based

  protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;  // Escape and the close box: Cancel

  private:
    void Encolumnar(ado::Recordset& rs);
    void Leer(ado::Recordset& rs);
    void CargaAnchos();
    void CalcularAncho();
    void GrabaAnchos();
    void BusquedaTipeada(int caja);
    QLineEdit* CajaBusqueda(int indice);  // created when missing
    void AlinearCajas();
    QString ValorDeFila(int fila, int columna1) const;  // label for 1, sub-item for more
    void Cantidad(int delta, bool preguntar);
    QString TablaDeAnchos() const;

    DB_Dll& db_;
    DB_Dll& alternativa_;
    lookup::ModeloConsulta* modelo_;
    bool cargada_ = false;
    bool articulos_ = false;
    int cajaActual_ = 0;
    QString consultaInicial_;
    QString tabla_;
    QList<QString> columnasCaja_;  // each search box's column name
    int columnasVisibles_ = 0;
    Qt::SortOrder orden_ = Qt::AscendingOrder;
    int columnaOrden_ = -1;
};
