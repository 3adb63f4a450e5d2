// The built executable run as a user or a scheduled job runs it, for the tests that
// include this header (their target defines RMAUTOIMPR_EXE).
//
//   const prueba::Corrida c = prueba::CorrerPrograma({parametros, "--remitos", "2015-03", "--carpeta", dir});
//   EXPECT_EQ(c.estado, 0) << c.errores.toStdString();
//   QProcess* p = prueba::LanzarPrograma(argumentos, {carpeta});   // running at once
//   const prueba::Corrida d = prueba::EsperarPrograma(p);           // (deletes p)
//
// OpcionesCorrida: the working folder, variables added to the environment, and
// `sinPantalla` (as on a server: no X11, Wayland or chosen Qt platform).
#pragma once
#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace prueba {

struct Corrida {
    int estado;       // -1: did not end by itself (a crash or a signal)
    QString errores;  // standard error
    QString salida;   // standard output
    qint64 milisegundos;
};

struct OpcionesCorrida {
    QString carpeta = {};
    QMap<QString, QString> entorno = {};
    bool sinPantalla = false;
};

inline QProcess* LanzarPrograma(const QStringList& argumentos, const OpcionesCorrida& o = {}) {
    auto* p = new QProcess;
    if (!o.carpeta.isEmpty()) p->setWorkingDirectory(o.carpeta);
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    if (o.sinPantalla)
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) entorno.remove(QString::fromLatin1(v));
    for (auto it = o.entorno.cbegin(); it != o.entorno.cend(); ++it) entorno.insert(it.key(), it.value());
    p->setProcessEnvironment(entorno);
    p->setProperty("rm_inicio", QDateTime::currentMSecsSinceEpoch());
    p->start(QStringLiteral(RMAUTOIMPR_EXE), argumentos);
    return p;
}

inline Corrida EsperarPrograma(QProcess* p, int plazoMs = 120000) {
    p->waitForFinished(plazoMs);
    Corrida c{p->exitStatus() == QProcess::NormalExit && p->state() == QProcess::NotRunning ? p->exitCode() : -1,
              QString::fromLocal8Bit(p->readAllStandardError()), QString::fromLocal8Bit(p->readAllStandardOutput()),
              QDateTime::currentMSecsSinceEpoch() - p->property("rm_inicio").toLongLong()};
    if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
    }
    delete p;
    return c;
}

inline Corrida CorrerPrograma(const QStringList& argumentos, const OpcionesCorrida& o = {}) {
    return EsperarPrograma(LanzarPrograma(argumentos, o));
}

inline QByteArray LeerArchivo(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace prueba
