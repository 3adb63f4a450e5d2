// The INSERT/UPDATE builder over gCamposValores. Values arrive as SQL literals already
// (DB_Dll::SQLValue); the statement is the plain join of the pairs.
#include "data/arma_sentencia.h"
#include "base/globales.h"
#include "base/texto.h"
#include "data/global.h"

std::vector<CampoValor>& gCamposValores() {
    // A fresh list holds one empty pair, as the list ArmaSentencia leaves behind.
    static base::Global<std::vector<CampoValor>> pares([] { return std::make_unique<std::vector<CampoValor>>(1); });
    return pares.obtener();
}

void AgregaValor(const QString& Campo, QString& Valor, const QString& Marca, bool NuevaLista) {
    auto& pares = gCamposValores();
    if (NuevaLista)
        pares = {CampoValor{}};
    else
        pares.push_back(CampoValor{});
    Valor.remove(QLatin1Char('\''));
    CampoValor& par = pares.back();
    par.Campo = Campo;
    if (base::UCase(Valor) == QLatin1String("NULL"))
        par.Valor = QStringLiteral("Null");
    else
        par.Valor = DBMain().SQLValue(base::Variant(Valor), Marca);
}

void AgregaValor(const QString& Campo, const QString& Valor, const QString& Marca, bool NuevaLista) {
    QString copia = Valor;
    AgregaValor(Campo, copia, Marca, NuevaLista);
}

void ArmaSentencia(std::vector<CampoValor>& Pares, QStringList& Sentencias, const QString& Tabla, bool Actualiza,
                   QString& Condicion, bool Mantener) {
    QString sentencia;
    if (Actualiza) {
        QStringList asignaciones;
        for (const CampoValor& p : Pares) asignaciones << p.Campo + QStringLiteral(" = ") + p.Valor;
        if (!base::Contiene(Condicion, QStringLiteral("WHERE"))) Condicion = QStringLiteral(" WHERE ") + Condicion;
        sentencia = QStringLiteral("UPDATE ") + Tabla + QStringLiteral(" SET ") + asignaciones.join(QLatin1Char(',')) +
                    QStringLiteral(" ") + Condicion;
    } else {
        QStringList campos, valores;
        for (const CampoValor& p : Pares) {
            campos << p.Campo;
            valores << p.Valor;
        }
        sentencia = QStringLiteral("INSERT INTO ") + Tabla + QStringLiteral(" ") + QStringLiteral("(") +
                    campos.join(QLatin1Char(',')) + QStringLiteral(")") + QStringLiteral(" VALUES (") +
                    valores.join(QLatin1Char(',')) + QStringLiteral(")");
    }
    Sentencias.append(sentencia);
    Sentencias.append(QString());
    if (!Mantener) Pares = {CampoValor{}};
}

void ArmaSentencia(std::vector<CampoValor>& Pares, QStringList& Sentencias, const QString& Tabla, bool Actualiza,
                   const QString& Condicion, bool Mantener) {
    QString copia = Condicion;
    ArmaSentencia(Pares, Sentencias, Tabla, Actualiza, copia, Mantener);
}
