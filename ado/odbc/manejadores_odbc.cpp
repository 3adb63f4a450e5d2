// The ODBC handle owners (see manejadores_odbc.h).
#include "ado/odbc/manejadores_odbc.h"

namespace ado::odbc {

Entorno::Entorno() {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h_))) {
        h_ = SQL_NULL_HENV;
        return;
    }
    SQLSetEnvAttr(h_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
}

Entorno::~Entorno() {
    if (h_) SQLFreeHandle(SQL_HANDLE_ENV, h_);
}

Enlace::Enlace(std::shared_ptr<Entorno> entorno) : entorno_(std::move(entorno)) {
    if (!entorno_->get() || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, entorno_->get(), &h_))) h_ = SQL_NULL_HDBC;
}

Enlace::~Enlace() {
    if (!h_) return;
    if (conectado_) SQLDisconnect(h_);
    SQLFreeHandle(SQL_HANDLE_DBC, h_);
}

Instruccion::Instruccion(std::shared_ptr<Enlace> enlace) : enlace_(std::move(enlace)) {
    if (!enlace_->get() || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, enlace_->get(), &h_))) h_ = SQL_NULL_HSTMT;
}

Instruccion::~Instruccion() {
    if (h_) SQLFreeHandle(SQL_HANDLE_STMT, h_);
}

}  // namespace ado::odbc
