#include "tests/common/proveedor_guionado.h"

namespace prueba {

namespace {

ServidorGuionado* actual = nullptr;

class ProveedorGuionado : public ado::Provider {
  public:
    QString NombreBase() const override { return QStringLiteral("EMPRESA"); }
    bool EsLaBase(const QString&) const override { return true; }
    QString ClaseDeServidor() const override { return QStringLiteral("sqlserver"); }
    void EjecutarNativo(const QString& sql, long plazo, ado::Errors& errores) override {
        Ejecutar(sql, plazo, nullptr, errores);
    }
    std::unique_ptr<ado::Cursor> Ejecutar(const QString& sql, long, long* afectados, ado::Errors& errores) override {
        if (afectados) *afectados = -1;
        if (!actual) return nullptr;
        for (auto it = actual->respuestas.constBegin(); it != actual->respuestas.constEnd(); ++it) {
            if (!sql.startsWith(it.key())) continue;
            ado::Error e;
            e.SQLState = QStringLiteral("42000");
            e.Number = ado::DB_E_ERRORSINCOMMAND;
            e.NativeError = it.value();
            e.Description = QStringLiteral("Error %1 del servidor").arg(it.value());
            e.Source = ado::FuenteProveedor();
            ado::LanzarProveedor(errores, e);
        }
        return nullptr;
    }
    std::unique_ptr<ado::Cursor> Consultar(const QString& sql, long plazo, ado::Errors& errores) override {
        return Ejecutar(sql, plazo, nullptr, errores);
    }
    long IniciarTransaccion(long, ado::Errors&) override { return 1; }
    void ConfirmarTransaccion(long, ado::Errors&) override {}
    void DeshacerTransaccion(ado::Errors&) override {}
    int NivelTransaccion() const override { return 0; }
    std::vector<ado::TablaEsquema> Tablas(ado::Errors&) override { return {}; }
    std::vector<ado::ColumnaEsquema> Columnas(ado::Errors&) override { return {}; }
    std::vector<base::Variant> InsertarFila(const ado::FilaEditada& f, long, ado::Errors&) override {
        return f.valores;
    }
    std::vector<base::Variant> ActualizarFila(const ado::FilaEditada& f, long, ado::Errors&) override {
        return f.valores;
    }
};

}  // namespace

ServidorGuionado::ServidorGuionado() {
    actual = this;
    ado::RegistrarProveedor(QStringLiteral("GUIONADO"), [](const QString&, ado::Errors&) {
        return std::unique_ptr<ado::Provider>(std::make_unique<ProveedorGuionado>());
    });
}

ServidorGuionado::~ServidorGuionado() { actual = nullptr; }

}  // namespace prueba
