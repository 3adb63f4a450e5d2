// A run that never goes to the network does not load Qt Network: every library of the
// program is linked into this test program, and none maps it. The master catalogue's GET
// loads it with the network module (articles/red) the first time it is asked.
#include <gtest/gtest.h>
#include <QFile>
#include "articles/base_maestra.h"

namespace {

bool qtNetworkCargada() {
    QFile mapas(QStringLiteral("/proc/self/maps"));
    if (!mapas.open(QIODevice::ReadOnly)) return false;
    return mapas.readAll().contains("libQt6Network");
}

TEST(Bibliotecas, qt_network_solo_cuando_se_consulta_la_base_maestra) {
    EXPECT_FALSE(qtNetworkCargada());
    // nothing listens on the discard port of this machine
    const RespuestaBaseMaestra r =
        ConsultarBaseMaestra(QStringLiteral("http://127.0.0.1:9"), QStringLiteral("779"), 5000);
    EXPECT_FALSE(r.correcta);
    EXPECT_EQ(r.falla.toStdString(), "No se pudo consultar la Base Maestra (conexión rechazada).");
    EXPECT_TRUE(qtNetworkCargada());
}

}  // namespace
