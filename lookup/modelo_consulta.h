// The rows of a lookup grid as a table model: text cells (the first is the row's
// label), an optional check mark per row, and a colour and bold mark per row. Rows are
// filled all at once (one reset, no per-row signals) and sorted in place, so the
// model's order is the list's order.
#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <vector>

namespace lookup {

struct FilaConsulta {
    QStringList celdas;
    bool marcada = false;
    QColor color;  // invalid: the list's own colour
    bool negrita = false;
};

class ModeloConsulta : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void Vaciar();  // no columns, no rows
    void FijarEncabezados(const QStringList& encabezados);
    void FijarFilas(std::vector<FilaConsulta> filas);  // replaces every row at once
    void FijarCasillas(bool casillas);                 // rows carry check boxes

    const QStringList& Encabezados() const { return encabezados_; }
    const std::vector<FilaConsulta>& Filas() const { return filas_; }
    QString Celda(int fila, int columna) const;  // "" outside the table
    void FijarCelda(int fila, int columna, const QString& texto);
    bool Marcada(int fila) const;
    void Marcar(int fila, bool marcada);
    bool Casillas() const { return casillas_; }

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol) override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    // Text order ignoring case; rows that compare equal keep their order.
    void sort(int columna, Qt::SortOrder orden = Qt::AscendingOrder) override;

  private:
    QStringList encabezados_;
    std::vector<FilaConsulta> filas_;
    bool casillas_ = false;
};

}  // namespace lookup
