// prueba::ServidorGuionado: a server whose answers the test writes, for the statements
// of the suite's code that only a real server answers (logins, roles, grants).
//
//   prueba::ServidorGuionado servidor;                 // registers "Provider=GUIONADO"
//   servidor.respuestas["EXEC  sp_addlogin"] = 15116;   // statements starting so fail
//   cn.Open(prueba::ServidorGuionado::Cadena());
//
// Every statement succeeds and returns no rows unless it starts with a key of
// `respuestas`: then it fails as an error in the command (0x80040E14) with that native
// code. The texts sent are read with ado::RegistroSentencias.
#pragma once
#include <QMap>
#include <QString>
#include <memory>
#include "ado/provider.h"

namespace prueba {

class ServidorGuionado {
  public:
    ServidorGuionado();
    ~ServidorGuionado();
    static QString Cadena() { return QStringLiteral("Provider=GUIONADO;Server=SRV01;Database=EMPRESA;"); }
    QMap<QString, long> respuestas;
};

}  // namespace prueba
