// RAII owners of the ODBC handles: Entorno owns one SQLHENV, Enlace one SQLHDBC
// (disconnected before it is freed), Instruccion one SQLHSTMT. Nothing else frees
// them. An Instruccion keeps its Enlace alive and an Enlace its Entorno, so a handle is
// always freed before its parent, on every path. Also the UTF-16 texts the wide (W)
// functions take: unixODBC's SQLWCHAR is a UTF-16 unit, as QString's.
#pragma once
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
#include <QString>
#include <memory>

namespace ado::odbc {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager's wide characters are UTF-16 units");

class Entorno {
  public:
    Entorno();  // ODBC 3 behaviour; get() is null when the driver manager could not allocate it
    ~Entorno();
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;
    SQLHENV get() const { return h_; }

  private:
    SQLHENV h_ = SQL_NULL_HENV;
};

class Enlace {
  public:
    explicit Enlace(std::shared_ptr<Entorno> entorno);  // get() null when it could not be allocated
    ~Enlace();
    Enlace(const Enlace&) = delete;
    Enlace& operator=(const Enlace&) = delete;
    SQLHDBC get() const { return h_; }
    void MarcarConectado() { conectado_ = true; }

  private:
    std::shared_ptr<Entorno> entorno_;
    SQLHDBC h_ = SQL_NULL_HDBC;
    bool conectado_ = false;
};

class Instruccion {
  public:
    explicit Instruccion(std::shared_ptr<Enlace> enlace);  // get() null when it could not be allocated
    ~Instruccion();
    Instruccion(const Instruccion&) = delete;
    Instruccion& operator=(const Instruccion&) = delete;
    SQLHSTMT get() const { return h_; }
    const std::shared_ptr<Enlace>& enlace() const { return enlace_; }

  private:
    std::shared_ptr<Enlace> enlace_;
    SQLHSTMT h_ = SQL_NULL_HSTMT;
};

// A text as the wide functions take it (kept alive as long as the object).
class TextoAncho {
  public:
    explicit TextoAncho(const QString& s) : s_(s) {}
    SQLWCHAR* get() {
        return reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(reinterpret_cast<const char16_t*>(s_.utf16())));
    }
    SQLINTEGER largo() const { return static_cast<SQLINTEGER>(s_.size()); }

  private:
    QString s_;
};

inline QString DeAncho(const SQLWCHAR* s, qsizetype unidades) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(s), unidades);
}

}  // namespace ado::odbc
