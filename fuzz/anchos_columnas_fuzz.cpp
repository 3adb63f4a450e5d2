// libFuzzer entry for the grid lookup's column-widths file (CONSULTASLEN.QVX). The
// first input byte is the length of the table asked for, the next bytes its name
// (Windows-1252), the rest the file's bytes.
//
// What must hold:
// - reading ends and never raises for what the file holds; every width read is
//   between 0 and kAnchoMaximoTwips;
// - widths saved for a table (a name without double quotes or line ends) are read back
//   the same, whatever else the file held;
// - saving one table's widths leaves the widths of the file's other tables as they
//   were read before.
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include "base/archivos.h"
#include "base/error.h"
#include "base/texto.h"
#include "companion/zorvkit.h"
#include "lookup/anchos_columnas.h"

// The companion library's object, without the windows the program's own brings along.
ZkGeneralClass& ZkGeneral() {
    static ZkGeneralClass z;
    return z;
}

namespace {

[[noreturn]] void falla(const char* que, const QString& texto) {
    fprintf(stderr, "invariante roto: %s: %s\n", que, qPrintable(texto));
    std::abort();
}

QString archivo() {
    static const QString ruta = QDir::tempPath() + QStringLiteral("/rm_fuzz_anchos_%1.qvx").arg(::getpid());
    return ruta;
}

void dentroDeLimites(const QList<double>& anchos, const QString& tabla) {
    for (double a : anchos)
        if (!(a >= 0 && a <= lookup::kAnchoMaximoTwips)) falla("un ancho fuera de los límites", tabla);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamanio) {
    if (tamanio == 0) return 0;
    const size_t largo = std::min<size_t>(datos[0], tamanio - 1);
    const QByteArray nombre(reinterpret_cast<const char*>(datos + 1), qsizetype(largo));
    const QByteArray contenido(reinterpret_cast<const char*>(datos + 1 + largo), qsizetype(tamanio - 1 - largo));
    const QString tabla = base::DesdeCp1252(nombre);
    {
        QFile f(archivo());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(contenido);
    }
    const QList<double> antes = lookup::LeerAnchos(archivo(), tabla);
    dentroDeLimites(antes, tabla);

    // Another table of the file: the name of its first record.
    const QString otra = lookup::CamposDelimitados(base::DesdeCp1252(contenido.left(contenido.indexOf('\n')))).value(0);
    const bool hayOtra = !base::Iguales(base::Trim(otra), base::Trim(tabla));
    const QList<double> otraAntes = hayOtra ? lookup::LeerAnchos(archivo(), otra) : QList<double>();
    dentroDeLimites(otraAntes, otra);

    if (tabla.contains(QLatin1Char('"')) || tabla.contains(QLatin1Char('\n'))) return 0;
    QList<int> nuevos;
    for (qsizetype i = 0; i < std::min<qsizetype>(nombre.size(), 12); ++i)
        nuevos << int(static_cast<unsigned char>(nombre[i])) * 97;
    try {
        lookup::GrabarAnchos(archivo(), tabla, nuevos);
    } catch (const base::Error& e) {
        falla("no se pudo grabar", e.Description);
    }
    QList<double> esperados;
    for (int a : nuevos) esperados << a;
    const QList<double> leidos = lookup::LeerAnchos(archivo(), tabla);
    if (leidos != esperados) falla("los anchos grabados no se leen iguales", tabla);
    if (hayOtra && lookup::LeerAnchos(archivo(), otra) != otraAntes) falla("cambiaron los anchos de otra tabla", otra);
    return 0;
}
