// Lib_FrmCons3Tree, "Consulta...": the tree pick-list. Product families (a query on
// v_ta_familias) are shown from their own parent relation; any other query as a tree
// of code prefixes. The user finds a node by typing its code or description, narrows
// the query with F5, ticks nodes (a tick carries six levels down) and accepts; the
// chosen code is turned into the result by CampoDevuelto. The window reads through the
// data-access object it is given (the program-wide one by default).
#pragma once
#include <QDialog>
#include <QHash>
#include <QString>
#include "base/variant.h"
#include "lookup/lib_clscons3.h"

class DB_Dll;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class Lib_FrmCons3Tree : public QDialog {
    Q_OBJECT
  public:
    explicit Lib_FrmCons3Tree(QWidget* parent = nullptr);  // on DBMain()
    explicit Lib_FrmCons3Tree(DB_Dll& db, QWidget* parent = nullptr);
    ~Lib_FrmCons3Tree() override;

    // ---- Public properties, in declaration order (the grid's from SQL on) --------
    QString SQL;                  // the query; the family query replaces it; F5 rewrites it
    QString CampoDevuelto;        // IDFAMILIA, IDPOSICION or CODIGO: how a code becomes the result
    Coleccion CmpsDevueltos;      // released on Cancel
    bool CheckBoxes = false;      // nodes carry check boxes; the result is every ticked node
    QString gConnString;          // not used
    base::Variant ValorDevuelto;  // "" after Cancel or when the code is not found
    QString FiltroInicial;        // not used
    QString CampoBusqueda;        // not used
    bool OrdenarPorLwv = false;   // not used
    Coleccion Valores;            // ticked nodes' results
    Coleccion Cantidades;         // not used
    bool UsaCantidades = false;   // not used

    // ---- Controls --------------------------------------------------------------
    QTreeWidget* TreeV;
    QLineEdit* CmbSearch;
    QWidget* Frame1;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;
    QPushButton* CmdNueva;

    // ---- Routines --------------------------------------------------------------
    void Form_Load();  // also after every F5
    void Form_Unload();
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdNueva_Click();
    void BusquedaF5();

    // Nodes: the root has key "A"; a row's node has key "A" + code.
    QTreeWidgetItem* Nodo(const QString& clave) const;   // any case; nullptr when absent
    QList<QTreeWidgetItem*> NodosEnOrden() const;        // in the order they were added
    static QString Codigo(const QTreeWidgetItem* nodo);  // the key without its "A"

  protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;

  private:
    void Inicio();  // common start of both builders
    void ArmarTreeVFamilias();
    void ArmarTreeVAutomatico();
    void Armar();  // the builder the query asks for
    QTreeWidgetItem* Agregar(QTreeWidgetItem* padre, const QString& codigo, const QString& descripcion);
    void BusquedaTipeada();
    void Marcado(QTreeWidgetItem* nodo);
    // ValorSeguro of column `campo` of the row of `tabla` whose `columna` is `codigo`.
    bool Buscar(const QString& tabla, const QString& columna, const QString& codigo, const QString& campo,
                QString& valor);

    DB_Dll& db_;
    bool cargada_ = false;
    bool propagando_ = false;
    QHash<QString, QTreeWidgetItem*> nodos_;  // upper-case key -> node
    QList<QTreeWidgetItem*> orden_;
};
