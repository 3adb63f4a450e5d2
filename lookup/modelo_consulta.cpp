#include "lookup/modelo_consulta.h"

#include <QFont>
#include <algorithm>

namespace lookup {

void ModeloConsulta::Vaciar() {
    beginResetModel();
    encabezados_.clear();
    filas_.clear();
    endResetModel();
}

void ModeloConsulta::FijarEncabezados(const QStringList& encabezados) {
    beginResetModel();
    encabezados_ = encabezados;
    endResetModel();
}

void ModeloConsulta::FijarFilas(std::vector<FilaConsulta> filas) {
    beginResetModel();
    filas_ = std::move(filas);
    endResetModel();
}

void ModeloConsulta::FijarCasillas(bool casillas) {
    if (casillas_ == casillas) return;
    beginResetModel();
    casillas_ = casillas;
    endResetModel();
}

QString ModeloConsulta::Celda(int fila, int columna) const {
    if (fila < 0 || fila >= static_cast<int>(filas_.size())) return QString();
    const QStringList& c = filas_[fila].celdas;
    return columna >= 0 && columna < c.size() ? c[columna] : QString();
}

void ModeloConsulta::FijarCelda(int fila, int columna, const QString& texto) {
    if (fila < 0 || fila >= static_cast<int>(filas_.size()) || columna < 0) return;
    QStringList& c = filas_[fila].celdas;
    while (c.size() <= columna) c << QString();
    c[columna] = texto;
    emit dataChanged(index(fila, columna), index(fila, columna));
}

bool ModeloConsulta::Marcada(int fila) const {
    return fila >= 0 && fila < static_cast<int>(filas_.size()) && filas_[fila].marcada;
}

void ModeloConsulta::Marcar(int fila, bool marcada) {
    if (fila < 0 || fila >= static_cast<int>(filas_.size())) return;
    filas_[fila].marcada = marcada;
    emit dataChanged(index(fila, 0), index(fila, 0), {Qt::CheckStateRole});
}

int ModeloConsulta::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : static_cast<int>(filas_.size());
}

int ModeloConsulta::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : encabezados_.size(); }

QVariant ModeloConsulta::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid()) return {};
    const FilaConsulta& f = filas_[indice.row()];
    switch (rol) {
    case Qt::DisplayRole:
        return Celda(indice.row(), indice.column());
    case Qt::CheckStateRole:
        if (casillas_ && indice.column() == 0) return f.marcada ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        return f.color.isValid() ? QVariant(f.color) : QVariant();
    case Qt::FontRole:
        if (f.negrita) {
            QFont negrita;
            negrita.setBold(true);
            return negrita;
        }
        return {};
    default:
        return {};
    }
}

bool ModeloConsulta::setData(const QModelIndex& indice, const QVariant& valor, int rol) {
    if (!indice.isValid() || rol != Qt::CheckStateRole || !casillas_ || indice.column() != 0) return false;
    Marcar(indice.row(), valor.toInt() == Qt::Checked);
    return true;
}

QVariant ModeloConsulta::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0 && seccion < encabezados_.size())
        return encabezados_[seccion];
    return {};
}

Qt::ItemFlags ModeloConsulta::flags(const QModelIndex& indice) const {
    if (!indice.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;  // labels are never edited
    if (casillas_ && indice.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

void ModeloConsulta::sort(int columna, Qt::SortOrder orden) {
    if (columna < 0 || columna >= encabezados_.size()) return;
    emit layoutAboutToBeChanged();
    std::stable_sort(filas_.begin(), filas_.end(), [&](const FilaConsulta& a, const FilaConsulta& b) {
        const QString x = columna < a.celdas.size() ? a.celdas[columna] : QString();
        const QString y = columna < b.celdas.size() ? b.celdas[columna] : QString();
        const int c = x.compare(y, Qt::CaseInsensitive);
        return orden == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    emit layoutChanged();
}

}  // namespace lookup
