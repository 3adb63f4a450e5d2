// Every text FrmRmAutoImpr shows: its title, its controls' texts and the messages of
// the period computation and of the remitos export. The suite titles its messages with
// three spellings on purpose, one per kind of message: capitals for a refused entry,
// "Aviso al Operador" for a notice, and "Aviso al operador!!!" (question icon) for the
// completion notice. Trailing blanks are part of the texts.
#pragma once
#include <cstdio>
#include <QString>

namespace textos {

// Titles.
inline const QString kTituloVentana = QStringLiteral("Interfaz de Remitos para Autoimpresores");
inline const QString kTituloValidacion = QStringLiteral("AVISO AL OPERADOR");
inline const QString kTituloAviso = QStringLiteral("Aviso al Operador");
inline const QString kTituloTerminado = QStringLiteral("Aviso al operador!!!");
inline const QString kTituloCarpeta = QStringLiteral("Seleccionar Directorio");

// Controls.
inline const QString kEtiquetaAnio = QStringLiteral("Año");
inline const QString kEtiquetaMes = QStringLiteral("Mes:");
inline const QString kEtiquetaCarpeta = QStringLiteral("Carpeta destino");
inline const QString kBotonCarpeta = QStringLiteral(">>>");
inline const QString kAyudaBotonCarpeta = QStringLiteral("Elegir");
inline const QString kAyudaCarpeta = QStringLiteral("Carpeta donde se guarda el archivo ");
inline const QString kBotonCompras = QStringLiteral("Compras");
inline const QString kAyudaBotonCompras = QStringLiteral("Libro IVA compras (CITI) del mes (F4)");

// Validations (kTituloValidacion, except the month and folder, which are notices).
inline const QString kSinCuatrimestre = QStringLiteral("Debe seleccionar un cuatrimestre a informar!!! ");
inline const QString kSinAnio = QStringLiteral("Debe seleccionar el Año del cuatrimestre a informar!!! ");
inline const QString kAnioNoValido = QStringLiteral("Debe informar un AÑO VALIDO!!! ");
inline const QString kSinMes = QStringLiteral("Seleccione un Mes para continuar");
inline const QString kSinCarpeta = QStringLiteral("Debe seleccionar la carpeta destino!");

// The export (kTituloAviso).
inline const QString kAvanceGenerando = QStringLiteral("Generando Archivo ");
// The book in progress: "CAI <cai> (n de N)".
inline QString AvanceCai(const QString& cai, long actual, long total) {
    char cuenta[64];
    const int largo = std::snprintf(cuenta, sizeof cuenta, " (%ld de %ld)", actual, total);
    QString texto;
    texto.reserve(4 + cai.size() + largo);
    texto.append(QLatin1String("CAI ")).append(cai).append(QLatin1String(cuenta, largo));
    return texto;
}
inline const QString kSinTalonarios = QStringLiteral("No existe ningún talonario para remitos dado de alta!");
inline const QString kSinCuit = QStringLiteral("Debe informar el CUIT en la ocnfiguración general del sistema!");
inline const QString kSinRegistros = QStringLiteral("No se encontraron registros para procesar!");
// kTituloTerminado: + the folder field as typed + " ".
inline const QString kGenerados = QStringLiteral("Se han generado satisfactoriamente los archivos en : ");

// A file that could not be written, and values that would break the file's lines.
inline QString NoSePudoGrabar(const QString& ruta) {
    return QStringLiteral("No se pudo grabar el archivo ") + ruta +
           QStringLiteral(". Verifique que la carpeta exista y que tenga permiso de escritura.");
}
inline const QString kCuitConControl = QStringLiteral(
    "El CUIT de la configuración general del sistema contiene un salto de línea u otro carácter de control. "
    "Corríjalo antes de generar el archivo.");
inline QString CuitNoEscribible(const QString& cuit) {
    return QStringLiteral("El CUIT \"") + cuit +
           QStringLiteral(
               "\" de la configuración general del sistema contiene un apóstrofo o un carácter que el "
               "archivo no admite. Corríjalo antes de generar el archivo.");
}
inline QString PuntoDeVentaNoValido(const QString& cai, const QString& puntoDeVenta) {
    return QStringLiteral("El punto de venta \"") + puntoDeVenta +
           QStringLiteral("\" del talonario de remitos con CAI ") + cai +
           QStringLiteral(" no es un número. Corríjalo en la definición del talonario antes de generar el archivo.");
}
inline QString ComprobanteNoValido(const QString& cai, const QString& idComprobante) {
    return QStringLiteral("El remito \"") + idComprobante + QStringLiteral("\" del talonario con CAI ") + cai +
           QStringLiteral(
               " no tiene el punto de venta y el número en sus primeros 12 caracteres. Corríjalo antes de "
               "generar el archivo.");
}
inline QString CaiConControl(const QString& caiVisible, const QString& puntoDeVenta) {
    return QStringLiteral("El CAI \"") + caiVisible +
           QStringLiteral("\" del talonario de remitos del punto de venta ") + puntoDeVenta +
           QStringLiteral(
               " contiene un salto de línea u otro carácter de control. Corríjalo en la definición del "
               "talonario antes de generar el archivo.");
}

}  // namespace textos
