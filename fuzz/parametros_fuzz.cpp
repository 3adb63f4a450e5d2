// libFuzzer entry for what the start-up reads before it connects: the suite's parameter
// string ("@server=...;@dbname=...;"), the initialisation file (RO000za.INI), the
// decoding of the user and password kept there, and the sign-in values offered again
// (acceso.ini). The input is split at its first three
// NUL bytes: a parameter string, the bytes of an initialisation file, a section name
// and a key (missing parts are empty).
//
// What must hold:
// - a key's value is the default exactly when the key is nowhere in the string (any
//   case); otherwise it holds no ";" and no "=", and no blank at either end;
// - a parameter string written as the suite's menu writes it, from values without
//   ";", "=" or "@", gives each value back (blanks at the ends trimmed);
// - the file reader ends; a value it gives is one line's text, and a value written
//   encoded into the first section of a file is read back and decoded to the same text,
//   whatever the rest of the file holds;
// - decoding any text ends, and encoding then decoding gives the text back;
// - acceso.ini read from any bytes gives values without line ends, and three values
//   kept are read back the same, less their line ends.
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include "companion/zorvkit.h"
#include "session/inicio_sistema.h"
#include "session/ultimo_acceso.h"

namespace {

[[noreturn]] void falla(const char* que, const QString& texto) {
    fprintf(stderr, "invariante roto: %s: %s\n", que, qPrintable(texto));
    std::abort();
}

QString archivo() {
    static const QString ruta = QDir::tempPath() + QStringLiteral("/rm_fuzz_parametros_%1.ini").arg(::getpid());
    return ruta;
}

void escribir(const QByteArray& bytes) {
    QFile f(archivo());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(bytes);
}

const QStringList kClaves = {QStringLiteral("@Server"),
                             QStringLiteral("@DbName"),
                             QStringLiteral("@Usuario"),
                             QStringLiteral("@Password"),
                             QStringLiteral("@ParametroAdicional"),
                             QStringLiteral("@Menu"),
                             QStringLiteral("@UsuarioLogeado"),
                             QStringLiteral("@Caja")};

QString sinBlancosEnLosExtremos(QString s) {
    while (s.startsWith(QLatin1Char(' '))) s.remove(0, 1);
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

void cadenaDeParametros(const QString& parametros) {
    const QString porDefecto = QStringLiteral("sin;valor");  // no value holds ";"
    for (const QString& clave : kClaves) {
        const QString v = ValorParametro(parametros, clave, porDefecto);
        const bool esta = parametros.contains(clave, Qt::CaseInsensitive);
        if ((v == porDefecto) == esta) falla("valor por defecto con la clave presente, o al revés", parametros);
        if (v == porDefecto) continue;
        if (v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('=')) || v != sinBlancosEnLosExtremos(v))
            falla("un valor con ';', '=' o blancos en los extremos", v);
    }
}

// Values the suite's format can carry: no ";", "=" or "@".
QString llevable(const QString& s) {
    QString r = s;
    r.remove(QLatin1Char(';'));
    r.remove(QLatin1Char('='));
    r.remove(QLatin1Char('@'));
    return r;
}

// The string as the suite's menu hands it to a sibling program.
void idaYVuelta(const QStringList& partes) {
    QStringList v;
    for (int i = 0; i < 7; ++i) v << llevable(partes.value(i % partes.size()).mid(i * 3, 12 + i));
    const QString cadena =
        QStringLiteral(" ; @server=") + v[0] + QStringLiteral("; @dbname=") + v[1] + QStringLiteral("; @usuario=") +
        v[2] + QStringLiteral("; @Password=") + v[3] + QStringLiteral("; @ParametroAdicional=") + v[4] +
        QStringLiteral("; tuco@ ; @UsuarioLogeado = ") + v[5] + QStringLiteral("; @Caja=") + v[6] + QStringLiteral(";");
    const QString claves[] = {QStringLiteral("@Server"),
                              QStringLiteral("@DbName"),
                              QStringLiteral("@Usuario"),
                              QStringLiteral("@Password"),
                              QStringLiteral("@ParametroAdicional"),
                              QStringLiteral("@UsuarioLogeado"),
                              QStringLiteral("@Caja")};
    for (int i = 0; i < 7; ++i)
        if (ValorParametro(cadena, claves[i], QStringLiteral("\x01")) != sinBlancosEnLosExtremos(v[i]))
            falla("un valor no vuelve de la cadena", cadena + QStringLiteral(" -> ") + claves[i]);
}

// ASCII letters and digits only, so the file's encoding cannot change the name.
QString nombreSimple(const QString& s, const QString& siVacio) {
    QString r;
    for (QChar c : s)
        if (c.unicode() < 128 && c.isLetterOrNumber()) r += c;
    return r.isEmpty() ? siVacio : r.left(40);
}

void archivoIni(const QByteArray& bytes, const QString& seccion, const QString& clave, const QString& valor) {
    ZkArchivoIniClass ini;
    ZkGeneralClass zk;
    escribir(bytes);
    const QString leido = ini.LeerIni(archivo(), seccion, clave, QStringLiteral("\x01"));
    if (leido != QStringLiteral("\x01")) {
        if (leido.contains(QLatin1Char('\n'))) falla("un valor de más de una línea", leido);
        zk.Decodificar(leido);
    }
    // The value encoded, in the first section; the fuzzed bytes after it.
    const QString s = nombreSimple(seccion, QStringLiteral("PC1|ANABaseDeDatos"));
    const QString k = nombreSimple(clave, QStringLiteral("UserPassWord"));
    const QString codificado = zk.Codificar(valor);
    escribir(("[" + s + "]\r\n" + k + "=" + codificado + "\r\n").toUtf8() + bytes);
    const QString vuelto = ini.LeerIni(archivo(), s, k, QString());
    if (vuelto != codificado) falla("el valor de la primera sección no se lee", s + QStringLiteral("/") + k);
    if (zk.Decodificar(vuelto) != valor) falla("el valor no se decodifica igual", valor);
}

QString sinSaltos(QString s) {
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

void ultimoAcceso(const QByteArray& bytes, const UltimoAcceso& kept) {
    // The settings folder of this process only.
    static const QString carpeta = [] {
        const QString c = QDir::tempPath() + QStringLiteral("/rm_fuzz_config_%1").arg(::getpid());
        qputenv("XDG_CONFIG_HOME", c.toLocal8Bit());
        QDir().mkpath(c + QStringLiteral("/zorvsuite"));
        return c + QStringLiteral("/zorvsuite/acceso.ini");
    }();
    {
        QFile f(carpeta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(bytes);
    }
    const UltimoAcceso leido = LeerUltimoAcceso();
    for (const QString& v : {leido.Servidor, leido.DbName, leido.UserId})
        if (v.contains(QLatin1Char('\r')) || v.contains(QLatin1Char('\n')))
            falla("acceso.ini: un valor con su fin de línea", v);
    GrabarUltimoAcceso(kept);
    const UltimoAcceso vuelto = LeerUltimoAcceso();
    if (vuelto.Servidor != sinSaltos(kept.Servidor) || vuelto.DbName != sinSaltos(kept.DbName) ||
        vuelto.UserId != sinSaltos(kept.UserId))
        falla("acceso.ini: lo guardado no se lee igual", kept.Servidor + QStringLiteral("/") + kept.DbName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamanio) {
    const QList<QByteArray> partes = QByteArray(reinterpret_cast<const char*>(datos), qsizetype(tamanio)).split('\0');
    const QString parametros = QString::fromUtf8(partes.value(0));
    const QString seccion = QString::fromUtf8(partes.value(2));
    const QString clave = QString::fromUtf8(partes.value(3));
    cadenaDeParametros(parametros);
    QStringList textos;
    for (const QByteArray& p : partes) textos << QString::fromUtf8(p);
    idaYVuelta(textos);
    // The value kept is the parameter string's text: the password the start-up would read.
    archivoIni(partes.value(1), seccion, clave, parametros);
    ZkGeneralClass().Decodificar(parametros);
    ultimoAcceso(partes.value(1), UltimoAcceso{seccion, clave, parametros});
    return 0;
}
